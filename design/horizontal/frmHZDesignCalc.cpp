#include "design/horizontal/frmHZDesignCalc.h"

#include "design/common/inputChecks.h"
#include "design/common/resultGuard.h"
#include "design/horizontal/hzTrenchField.h"
#include "engine/boreholeSizing.h"
#include "engine/units.h"

#include <cmath>

namespace quenlo {

namespace {

constexpr double kSlinkyBase = 250.0; // ft of straight pipe the correlation is given for
constexpr int kOnePipe = 2;           // pipe arrangement of a single pipe

HorizontalCalculateOutcome refused(const QString &text)
{
    HorizontalCalculateOutcome out;
    out.status = HorizontalCalculateStatus::Refused;
    out.refusal = text;
    return out;
}

HorizontalCalculateOutcome refused(CalcError error) { return refused(QString::fromUtf8(calcErrorText(error))); }

struct InputRule
{
    bool (*fails)(const HorizontalDesignInputs &);
    const char *message;
};

// Inputs that would give a length from a zero divisor, an empty field or an impossible soil
// or fluid. Each comparison is written so that a value that is not a number fails too.
const InputRule kInputRules[] = {
    {[](const HorizontalDesignInputs &in) {
         return in.configurationType < 0 || in.configurationType > kLastConfigurationType;
     },
     "The trench configuration is not one of the five layouts."},
    {[](const HorizontalDesignInputs &in) { return in.trenchCount < 1; }, "The number of trenches must be at least 1."},
    {[](const HorizontalDesignInputs &in) {
         return in.pipesPerTrench < 1 || in.pipesPerTrench % trenchColumnCount(in.configurationType) != 0;
     },
     "The number of pipes per trench must be at least 1 and fill every column of pipes in the trench."},
    {[](const HorizontalDesignInputs &in) { return !(in.predictionYears > 0.0); },
     "The prediction time must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.soilConductivity > 0.0); },
     "The soil thermal conductivity must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.soilDiffusivity > 0.0); },
     "The soil thermal diffusivity must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.flowRate > 0.0); },
     "The system flow rate must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.fluidSpecificHeat > 0.0); },
     "The fluid specific heat must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.fluidDensity > 0.0); },
     "The fluid density must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.pipeDiameter[0] > 0.0) || !(in.pipeDiameter[1] > 0.0); },
     "The inner and outer pipe diameters must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.trenchLayout[1] > 0.0); },
     "The trench depth must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return isSlinky(in.configurationType) && !(in.slinkyLoop[0] > 0.0); },
     "The loop pitch must be greater than zero."},
    {[](const HorizontalDesignInputs &in) { return !(in.pipeDiameter[1] < in.pipeDiameter[0]); },
     "The inner pipe diameter must be smaller than the outer pipe diameter."},
};

// The top layer of a straight-pipe trench lies below the ground.
bool pipesBelowGround(const HorizontalDesignInputs &in)
{
    if (isSlinky(in.configurationType))
        return true;
    const int layers = in.pipesPerTrench / trenchColumnCount(in.configurationType);
    // A top layer at the surface (within the rounding of the depth) is allowed: the field
    // puts such a pipe at its image's place.
    return in.trenchLayout[1] - (layers - 1) * in.pipeSeparation[0] / units::kInchesPerFoot > -kSamePlaceFt;
}

// The values the rules above leave, by the need each has.
QString impossibleTrenchInput(const HorizontalDesignInputs &in)
{
    using enum InputNeed;
    const bool slinky = isSlinky(in.configurationType);
    const int columns = trenchColumnCount(in.configurationType);
    const bool layers = !slinky && in.pipesPerTrench / columns > 1;
    return impossibleInput({
        {in.soilDiffusivity, "soil thermal diffusivity"},
        {in.pipeResistance, "pipe resistance", NotNegative, !slinky},
        {in.airTempSwing, "air temperature swing", NotNegative},
        {in.trenchLayout[0], "separation between trenches", Positive, in.trenchCount > 1},
        {in.pipeSeparation[0], "vertical pipe separation", Positive, layers},
        {in.pipeSeparation[1], "horizontal pipe separation", Positive, !slinky && (columns > 1 || (layers && in.pipeOffset))},
        {in.slinkyLoop[1], "loop diameter", Positive, slinky},
        {in.pumpPower[0], "required input power of the circulation pumps", NotNegative},
        {in.pumpPower[2], "additional power", NotNegative},
    });
}

} // namespace

QString horizontalInputRefusal(const HorizontalDesignInputs &in)
{
    for (const InputRule &rule : kInputRules) {
        if (rule.fails(in))
            return QString::fromUtf8(rule.message);
    }
    if (const QString impossible = impossibleTrenchInput(in); !impossible.isEmpty())
        return impossible;
    // Layers of pipes deeper than the trench would lie above the ground.
    if (!pipesBelowGround(in))
        return QStringLiteral("The pipes must lie below the ground: make the trench deeper or the vertical pipe "
                              "separation smaller.");
    return QString();
}

HorizontalCalculateOutcome calculateHorizontalDesign(const HorizontalDesignInputs &in,
                                                     const HorizontalTowerState &towerState,
                                                     std::span<const Zone> zones, bool hybridOn)
{
    HorizontalCalculateOutcome out;
    if (zones.empty()) {
        out.status = HorizontalCalculateStatus::NoZones;
        return out;
    }
    const auto blocks = sumBlockLoads(zones);
    if (!blocks)
        return refused(blocks.error());
    if (!(blocks->peakLoad[0] > 0.0) && !(blocks->peakLoad[1] > 0.0)) {
        out.status = HorizontalCalculateStatus::NoPositiveLoad;
        return out;
    }
    if (const QString refusal = horizontalInputRefusal(in); !refusal.isEmpty())
        return refused(refusal);

    HorizontalDesignResults &r = out.results;
    r.blockLoad = blocks->blockLoad;
    r.peakLoadByMode = blocks->peakLoad;
    r.peakPeriodByMode = blocks->peakPeriod;

    // A slider run sizes the field for the cooling load the tower does not take; a button
    // run has reset the tower's share to 0 first.
    ZoneSizingInput zoneIn;
    zoneIn.zones = zones;
    zoneIn.blocks = *blocks;
    zoneIn.hybridOn = hybridOn;
    zoneIn.hybridPercent = hybridOn ? towerState.hybridPercent : 0;
    zoneIn.inletTemp = in.inletTemp;
    zoneIn.flowRate = in.flowRate;
    zoneIn.fluidDensity = in.fluidDensity;
    zoneIn.fluidSpecificHeat = in.fluidSpecificHeat;
    zoneIn.coolingRange = towerState.coolingRange;
    zoneIn.extraPower = in.pumpPower;
    const auto sums = sumZonesForSizing(zoneIn);
    if (!sums)
        return refused(sums.error());
    const ModePair peakLoad = sums->peakLoad;
    r.unitPowerByMode = sums->capacity.unitPower;
    r.totalCapacityByMode = sums->capacity.installedCapacity;
    r.partLoadFactorByMode = sums->loadDays.partLoad;
    r.ratedPowerByMode = sums->power.ratedPower;
    r.unitCOPByMode = sums->power.unitCOP;
    r.systemCOPByMode = sums->power.systemCOP;
    r.annualGroundLoad = sums->tower.annualLoad;
    r.tonHoursByMode = sums->tower.totalTonHours;
    out.tower = sums->tower.tower;

    const auto fluid = sizingFluidTemperatures(zoneIn, *sums);
    if (!fluid)
        return refused(fluid.error());
    r.systemFlowByMode = fluid->loopFlow;
    r.outletTempByMode = fluid->leavingTemp;

    // The two pipes of a loop count as one pipe of twice the cross-section, its resistance
    // halved for the two in parallel. Worked on copies: the window's diameters stay as typed.
    const bool slinky = isSlinky(in.configurationType);
    double pipeResistance = in.pipeResistance;
    std::array<double, 2> pipeDiameter = in.pipeDiameter;
    if (slinky) {
        const auto single = calculatePipeResistance(kOnePipe, in.flowRegime, pipeDiameter[0], pipeDiameter[1]);
        if (!single)
            return refused(single.error());
        out.pipeResistanceAfter = *single;
        for (double &d : pipeDiameter)
            d *= std::sqrt(2.0);
        const auto loop = calculatePipeResistance(kOnePipe, in.flowRegime, pipeDiameter[0], pipeDiameter[1]);
        if (!loop)
            return refused(loop.error());
        pipeResistance = *loop / 2.0;
    }

    TrenchLayout layout;
    layout.configurationType = in.configurationType;
    layout.pipesPerTrench = in.pipesPerTrench;
    layout.trenchDepth = in.trenchLayout[1];
    layout.pipeSeparation = in.pipeSeparation;
    layout.loopDiameter = in.slinkyLoop[1];
    layout.offset = in.pipeOffset;
    layout.outerDiameter = pipeDiameter[0];
    auto field
        = trenchFieldResponse(layout, in.soilDiffusivity, in.soilConductivity, in.predictionYears, r.peakPeriodByMode);
    if (!field)
        return refused(field.error());
    out.field = *field;
    r.groundResistance = out.field.groundResistance;

    const auto groundTemp
        = groundTempAtDepth(out.field.meanDepth, in.soilDiffusivity, in.extremeDay, in.groundTemp, in.airTempSwing);
    if (!groundTemp)
        return refused(groundTemp.error());
    r.groundTempAtPipes = *groundTemp;

    // The length equation's inputs that stay fixed through the iteration. The pipe takes
    // the place of the borehole, with no short-circuit between legs.
    LengthInput lengthIn;
    lengthIn.boreResistance = pipeResistance;
    lengthIn.shortCircuit = 1.0;
    lengthIn.peakLoad = peakLoad;
    lengthIn.annualLoad = r.annualGroundLoad;
    lengthIn.groundResistance = r.groundResistance;
    lengthIn.unitPower = r.unitPowerByMode;
    lengthIn.partLoad = r.partLoadFactorByMode;
    lengthIn.groundTemp = r.groundTempAtPipes;
    lengthIn.enteringTemp = in.inletTemp;
    lengthIn.leavingTemp = r.outletTempByMode;

    // The trenches form one row; their centre separation stands for the bore separation.
    PenaltyInput penaltyIn;
    penaltyIn.separation = in.trenchLayout[0];
    penaltyIn.rows = in.trenchCount;
    penaltyIn.columns = 1;
    penaltyIn.alpha = in.soilDiffusivity;
    penaltyIn.k = in.soilConductivity;
    penaltyIn.years = in.predictionYears;
    penaltyIn.annualLoad = r.annualGroundLoad;

    const auto iteration = iterateLengths(lengthIn, penaltyIn);
    if (!iteration)
        return refused(iteration.error());
    r.lengthByMode = iteration->lengths;
    r.penaltyByMode = iteration->temperaturePenalty;
    r.neighbourCount = iteration->neighbourCounts;
    r.count = iteration->count;
    const bool failed = iteration->failed;

    // A loop's straight-pipe length becomes a trench length. The correlation's second axis
    // is the part-load factor as a percentage.
    if (slinky) {
        for (int m = 0; m < kModes; ++m) {
            r.slinkyFactor[m] = r.partLoadFactorByMode[m] > 0.0
                ? slinkyLengthFactor(in.slinkyLoop[0], r.partLoadFactorByMode[m] * 100.0)
                : 0.0;
            r.lengthByMode[m] = r.lengthByMode[m] / kSlinkyBase * r.slinkyFactor[m];
        }
    }
    // Decided on the lengths the designer is shown: the loop correction shortens one mode
    // more than the other and may turn their order round. Equal lengths: heating governs.
    r.coolingGoverns = r.lengthByMode[0] > r.lengthByMode[1];
    r.totalPipeLength
        = totalPipeLength(in.configurationType, r.lengthByMode, in.slinkyLoop[0], in.slinkyLoop[1], ModePair{});

    const ModePair pipeResistanceShown{out.pipeResistanceAfter.value_or(pipeResistance), 0.0};
    if (const QString unsound
        = unsoundResult({{"ground resistance", r.groundResistance, ResultKind::Resistance},
                         {"pipe resistance", pipeResistanceShown, ResultKind::Resistance},
                         {"length", r.lengthByMode, ResultKind::Length},
                         {"pipe length", r.totalPipeLength, ResultKind::Length},
                         {"unit outlet temperature", r.outletTempByMode, ResultKind::Temperature},
                         {"ground temperature at the pipes", r.groundTempAtPipes, ResultKind::Temperature},
                         {"ground temperature change", r.penaltyByMode, ResultKind::Temperature}});
        !unsound.isEmpty())
        return refused(unsound);

    // A mode that carries a ground load needs a length; when it got none the designer must
    // be told rather than shown 0.
    if (r.count < kMaxSizingPasses)
        out.unsizedLoadedMode = unsizedLoadedModes(peakLoad, r.lengthByMode);
    out.status = failed ? HorizontalCalculateStatus::IterationFailed : HorizontalCalculateStatus::Sized;
    return out;
}

QString unsizedTrenchModeMessage(const std::array<bool, 2> &unsized)
{
    return unsizedModeWarning(unsized, QStringLiteral("trench length"), QStringLiteral("pipe length"));
}

HorizontalResultRow horizontalResultRow(const HorizontalDesignInputs &in, const HorizontalTowerState &tower,
                                        const HorizontalDesignResults &r, int mode)
{
    HorizontalResultRow row;
    const double length = r.lengthByMode[mode];
    const double pipes = in.pipesPerTrench;
    const double trenches = in.trenchCount;
    row.totalTrenchLength = pipes != 0.0 ? length / pipes : 0.0;
    row.singleTrenchLength = pipes != 0.0 && trenches != 0.0 ? length / (pipes * trenches) : 0.0;
    row.totalPipeLength = r.totalPipeLength[mode];
    row.pipePerTrench = trenches != 0.0 ? r.totalPipeLength[mode] / trenches : 0.0;
    row.inletTemp = in.inletTemp[mode];
    row.outletTemp = r.outletTempByMode[mode];
    row.totalCapacity = r.totalCapacityByMode[mode];
    row.peakLoad = r.peakLoadByMode[mode];
    row.systemFlow = r.systemFlowByMode[mode];
    row.groundChange = -r.penaltyByMode[mode];
    row.peakDemand = r.unitPowerByMode[mode] + in.pumpPower[0] + in.pumpPower[2];
    // The tower's pump and fan run in cooling only, and only while it takes a share.
    if (mode == 0 && tower.hybridPercent != 0)
        row.peakDemand += in.pumpPower[3] + in.pumpPower[5];
    row.unitCOP = r.unitCOPByMode[mode];
    row.systemCOP = r.systemCOPByMode[mode];
    return row;
}

} // namespace quenlo
