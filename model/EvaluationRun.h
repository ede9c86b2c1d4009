#pragma once
// One whole evaluation over plain inputs: the land split of the preset scaled to acres, the water splits of the
// net water and their depths, the ticked crops prepared for the run, every crop combination, the search, and then
// each crop alone on the whole acreage with all the water. The main window's run button and the variable trend
// (through the window's RunScenario) and the benchmark all run it; the window reads its boxes into Inputs and
// shows what comes back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/BestMix.h"
#include "model/CropScenario.h"
#include "model/FieldCalculator.h"
#include "model/IrrigationCosts.h"
#include "model/SessionState.h"

namespace korvel::EvaluationRun {

// A ticked crop row: the library crop itself and the price and maximum yield the row shows.
struct CropChoice {
    std::shared_ptr<Crop> crop;
    double price = 0;
    double maxYield = 0;
};

struct Inputs {
    int preset = -1;                             // the land-split preset 0..5, -1 when none is selected
    double acres = 0;                            // the total acreage
    double volume = 0;                           // the gross water in acre-inches, as the volume caption shows it
    double efficiencyPercent = 0;                // the irrigation efficiency in percent
    double rain = 0;                             // the annual rainfall in inches
    std::int16_t factor = 10;                    // the iteration factor: equal water steps that make up 100 %
    double listSize = 100;                       // the length of the ranked list, rounded to a whole number by the run
    bool singleCropPlans = true;                 // also each crop alone on the whole acreage with all the water
    std::vector<CropChoice> crops;               // the ticked rows, in row order
    std::string soil = "Silt Loam";              // "Silt Loam", "Fine Sand" or "Loamy Sand"
    std::shared_ptr<IrrigationCosts> irrigation; // the costs every field copies; the single-crop plans hold it
    // A run of its own forgets a Cancel pressed before its search began; a step of a trend keeps it and stops.
    FieldCalculator::EarlierCancel earlierCancel = FieldCalculator::EarlierCancel::Forget;
};

// What a run tells its caller besides the search's progress. Every call comes on the calling thread.
class Observer : public EvaluationObserver {
public:
    // The run's crops are prepared (the library crops themselves, carrying this run's price, maximum yield,
    // normalising factor and soil table): the crops of the last run from now on, whatever happens next.
    virtual void cropsPrepared(const std::shared_ptr<CropScenario>& /*crops*/) {}
    // The search is about to walk this many depth splits (one progress step each).
    virtual void searchBegins(std::size_t /*depthSplits*/) {}
    // The search has ended (a full list, or none on Cancel); the single-crop plans, when asked for, come next.
    virtual void searchEnded() {}
};

enum class End {
    Finished,    // the ranked list with the single-crop plans (when asked for)
    NoLandSplit, // no preset selected, or one without fields: nothing was searched
    Cancelled,   // Cancel stopped the search (list empty), or came during its last allocation (list full, no
                 // single-crop plans)
    Stopped,     // the search gave nothing without a Cancel (a nested run cleared the flag): list empty
};

struct Result {
    End end = End::Finished;
    std::shared_ptr<BestMix> list; // never null; empty (never sized) when nothing came of the search
};

// The ticked crops prepared for a run, in the order given: each library crop gets the row's price and maximum
// yield, its normalising factor at `rain` (on the table it holds now), the soil name "Silt Loam", and, when the
// soil's collection holds tables ("Fine Sand": soil_valent, "Loamy Sand": soil_valentine, any other:
// soil_ulysses), that collection's second table (fractions of the maximum yield) and the soil's name. A crop
// whose collection cannot give that table keeps its own.
std::shared_ptr<CropScenario> returnCrops(const std::vector<CropChoice>& crops, const std::string& soil, double rain);

// The first figure an option shows that has no finite value: each field's costs, returns and net return, in all and
// per acre, then the option's, in all and per acre. Read where the option's profit computes them, and leaves the
// option as asking its profit would, less the returns kept: costs it has not yet worked out are worked out and kept
// (a ranked option has kept them already), returns are read from the fields or worked out unkept. The errors of the
// costs pass through (a gross depth that is not finite).
struct NonFiniteFigure {
    const char* figure = nullptr; // none: every figure has a finite value
    const Field* field = nullptr; // the field of the figure; for a total, the field with the largest figure
    bool ofField = true;          // a figure of that field, not a total of the option
    explicit operator bool() const { return figure != nullptr; }
};
NonFiniteFigure nonFiniteFigure(FieldCollection& option, const SessionState& s);
// Throws NonFiniteResult naming the figure, the place of its option among options (from 1), the crop of its field
// and the input that made it so, as its box names it (InputLimits::causeOf).
[[noreturn]] void throwNonFinite(const NonFiniteFigure& found, std::size_t place);
// Every option of a ranked list, in rank order (placeholders skipped): throws as above for the first with a figure
// that has no finite value.
void checkFigures(const BestMix::Entries& options, const SessionState& s);

// One run. The crops prepared and the irrigation costs are copied before the search: every option comes from the
// inputs as they stood when the run started, whatever changes them meanwhile. Sets s.IrrigationEfficiency and
// s.LandSplit first, as every later cost computation reads them; the fields it builds keep the efficiency as their own.
// Clears s.CancelRequested when the search starts. Told to keep an earlier Cancel, it lets the window's messages run
// (observer.pumpMessages) after building the water splits and again after the depth splits, and ends Cancelled as soon
// as the flag is set. Throws what the model throws (a yield table without the rainfall's column, a result that is not
// finite, also any figure an option of the list shows: the costs, returns or net return of a field or of the option,
// in all or per acre, a text where a number belongs, an iteration factor below 1); the observer has then been told what
// came before.
Result run(const Inputs& in, SessionState& s, Observer& observer);

} // namespace korvel::EvaluationRun
