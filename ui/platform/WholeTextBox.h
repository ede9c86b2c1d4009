#pragma once
// Text boxes that are never narrower than their text.
//
// A layout short of room squeezes a text box down to a character or two, and a box of that width shows the end
// of its value only ("8.58" for 28.58). keepTextWhole gives the box a least width that holds its whole text,
// followed on every change of the text (typed, set by code, also with the box's signals blocked) and of its font
// and style, and never below what its designed content needs;
// a layout then gives up room elsewhere, and a ReflowColumns moves a column below the others.
//
//     keepTextWhole(txtHarvestBase, QStringLiteral("000.00"));
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace korvel::ui {

// The width the box needs to show `text` whole: the text, the cursor after it, the box's own margins and its
// frame as its style draws it.
int widthForText(const QLineEdit& box, const QString& text);

// From now on the box's least width holds its text, and at least `designed`. Its greatest width, where one is set,
// grows with it (and returns to the one set when the text is short again).
void keepTextWhole(QLineEdit* box, const QString& designed = QString());

// From now on a list that can be typed into is at least as wide as it needs to show each of its entries, and each
// text of `more` (a prompt it shows), whole in its edit field, in its font and style of the moment; never narrower
// than it was set, and its greatest width, where one is set, grows with it.
void keepEntriesWhole(QComboBox* list, const QStringList& more = {});

// From now on a window laid out to a designed width is at least as wide as its layout needs (each button as wide
// as its caption) and as tall as its layout takes at that width (each wrapped label with all its lines), in its
// font and style of the moment, and taller where a wrapped label needs more lines; its designed width where that
// holds everything.
void keepLayoutWhole(QWidget* window, int designedWidth);

} // namespace korvel::ui
