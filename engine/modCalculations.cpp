#include "engine/modCalculations.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <cfloat>
#include <cmath>

namespace quenlo {

namespace {

// 12 kBtu/h to the ton, 3.412 kBtu/h per kW, 0.1337 ft³ per US gallon, 60 min per hour,
// 8760 hours per year, 1000 Btu per kBtu.
constexpr double kTon = units::kKbtuhPerTon;
constexpr double kKwToKbtuh = units::kKbtuhPerKw;
constexpr double kGallonToCubicFeet = units::kCubicFeetPerGallon;
using units::kBtuPerKbtu;
using units::kHoursPerYear;
using units::kMinutesPerHour;

// Hours of the four periods of the design day.
constexpr std::array<double, kPeriods> kPeriodHours{4.0, 4.0, 4.0, 12.0};

// Sign of the heat a mode sends to the ground: cooling rejects (−1), heating extracts (+1).
constexpr double modeSign(int mode) { return mode == 0 ? -1.0 : 1.0; }

bool allFinite(double v) { return std::isfinite(v); }

template <std::size_t N>
bool allFinite(const std::array<double, N> &values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool allFinite(const std::vector<ModePair> &rows)
{
    for (const ModePair &row : rows)
        if (!allFinite(row))
            return false;
    return true;
}

// The multiplication loop of integerPower, for exponents known to be small.
double repeatedProduct(double x, int times)
{
    double result = x;
    for (int i = 0; i < times; ++i)
        result *= x;
    return result;
}

// Powers of X as the line-source integral forms them: X^n by n - 1 multiplications.
double powerOf(double x, int n) { return repeatedProduct(x, n - 1); }

double gain(const Zone &zone, int period, int mode) { return zone.gains(period, mode); }
double capacityOf(const Zone &zone, int mode) { return zone.pump ? zone.pump->capacity(mode) : 0.0; }
double wattsOf(const Zone &zone, int mode) { return zone.pump ? zone.pump->watts(mode) : 0.0; }

} // namespace

const char *calcErrorText(CalcError error)
{
    switch (error) {
    case CalcError::None:
        return "";
    case CalcError::InvalidPipeDiameter:
        return "The inner and outer pipe diameters must be greater than zero.";
    case CalcError::UnknownFlowRegime:
        return "The flow regime must be turbulent, transition or laminar.";
    case CalcError::ZeroLengthDenominator:
        return "The mean fluid temperature plus the temperature penalty equals the ground "
               "temperature: no length can be calculated.";
    case CalcError::EmptyBorePattern:
        return "The bore pattern must have at least one row and one column.";
    case CalcError::NegativeDiffusivity:
        return "The soil thermal diffusivity cannot be negative.";
    case CalcError::NegativePredictionTime:
        return "The prediction time cannot be negative.";
    case CalcError::ExponentOutOfRange:
        return "The exponent is outside the whole-number range.";
    case CalcError::NotFinite:
        return "A result is too large to be calculated.";
    }
    return "";
}

// ---------------------------------------------------------------- ground response functions

double fourierNumber(double alpha, double t, double d)
{
    const double d2 = d * d;
    if (d2 == 0.0)
        return 1e9; // zero diameter (or one whose square underflows)
    const double fo = 4.0 * alpha * t / d2;
    if (std::isnan(fo))
        return 0.0;
    if (std::isinf(fo))
        return std::copysign(DBL_MAX, fo);
    return fo;
}

double calculateGFactor(double fo)
{
    if (!(fo > 0.0)) // also NaN
        return 0.13;
    if (std::isinf(fo))
        fo = DBL_MAX;
    const double log10Fo = std::log(fo) * 0.434294481903;
    const double g = fo >= 10.0 ? (log10Fo + 0.45247) / 5.60998 : (log10Fo + 0.89947) / 7.09472;
    return g < 0.0 ? 0.0 : g;
}

double lineSourceIntegral(double x)
{
    if (!(x > 0.0)) // also NaN
        return 0.0;
    if (x > 26.6) // e^(X²) leaves the double range; the true value is below 1e-300
        return 0.0;
    const double z = x * x;
    if (x <= 0.5) {
        // Abramowitz and Stegun 5.1.53
        constexpr double a0 = -0.57721566, a1 = 0.99999193, a2 = -0.24991055, a3 = 0.05519968, a4 = -0.00976004,
                         a5 = 0.00107857;
        const double e1 = -std::log(z) + a0 + a1 * z + a2 * powerOf(x, 4) + a3 * powerOf(x, 6) + a4 * powerOf(x, 8)
            + a5 * powerOf(x, 10);
        return e1 / 2.0;
    }
    // Abramowitz and Stegun 5.1.56: z·e^z·E1(z) = (z⁴ + a1 z³ + a2 z² + a3 z + a4) / (z⁴ + b1 z³ + ...)
    constexpr double a1 = 8.5733287401, a2 = 18.0590169730, a3 = 8.6347608925, a4 = 0.2677737343;
    constexpr double b1 = 9.5733223454, b2 = 25.6329561486, b3 = 21.0996530827, b4 = 3.9584969228;
    const double z2 = powerOf(x, 4), z3 = powerOf(x, 6), z4 = powerOf(x, 8);
    const double ratio = (z4 + a1 * z3 + a2 * z2 + a3 * z + a4) / (z4 + b1 * z3 + b2 * z2 + b3 * z + b4);
    return ratio / (2.0 * z * std::exp(z));
}

CalcResult<double> integerPower(double x, double n)
{
    const std::optional<qint16> m = roundHalfEvenInt16(n - 1.0);
    if (!m)
        return CalcError::ExponentOutOfRange;
    const double result = repeatedProduct(x, *m);
    if (!allFinite(result))
        return CalcError::NotFinite;
    return result;
}

// ---------------------------------------------------------------- pipes

CalcResult<double> calculatePipeResistance(int arrangement, int regime, double outerDiameter, double innerDiameter)
{
    constexpr double kPipeConductivity = 0.225;
    constexpr double kFluidConductivity = 0.35;
    constexpr double kPrandtl = 6.6;
    constexpr double kTwoPi = 6.28318;
    constexpr double kPi = 3.14159;
    constexpr std::array<double, 3> kReynolds{10000.0, 3150.0, 1600.0};

    const double od = outerDiameter;
    const double id = innerDiameter;
    if (!(od > 0.0) || !(id > 0.0))
        return CalcError::InvalidPipeDiameter;
    if (regime < 0 || regime >= static_cast<int>(kReynolds.size()))
        return CalcError::UnknownFlowRegime;

    const double wall = std::log(od / id) / (kTwoPi * kPipeConductivity);
    // Wall of one equivalent pipe of outer diameter √n·Do and the real wall thickness.
    auto equivalentWall = [&](double rootLegs) {
        return std::log(rootLegs * od / (rootLegs * od - (od - id))) / (kTwoPi * kPipeConductivity);
    };
    const double nusselt = 0.023 * std::pow(kReynolds[static_cast<std::size_t>(regime)], 0.8) * std::pow(kPrandtl, 0.3);
    const double film = kFluidConductivity * nusselt / (id / 12.0);
    const double convective = 1.0 / (film * kPi * id / 12.0);

    double result = 0.0;
    switch (arrangement) {
    case 0:
        result = equivalentWall(std::sqrt(2.0)) + convective / 2.0;
        break;
    case 1:
        result = equivalentWall(std::sqrt(4.0)) + convective / 4.0;
        break;
    case 2:
        result = wall + convective;
        break;
    default:
        result = 0.0;
        break;
    }
    if (!allFinite(result))
        return CalcError::NotFinite;
    return result < 0.0 ? 0.0 : result;
}

double shortCircuitFactor(int boresPerLoop, double flowPerTon)
{
    struct Row
    {
        int bores;
        double lowFlow;  // flowPerTon <= 2.4
        double highFlow; // flowPerTon > 2.4
    };
    static constexpr std::array<Row, 3> kTable{{{1, 1.06, 1.04}, {2, 1.03, 1.02}, {3, 1.02, 1.01}}};
    for (const Row &row : kTable)
        if (row.bores == boresPerLoop)
            return flowPerTon <= 2.4 ? row.lowFlow : row.highFlow;
    return 1.0;
}

// ---------------------------------------------------------------- zone load sums

CalcResult<BlockLoadSums> sumBlockLoads(std::span<const Zone> zones)
{
    BlockLoadSums out;
    // Summed in a local, unrolled, so that the compiler keeps the sums in registers.
    PeriodLoads blockLoad{};
    for (const Zone &zone : zones)
#pragma GCC unroll 4
        for (int p = 0; p < kPeriods; ++p)
#pragma GCC unroll 2
            for (int j = 0; j < kModes; ++j)
                blockLoad[p][j] += gain(zone, p, j);
    out.blockLoad = blockLoad;
    for (int j = 0; j < kModes; ++j) {
        for (int p = 0; p < kPeriods; ++p) {
            if (out.blockLoad[p][j] > out.peakLoad[j]) {
                out.peakLoad[j] = out.blockLoad[p][j];
                out.peakPeriod[j] = p;
            }
        }
    }
    for (const ModePair &row : out.blockLoad)
        if (!allFinite(row))
            return CalcError::NotFinite;
    return out;
}

CalcResult<UnitCapacitySums> sumUnitCapacity(std::span<const Zone> zones, ModePeriods peakPeriod)
{
    UnitCapacitySums out;
    out.zonePower.assign(zones.size() + 1, ModePair{});
    out.loadRatio.assign(zones.size() + 1, ModePair{});
    // One walk over the zones; each mode's sums still take the zones in order.
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const Zone &zone = zones[z];
        for (int j = 0; j < kModes; ++j) {
            const double c = capacityOf(zone, j);
            double ratio = 0.0;
            if (c != 0.0) {
                ratio = gain(zone, peakPeriod[j], j) / c;
                if (ratio > 1.0)
                    ratio = 1.0;
            }
            out.loadRatio[z][j] = ratio;
            out.zonePower[z][j] = wattsOf(zone, j) * ratio;
            out.installedCapacity[j] += c;
            out.unitPower[j] += out.zonePower[z][j];
        }
    }
    if (!allFinite(out.unitPower) || !allFinite(out.installedCapacity) || !allFinite(out.zonePower)
        || !allFinite(out.loadRatio))
        return CalcError::NotFinite;
    return out;
}

ModePair installedCapacityOf(std::span<const Zone> zones)
{
    if (zones.empty())
        return {};
    const auto blocks = sumBlockLoads(zones);
    if (!blocks)
        return {};
    const auto capacity = sumUnitCapacity(zones, blocks->peakPeriod);
    return capacity ? capacity->installedCapacity : ModePair{};
}

namespace {

// The part of sumLoadDays after its walk over the zones; false when a value is not finite.
// weeklyLoad holds the day-weighted sums (gains × days) on entry: the week is divided
// once per sum rather than once per zone.
bool finishLoadDays(LoadDaySums &out, ModePair peakLoad, double fullCoolingPeak, bool hybrid)
{
    for (ModePair &row : out.weeklyLoad)
        for (double &load : row)
            load /= 7.0;
    for (int j = 0; j < kModes; ++j) {
        for (int p = 0; p < kPeriods; ++p)
            out.dailyEnergy[j] += out.weeklyLoad[p][j] * kPeriodHours[p];
        out.partLoad[j] = peakLoad[j] != 0.0 ? out.dailyEnergy[j] / (24.0 * peakLoad[j]) : 0.0;
    }
    if (hybrid)
        out.partLoad[0] = fullCoolingPeak != 0.0 ? out.dailyEnergy[0] / (24.0 * fullCoolingPeak) : 0.0;
    for (const ModePair &row : out.weeklyLoad)
        if (!allFinite(row))
            return false;
    return allFinite(out.dailyEnergy) && allFinite(out.partLoad);
}

// The part of sumUnitPower after its walk over the zones, which summed ratedPower and the
// rated capacities (kBtu/h); false when a value is not finite.
bool finishUnitPower(UnitPowerSums &out, const ModePair &capacity, ModePair peakLoad, ModePair unitPower,
                     const ExtraPower &extraPower, bool hybrid, int towerShare, double fullCoolingPeak)
{
    for (int j = 0; j < kModes; ++j) {
        out.unitCOP[j] = out.ratedPower[j] != 0.0 ? (capacity[j] / kKwToKbtuh) / out.ratedPower[j] : 0.0;
        const double drawn = unitPower[j] + extraPower[0] + extraPower[2];
        out.systemCOP[j] = drawn != 0.0 ? (peakLoad[j] / kKwToKbtuh) / drawn : 0.0;
    }
    if (hybrid && towerShare != 0) {
        const double drawn = unitPower[0] + extraPower[0] + extraPower[2] + extraPower[3] + extraPower[5];
        out.systemCOP[0] = drawn != 0.0 ? (fullCoolingPeak / kKwToKbtuh) / drawn : 0.0;
    }
    return allFinite(out.ratedPower) && allFinite(out.unitCOP) && allFinite(out.systemCOP);
}

} // namespace

CalcResult<LoadDaySums> sumLoadDays(std::span<const Zone> zones, ModePair peakLoad, double fullCoolingPeak, bool hybrid)
{
    LoadDaySums out;
    for (const Zone &zone : zones)
        for (int p = 0; p < kPeriods; ++p)
            for (int j = 0; j < kModes; ++j)
                out.weeklyLoad[p][j] += gain(zone, p, j) * zone.days;
    if (!finishLoadDays(out, peakLoad, fullCoolingPeak, hybrid))
        return CalcError::NotFinite;
    return out;
}

CalcResult<UnitPowerSums> sumUnitPower(std::span<const Zone> zones, ModePair peakLoad, ModePair unitPower,
                                       const ExtraPower &extraPower, bool hybrid, int towerShare,
                                       double fullCoolingPeak)
{
    UnitPowerSums out;
    ModePair capacity{};
    for (const Zone &zone : zones) {
        for (int j = 0; j < kModes; ++j) {
            out.ratedPower[j] += wattsOf(zone, j);
            capacity[j] += capacityOf(zone, j);
        }
    }
    if (!finishUnitPower(out, capacity, peakLoad, unitPower, extraPower, hybrid, towerShare, fullCoolingPeak))
        return CalcError::NotFinite;
    return out;
}

CalcResult<LoadTonHours> sumLoadTonHours(std::span<const Zone> zones)
{
    LoadTonHours out;
    out.zonePeakTons.assign(zones.size() + 1, ModePair{});
    out.tonHours.assign(zones.size() + 1, ModePair{});
    for (std::size_t z = 0; z < zones.size(); ++z) {
        for (int j = 0; j < kModes; ++j) {
            // The largest period load in tons, 0 when none is positive. Dividing the largest
            // load once gives the same value as taking the largest of the divided loads.
            double largest = 0.0;
            for (int p = 0; p < kPeriods; ++p) {
                const double load = gain(zones[z], p, j);
                if (load > largest)
                    largest = load;
            }
            const double peakTons = largest / kTon;
            out.zonePeakTons[z][j] = peakTons;
            out.tonHours[z][j] = zones[z].hours(j) * peakTons;
        }
    }
    if (!allFinite(out.zonePeakTons) || !allFinite(out.tonHours))
        return CalcError::NotFinite;
    return out;
}

namespace {

// Both modes in one vector operation; each lane rounds as the scalar operation does, so
// the results are the same.
typedef double ModeVector __attribute__((vector_size(2 * sizeof(double))));

// Four lanes: the periods of one mode, or a zone's two load ratios and its two peak loads
// in tons, which take one division together.
typedef double QuadVector __attribute__((vector_size(4 * sizeof(double))));

ModePair modePair(ModeVector v) { return ModePair{v[0], v[1]}; }

// The walk of sumZoneLoads; with Tables false it keeps only the totals.
template <bool Tables> __attribute__((always_inline)) inline void walkZones(const ZoneLoadInput &in, ZoneLoadSums &out)
{
    const std::size_t count = in.zones.size();
    ModePair *zonePower = nullptr, *loadRatio = nullptr, *zonePeakTons = nullptr, *tonHours = nullptr;
    if constexpr (Tables) {
        out.capacity.zonePower.resize(count + 1);
        out.capacity.loadRatio.resize(count + 1);
        out.tonHours.zonePeakTons.resize(count + 1);
        out.tonHours.tonHours.resize(count + 1);
        zonePower = out.capacity.zonePower.data();
        loadRatio = out.capacity.loadRatio.data();
        zonePeakTons = out.tonHours.zonePeakTons.data();
        tonHours = out.tonHours.tonHours.data();
    }

    // The totals are locals that stay in registers (the stores to the per-zone tables could
    // otherwise alias them). Each operation is the one of the separate sum, so every total
    // adds the same terms in the same order.
    const ModeVector zero{0.0, 0.0};
    const ModeVector one{1.0, 1.0};
    static_assert(kPeriods == 4, "one lane per period");
    QuadVector weeklyCooling{}, weeklyHeating{};
    ModeVector installedCapacity = zero, unitPower = zero, ratedPower = zero;
    ModeVector totalTonHours = zero;
    for (std::size_t z = 0; z < count; ++z) {
        const Zone &zone = in.zones[z];
        std::array<ModeVector, kPeriods> gains;
        for (int p = 0; p < kPeriods; ++p)
            gains[p] = ModeVector{gain(zone, p, 0), gain(zone, p, 1)};

        const double days = zone.days;
        weeklyCooling += QuadVector{gains[0][0], gains[1][0], gains[2][0], gains[3][0]} * days;
        weeklyHeating += QuadVector{gains[0][1], gains[1][1], gains[2][1], gains[3][1]} * days;

        ModeVector c = zero;
        ModeVector w = zero;
        if (zone.pump) {
            c = ModeVector{zone.pump->capacity(0), zone.pump->capacity(1)};
            w = ModeVector{zone.pump->watts(0), zone.pump->watts(1)};
        }
        ModeVector largest = zero;
        for (int p = 0; p < kPeriods; ++p)
            largest = gains[p] > largest ? gains[p] : largest;

        // The peak period's gain is read only where it is divided, as the separate sum does.
        const ModeVector peakGain{c[0] != 0.0 ? gain(zone, in.peakPeriod[0], 0) : 0.0,
                                  c[1] != 0.0 ? gain(zone, in.peakPeriod[1], 1) : 0.0};
        const QuadVector quotients
            = QuadVector{peakGain[0], peakGain[1], largest[0], largest[1]} / QuadVector{c[0], c[1], kTon, kTon};
        ModeVector ratio{quotients[0], quotients[1]};
        ratio = ratio > one ? one : ratio;
        ratio = c != zero ? ratio : zero;
        const ModeVector power = w * ratio;
        installedCapacity += c;
        unitPower += power;
        ratedPower += w;

        const ModeVector peakTons{quotients[2], quotients[3]};
        const ModeVector hours
            = ModeVector{static_cast<double>(zone.hours(0)), static_cast<double>(zone.hours(1))} * peakTons;
        totalTonHours += hours;
        if constexpr (Tables) {
            loadRatio[z] = modePair(ratio);
            zonePower[z] = modePair(power);
            zonePeakTons[z] = modePair(peakTons);
            tonHours[z] = modePair(hours);
        }
    }
    for (int p = 0; p < kPeriods; ++p)
        out.loadDays.weeklyLoad[p] = ModePair{weeklyCooling[p], weeklyHeating[p]};
    out.capacity.installedCapacity = modePair(installedCapacity);
    out.capacity.unitPower = modePair(unitPower);
    out.power.ratedPower = modePair(ratedPower);
    out.totalTonHours = modePair(totalTonHours);
}

} // namespace

// The sums divide once at their end, so a zone costs one division (its load ratios and
// peak tons together); where the processor has 256-bit vectors that is one instruction.
__attribute__((target_clones("avx2", "default"))) CalcResult<ZoneLoadSums> sumZoneLoads(const ZoneLoadInput &in)
{
    ZoneLoadSums out;
    if (in.zoneTables)
        walkZones<true>(in, out);
    else
        walkZones<false>(in, out);

    // No per-zone scan for values that are not finite: such a ratio or zone power leaves
    // unitPower not finite, and such peak tons or ton-hours the total ton-hours.
    if (!allFinite(out.capacity.unitPower) || !allFinite(out.capacity.installedCapacity)
        || !finishLoadDays(out.loadDays, in.peakLoad, in.fullCoolingPeak, in.hybrid)
        || !finishUnitPower(out.power, out.capacity.installedCapacity, in.peakLoad, out.capacity.unitPower,
                            in.extraPower, in.hybrid, in.towerShare, in.fullCoolingPeak)
        || !allFinite(out.totalTonHours))
        return CalcError::NotFinite;
    return out;
}

// ---------------------------------------------------------------- hybrid cooling tower

CalcResult<HybridTowerResult> sizeHybridTower(const HybridTowerInput &in)
{
    HybridTowerResult out;
    if (in.totalTonHours)
        out.totalTonHours = *in.totalTonHours;
    else
        for (const ModePair &row : in.tonHours)
            for (int j = 0; j < kModes; ++j)
                out.totalTonHours[j] += row[j];

    // Heat rejected per unit of cooling and extracted per unit of heating.
    const double rejected = in.unitCOP[0] != 0.0 ? (in.unitCOP[0] + 1.0) / in.unitCOP[0] : 1.0;
    const double extracted = in.unitCOP[1] != 0.0 ? (in.unitCOP[1] - 1.0) / in.unitCOP[1] : 1.0;
    const double groundShare = 1.0 - in.towerShare / 100.0;

    if (in.hybrid) {
        HybridTowerSizing tower;
        if (in.towerShare != 0) {
            tower.condenserCapacity = (in.fullCoolingPeak - in.peakLoad[0]) * rejected;
            const double towerTonHours = out.totalTonHours[0] - out.totalTonHours[0] * groundShare;
            tower.towerHours
                = tower.condenserCapacity != 0.0 ? rejected * kTon * towerTonHours / tower.condenserCapacity : 0.0;
            tower.condenserCapacityLimit = tower.condenserCapacity;
            tower.limitsControl = true;
        }
        if (in.coolingRange != 0.0 && in.density != 0.0 && in.specificHeat != 0.0)
            tower.towerFlow = kBtuPerKbtu * tower.condenserCapacity
                / (in.coolingRange * in.density * in.specificHeat * kGallonToCubicFeet * kMinutesPerHour);
        if (!allFinite(tower.condenserCapacity) || !allFinite(tower.towerHours) || !allFinite(tower.towerFlow))
            return CalcError::NotFinite;
        out.tower = tower;
    }

    const double coolingShare = in.hybrid ? groundShare : 1.0;
    out.annualLoad
        = kTon * (extracted * out.totalTonHours[1] - rejected * out.totalTonHours[0] * coolingShare) / kHoursPerYear;
    if (!allFinite(out.annualLoad) || !allFinite(out.totalTonHours))
        return CalcError::NotFinite;
    return out;
}

// ---------------------------------------------------------------- pulses and fluid temperatures

CalcResult<PulseValues> pulseTimes(ModePeriods peakPeriod, double years)
{
    const double peakHours = (peakPeriod[0] == 3 || peakPeriod[1] == 3) ? 12.0 : 4.0;
    const double t1 = 365.0 * years;
    const double t2 = t1 + 30.0;
    const double t3 = t2 + peakHours / 24.0;
    const PulseValues times{t3, t3 - t1, t3 - t2};
    if (!allFinite(times))
        return CalcError::NotFinite;
    return times;
}

CalcResult<PulseValues> calculateGroundResistances(ModePeriods peakPeriod, double diameter, double years, double alpha,
                                                   double k)
{
    const CalcResult<PulseValues> times = pulseTimes(peakPeriod, years);
    if (!times)
        return times.error();
    PulseValues g{};
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i] = calculateGFactor(fourierNumber(alpha, (*times)[i], diameter));
    if (k == 0.0)
        return PulseValues{0.0, 0.0, 0.0};
    const PulseValues resistances{(g[0] - g[1]) / k, (g[1] - g[2]) / k, g[2] / k};
    if (!allFinite(resistances))
        return CalcError::NotFinite;
    return resistances;
}

CalcResult<UnitTemperatures> calculateUnitTemperatures(const UnitTemperatureInput &in)
{
    UnitTemperatures out;
    for (int i = 0; i < kModes; ++i) {
        // In hybrid mode the loop still carries the whole cooling load to the heat pumps.
        const double load = (in.hybrid && i == 0) ? in.fullCoolingPeak : in.peakLoad[i];
        out.loopFlow[i] = in.flowPerTon * load / kTon;
        out.leavingTemp[i] = in.enteringTemp[i];
        if (out.loopFlow[i] == 0.0 || in.density == 0.0 || in.specificHeat == 0.0)
            continue;
        const double heat = modeSign(i) * load - kKwToKbtuh * in.unitPower[i];
        out.leavingTemp[i] = in.enteringTemp[i]
            - kBtuPerKbtu * heat
                / (out.loopFlow[i] * in.density * in.specificHeat * kGallonToCubicFeet * kMinutesPerHour);
    }
    if (!allFinite(out.loopFlow) || !allFinite(out.leavingTemp))
        return CalcError::NotFinite;
    return out;
}

// ---------------------------------------------------------------- lengths and penalty

CalcResult<ModePair> calculateLengths(const LengthInput &in)
{
    ModePair lengths{};
    for (int i = 0; i < kModes; ++i) {
        if (in.peakLoad[i] == 0.0)
            continue;
        const double q = modeSign(i) * in.peakLoad[i] - kKwToKbtuh * in.unitPower[i];
        const double numerator = kBtuPerKbtu
            * (in.annualLoad * in.groundResistance[0]
               + q
                   * (in.boreResistance + in.partLoad[i] * in.groundResistance[1]
                      + in.shortCircuit * in.groundResistance[2]));
        const double denominator = in.groundTemp[i] - (in.enteringTemp[i] + in.leavingTemp[i]) / 2.0 - in.penalty[i];
        if (denominator == 0.0)
            return CalcError::ZeroLengthDenominator;
        lengths[i] = numerator / denominator;
    }
    if (!allFinite(lengths))
        return CalcError::NotFinite;
    return lengths;
}

CalcResult<NeighbourCounts> countBoreNeighbours(int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return CalcError::EmptyBorePattern;
    NeighbourCounts counts{};
    if (rows == 1 && columns == 1) {
        counts[0] = 1;
    } else if (rows == 1 || columns == 1) {
        const int n = rows == 1 ? columns : rows;
        counts[1] = 2;
        counts[2] = n - 2;
    } else if (rows == 2 || columns == 2) {
        counts[2] = 4;
        if (rows != 2)
            counts[3] = 2 * (rows - 2);
        else if (columns != 2)
            counts[3] = 2 * (columns - 2);
    } else {
        counts[2] = 4;
        counts[3] = 2 * ((rows - 2) + (columns - 2));
        counts[4] = (rows - 2) * (columns - 2);
    }
    return counts;
}

namespace {
constexpr double kPenaltyPi = 3.14159265359;
constexpr double kInfluenceRadius = 25.0; // ft
} // namespace

CalcResult<PenaltyRings> penaltyRings(const PenaltyInput &in)
{
    if (in.rows < 1 || in.columns < 1)
        return CalcError::EmptyBorePattern;
    if (in.alpha < 0.0)
        return CalcError::NegativeDiffusivity;
    if (in.years < 0.0)
        return CalcError::NegativePredictionTime;

    PenaltyRings rings;
    rings.halfSeparation = in.separation / 2.0;
    if (rings.halfSeparation > kInfluenceRadius)
        return rings;
    rings.reached = true;
    rings.heatCapacity = in.alpha != 0.0 ? 24.0 * in.k / in.alpha : 0.0; // Btu/ft³·°F
    rings.width = (kInfluenceRadius - rings.halfSeparation) / 3.0;
    const double spread = 2.0 * std::sqrt(365.0 * in.years * in.alpha);
    for (int ring = 0; ring < 3; ++ring) {
        const double r1 = rings.halfSeparation + ring * rings.width;
        const double r2 = r1 + rings.width;
        // No time (or no diffusivity) to spread: the heat has not reached the ring.
        double x = 0.0;
        if (in.alpha != 0.0)
            x = spread != 0.0 ? ((r1 + r2) / 2.0) / spread : DBL_MAX;
        rings.integral[std::size_t(ring)] = lineSourceIntegral(x);
    }
    return rings;
}

CalcResult<ModePair> calculateTemperaturePenalty(const PenaltyInput &in, const PenaltyRings &rings)
{
    ModePair penalty{};
    if (!rings.reached)
        return penalty;

    ModePair stored{};
    for (int ring = 0; ring < 3; ++ring) {
        const double r1 = rings.halfSeparation + ring * rings.width;
        const double r2 = r1 + rings.width;
        const double integral = rings.integral[std::size_t(ring)];
        for (int m = 0; m < kModes; ++m) {
            const double length = in.lengths[m];
            const double rise = (length != 0.0 && in.k != 0.0)
                ? kBtuPerKbtu * in.annualLoad * integral / (2.0 * kPenaltyPi * in.k * length)
                : 0.0;
            stored[m] += rise * rings.heatCapacity * kPenaltyPi * length * (r2 * r2 - r1 * r1);
        }
    }

    const double heatCapacity = rings.heatCapacity;
    const double weight = (in.counts[4] + 0.5 * in.counts[3] + 0.25 * in.counts[2] + 0.1 * in.counts[1])
        / (static_cast<double>(in.rows) * static_cast<double>(in.columns));
    for (int m = 0; m < kModes; ++m) {
        const double length = in.lengths[m];
        const double blockChange = (length != 0.0 && heatCapacity != 0.0 && in.separation != 0.0)
            ? stored[m] / (heatCapacity * in.separation * in.separation * length)
            : 0.0;
        penalty[m] = blockChange * weight;
    }
    if (!allFinite(penalty))
        return CalcError::NotFinite;
    return penalty;
}

CalcResult<ModePair> calculateTemperaturePenalty(const PenaltyInput &in)
{
    const CalcResult<PenaltyRings> rings = penaltyRings(in);
    if (!rings)
        return rings.error();
    return calculateTemperaturePenalty(in, *rings);
}

// ---------------------------------------------------------------- ground temperature

CalcResult<ModePair> groundTempAtDepth(double depth, double alpha, ModePair days, double meanTemp, double swing)
{
    constexpr double kPi = 3.141592653;
    constexpr double kTwoPi = 6.283185306;
    constexpr double kYear = 365.0;
    if (alpha < 0.0)
        return CalcError::NegativeDiffusivity;
    ModePair temperatures{meanTemp, meanTemp};
    if (alpha != 0.0) {
        const double damping = std::exp(-depth * std::sqrt(kPi / (kYear * alpha)));
        const double lag = (depth / 2.0) * std::sqrt(kYear / (kPi * alpha)); // days
        for (int i = 0; i < kModes; ++i)
            temperatures[i] = meanTemp - swing * damping * std::cos((kTwoPi / kYear) * ((days[i] - days[1]) - lag));
    }
    if (!allFinite(temperatures))
        return CalcError::NotFinite;
    return temperatures;
}

} // namespace quenlo
