#include "model/FixedTrend.h"

#include <thread>
#include <utility>

#include "model/BackgroundRelease.h"
#include "model/Errors.h"
#include "model/EvaluationRun.h"
#include "model/Numbers.h"

namespace korvel {

std::shared_ptr<FieldCollection> selectedOption(SessionState& s)
{
    if (!s.SelectedOption)
        s.SelectedOption = std::make_shared<FieldCollection>();
    return s.SelectedOption;
}

namespace {

// UpdateOption without the copy it returns: the value applied to theFC in place.
void applyValue(const TrendTarget& target, int theVariable, double theValue, FieldCollection& theFC, SessionState& s)
{
    theFC.TotalCost = 0;
    if (theVariable < 0 || theVariable >= kTrendVariableCount)
        return;

    for (const auto& field : theFC) {
        Crop& crop = *field->theCrop;
        const bool matches = crop.cropType == target.rowCropType;
        switch (theVariable) {
        case CropPriceVariable:
            if (matches)
                crop.price = theValue;
            break;
        case ProductionCostsVariable:
            if (matches) {
                crop.inputCosts.BatchGeneralCosts = theValue;
                crop.inputCosts.UseBatch = true;
            }
            break;
        case MaximumYieldVariable:
            if (matches) {
                crop.maxYield = theValue;
                crop.setNormal(crop.maxYield, field->annualRain);
                crop.setYield(field->Depth, field->annualRain);
            }
            break;
        case EfficiencyVariable:
            // The field keeps its gross water, which then gives the net depth of the trended efficiency.
            field->Depth =
                num::checkedFinite(field->grossDepth(s) * (theValue / 100), "the net depth at the trended efficiency");
            field->IrrigationEfficiency = theValue / 100;
            crop.setYield(field->Depth, field->annualRain);
            break;
        case IrrigationCostsVariable:
            field->irrigCosts->BatchIrrigationCosts = theValue;
            field->irrigCosts->UseBatch = true;
            break;
        case RainfallVariable:
            field->annualRain = theValue;
            crop.setYield(field->Depth, field->annualRain);
            break;
        default: break;
        }
    }
    s.TrendVariableName = TrendVariables::fixedTrendName(theVariable);
    s.TrendCropName = TrendVariables::appliesToOneCrop(theVariable) ? target.cropChoice : std::string();
    theFC.AddBatchDescription(TrendVariables::fixedTrendDescription(theVariable, target.rowCropType), theValue,
                              target.units);
}

// What UpdateOption of a copy of the option returns, without the copy in between: the copy itself, changed and
// left as its own copy would be (nobody else ever sees it).
std::shared_ptr<FieldCollection> updatedCopy(const FixedTrendProcess& process, std::size_t value,
                                             const FieldCollection& option, SessionState& s)
{
    std::shared_ptr<FieldCollection> fc = option.Copy();
    applyValue(process.target, process.variable, process.values[value], *fc, s);
    fc->clearWhatCopyDrops();
    return fc;
}

} // namespace

std::shared_ptr<FieldCollection> UpdateOption(const TrendTarget& target, int theVariable, double theValue,
                                              FieldCollection& theFC, SessionState& s)
{
    applyValue(target, theVariable, theValue, theFC, s);
    return theFC.Copy();
}

long long fixedTrendCount(const std::vector<FixedTrendProcess>& processes)
{
    long long n = processes.empty() ? 0 : 1;
    for (const FixedTrendProcess& p : processes)
        n *= static_cast<long long>(p.values.size());
    return n;
}

namespace {

// Closes the progress window and clears the cancel flag however the run ends.
class RunEnd {
public:
    RunEnd(SessionState& s, EvaluationObserver& progress) : s_(s), progress_(progress) {}
    ~RunEnd()
    {
        progress_.close();
        s_.CancelRequested = false;
    }
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

private:
    SessionState& s_;
    EvaluationObserver& progress_;
};

// Checks the figures of an option about to be ranked (leaving it as its ranking would). The trend stops at the
// first that cannot be computed, which is named by the place it takes among the options ranked so far.
void checkRanked(FieldCollection& option, const BestMix& bm, const SessionState& s)
{
    const EvaluationRun::NonFiniteFigure found = EvaluationRun::nonFiniteFigure(option, s);
    if (!found)
        return;
    const double profit = option.getProfit(s);
    std::size_t place = 1;
    for (const auto& entry : bm.entries())
        if (entry && !entry->isNew && entry->getProfit(s) > profit)
            ++place;
    EvaluationRun::throwNonFinite(found, place);
}

} // namespace

FixedTrendRun runFixedTrend(const FieldCollection& selected, const std::vector<FixedTrendProcess>& processes,
                            SessionState& s, EvaluationObserver& progress)
{
    RunEnd end(s, progress);
    if (processes.empty() || processes.size() > 2)
        throw InvalidArgument("a fixed trend runs over one or two trend processes");
    const long long n = fixedTrendCount(processes);
    if (n < 1)
        throw InvalidArgument("a trend process of a fixed trend has no values");
    if (n > kMaximumFixedTrendCount)
        throw InvalidArgument("a fixed trend can compute at most " + std::to_string(kMaximumFixedTrendCount) +
                              " options, not " + std::to_string(n));

    // A Cancel pressed for an earlier run is not this one's; one pressed from now on stops it.
    s.CancelRequested = false;
    // What an earlier trend handed over to be freed (its options, its grid) is freed before this one computes, the
    // window answering meanwhile: freed while options are being computed, it holds the window up by tens of ms at a
    // time. The window thread looks again at once rather than sleeping in between: on a busy or virtual machine a
    // sleeping thread can take tens of ms to be woken.
    while (!BackgroundRelease::released()) {
        progress.pumpMessages();
        if (s.CancelRequested)
            return {};
        std::this_thread::yield();
    }

    const std::shared_ptr<FieldCollection> base = selected.Copy();
    base->ResetBatch();
    const FixedTrendProcess& first = processes[0];
    const bool two = processes.size() == 2;
    const std::size_t k1 = first.values.size();
    const std::size_t k2 = two ? processes[1].values.size() : 1;

    auto bm = std::make_shared<BestMix>();
    bm->setSize(static_cast<int>(n));
    TrendGrid grid;
    grid.resize(k1, k2, two);

    FixedTrendRun run;
    // A cancelled run ends at once: the options it computed so far, which nobody has seen, are freed elsewhere.
    const auto cancelled = [&] {
        BackgroundRelease::release(std::move(bm));
        BackgroundRelease::releaseValue(std::move(grid));
        return run;
    };
    // Each option is ranked as a copy of its own and kept in the grid as another; the ranked copy is handed to the
    // list, and the grid keeps the option itself, which nothing else holds. Its figures are checked on the ranked
    // copy as it is ranked: the two hold the same figures.
    const auto rank = [&](const FieldCollection& option) {
        std::shared_ptr<FieldCollection> ranked = option.Copy();
        checkRanked(*ranked, *bm, s);
        bm->submit(std::move(ranked), s);
        progress.advance();
    };
    for (std::size_t i = 0; i < k1; ++i) {
        progress.pumpMessages();
        if (s.CancelRequested)
            return cancelled();
        const std::shared_ptr<FieldCollection> fc = updatedCopy(first, i, *base, s);
        if (!two) {
            rank(*fc);
            grid.at(i) = fc;
            continue;
        }
        const FixedTrendProcess& second = processes[1];
        for (std::size_t j = 0; j < k2; ++j) {
            progress.pumpMessages();
            std::shared_ptr<FieldCollection> fc2 = updatedCopy(second, j, *fc, s);
            rank(*fc2);
            grid.at(i, j) = std::move(fc2);
            if (s.CancelRequested)
                return cancelled();
        }
    }
    // The list is made ready to show (put in order, its duplicates dropped) before the last look at the window's
    // messages, answering them as it goes, so that little is left after it; a Cancel pressed meanwhile stops the
    // trend too. The entries are held by the list alone: they move into the list shown instead of being copied.
    const std::optional<BestMix::Entries> shown = bm->returnCollection(true, s, [&] {
        progress.pumpMessages();
        return !s.CancelRequested;
    });
    if (!shown)
        return cancelled();
    progress.pumpMessages();
    if (s.CancelRequested)
        return cancelled();
    run.completed = true;
    run.list = std::move(bm);
    run.replaced = std::exchange(s.TrendResultGrid, std::move(grid));
    return run;
}

} // namespace korvel
