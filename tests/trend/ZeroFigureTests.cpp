// A net return that shows as zero is written "$0" wherever the figure goes: the results pane, the field's cost
// details, both printed reports, the trend results, the trend export and the summary table with its export.
// The farm: Corn alone on 160 acres, 12 gross inches at 85 %, 16 inches of rain, the default values loaded and
// Corn at $2.68 and 220 bushels, whose costs then take all but a few cents an acre of what it earns.
#include <QFile>
#include <QTableWidget>

#include "model/Field.h"
#include "model/FieldCollection.h"
#include "model/Numbers.h"
#include "trend/TrendFixture.h"
#include "ui/RecordingPrintSurface.h"
#include "ui/main/SummaryPane.h"
#include "ui/main/SummaryTable.h"

using namespace korvel::ui;
using namespace korvel::ui::test;

namespace {

class ZeroFigures : public TrendTest {
protected:
    // The farm above, run from the run button with the whole farm in one field.
    void runCornAtCost()
    {
        open();
        pane().txtArea->setText(QStringLiteral("160"));
        pane().txtMax->setText(QStringLiteral("12"));
        pane().txtEff->setText(QStringLiteral("85"));
        pane().txtAnnRain->setEditText(QStringLiteral("16"));
        pane().presetButtons[5]->setChecked(true); // "100 "
        pane().defaultsButton->click();            // every crop's default price, yield and costs
        tick(QStringLiteral("Corn"), QStringLiteral("2.68"), QStringLiteral("220"));
        w().EnableBatch(true);
        dialogs.clearRecord();
        w().runEvaluation();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
        ASSERT_FALSE(pneResults(w())->isHidden());
    }

    // The option shown first, with its one field.
    korvel::FieldCollection& shownOption() { return *browser().FieldCollection.front(); }
    double perAcre() { return shownOption().getProfit(session) / shownOption().Item(1)->acres; }
};

QString labelText(const QWidget* parent, const char* name)
{
    const auto* label = parent->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

// The lines of a printed document as text, without positions and fonts.
QStringList printedTexts(const std::vector<korvel::ui::PrintSurface::Line>& lines)
{
    QStringList out;
    for (const auto& line : lines)
        out << line.text();
    return out;
}

} // namespace

TEST_F(ZeroFigures, ANetReturnThatRoundsToZeroIsWrittenAsZeroEverywhere)
{
    runCornAtCost();
    ASSERT_EQ(shownOption().Count(), 1);
    ASSERT_LT(std::abs(perAcre()), 0.5) << "the farm no longer earns about nothing: " << perAcre();
    ASSERT_NE(perAcre(), 0.0);

    // The results pane: the field's row and the option's total.
    const auto* fieldRow = inside<QWidget>(&browser(), QStringLiteral("rh(0)"));
    EXPECT_EQ(labelText(fieldRow, "lblProfit"), "$0 /acre");
    EXPECT_EQ(labelText(&browser(), "lblTotalProfit"), "$0 /acre");

    // The printed results report: the field's line and the option's net return in dollars.
    auto log = std::make_shared<PrintLog>();
    thePrinter(w()).setSurfaceFactory(recordingFactory(log));
    dialogs.clearRecord();
    inside<QPushButton>(&browser(), "Command2")->click();
    ASSERT_EQ(log->documents.size(), 1u) << dialogs.lastText().toStdString();
    const QStringList results = printedTexts(log->documents[0]);
    const QString total =
        QString::fromStdString(korvel::num::formatPattern(shownOption().getProfit(session), "###,###,###"));
    EXPECT_TRUE(results.contains("160 acresCorn178.9 bu./ac12.0''$479 /acre$479 /acre$0 /acre"))
        << results.join('\n').toStdString();
    EXPECT_TRUE(results.contains("*Net Return: $" + total)) << results.join('\n').toStdString();

    // The field's cost details and the printed details report.
    inside<QAbstractButton>(fieldRow, "cmdDetails")->click();
    ASSERT_FALSE(pneDetails(w())->isHidden());
    EXPECT_EQ(labelText(pneDetails(w()), "lblTotalProfit"), "$0");
    inside<QPushButton>(pneDetails(w()), "Command2")->click(); // "Print Details"
    ASSERT_EQ(log->documents.size(), 2u) << dialogs.lastText().toStdString();
    EXPECT_TRUE(printedTexts(log->documents[1]).contains("Net Return Per Acre: $0"))
        << printedTexts(log->documents[1]).join('\n').toStdString();

    // The summary table and its export.
    w().returnToPreviousPane();
    inside<QPushButton>(&browser(), "cmdSaveResult")->click();
    w().mnuSummary->trigger();
    const auto* grid = w().pneSummary()->findChild<QTableWidget*>(QStringLiteral("fgsummary"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->item(11, 1)->text(), "$0 /acre");
    const QString csv = QString::fromStdString((folder.path() / "table.csv").string());
    dialogs.clearRecord();
    dialogs.files = {csv};
    inside<QPushButton>(w().pneSummary(), "cmdExcelSave")->click();
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << dialogs.lastText().toStdString();
    EXPECT_TRUE(table.readAll().contains("\r\nNet Return,$0 /acre\r\n"));

    // A fixed trend on the option at the same price: its results and its export.
    w().ShowPane(pneResults(w()));
    inside<QPushButton>(&browser(), "cmdBatchThis")->click();
    ASSERT_FALSE(setup().isHidden());
    manualValues(0, QStringLiteral("2.68"));
    dialogs.clearRecord();
    setup().cmdBatchIt->click();
    ASSERT_FALSE(resultsPane().isHidden()) << dialogs.lastText().toStdString();
    EXPECT_EQ(labelText(view().theResults, "lblTotalProfit"), "$0 /acre");
    EXPECT_EQ(labelText(inside<QWidget>(view().theResults, QStringLiteral("rh(0)")), "lblProfit"), "$0 /acre");

    const QString xls = QString::fromStdString((folder.path() / "trend.xls").string());
    dialogs.clearRecord();
    dialogs.files = {xls};
    dialogs.yesNoDefault = MsgAnswer::No;
    inside<QPushButton>(view().theResults, "cmdExcel")->click();
    QFile sheet(xls);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly)) << dialogs.lastText().toStdString();
    const QString netReturn = QString::fromStdString(korvel::num::formatPattern(perAcre(), "###,##0.00"));
    EXPECT_TRUE(QString::fromUtf8(sheet.readAll()).contains("<td>$" + netReturn + " /ac</td>"));
    EXPECT_TRUE(netReturn.startsWith(QStringLiteral("0.")) || netReturn.startsWith(QStringLiteral("-0.")));
}
