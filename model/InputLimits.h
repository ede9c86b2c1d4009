#pragma once
// The lowest and largest value of every input, by box, crop and kind: the only source of limits. The box checks
// it when the user leaves it, the run for every value it reads (typed or restored from the inputs file), the trend
// for every value it will set (typed, Auto range, value file), and the custom crop's row, grid and production
// costs. A value outside its limit is refused with its box's own message, which names the box as its label does
// and the crop as the box names it.
//
// A box without a limit of its own takes the limit of its kind of value (a price, a money amount per acre, a
// yield, a rate applied per acre): with them every figure the value feeds (a price times a yield, a price times a
// rate, times the acres of any farm) stays a finite number that the views write out whole.
#include <optional>
#include <string>
#include <string_view>

#include "model/EvaluationRun.h"
#include "model/Field.h"

namespace korvel::InputLimits {

inline constexpr double kLargestPrice = 100000;        // dollars per unit of yield, per pound, per thousand seeds
inline constexpr double kLargestMoneyPerAcre = 100000; // dollars per acre
inline constexpr double kLargestYield = 1000000;       // units of yield per acre
inline constexpr double kLargestRate = 10000000;       // pounds applied per acre
// Seeds per acre of a crop outside the six: grass and pasture seedings sow tens of millions of seeds per acre, up
// to about 200 million; at the largest seed cost per thousand seeds (kLargestPrice) that is $25,000,000,000 per
// acre, and every figure of the largest farm stays a finite number written out whole.
inline constexpr double kLargestSeedRate = 250000000;
// The largest acreage and gross inches, far beyond any irrigated farm (a season's irrigation stays well below 200
// inches, some 17 feet of water). With both, the gross volume (at most 200,000,000 ac-in), the acres of a field
// ("1,000,000.0") and the totals of a plan are finite numbers, and a field's depth (at most four times the gross
// inches, on a quarter of the land with all the water) keeps three whole digits ("800.0''").
inline constexpr double kLargestAcres = 1000000;
inline constexpr double kLargestGrossInches = 200;

struct Limit {
    double lowest = 0;  // the smallest value the box takes (0, or a negative for a credit or a loss)
    double largest = 0; // the largest value it takes
    std::string label;  // the box's label as its messages begin, with the crop where the box names one
};

// The limit of the box named `box` (its objectName) for `crop` (the crop type the box is filled for; for the fuel
// cost box "txtCost" the fuel type), or nothing for a box that takes any value (or none of this crop: Fallow's
// row). The crop row's boxes are "txtPrice" and "txtMaxYield", the main pane's "txtArea", "txtMax" and "txtEff",
// a custom crop's yield grid "dgCustom".
std::optional<Limit> limitOf(std::string_view box, const std::string& crop);

// The box's message for a value outside its limit, or an empty text for a value inside it:
//   label ":  Please enter a value that's less than or equal to " largest
//   label ":  Please enter a value that's greater than 0"                  (a box whose lowest value is 0)
//   label ":  Please enter a value that's greater than or equal to " lowest
std::string refusal(const Limit& limit, double value);

// The limit as the messages write it: the whole part grouped in threes by commas, the fractional digits as they
// are (500000 -> "500,000", 0.99 -> "0.99", -100000 -> "-100,000").
std::string limitText(double limit);

// A value of a run outside its box's limit: which box, for which crop (empty for a box of every crop; the fuel
// type for the fuel cost), and the box's message.
struct Refusal {
    std::string box;
    std::string crop;
    std::string message;
};

// The first value of a run's inputs (with the gross inches its volume was worked out from) outside its box's
// limit, in the order the user meets the boxes: the main pane (acres, gross inches, efficiency), each ticked crop's row
// (price, maximum yield), a custom crop's yield table as its file gave it (box "dgCustom": the first value outside
// the grid's limit, named by the crop and its place, "The yield of Hay at 3 in. net irrigation and 12 in. annual
// rainfall, "1000001", is too large.  Please enter a value that's less than or equal to 1,000,000 there in the custom
// crop editor, then save the crop again."), then its production costs (in the order of the inputs file), then the
// irrigation costs. A production cost kept as a text is not a number and is left to the run. Nothing when every value
// is inside.
std::optional<Refusal> firstRefusal(const EvaluationRun::Inputs& in, double grossInches);

// The limit of a trend variable's values (korvel::TrendVariable) for the crop it applies to: the limit of the box
// it stands for (a crop's price, maximum yield, the efficiency), or of its kind for the two totals (production
// costs per acre, irrigation costs per acre-inch; neither below 0), labelled as the trend names it. Nothing for
// the rainfall, which has its own range.
std::optional<Limit> trendLimit(int variable, const std::string& crop);

// The input that keeps a figure of the field from being computed, named as its box names it: "Irrigation
// Efficiency % is 0" for a field without efficiency, else the input of the field (its acres, its crop's price,
// maximum yield, the yield its table gives and production costs) furthest beyond its box's limit, as "Total Acres is
// too large" or "Miscellaneous Costs is too small".
std::string causeOf(const Field& field);

} // namespace korvel::InputLimits
