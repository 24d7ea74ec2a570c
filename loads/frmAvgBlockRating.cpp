#include "loads/frmAvgBlockRating.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

constexpr double kKBtuhPerTon = units::kKbtuhPerTon;
constexpr double kKBtuhPerKw = units::kKbtuhPerKw;
// Below this ratio of peak load to the units' capacity the source flow the load calls
// for corrects the rated capacity; at or above it the units run flat out.
constexpr double kFlowAdjustmentLimit = 1.2;

double quadratic(const FixedArray2<double, 4, 2> &c, int mode, double x)
{
    return c(0, mode) + c(1, mode) * x + c(2, mode) * x * x;
}

double cubic(const FixedArray2<double, 4, 2> &c, int mode, double x)
{
    return c(0, mode) + c(1, mode) * x + c(2, mode) * x * x + c(3, mode) * x * x * x;
}

// Rated source flow j of the cooling row the two flows are read from; 0 when missing.
double ratedSourceFlow(const pump &p, int j)
{
    const std::shared_ptr<ewt> &row = p.ewt(3);
    if (!row || !row->flowRate(j))
        return 0.0;
    return row->flowRate(j)->flowRate;
}

// Change of a rated value per gpm of source flow, from its ratio at the two rated flows.
// No slope when the two flows coincide or the first is not rated.
double flowSlope(double rated, double ratioAtSecondFlow, double fr1, double fr2)
{
    if (fr1 == 0.0 || fr2 == fr1)
        return 0.0;
    return (rated * ratioAtSecondFlow - rated) / (fr2 - fr1);
}

bool allFinite(const MiniPump &m)
{
    for (int mode = 0; mode <= 1; ++mode)
        for (double v : {m.capacity(mode), m.watts(mode), m.efficiency(mode), m.flowRate(mode), m.plf(mode),
                         m.elt(mode), m.elf(mode)})
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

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
    RatingModes &P = result.peak;
    for (int m = 0; m <= 1; ++m)
        for (int period = 0; period <= 3; ++period)
            P[m] = std::max(P[m], zone.gains(period, m));

    MiniPump rec = zone.pump ? *zone.pump : MiniPump{};
    rec.mfgName = p.mfgInfo ? p.mfgInfo->mfgName : QString();
    rec.seriesName = p.seriesInfo ? p.seriesInfo->seriesName : QString();
    rec.name = p.name;
    rec.pumpType = p.pumpType;
    rec.setNominalFlow(*nominal);
    rec.number = qint16(units);
    rec.customPump = 0;

    const double fr1 = ratedSourceFlow(p, 0);
    const double fr2 = ratedSourceFlow(p, 1);
    RatingModes &CAP = result.ratedCapacity;
    RatingModes &POW = result.ratedPower;

    for (int m = 0; m <= 1; ++m) {
        // Load-side conditions.
        if (c.takeTemporaryInlet) {
            rec.elt(m) = c.temporaryInletTemp[m];
            rec.elf(m) = c.samePumpUpdated ? c.temporaryInletFlow[m] : 0.0;
        } else {
            rec.elt(m) = p.pumpType == 0 ? c.inletLoadAirTemp[m] : c.inletLoadWaterTemp[m];
        }
        if (rec.elf(m) == 0.0)
            rec.elf(m) = p.nominalFlow;
        const double elt = rec.elt(m);
        const double ewt = c.inletTemp[m];

        // One unit at the first rated source flow, corrected for the load side.
        const double unitCapacity = quadratic(k.capacity, m, ewt) * cubic(k.capacityCorrection, m, elt);
        const double unitPower = quadratic(k.watts, m, ewt) * cubic(k.wattsCorrection, m, elt);

        // The source flow the block's load calls for moves the rating along the line
        // through the two rated flows. Each mode works out its own flow difference; one
        // that works none out takes no adjustment.
        double flowDifference = 0.0;
        double capacityAdjustment = 0.0;
        if (unitCapacity > 0.0 && P[m] / (unitCapacity * n) < kFlowAdjustmentLimit) {
            const double unitFlow = P[m] / n / kKBtuhPerTon * c.flowRate;
            flowDifference = unitFlow - fr1;
            capacityAdjustment = flowSlope(unitCapacity, p.flowCf(0, m), fr1, fr2) * flowDifference;
        }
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

    if (!allFinite(rec)) {
        result.error = BlockRatingError::NotFinite;
        return result;
    }
    result.pump = std::move(rec);
    return result;
}

} // namespace quenlo
