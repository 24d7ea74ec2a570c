#include "engine/boreholeSizing.h"

#include <cmath>

namespace quenlo {

namespace {

constexpr double kCollapsedLength = 1.0;   // ft: at or below it a mode needs no bore
constexpr double kLengthFloor = 0.000001;  // keeps the relative change defined
constexpr double kSettledChange = 0.001;   // relative change below which a length has settled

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
    auto runTemperaturePenalty = [&]() -> CalcError {
        penaltyIn.lengths = r.lengths;
        const auto penalty = calculateTemperaturePenalty(penaltyIn);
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

    // A slider run sizes the field for the cooling load the tower does not take.
    ModePair peakLoad = r.blocks.peakLoad;
    r.unreducedCoolingLoad = peakLoad[0];
    if (in.hybridOn)
        peakLoad[0] = r.unreducedCoolingLoad * (1.0 - in.hybridPercent / 100.0);

    const auto capacity = sumUnitCapacity(in.zones, r.blocks.peakPeriod);
    if (!capacity)
        return capacity.error();
    r.capacity = *capacity;

    const auto loadDays = sumLoadDays(in.zones, peakLoad, r.unreducedCoolingLoad, in.hybridOn);
    if (!loadDays)
        return loadDays.error();
    r.loadDays = *loadDays;

    const auto power = sumUnitPower(in.zones, peakLoad, r.capacity.unitPower, in.extraPower, in.hybridOn,
                                    in.hybridPercent, r.unreducedCoolingLoad);
    if (!power)
        return power.error();
    r.power = *power;

    const auto tonHours = sumLoadTonHours(in.zones);
    if (!tonHours)
        return tonHours.error();
    r.tonHours = *tonHours;

    HybridTowerInput towerIn;
    towerIn.tonHours = r.tonHours.tonHours;
    towerIn.unitCOP = r.power.unitCOP;
    towerIn.hybrid = in.hybridOn;
    towerIn.towerShare = in.hybridPercent;
    towerIn.peakLoad = peakLoad;
    towerIn.fullCoolingPeak = r.unreducedCoolingLoad;
    towerIn.coolingRange = in.coolingRange;
    towerIn.density = in.fluidDensity;
    towerIn.specificHeat = in.fluidSpecificHeat;
    const auto tower = sizeHybridTower(towerIn);
    if (!tower)
        return tower.error();
    r.tower = *tower;

    const auto resistances = calculateGroundResistances(r.blocks.peakPeriod, in.boreholeDiameter / 12.0,
                                                        in.predictionYears, in.soilDiffusivity,
                                                        in.soilConductivity);
    if (!resistances)
        return resistances.error();
    r.groundResistance = *resistances;

    UnitTemperatureInput fluidIn;
    fluidIn.peakLoad = peakLoad;
    fluidIn.flowPerTon = in.flowRate;
    fluidIn.hybrid = in.hybridOn;
    fluidIn.fullCoolingPeak = r.unreducedCoolingLoad;
    fluidIn.enteringTemp = in.inletTemp;
    fluidIn.unitPower = r.capacity.unitPower;
    fluidIn.density = in.fluidDensity;
    fluidIn.specificHeat = in.fluidSpecificHeat;
    const auto fluid = calculateUnitTemperatures(fluidIn);
    if (!fluid)
        return fluid.error();
    r.fluid = *fluid;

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
