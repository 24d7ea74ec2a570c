/*
 * Turns the window's stored English-unit inputs into a bore field sizing and a results record,
 * refusing inputs that cannot give a length. calculateBoreholeDesign checks the zones and their
 * block loads, rejects impossible inputs, builds the sizing input with sizingInputFor, runs
 * sizeBorehole and copies its outcome into the results and the tower state. It also flags loaded
 * modes that were left without a length. The remaining functions build message texts and the shown
 * ground temperature change.
 */
#include "design/borehole/frmBHDesignCalc.h"

#include "design/common/inputChecks.h"
#include "design/common/resultGuard.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4. When the rounding yields no qint16 the
// result is 0, which calculateBoreholeDesign refuses as an empty pattern.
int wholeRows(double rows)
{
    // A typed fraction of a row still lays the bores out on whole rows.
    const std::optional<qint16> r = roundHalfEvenInt16(rows);
    return r ? *r : 0;
}

// A refusal carries only its status and text; the results stay at their defaults.
CalculateOutcome refused(const QString &text)
{
    CalculateOutcome out;
    out.status = CalculateStatus::Refused;
    out.refusal = text;
    return out;
}

// Turns a sizing error into its message text.
CalculateOutcome refused(CalcError error) { return refused(QString::fromUtf8(calcErrorText(error))); }

// The shortest bore the results can show: half their last digit in metres (0.05 m).
constexpr double kShortestShownBore = 0.05 / units::kMetresPerFoot;
// Rows the sizing can lay out in each direction.
constexpr double kMostRows = 32767.0;

// An input no ground, fluid or bore field can have, named for the message; empty when all
// are possible.
QString impossibleBoreholeInput(const BoreholeDesignInputs &in, const HybridTowerState &tower, bool hybridOn)
{
    using enum InputNeed;
    // The tower pump and fan powers need checking only when the tower takes a nonzero share of the
    // cooling.
    const bool towerRuns = hybridOn && tower.hybridPercent != 0;
    // Separation matters only when a direction has more than one row. A 1 by 1 field needs none,
    // while 1.5 rows rounds to 2 and does need a separation.
    const bool severalBores = !(in.patternRows[0] < 1.5 && in.patternRows[1] < 1.5);
    const QString impossible = impossibleInput({
        {in.soilConductivity, "soil thermal conductivity"},
        {in.soilDiffusivity, "soil thermal diffusivity"},
        {in.flowRate, "system flow rate"},
        {in.fluidSpecificHeat, "fluid specific heat"},
        {in.fluidDensity, "fluid density"},
        {in.boreholeDiameter, "borehole diameter"},
        {in.boreSeparation, "borehole separation", Positive, severalBores},
        {double(in.boresPerLoop), "number of bores per parallel circuit", AtLeastOne},
        {in.predictionYears, "prediction time"},
        {in.extraPower[0], "required input power of the circulation pumps", NotNegative},
        {in.extraPower[2], "additional power", NotNegative},
        {in.extraPower[3], "required input power of the cooling tower pump", NotNegative, towerRuns},
        {in.extraPower[5], "required input power of the cooling tower fan", NotNegative, towerRuns},
    });
    if (!impossible.isEmpty())
        return impossible;
    // The negated comparison also refuses NaN. The limit sits at 32767.5 so that every count
    // rounding to 32767 passes: 32767.4 passes and 32767.5 is refused.
    for (double rows : in.patternRows)
        if (!(rows < kMostRows + 0.5))
            return QStringLiteral("The bore pattern may have at most %1 rows each way.").arg(int(kMostRows));
    return {};
}

} // namespace

// Copies the inputs as they are except the rows, which are rounded. zones is only viewed, so the
// caller's zones must outlive the returned input.
BoreholeSizingInput sizingInputFor(const BoreholeDesignInputs &in, const HybridTowerState &tower,
                                   std::span<const Zone> zones, bool hybridOn)
{
    BoreholeSizingInput s;
    s.zones = zones;
    s.hybridOn = hybridOn;
    s.hybridPercent = tower.hybridPercent;
    s.inletTemp = in.inletTemp;
    s.flowRate = in.flowRate;
    s.fluidDensity = in.fluidDensity;
    s.fluidSpecificHeat = in.fluidSpecificHeat;
    s.coolingRange = tower.coolingRange;
    s.extraPower = in.extraPower;
    s.groundTemp = in.groundTemp;
    s.soilConductivity = in.soilConductivity;
    s.soilDiffusivity = in.soilDiffusivity;
    s.boreholeResistance = in.boreholeResistance;
    s.boreholeDiameter = in.boreholeDiameter;
    s.boresPerLoop = in.boresPerLoop;
    s.patternRows = {wholeRows(in.patternRows[0]), wholeRows(in.patternRows[1])};
    s.boreSeparation = in.boreSeparation;
    s.predictionYears = in.predictionYears;
    return s;
}

CalculateOutcome calculateBoreholeDesign(const BoreholeDesignInputs &inputs, const HybridTowerState &tower,
                                         std::span<const Zone> zones, bool hybridOn)
{
    CalculateOutcome out;
    // No zones is a status of its own, with no refusal text.
    if (zones.empty()) {
        out.status = CalculateStatus::NoZones;
        return out;
    }
    const auto blocks = sumBlockLoads(zones);
    if (!blocks)
        return refused(blocks.error());
    // Negated comparisons count NaN peaks as not positive; at least one mode must carry a load.
    if (!(blocks->peakLoad[0] > 0.0) && !(blocks->peakLoad[1] > 0.0)) {
        out.status = CalculateStatus::NoPositiveLoad;
        return out;
    }

    // Inputs that would give a length from a zero divisor or an empty field.
    if (!(inputs.boreholeResistance > 0.0))
        return refused(QStringLiteral(
            "The borehole thermal resistance must be greater than zero. Check that the pipes fit in the "
            "borehole and that the pipe, borehole and grout values on the U-Tube page are greater than zero."));
    if (const QString impossible = impossibleBoreholeInput(inputs, tower, hybridOn); !impossible.isEmpty())
        return refused(impossible);
    const BoreholeSizingInput sizing = sizingInputFor(inputs, tower, zones, hybridOn);
    // Rows that round to zero or below, such as 0.4, leave no bores.
    if (sizing.patternRows[0] < 1 || sizing.patternRows[1] < 1)
        return refused(CalcError::EmptyBorePattern);

    const auto sized = sizeBorehole(sizing);
    if (!sized)
        return refused(sized.error());
    const BoreholeSizingResult &r = *sized;
    // sizeBorehole can reach the same empty cases itself; they map to the same statuses.
    if (r.status == BoreholeSizingStatus::NoZones || r.status == BoreholeSizingStatus::NoPositiveLoad) {
        out.status
            = r.status == BoreholeSizingStatus::NoZones ? CalculateStatus::NoZones : CalculateStatus::NoPositiveLoad;
        return out;
    }

    // So many bores that each one's share of the length shows as nothing.
    const double bores = double(sizing.patternRows[0]) * double(sizing.patternRows[1]);
    // For example, 500 ft over 10,000 bores is 0.05 ft each, below the shortest shown bore of
    // about 0.16 ft, so the sizing is refused.
    for (double length : r.lengths)
        if (length > 0.0 && length / bores < kShortestShownBore)
            return refused(QStringLiteral("The bore pattern has too many bores for these loads: each bore would be "
                                          "shorter than %1 ft. Use fewer rows.")
                               .arg(kShortestShownBore, 0, 'f', 2));

    BoreholeDesignResults &res = out.results;
    res.blockLoads = r.blocks.blockLoad;
    res.peakLoad = r.blocks.peakLoad;
    res.peakPeriod = r.blocks.peakPeriod;
    res.unitPower = r.capacity.unitPower;
    res.totalCapacity = r.capacity.installedCapacity;
    res.partLoadFactor = r.loadDays.partLoad;
    res.groundResistance = r.groundResistance;
    res.outletTemp = r.fluid.leavingTemp;
    res.unitCOP = r.power.unitCOP;
    res.systemCOP = r.power.systemCOP;
    res.systemFlow = r.fluid.loopFlow;
    res.lengths = r.lengths;
    res.temperaturePenalty = r.temperaturePenalty;
    res.previousLengths = r.previousLengths;
    res.lengthChange = r.lengthChange;
    res.neighbourCounts = r.neighbourCounts;
    res.annualGroundLoad = r.tower.annualLoad;
    res.unreducedCoolingLoad = r.unreducedCoolingLoad;
    res.annualTonHours = r.tower.totalTonHours;
    res.count = r.count;
    out.tower = r.tower.tower;
    // Any status other than Sized still returns its results, marked IterationFailed.
    out.status = r.status == BoreholeSizingStatus::Sized ? CalculateStatus::Sized : CalculateStatus::IterationFailed;
    // Even a finished sizing is refused when a key result is unsound.
    if (const QString unsound
        = unsoundResult({{"ground resistance", res.groundResistance, ResultKind::Resistance},
                         {"bore length", res.lengths, ResultKind::Length},
                         {"unit outlet temperature", res.outletTemp, ResultKind::Temperature},
                         {"ground temperature change", res.temperaturePenalty, ResultKind::Temperature}});
        !unsound.isEmpty())
        return refused(unsound);

    // A mode whose ground load is positive needs a length; when the iteration gave it none
    // (the length came out at 1 ft or less, or below zero) the designer must be told.
    if (r.count < kMaxSizingPasses) {
        // Only the ground's share of the cooling peak needs a length. For example, 100 with a 30%
        // tower share leaves 70. The check runs only when the iteration stopped before its pass
        // limit.
        ModePair groundLoad = res.peakLoad;
        if (hybridOn)
            groundLoad[0] *= 1.0 - tower.hybridPercent / 100.0;
        out.unsizedLoadedMode = unsizedLoadedModes(groundLoad, res.lengths);
    }
    return out;
}

QString unsizedModeMessage(const std::array<bool, 2> &unsized)
{
    return unsizedModeWarning(unsized, QStringLiteral("bore length"), QStringLiteral("length"));
}

QString groundChangeText(double penalty, bool metric)
{
    // The sign is flipped for display, and metric converts the value as a temperature difference,
    // not as a temperature.
    const double shown = metric ? -units::toKelvinDifference(penalty) : -penalty;
    const QString text = formatNumber(shown, u"###0.0");
    // A plus sign goes only on a value whose text shows a nonzero digit, so 0.04 shows as 0.0 with
    // no sign.
    const bool nonZero = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
    return shown > 0.0 && nonZero ? u'+' + text : text;
}

// The iteration count is appended so the designer sees how far the sizing went.
QString calculationFailedMessage(int count)
{
    return QStringLiteral("Calculation Failed!!  iterations=") + QString::number(count);
}

} // namespace quenlo
