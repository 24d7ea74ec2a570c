#include "loads_core/frmAvgBlockRating.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <algorithm>

namespace quenlo {

QString blockRatingErrorText(BlockRatingError error)
{
    switch (error) {
    case BlockRatingError::None:
        break;
    case BlockRatingError::IncompletePump:
        return QStringLiteral("The heat pump has no performance data; the zone was not changed.");
    case BlockRatingError::TooFewUnits:
        return QStringLiteral("At least one unit is needed to rate the heat pump; the zone was not changed.");
    case BlockRatingError::NominalFlowRange:
        return QStringLiteral("The heat pump's nominal flow is too large; the zone was not changed.");
    case BlockRatingError::NotFinite:
        return QStringLiteral("The heat pump's rating at the design conditions gives a value too large to "
                              "represent; the zone was not changed.");
    }
    return QString();
}

BlockRating rateBlockPump(const pump &p, int units, const Zone &zone, const BlockRatingConditions &c)
{
    BlockRating result;
    if (units < 1) {
        result.error = BlockRatingError::TooFewUnits;
        return result;
    }
    if (!p.coefficients) {
        result.error = BlockRatingError::IncompletePump;
        return result;
    }
    const std::optional<qint16> nominal = roundHalfEvenInt16(p.nominalFlow);
    if (!nominal) {
        result.error = BlockRatingError::NominalFlowRange;
        return result;
    }
    const coefficients &k = *p.coefficients;
    const double n = units;

    // Peak load of each mode: the largest positive period gain.
    result.peak = zoneDesignLoads(zone);
    const RatingModes &P = result.peak;

    MiniPump rec = catalogueRecord(p, *nominal, units, zone);

    const double fr1 = ratedSourceFlow(p, 0);
    const double fr2 = ratedSourceFlow(p, 1);
    RatingModes &CAP = result.ratedCapacity;
    RatingModes &POW = result.ratedPower;

    for (int m = 0; m <= 1; ++m) {
        // Load-side conditions.
        setLoadSideConditions(rec, p, m, c);
        const double elt = rec.elt(m);
        const double ewt = c.inletTemp[m];

        // One unit at the first rated source flow, corrected for the load side.
        const double unitCapacity = unitCapacityAt(k, m, ewt, elt);
        const double unitPower = unitPowerAt(k, m, ewt, elt);

        // The source flow the block's load calls for moves the rating along the line
        // through the two rated flows. Each mode works out its own flow difference; one
        // that works none out takes no adjustment.
        const double flowDifference = designSourceFlow(P[m], n, unitCapacity, c.flowRate, fr1).difference;
        const double capacityAdjustment
            = flowDifference != 0.0 ? flowSlope(unitCapacity, p.flowCf(0, m), fr1, fr2) * flowDifference : 0.0;
        CAP[m] = (unitCapacity + capacityAdjustment) * n;
        const double powerAdjustment = flowSlope(unitPower, p.flowCf(1, m), fr1, fr2) * flowDifference;
        POW[m] = (unitPower + powerAdjustment) * n;

        if (fr1 == 0.0) {
            rec.efficiency(m) = 0.0;
            rec.plf(m) = 0.0;
        } else if (POW[m] > 0.0) {
            rec.efficiency(m) = CAP[m] / (POW[m] * kKBtuhPerKw);
        } else {
            rec.efficiency(m) = 0.0;
            result.zeroRatedPower[size_t(m)] = true;
        }
    }

    // The other mode follows the governing one through the ratio of the rated capacities.
    const double R = (CAP[1] > 0.0 && CAP[0] > 0.0) ? CAP[0] / CAP[1] : 1.0;
    result.capacityRatio = R;
    const int g = (P[0] / R < P[1]) ? 1 : 0;
    const int o = 1 - g;
    result.governingMode = g;

    if (rec.plf(g) > 1.0 || rec.plf(g) <= 0.0)
        rec.plf(g) = 1.0;
    const double plf = rec.plf(g);

    rec.capacity(g) = P[g] / plf;
    rec.watts(g) = rec.efficiency(g) > 0.0 ? P[g] / (rec.efficiency(g) * kKBtuhPerKw) / plf : 0.0;
    rec.flowRate(g) = P[g] * c.flowRate / kKBtuhPerTon;
    rec.capacity(o) = (g == 1 ? P[1] * R : P[0] / R) / plf;
    rec.flowRate(o) = P[o] * c.flowRate / kKBtuhPerTon;
    // capacity(o) already holds the part-load factor: it divides once.
    rec.watts(o) = rec.efficiency(o) > 0.0 ? rec.capacity(o) / (rec.efficiency(o) * kKBtuhPerKw) : 0.0;
    if (P[o] != 0.0 && rec.capacity(o) > 0.0)
        rec.plf(o) = P[o] / rec.capacity(o);

    if (P[0] == 0.0 && P[1] == 0.0) {
        rec.efficiency(0) = 0.0;
        rec.efficiency(1) = 0.0;
        rec.plf(0) = 0.0;
        rec.plf(1) = 0.0;
    }

    if (!isFiniteRecord(rec)) {
        result.error = BlockRatingError::NotFinite;
        return result;
    }
    result.pump = std::move(rec);
    return result;
}

} // namespace quenlo
