#include "engine/boreholeSizing.h"

#include <cmath>
#include <utility>

namespace quenlo {

namespace {

constexpr double kCollapsedLength = 1.0;  // ft: at or below it a mode needs no bore
constexpr double kLengthFloor = 0.000001; // keeps the relative change defined
constexpr double kSettledChange = 0.001;  // relative change below which a length has settled

} // namespace

CalcResult<LengthIterationResult> iterateLengths(LengthInput lengthIn, PenaltyInput penaltyIn)
{
    LengthIterationResult r;
    auto runLengths = [&]() -> CalcError {
        lengthIn.penalty = r.temperaturePenalty;
        const auto lengths = calculateLengths(lengthIn);
        if (!lengths)
            return lengths.error();
        r.lengths = *lengths;
        return CalcError::None;
    };
    // The rings' integrals do not change with the lengths: taken once, before the first penalty.
    PenaltyRings rings;
    auto runTemperaturePenalty = [&]() -> CalcError {
        penaltyIn.lengths = r.lengths;
        const auto penalty = calculateTemperaturePenalty(penaltyIn, rings);
        if (!penalty)
            return penalty.error();
        r.temperaturePenalty = *penalty;
        return CalcError::None;
    };

    // First estimate with a starting penalty of 3 °F against each mode.
    r.temperaturePenalty = {-3.0, 3.0};
    if (const CalcError e = runLengths(); e != CalcError::None)
        return e;
    const auto counts = countBoreNeighbours(penaltyIn.rows, penaltyIn.columns);
    if (!counts)
        return counts.error();
    r.neighbourCounts = *counts;
    penaltyIn.counts = r.neighbourCounts;
    const auto takenRings = penaltyRings(penaltyIn);
    if (!takenRings)
        return takenRings.error();
    rings = *takenRings;
    if (const CalcError e = runTemperaturePenalty(); e != CalcError::None)
        return e;
    if (const CalcError e = runLengths(); e != CalcError::None)
        return e;

    // Alternate penalty and lengths until both lengths settle; at least one pass.
    std::array<bool, 2> changing{};
    do {
        ++r.count;
        r.previousLengths = r.lengths;
        if (const CalcError e = runTemperaturePenalty(); e != CalcError::None)
            return e;
        if (const CalcError e = runLengths(); e != CalcError::None)
            return e;
        for (int m = 0; m < kModes; ++m) {
            r.lengthChange[m] = std::abs(r.lengths[m] - r.previousLengths[m]);
            if (r.lengths[m] <= kCollapsedLength) {
                r.lengths[m] = kLengthFloor;
                r.collapsed[m] = true;
            }
            changing[m] = std::abs(1.0 - r.previousLengths[m] / r.lengths[m]) > kSettledChange;
        }
    } while ((changing[0] || changing[1]) && r.count < kMaxSizingPasses && !(r.collapsed[0] && r.collapsed[1]));

    r.failed = r.count == kMaxSizingPasses || (r.collapsed[0] && r.collapsed[1]);
    for (int m = 0; m < kModes; ++m) {
        if (r.collapsed[m] || r.count == kMaxSizingPasses) {
            r.lengths[m] = 0.0;
            r.temperaturePenalty[m] = 0.0;
        }
    }
    return r;
}

std::array<bool, 2> unsizedLoadedModes(const ModePair &groundLoad, const ModePair &lengths)
{
    std::array<bool, 2> unsized{};
    for (int m = 0; m < kModes; ++m)
        unsized[m] = groundLoad[m] > 0.0 && !(lengths[m] > 0.0);
    return unsized;
}

QString unsizedModeWarning(const std::array<bool, 2> &unsized, const QString &lengthName, const QString &measuredName)
{
    QString modes;
    if (unsized[0] && unsized[1])
        modes = QStringLiteral("the cooling and the heating loads");
    else if (unsized[0])
        modes = QStringLiteral("the cooling load");
    else if (unsized[1])
        modes = QStringLiteral("the heating load");
    else
        return QString();
    return QStringLiteral("No %1 was found for %2: the %3 came out at 1 ft or less, or below zero, and is shown as 0. "
                          "Check the design inlet fluid temperatures against the ground temperature.")
        .arg(lengthName, modes, measuredName);
}

CalcResult<ZoneSizingSums> sumZonesForSizing(const ZoneSizingInput &in)
{
    ZoneSizingSums s;
    // A slider run sizes the field for the cooling load the tower does not take.
    s.peakLoad = in.blocks.peakLoad;
    s.unreducedCoolingLoad = s.peakLoad[0];
    if (in.hybridOn)
        s.peakLoad[0] = s.unreducedCoolingLoad * (1.0 - in.hybridPercent / 100.0);

    ZoneLoadInput loadIn;
    loadIn.zones = in.zones;
    loadIn.peakPeriod = in.blocks.peakPeriod;
    loadIn.peakLoad = s.peakLoad;
    loadIn.fullCoolingPeak = s.unreducedCoolingLoad;
    loadIn.hybrid = in.hybridOn;
    loadIn.towerShare = in.hybridPercent;
    loadIn.extraPower = in.extraPower;
    loadIn.zoneTables = false;
    CalcResult<ZoneLoadSums> loads = sumZoneLoads(loadIn);
    if (!loads)
        return loads.error();
    ZoneLoadSums sums = std::move(loads).take();
    s.capacity = std::move(sums.capacity);
    s.loadDays = sums.loadDays;
    s.power = sums.power;

    HybridTowerInput towerIn;
    towerIn.totalTonHours = sums.totalTonHours;
    towerIn.unitCOP = s.power.unitCOP;
    towerIn.hybrid = in.hybridOn;
    towerIn.towerShare = in.hybridPercent;
    towerIn.peakLoad = s.peakLoad;
    towerIn.fullCoolingPeak = s.unreducedCoolingLoad;
    towerIn.coolingRange = in.coolingRange;
    towerIn.density = in.fluidDensity;
    towerIn.specificHeat = in.fluidSpecificHeat;
    const auto tower = sizeHybridTower(towerIn);
    if (!tower)
        return tower.error();
    s.tower = *tower;
    return s;
}

CalcResult<UnitTemperatures> sizingFluidTemperatures(const ZoneSizingInput &in, const ZoneSizingSums &sums)
{
    UnitTemperatureInput fluidIn;
    fluidIn.peakLoad = sums.peakLoad;
    fluidIn.flowPerTon = in.flowRate;
    fluidIn.hybrid = in.hybridOn;
    fluidIn.fullCoolingPeak = sums.unreducedCoolingLoad;
    fluidIn.enteringTemp = in.inletTemp;
    fluidIn.unitPower = sums.capacity.unitPower;
    fluidIn.density = in.fluidDensity;
    fluidIn.specificHeat = in.fluidSpecificHeat;
    return calculateUnitTemperatures(fluidIn);
}

CalcResult<BoreholeSizingResult> sizeBorehole(const BoreholeSizingInput &in)
{
    BoreholeSizingResult r;
    if (in.zones.empty()) {
        r.status = BoreholeSizingStatus::NoZones;
        return r;
    }

    const auto blocks = sumBlockLoads(in.zones);
    if (!blocks)
        return blocks.error();
    r.blocks = *blocks;
    if (!(r.blocks.peakLoad[0] > 0.0) && !(r.blocks.peakLoad[1] > 0.0)) {
        r.status = BoreholeSizingStatus::NoPositiveLoad;
        return r;
    }

    ZoneSizingInput zoneIn;
    zoneIn.zones = in.zones;
    zoneIn.blocks = r.blocks;
    zoneIn.hybridOn = in.hybridOn;
    zoneIn.hybridPercent = in.hybridPercent;
    zoneIn.inletTemp = in.inletTemp;
    zoneIn.flowRate = in.flowRate;
    zoneIn.fluidDensity = in.fluidDensity;
    zoneIn.fluidSpecificHeat = in.fluidSpecificHeat;
    zoneIn.coolingRange = in.coolingRange;
    zoneIn.extraPower = in.extraPower;
    CalcResult<ZoneSizingSums> summed = sumZonesForSizing(zoneIn);
    if (!summed)
        return summed.error();
    ZoneSizingSums sums = std::move(summed).take();
    const ModePair peakLoad = sums.peakLoad;
    r.unreducedCoolingLoad = sums.unreducedCoolingLoad;
    r.loadDays = sums.loadDays;
    r.power = sums.power;
    r.tower = sums.tower;

    const auto resistances = calculateGroundResistances(r.blocks.peakPeriod, in.boreholeDiameter / 12.0,
                                                        in.predictionYears, in.soilDiffusivity, in.soilConductivity);
    if (!resistances)
        return resistances.error();
    r.groundResistance = *resistances;

    const auto fluid = sizingFluidTemperatures(zoneIn, sums);
    if (!fluid)
        return fluid.error();
    r.fluid = *fluid;
    r.capacity = std::move(sums.capacity);

    // The length equation's inputs that stay fixed through the iteration.
    r.shortCircuit = shortCircuitFactor(in.boresPerLoop, in.flowRate);
    LengthInput lengthIn;
    lengthIn.boreResistance = in.boreholeResistance;
    lengthIn.shortCircuit = r.shortCircuit;
    lengthIn.peakLoad = peakLoad;
    lengthIn.annualLoad = r.tower.annualLoad;
    lengthIn.groundResistance = r.groundResistance;
    lengthIn.unitPower = r.capacity.unitPower;
    lengthIn.partLoad = r.loadDays.partLoad;
    lengthIn.groundTemp = {in.groundTemp, in.groundTemp};
    lengthIn.enteringTemp = in.inletTemp;
    lengthIn.leavingTemp = r.fluid.leavingTemp;

    PenaltyInput penaltyIn;
    penaltyIn.separation = in.boreSeparation;
    penaltyIn.rows = in.patternRows[0];
    penaltyIn.columns = in.patternRows[1];
    penaltyIn.alpha = in.soilDiffusivity;
    penaltyIn.k = in.soilConductivity;
    penaltyIn.years = in.predictionYears;
    penaltyIn.annualLoad = r.tower.annualLoad;

    const auto iteration = iterateLengths(lengthIn, penaltyIn);
    if (!iteration)
        return iteration.error();
    r.lengths = iteration->lengths;
    r.temperaturePenalty = iteration->temperaturePenalty;
    r.previousLengths = iteration->previousLengths;
    r.lengthChange = iteration->lengthChange;
    r.neighbourCounts = iteration->neighbourCounts;
    r.count = iteration->count;
    r.collapsed = iteration->collapsed;
    r.status = iteration->failed ? BoreholeSizingStatus::IterationFailed : BoreholeSizingStatus::Sized;
    return r;
}

} // namespace quenlo
