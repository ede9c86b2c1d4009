/*
 * Shows a list of farm options one at a time, each as up to four field rows with the option's net
 * return per acre, a counter between previous and next arrows, and a trend panel. loadResults
 * takes a copy of the list, counts the options that hold fields and shows the first through
 * Switch, which every page move also uses. currentRecord is the 1-based position on screen; it is
 * 0 when nothing is shown, and shownOption then returns null, so updateOptionButtons disables
 * every action. Saving goes to the shared summary list; the other actions and help go through
 * hooks, read at click time, and an unset hook does nothing.
 */
#include "ui/results/OptionBrowser.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "model/BackgroundRelease.h"
#include "model/Errors.h"
#include "ui/main/HelpButton.h"
#include "ui/main/HelpTopics.h"
#include "ui/main/ViewText.h"
#include "ui/platform/DialogService.h"
#include "ui/platform/ReadingOrder.h"
#include "ui/results/FieldRow.h"

namespace korvel::ui {

namespace {

// Gives each widget an object name so that it can be found by name, as controlsInReadingOrder does
// for the help buttons and the rows' detail buttons.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Headings are centred, bold and wrapped, so a long heading such as "Total Operating Costs**"
// takes more lines instead of widening its column past the field rows' width.
QLabel* heading(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* label = makeLabel(parent, name, text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QFrame* namedFrame(QWidget* parent, const QString& name, QFrame::Shape shape)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(shape);
    return frame;
}

// A button showing an icon, with a tool tip for its caption.
QPushButton* iconButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& toolTip)
{
    QPushButton* button = makeButton(parent, name, QString());
    button->setIcon(icon);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

// The build steps run in the order the widgets appear from top to bottom, and buildTrendFrame must
// run before buildTrendVariablesPanel, which it calls, because the panel is parented to
// batchDisplay.
OptionBrowser::OptionBrowser(const SessionState& session, OptionList& summaryResults, QWidget* parent)
    : QWidget(parent), session_(session), summaryResults_(summaryResults)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildColumnHeadings());
    buildFieldRows(layout);
    layout->addLayout(buildNetReturnRow());
    layout->addLayout(buildCounterRow());
    layout->addWidget(
        makeLabel(this, arrayName(QStringLiteral("Label5"), 1), QStringLiteral("**Includes irrigation costs")));
    layout->addWidget(makeLabel(this, arrayName(QStringLiteral("Label5"), 0),
                                QStringLiteral("*Net returns to land, management, and irrigation equipment")));
    layout->addLayout(buildButtons());
    layout->addWidget(buildTrendFrame());
    layout->addStretch(1);

    // Both trend frames start hidden; EnableBatch and ShowBatchedVariables are the only places
    // that show them again.
    batchDisplay->hide();
    pnlBatchedVariables->hide();
    // The reading order is set only after every build step, since controlsInReadingOrder reads the
    // member buttons and finds the help buttons and detail buttons by name.
    setReadingOrder(controlsInReadingOrder());

    connect(cmdAdvance, &QPushButton::clicked, this, &OptionBrowser::showNextOption);
    connect(cmdPrevious, &QPushButton::clicked, this, &OptionBrowser::showPreviousOption);
    connect(cmdSaveResult, &QPushButton::clicked, this, &OptionBrowser::saveShownOption);
    connect(cmdBatchThis, &QPushButton::clicked, this, &OptionBrowser::runFixedTrendOnShownOption);
    connect(backButton, &QPushButton::clicked, this, &OptionBrowser::goBack);
    connect(printButton, &QPushButton::clicked, this, &OptionBrowser::printResults);
    connect(cmdExcel, &QPushButton::clicked, this, [this] {
        if (hooks.exportTrendResults)
            hooks.exportTrendResults();
    });
    // Setting these hooks after the help buttons were connected is enough, because each button's
    // lambda reads the hook only when it is clicked.
    hooks.showHelp = [](const QString& topic) { HelpTopics::ShowHelp(topic); };
    hooks.showHelpScreen = [](const QString& text, const QString& title, int height, const QWidget* beside) {
        HelpTopics::ShowHelpScreen(text, title, height, beside);
    };
    // No list is loaded yet, so currentRecord is 0 and this disables every option button.
    updateOptionButtons();
}

// Tab order: the detail button of each of the four field rows from top to bottom, then paging,
// saving, printing, going back, the trend controls and their help buttons.
QList<QWidget*> OptionBrowser::controlsInReadingOrder() const
{
    QList<QWidget*> order;
    for (const FieldRow* row : rh)
        order << row->findChild<QWidget*>(QStringLiteral("cmdDetails"));
    auto named = [this](const QString& name) { return findChild<QWidget*>(name); };
    order << cmdPrevious << cmdAdvance << cmdSaveResult << printButton << backButton << cmdBatchThis
          << named(arrayName(QStringLiteral("cmdHelp"), 25)) << named(arrayName(QStringLiteral("cmdHelp2"), 0))
          << cmdExcel << named(arrayName(QStringLiteral("cmdHelp3"), 1));
    return order;
}

// Column headings, aligned with the field rows below them.
QWidget* OptionBrowser::buildColumnHeadings()
{
    // The grid's columns take the same widths as a FieldRow's columns, so each heading sits over
    // the column it names.
    auto* headings = new QWidget(this);
    auto* grid = new QGridLayout(headings);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    const int widths[] = {FieldRow::kAcresWidth, FieldRow::kCropWidth,    FieldRow::kYieldWidth,
                          FieldRow::kDepthWidth, FieldRow::kSlashWidth,   FieldRow::kDepthWidth,
                          FieldRow::kCostsWidth, FieldRow::kReturnsWidth, FieldRow::kProfitWidth};
    // Nine columns, one per width above; column 9 takes any spare width so that columns 0 to 8
    // never stretch away from the rows below.
    for (int c = 0; c < 9; ++c)
        grid->setColumnMinimumWidth(c, widths[c]);
    grid->addWidget(heading(headings, QStringLiteral("Label84"), QStringLiteral("Land Split")), 0, 0);
    grid->addWidget(heading(headings, QStringLiteral("Label2"), QStringLiteral("(acres)")), 1, 0);
    grid->addWidget(heading(headings, QStringLiteral("Label85"), QStringLiteral("Crop")), 0, 1, 2, 1);
    grid->addWidget(heading(headings, QStringLiteral("Label86"), QStringLiteral("Yield")), 0, 2, 2, 1);
    // "Irrigation" spans columns 3 to 5, over "Gross", "/" and "Net", with "(inches)" on a third
    // row under all three.
    grid->addWidget(heading(headings, QStringLiteral("Label87"), QStringLiteral("Irrigation")), 0, 3, 1, 3);
    grid->addWidget(heading(headings, QStringLiteral("Label88"), QStringLiteral("Gross")), 1, 3);
    grid->addWidget(heading(headings, QStringLiteral("Label1"), QStringLiteral("/")), 1, 4);
    grid->addWidget(heading(headings, QStringLiteral("Label89"), QStringLiteral("Net")), 1, 5);
    grid->addWidget(heading(headings, QStringLiteral("Label3"), QStringLiteral("(inches)")), 2, 3, 1, 3);
    grid->addWidget(heading(headings, QStringLiteral("Label91"), QStringLiteral("Total Operating Costs**")), 0, 6, 2,
                    1);
    grid->addWidget(heading(headings, QStringLiteral("Label92"), QStringLiteral("Total Returns")), 0, 7, 2, 1);
    grid->addWidget(heading(headings, QStringLiteral("Label93"), QStringLiteral("*Net Return")), 0, 8, 2, 1);
    grid->setColumnStretch(9, 1);
    return headings;
}

// The four field rows, hidden until an option fills them; each opens its field's cost details.
void OptionBrowser::buildFieldRows(QVBoxLayout* layout)
{
    // Exactly four rows are made; an option with more fields shows only its first four.
    for (int k = 0; k < 4; ++k) {
        rh[k] = new FieldRow(session_, this);
        rh[k]->setObjectName(arrayName(QStringLiteral("rh"), k));
        // The details request is forwarded to hooks.showDetails at the time of the click, so a
        // hook set after construction still applies.
        rh[k]->onDetails = [this](const std::shared_ptr<Field>& field) {
            if (hooks.showDetails)
                hooks.showDetails(field);
        };
        rh[k]->hide();
        layout->addWidget(rh[k]);
    }
}

// The option's net return per acre, under the field rows' net return column.
QHBoxLayout* OptionBrowser::buildNetReturnRow()
{
    auto* totalRow = new QHBoxLayout;
    // The spacing adds up the widths of the first seven field columns (acres, crop, yield, both
    // depths, slash and costs), so the heading lands under the returns column and the value under
    // the profit column.
    totalRow->addSpacing(FieldRow::kAcresWidth + FieldRow::kCropWidth + FieldRow::kYieldWidth +
                         2 * FieldRow::kDepthWidth + FieldRow::kSlashWidth + FieldRow::kCostsWidth);
    QLabel* netReturnHeading = heading(this, QStringLiteral("Label4"), QStringLiteral("*Net Return"));
    netReturnHeading->setFixedWidth(FieldRow::kReturnsWidth);
    totalRow->addWidget(netReturnHeading);
    lblTotalProfit = makeLabel(this, QStringLiteral("lblTotalProfit"), QString());
    lblTotalProfit->setFixedWidth(FieldRow::kProfitWidth);
    lblTotalProfit->setAlignment(Qt::AlignCenter);
    totalRow->addWidget(lblTotalProfit);
    totalRow->addStretch(1);
    return totalRow;
}

// The option counter between the previous and next buttons.
QHBoxLayout* OptionBrowser::buildCounterRow()
{
    auto* counterRow = new QHBoxLayout;
    cmdPrevious = iconButton(this, QStringLiteral("cmdPrevious"), style()->standardIcon(QStyle::SP_ArrowLeft),
                             tr("Previous option"));
    lblCounter = makeLabel(this, QStringLiteral("lblCounter"), QStringLiteral("Option 1"));
    lblCounter->setAlignment(Qt::AlignCenter);
    lblCounter->setMinimumWidth(90);
    // The counter label sits between the arrows, and stretches on both sides keep the group
    // centred.
    cmdAdvance =
        iconButton(this, QStringLiteral("cmdAdvance"), style()->standardIcon(QStyle::SP_ArrowRight), tr("Next option"));
    counterRow->addStretch(1);
    counterRow->addWidget(cmdPrevious);
    counterRow->addWidget(lblCounter);
    counterRow->addWidget(cmdAdvance);
    counterRow->addStretch(1);
    return counterRow;
}

QHBoxLayout* OptionBrowser::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    cmdSaveResult = makeButton(this, QStringLiteral("cmdSaveResult"), QStringLiteral("Compare this option"));
    printButton = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Print Results"));
    backButton = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Back"));
    buttons->addWidget(cmdSaveResult);
    buttons->addWidget(printButton);
    buttons->addStretch(1);
    buttons->addWidget(backButton);
    return buttons;
}

// The trend controls, shown only while trend processing is on: the fixed-trend button with its help, and the
// panel of the trend variables.
QFrame* OptionBrowser::buildTrendFrame()
{
    batchDisplay = namedFrame(this, QStringLiteral("batchDisplay"), QFrame::StyledPanel);
    auto* batchLayout = new QVBoxLayout(batchDisplay);
    auto* batchRow = new QHBoxLayout;
    cmdBatchThis =
        makeButton(batchDisplay, QStringLiteral("cmdBatchThis"), QStringLiteral("Run a Fixed Trend on this Option"));
    QPushButton* trendHelpButton = plainHelpButton(arrayName(QStringLiteral("cmdHelp"), 25), batchDisplay);
    batchRow->addWidget(cmdBatchThis);
    batchRow->addWidget(trendHelpButton);
    batchRow->addWidget(
        makeLabel(batchDisplay, arrayName(QStringLiteral("Label5"), 2), QStringLiteral("What's a Trend?")));
    batchRow->addStretch(1);
    batchLayout->addLayout(batchRow);
    batchLayout->addWidget(buildTrendVariablesPanel());

    // Opens the help topic on fixed trends through hooks.showHelp, which the constructor sets to
    // HelpTopics::ShowHelp.
    connect(trendHelpButton, &QPushButton::clicked, this, [this] {
        if (hooks.showHelp)
            hooks.showHelp(QStringLiteral("batchoption.htm#BatchFixed"));
    });
    return batchDisplay;
}

// The lines of the shown option's trend variables, with the export of the trend results and their help.
QFrame* OptionBrowser::buildTrendVariablesPanel()
{
    pnlBatchedVariables = namedFrame(batchDisplay, QStringLiteral("pnlBatchedVariables"), QFrame::Panel);
    auto* panelLayout = new QGridLayout(pnlBatchedVariables);
    QLabel* panelPicture = makeLabel(pnlBatchedVariables, QStringLiteral("Image1"), QString());
    panelPicture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    panelLayout->addWidget(panelPicture, 0, 0, 2, 1);
    for (int i = 0; i < 2; ++i) {
        lblBatchDescriptions[i] =
            makeLabel(pnlBatchedVariables, arrayName(QStringLiteral("lblBatchDescriptions"), i), QString());
        panelLayout->addWidget(lblBatchDescriptions[i], i, 1);
    }
    QPushButton* stepsHelpButton = plainHelpButton(arrayName(QStringLiteral("cmdHelp2"), 0), pnlBatchedVariables);
    panelLayout->addWidget(stepsHelpButton, 0, 2);
    cmdExcel = makeButton(pnlBatchedVariables, QStringLiteral("cmdExcel"),
                          QStringLiteral("Export the Trend Results to MS Excel"));
    panelLayout->addWidget(cmdExcel, 2, 1);
    QPushButton* exportHelpButton = plainHelpButton(arrayName(QStringLiteral("cmdHelp3"), 1), pnlBatchedVariables);
    panelLayout->addWidget(exportHelpButton, 2, 2);
    panelLayout->setColumnStretch(1, 1);

    // The clicked button is handed to the help screen as the widget to show it beside.
    connect(stepsHelpButton, &QPushButton::clicked, this, [this, stepsHelpButton] {
        if (hooks.showHelpScreen)
            hooks.showHelpScreen(QStringLiteral("Click an 'Option' previous or next button to display results of "
                                                "each step of the input variable range(s)"),
                                 QStringLiteral("View Trend Results"), 1750, stepsHelpButton);
    });
    connect(exportHelpButton, &QPushButton::clicked, this, [this, exportHelpButton] {
        if (hooks.showHelpScreen)
            hooks.showHelpScreen(QStringLiteral("Exports results to a MS Excel spreadsheet"),
                                 QStringLiteral("Excel Output"), 1725, exportHelpButton);
    });
    return pnlBatchedVariables;
}

// Resets the position to 0 and the count before Switch(1) moves to position 1, so a new list
// always opens on its first option.
void OptionBrowser::loadResults(const OptionList& c)
{
    EnableBatch(session_.BatchEnabled);
    optionCount = 0;
    currentRecord = 0;
    lblCounter->setText(QStringLiteral("Option 1"));
    // The list shown before is let go of away from the window thread: a fixed trend's holds thousands of options.
    OptionList shown = c;
    korvel::BackgroundRelease::releaseValue(std::exchange(FieldCollection, std::move(shown)));
    // Only options that exist and hold at least one field are counted; Switch uses this count as
    // the last position it may reach.
    for (const auto& option : FieldCollection)
        if (option && option->Count() > 0)
            optionCount = optionCount + 1;
    if (optionCount == 0) {
        // A list without an option to show: nothing of an earlier list stays on screen.
        HideHolders();
        lblTotalProfit->clear();
        for (QLabel* line : lblBatchDescriptions)
            line->clear();
    }
    // With optionCount 0 the target 1 is out of range, so nothing is shown and currentRecord stays
    // 0.
    Switch(1);
    updateOptionButtons();
}

void OptionBrowser::EnableBatch(bool yesno)
{
    batchDisplay->setVisible(yesno);
}

void OptionBrowser::ShowBatchedVariables(bool d)
{
    pnlBatchedVariables->setVisible(d);
}

void OptionBrowser::HideHolders()
{
    for (FieldRow* row : rh)
        row->hide();
}

// Moves d positions from the current one, usually 1 or -1; a move out of range or onto a null
// option leaves the screen and currentRecord unchanged.
void OptionBrowser::Switch(int d)
{
    // Only positions 1 to optionCount hold options to show; the placeholders after them never appear.
    const int target = currentRecord + d;
    if (target < 1 || target > optionCount)
        return;
    const std::shared_ptr<Option> option = FieldCollection[static_cast<std::size_t>(target) - 1];
    if (!option)
        return;
    HideHolders();
    currentRecord = target;

    // Acres are summed over every field of the option, also those beyond the four rows, so the
    // per-acre return covers the whole option: a profit of 12,000 over 80 acres gives 150 per
    // acre.
    double totalAcres = 0;
    int k = 0;
    for (const auto& field : *option) {
        totalAcres = totalAcres + field->acres;
        if (k < 4) {
            rh[k]->loadField(*field);
            rh[k]->show();
        }
        k = k + 1;
    }
    showStep(lblTotalProfit, [&] {
        return QStringLiteral("$") + pattern(getTotalProfit(currentRecord) / totalAcres, "###,###,###") +
               QStringLiteral(" /acre");
    });
    for (QLabel* line : lblBatchDescriptions)
        line->clear();
    // At most two trend variables are listed, each as its name, " : ", its first unit, the value,
    // a space and its second unit; theUnits.at throws when the option has fewer unit pairs than
    // variables.
    for (std::size_t i = 0; i < option->theVariable.size() && i < 2; ++i) {
        showStep(lblBatchDescriptions[i], [&] {
            const auto& units = option->theUnits.at(i);
            return qtext(option->theVariable[i]) + QStringLiteral(" : ") + qtext(units[0]) +
                   pattern(option->theValue.at(i), "###,###.00") + QStringLiteral(" ") + qtext(units[1]);
        });
    }
    updateOptionButtons();
}

// Takes a 1-based position; for example, position 3 in a list of 2 throws IndexError with "option
// 3 does not exist (the list has 2 options)".
double OptionBrowser::getTotalProfit(int c)
{
    if (c < 1 || static_cast<std::size_t>(c) > FieldCollection.size())
        throw IndexError("option " + std::to_string(c) + " does not exist (the list has " +
                         std::to_string(FieldCollection.size()) + " options)");
    return FieldCollection[static_cast<std::size_t>(c) - 1]->getProfit(session_);
}

// Returns null whenever currentRecord lies outside the list, including 0 before any option has
// been shown.
std::shared_ptr<OptionBrowser::Option> OptionBrowser::shownOption() const
{
    if (currentRecord < 1 || static_cast<std::size_t>(currentRecord) > FieldCollection.size())
        return nullptr;
    return FieldCollection[static_cast<std::size_t>(currentRecord) - 1];
}

void OptionBrowser::updateOptionButtons()
{
    // Without an option on screen there is nothing to save, print, trend or page through.
    const bool shown = shownOption() != nullptr;
    cmdSaveResult->setEnabled(shown);
    printButton->setEnabled(shown);
    cmdBatchThis->setEnabled(shown);
    cmdPrevious->setEnabled(shown);
    cmdAdvance->setEnabled(shown);
}

// Switch does nothing at the last option, so the counter text is set again to the same position.
void OptionBrowser::showNextOption()
{
    Switch(1);
    lblCounter->setText(QStringLiteral("Option ") + QString::number(getOption()));
}

void OptionBrowser::showPreviousOption()
{
    Switch(-1);
    lblCounter->setText(QStringLiteral("Option ") + QString::number(getOption()));
}

// Steps forward one option at a time and stops when a step does not move; with three options and
// position 5 it stops at 3, and a position at or before the current one moves nothing.
void OptionBrowser::showOptionAt(int position)
{
    while (currentRecord < position) {
        const int before = currentRecord;
        Switch(1);
        if (currentRecord == before)
            break;
    }
    lblCounter->setText(QStringLiteral("Option ") + QString::number(getOption()));
}

// The same option object is shared with the summary list; each click appends it again, so saving
// the same option twice lists it twice.
void OptionBrowser::saveShownOption()
{
    const std::shared_ptr<Option> option = shownOption();
    if (!option)
        return;
    summaryResults_.push_back(option);
    showMessage(this,
                QStringLiteral("This option has been saved for comparison and is available by clicking the "
                               "'Summary Table' menu item"),
                MsgButtons::Ok, MsgIcon::None, QStringLiteral("Result saved"));
}

void OptionBrowser::runFixedTrendOnShownOption()
{
    const std::shared_ptr<Option> option = shownOption();
    if (!option)
        return;
    if (hooks.runFixedTrend)
        hooks.runFixedTrend(option);
    // The trend frame is shown or hidden again from the session's BatchEnabled as it stands once
    // the trend hook has returned.
    EnableBatch(session_.BatchEnabled);
}

// Trend mode goes back to the trend setup, otherwise to the main pane; printing is disabled in
// both cases.
void OptionBrowser::goBack()
{
    if (session_.TrendMode) {
        if (hooks.showTrendSetup)
            hooks.showTrendSetup();
    } else if (hooks.showMainPane) {
        hooks.showMainPane();
    }
    if (hooks.setPrintEnabled)
        hooks.setPrintEnabled(false);
}

void OptionBrowser::printResults()
{
    if (hooks.printResults)
        hooks.printResults();
}

} // namespace korvel::ui
