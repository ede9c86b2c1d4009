// The evaluation run from the main pane: the refusals of incomplete inputs, a full run on the shipped crops
// compared with the engine driven directly, the single-crop plans, failures inside a run, Cancel, a click on the
// run button while its search runs, closing during a search, and the inputs file round trip through the window.
#include <QProgressBar>
#include <QTimer>
#include <bit>

#include "model/BestMix.h"
#include "model/CropScenario.h"
#include "model/FieldCalculator.h"
#include "model/FieldCollection.h"
#include "model/FileReader.h"
#include "model/IrrigationCosts.h"
#include "model/MakingCropCombos.h"
#include "model/MakingSplits.h"
#include "ui/AssembledWindow.h"
#include "ui/main/ProgressWindow.h"

using namespace korvel::ui;
using namespace korvel::ui::test;

namespace {

// Drives the main window's evaluation run through its run button and RunScenario, and checks each
// outcome either against dialogs it records or against a list built by calling the engine
// directly. engineList rebuilds that list from a freshly read library, and expectSameList compares
// two lists entry by entry, comparing yields and profits bit for bit. DuringSearch hooks a
// zero-interval timer so a test can act while the search lets window messages through, for example
// by clicking Cancel, clicking the run button or closing the window. The expected engine inputs
// assume the filled form gives 160 acres, 12 gross inches (1,920 acre-inches), 85% efficiency and
// 16 inches of rain.
const QString kIncomplete = QStringLiteral("Please enter all of the necessary information before continuing!");

// The price and maximum yield a crop row sends to the run. The name is matched against the
// library's cropType.
struct CropInput {
    std::string name;
    double price;
    double maxYield;
};

// The ranked list the engine gives for these inputs, built from a library read afresh (so nothing the window
// did to its crops can leak in): the search, then one single-crop plan per crop on the whole acreage.
std::shared_ptr<korvel::BestMix> engineList(const std::filesystem::path& folder, const std::vector<CropInput>& crops,
                                            double acres, double volume, double efficiency, double rain, int preset,
                                            const korvel::IrrigationCosts& costs)
{
    korvel::FileReader reader;
    // EXPECT rather than ASSERT, so a failed read is reported and the function still returns a
    // list.
    EXPECT_TRUE(reader.Initialize(folder));
    korvel::CropScenario cs;
    for (const CropInput& in : crops) {
        // The outer loop runs over the given inputs, so the scenario holds crops in the order of
        // `crops`, not in library order.
        for (const auto& c : *reader.cropCollection) {
            if (c->cropType != in.name)
                continue;
            c->price = in.price;
            c->maxYield = in.maxYield;
            // The normal yield is derived from the maximum yield and the rain before a yield table
            // is chosen.
            c->setNormal(c->maxYield, rain);
            // The soil is fixed here because the full-run test checks that the window's run also
            // leaves the crops on Silt Loam.
            c->soilName = "Silt Loam";
            if (c->soil_ulysses->Count() > 0)
                c->setYieldTable(c->soil_ulysses->Item(2));
            cs.Add(c);
        }
    }
    korvel::SessionState s;
    // With a split factor of 10 here, a comparison holds only while the window's session uses the
    // same factor.
    s.SplitFactor = 10;
    // Efficiency is passed in percent: 85 becomes 0.85, the value the full-run test expects in the
    // session.
    s.IrrigationEfficiency = efficiency / 100;
    korvel::MakingSplits::makeLandSplit(s, preset);
    // The preset's split is scaled to the acreage. With preset 0 and 160 acres, the full-run test
    // finds two parts, the first of 80 acres.
    s.LandSplit = korvel::MakingSplits::scaleLandSplit(*s.LandSplit, acres);
    // Net water is gross volume times efficiency, for example 1920 × 0.85 = 1632 acre-inches.
    const double net = volume * s.IrrigationEfficiency;
    const int n = s.LandSplit->Count();
    // The net volume is split among the n land parts and turned into depths per part before the
    // search.
    const auto depths =
        korvel::MakingSplits::makeDepthSplits(korvel::MakingSplits::makeWaterSplits(s, n, net), *s.LandSplit);
    auto bm = korvel::FieldCalculator::EvaluateCombinations(depths, korvel::MakingCropCombos::makeCropCombos(cs, n),
                                                            *s.LandSplit, rain, 100, costs, s);
    // One cost object is shared by every single-crop field, copied once from `costs`.
    auto shared = std::make_shared<korvel::IrrigationCosts>(costs);
    for (const auto& c : cs) {
        auto f = std::make_shared<korvel::Field>();
        f->acres = acres;
        f->theCrop = c;
        // Fallow gets no water. Every other crop gets the whole net volume over the whole acreage:
        // 1632 / 160 = 10.2 inches.
        f->Depth = c->cropType == "Fallow" ? 0 : net / acres;
        f->annualRain = rain;
        f->irrigCosts = shared;
        // The crop's Yield is set for this depth before submitting. expectSameList compares that
        // Yield, and the same crop object is also used by the searched plans.
        c->setYield(f->Depth, rain);
        korvel::FieldCollection plan;
        plan.Add(f);
        // Each single-crop plan goes into the same ranking as the search's combinations.
        bm->submit(plan, s);
    }
    return bm;
}

// Lists are taken by value. Fields are indexed from 1 to Count(). bit_cast makes every double
// comparison exact to the last bit, so a rounding difference of one unit fails where
// EXPECT_DOUBLE_EQ would pass.
void expectSameList(korvel::BestMix::Entries got, korvel::BestMix::Entries want, const korvel::SessionState& s)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // ASSERT inside the loop ends the comparison at the first entry whose field count differs,
        // before Item(k) could go past the shorter plan.
        ASSERT_EQ(got[i]->Count(), want[i]->Count()) << "entry " << i;
        for (long k = 1; k <= got[i]->Count(); ++k) {
            const auto& a = got[i]->Item(k);
            const auto& b = want[i]->Item(k);
            EXPECT_EQ(a->theCrop->cropType, b->theCrop->cropType) << "entry " << i;
            EXPECT_EQ(a->acres, b->acres) << "entry " << i;
            EXPECT_EQ(a->Depth, b->Depth) << "entry " << i;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a->theCrop->Yield), std::bit_cast<std::uint64_t>(b->theCrop->Yield));
        }
        // Entries with no fields are padding and have no profit to compare.
        if (got[i]->Count() > 0) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]->Copy()->getProfit(s)),
                      std::bit_cast<std::uint64_t>(want[i]->Copy()->getProfit(s)))
                << "entry " << i;
        }
    }
}

// Runs `step` every time the search lets window messages through, from the second time on (the first one comes
// before the search clears the cancel flag).
class DuringSearch {
public:
    // A zero-interval timer fires each time the event loop runs, which during a search happens
    // only when the search lets window messages through.
    DuringSearch(MainWindow& w, std::function<void(ProgressWindow&)> step) : w_(w), step_(std::move(step))
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ProgressWindow* progress = w_.progressWindow();
            // Ticks outside a search, or before the progress window exists, are not counted.
            if (!w_.searchRunning() || !progress)
                return;
            if (++ticks_ >= 2)
                step_(*progress);
        });
        timer_.start();
    }
    int ticks() const { return ticks_; }

private:
    MainWindow& w_;
    std::function<void(ProgressWindow&)> step_;
    // The timer belongs to the object, so it stops when the DuringSearch goes out of scope at the
    // end of the test.
    QTimer timer_;
    int ticks_ = 0;
};

} // namespace

// Each case fills a complete form, spoils one input and clicks run. The refusal must show a single
// message and must leave no inputs file, no progress window and no results.
TEST_F(MainWindowTest, RunButtonRefusesIncompleteInputs)
{
    open();
    struct Case {
        const char* what;
        std::function<void(MainWindowTest&)> spoil;
    };
    const std::vector<Case> cases = {
        {"no acreage", [](MainWindowTest& t) { t.pane().txtArea->setText(""); }},
        {"an acreage of 0", [](MainWindowTest& t) { t.pane().txtArea->setText("0"); }},
        {"a negative acreage",
         [](MainWindowTest& t) {
             // Both the acreage and the gross inches are negative, so neither value alone can let
             // the run through.
             t.pane().txtArea->setText("-160");
             t.pane().txtMax->setText("-12");
         }},
        {"no gross inches", [](MainWindowTest& t) { t.pane().txtMax->setText(""); }},
        {"a rainfall that is not a number", [](MainWindowTest& t) { t.pane().txtAnnRain->setEditText("16 in"); }},
        {"no rainfall", [](MainWindowTest& t) { t.pane().txtAnnRain->setEditText(""); }},
        {"no crop ticked",
         [](MainWindowTest& t) {
             for (int i = 0; i < t.w().cropRowCount(); ++i)
                 t.w().cr(i)->chkCrop->setChecked(false);
         }},
        {"no preset",
         [](MainWindowTest& t) {
             // An auto-exclusive radio button cannot be unchecked while exclusive. Turning
             // exclusivity off for the uncheck leaves the group with no preset chosen.
             t.pane().presetButtons[0]->setAutoExclusive(false);
             t.pane().presetButtons[0]->setChecked(false);
             t.pane().presetButtons[0]->setAutoExclusive(true);
         }},
        {"an empty efficiency", [](MainWindowTest& t) { t.pane().txtEff->setText(""); }},
        {"an efficiency of 0", [](MainWindowTest& t) { t.pane().txtEff->setText("0"); }},
    };
    for (const Case& c : cases) {
        fillInputs();
        // The form is ready before spoiling, so each refusal comes from the spoiled input alone.
        ASSERT_TRUE(w().ready());
        c.spoil(*this);
        dialogs.clearRecord();
        // Trend mode is set so the test can check that even a refused click leaves trend mode.
        session.TrendMode = true;
        pane().runButton->click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.messages[0].text, kIncomplete) << c.what;
        EXPECT_EQ(dialogs.messages[0].title, "Error");
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(session.TrendMode) << "the run button leaves trend mode first";
        EXPECT_FALSE(inputsFileExists()) << c.what;
        EXPECT_EQ(w().progressWindow(), nullptr) << c.what;
        EXPECT_TRUE(pneResults(w())->isHidden());
    }
}

TEST_F(MainWindowTest, FullRunRanksWhatTheEngineRanksAndShowsTheResults)
{
    open();
    fillInputs();
    // Fallow is ticked with empty price and yield boxes, which engineList reproduces as 0 and 0.
    tick("Fallow", "", "");
    // Custom pumping figures are made active so the comparison also covers irrigation costs. The
    // same object is passed to engineList.
    w().state().tempIrrigationCosts->GPM = 750;
    w().state().tempIrrigationCosts->Lift = 120;
    w().state().tempIrrigationCosts->PSI = 35;
    w().state().tempIrrigationCosts->NPC = 61.7;
    w().state().tempIrrigationCosts->cost = 5.1;
    w().state().tempIrrigationCosts->RepairsPerAcreInch = 0.33;
    w().state().tempIrrigationCosts->active = true;

    pane().runButton->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    EXPECT_FALSE(pneResults(w())->isHidden());
    EXPECT_TRUE(pane().isHidden());
    EXPECT_TRUE(inputsFileExists()) << "every run saves the inputs";
    EXPECT_TRUE(w().mnuPrint->isEnabled());
    ASSERT_NE(w().progressWindow(), nullptr);
    EXPECT_FALSE(w().progressWindow()->isVisible()) << "the progress window closes with the search";
    EXPECT_EQ(w().progressWindow()->findChild<QLabel*>("lblTitle(0)")->text(), "Evaluating Possible Combinations");
    EXPECT_EQ(session.IrrigationEfficiency, 0.85);
    ASSERT_EQ(session.LandSplit->Count(), 2);
    EXPECT_EQ(session.LandSplit->Item(1), 80);
    ASSERT_EQ(w().state().cs->Count(), 3);
    // Pointer equality: the run modifies the library's own crop objects, which is why engineList
    // reads a separate library.
    EXPECT_EQ(w().state().cs->Item(1), w().cropLibrary()->Item(1))
        << "the run's crops are the library crops themselves";
    EXPECT_EQ(w().state().cs->Item(1)->soilName, "Silt Loam");
    EXPECT_EQ(w().state().cs->Item(1)->price, 6.52);

    // A second run, called directly, is the one compared with the engine. The crops already carry
    // the first run's settings.
    const auto bm = w().RunScenario(QString());
    // 1920 is the gross volume: 160 acres × 12 inches.
    const auto want = engineList(folder.path(), {{"Corn", 6.52, 220}, {"Wheat", 6.2, 75}, {"Fallow", 0, 0}}, 160, 1920,
                                 85, 16, 0, *w().state().tempIrrigationCosts);
    expectSameList(bm->returnCollection(true, session), want->returnCollection(true, session), session);
}

// Typing into a crop row while the run is held before its search or before its single-crop plans: every option
// of that run keeps the price and maximum yield the run read when it started, the typed value counts from the next
// run, and a value above the row's limit is refused when the box is left, as at any other time.
TEST_F(MainWindowTest, ValuesTypedDuringARunCountFromTheNextRun)
{
    using Point = MainWindow::RunPoint;
    struct Case {
        Point point;
        const char* box;
        const char* typed;
        CropInput next; // Corn as the next run reads it
    };
    // Each case types one value at one hold point. `next` is what Corn should be in the following
    // run: the typed value plus the other box's original value.
    const Case cases[] = {
        {Point::SearchBegins, "txtMaxYield", "300", {"Corn", 6.52, 300}},
        {Point::SearchEnded, "txtMaxYield", "300", {"Corn", 6.52, 300}},
        {Point::SearchEnded, "txtPrice", "9", {"Corn", 9, 220}},
    };
    open();
    activate(&w());
    fillInputs();
    const auto& costs = *w().state().tempIrrigationCosts;
    const CropInput wheat{"Wheat", 6.2, 75};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed + (c.point == Point::SearchBegins ? " before" : " after") +
                     " the search");
        tick("Corn", "6.52", "220");
        QLineEdit* box = row("Corn")->findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        int held = 0;
        // The observer is called at each run point. `held` makes the typing happen only once, at
        // the first matching point.
        w().setRunPointObserver([&](Point at) {
            if (at == c.point && held++ == 0)
                typeInto(box, QString::fromLatin1(c.typed));
        });
        const auto bm = w().RunScenario(QString());
        w().setRunPointObserver({});
        ASSERT_EQ(held, 1);
        // The box keeps the typed text even though the current run ignores it.
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        // The held run must match the engine fed with the values from before the typing.
        const auto read = engineList(folder.path(), {{"Corn", 6.52, 220}, wheat}, 160, 1920, 85, 16, 0, costs);
        expectSameList(bm->returnCollection(true, session), read->returnCollection(true, session), session);

        // The following run must pick up the typed value.
        const auto next = engineList(folder.path(), {c.next, wheat}, 160, 1920, 85, 16, 0, costs);
        expectSameList(w().RunScenario(QString())->returnCollection(true, session),
                       next->returnCollection(true, session), session);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    }

    // A value above the row's limit typed while the run is held is refused when the box is left.
    tick("Corn", "6.52", "220");
    QLineEdit* maxYield = row("Corn")->txtMaxYield;
    w().setRunPointObserver([&](Point at) {
        if (at == Point::SearchEnded)
            typeInto(maxYield, QStringLiteral("1e300"));
    });
    const auto bm = w().RunScenario(QString());
    w().setRunPointObserver({});
    const auto read = engineList(folder.path(), {{"Corn", 6.52, 220}, wheat}, 160, 1920, 85, 16, 0, costs);
    expectSameList(bm->returnCollection(true, session), read->returnCollection(true, session), session);
    // Focus must be back on the main window for the focus change below to reach the crop row.
    activate(&w()); // back from the progress window
    // Moving focus to the price box leaves the maximum-yield box, which runs its limit check,
    // shows the message and restores 220.
    row("Corn")->txtPrice->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.lastText(), "Maximum Yield - Corn:  Please enter a value that's less than or equal to 500");
    EXPECT_EQ(maxYield->text(), "220");
}

TEST_F(MainWindowTest, WholeFarmPresetWithAFactorOfSixGivesOnlyTheSingleCropPlans)
{
    open();
    fillInputs();
    // Preset 5 with a factor of 6 leads the search to no combination, so only the two single-crop
    // plans (Corn, Wheat) fill the first entries of the 100-entry list.
    pane().presetButtons[5]->setChecked(true);
    session.SplitFactor = 6;
    const auto bm = w().RunScenario(QString());
    const auto list = bm->returnCollection(true, session);
    ASSERT_EQ(list.size(), 100u);
    ASSERT_EQ(list[0]->Count(), 1);
    ASSERT_EQ(list[1]->Count(), 1);
    EXPECT_EQ(list[2]->Count(), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list[i]->Item(1)->acres, 160);
        // 1920 × 0.85 / 160 = 10.2 inches for each single-crop plan.
        EXPECT_DOUBLE_EQ(list[i]->Item(1)->Depth, 1920 * 0.85 / 160);
    }
}

TEST_F(MainWindowTest, TheRunSharesTheVolumeTheLabelShows)
{
    open();
    fillInputs();
    pane().presetButtons[5]->setChecked(true);
    typeInto(pane().txtArea, QStringLiteral("640.5"));
    typeInto(pane().txtMax, QStringLiteral("9"));
    // 640.5 × 9 = 5,764.5 is shown as 5,764 (half to even).
    ASSERT_EQ(pane().lblVolume->text(), "5,764") << "5,764.5 acre-inches, the half to the even neighbour";
    const auto list = w().RunScenario(QString())->returnCollection(true, session);
    ASSERT_EQ(list[0]->Count(), 1);
    // The run uses the shown 5,764, not 5,764.5: 5764 × 0.85 / 640.5 ≈ 7.649 inches.
    EXPECT_DOUBLE_EQ(list[0]->Item(1)->Depth, 5764 * 0.85 / 640.5);
}

TEST_F(MainWindowTest, AcresTypedWithDigitGroupingAreTheAcresTheRunUses)
{
    open();
    fillInputs();
    pane().presetButtons[5]->setChecked(true);
    // "1,500" with a group separator is accepted without a message and read as 1500 acres.
    typeInto(pane().txtArea, QStringLiteral("1,500"));
    typeInto(pane().txtMax, QStringLiteral("12"));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    ASSERT_EQ(pane().lblVolume->text(), "18,000");
    const auto list = w().RunScenario(QString())->returnCollection(true, session);
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list[0]->Count(), 1);
    EXPECT_DOUBLE_EQ(list[0]->Item(1)->acres, 1500);
    // 18000 × 0.85 / 1500 = 10.2 inches.
    EXPECT_DOUBLE_EQ(list[0]->Item(1)->Depth, 18000 * 0.85 / 1500);
}

TEST_F(MainWindowTest, RainfallOutsideTheTablesStopsTheRunWithAMessage)
{
    open();
    fillInputs();
    // A first sound run leaves results on screen, so the test can check that the failed run keeps
    // them.
    pane().runButton->click();
    ASSERT_FALSE(pneResults(w())->isHidden());
    // Back on the main pane. After the failure it must still be the pane shown.
    w().ShowPane(&pane());

    dialogs.clearRecord();
    // 30 inches is outside the rain range of the tables the crops use, so the search fails instead
    // of being refused as incomplete.
    pane().txtAnnRain->setEditText("30");
    pane().runButton->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("The evaluation could not be completed"))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.messages[0].title, "Error");
    EXPECT_FALSE(w().progressWindow()->isVisible());
    EXPECT_FALSE(pane().isHidden()) << "the previous results are not replaced";
    EXPECT_FALSE(w().searchRunning());

    // The next sound run works again.
    dialogs.clearRecord();
    // The same window must accept a sound run after the failure, so the failure leaves no search
    // flagged as running.
    pane().txtAnnRain->setEditText("16");
    pane().runButton->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(pneResults(w())->isHidden());
}

// Values that no box takes when typed can still come from code (the inputs file restores texts unchecked): they are
// refused with their box's message before any search. A figure can still have no finite value with every input
// inside its limits (a custom crop whose table gives next to nothing at its last water row, so that its yields are
// scaled beyond any number): the run says which figure of which crop, and the input that made it so.
TEST_F(MainWindowTest, FiguresThatCannotBeComputedStopTheRunWithAMessage)
{
    // `set` spoils the Corn row or its crop directly in code, where box checks do not reach.
    // `message` is the single dialog text expected.
    struct Case {
        const char* what;
        std::function<void(CropRow&)> set;
        const char* message;
    };
    const Case cases[] = {
        {"price and maximum yield of 1e300",
         [](CropRow& r) {
             r.txtPrice->setText("1e300");
             r.txtMaxYield->setText("1e300");
         },
         "Crop Price - Corn:  Please enter a value that's less than or equal to 10"},
        {"land usage returns of 1e308", [](CropRow& r) { r.crop()->inputCosts.Returns = 1e308; },
         "Land Usage Returns:  Please enter a value that's less than or equal to 100,000"},
        {"miscellaneous costs of -1e308", [](CropRow& r) { r.crop()->inputCosts.MiscCost = -1e308; },
         "Miscellaneous Costs:  Please enter a value that's greater than or equal to -100,000"},
        {"a table whose last water row is next to nothing", [](CropRow&) {},
         "The evaluation could not be completed: a result is not a finite number (the returns of a field of Tiny in "
         "option 1 cannot be computed: Yield - Tiny is too large).  Please check the inputs."},
    };
    // 11 to 21 inches of rain, 0 to 30 inches of water: 100 bushels everywhere but 1E-303 at 30 inches.
    std::string yields;
    // The table has 31 water rows (0 to 30 inches) by 11 rain columns (11 to 21 inches), written
    // row by row with commas between values.
    for (int row = 0; row <= 30; ++row)
        for (int col = 0; col <= 10; ++col)
            yields += std::string(yields.empty() ? "" : ",") + (row == 30 ? "1E-303" : "100");
    // The custom crop file is written before the first open() so every case's library contains
    // Tiny.
    folder.write("crops/custom/tiny.txt", "CROP=Tiny\r\n\r\nUNITS=bu.,bushels\r\n\r\nANNUAL_RAIN=11,21\r\n\r\n"
                                          "EFF_IRRIG=0,30\r\n\r\nYIELD_VALUES=" +
                                              yields + "\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens the window again, so a crop spoiled by one case does not carry into the
        // next.
        open();
        fillInputs();
        // Only the last case starts with "a table". It makes Tiny, at price 5 and maximum yield
        // 200, the only ticked crop.
        if (std::string(c.what).rfind("a table", 0) == 0) {
            row("Wheat")->chkCrop->setChecked(false);
            row("Corn")->chkCrop->setChecked(false);
            tick("Tiny", "5", "200");
        }
        // In the last case `set` does nothing, and the failure comes from Tiny's table alone.
        c.set(*row("Corn"));
        dialogs.clearRecord();
        pane().runButton->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText().toStdString(), c.message);
        // Nothing from a refused or failed run reaches the results pane.
        EXPECT_TRUE(pneResults(w())->isHidden()) << "no option is shown";
        EXPECT_FALSE(w().searchRunning());
    }
}

// The inputs file sets the acreage and the gross inches unchecked: a value above its box's limit stops the run
// with that box's message before any search, and the previous results stay.
TEST_F(MainWindowTest, AcresOrGrossInchesAboveTheirLimitsStopTheRunWithTheLimitMessage)
{
    struct Case {
        const char* acres;
        const char* inches;
        const char* message;
    };
    // "2,000,000" is read with its grouping as two million, so the acreage limit is hit before the
    // 2000 inches is checked.
    const Case cases[] = {
        {"1000001", "12", "Total Acres:  Please enter a value that's less than or equal to 1,000,000"},
        {"1e304", "1", "Total Acres:  Please enter a value that's less than or equal to 1,000,000"},
        {"160", "200.5",
         "Annual Gross Irrigation Amount (inches):  Please enter a value that's less than or equal to 200"},
        {"2,000,000", "2000", "Total Acres:  Please enter a value that's less than or equal to 1,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        open();
        fillInputs();
        pane().runButton->click();
        // A first sound run leaves results, which must survive the refused run.
        ASSERT_FALSE(pneResults(w())->isHidden());
        w().ShowPane(&pane());

        pane().txtArea->setText(c.acres);
        pane().txtMax->setText(c.inches);
        // The form counts as ready, so the refusal comes from the limit check inside the run, not
        // from the incomplete-input check.
        ASSERT_TRUE(w().ready());
        dialogs.clearRecord();
        session.TrendMode = true;
        // A direct run in trend mode returns an empty list and marks the trend cancelled.
        EXPECT_EQ(w().RunScenario(QString())->getSize(), 0);
        EXPECT_TRUE(session.TrendCancelled) << "a trend ends with the refused run";
        session.TrendMode = false;
        pane().runButton->click();
        // Two messages, one from the direct RunScenario and one from the button. Both carry the
        // limit text under "Input error", not the "Error" title of incomplete inputs.
        ASSERT_EQ(dialogs.messages.size(), 2u);
        for (const auto& m : dialogs.messages) {
            EXPECT_EQ(m.text, c.message);
            EXPECT_EQ(m.title, "Input error");
        }
        EXPECT_FALSE(w().progressWindow() && w().progressWindow()->isVisible());
        EXPECT_FALSE(pane().isHidden()) << "the previous results are not replaced";
        EXPECT_FALSE(w().searchRunning());
    }
}

TEST(ProgressWindow, CountsStepsShowsItsTitleAndCancelOnlySetsTheFlag)
{
    korvel::SessionState s;
    // A window built on its own session shows its default texts until a title is set.
    ProgressWindow progress(s);
    EXPECT_EQ(progress.windowTitle(), "Form1");
    EXPECT_EQ(progress.findChild<QLabel*>("lblTitle(0)")->text(), "Label1");
    EXPECT_EQ(progress.findChild<QLabel*>("lblTitle(1)")->text(), "");
    // setTitle also shows the window.
    progress.setTitle("Evaluating Possible Combinations");
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.findChild<QLabel*>("lblTitle(0)")->text(), "Evaluating Possible Combinations");
    // The eleven steps taken before setMax do not count: setMax starts the count again at 0.
    for (int i = 0; i < 11; ++i)
        progress.Update();
    progress.setMax(12);
    EXPECT_EQ(progress.value(), 0);
    progress.Update();
    EXPECT_EQ(progress.value(), 1);
    EXPECT_EQ(progress.findChild<QProgressBar*>("ProgressBar")->value(), 1);
    EXPECT_EQ(progress.findChild<QProgressBar*>("ProgressBar")->maximum(), 12);

    auto* cancel = progress.findChild<QPushButton*>("Command1");
    EXPECT_EQ(cancel->text(), "Cancel");
    // Two clicks set the same flag. Neither click closes the window.
    cancel->click();
    cancel->click();
    EXPECT_TRUE(s.CancelRequested);
    EXPECT_TRUE(progress.isVisible()) << "Cancel leaves closing to the search";
    progress.close();
    EXPECT_FALSE(progress.isVisible());
}

// A large run: the search reports finished depth splits in batches, and the window still counts every one of
// them and ends with a full bar.
TEST_F(MainWindowTest, ProgressCountsEveryDepthSplitOfALargeRun)
{
    open();
    fillInputs();
    // Four fields with a split factor of 100: 176,851 equals 103·102·101/6.
    pane().presetButtons[4]->setChecked(true); // four fields
    session.SplitFactor = 100;                 // 176,851 water splits
    pane().runButton->click();
    ASSERT_FALSE(pneResults(w())->isHidden());
    const ProgressWindow* progress = w().progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->maximum(), 176851);
    // Counted in batches, the value still reaches the maximum, so the last batch is not lost.
    EXPECT_EQ(progress->value(), 176851);
    EXPECT_EQ(progress->findChild<QProgressBar*>("ProgressBar")->value(), 176851);
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(MainWindowTest, CancelStopsTheSearchAndKeepsThePreviousResults)
{
    open();
    fillInputs();
    tieEverything();

    // `seen` shows that the step ran at least once, which the later assertion needs before it can
    // trust the Cancel checks.
    ProgressWindow* seen = nullptr;
    int runClicks = 0;
    DuringSearch during(w(), [&](ProgressWindow& progress) {
        seen = &progress;
        // The run button does nothing while its own search runs.
        if (runClicks++ == 0) {
            pane().runButton->click();
            EXPECT_EQ(w().progressWindow(), &progress);
            EXPECT_TRUE(dialogs.messages.empty());
        }
        progress.findChild<QPushButton*>("Command1")->click();
    });
    // Trend mode is set so the test can check that a cancel during a trend sets TrendCancelled.
    session.TrendMode = true;
    const auto bm = w().RunScenario(QString());
    EXPECT_EQ(bm->getSize(), 0) << "a cancelled run yields an empty list";
    EXPECT_TRUE(session.CancelRequested);
    EXPECT_TRUE(session.TrendCancelled) << "set from the trend mode of the cancelled run";
    ASSERT_NE(seen, nullptr) << "the search let window messages through";
    EXPECT_FALSE(w().progressWindow()->isVisible());

    // Through the run button: nothing new is shown.
    session.TrendCancelled = false;
    // `during` is still alive, so this button run's search is cancelled too, and the main pane
    // stays with no results shown.
    pane().runButton->click();
    EXPECT_FALSE(pane().isHidden());
    EXPECT_TRUE(pneResults(w())->isHidden());
    // The button leaves trend mode before its run, so this cancel does not set TrendCancelled.
    EXPECT_FALSE(session.TrendCancelled) << "the run button clears trend mode first";
}

TEST_F(MainWindowTest, ClosingDuringASearchCancelsItAndClosesAfterwards)
{
    open();
    // The window is shown so that its later hiding can show the deferred close.
    w().show();
    fillInputs();
    tieEverything();
    bool closedDuring = false;
    DuringSearch during(w(), [&](ProgressWindow&) {
        if (!closedDuring) {
            closedDuring = true;
            // close() is refused while the search runs, and it requests the cancel that the check
            // below sees.
            EXPECT_FALSE(w().close()) << "the window stays while the search unwinds";
        }
    });
    pane().runButton->click();
    EXPECT_TRUE(closedDuring);
    EXPECT_TRUE(session.CancelRequested);
    EXPECT_TRUE(pneResults(w())->isHidden());
    // The close happens only after the search unwinds, so the test waits for it to be processed.
    QTest::qWait(20);
    EXPECT_FALSE(w().isVisible()) << "the close goes through once the search has ended";
}

TEST_F(MainWindowTest, InputsComeBackThroughTheWindowAfterARun)
{
    open();
    fillInputs();
    // "85.50" is saved and read back as the number 85.5.
    pane().txtEff->setText("85.50");
    pane().presetButtons[3]->setChecked(true);
    // A soil other than the default is chosen to show it does not come back.
    pane().txtSoil->setCurrentIndex(2);
    w().state().tempIrrigationCosts->GPM = 750;
    w().state().tempIrrigationCosts->dblEstHours = 1800;
    w().state().tempIrrigationCosts->FuelType = "Natural Gas";
    w().state().tempIrrigationCosts->active = true;
    pane().runButton->click();
    ASSERT_TRUE(inputsFileExists());
    // Destroying the first window leaves only the inputs file on disk to carry the values.
    window.reset();

    korvel::SessionState again;
    // The restored window uses a fresh session and the same folder, so every value below comes
    // from the file.
    MainWindow restored(ProgramFolders::inOne(QString::fromStdString(folder.path().string())), again, windowPanes());
    restored.load();
    MainPane& p = *restored.pneMain();
    EXPECT_EQ(p.txtArea->text(), "160");
    EXPECT_EQ(p.txtMax->text(), "12");
    EXPECT_EQ(p.txtEff->text(), "85.5") << "the efficiency comes back as the number it reads as";
    EXPECT_EQ(p.txtAnnRain->currentText(), "16");
    EXPECT_EQ(p.selectedPreset(), 3);
    EXPECT_EQ(p.lblVolume->text(), "1,920") << "setting the boxes runs their change handlers";
    EXPECT_EQ(p.txtSoil->currentText(), "Silt Loam") << "the soil is not saved";
    EXPECT_EQ(restored.state().tempIrrigationCosts->GPM, 750);
    EXPECT_EQ(restored.state().tempIrrigationCosts->FuelType, "Natural Gas");
    EXPECT_TRUE(restored.state().tempIrrigationCosts->active);
    CropRow* corn = restored.cr(0);
    EXPECT_EQ(corn->GetCrop(), "Corn");
    EXPECT_EQ(corn->crop()->price, 6.52);
    EXPECT_EQ(corn->txtPrice->text(), "6.52");
    EXPECT_EQ(corn->txtMaxYield->text(), "220");
    EXPECT_FALSE(corn->isActive()) << "ticks are not saved";
    // The second row's price is refreshed from its crop's price and shown as "0.00", not left as
    // typed.
    EXPECT_EQ(restored.cr(1)->txtPrice->text(), "0.00") << "every row is refreshed from its crop";
}
