/*
 * Sizes coil or slinky circuits laid in a water body and prepares the numbers the surface water
 * window shows. calculateSurfaceWaterDesign first sums the zones' loads and refuses inputs that no
 * sizing can use. It then takes unit capacity, power and fluid temperatures from the shared engine
 * and fixes the parallel circuits and flows. Next it iterates the approach temperature with the
 * header temperature changes, finds circuit length from the cubic or linear fits and adds the head
 * losses. Any failing step returns a Refused outcome that carries a message instead of results.
 * All sizing is in English units; shownResult converts only for display, and the soil and inlet
 * helpers serve the window's own checks.
 */
#include "design/surfacewater/frmSWDesignCalc.h"

#include "design/common/inputChecks.h"
#include "design/common/resultGuard.h"

#include "engine/units.h"

#include <cmath>

namespace quenlo {

namespace {

// One ton of load in kBtu/h; dividing a load by it gives tons, e.g. 120 kBtu/h is 10 tons.
constexpr double kTon = 12.0; // kBtu/h
constexpr double kKwToKbtuh = units::kKbtuhPerKw;
// The fit tables give length per ton at this flow, so the length step rescales the fitted value
// from this flow to the design flow.
constexpr double kFitFlowPerTon = 3.0; // the flow the fits were made at, gpm per ton
// 60 min per hour, 0.1337 ft³ per gallon, 1000 Btu per kBtu.
constexpr double kWaterSide = 60.0 * 0.1337;
constexpr double kBtuPerKbtu = 1000.0;
// Limits on the approach iteration: at most this many passes, ending once the relative change
// falls to this fraction or below.
constexpr int kMaxApproachPasses = 5;
constexpr double kApproachTolerance = 0.05;

// Cooling (cubic up to here) and heating (cubic from here up) approach limits, °F.
constexpr double kCoolingCubicLimit = 13.0;
constexpr double kHeatingCubicLimit = -9.0;

// Heat rejected to the loop is negative: the cooling load leaves the heat pumps with
// the fluid, the heating load is taken from it.
constexpr double modeSign(int mode) { return mode == 0 ? -1.0 : 1.0; }

// Cubic length-per-ton fits indexed [circuit style][mode][pipe size], each given as constant,
// linear, square and cube coefficients in the approach temperature; lengthPerTon evaluates them.
const CubicFitTable kCubic = {{
    // coil
    {{{{{1442.824, -270.23656, 22.95499, -0.70557},
        {1224.5566, -215.01288, 17.54685, -0.5215},
        {992.0057, -157.0728, 12.3361, -0.3643},
        {750.2788, -95.4344, 6.155266, -0.14576}}},
      {{{970.35714, 205.05952, 21.25, 0.8333333},
        {966.6667, 222.9365, 25.5952, 1.11111},
        {939.642857, 222.04365, 25.65476, 1.11111},
        {894.40476, 213.82937, 25.17857, 1.11111}}}}},
    // slinky; the 1 1/4 in. cooling cubic term is kept exactly as the fit was published
    {{{{{846.433035, -96.73363, 4.352679, -0.052083},
        {829.8392857, -116.57738, 7.946429, -0.20833},
        {715.441964, -95.55804, 6.27232, -0.16525},
        {589.00893, -71.324404, 4.41964, -0.1041667}}},
      {{{787.02381, 166.56746, 17.380952, 0.69444},
        {773.095238, 176.30952, 19.7619, 0.833333},
        {744.16666, 172.5595, 19.58333, 0.833333},
        {774.16666, 200.6151, 24.7024, 1.11111}}}}},
}};

// Linear fits with the same indexing as kCubic, given as intercept and slope; used where
// usesCubicFit places the approach outside the cubic range.
const LinearFitTable kLinear = {{
    {{{{{312.0, -4.0}, {300.0, -3.84617}, {288.0, -3.6923}, {276.0, -3.5385}}},
      {{{273.75, 3.75}, {256.64, 3.516}, {239.54, 3.2824}, {228.124, 3.1249}}}}},
    {{{{{252.0, -3.23085}, {240.0, -3.07702}, {227.9987, -2.9229}, {216.0, -2.76936}}},
      {{{216.735, 2.9706}, {205.3235, 2.8137}, {193.91177, 2.65686}, {182.323, 2.4804}}}}},
}};

// Diffusivity per soil type index; soilDiffusivityFor checks the index before reading this table.
constexpr std::array<double, kSoilTypes> kSoilDiffusivity{0.26, 0.6, 0.96};

// Builds an outcome with the Refused status and the message; its results stay default-constructed,
// so callers should read only the refusal.
SWCalculateOutcome refused(const QString &text)
{
    SWCalculateOutcome out;
    out.status = SWCalculateStatus::Refused;
    out.refusal = text;
    return out;
}

// Turns a CalcError into its text so that every refusal reaches the caller as one message.
SWCalculateOutcome refused(CalcError error) { return refused(QString::fromUtf8(calcErrorText(error))); }

const char *modeName(int mode) { return mode == 0 ? "cooling" : "heating"; }

// True only when the values of both modes are finite; a NaN or infinity in either one fails.
bool finite(const ModePair &p) { return std::isfinite(p[0]) && std::isfinite(p[1]); }

// The header temperature changes of one mode for a loop fluid at t: in water [0], then
// in soil [1], the branch part first in each. The caller has made sure that a loop with
// flow has at least one primary line.
ModePair headerTemperatureChange(const SurfaceWaterDesignInputs &in, double q, double t, int m)
{
    // With no flow nothing crosses the headers, and returning early also avoids dividing by zero
    // flow below.
    if (q == 0.0)
        return {0.0, 0.0};
    const double np = in.headerLines[0];
    const double nb = in.headerLines[1];
    const auto &len = in.headerLength;
    // Each term below is length times factor times (surrounding temperature minus the fluid
    // temperature reached so far), divided by the flow in that run, so later runs see fluid
    // already warmed or cooled by the earlier ones.
    const double primaryFlow = q / np;

    double branchWater = 0.0;
    // Branch terms apply only with at least one branch line; the branch water temperatures sit at
    // m + 2 in headerWaterTemp.
    if (nb > 0)
        branchWater = len[2] * in.headerWaterFactor[1] * (in.headerWaterTemp[m + 2] - t) / (q / nb);
    const double primaryWater
        = len[0] * in.headerWaterFactor[0] * (in.headerWaterTemp[m] - (t + branchWater)) / primaryFlow;
    const double inWater = branchWater + primaryWater;

    const double ts = in.correctedSoilTemp[m];
    double branchSoil = 0.0;
    // The soil terms start from the fluid temperature after the whole water part, branch first and
    // then primary, in the same order as the water terms.
    if (nb > 0)
        branchSoil = len[3] * in.headerSoilFactor[1] * (ts - (t + inWater)) / (primaryFlow / nb);
    const double primarySoil = len[1] * in.headerSoilFactor[0] * (ts - (t + inWater + branchSoil)) / primaryFlow;
    return {inWater, primarySoil + branchSoil};
}

// An input no fluid, header or circuit can have, named for the message; empty when all are
// possible.
QString impossibleSurfaceWaterInput(const SurfaceWaterDesignInputs &in)
{
    using enum InputNeed;
    // The branch entries below are given this flag, which is true only when branch lines exist.
    const bool branch = in.headerLines[1] > 0;
    return impossibleInput({
        {in.flowRate, "design system flow rate"},
        {in.specificHeat, "fluid specific heat"},
        {in.fluidDensity, "fluid density"},
        {in.minflowRate[0], "cooling minimum circuit flow rate", NotNegative},
        {in.minflowRate[1], "heating minimum circuit flow rate", NotNegative},
        {in.circuitLossPer100[0], "cooling circuit head loss per 100", NotNegative},
        {in.circuitLossPer100[1], "heating circuit head loss per 100", NotNegative},
        {in.extraEqvLength, "additional equivalent length", NotNegative},
        {in.headerLength[0], "primary header length in water", NotNegative},
        {in.headerLength[1], "primary header length in soil", NotNegative},
        {in.headerLength[2], "branch header length in water", NotNegative, branch},
        {in.headerLength[3], "branch header length in soil", NotNegative, branch},
        {in.headerLossPer100[0], "cooling primary header head loss per 100", NotNegative},
        {in.headerLossPer100[1], "heating primary header head loss per 100", NotNegative},
        {in.headerLossPer100[2], "cooling branch header head loss per 100", NotNegative, branch},
        {in.headerLossPer100[3], "heating branch header head loss per 100", NotNegative, branch},
        {in.headerWaterFactor[0], "primary header factor in water", NotNegative},
        {in.headerSoilFactor[0], "primary header factor in soil", NotNegative},
        {in.headerWaterFactor[1], "branch header factor in water", NotNegative, branch},
        {in.headerSoilFactor[1], "branch header factor in soil", NotNegative, branch},
        {in.extraKW[0], "required input power of the circulation pumps", NotNegative},
        {in.extraKW[2], "additional power", NotNegative},
    });
}

} // namespace

// ---------------------------------------------------------------- fits

const CubicFitTable &cubicCoefficients() { return kCubic; }
const LinearFitTable &linearCoefficients() { return kLinear; }

// Cooling uses the cubic fit up to an approach of 13 °F and heating from -9 °F up; outside these
// the linear fit applies. A cooling approach of 10 takes the cubic fit, 15 the linear one.
bool usesCubicFit(int mode, double approach)
{
    return mode == 0 ? approach <= kCoolingCubicLimit : approach >= kHeatingCubicLimit;
}

// Length per ton at approach a; the style, mode and size indexes are not checked here, so callers
// must keep them in range, as calculateSurfaceWaterDesign does. Example: coil cooling, size index
// 0, a = 15 uses the linear fit, giving 312 - 4 × 15 = 252.
double lengthPerTon(int style, int mode, int size, double a)
{
    if (usesCubicFit(mode, a)) {
        const auto &c = kCubic[style][mode][size];
        return c[0] + c[1] * a + c[2] * a * a + c[3] * a * a * a;
    }
    const auto &l = kLinear[style][mode][size];
    return l[0] + l[1] * a;
}

// ---------------------------------------------------------------- what the results show

namespace {

// One row per result in SWResult order, because resultRow indexes this array by the enum value;
// each row gives the result, its label name, two numeric fields and the display format.
constexpr std::array<SWResultRow, kSWResultCount> kResultRows{{
    {SWResult::TotalLength, "CATotalLengthLabel", 2104, 2105, "###0.0"},
    {SWResult::CircuitLength, "CALoopLengthLabel", 3102, 3103, "###0.0"},
    {SWResult::ParallelCircuits, "CALoopNumberLabel", 0, 3104, "###0"},
    {SWResult::MaxParallelCircuits, "CAMaxParallelLoopNumberLabel", 0, 3105, "###0"},
    {SWResult::ApproachTemp, "CAApproachTempLabel", 3106, 3107, "###0.0"},
    {SWResult::UnitInlet, "CAUnitInletLabel", 2109, 2110, "###0.0"},
    {SWResult::UnitOutlet, "CAUnitOutletLabel", 2111, 2112, "###0.0"},
    {SWResult::TotalCapacity, "CATotalCapacityLabel", 2122, 2123, "###0.0"},
    {SWResult::PeakLoad, "CAPeakLoadLabel", 2113, 2114, "###0.0"},
    {SWResult::PeakDemand, "CAPeakDemandLabel", 0, 2115, "###0.0"},
    {SWResult::PumpEfficiency, "CAPumpCOPLabel", 2116, 9102, "###0.0"},
    {SWResult::SystemEfficiency, "CASystemCOPLabel", 2118, 9103, "###0.0"},
    {SWResult::SystemFlow, "CAFlowRateLabel", 2120, 2121, "###0.0"},
    {SWResult::PrimaryHeaderFlow, "CAPrimaryHeaderFlowRateLabel", 3114, 3115, "###0.0"},
    {SWResult::BranchHeaderFlow, "CABranchHeaderFlowRateLabel", 3116, 3117, "###0.0"},
    {SWResult::CircuitFlow, "CACircuitFlowRateLabel", 3118, 3119, "###0.0"},
    {SWResult::CircuitLoss, "CALoopLossLabel", 3108, 3109, "###0.0"},
    {SWResult::HeaderLoss, "CAHeaderLossLabel", 3110, 3111, "###0.0"},
    {SWResult::TotalLoss, "CATotalLossLabel", 3112, 3113, "###0.0"},
}};

} // namespace

const SWResultRow &resultRow(SWResult id) { return kResultRows[std::size_t(id)]; }

// Returns result id for mode m in the units on screen. Lengths, flows and loads are multiplied by
// a factor and temperatures go through toCelsius. The approach is a difference, so it is only
// scaled by 5/9: 18 °F shows as 10. Peak demand is kW in both systems and is not converted.
double shownResult(SWResult id, int m, const SurfaceWaterDesignResults &r, const SurfaceWaterDesignInputs &in,
                   bool metric)
{
    using namespace units;
    const double feet = metric ? kMetresPerFoot : 1.0;
    const double gallons = metric ? kLitresPerGallon : 1.0;
    const double kbtuh = metric ? kKwPerKbtuh : 1.0;
    const auto temperature = [metric](double f) { return metric ? toCelsius(f) : f; };
    // EER in English units for cooling; heating is always shown as COP.
    const double efficiency = (!metric && m == 0) ? kEerPerCop : 1.0;
    switch (id) {
    case SWResult::TotalLength:
        return r.totalLength[m] * feet;
    case SWResult::CircuitLength:
        // Per-circuit length divides the total by the circuit count, e.g. 2000 ft over 4 circuits
        // is 500.
        return r.totalLength[m] * feet / r.parallelCircuits[m];
    case SWResult::ParallelCircuits:
        return r.parallelCircuits[m];
    case SWResult::MaxParallelCircuits:
        return r.maxParallelCircuits[m];
    case SWResult::ApproachTemp:
        return metric ? r.approachTemp[m] * 5.0 / 9.0 : r.approachTemp[m];
    case SWResult::UnitInlet:
        return temperature(in.inletTemp[m]);
    case SWResult::UnitOutlet:
        return temperature(r.unitOutletTemp[m]);
    case SWResult::TotalCapacity:
        return r.totalCapacity[m] * kbtuh;
    case SWResult::PeakLoad:
        return r.peakLoad[m] * kbtuh;
    case SWResult::PeakDemand:
        // Demand adds the units' power to the first and third extra power entries, the same two
        // entries the input check requires to be not negative.
        return r.unitPower[m] + in.extraKW[0] + in.extraKW[2];
    case SWResult::PumpEfficiency:
        return r.unitCOP[m] * efficiency;
    case SWResult::SystemEfficiency:
        return r.systemCOP[m] * efficiency;
    case SWResult::SystemFlow:
        return r.systemFlow[m] * gallons;
    case SWResult::PrimaryHeaderFlow:
        return r.primaryHeaderFlow[m] * gallons;
    case SWResult::BranchHeaderFlow:
        return r.branchHeaderFlow[m] * gallons;
    case SWResult::CircuitFlow:
        return r.circuitFlow[m] * gallons;
    case SWResult::CircuitLoss:
        return r.circuitHeadLoss[m] * feet;
    case SWResult::HeaderLoss:
        return r.headerHeadLoss[m] * feet;
    case SWResult::TotalLoss:
        return r.totalHeadLoss(m) * feet;
    }
    // Reached only for a value outside the SWResult cases.
    return 0.0;
}

// ---------------------------------------------------------------- soil

std::optional<double> soilDiffusivityFor(int soilType)
{
    // Any index outside the table gives no value, so withSoilShown keeps the diffusivity it
    // already had.
    if (soilType < 0 || soilType >= kSoilTypes)
        return std::nullopt;
    return kSoilDiffusivity[soilType];
}

CalcResult<ModePair> correctedSoilTemps(const SurfaceWaterDesignInputs &in)
{
    // The extreme days are passed as doubles for both modes; when groundTempAtDepth cannot
    // compute, the result carries an error and callers keep their old values.
    return groundTempAtDepth(in.headerDepth, in.soilDiffusivity, {double(in.extremeDay[0]), double(in.extremeDay[1])},
                             in.groundTemp, in.airTempSwing);
}

// Works on a copy. It fills the diffusivity from the soil type and the corrected soil temperatures
// whenever each can be found, and otherwise keeps the incoming values, so the soil page can always
// be shown.
SurfaceWaterDesignInputs withSoilShown(SurfaceWaterDesignInputs in)
{
    if (const auto alpha = soilDiffusivityFor(in.soilType))
        in.soilDiffusivity = *alpha;
    if (const auto temps = correctedSoilTemps(in))
        in.correctedSoilTemp = *temps;
    return in;
}

// ---------------------------------------------------------------- inlet against water

TemperatureCheck checkInletAgainstWater(int mode, const ModePair &inlet, const ModePair &water)
{
    // Cooling needs the inlet above the water temperature and heating needs it below. Otherwise
    // the code and an inlet 0.2 °F past the water are returned: cooling water at 70 with inlet 68
    // gives 70.2. When the inlet passes, the code is 0 and the inlet is unchanged.
    if (mode == 0 && inlet[0] <= water[0])
        return {1210, water[0] + 0.2};
    if (mode == 1 && inlet[1] >= water[1])
        return {1211, water[1] - 0.2};
    return {0, inlet[mode]};
}

// Same test as checkInletAgainstWater, but proposes a water temperature 0.2 °F past the inlet:
// cooling inlet 68 with water 70 gives water 67.8.
TemperatureCheck checkWaterAgainstInlet(int mode, const ModePair &inlet, const ModePair &water)
{
    if (mode == 0 && inlet[0] <= water[0])
        return {1210, inlet[0] - 0.2};
    if (mode == 1 && inlet[1] >= water[1])
        return {1211, inlet[1] + 0.2};
    return {0, water[mode]};
}

// ---------------------------------------------------------------- Calculate

void calculateCircuitFlows(const std::array<double, 2> &headerLines, SurfaceWaterDesignResults &r)
{
    for (int m = 0; m < kModes; ++m) {
        // Flow splits across the primary lines, then each primary flow across the branch lines: 60
        // gpm with 2 primary and 3 branch lines gives 30 and 10 gpm. A count of 0 gives 0 flow
        // instead of a division.
        r.primaryHeaderFlow[m] = headerLines[0] > 0 ? r.systemFlow[m] / headerLines[0] : 0.0;
        r.branchHeaderFlow[m] = headerLines[1] > 0 ? r.primaryHeaderFlow[m] / headerLines[1] : 0.0;
        // A count below one only comes from a damaged file; Calculate refuses it.
        r.circuitFlow[m] = r.parallelCircuits[m] >= 1 ? r.systemFlow[m] / r.parallelCircuits[m] : 0.0;
    }
}

// Runs the sizing steps in order; each step needs the results of the steps before it, and the
// first failing step returns at once.
SWCalculateOutcome calculateSurfaceWaterDesign(const SurfaceWaterDesignInputs &in, std::span<const Zone> zones)
{
    SWCalculateOutcome out;
    // No zones, or no positive peak in either mode, return the default outcome without a refusal
    // message.
    if (zones.empty())
        return out;
    const auto blocks = sumBlockLoads(zones);
    if (!blocks)
        return refused(blocks.error());
    // The negated comparisons also treat NaN peaks as not loaded.
    if (!(blocks->peakLoad[0] > 0.0) && !(blocks->peakLoad[1] > 0.0))
        return out;

    // Inputs no sizing can be made from.
    if (const QString impossible = impossibleSurfaceWaterInput(in); !impossible.isEmpty())
        return refused(impossible);
    if (in.circuitStyle < 0 || in.circuitStyle >= kCircuitStyles || in.circuitPipeSize < 0
        || in.circuitPipeSize >= kCircuitPipeSizes)
        return refused(QStringLiteral("Choose a circuit style and a circuit pipe size on the Piping tab."));

    SurfaceWaterDesignResults &r = out.results;
    r.blockLoad = blocks->blockLoad;
    r.peakLoad = blocks->peakLoad;
    r.peakPeriod = blocks->peakPeriod;

    const auto capacity = sumUnitCapacity(zones, r.peakPeriod);
    if (!capacity)
        return refused(capacity.error());
    r.unitPower = capacity->unitPower;
    r.totalCapacity = capacity->installedCapacity;

    // The first three extra power entries go to the engine; the remaining power terms are zero.
    const ExtraPower extra{in.extraKW[0], in.extraKW[1], in.extraKW[2], 0.0, 0.0, 0.0, 0.0};
    const auto power = sumUnitPower(zones, r.peakLoad, r.unitPower, extra, false, 0, 0.0);
    if (!power)
        return refused(power.error());
    r.unitCOP = power->unitCOP;
    r.systemCOP = power->systemCOP;

    UnitTemperatureInput ut;
    ut.peakLoad = r.peakLoad;
    ut.flowPerTon = in.flowRate;
    ut.enteringTemp = in.inletTemp;
    ut.unitPower = r.unitPower;
    ut.density = in.fluidDensity;
    ut.specificHeat = in.specificHeat;
    const auto fluid = calculateUnitTemperatures(ut);
    if (!fluid)
        return refused(fluid.error());
    r.systemFlow = fluid->loopFlow;
    r.unitOutletTemp = fluid->leavingTemp;

    // Parallel circuits: as many as the least circuit flow allows, never more than chosen.
    for (int m = 0; m < kModes; ++m) {
        r.parallelCircuits[m] = in.parallelCircuits[m];
        r.maxParallelCircuits[m] = in.parallelCircuits[m];
        // With a minimum circuit flow, the maximum is the whole number of minimum flows the system
        // flow holds, e.g. 40 gpm at 3 gpm each allows 13. A system flow at or below the minimum
        // allows 1. With no minimum, the maximum stays the chosen count.
        if (in.minflowRate[m] > 0.0)
            r.maxParallelCircuits[m]
                = r.systemFlow[m] > in.minflowRate[m] ? std::floor(r.systemFlow[m] / in.minflowRate[m]) : 1.0;
        // A chosen count at or above the maximum is replaced by it and flagged so the window
        // rewrites the box. With no minimum flow this always happens, since the two counts are
        // equal.
        if (r.parallelCircuits[m] >= r.maxParallelCircuits[m]) {
            r.parallelCircuits[m] = int(r.maxParallelCircuits[m]);
            out.rewriteParallelCircuits[m] = true;
        }
        // Only the chosen input can give a count below 1 here, since every computed maximum is at
        // least 1.
        if (r.parallelCircuits[m] < 1)
            return refused(QStringLiteral("The number of parallel circuits for %1 must be at least 1.")
                               .arg(QLatin1String(modeName(m))));
    }
    // headerTemperatureChange divides by the primary line count, so flow without a primary line
    // must be refused before the approach loop.
    if (in.headerLines[0] < 1 && (r.systemFlow[0] != 0.0 || r.systemFlow[1] != 0.0))
        return refused(QStringLiteral("The primary header must have at least one line."));

    calculateCircuitFlows(in.headerLines, r);

    // Approach temperature between loop fluid and water, with the fluid warmed or cooled
    // along the headers on its way. A relative change under 5 % ends it; after 5 passes
    // the approach is taken from the inlet temperature and marked.
    constexpr ModePair kStartApproach{60.0, -50.0};
    // The start values differ by more than the tolerance (60 to 90 is a 50 % change), so at least
    // one pass always runs.
    constexpr ModePair kStartNext{90.0, -60.0};
    for (int m = 0; m < kModes; ++m) {
        const bool loaded = r.peakLoad[m] > 0.0;
        double approach = kStartApproach[m];
        double next = kStartNext[m];
        double t = in.inletTemp[m];
        ModePair change{};
        int passes = 0;
        // Each pass takes the previous estimate, finds the header changes for fluid at t and
        // computes a new approach. Example with no header lengths: cooling inlet 90 and water 75
        // give 15 on pass 1 and 15 again on pass 2, a 0 % change, so the loop stops after 2
        // passes.
        while (passes < kMaxApproachPasses) {
            if (approach == 0.0) {
                // A relative change from 0 means nothing; an idle mode has no length to lose.
                if (loaded)
                    return refused(QStringLiteral("The %1 approach temperature came to exactly 0 during the "
                                                  "calculation. Change the %1 inlet temperature or the water "
                                                  "temperatures slightly.")
                                       .arg(QLatin1String(modeName(m))));
                break;
            }
            // Written as a negated comparison so that NaN also ends the loop; the finite check
            // further down then refuses it.
            if (!(std::abs((approach - next) / approach) > kApproachTolerance))
                break;
            approach = next;
            change = headerTemperatureChange(in, r.systemFlow[m], t, m);
            next = in.inletTemp[m] - in.waterTemp[m] - change[0] - change[1];
            t = in.inletTemp[m] - change[0] - change[1];
            ++passes;
        }
        r.approachPasses[m] = passes;
        // The change made by a fifth pass is never tested, so reaching five passes always counts
        // as not converged; the approach is then recomputed with the fluid taken at the inlet
        // temperature.
        r.approachConverged[m] = passes != kMaxApproachPasses;
        if (!r.approachConverged[m]) {
            change = headerTemperatureChange(in, r.systemFlow[m], in.inletTemp[m], m);
            next = in.inletTemp[m] - in.waterTemp[m] - change[0] - change[1];
        }
        r.headerTempChange[m] = change;
        r.approachTemp[m] = next;
    }

    // Circuit length: the fit at 3 gpm per ton, corrected by the ratio of the mean
    // approaches at that flow and at the design flow.
    for (int m = 0; m < kModes; ++m) {
        const double load = r.peakLoad[m];
        // Idle modes keep zero length and skip the divisions below.
        if (load == 0.0)
            continue;
        const double a = r.approachTemp[m];
        double f = lengthPerTon(in.circuitStyle, m, in.circuitPipeSize, a);
        // Flow at the fits' 3 gpm per ton, e.g. 120 kBtu/h gives 30 gpm.
        const double q3 = kFitFlowPerTon * load / kTon;
        // Fluid temperature leaving the units at that flow. With density 62.4, specific heat 1 and
        // no unit power, a 120 kBtu/h cooling load gives 1000 × 120 / (8.022 × 62.4 × 30), about 8
        // °F above the inlet.
        const double t3 = in.inletTemp[m]
            - kBtuPerKbtu * (modeSign(m) * load - kKwToKbtuh * r.unitPower[m])
                / (kWaterSide * in.fluidDensity * in.specificHeat * q3);
        // Each mean approach adds half the fluid temperature change across the units at that flow,
        // and the fit's length is scaled by their ratio. With a = 10, an 8 °F change at the fit
        // flow and 6 °F at the design flow, a3 = 14 and aa = 13, so the length per ton is
        // multiplied by 14/13.
        const double a3 = a + 0.5 * (t3 - in.inletTemp[m]);
        const double aa = a + 0.5 * (r.unitOutletTemp[m] - in.inletTemp[m]);
        if (aa == 0.0)
            return refused(QStringLiteral("The %1 mean approach temperature at the design flow is exactly 0, so "
                                          "no circuit length can be found. Change the %1 inlet temperature or "
                                          "the flow rate slightly.")
                               .arg(QLatin1String(modeName(m))));
        f = f * a3 / aa;
        // A negative length from the fit is held at 0 rather than refused.
        if (f < 0.0)
            f = 0.0;
        // Total length in feet: length per ton times the tons of peak load.
        r.totalLength[m] = f * load / kTon;
    }

    // Head losses: the circuits, then both header runs there and back.
    for (int m = 0; m < kModes; ++m) {
        const auto &len = in.headerLength;
        // Loss over one circuit plus the extra equivalent length, at the given feet per 100: 2000
        // ft over 4 circuits plus 20 ft, at 4 per 100, is 20.8. The circuit count is at least 1 by
        // the earlier refusal.
        r.circuitHeadLoss[m]
            = (r.totalLength[m] / r.parallelCircuits[m] + in.extraEqvLength) * in.circuitLossPer100[m] / 100.0;
        double branch = 0.0;
        // Branch runs use the branch losses stored at m + 2; each header length counts twice, once
        // each way.
        if (in.headerLines[1] > 0)
            branch = 2.0 * (len[2] * in.headerLossPer100[m + 2] / 100.0 + len[3] * in.headerLossPer100[m + 2] / 100.0);
        r.headerHeadLoss[m]
            = branch + 2.0 * (len[0] * in.headerLossPer100[m] / 100.0 + len[1] * in.headerLossPer100[m] / 100.0);
    }

    // Catches NaN or infinity from any division or fit above before the results are reported.
    if (!finite(r.approachTemp) || !finite(r.totalLength) || !finite(r.circuitHeadLoss) || !finite(r.headerHeadLoss)
        || !finite(r.headerTempChange[0]) || !finite(r.headerTempChange[1]) || !finite(r.primaryHeaderFlow)
        || !finite(r.branchHeaderFlow) || !finite(r.circuitFlow))
        return refused(CalcError::NotFinite);
    // Finite results can still be refused by the shared check on circuit length and unit outlet
    // temperature.
    if (const QString unsound = unsoundResult({{"circuit length", r.totalLength, ResultKind::Length},
                                               {"unit outlet temperature", r.unitOutletTemp, ResultKind::Temperature}});
        !unsound.isEmpty())
        return refused(unsound);

    // Reached only when every step passed; rewriteParallelCircuits may still be set for the window
    // to act on.
    out.status = SWCalculateStatus::Sized;
    return out;
}

} // namespace quenlo
