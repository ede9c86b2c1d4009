// Trend processes and their values, the trend variables' names and units, and the fixed-trend
// recomputation of one option.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "model/BackgroundRelease.h"
#include "model/BatchProcess.h"
#include "model/Errors.h"
#include "model/FixedTrend.h"
#include "model/TempFolder.h"
#include "model/TrendVariables.h"

using namespace korvel;

namespace {

// Renders each Variant through toString so that numbers and texts alike compare as strings, e.g. a
// number 25 and a text "25" both become "25".
std::vector<std::string> texts(const std::vector<Variant>& values)
{
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const Variant& v : values)
        out.push_back(v.toString());
    return out;
}

using Texts = std::vector<std::string>;

// Builds an AutoValues input from the three box texts exactly as typed; the variable defaults to
// 0, which the variable-text test below names "Crop Price".
BatchProcessInput autoInput(const std::string& minimum, const std::string& maximum, const std::string& steps,
                            int variable = 0)
{
    BatchProcessInput in;
    in.mode = AutoValues;
    in.minimumText = minimum;
    in.maximumText = maximum;
    in.stepsText = steps;
    in.variable = variable;
    return in;
}

// Builds a ManualValues input whose list text is passed unparsed, so the parsing under test is
// makeBatchProcess's own.
BatchProcessInput manualInput(const std::string& list, int variable = 0)
{
    BatchProcessInput in;
    in.mode = ManualValues;
    in.manualText = list;
    in.variable = variable;
    return in;
}

// Builds an ImportValues input; only the mode and the file name are set, and the variable keeps
// BatchProcessInput's default.
BatchProcessInput importInput(const std::string& file)
{
    BatchProcessInput in;
    in.mode = ImportValues;
    in.fileName = file;
    return in;
}

} // namespace

// --- Values of a process --------------------------------------------------------------------------

TEST(TrendValues, RangeRunsFromMinimumToMaximumInEqualSteps)
{
    // The count includes both ends, so the step is (maximum − minimum) / (count − 1): 0 to 100 in
    // 5 values gives (100 − 0) / 4 = 25. A count of 1 would divide by zero, and it throws
    // InvalidArgument instead.
    EXPECT_EQ(texts(BatchValues::range(0, 100, 5)), (Texts{"0", "25", "50", "75", "100"}));
    EXPECT_EQ(texts(BatchValues::range(3.5, 4, 2)), (Texts{"3.5", "4"}));
    EXPECT_EQ(texts(BatchValues::range(-1, 1, 3)), (Texts{"-1", "0", "1"}));
    EXPECT_THROW(BatchValues::range(0, 1, 1), InvalidArgument);
}

TEST(TrendValues, TypedListKeepsOnlyItemsThatAreNumbersAsAWhole)
{
    // Items are split at commas and their blanks removed before the check: "1 2" becomes "12",
    // while "3x", "word" and the empty item are dropped rather than refused.
    EXPECT_EQ(texts(BatchValues::typedList("5, word, 7, , 9")), (Texts{"5", "7", "9"}));
    EXPECT_EQ(texts(BatchValues::typedList("1 2,3x,-4.5,1E2")), (Texts{"12", "-4.5", "1E2"}));
    // A list with no number at all gives an empty result rather than an error; refusing it is left
    // to makeBatchProcess (NoValues).
    EXPECT_TRUE(BatchValues::typedList("a,b,,").empty());
}

TEST(TrendValues, ValueFileLinesAreJoinedWithoutASeparatorAndBlanksRemoved)
{
    // One folder serves every case; each case rewrites the same file name, so only that case's
    // bytes are read.
    korvel::testing::TempFolder folder("korvel-trend");
    struct Case {
        const char* bytes;
        Texts values;
    };
    // Unlike a typed list, a file's empty items are kept ("1,2," gives a third empty value), and
    // only spaces, CR and LF are removed, so a tab stays part of its value.
    const Case cases[] = {
        {"10,2\r\n5", {"10", "25"}},                                      // a line break does not separate two values
        {"1,2\n3\n", {"1", "23"}},   {" 4 , 5 ,6 \r\n", {"4", "5", "6"}}, // blanks go, wherever they stand
        {"1,2,", {"1", "2", ""}},                                         // nothing is dropped, not even an empty item
        {"7\t,8", {"7\t", "8"}},                                          // tabs stay
    };
    for (const Case& c : cases) {
        // Overwrites values.txt with this case's bytes.
        const auto file = folder.write("values.txt", c.bytes);
        // Reading and splitting are separate steps: readValueFile returns the raw text and
        // fileValues turns it into values.
        EXPECT_EQ(texts(BatchValues::fileValues(BatchValues::readValueFile(file))), c.values) << c.bytes;
    }
    // A missing file reads as an empty string, not an exception; makeBatchProcess reports it as
    // NoFile.
    EXPECT_EQ(BatchValues::readValueFile(folder.path() / "missing.txt"), "");
}

// --- Building and checking a process --------------------------------------------------------------

TEST(TrendProcessBuild, AutoRangeKeepsTheTextsItRead)
{
    // EfficiencyVariable is not Rainfall, so no rainfall bounds apply to this range.
    BatchProcessBuild b = makeBatchProcess(autoInput("0", "100", "5", EfficiencyVariable));
    ASSERT_TRUE(b.process);
    EXPECT_EQ(texts(b.process->GetValueArray()), (Texts{"0", "25", "50", "75", "100"}));
    // Values made from a range are numbers, whereas values from a list are kept as texts (see the
    // list-and-file test).
    EXPECT_TRUE(b.process->GetValueArray()[1].isNumber());
    EXPECT_EQ(b.process->variables_type, AutoValues);
    EXPECT_EQ(b.process->variables_min, "0");
    EXPECT_EQ(b.process->variables_max, "100");
    EXPECT_EQ(b.process->variables_steps, "5");
    EXPECT_EQ(b.process->VariableIndex, EfficiencyVariable);
    EXPECT_EQ(b.process->variables_manual, "");

    // "12abc" is read as its leading number 12, and the stored minimum is that number's text, not
    // what was typed.
    b = makeBatchProcess(autoInput("12abc", "20", "2"));
    ASSERT_TRUE(b.process);
    EXPECT_EQ(b.process->variables_min, "12");
    EXPECT_EQ(texts(b.process->GetValueArray()), (Texts{"12", "20"}));
}

TEST(TrendProcessBuild, RefusalsNameTheFirstProblem)
{
    korvel::testing::TempFolder folder("korvel-trend");
    // A file of blanks only is empty once blanks are removed, and it is refused as NotANumber with
    // an empty item.
    const std::string blanks = folder.write("blanks.txt", "   \r\n").string();
    const std::string trailing = folder.write("trailing.txt", "1,2,").string();
    const std::string word = folder.write("word.txt", "1,two").string();
    std::string values = "1";
    // Starting from "1" and adding kMostValues more items gives kMostValues + 1 values, one over
    // the limit.
    for (std::size_t i = 1; i < BatchValues::kMostValues + 1; ++i)
        values += ",1";
    const std::string tooMany = folder.write("too-many.txt", values).string();
    // After blanks are removed this holds a single value, yet it is refused because its raw length
    // passes kLongestValueFile.
    const std::string tooLong =
        folder.write("too-long.txt", "1" + std::string(BatchValues::kLongestValueFile, ' ')).string();
    BatchProcessInput none;
    // -1 matches none of AutoValues, ManualValues or ImportValues.
    none.mode = -1;
    struct Case {
        const char* what;
        BatchProcessInput input;
        BatchProcessProblem problem;
        std::string item;
    };
    // Empty boxes fall under the same problem as a maximum not above the minimum. 1e999 overflows
    // a double and is reported as not a number, naming the text. For rainfall, 11 and 21 pass and
    // anything outside is refused; in "25, 5" the first item breaks the rule, so RainfallAbove is
    // reported. The range 10 to 21 in 3 steps starts at 10, which is below 11.
    const Case cases[] = {
        {"maximum 0", autoInput("-10", "0", "2"), BatchProcessProblem::MaximumNotAboveMinimum, ""},
        {"maximum equal", autoInput("5", "5", "2"), BatchProcessProblem::MaximumNotAboveMinimum, ""},
        {"maximum below", autoInput("9", "3", "4"), BatchProcessProblem::MaximumNotAboveMinimum, ""},
        {"empty boxes", autoInput("", "", "2"), BatchProcessProblem::MaximumNotAboveMinimum, ""},
        {"bound too large", autoInput("1", "1e999", "2"), BatchProcessProblem::NotANumber, "1e999"},
        {"no file", importInput(""), BatchProcessProblem::NoFile, ""},
        {"missing file", importInput((folder.path() / "none.txt").string()), BatchProcessProblem::NoFile, ""},
        {"blank file", importInput(blanks), BatchProcessProblem::NotANumber, ""},
        {"trailing comma", importInput(trailing), BatchProcessProblem::NotANumber, ""},
        {"word in file", importInput(word), BatchProcessProblem::NotANumber, "two"},
        {"more values than a trend can use", importInput(tooMany), BatchProcessProblem::TooManyValues, ""},
        {"a file too long to read", importInput(tooLong), BatchProcessProblem::TooManyValues, ""},
        {"blank list", manualInput("   "), BatchProcessProblem::NoValues, ""},
        {"list of words", manualInput("a, b"), BatchProcessProblem::NoValues, ""},
        {"no mode", none, BatchProcessProblem::NoValueMode, ""},
        {"rain 10.9", manualInput("11, 10.9", RainfallVariable), BatchProcessProblem::RainfallBelow, ""},
        {"rain 21.1", manualInput("21.1", RainfallVariable), BatchProcessProblem::RainfallAbove, ""},
        {"first offender", manualInput("25, 5", RainfallVariable), BatchProcessProblem::RainfallAbove, ""},
        {"range into 10", autoInput("10", "21", "3", RainfallVariable), BatchProcessProblem::RainfallBelow, ""},
    };
    // Each refusal leaves no process and names the problem, plus the offending item where one
    // applies.
    for (const Case& c : cases) {
        const BatchProcessBuild b = makeBatchProcess(c.input);
        EXPECT_FALSE(b.process) << c.what;
        EXPECT_EQ(b.problem, c.problem) << c.what;
        EXPECT_EQ(b.offendingItem, c.item) << c.what;
    }
}

TEST(TrendProcessBuild, ListsAndFilesKeepTheirTextsAndRainfallBoundsPass)
{
    // The rainfall bounds 11 and 21 themselves are accepted.
    BatchProcessBuild b = makeBatchProcess(manualInput("11, 16,21", RainfallVariable));
    ASSERT_TRUE(b.process);
    EXPECT_EQ(texts(b.process->GetValueArray()), (Texts{"11", "16", "21"}));
    // A manual value is kept as text, yet numericValues below still converts it to a number.
    EXPECT_TRUE(b.process->GetValueArray()[0].isText());
    EXPECT_EQ(b.process->variables_manual, "11, 16,21");
    EXPECT_EQ(b.process->variables_type, ManualValues);
    EXPECT_EQ(b.process->numericValues(), (std::vector<double>{11, 16, 21}));

    korvel::testing::TempFolder folder("korvel-trend");
    // The line break between "5" and ".5" is removed without a separator, joining them into the
    // single value 5.5.
    const std::string file = folder.write("prices.txt", "4.5, 5\r\n.5,6").string();
    b = makeBatchProcess(importInput(file));
    ASSERT_TRUE(b.process);
    EXPECT_EQ(texts(b.process->GetValueArray()), (Texts{"4.5", "5.5", "6"}));
    EXPECT_EQ(b.process->inputfilename, file);
    EXPECT_EQ(b.process->variables_type, ImportValues);

    // As many values as a trend can use, and no more than the file's first characters are read.
    std::string most = "1";
    // Builds exactly kMostValues values, which is at the limit and therefore accepted.
    for (std::size_t i = 1; i < BatchValues::kMostValues; ++i)
        most += ",2";
    b = makeBatchProcess(importInput(folder.write("most.txt", most).string()));
    ASSERT_TRUE(b.process);
    EXPECT_EQ(b.process->GetValueArray().size(), BatchValues::kMostValues);
    // A file three times the limit is read only up to kLongestValueFile + 1 characters, one past
    // the limit, which is enough to tell it is too long without reading all of it.
    const auto huge = folder.write("huge.txt", std::string(3 * BatchValues::kLongestValueFile, '7'));
    EXPECT_EQ(BatchValues::readValueFile(huge).size(), BatchValues::kLongestValueFile + 1);
}

TEST(TrendProcessBuild, AutoStepsAreBroughtIntoRangeBeforeBecomingWhole)
{
    struct Case {
        const char* steps;
        std::size_t values;
    };
    // The steps text is first brought into the range 2..kMostValues and then made whole: 1e300 and
    // 40000 become kMostValues; -1e300, 1 and "" become 2; 3.5 becomes 4.
    const Case cases[] = {{"1e300", BatchValues::kMostValues},
                          {"40000", BatchValues::kMostValues},
                          {"-1e300", 2},
                          {"1", 2},
                          {"", 2},
                          {"3.5", 4}};
    for (const Case& c : cases) {
        const BatchProcessBuild b = makeBatchProcess(autoInput("0", "1", c.steps));
        ASSERT_TRUE(b.process) << c.steps;
        EXPECT_EQ(b.process->GetValueArray().size(), c.values) << c.steps;
        // The stored steps text is rewritten to the count actually used.
        EXPECT_EQ(b.process->variables_steps, std::to_string(c.values)) << c.steps;
        // However many steps there are, the last value is exactly the maximum 1.
        EXPECT_EQ(b.process->GetValueArray().back().number(), 1.0) << c.steps;
    }
}

TEST(TrendProcess, CopyAndChangeCarryEverythingButTheContentString)
{
    // Every field is set to a value different from a fresh BatchProcess's, so a field that Copy or
    // Change skipped would show up.
    BatchProcess p;
    p.SetValueArray({Variant(1.0), Variant("2")});
    p.cropIndex = 3;
    p.VariableIndex = 2;
    p.ContentString = "mine";
    p.variables_type = ManualValues;
    p.variables_min = "1";
    p.variables_max = "9";
    p.variables_steps = "4";
    p.variables_manual = "1, 2";
    p.inputfilename = "f.txt";

    // Copy gives an empty ContentString, while Change keeps the target's own. Every other field,
    // values included, is carried by both.
    const BatchProcess copy = p.Copy();
    EXPECT_EQ(copy.ContentString, "");
    BatchProcess target;
    target.ContentString = "theirs";
    target.Change(p);
    for (const BatchProcess* q : {&copy, static_cast<const BatchProcess*>(&target)}) {
        EXPECT_EQ(texts(q->GetValueArray()), (Texts{"1", "2"}));
        EXPECT_EQ(q->cropIndex, 3);
        EXPECT_EQ(q->VariableIndex, 2);
        EXPECT_EQ(q->variables_type, ManualValues);
        EXPECT_EQ(q->variables_min, "1");
        EXPECT_EQ(q->variables_max, "9");
        EXPECT_EQ(q->variables_steps, "4");
        EXPECT_EQ(q->variables_manual, "1, 2");
        EXPECT_EQ(q->inputfilename, "f.txt");
    }
    EXPECT_EQ(target.ContentString, "theirs");

    // A text value that is not a number makes numericValues throw TypeMismatch rather than skip
    // it.
    p.SetValueArray({Variant("x")});
    EXPECT_THROW(p.numericValues(), TypeMismatch);
}

// --- Trend variables ------------------------------------------------------------------------------

TEST(TrendVariableTexts, NamesUnitsAndLabelsPerVariable)
{
    // A crop's unit array: the first entry is the short unit, used after "$" for price; the second
    // is the long one, used for maximum yield.
    const std::vector<std::string> bushels = {"bu.", "bushels"};
    struct Case {
        int id;
        const char* variableName;
        const char* fixedName;
        const char* description;
        TrendUnits units;
        const char* label;
    };
    // Only ids 0 to 2 add the crop to the description. Id 1's fixed-trend name differs from its
    // variable-trend name. Id 6 lies past the known ids and gives empty texts throughout.
    const Case cases[] = {
        {0, "Crop Price", "Crop Price", "Crop Price - Corn", {"$", "/ bu."}, "($ / bu.)"},
        {1,
         "General Production Costs",
         "General Product Costs",
         "General Production Costs - Corn",
         {"$", "/ ac"},
         "($ / ac)"},
        {2, "Maximum Yield", "Maximum Yield", "Maximum Yield - Corn", {"", "bushels / acre"}, "(bushels / acre)"},
        {3,
         "Irrigation System Efficiency",
         "Irrigation System Efficiency",
         "Irrigation System Efficiency",
         {"", "%"},
         "(%)"},
        {4, "Irrigation Costs", "Irrigation Costs", "Irrigation Costs", {"$", "/ ac-in"}, "($ / ac-in)"},
        {5, "Annual Rainfall", "Annual Rainfall", "Annual Rainfall", {"", "inches"}, "(inches)"},
        {6, "", "", "", {"", ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrendVariables::variableTrendName(c.id), c.variableName) << c.id;
        EXPECT_EQ(TrendVariables::fixedTrendName(c.id), c.fixedName) << c.id;
        EXPECT_EQ(TrendVariables::fixedTrendDescription(c.id, "Corn"), c.description) << c.id;
        EXPECT_EQ(TrendVariables::units(c.id, bushels), c.units) << c.id;
        EXPECT_EQ(TrendVariables::unitLabel(c.id, bushels), c.label) << c.id;
    }
    // Option captions are separate texts, not the trend names.
    EXPECT_EQ(TrendVariables::optionCaption(1), "Total Production Costs*");
    EXPECT_EQ(TrendVariables::optionCaption(5), "Effective Annual Rainfall");
    // A crop without units ("Fallow" has empty ones, a broken one none) gives empty unit texts.
    EXPECT_EQ(TrendVariables::units(0, {}), (TrendUnits{"$", "/ "}));
}

// --- Fixed trend ----------------------------------------------------------------------------------

namespace {

// Fractions of the maximum yield by whole inches of net irrigation 0..3; 10 % less below 16 inches of rain.
YieldTable fractionTable()
{
    // Whole net inches 0..3 are the rows. Rainfall columns run 0..21 inches, and below 16 each
    // fraction is cut to 90 %. Depth 1.5 lies between rows 1 and 2, so it yields 0.8 = (0.7 + 0.9)
    // / 2.
    const double base[] = {0.5, 0.7, 0.9, 1.0};
    YieldTable t;
    for (double b : base) {
        std::vector<double> row;
        for (int rain = 0; rain <= 21; ++rain)
            row.push_back(rain >= 16 ? b : b * 0.9);
        t.push_back(row);
    }
    return t;
}

std::shared_ptr<Field> tableField(const std::string& name, double acres, double depth, double price, double maxYield,
                                  double herbicide)
{
    // Rain is fixed at 16, a column with no cut, and setYield fills Yield before any profit is
    // asked for. Herbicide is a cost per acre (corn 10 × 10 acres = 100).
    auto f = std::make_shared<Field>();
    f->acres = acres;
    f->Depth = depth;
    f->annualRain = 16;
    Crop& c = *f->theCrop;
    c.cropType = name;
    c.cropUnitsArray = {"bu.", "bushels"};
    c.setYieldTable(fractionTable());
    c.price = price;
    c.maxYield = maxYield;
    c.inputCosts.Herbicide = herbicide;
    c.setYield(depth, 16);
    return f;
}

// Corn: 10 acres at 1.5 net inches, $4, 200 bu. maximum: 0.8 × 200 = 160 bu./ac, return 6,400, herbicide 100.
// Wheat: 5 acres at 2 net inches, $6, 80 bu. maximum: 0.9 × 80 = 72 bu./ac, return 2,160, herbicide 20.
// Net return 6,300 + 2,140 = 8,440 at an efficiency of 80 %.
std::shared_ptr<FieldCollection> cornAndWheat()
{
    // Items are numbered from 1: Item(1) is corn, Item(2) is wheat.
    auto option = std::make_shared<FieldCollection>();
    option->Add(tableField("Corn", 10, 1.5, 4, 200, 10));
    option->Add(tableField("Wheat", 5, 2, 6, 80, 4));
    return option;
}

// Counts each observer call. pumps is compared before it is incremented, so cancelAtPump 0 cancels
// at the very first pump; s must be set whenever cancelAtPump is not -1.
struct CountingProgress : EvaluationObserver {
    int pumps = 0;
    int advances = 0;
    int closes = 0;
    int cancelAtPump = -1; // sets the cancel flag at this pump (0-based)
    SessionState* s = nullptr;
    void pumpMessages() override
    {
        if (pumps++ == cancelAtPump)
            s->CancelRequested = true;
    }
    void advance() override { ++advances; }
    void close() override { ++closes; }
};

TrendTarget cornTarget()
{
    // Aims a trend at the corn crop, with the units of variable 0 (price) for bushels.
    return {"Corn", "Corn", TrendVariables::units(0, {"bu.", "bushels"})};
}

} // namespace

class FixedTrendTest : public ::testing::Test {
protected:
    // The session efficiency is used by any field without one of its own; 80 % matches the
    // hand-computed profits.
    void SetUp() override { s.IrrigationEfficiency = 0.8; }
    SessionState s;
};

TEST_F(FixedTrendTest, EachVariableRecomputesTheOptionAsComputedByHand)
{
    auto base = cornAndWheat();
    // 6,400 − 100 + 2,160 − 20 = 8,440.
    ASSERT_NEAR(base->getProfit(s), 8440, 1e-9);
    struct Case {
        int variable;
        double value;
        double cornPrice, cornDepth, cornRain, cornYield, wheatDepth, wheatYield;
        double profit;
        const char* description;
    };
    const Case cases[] = {
        // price of corn: 5 × 160 × 10 − 100 + 2,140
        {0, 5, 5, 1.5, 16, 160, 2, 72, 10040, "Crop Price - Corn"},
        // corn costs $50 an acre in place of its herbicide: 6,400 − 500 + 2,140
        {1, 50, 4, 1.5, 16, 160, 2, 72, 8040, "General Production Costs - Corn"},
        // corn maximum 225: 0.8 × 225 = 180 bu./ac, 7,200 − 100 + 2,140
        {2, 225, 4, 1.5, 16, 180, 2, 72, 9240, "Maximum Yield - Corn"},
        // 100 % at 80 %: every net depth × 1.25; corn 1.875" gives 0.875 × 200 = 175, wheat 2.5" 0.95 × 80 = 76;
        // 7,000 − 100 + 2,280 − 20
        {3, 100, 4, 1.875, 16, 175, 2.5, 76, 9160, "Irrigation System Efficiency"},
        // $3 per acre-inch: corn 3 × 10 × 1.5 = 45, wheat 3 × 5 × 2 = 30
        {4, 3, 4, 1.5, 16, 160, 2, 72, 8440 - 45 - 30, "Irrigation Costs"},
        // 12 inches of rain: corn 0.72 × 200 = 144 (5,760 − 100), wheat 0.81 × 80 = 64.8 (1,944 − 20)
        {5, 12, 4, 1.5, 12, 144, 2, 64.8, 7584, "Annual Rainfall"},
    };
    // Each case works on its own copy. Filling the caches first and then calling ResetBatch checks
    // that UpdateOption recomputes rather than reading stale costs.
    for (const Case& c : cases) {
        auto option = base->Copy();
        option->getProfit(s); // caches filled, as in an option shown on the results view
        option->ResetBatch();
        const auto result = UpdateOption(cornTarget(), c.variable, c.value, *option, s);
        ASSERT_EQ(result->Count(), 2);
        const Field& corn = *result->Item(1);
        const Field& wheat = *result->Item(2);
        EXPECT_EQ(corn.theCrop->price, c.cornPrice) << c.variable;
        EXPECT_NEAR(corn.Depth, c.cornDepth, 1e-12) << c.variable;
        EXPECT_EQ(corn.annualRain, c.cornRain) << c.variable;
        EXPECT_NEAR(corn.theCrop->Yield, c.cornYield, 1e-9) << c.variable;
        EXPECT_NEAR(wheat.Depth, c.wheatDepth, 1e-12) << c.variable;
        EXPECT_NEAR(wheat.theCrop->Yield, c.wheatYield, 1e-9) << c.variable;
        EXPECT_EQ(wheat.theCrop->price, 6) << c.variable;
        EXPECT_NEAR(result->getProfit(s), c.profit, 1e-6) << c.variable;
        ASSERT_EQ(result->theVariable.size(), 1u);
        EXPECT_EQ(result->theVariable[0], c.description);
        EXPECT_EQ(result->theValue[0], c.value);
        // The session's trend name follows the fixed-trend name. The crop name is set only for the
        // crop-specific variables 0 to 2 and is empty otherwise.
        EXPECT_EQ(s.TrendVariableName, TrendVariables::fixedTrendName(c.variable));
        EXPECT_EQ(s.TrendCropName, c.variable <= 2 ? "Corn" : "");
    }
    // The base was never touched.
    EXPECT_EQ(base->Item(1)->theCrop->price, 4);
    EXPECT_NEAR(base->getProfit(s), 8440, 1e-9);
}

TEST_F(FixedTrendTest, ACropNoFieldGrowsChangesNothingButIsStillDescribed)
{
    auto option = cornAndWheat();
    // No field grows sunflower, so the profit stays 8,440, yet the description and units are still
    // added for it.
    const auto result = UpdateOption({"Sunflower", "Sunflower", {"$", "/ lb"}}, 0, 99, *option, s);
    EXPECT_NEAR(result->getProfit(s), 8440, 1e-9);
    ASSERT_EQ(result->theVariable.size(), 1u);
    EXPECT_EQ(result->theVariable[0], "Crop Price - Sunflower");
    EXPECT_EQ(result->theUnits[0], (TrendUnits{"$", "/ lb"}));
    // An unknown variable only clears the cost cache.
    const auto same = UpdateOption(cornTarget(), 9, 1, *option, s);
    EXPECT_EQ(same->theVariable.size(), 1u);
}

TEST_F(FixedTrendTest, EfficiencyKeepsTheGrossWaterOfTheOptionsOwnEfficiency)
{
    // An option of a variable-trend step at 60 %, recomputed at 95 % while the last run used 80 %.
    auto option = cornAndWheat();
    // The fields' own 60 % overrides the session's 80 %.
    for (const auto& field : *option)
        field->IrrigationEfficiency = 0.6;
    const auto result = UpdateOption(cornTarget(), EfficiencyVariable, 95, *option, s);
    for (const auto& field : *result) {
        EXPECT_EQ(field->efficiency(s), 0.95);
        // The gross water stays what 60 % gave: corn 1.5 / 0.6 = 2.5, wheat 2 / 0.6 = 10/3. At 95
        // % the net depth becomes 2.5 × 0.95 = 2.375.
        EXPECT_NEAR(field->grossDepth(s), field == result->Item(1) ? 2.5 : 10.0 / 3, 1e-12);
    }
    EXPECT_NEAR(result->Item(1)->Depth, 1.5 / 0.6 * 0.95, 1e-12);
}

TEST_F(FixedTrendTest, ZeroEfficiencyIsRefused)
{
    // Net depths are rescaled by the ratio of the old efficiency to the new, so a session
    // efficiency of zero would give a non-finite depth; the call throws NonFiniteResult instead.
    s.IrrigationEfficiency = 0;
    auto option = cornAndWheat();
    EXPECT_THROW(UpdateOption(cornTarget(), EfficiencyVariable, 90, *option, s), NonFiniteResult);
}

TEST_F(FixedTrendTest, OneProcessRanksEveryValueAndFillsAOneDimensionalGrid)
{
    // The option of a variable trend's step on corn's production costs ($50 an acre), carrying the description
    // of an earlier fixed trend: the run keeps the override it was computed with, drops the description, and
    // leaves the option itself as it was.
    auto base = cornAndWheat();
    // Corn's general costs are overridden to $50 an acre; the cost it gives is kept to check that
    // the run leaves the base untouched.
    base->Item(1)->theCrop->inputCosts.UseBatch = true;
    base->Item(1)->theCrop->inputCosts.BatchGeneralCosts = 50;
    base->AddBatchDescription("old", 1, {"", ""});
    const double corn = base->Item(1)->getCosts(s);
    // A flag left over from an earlier evaluation must not stop this run; the run clears it before
    // starting.
    s.CancelRequested = true; // left from a cancelled evaluation: the run clears it first
    CountingProgress progress;
    progress.s = &s;
    // The values come unordered (3,5,4,6,2); the list ranks options by profit, which rises with
    // price, so it comes out 6,5,4,3,2.
    const FixedTrendRun run = runFixedTrend(*base, {{cornTarget(), 0, {3, 5, 4, 6, 2}}}, s, progress);
    ASSERT_TRUE(run.completed);
    EXPECT_FALSE(s.CancelRequested);
    EXPECT_EQ(progress.pumps, 5 + 1) << "before each value and after the last";
    EXPECT_EQ(progress.advances, 5);
    EXPECT_EQ(progress.closes, 1);
    EXPECT_EQ(base->theVariable, std::vector<std::string>{"old"});
    EXPECT_TRUE(base->Item(1)->theCrop->inputCosts.UseBatch);
    EXPECT_EQ(base->Item(1)->TotalCost, corn);

    ASSERT_EQ(run.list->getSize(), 5);
    std::vector<double> ranked;
    for (const auto& e : run.list->entries())
        ranked.push_back(e->theValue.at(0));
    EXPECT_EQ(ranked, (std::vector<double>{6, 5, 4, 3, 2}));

    // A single process gives a grid of one column and one row per value.
    const TrendGrid& grid = s.TrendResultGrid;
    EXPECT_EQ(grid.dimensions(), 1);
    ASSERT_EQ(grid.rows(), 5u);
    EXPECT_EQ(grid.columns(), 1u);
    EXPECT_EQ(grid.at(1)->theVariable, std::vector<std::string>{"Crop Price - Corn"});
    EXPECT_EQ(grid.at(1)->theValue.at(0), 5);
    // 5 × 160 × 10 − 50 × 10 + 2,140
    EXPECT_NEAR(grid.at(1)->getProfit(s), 9640, 1e-9);
    // The grid and the ranked list point at different objects.
    EXPECT_NE(grid.at(1), run.list->entries()[1]) << "the grid holds its own copies";
    EXPECT_EQ(base->Item(1)->theCrop->price, 4);
}

TEST_F(FixedTrendTest, TwoProcessesRecomputeEveryPairInATwoDimensionalGrid)
{
    auto base = cornAndWheat();
    CountingProgress progress;
    progress.s = &s;
    // 5 prices × 3 rainfalls gives 15 pairs, each recomputed and counted once by advance.
    const FixedTrendProcess price{cornTarget(), 0, {3, 4, 5, 6, 7}};
    const FixedTrendProcess rain{{"Corn", "Corn", {"", "inches"}}, RainfallVariable, {12, 16, 20}};
    const FixedTrendRun run = runFixedTrend(*base, {price, rain}, s, progress);
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(run.list->getSize(), 15);
    EXPECT_EQ(progress.advances, 15);
    EXPECT_EQ(progress.pumps, 5 + 15 + 1) << "before each value and each pair, and after the last";
    const TrendGrid& grid = s.TrendResultGrid;
    EXPECT_EQ(grid.dimensions(), 2);
    EXPECT_EQ(grid.rows(), 5u);
    EXPECT_EQ(grid.columns(), 3u);
    // Row indexes the first process's values and column the second's, both from 0: (2, 0) is price
    // 5 with rain 12.
    const FieldCollection& cell = *grid.at(2, 0);
    EXPECT_EQ(cell.theVariable, (std::vector<std::string>{"Crop Price - Corn", "Annual Rainfall"}));
    EXPECT_EQ(cell.theValue, (std::vector<double>{5, 12}));
    // Corn at $5 with 12 inches: 5 × 144 × 10 − 100; wheat 1,944 − 20
    EXPECT_NEAR(grid.at(2, 0)->getProfit(s), 7200 - 100 + 1924, 1e-6);
    // There are only rows 0 to 4, so row 5 throws IndexError.
    EXPECT_THROW(grid.at(5, 0), IndexError);
    // The session names follow the last process (rainfall), which is not crop-specific, so the
    // crop name is empty.
    EXPECT_EQ(s.TrendVariableName, "Annual Rainfall");
    EXPECT_EQ(s.TrendCropName, "");
}

TEST_F(FixedTrendTest, CancelStopsWithoutResultsAndClearsTheFlag)
{
    // Before the second value of one process, after a combination with two, and after the last option of either
    // (a Cancel pressed while it was computed).
    struct Case {
        std::vector<FixedTrendProcess> processes;
        int cancelAtPump;
        int advances;
    };
    const FixedTrendProcess price{cornTarget(), 0, {3, 4, 5}};
    // One pump comes before each value of the first process and one after each computed option,
    // with a final one at the end. So for {price} cancelling at pump 1 leaves 1 option computed,
    // for two processes pump 2 follows the second pair, and pumps 3 and 12 are the last of each
    // run.
    const Case cases[] = {{{price}, 1, 1}, {{price, price}, 2, 2}, {{price}, 3, 3}, {{price, price}, 12, 9}};
    for (const Case& c : cases) {
        // The options the case before left to be freed are freed first: the pumps counted are this run's own.
        BackgroundRelease::waitUntilReleased();
        SessionState fresh;
        fresh.IrrigationEfficiency = 0.8;
        auto base = cornAndWheat();
        CountingProgress progress;
        progress.s = &fresh;
        progress.cancelAtPump = c.cancelAtPump;
        const FixedTrendRun run = runFixedTrend(*base, c.processes, fresh, progress);
        EXPECT_FALSE(run.completed);
        // A cancelled run returns no list and leaves the grid empty, but still closes progress
        // once and clears the flag.
        EXPECT_FALSE(run.list);
        EXPECT_EQ(progress.advances, c.advances);
        EXPECT_EQ(progress.closes, 1);
        EXPECT_FALSE(fresh.CancelRequested);
        EXPECT_EQ(fresh.TrendResultGrid.dimensions(), 0);
    }
}

TEST_F(FixedTrendTest, ALongListAnswersTheWindowWhileItIsMadeReadyToShowAndACancelThenStopsIt)
{
    // 600 options: the list is made ready to show with two pauses, at its 256th and 512th option.
    FixedTrendProcess price{cornTarget(), 0, {}};
    // Prices 1.00 to 6.99 in steps of 0.01 give 600 distinct options.
    for (int i = 0; i < 600; ++i)
        price.values.push_back(1 + 0.01 * i);
    // Pumps 0 to 599 come before each value, and 600 and 601 are the two pauses while the list is
    // made ready. Cancelling at either still leaves all 600 options computed, yet gives no result.
    for (const int cancelAt : {-1, 600, 601}) { // no Cancel, Cancel at either pause
        BackgroundRelease::waitUntilReleased(); // what the case before left: the pumps counted are this run's own
        SessionState fresh;
        fresh.IrrigationEfficiency = 0.8;
        auto base = cornAndWheat();
        CountingProgress progress;
        progress.s = &fresh;
        progress.cancelAtPump = cancelAt;
        const FixedTrendRun run = runFixedTrend(*base, {price}, fresh, progress);
        EXPECT_EQ(progress.advances, 600);
        EXPECT_EQ(progress.closes, 1);
        EXPECT_FALSE(fresh.CancelRequested);
        if (cancelAt < 0) {
            ASSERT_TRUE(run.completed);
            EXPECT_EQ(progress.pumps, 600 + 2 + 1) << "before each value, twice while made ready, once after";
            EXPECT_EQ(run.list->getSize(), 600);
            EXPECT_EQ(fresh.TrendResultGrid.rows(), 600u);
        } else {
            EXPECT_FALSE(run.completed) << "Cancel at pump " << cancelAt;
            EXPECT_FALSE(run.list);
            EXPECT_EQ(progress.pumps, cancelAt + 1);
            EXPECT_EQ(fresh.TrendResultGrid.dimensions(), 0);
        }
    }
}

// Stands for what an earlier trend handed over to be freed: its freeing lasts until `freed` is made ready.
class HeldRelease {
public:
    // Holds a shared future to wait on; the object can be neither copied nor assigned.
    explicit HeldRelease(std::shared_future<void> freed) : freed_(std::move(freed)) {}
    HeldRelease(const HeldRelease&) = delete;
    HeldRelease& operator=(const HeldRelease&) = delete;
    // Whoever destroys this blocks until the promise is set, which stands for a slow free.
    ~HeldRelease() { freed_.wait(); }

private:
    std::shared_future<void> freed_;
};

TEST_F(FixedTrendTest, WhatAnEarlierTrendLeftToBeFreedIsFreedFirstWhileTheWindowIsAnswered)
{
    // The window is answered while the earlier options are freed, and no option is computed until they are; a
    // Cancel pressed meanwhile stops the trend, and one left from an earlier run does not.
    const FixedTrendProcess price{cornTarget(), 0, {3, 4, 5}};
    for (const char* what : {"run", "cancelled", "cancel left from an earlier run"}) {
        SCOPED_TRACE(what);
        // Three cases: a plain run, a Cancel pressed while the earlier options are freed, and a
        // Cancel flag already set before the run.
        const bool cancel = std::string(what) == "cancelled";
        s.CancelRequested = std::string(what) == "cancel left from an earlier run";
        std::promise<void> freed;
        // The earlier options are queued for freeing; they cannot finish until the third pump sets
        // the promise.
        BackgroundRelease::release(std::make_shared<const HeldRelease>(freed.get_future().share()));
        struct : CountingProgress {
            std::promise<void>* freed = nullptr;
            bool cancel = false;
            int advancesWhenFreed = -1;
            void pumpMessages() override
            {
                // Only the third pump acts. It records how many options were computed so far, sets
                // or clears the cancel flag for the case, and lets the freeing finish.
                if (++pumps != 3)
                    return;
                advancesWhenFreed = advances;
                s->CancelRequested = cancel;
                freed->set_value();
            }
        } progress;
        progress.s = &s;
        progress.freed = &freed;
        progress.cancel = cancel;
        const FixedTrendRun run = runFixedTrend(*cornAndWheat(), {price}, s, progress);
        // If the run ended before its third pump the promise is still unset, and waitUntilReleased
        // would wait forever.
        if (progress.pumps < 3)
            freed.set_value(); // the run ended before its third pump: the test fails below instead of waiting
        BackgroundRelease::waitUntilReleased();
        EXPECT_GE(progress.pumps, 3);
        // No option was computed before the earlier ones were freed.
        EXPECT_EQ(progress.advancesWhenFreed, 0);
        // A Cancel pressed while waiting stops the run with no option computed. A flag set before
        // the run is cleared and does not stop it.
        EXPECT_EQ(run.completed, !cancel);
        EXPECT_EQ(progress.advances, cancel ? 0 : 3);
        EXPECT_EQ(progress.closes, 1);
        EXPECT_FALSE(s.CancelRequested);
    }
}

TEST_F(FixedTrendTest, RefusesRunsItCannotRank)
{
    auto base = cornAndWheat();
    CountingProgress progress;
    // 200 values each; the values are all zero, but only their count matters here.
    std::vector<double> many(200);
    const FixedTrendProcess big{cornTarget(), 0, many};
    // The count is the product of the value counts: 200 × 200 = 40,000, more than a run can rank.
    EXPECT_EQ(fixedTrendCount({big, big}), 40000);
    EXPECT_THROW(runFixedTrend(*base, {big, big}, s, progress), InvalidArgument);
    // No processes, and a process without values, are refused as well.
    EXPECT_THROW(runFixedTrend(*base, {}, s, progress), InvalidArgument);
    EXPECT_THROW(runFixedTrend(*base, {{cornTarget(), 0, {}}}, s, progress), InvalidArgument);
    // Each of the three refusals still closes the progress once.
    EXPECT_EQ(progress.closes, 3);
}

TEST(SelectedOptionState, CreatedEmptyWhenFirstRead)
{
    SessionState s;
    // A new session holds no selected option until one is read.
    EXPECT_FALSE(s.SelectedOption);
    // The first read creates an empty option, and later reads return that same object.
    const auto option = selectedOption(s);
    ASSERT_TRUE(option);
    EXPECT_EQ(option->Count(), 0);
    EXPECT_EQ(selectedOption(s), option);
}
