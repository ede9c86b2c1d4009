// Every door by which a value reaches a run asks the one limit table: a box when it is left, the run for what it
// reads (typed, or restored from the inputs file), the trend for every value it will set (typed, Auto range, value
// file; variable and fixed trend), a custom crop's row and its file's yield table. Each door is tried with a crop row,
// a production cost of one of the six crops, a production cost of a custom crop and a box of the main pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "../trend/TrendFixture.h"
#include "ui/main/CropRow.h"
#include "ui/main/IrrigationCostPane.h"
#include "ui/main/MainPane.h"
#include "ui/main/ProductionCostPane.h"

namespace korvel::ui::test {

namespace {

QByteArray cropNamed(const QByteArray& name)
{
    QFile f(QStringLiteral(KORVEL_DATA_DIR "/crops/01-corn.txt"));
    QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    bytes.replace("CROP=Corn", "CROP=" + name);
    return bytes;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

const char* const kBelowZero = ":  Please enter a value that's greater than 0";

std::string above(const std::string& label, const std::string& limit)
{
    return label + ":  Please enter a value that's less than or equal to " + limit;
}

class InputLimitDoorsTest : public TrendTest {
protected:
    void SetUp() override
    {
        TrendTest::SetUp();
        folder.write("crops/custom/barley.txt", cropNamed("Barley").toStdString());
    }

    // The window with Corn, Wheat and Barley ticked, shown and active, the inputs file saved from it.
    void openComplete()
    {
        std::filesystem::remove(folder.path() / "inputs.txt");
        openWithTrends();
        activate(window.get());
        tick(QStringLiteral("Barley"), QStringLiteral("5"), QStringLiteral("200"));
        w().saveInputs();
        dialogs.clearRecord();
    }

    // The one box a refused run shows: the message given, as an input error; and nothing was run.
    void expectOneRefusal(const std::string& message)
    {
        ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.lastText().toStdString();
        EXPECT_EQ(dialogs.lastText().toStdString(), message);
        EXPECT_EQ(dialogs.messages[0].title, "Input error");
        EXPECT_TRUE(pneResults(w())->isHidden()) << "nothing is run";
    }

public:
    std::shared_ptr<korvel::Crop> crop(const QString& name) { return row(name)->crop(); }
};

// A value the inputs file brings (an earlier version took it, or a hand edit) and no box would take: the run
// refuses it with its box's message, once, shows its pane with the focus in the box, and leaves the inputs file as
// it was. The value is put in the file as the window saves it, then the window is opened again on that file.
TEST_F(InputLimitDoorsTest, AValueOfTheInputsFileOutsideItsBoxsLimitStopsTheRunWithThatBoxsMessage)
{
    struct Case {
        const char* what;
        std::function<void(InputLimitDoorsTest&)> plant;
        const char* pane; // the pane shown with the box
        const char* box;
        std::string message;
    };
    const Case cases[] = {
        {"a custom crop's price of 150,000",
         [](InputLimitDoorsTest& t) { t.row("Barley")->txtPrice->setText("150000"); }, "pneMain", "txtPrice",
         above("Crop Price - Barley", "100,000")},
        {"Corn's price of 1e300", [](InputLimitDoorsTest& t) { t.row("Corn")->txtPrice->setText("1e300"); }, "pneMain",
         "txtPrice", above("Crop Price - Corn", "10")},
        {"Corn's herbicide of 5,000", [](InputLimitDoorsTest& t) { t.crop("Corn")->inputCosts.Herbicide = 5000; },
         "pneInputCosts", "txtHerbicide", above("Herbicide Cost - Corn", "120")},
        {"Corn's land usage returns of 200,000",
         [](InputLimitDoorsTest& t) { t.crop("Corn")->inputCosts.Returns = 200000; }, "pneInputCosts", "txtReturns",
         above("Land Usage Returns", "100,000")},
        {"a custom crop's herbicide of -5", [](InputLimitDoorsTest& t) { t.crop("Barley")->inputCosts.Herbicide = -5; },
         "pneInputCosts", "txtHerbicide", std::string("Herbicide Cost - Barley") + kBelowZero},
        {"a custom crop's seed rate of 1e12",
         [](InputLimitDoorsTest& t) {
             t.crop("Barley")->inputCosts.SeedOptimal = false;
             t.crop("Barley")->inputCosts.SeedRate = 1e12;
         },
         "pneInputCosts", "txtSeedRate", above("Seed Rate - Barley", "250,000,000")},
        {"acres of 2,000,000", [](InputLimitDoorsTest& t) { t.pane().txtArea->setText("2,000,000"); }, "pneMain",
         "txtArea", above("Total Acres", "1,000,000")},
        {"gross inches of 300", [](InputLimitDoorsTest& t) { t.pane().txtMax->setText("300"); }, "pneMain", "txtMax",
         above("Annual Gross Irrigation Amount (inches)", "200")},
        {"a labor cost of 1,000", [](InputLimitDoorsTest& t) { t.w().irrigationCosts().LaborPerHour = 1000; },
         "pneIrrigCosts", "txtLaborPerHour", above("Labor", "100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openComplete();
        c.plant(*this);
        w().saveInputs();
        const std::string planted = fileText(folder.path() / "inputs.txt");

        open();
        activate(window.get());
        // The land split and the crops are chosen anew in each session.
        pane().presetButtons[0]->setChecked(true);
        for (const char* name : {"Corn", "Wheat", "Barley"})
            row(QString::fromLatin1(name))->chkCrop->setChecked(true);
        ASSERT_TRUE(w().ready());
        dialogs.clearRecord();
        // The user was last in the box (as after correcting another value) and presses the run button.
        QLineEdit* mainBox = std::string(c.pane) == "pneMain" && std::string(c.box).rfind("txtP", 0) != 0
                                 ? w().findChild<QLineEdit*>(c.box)
                                 : nullptr;
        if (mainBox) {
            mainBox->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
        QTest::mouseClick(pane().runButton, Qt::LeftButton);
        QApplication::processEvents();

        ASSERT_NO_FATAL_FAILURE(expectOneRefusal(c.message));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName().toStdString(), c.box);
        QWidget* shown = focus;
        while (shown && shown->objectName() != QLatin1String(c.pane))
            shown = shown->parentWidget();
        ASSERT_NE(shown, nullptr) << "the box is on its pane";
        EXPECT_FALSE(shown->isHidden());
        EXPECT_EQ(fileText(folder.path() / "inputs.txt"), planted) << "the inputs file is kept as it was";
    }
}

// A custom crop file whose yield table holds what the grid's save refuses (a hand edit, an earlier version): the run
// button, and a variable trend's first step, refuse it with the yield's place in the crop's table, once, and leave
// the inputs file and the crop file as they were.
TEST_F(InputLimitDoorsTest, ACustomCropFileWithAYieldOutsideTheGridsLimitStopsTheRun)
{
    const struct {
        const char* yields; // the first values of the table's first row (11 and 12 in. of rainfall)
        bool trend;         // a variable trend of Corn's price, else the run button
        std::string message;
    } cases[] = {
        {"0,1000001", false,
         "The yield of Barley at 0 in. net irrigation and 12 in. annual rainfall, \"1000001\", is too large.  Please "
         "enter a value that's less than or equal to 1,000,000 there in the custom crop editor (Tools, Manage Custom "
         "Crops), then save the crop "
         "again."},
        {"0,-1", false,
         "The yield of Barley at 0 in. net irrigation and 12 in. annual rainfall, \"-1\", is too small.  Please enter "
         "a value that's greater than or equal to 0 there in the custom crop editor (Tools, Manage Custom Crops), then "
         "save the crop again."},
        {"0,1000001", true,
         "The yield of Barley at 0 in. net irrigation and 12 in. annual rainfall, \"1000001\", is too large.  Please "
         "enter a value that's less than or equal to 1,000,000 there in the custom crop editor (Tools, Manage Custom "
         "Crops), then save the crop "
         "again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.yields) + (c.trend ? " trend" : " run"));
        QByteArray bytes = cropNamed("Barley");
        bytes.replace("YIELD_VALUES=0,0", QByteArray("YIELD_VALUES=") + c.yields);
        const std::string cropFile = folder.write("crops/custom/barley.txt", bytes.toStdString()).string();
        openComplete();
        const std::string inputs = fileText(folder.path() / "inputs.txt");

        if (c.trend) {
            w().mnuFallBatch->trigger();
            TrendSetupPane& p = setup();
            p.cboCrops->setCurrentIndex(p.cboCrops->findText(QStringLiteral("Corn")));
            giveValues(0, Given::Typed, "5, 6");
        } else {
            QTest::mouseClick(pane().runButton, Qt::LeftButton);
        }
        QApplication::processEvents();

        ASSERT_NO_FATAL_FAILURE(expectOneRefusal(c.message));
        EXPECT_TRUE(resultsPane().isHidden()) << "no trend results";
        EXPECT_EQ(fileText(folder.path() / "inputs.txt"), inputs);
        EXPECT_EQ(fileText(cropFile), bytes.toStdString());
    }
}

// A custom crop's seeding at the largest rate and seed cost its boxes take, on the largest farm with the most water:
// every figure is computed and written out in digits.
TEST_F(InputLimitDoorsTest, TheLargestSeedingOfACustomCropOnTheLargestFarmGivesFiguresWrittenOut)
{
    openComplete();
    row("Corn")->chkCrop->setChecked(false);
    row("Wheat")->chkCrop->setChecked(false);
    korvel::inputCosts& costs = crop("Barley")->inputCosts;
    costs.SeedOptimal = false;
    costs.SeedRate = 250000000;
    costs.SeedCost = 100000;
    pane().txtArea->setText("1,000,000");
    pane().txtMax->setText("200");
    pane().runButton->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    ASSERT_FALSE(pneResults(w())->isHidden());
    QStringList written;
    for (const QLabel* label : pneResults(w())->findChildren<QLabel*>())
        if (label->isVisibleTo(pneResults(w())) && label->text().contains(QLatin1Char('$')))
            written << label->text();
    EXPECT_TRUE(written.join(QLatin1Char('|')).contains(QStringLiteral("25,000,000,000")))
        << written.join(" | ").toStdString();
    for (const QString& text : written)
        EXPECT_FALSE(text.contains(QLatin1Char('E')) || text.contains(QStringLiteral("inf")) ||
                     text.contains(QStringLiteral("nan")))
            << text.toStdString();
}

// Each trend value takes the limit its box has for the trend's crop, whether it is typed, made by Auto from a range
// or read from a value file, for a variable trend and for a fixed trend; the two totals take no negatives.
TEST_F(InputLimitDoorsTest, EveryTrendValueTakesTheLimitOfItsBoxForItsCrop)
{
    enum class Trend { Variable, Fixed };
    const struct {
        Trend trend;
        const char* crop;
        int variable;
        Given given;
        const char* values;  // Range: "minimum,maximum"
        std::string refusal; // empty: the trend runs
    } cases[] = {
        {Trend::Variable, "Corn", 0, Given::Typed, "5, 11", above("Crop Price - Corn", "10")},
        {Trend::Variable, "Corn", 0, Given::File, "5,1e300", above("Crop Price - Corn", "10")},
        {Trend::Variable, "Corn", 2, Given::Range, "200,600", above("Maximum Yield - Corn", "500")},
        {Trend::Variable, "Corn", 2, Given::Typed, "-100", std::string("Maximum Yield - Corn") + kBelowZero},
        {Trend::Variable, "Corn", 1, Given::Typed, "-100000",
         std::string("General Production Costs - Corn") + kBelowZero},
        {Trend::Variable, "Corn", 4, Given::File, "5,-100000", std::string("Irrigation Costs") + kBelowZero},
        {Trend::Variable, "Corn", 3, Given::Typed, "85, -1", std::string("Irrigation Efficiency %") + kBelowZero},
        {Trend::Variable, "Barley", 0, Given::Range, "5,150000", above("Crop Price - Barley", "100,000")},
        {Trend::Variable, "Barley", 0, Given::Typed, "5, 11", ""},
        {Trend::Fixed, "Corn", 0, Given::Typed, "4, 11", above("Crop Price - Corn", "10")},
        {Trend::Fixed, "Corn", 2, Given::File, "200,600", above("Maximum Yield - Corn", "500")},
        {Trend::Fixed, "Corn", 3, Given::Range, "-50,50", std::string("Irrigation Efficiency %") + kBelowZero},
    };
    for (const auto& c : cases) {
        const std::string values = c.values;
        SCOPED_TRACE(std::string(c.crop) + " " + std::to_string(c.variable) + " " + values);
        openComplete();
        if (c.trend == Trend::Fixed)
            startFixedTrendOnTheBestOption();
        else
            w().mnuFallBatch->trigger();
        TrendSetupPane& p = setup();
        p.cboCrops->setCurrentIndex(p.cboCrops->findText(QString::fromLatin1(c.crop)));
        ASSERT_EQ(p.cboCrops->currentText(), c.crop);
        giveValues(c.variable, c.given, values);
        if (c.refusal.empty()) {
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
            EXPECT_FALSE(resultsPane().isHidden());
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText().toStdString(), c.refusal);
        EXPECT_EQ(dialogs.messages[0].title, "Invalid value");
        if (c.trend == Trend::Variable) {
            EXPECT_TRUE(p.ProcessCollection.empty()) << "nothing is stored";
        }
        EXPECT_TRUE(resultsPane().isHidden()) << "nothing runs";
    }
}

} // namespace

} // namespace korvel::ui::test
