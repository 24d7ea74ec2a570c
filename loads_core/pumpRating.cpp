#include "loads_core/pumpRating.h"

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

double quadratic(const FixedArray2<double, 4, 2> &c, int mode, double x)
{
    return c(0, mode) + c(1, mode) * x + c(2, mode) * x * x;
}

double cubic(const FixedArray2<double, 4, 2> &c, int mode, double x)
{
    return c(0, mode) + c(1, mode) * x + c(2, mode) * x * x + c(3, mode) * x * x * x;
}

} // namespace

RatingModes zoneDesignLoads(const Zone &zone, double floor)
{
    RatingModes load{floor, floor};
    for (int m = 0; m <= 1; ++m)
        for (int period = 0; period <= 3; ++period)
            load[size_t(m)] = std::max(load[size_t(m)], zone.gains(period, m));
    return load;
}

double ratedSourceFlow(const pump &p, int j)
{
    const std::shared_ptr<ewt> &row = p.ewt(3);
    if (!row || !row->flowRate(j))
        return 0.0;
    return row->flowRate(j)->flowRate;
}

double flowSlope(double rated, double ratioAtSecondFlow, double fr1, double fr2)
{
    if (fr1 == 0.0 || fr2 == fr1)
        return 0.0;
    return (rated * ratioAtSecondFlow - rated) / (fr2 - fr1);
}

double unitCapacityAt(const coefficients &k, int mode, double enteringWater, double loadTemp)
{
    return quadratic(k.capacity, mode, enteringWater) * cubic(k.capacityCorrection, mode, loadTemp);
}

double unitPowerAt(const coefficients &k, int mode, double enteringWater, double loadTemp)
{
    return quadratic(k.watts, mode, enteringWater) * cubic(k.wattsCorrection, mode, loadTemp);
}

double loadFlowCorrection(const FixedArray2<double, 4, 2> &terms, int mode, double percent)
{
    return cubic(terms, mode, percent);
}

DesignSourceFlow designSourceFlow(double load, double units, double unitCapacity, double flowPerTon, double fr1)
{
    DesignSourceFlow flow;
    if (units <= 0.0 || unitCapacity <= 0.0)
        return flow;
    if (load / (unitCapacity * units) < kFlowAdjustmentLimit) {
        flow.unitFlow = load / units / kKBtuhPerTon * flowPerTon;
        flow.difference = flow.unitFlow - fr1;
    } else {
        flow.unitFlow = flowPerTon * unitCapacity / kKBtuhPerTon;
    }
    return flow;
}

void setLoadSideConditions(MiniPump &rec, const pump &p, int m, const PumpRatingConditions &c)
{
    const auto i = size_t(m);
    if (c.takeTemporaryInlet) {
        rec.elt(m) = c.temporaryInletTemp[i];
        rec.elf(m) = c.samePumpUpdated ? c.temporaryInletFlow[i] : 0.0;
    } else {
        rec.elt(m) = p.pumpType == 0 ? c.inletLoadAirTemp[i] : c.inletLoadWaterTemp[i];
    }
    if (rec.elf(m) == 0.0)
        rec.elf(m) = p.nominalFlow;
}

MiniPump catalogueRecord(const pump &p, qint16 nominalFlow, int units, const Zone &zone)
{
    MiniPump rec = zone.pump ? *zone.pump : MiniPump{};
    rec.mfgName = p.mfgInfo ? p.mfgInfo->mfgName : QString();
    rec.seriesName = p.seriesInfo ? p.seriesInfo->seriesName : QString();
    rec.name = p.name;
    rec.pumpType = p.pumpType;
    rec.setNominalFlow(nominalFlow);
    rec.number = qint16(units);
    rec.customPump = 0;
    return rec;
}

bool isFiniteRecord(const MiniPump &m)
{
    for (int mode = 0; mode <= 1; ++mode)
        for (double v : {m.capacity(mode), m.watts(mode), m.efficiency(mode), m.flowRate(mode), m.plf(mode),
                         m.elt(mode), m.elf(mode)})
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace quenlo
