/*
 * Tests the checks on a run's inputs and fields. firstRefusal looks through an
 * EvaluationRun::Inputs and returns the first value outside its box's limit, with the box, the
 * crop and the message. causeOf names the field input that keeps a figure from being computed.
 * limitText writes a limit with its thousands grouped. Each test is a table of cases, where a
 * lambda changes a valid base and the row gives the result expected. The base used by the first
 * test must stay inside every limit, since the "every value inside" row expects no refusal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/Crop.h"
#include "model/Field.h"
#include "model/InputLimits.h"

namespace korvel {
namespace {

// Only type, price and maxYield are set, and every other member keeps the Crop defaults; the first
// case expects no refusal, so those defaults pass every check.
std::shared_ptr<Crop> crop(const std::string& type, double price, double maxYield)
{
    auto c = std::make_shared<Crop>();
    c->cropType = type;
    c->price = price;
    c->maxYield = maxYield;
    return c;
}

// The run's inputs are checked value by value, in the order the user meets the boxes; a production cost kept as a
// text, and the seed rate while the optimal rate is used, are not the user's numbers.
TEST(InputLimits, TheFirstValueOfARunOutsideItsBoxsLimitIsRefusedWithItsMessage)
{
    // set may change the inputs or the custom crop Barley. An empty box means firstRefusal must
    // return nothing, and then crop and message are not compared.
    struct Case {
        const char* what;
        std::function<void(EvaluationRun::Inputs&, Crop&)> set;
        const char* box; // empty: nothing is refused
        const char* crop;
        const char* message;
    };
    const Case cases[] = {
        {"every value inside", [](EvaluationRun::Inputs&, Crop&) {}, "", "", ""},
        {"Corn's price", [](EvaluationRun::Inputs& in, Crop&) { in.crops[0].price = 10.01; }, "txtPrice", "Corn",
         "Crop Price - Corn:  Please enter a value that's less than or equal to 10"},
        {"a custom crop's negative herbicide", [](EvaluationRun::Inputs&, Crop& b) { b.inputCosts.Herbicide = -5; },
         "txtHerbicide", "Barley", "Herbicide Cost - Barley:  Please enter a value that's greater than 0"},
        {"a custom crop's seed rate while the optimal rate is used",
         [](EvaluationRun::Inputs&, Crop& b) {
             b.inputCosts.SeedOptimal = true;
             b.inputCosts.SeedRate = 1e12;
         },
         "", "", ""},
        {"a custom crop's grass seeding",
         [](EvaluationRun::Inputs&, Crop& b) {
             b.inputCosts.SeedOptimal = false;
             b.inputCosts.SeedRate = 200000000;
         },
         "", "", ""},
        {"a harvest charge kept as a text",
         [](EvaluationRun::Inputs&, Crop& b) { b.inputCosts.HarvestBasePerAcre = Variant(std::string("n/a")); }, "", "",
         ""},
        {"land usage returns", [](EvaluationRun::Inputs&, Crop& b) { b.inputCosts.Returns = -100001; }, "txtReturns",
         "Barley", "Land Usage Returns:  Please enter a value that's greater than or equal to -100,000"},
        {"acres before a crop's price",
         [](EvaluationRun::Inputs& in, Crop&) {
             // Both acres and Corn's price are out of range, yet the acres box is expected, so
             // acres are checked before crop prices.
             in.acres = 2000000;
             in.crops[0].price = 1e300;
         },
         "txtArea", "", "Total Acres:  Please enter a value that's less than or equal to 1,000,000"},
        {"a custom crop's table as its file gave it, every value inside",
         [](EvaluationRun::Inputs&, Crop& b) {
             // The value 1000000 is accepted, so the grid's limit is inclusive.
             b.yieldTable = YieldTable{{0, 0, 150}, {0, 0, 1000000}};
         },
         "", "", ""},
        {"a custom crop's table with a yield above the grid's limit",
         [](EvaluationRun::Inputs&, Crop& b) {
             // The refused entry sits at row 1, column 2, which the expected message reads as 1
             // in. net irrigation and 2 in. annual rainfall.
             b.yieldTable = YieldTable{{0, 0, 150}, {0, 0, 1000001}};
         },
         "dgCustom", "Barley",
         "The yield of Barley at 1 in. net irrigation and 2 in. annual rainfall, \"1000001\", is too large.  Please "
         "enter a value that's less than or equal to 1,000,000 there in the custom crop editor (Tools, Manage Custom "
         "Crops), then save the crop "
         "again."},
        {"a custom crop's table with a negative yield, before its production costs",
         [](EvaluationRun::Inputs&, Crop& b) {
             // The -1 sits at row 0, column 1, hence "0 in." and "1 in." in the message. The
             // herbicide of -5 is refused in another case, but here the table wins, so the custom
             // grid is checked before production costs.
             b.yieldTable = YieldTable{{0, -1, 150}, {0, 0, 1000001}};
             b.inputCosts.Herbicide = -5;
         },
         "dgCustom", "Barley",
         "The yield of Barley at 0 in. net irrigation and 1 in. annual rainfall, \"-1\", is too small.  Please enter "
         "a value that's greater than or equal to 0 there in the custom crop editor (Tools, Manage Custom Crops), then "
         "save the crop again."},
        {"a library crop's table, which is not the grid's",
         [](EvaluationRun::Inputs& in, Crop&) {
             // Corn is not marked Custom, so its table is not held to the grid's limit even with a
             // value above 1,000,000.
             in.crops[0].crop->yieldTable = YieldTable{{0, 1000001}};
         },
         "", "", ""},
        {"an electricity price",
         [](EvaluationRun::Inputs& in, Crop&) {
             in.irrigation->FuelType = "Electricity";
             in.irrigation->cost = 0.5;
         },
         "txtCost", "Electricity", "Fuel Cost:  Please enter a value that's less than or equal to 0.4"},
    };
    // Fresh inputs and a fresh Barley for each case, so one case's change cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EvaluationRun::Inputs in;
        in.acres = 160;
        in.efficiencyPercent = 85;
        auto barley = crop("Barley", 5, 200);
        barley->Custom = true;
        in.crops = {{crop("Corn", 6.52, 220), 6.52, 220}, {barley, 5, 200}};
        in.irrigation = std::make_shared<IrrigationCosts>();
        // barley is the same shared object held in in.crops, so changing it through the reference
        // changes the inputs under test.
        c.set(in, *barley);
        const std::optional<InputLimits::Refusal> refused = InputLimits::firstRefusal(in, 12);
        if (!*c.box) {
            // The streamed message is evaluated only if the expectation fails, that is, only when
            // refused holds a value, so the dereference is never reached on an empty optional.
            EXPECT_FALSE(refused) << refused->message;
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->box, c.box);
        EXPECT_EQ(refused->crop, c.crop);
        EXPECT_EQ(refused->message, c.message);
    }
}

// A figure that cannot be computed is put down to the input of its field furthest beyond its box's limit, named as
// the box names it.
TEST(InputLimits, AFigureThatCannotBeComputedIsPutDownToTheInputFurthestBeyondItsLimit)
{
    struct Case {
        const char* what;
        std::function<void(Field&)> set;
        const char* cause;
    };
    const Case cases[] = {
        {"a farm beyond any acreage", [](Field& f) { f.acres = 1e304; }, "Total Acres is too large"},
        {"a price of 1e300", [](Field& f) { f.theCrop->price = 1e300; }, "Crop Price - Corn is too large"},
        {"miscellaneous costs of -1e308", [](Field& f) { f.theCrop->inputCosts.MiscCost = -1e308; },
         "Miscellaneous Costs is too small"},
        {"a yield scaled beyond any number", [](Field& f) { f.theCrop->Yield = 1e307; }, "Yield - Corn is too large"},
        {"an efficiency of 0", [](Field& f) { f.IrrigationEfficiency = 0.0; }, "Irrigation Efficiency % is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The base field is 160 acres of Corn yielding 200. Each case pushes a single input far
        // enough that some figure can no longer be computed.
        Field f;
        f.acres = 160;
        f.theCrop = crop("Corn", 6.52, 220);
        f.theCrop->Yield = 200;
        c.set(f);
        EXPECT_EQ(InputLimits::causeOf(f), c.cause);
    }
}

TEST(InputLimits, LimitsAreWrittenWithTheirWholePartGroupedInThrees)
{
    // The sign stays in front of the groups (-100000 gives "-100,000"), and a fraction below one
    // is written without grouping.
    const std::pair<double, const char*> cases[] = {
        {10, "10"},
        {100, "100"},
        {1000, "1,000"},
        {0.99, "0.99"},
        {-100000, "-100,000"},
        {1000000, "1,000,000"},
        {250000000, "250,000,000"},
    };
    for (const auto& [limit, text] : cases)
        EXPECT_EQ(InputLimits::limitText(limit), text);
}

} // namespace
} // namespace korvel
