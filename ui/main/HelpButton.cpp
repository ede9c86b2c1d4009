/*
 * Builds the small square "?" help buttons. A private QPushButton subclass reports a square size
 * hint, and plainHelpButton styles it and fixes its size. makeHelpButton names the button as
 * element index of "cmdHelp", stores index in the "index" property and sends clicks to the host's
 * helpButtonClicked. findHelpButton finds a button again by that same name.
 */
#include "ui/main/HelpButton.h"

#include <QPushButton>
#include <algorithm>

#include "ui/main/ControlNames.h"
#include "ui/main/HelpButtons.h"
#include "ui/main/PaneHost.h"
#include "ui/platform/Twips.h"

namespace korvel::ui {

namespace {

// A square of the designed side, or of what its "?" needs in a larger font.
class HelpButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override
    {
        const QSize needed = QPushButton::sizeHint();
        // The side is the largest of the designed square and the style's width and height for "?",
        // so a larger font grows the button without losing its square.
        const int side = std::max({twips(240) + 2, needed.width(), needed.height()});
        return {side, side};
    }
    // Reporting the full square as the minimum stops a layout from squeezing the button below it.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

QPushButton* plainHelpButton(const QString& name, QWidget* parent)
{
    auto* button = new HelpButton(QStringLiteral("?"), parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #E0E0E0; border: 1px solid #808080;"
                                         " padding: 0px; font-weight: bold; }"));
    // Resizing at once gives the button its square also when it is placed without a layout.
    button->resize(button->sizeHint());
    return button;
}

QWidget* findHelpButton(const QWidget& pane, int index)
{
    return pane.findChild<QWidget*>(arrayName(QStringLiteral("cmdHelp"), index));
}

QPushButton* makeHelpButton(PaneHost& main, int index, QWidget* parent)
{
    QPushButton* button = plainHelpButton(arrayName(QStringLiteral("cmdHelp"), index), parent);
    button->setProperty("index", index);
    QObject::connect(button, &QPushButton::clicked, main.hostWindow(),
                     [&main, index, button] { main.helpButtonClicked(index, button); });
    return button;
}

} // namespace korvel::ui
