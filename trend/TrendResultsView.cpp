/*
 * Shows the ranked lists of a trend run one step at a time through its own option browser, with a
 * step panel above it for runs of two or more lists. setBatchCollection stores the lists and
 * process and decides the layout; LoadBatchResults or showBatchResults then fill the browser, the
 * step caption and the counter, and the Previous and Next buttons move current_ by one through
 * LoadBatchResults. place() keeps the panel at the top and the browser at resultsTop_, which only
 * setBatchCollection and the constructor change. The browser's hooks send a fixed trend on a
 * chosen option to the trend controller and choose which export runs from fixedTrend.
 */
#include "trend/TrendResultsView.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <utility>

#include "model/BackgroundRelease.h"
#include "model/BestMix.h"
#include "model/Errors.h"
#include "model/FixedTrend.h"
#include "model/Numbers.h"
#include "trend/SpreadsheetExport.h"
#include "trend/TrendController.h"
#include "trend/TrendPanes.h"
#include "trend/TrendSetupPane.h"
#include "ui/main/ControlNames.h"
#include "ui/main/MainPane.h"
#include "ui/main/PaneHost.h"
#include "ui/platform/ReadingOrder.h"
#include "ui/platform/Twips.h"
#include "ui/results/DetailsPane.h"
#include "ui/results/OptionBrowser.h"
#include "ui/results/ResultPrinter.h"
#include "ui/results/ResultsPane.h"

namespace korvel::ui {

namespace {

// Panel height; kTopBelowPanel is this plus a 50-twip gap, the same gap kTopWithoutPanel leaves
// when the panel is hidden.
constexpr int kPanelHeight = 550; // twips
constexpr int kTopWithoutPanel = 50;
constexpr int kTopBelowPanel = 600;

} // namespace

TrendResultsView::TrendResultsView(TrendPanes& panes, QWidget* parent)
    : QWidget(parent), main_(panes.host()), panes_(panes)
{
    pnlBatchSteps = new QFrame(this);
    pnlBatchSteps->setObjectName(QStringLiteral("pnlBatchSteps"));
    pnlBatchSteps->setFrameShape(QFrame::Panel);
    QPalette shade = pnlBatchSteps->palette();
    shade.setColor(QPalette::Window, QColor(0xE8, 0xEE, 0xF4));
    pnlBatchSteps->setPalette(shade);
    pnlBatchSteps->setAutoFillBackground(true);

    // Index 1 is Previous and index 0 is Next, matching stepButtonClicked.
    cmdBatchStep[1] = new QPushButton(QStringLiteral("< Previous"), pnlBatchSteps);
    cmdBatchStep[1]->setObjectName(arrayName(QStringLiteral("cmdBatchStep"), 1));
    cmdBatchStep[0] = new QPushButton(QStringLiteral("Next >"), pnlBatchSteps);
    cmdBatchStep[0]->setObjectName(arrayName(QStringLiteral("cmdBatchStep"), 0));
    stepCounter = new QLabel(pnlBatchSteps);
    stepCounter->setObjectName(arrayName(QStringLiteral("lblBatchDescription"), 1));
    lblFreeBatchDescription = new QLabel(pnlBatchSteps);
    lblFreeBatchDescription->setObjectName(QStringLiteral("lblFreeBatchDescription"));
    QFont bold = lblFreeBatchDescription->font();
    bold.setBold(true);
    lblFreeBatchDescription->setFont(bold);
    cmdExcel = new QPushButton(QStringLiteral("Export to MS Excel"), pnlBatchSteps);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    auto* panel = new QHBoxLayout(pnlBatchSteps);
    panel->setContentsMargins(8, 2, 8, 2);
    panel->addWidget(cmdBatchStep[1]);
    panel->addWidget(stepCounter);
    panel->addWidget(cmdBatchStep[0]);
    panel->addSpacing(twips(200));
    panel->addWidget(lblFreeBatchDescription, 1);
    panel->addWidget(cmdExcel);

    theResults = new OptionBrowser(main_.session(), main_.state().summaryResults, this);
    theResults->setObjectName(QStringLiteral("theResults"));
    ResultsPane::connectToMainWindow(*theResults, panes_.results());
    OptionBrowser::Hooks& hooks = theResults->hooks;
    // A fixed trend started here returns here: its setup's Back shows these results again.
    hooks.runFixedTrend = [this](const std::shared_ptr<korvel::FieldCollection>& option) {
        panes_.trendSetupPane()->trend().fixedTrendFromTrendResults(option);
    };
    // The browser's export is the one of the run on screen: a fixed trend, or a variable trend of one value
    // laid out like one.
    hooks.exportTrendResults = [this] {
        if (fixedTrend)
            SpreadsheetExport::exportFixedTrend(panes_, this, exportFileName);
        else
            exportToSpreadsheet();
    };

    connect(cmdBatchStep[0], &QPushButton::clicked, this, [this] { stepButtonClicked(0); });
    connect(cmdBatchStep[1], &QPushButton::clicked, this, [this] { stepButtonClicked(1); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { exportToSpreadsheet(); });

    // Tab order: Previous, Next, export, then the browser's own controls; the two labels take no
    // focus.
    QList<QWidget*> order{cmdBatchStep[1], cmdBatchStep[0], cmdExcel};
    order << theResults->controlsInReadingOrder();
    setReadingOrder(order);

    // Starts laid out as for a run of fewer than two lists, as setBatchCollection does.
    pnlBatchSteps->hide();
    resultsTop_ = kTopWithoutPanel;
    place();
}

QSize TrendResultsView::sizeHint() const
{
    const QSize inner = theResults->sizeHint();
    // Always leaves room for the panel, so the view need not grow when the panel appears.
    return {std::max(inner.width(), pnlBatchSteps->sizeHint().width()), inner.height() + twips(kTopBelowPanel)};
}

QSize TrendResultsView::minimumSizeHint() const
{
    return sizeHint();
}

void TrendResultsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void TrendResultsView::place()
{
    // Shown or hidden, the panel keeps its place; only the browser's top moves.
    pnlBatchSteps->setGeometry(0, 0, width(), twips(kPanelHeight));
    const int top = twips(resultsTop_);
    // The browser is never shorter than its own size hint, even if that runs past the view's
    // bottom.
    theResults->setGeometry(0, top, width(), std::max(theResults->sizeHint().height(), height() - top));
}

void TrendResultsView::EnableBatch(bool yesno)
{
    // The step panel belongs to a trend of several lists; the option browser's fixed-trend button follows the
    // switch as on the results pane.
    pnlBatchSteps->setVisible(yesno && steps_.size() >= 2);
    theResults->EnableBatch(yesno);
}

void TrendResultsView::setBatchCollection(const std::vector<std::shared_ptr<korvel::BestMix>>& d,
                                          const korvel::BatchProcess& thebp)
{
    // The lists shown before are freed away from the window thread: a fixed trend's holds thousands of options.
    korvel::BackgroundRelease::releaseValue(std::exchange(steps_, d));
    bp = thebp;
    // Zero or one list: no stepping, so the browser shows each option's trend descriptions itself.
    if (d.size() < 2) {
        pnlBatchSteps->hide();
        theResults->ShowBatchedVariables(true);
        resultsTop_ = kTopWithoutPanel;
    } else {
        pnlBatchSteps->show();
        theResults->ShowBatchedVariables(false);
        resultsTop_ = kTopBelowPanel;
    }
    place();
}

void TrendResultsView::LoadBatchResults(int theIndex)
{
    const int count = static_cast<int>(steps_.size());
    if (theIndex < 1 || theIndex > count)
        return;
    // Steps are 1-based; step 1 is steps_[0].
    showBatchResults(theIndex, steps_[static_cast<std::size_t>(theIndex) - 1]->returnCollection(true, main_.session()));
}

void TrendResultsView::showBatchResults(int theIndex,
                                        const std::vector<std::shared_ptr<korvel::FieldCollection>>& options)
{
    const int count = static_cast<int>(steps_.size());
    // Checked again because callers may pass lists straight here without LoadBatchResults.
    if (theIndex < 1 || theIndex > count)
        return;
    korvel::SessionState& s = main_.session();
    theResults->loadResults(options);
    current_ = theIndex;

    // The caption keeps its text when the step has no value to show.
    try {
        // The process's variable and crop indexes are numbers that go through num::toWhole before
        // choosing the units.
        const auto whole = [](double v) { return static_cast<int>(num::toWhole(v)); };
        const korvel::TrendUnits units =
            panes_.trendSetupPane()->GetVariableUnits(whole(bp.VariableIndex), whole(bp.cropIndex));
        const std::size_t at = static_cast<std::size_t>(theIndex) - 1;
        // A step beyond the stored trend values leaves the caption as it was, as does a
        // KorvelError from the units lookup.
        if (at < s.TrendValues.size()) {
            const double value = s.TrendValues[at].number();
            // For example, crop "Wheat", variable "Price", units "$" and "/t" and value 1234.5
            // give "Wheat Price: $1,234.50 /t".
            lblFreeBatchDescription->setText(QString::fromStdString(s.TrendCropName + " " + s.TrendVariableName + ": " +
                                                                    units[0] + num::formatPattern(value, "###,##0.00") +
                                                                    " " + units[1]));
        }
    } catch (const korvel::KorvelError&) {
    }
    // With three lists and step 2 shown, this reads "Step 2 of 3".
    stepCounter->setText(QStringLiteral("Step ") + QString::number(theIndex) + QStringLiteral(" of ") +
                         QString::number(count));
}

void TrendResultsView::stepButtonClicked(int Index)
{
    // At the last or first step the next index falls outside 1..count, so LoadBatchResults leaves
    // the view unchanged.
    if (Index == 0)
        LoadBatchResults(current_ + 1);
    else if (Index == 1)
        LoadBatchResults(current_ - 1);
}

void TrendResultsView::exportToSpreadsheet()
{
    SpreadsheetExport::exportVariableTrend(panes_, *this, exportFileName);
}

} // namespace korvel::ui
