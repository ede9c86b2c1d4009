/*
 * Works out a field's money figures from its crop, acreage, net depth and efficiency. The return
 * is price × yield × acres plus the input-cost returns, the cost is irrigation plus production
 * cost, and the profit is their difference. TotalReturn and TotalCost are kept once computed, with
 * 0 standing for not computed.
 */
#include "model/Field.h"
#include "model/InputLimits.h"

#include <cmath>

#include "model/Errors.h"
#include "model/Numbers.h"

namespace korvel {

double Field::getReturn()
{
    // A true return of 0 is never kept, so it is worked out again on each call.
    if (TotalReturn == 0)
        TotalReturn = returnNow();
    return TotalReturn;
}

double Field::returnNow() const
{
    if (TotalReturn != 0)
        return TotalReturn;
    return theCrop->price * theCrop->Yield * acres + theCrop->inputCosts.getReturns(acres);
}

double Field::efficiency(const SessionState& s) const
{
    return IrrigationEfficiency.value_or(s.IrrigationEfficiency);
}

double Field::grossDepth(const SessionState& s) const
{
    const double e = efficiency(s);
    // Depth 12 at efficiency 0.8 gives 15 inches; efficiency 0 gives an infinite value (or NaN
    // with depth 0), and so the throw.
    const double g = Depth / e;
    if (!std::isfinite(g))
        throw NonFiniteResult("the gross irrigation of a field of " + theCrop->cropType +
                              " has no finite value: " + InputLimits::limitOf("txtEff", {})->label + " is " +
                              (std::isfinite(e) ? num::plainText(e * 100) : std::string("not a number")));
    return g;
}

double Field::getProductionCosts(const SessionState& s)
{
    double bushels = theCrop->Yield;
    double g = grossDepth(s);
    return theCrop->inputCosts.getCosts(acres, bushels, *theCrop, g, efficiency(s));
}

double Field::getCosts(const SessionState& s)
{
    if (TotalCost != 0)
        return TotalCost;
    // Production comes first, so its gross-depth check throws before the irrigation cost is worked
    // out and before anything is kept.
    const double production = getProductionCosts(s);
    const double irrigation = irrigCosts->getCosts(Depth, acres, efficiency(s));
    TotalCost = irrigation + production;
    return TotalCost;
}

double Field::getProfit(const SessionState& s)
{
    const double costs = getCosts(s);
    const double ret = getReturn();
    return ret - costs;
}

std::shared_ptr<Field> Field::Copy() const
{
    auto f = std::make_shared<Field>();
    f->acres = acres;
    f->Depth = Depth;
    f->theCrop = theCrop->Copy();
    f->annualRain = annualRain;
    f->irrigCosts = irrigCosts->Copy();
    f->TotalCost = TotalCost;
    f->IrrigationEfficiency = IrrigationEfficiency;
    return f;
}

} // namespace korvel
