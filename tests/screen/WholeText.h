#pragma once
// Whether a box shows its whole text: the room a text box or a drop-down list leaves for its text, measured as
// Qt paints it (the style's contents rectangle, less the text and contents margins and the line edit's own 2 px
// a side), set against the width its font gives the text. Used by the window suites and by the checks on a real
// screen.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace korvel::ui::test {

// The width a text box has for its text.
inline int textRoomOf(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins() + box.contentsMargins();
    constexpr int kLineEditMargin = 2; // each side, within the contents (QLineEdit's horizontal margin)
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditMargin;
}

// The width a drop-down list has for its current text.
inline int textRoomOf(const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    option.currentText = list.currentText();
    option.subControls = QStyle::SC_All;
    return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width();
}

// "" when the control shows its whole text (or is neither a text box nor a list that cannot be typed into, whose
// text its own line edit shows); else what it lacks: "txtHarvestBase shows 20 of the 34 px of \"28.58\"".
inline QString cutText(const QWidget& control)
{
    QString text;
    int room = 0;
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        text = box->displayText();
        room = textRoomOf(*box);
    } else if (const auto* list = qobject_cast<const QComboBox*>(&control); list && !list->isEditable()) {
        text = list->currentText();
        room = textRoomOf(*list);
    } else {
        return {};
    }
    // The cursor after the last character takes one pixel more.
    const int needed = text.isEmpty() ? 0 : control.fontMetrics().horizontalAdvance(text) + 1;
    if (needed <= room)
        return {};
    // The line edit of a list that can be typed into goes by the list's name.
    QString name = control.objectName();
    if (name.isEmpty() && qobject_cast<const QComboBox*>(control.parentWidget()))
        name = control.parentWidget()->objectName();
    if (name.isEmpty())
        name = QStringLiteral("(unnamed)");
    return QStringLiteral("%1 shows %2 of the %3 px of \"%4\"").arg(name).arg(room).arg(needed).arg(text);
}

// "" when a button, tick box or option button shows its whole caption, and a label that wraps its text all its
// lines; else what it lacks: "Command4 shows 290 of the 304 px of \"Start the Korvel with Trend Processing\"",
// "chkCrop shows rows 0..16 of the 1..19 the ink of \"Grain Sorghum\" takes", "lblInchHint shows 46 of the 69 px
// high of ...". A caption is drawn centred in the contents the style gives it: its width must fit those, and its
// ink (ascenders and descenders) the control's height.
inline QString cutCaption(const QWidget& control)
{
    const QString name = control.objectName().isEmpty() ? QStringLiteral("(unnamed)") : control.objectName();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (!label->wordWrap() || label->text().isEmpty())
            return {};
        const int needed = label->heightForWidth(label->width());
        if (needed <= label->height())
            return {};
        return QStringLiteral("%1 shows %2 of the %3 px high of \"%4\"")
            .arg(name)
            .arg(label->height())
            .arg(needed)
            .arg(label->text().left(40));
    }
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (!button || button->text().isEmpty())
        return {};
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(button))
        return {};
    // The caption as shown: "&&" shows one "&", a single "&" marks the key and shows nothing.
    QString text = button->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    int width = metrics.horizontalAdvance(text);
    if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
        width += button->iconSize().width() + 4;
    if (width > room.width())
        return QStringLiteral("%1 shows %2 of the %3 px of \"%4\"").arg(name).arg(room.width()).arg(width).arg(text);
    // Centred on the contents' height, the ink above and below its baseline within the control.
    const int baseline = room.top() + (room.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(text);
    const int top = baseline + ink.top();
    const int bottom = baseline + ink.bottom();
    if (top >= 0 && bottom < button->height())
        return {};
    return QStringLiteral("%1 shows rows 0..%2 of the %3..%4 the ink of \"%5\" takes")
        .arg(name)
        .arg(button->height() - 1)
        .arg(top)
        .arg(bottom)
        .arg(text);
}

} // namespace korvel::ui::test
