/*
 * Holds the limits each input box accepts and checks an evaluation's inputs against them. A table
 * of boxes gives each one a lowest value and a largest value, either for each of six named crops
 * or for any other crop. `limitOf` resolves a box and crop to one limit after handling fuel cost,
 * forage boxes and Fallow first. `firstRefusal` walks the inputs in a fixed order (main pane, each
 * crop's row, yield table and production costs, then irrigation costs) and returns the first value
 * out of range, worded by `refusal`. `causeOf` names the figure most likely behind a result that
 * cannot be computed, and `trendLimit` maps trend variables onto the same limits.
 */
#include "model/InputLimits.h"

#include <array>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "model/Crop.h"
#include "model/Field.h"
#include "model/Numbers.h"
#include "model/ProductionCostFields.h"
#include "model/TrendVariables.h"

namespace korvel::InputLimits {

namespace {

// The six crops whose boxes have limits of their own, in this order.
constexpr std::array<std::string_view, 6> kNamedCrops{"Alfalfa",  "Corn",      "Grain Sorghum",
                                                      "Soybeans", "Sunflower", "Wheat"};

// Exact, case-sensitive match against kNamedCrops; returns that index, or -1 for any other name,
// the empty name included, which then selects a box's `other` limit.
int namedCrop(const std::string& crop)
{
    for (std::size_t i = 0; i < kNamedCrops.size(); ++i)
        if (crop == kNamedCrops[i])
            return static_cast<int>(i);
    return -1;
}

// Compared with == in limitOf, so a largest of exactly -1 in the table means the box goes
// unchecked for that crop rather than acting as a bound.
constexpr double kNone = -1; // a named crop whose box is not checked (Alfalfa's harvest boxes)

// One box: its label, whether the crop's name follows the label, its lowest value, and its largest value for
// each of the six crops (or the same for all) and for any other crop (kNone: that crop's box is not checked).
struct BoxLimit {
    std::string_view box;
    std::string_view label;
    bool namesCrop;
    double lowest;
    // Indexed by namedCrop's result, so this order must stay the same as kNamedCrops.
    std::array<double, 6> named; // Alfalfa, Corn, Grain Sorghum, Soybeans, Sunflower, Wheat
    double other;
};

// Gives a box the same largest value for all six named crops.
constexpr std::array<double, 6> all(double v)
{
    return {v, v, v, v, v, v};
}

// clang-format off
constexpr BoxLimit kBoxes[] = {
    // The main pane.
    {"txtArea",                   "Total Acres",                               false, 0, all(kLargestAcres),        kLargestAcres},
    {"txtMax",                    "Annual Gross Irrigation Amount (inches)",   false, 0, all(kLargestGrossInches),  kLargestGrossInches},
    {"txtEff",                    "Irrigation Efficiency %",                   false, 0, all(100),                  100},
    // A crop's row.
    {"txtPrice",                  "Crop Price - ",                             true,  0, {300, 10, 10, 20, 25, 15}, kLargestPrice},
    {"txtMaxYield",               "Maximum Yield - ",                          true,  0, {20, 500, 300, 150, 8000, 200}, kLargestYield},
    // A custom crop's yield grid.
    {"dgCustom",                  "Yield - ",                                  true,  0, all(kLargestYield),        kLargestYield},
    // The production costs.
    {"txtNitrogenCost",           "Nitrogen Cost",                             false, 0, all(1.5),                  1.5},
    {"txtNitrogenApplied",        "Nitrogen Rate - ",                          true,  0, {500, 675, 375, 350, 400, 350}, kLargestRate},
    {"txtPCost",                  "Phosphorus Cost",                           false, 0, all(1.5),                  1.5},
    {"txtPApplied",               "Phosphorus Rate - ",                        true,  0, {298, 215, 132, 131, 144, 110}, kLargestRate},
    {"txtSeedCost",               "Seed Cost - ",                              true,  0, {20, 10, 10, 0.99, 4, 0.4}, kLargestPrice},
    {"txtSeedRate",               "Seed Rate - ",                              true,  0, {20, 99999, 30, 500000, 60000, 240}, kLargestSeedRate},
    {"txtHerbicide",              "Herbicide Cost - ",                         true,  0, {199, 120, 120, 120, 120, 120}, kLargestMoneyPerAcre},
    {"txtInsecticide",            "Insecticide Cost - ",                       true,  0, {199, 120, 120, 120, 120, 120}, kLargestMoneyPerAcre},
    {"txtTillage",                "Tillage Cost",                              false, 0, all(100),                  100},
    {"txtPlanting",               "Planting Cost",                             false, 0, all(50),                   50},
    {"txtFertilizerApplication",  "Fertilizer Application Cost",               false, 0, all(50),                   50},
    {"txtHerbicideApplication",   "Herbicide Application Cost",                false, 0, all(120),                  120},
    {"txtInsecticideApplication", "Insecticide Application Cost",              false, 0, all(120),                  120},
    {"txtReturns",                "Land Usage Returns",                        false, -kLargestMoneyPerAcre, all(kLargestMoneyPerAcre), kLargestMoneyPerAcre},
    {"txtHarvestBase",            "Harvest Base Rate - ",                      true,  0, {kNone, 80, 80, 80, 80, 80}, kLargestMoneyPerAcre},
    {"txtExceed",                 "Extra Charge Yield - ",                     true,  0, all(kLargestYield),        kLargestYield},
    {"txtExceedCost",             "Extra Charge - ",                           true,  0, {kNone, 0.5, 0.5, 0.5, 1, 0.5}, kLargestPrice},
    {"txtHaulingCost",            "Hauling Cost - ",                           true,  0, {kNone, 0.5, 0.5, 0.5, 1, 0.5}, kLargestPrice},
    {"txtFlatRate",               "Harvesting Flat Rate - ",                   true,  0, {kNone, 1, 1, 1, 2, 1}, kLargestPrice},
    {"txtSwathing",               "Swathing Cost",                             false, 0, all(40),                   40},
    {"txtSwathingNum",            "Swathing Operations",                       false, 0, all(10),                   10},
    {"txtRaking",                 "Side Raking cost",                          false, 0, all(12),                   12},
    {"txtRakingNum",              "Raking Operations",                         false, 0, all(10),                   10},
    {"txtBaling",                 "Baling Cost",                               false, 0, all(60),                   60},
    {"txtMiscCost",               "Miscellaneous Costs",                       false, -kLargestMoneyPerAcre, all(kLargestMoneyPerAcre), kLargestMoneyPerAcre},
    // The irrigation costs (the fuel cost's limit depends on the fuel, below).
    {"txtLift",                   "Pumping Water Lift:",                       false, 0, all(999),                  999},
    {"txtPSI",                    "Well Head Operating Pressure",              false, 0, all(200),                  200},
    {"txtLaborPerHour",           "Labor",                                     false, 0, all(100),                  100},
    {"txtRepairsPerAcre",         "Repairs and Maintenance",                   false, 0, all(0.99),                 0.99},
    {"txtEstHours",               "Total Season Pumping Hours",                false, 0, all(8000),                 8000},
};
// clang-format on

double fuelCostLimit(const std::string& fuel)
{
    // For the fuel-cost box the "crop" argument is the fuel type (firstRefusal passes FuelType). A
    // fuel not listed here gets 100.
    if (fuel == "Diesel" || fuel == "Propane")
        return 10;
    if (fuel == "Natural Gas")
        return 25;
    if (fuel == "Electricity")
        return 0.4;
    return 100;
}

// The forage crop's two boxes whose label puts the crop's name elsewhere.
std::optional<Limit> forageLimit(std::string_view box, const std::string& crop)
{
    // These two boxes match whatever crop name is given, and the name goes inside the label rather
    // than after it, e.g. "Life of Alfalfa Stand".
    if (box == "txtAlfFlat")
        return Limit{0, 100, crop + " Harvest Flat Rate"};
    if (box == "txtStand")
        return Limit{0, 40, "Life of " + crop + " Stand"};
    return std::nullopt;
}

} // namespace

// Order matters: txtCost is tested first because its second argument is a fuel, then the forage
// boxes, then Fallow, which has no price or yield to check. Only after that is the table searched,
// and an unknown box gives nullopt. Example: ("txtPrice", "Corn") finds index 1, so the largest is
// 10 with the label "Crop Price - Corn". ("txtHarvestBase", "Alfalfa") hits kNone and gives
// nullopt. ("txtPrice", "Barley") uses the other limit, kLargestPrice.
std::optional<Limit> limitOf(std::string_view box, const std::string& crop)
{
    if (box == "txtCost")
        return Limit{0, fuelCostLimit(crop), "Fuel Cost"};
    if (std::optional<Limit> forage = forageLimit(box, crop))
        return forage;
    if (crop == "Fallow" && (box == "txtPrice" || box == "txtMaxYield"))
        return std::nullopt;
    for (const BoxLimit& b : kBoxes) {
        if (b.box != box)
            continue;
        const int named = namedCrop(crop);
        const double largest = named >= 0 ? b.named[static_cast<std::size_t>(named)] : b.other;
        if (largest == kNone)
            return std::nullopt;
        std::string label(b.label);
        if (b.namesCrop)
            label += crop;
        return Limit{b.lowest, largest, std::move(label)};
    }
    return std::nullopt;
}

// Puts thousands separators into num::plainText's output. The sign is stripped and put back, and
// exponent forms are returned unchanged. Example: "1234567.5" has the whole part "1234567" (i
// starts at 4 → "1234,567", then i=1 → "1,234,567"), giving "1,234,567.5". A whole part of three
// digits or fewer starts at i=0, so nothing is inserted.
std::string limitText(double limit)
{
    std::string text = num::plainText(limit);
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    if (text.find('E') != std::string::npos)
        return sign + text;
    const std::size_t point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point);
    // Inserting from the right keeps the positions still to be visited valid, since each comma
    // only shifts the text after it.
    for (std::size_t i = whole.size() >= 3 ? whole.size() - 3 : 0; i > 0; i = i >= 3 ? i - 3 : 0)
        whole.insert(i, 1, ',');
    return sign + whole + fraction;
}

// An empty string means the value is accepted. NaN fails both comparisons, so it gets the "less
// than or equal to" wording. Any value below a lowest of 0 is asked to be "greater than 0".
std::string refusal(const Limit& limit, double value)
{
    if (value >= limit.lowest && value <= limit.largest)
        return {};
    const std::string please = ":  Please enter a value that's ";
    if (value < limit.lowest && limit.lowest == 0)
        return limit.label + please + "greater than 0";
    if (value < limit.lowest)
        return limit.label + please + "greater than or equal to " + limitText(limit.lowest);
    // Above the largest, or not a number at all.
    return limit.label + please + "less than or equal to " + limitText(limit.largest);
}

namespace {

// Gives nullopt both when the box is unchecked for this crop and when the value is in range. With
// namesCrop false the refusal carries an empty crop.
std::optional<Refusal> check(std::string_view box, const std::string& crop, double value, bool namesCrop = true)
{
    const std::optional<Limit> limit = limitOf(box, crop);
    if (!limit)
        return std::nullopt;
    std::string message = refusal(*limit, value);
    if (message.empty())
        return std::nullopt;
    return Refusal{std::string(box), namesCrop ? crop : std::string(), std::move(message)};
}

// Walks kProductionCostFields in table order and returns the first refusal. Bool members are never
// checked, and a Variant member is checked only when it holds a number.
std::optional<Refusal> firstCostRefusal(const std::string& crop, const inputCosts& costs)
{
    for (const ProductionCostField& field : kProductionCostFields) {
        const std::optional<double> value =
            std::visit(Overloaded{[&](double inputCosts::*m) -> std::optional<double> { return costs.*m; },
                                  [](bool inputCosts::*) -> std::optional<double> { return std::nullopt; },
                                  [&](Variant inputCosts::*m) -> std::optional<double> {
                                      const Variant& v = costs.*m;
                                      if (v.isNumber())
                                          return v.number();
                                      return std::nullopt;
                                  }},
                       field.member);
        // A value the box leaves empty (the seed rate while the optimal rate is used) is not the user's.
        if (!value || (field.emptyWhen && costs.*field.emptyWhen))
            continue;
        if (std::optional<Refusal> r = check(field.box, crop, *value))
            return r;
    }
    return std::nullopt;
}

// The first value of a custom crop's yield table outside the grid's limit, row by row (net irrigation from 0
// inches), within a row by rainfall, named by its place as the grid's headers name it. The table is the crop's
// file as read: a file written by hand or by an earlier version may hold what the grid's save refuses.
std::optional<Refusal> firstYieldRefusal(const Crop& crop)
{
    // The limit is looked up before Custom is tested, but a crop that is not custom, or whose box
    // has no limit, is never checked. Row and column indexes are reported directly as inches of
    // net irrigation and rainfall.
    const std::optional<Limit> limit = limitOf("dgCustom", crop.cropType);
    if (!crop.Custom || !limit)
        return std::nullopt;
    for (std::size_t irrigation = 0; irrigation < crop.yieldTable.size(); ++irrigation) {
        const std::vector<double>& row = crop.yieldTable[irrigation];
        for (std::size_t rain = 0; rain < row.size(); ++rain) {
            const double value = row[rain];
            if (value >= limit->lowest && value <= limit->largest)
                continue;
            // NaN fails both bounds and is not below the lowest, so it is reported as "too large"
            // with the text "not a number".
            const bool small = value < limit->lowest;
            const std::string please = small ? "greater than or equal to " + limitText(limit->lowest)
                                             : "less than or equal to " + limitText(limit->largest);
            return Refusal{
                "dgCustom", crop.cropType,
                "The yield of " + crop.cropType + " at " + std::to_string(irrigation) + " in. net irrigation and " +
                    std::to_string(rain) + " in. annual rainfall, \"" +
                    (std::isfinite(value) ? num::plainText(value) : std::string("not a number")) + "\", is too " +
                    (small ? "small" : "large") + ".  Please enter a value that's " + please +
                    " there in the custom crop editor (Tools, Manage Custom Crops), then save the crop again."};
        }
    }
    return std::nullopt;
}

} // namespace

// The checks run in a fixed order and the first refusal wins, so a maintainer reordering them
// changes which message the user sees first. grossInches is passed in rather than read from the
// inputs. Crop choices without a crop are skipped.
std::optional<Refusal> firstRefusal(const EvaluationRun::Inputs& in, double grossInches)
{
    // An empty crop name falls to each box's other limit, which for these main-pane and irrigation
    // boxes equals the named ones.
    const std::string none;
    for (const auto& [box, value] :
         {std::pair{"txtArea", in.acres}, std::pair{"txtMax", grossInches}, std::pair{"txtEff", in.efficiencyPercent}})
        if (std::optional<Refusal> r = check(box, none, value, false))
            return r;
    for (const EvaluationRun::CropChoice& c : in.crops) {
        if (!c.crop)
            continue;
        const std::string& crop = c.crop->cropType;
        if (std::optional<Refusal> r = check("txtPrice", crop, c.price))
            return r;
        if (std::optional<Refusal> r = check("txtMaxYield", crop, c.maxYield))
            return r;
        if (std::optional<Refusal> r = firstYieldRefusal(*c.crop))
            return r;
        if (std::optional<Refusal> r = firstCostRefusal(crop, c.crop->inputCosts))
            return r;
    }
    // Irrigation boxes are checked only when irrigation costs are present; the fuel cost goes
    // first because its limit depends on FuelType.
    if (const IrrigationCosts* i = in.irrigation.get()) {
        if (std::optional<Refusal> r = check("txtCost", i->FuelType, i->cost))
            return r;
        for (const auto& [box, value] :
             {std::pair{"txtLift", i->Lift}, std::pair{"txtPSI", i->PSI}, std::pair{"txtLaborPerHour", i->LaborPerHour},
              std::pair{"txtRepairsPerAcre", i->RepairsPerAcreInch}, std::pair{"txtEstHours", i->dblEstHours}})
            if (std::optional<Refusal> r = check(box, none, value, false))
                return r;
    }
    return std::nullopt;
}

// An efficiency that is set but not above 0 (zero, negative or NaN) is reported first, shown as a
// percent. Otherwise each figure is scaled by its limit's reach and the one furthest out names the
// cause. Example: Corn price 20 against 10 gives 2.0 and maximum yield 400 against 500 gives 0.8,
// so the price is named. A non-finite value scores HUGE_VAL, and because the comparison is strict
// the first such value keeps the place.
std::string causeOf(const Field& field)
{
    if (field.IrrigationEfficiency && !(*field.IrrigationEfficiency > 0))
        return limitOf("txtEff", {})->label + " is " + num::plainText(*field.IrrigationEfficiency * 100);
    std::string label;
    double furthest = -1;
    bool below = false;
    const auto consider = [&](std::string_view box, const std::string& crop, double value) {
        const std::optional<Limit> limit = limitOf(box, crop);
        if (!limit)
            return;
        // Taking the larger of largest and -lowest makes boxes that allow negatives, such as Land
        // Usage Returns, scale symmetrically. A reach of 0 divides by 1 instead.
        const double reach = std::max(limit->largest, -limit->lowest);
        const double beyond = std::isfinite(value) ? std::abs(value) / (reach > 0 ? reach : 1) : HUGE_VAL;
        if (beyond > furthest) {
            furthest = beyond;
            label = limit->label;
            // "too small" is reported only when the winning value is negative; a value below a
            // positive lowest still reads as "too large".
            below = value < 0;
        }
    };
    consider("txtArea", {}, field.acres);
    if (const Crop* crop = field.theCrop.get()) {
        consider("txtPrice", crop->cropType, crop->price);
        consider("txtMaxYield", crop->cropType, crop->maxYield);
        // The yield its table gives at the field's water (a custom crop's grid with a tiny last row).
        consider("dgCustom", crop->cropType, crop->Yield);
        const inputCosts& costs = crop->inputCosts;
        for (const ProductionCostField& f : kProductionCostFields) {
            // Only numeric members are weighed: double members always, Variant members when they
            // hold a number, and bool members never.
            if (const auto* m = std::get_if<double inputCosts::*>(&f.member))
                consider(f.box, crop->cropType, costs.**m);
            else if (const auto* v = std::get_if<Variant inputCosts::*>(&f.member); v && (costs.**v).isNumber())
                consider(f.box, crop->cropType, (costs.**v).number());
        }
    }
    return label + (below ? " is too small" : " is too large");
}

// Price, maximum yield and efficiency reuse the limits of their boxes. Production and irrigation
// costs get fixed bounds labelled with the trend's description. Any other variable, rainfall
// included, gives nullopt, so its values are not limited here.
std::optional<Limit> trendLimit(int variable, const std::string& crop)
{
    switch (variable) {
    case CropPriceVariable: return limitOf("txtPrice", crop);
    case MaximumYieldVariable: return limitOf("txtMaxYield", crop);
    case EfficiencyVariable: return limitOf("txtEff", crop);
    case ProductionCostsVariable:
        return Limit{0, kLargestMoneyPerAcre, TrendVariables::fixedTrendDescription(variable, crop)};
    case IrrigationCostsVariable: return Limit{0, kLargestPrice, TrendVariables::fixedTrendDescription(variable, crop)};
    default: return std::nullopt;
    }
}

} // namespace korvel::InputLimits
