/*
 * Shows an options window that edits the evaluation's split factor held in the shared
 * SessionState. The constructor builds the layout and loads the current factor into the box.
 * Apply, or Enter in the box, checks the text, rounds it and stores it, then closes the window.
 * Cancel, Esc, or the window losing activation close it without storing anything. showOptions
 * keeps one window at a time: it closes any earlier window and opens a new one that is deleted on
 * close.
 */
#include "ui/main/OptionsWindow.h"
#include "ui/platform/ShowCentred.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Numbers.h"
#include "model/SessionState.h"
#include "ui/main/HelpTopics.h"
#include "ui/platform/ButtonKeys.h"
#include "ui/platform/CloseOnDeactivate.h"
#include "ui/platform/DialogService.h"
#include "ui/platform/ReadingOrder.h"
#include "ui/platform/Twips.h"
#include "ui/platform/WholeTextBox.h"

namespace korvel::ui {

namespace {
// A function-local static QPointer. It turns null on its own when the window is deleted, so unload
// never touches a deleted window.
QPointer<OptionsWindow>& openWindow()
{
    static QPointer<OptionsWindow> window;
    return window;
}

const QString kExplanation = QStringLiteral(
    "This feature defines how many irrigation allocation calculations are executed by KVL for each selected "
    "crop. The default \u201cirrigation allocation iteration factor\u201d is 10. As the \u201cirrigation allocation "
    "iteration factor\u201d is increased more KVL calculates more net returns and results are \u201cfiner\u201d "
    "iterations of water allocations to each crop. For example, an \u201cirrigation allocation iteration "
    "factor\u201d with a value of 10, tells KVL to calculate net returns for each of 10% increment of the input "
    "water allocation (e.g. 12 inches of water is divided into equal units of 1.2 inches). An \u201cirrigation "
    "allocation iteration factor\u201d with a value of 5 tells KVL to calculate net returns for each increment 20% "
    "of input water allocation (e.g. 12 inches of water is divided into equal units of 2.4 inches). If more crops "
    "are compared at once with more land splits, KVL execution time will increase dramatically.");
} // namespace

// Only the title and close-button hints are given, so the window offers no minimise or maximise
// button.
OptionsWindow::OptionsWindow(SessionState& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), session_(session)
{
    setObjectName(QStringLiteral("frmOptions"));
    // A secondary window: it never keeps the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Options"));

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("shpBand"));
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
    band->setPalette(bandPalette);
    auto* title = new QLabel(QStringLiteral("Options"), band);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(title);

    auto* explanation = new QLabel(kExplanation, this);
    explanation->setObjectName(QStringLiteral("Label1"));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* caption = new QLabel(QStringLiteral("Irrigation Iteration Factor"), this);
    caption->setObjectName(QStringLiteral("Label2"));
    // "10" is only a placeholder here: the text is replaced by the session's factor once the
    // layout is sized.
    txtFineFactor_ = new QLineEdit(QStringLiteral("10"), this);
    txtFineFactor_->setObjectName(QStringLiteral("txtFineFactor"));
    txtFineFactor_->setMaximumWidth(twipsToPixels(1000));
    keepTextWhole(txtFineFactor_);
    auto* cmdHelp = new QPushButton(QStringLiteral("?"), this);
    // The index property 11 matches the one in the object name. This button is wired to
    // showFactorHelp here, not to the host's help handler.
    cmdHelp->setObjectName(QStringLiteral("cmdHelp(11)"));
    cmdHelp->setProperty("index", 11);
    cmdHelp->setFixedSize(twipsToPixels(240) + 4, twipsToPixels(240) + 4);
    auto* factorRow = new QHBoxLayout;
    factorRow->addWidget(caption);
    factorRow->addWidget(txtFineFactor_);
    factorRow->addWidget(cmdHelp);
    factorRow->addStretch();

    auto* cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    // As the default button, Apply takes Enter from the other controls; the box's returnPressed is
    // connected to applyFactor as well.
    cmdApply->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cmdApply);
    buttonRow->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addWidget(explanation, 1);
    body->addLayout(factorRow);
    body->addLayout(buttonRow);
    layout->addLayout(body, 1);

    // Tab order: the box, then help, Apply and Cancel.
    setReadingOrder({txtFineFactor_, cmdHelp, cmdApply, cmdCancel});

    connect(cmdApply, &QPushButton::clicked, this, &OptionsWindow::applyFactor);
    connect(cmdCancel, &QPushButton::clicked, this, &OptionsWindow::cancel);
    connect(cmdHelp, &QPushButton::clicked, this, &OptionsWindow::showFactorHelp);
    connect(txtFineFactor_, &QLineEdit::returnPressed, this, &OptionsWindow::applyFactor);

    // The designed client area, grown only when this font needs more room for the explanation; fixed, so that no
    // window manager offers to maximise it.
    const int width = twipsToPixels(6300);
    // Width is fixed at 6300 twips. Height is the designed 4380 twips, or the layout's height for
    // that width when the wrapped explanation needs more.
    setFixedSize(width, std::max(twipsToPixels(4380), heightForWidth(width)));

    // Load: the factor in force.
    txtFineFactor_->setText(QString::fromStdString(num::plainText(session_.SplitFactor)));

    // Parented to this window, so it is deleted with it.
    new CloseOnDeactivate(this);
    // Esc is Cancel: the window closes without applying.
    closeOnEscape(this);
}

OptionsWindow* OptionsWindow::showOptions(SessionState& session, QWidget* parent)
{
    // Closing the earlier window first keeps at most one options window open.
    unload();
    auto* window = new OptionsWindow(session, parent);
    // Each close deletes the window, which also nulls the pointer kept by openWindow.
    window->setAttribute(Qt::WA_DeleteOnClose);
    openWindow() = window;
    showCentred(window);
    return window;
}

// The pointer is cleared even when no window is open.
void OptionsWindow::unload()
{
    if (openWindow())
        openWindow()->close();
    openWindow() = nullptr;
}

void OptionsWindow::applyFactor()
{
    const std::optional<double> value = num::parseNumeric(txtFineFactor_->text().toStdString());
    if (!value) {
        showMessage(this, QStringLiteral("Please enter a valid number"), MsgButtons::Ok, MsgIcon::Critical,
                    QStringLiteral("Error"));
        return;
    }
    const double v = *value;
    // Written as !(v > 0) so that a NaN also fails the check.
    if (!(v > 0) || v >= 100 || num::roundHalfEven(v) == 0) {
        showMessage(this, QStringLiteral("Please enter a number between 1 and 100"), MsgButtons::Ok, MsgIcon::Critical,
                    QStringLiteral("Error"));
        return;
    }
    session_.SplitFactor = static_cast<std::int16_t>(num::roundHalfEven(v));
    // Any factor above 10 brings the caution message, but the factor is still stored and the
    // window still closes.
    if (session_.SplitFactor > 10) {
        showMessage(this,
                    QStringLiteral("Using a larger split-factor will increase the amount of time necessary to run the "
                                   "evaluation!  If the evaluation time is too long, please reduce the "
                                   "split-factor."),
                    MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Caution"));
    }
    close();
}

void OptionsWindow::cancel()
{
    close();
}

void OptionsWindow::showFactorHelp()
{
    // Opens the help page at the split-factor section.
    HelpTopics::ShowHelp(QStringLiteral("mainInput.htm#SplitFactor"));
}

} // namespace korvel::ui
