#pragma once
// The ground heat exchanger calculations shared by the design windows.
//
// Pure functions: no state, no windows. Inputs come as arguments or small structs and
// results go back as values. English units throughout: loads and capacities in kBtu/h
// (12 kBtu/h to the ton), power in kW (3.412 kBtu/h per kW), temperatures in °F,
// lengths, depths and distances in ft, pipe diameters in inches, diffusivity in
// ft²/day, conductivity in Btu/h·ft·°F, resistances in h·ft·°F/Btu, flow in gpm,
// density in lb/ft³, specific heat in Btu/lb·°F, times in days or years as named.
// Mode index 0 is cooling (heat rejected to the ground), 1 heating (heat extracted).
//
// No routine returns inf or NaN. Those that can meet a divisor of zero, a square root
// of a negative number or an overflow return CalcResult<T>: either the value or a
// CalcError that the caller shows (calcErrorText) before leaving its results stale.

#include "engine/Zone.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace quenlo {

// ---------------------------------------------------------------- results and failures

enum class CalcError {
    None,
    InvalidPipeDiameter,    // an inner or outer pipe diameter of zero or below
    UnknownFlowRegime,      // a flow regime other than 0, 1, 2
    ZeroLengthDenominator,  // mean fluid temperature plus penalty equals the ground temperature
    EmptyBorePattern,       // a bore pattern with no rows or no columns
    NegativeDiffusivity,    // a soil thermal diffusivity below zero
    NegativePredictionTime, // a prediction time below zero
    ExponentOutOfRange,     // integerPower: n - 1 outside the 16-bit whole-number range
    NotFinite,              // a result too large to be represented
};

// English text of a failure, for the message the window shows.
const char *calcErrorText(CalcError error);

template <typename T>
class CalcResult
{
public:
    CalcResult(T value) : value_(std::move(value)) { }
    CalcResult(CalcError error) : error_(error)
    {
        if (error == CalcError::None)
            throw std::logic_error("a failed CalcResult needs an error");
    }

    bool ok() const noexcept { return error_ == CalcError::None; }
    explicit operator bool() const noexcept { return ok(); }
    CalcError error() const noexcept { return error_; }
    const char *message() const { return calcErrorText(error_); }

    // The value; reading it from a failed result throws std::logic_error.
    const T &value() const
    {
        if (!ok())
            throw std::logic_error(calcErrorText(error_));
        return *value_;
    }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    // The value moved out, for a caller that keeps it; throws as value() does.
    T take() &&
    {
        value();
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
    CalcError error_ = CalcError::None;
};

// ---------------------------------------------------------------- shared shapes

using ModePair = std::array<double, 2>;      // [mode]
using ModePeriods = std::array<int, 2>;      // peak period 0..3 by mode
using PulseValues = std::array<double, 3>;   // [0] annual, [1] monthly, [2] peak pulse
using NeighbourCounts = std::array<int, 5>;  // [k] bores with exactly k adjacent bores
using PeriodLoads = std::array<ModePair, 4>; // [period][mode]
using ExtraPower = std::array<double, 7>;    // the design window's additional power items, kW

inline constexpr int kPeriods = 4;
inline constexpr int kModes = 2;

// ---------------------------------------------------------------- ground response functions

// 4·alpha·t/d² (alpha ft²/day, t days, d ft): the Fourier number on the diameter.
// d = 0 (or a d whose square underflows) gives 1e9 without dividing; a quotient beyond
// the double range is held at ±DBL_MAX, and one that is not a number gives 0.
double fourierNumber(double alpha, double t, double d);

// Cylinder-source G-factor by a two-segment logarithmic fit: 0.13 for Fo <= 0,
// (log10 Fo + 0.89947)/7.09472 below 10, (log10 Fo + 0.45247)/5.60998 from 10 up,
// never below 0.
double calculateGFactor(double fo);

// Line-source integral I(X) = ½·E1(X²) (X = r / (2·√(alpha·t))): 0 for X <= 0,
// Abramowitz and Stegun 5.1.53 up to X = 0.5, their rational form 5.1.56 above it,
// 0 above X = 26.6 where the true value is below the double range.
double lineSourceIntegral(double x);

// x multiplied by itself m times, m = n - 1 rounded half to even; x itself when m < 1.
// Fails with ExponentOutOfRange when n - 1 lies outside -32768..32767, NotFinite when
// the power overflows.
CalcResult<double> integerPower(double x, double n);

// ---------------------------------------------------------------- pipes

// Thermal resistance between the fluid and the outer pipe wall per unit length.
// arrangement: 0 single U-tube, 1 double U-tube, 2 one pipe, other codes give 0.
// regime: 0 turbulent, 1 transition, 2 laminar. outerDiameter, innerDiameter in inches.
// Never negative. Fails with InvalidPipeDiameter for a diameter <= 0 and
// UnknownFlowRegime for another regime code (whatever the arrangement). The windows'
// fluid density argument of old is not taken: nothing here depends on it.
CalcResult<double> calculatePipeResistance(int arrangement, int regime, double outerDiameter, double innerDiameter);

// Factor on the peak-pulse ground resistance for heat short-circuiting between U-tube
// legs: 1, 2, 3 bores per parallel loop give 1.06, 1.03, 1.02 at flowPerTon <= 2.4 gpm/ton
// and 1.04, 1.02, 1.01 above it; any other number of bores gives 1.0.
double shortCircuitFactor(int boresPerLoop, double flowPerTon);

// ---------------------------------------------------------------- zone load sums
// The zones are the design window's ZoneList, zones[0 .. zoneNumber - 1]. A zone with
// no pump attached counts as a pump of zero capacity and power. The per-zone tables
// have one row per zone and one empty row after them (zones.size() + 1 rows).

struct BlockLoadSums
{
    PeriodLoads blockLoad{};  // [period][mode]: sum of the zones' gains
    ModePair peakLoad{};      // largest period block load (0 when none is positive)
    ModePeriods peakPeriod{}; // period of that peak; the earlier of equal loads; 0 when none is positive
};
CalcResult<BlockLoadSums> sumBlockLoads(std::span<const Zone> zones);

struct UnitCapacitySums
{
    ModePair unitPower{};            // heat pumps' power in the peak period, kW
    std::vector<ModePair> zonePower; // [zone][mode]: pump power × load ratio, kW
    std::vector<ModePair> loadRatio; // [zone][mode]: peak-period gain / capacity, at most 1
    ModePair installedCapacity{};    // sum of the pumps' capacities, kBtu/h
};
// peakPeriod must hold indexes inside the zones' gains bounds (0..4), as sumBlockLoads
// gives them; another index throws SubscriptOutOfRange.
CalcResult<UnitCapacitySums> sumUnitCapacity(std::span<const Zone> zones, ModePeriods peakPeriod);
// The zones' installed heat pump capacity (kBtu/h) at their peak periods, as Calculate
// sums it; zeros when the zones give no sum. Every design window shows it once its zones
// are pulled, before a Calculate.
ModePair installedCapacityOf(std::span<const Zone> zones);

struct LoadDaySums
{
    PeriodLoads weeklyLoad{}; // [period][mode]: the zones' gains × days, summed, / 7
    ModePair dailyEnergy{};   // kBtu per design day
    ModePair partLoad{};      // monthly part-load factor
};
// With hybrid true, the cooling part-load factor is taken against fullCoolingPeak.
CalcResult<LoadDaySums> sumLoadDays(std::span<const Zone> zones, ModePair peakLoad, double fullCoolingPeak,
                                    bool hybrid);

struct UnitPowerSums
{
    ModePair ratedPower{}; // sum of the pumps' rated power, kW
    ModePair unitCOP{};    // total rated capacity (kW) over total rated power
    ModePair systemCOP{};  // peak load (kW) over unit power plus extra power
};
// extraPower: item 0 circulation pump, 2 additional power, 3 tower pump, 5 tower fan.
// With hybrid true and towerShare != 0 the cooling system COP is taken against
// fullCoolingPeak and includes the tower's pump and fan.
CalcResult<UnitPowerSums> sumUnitPower(std::span<const Zone> zones, ModePair peakLoad, ModePair unitPower,
                                       const ExtraPower &extraPower, bool hybrid, int towerShare,
                                       double fullCoolingPeak);

struct LoadTonHours
{
    std::vector<ModePair> zonePeakTons; // [zone][mode]: largest period gain / 12, at least 0
    std::vector<ModePair> tonHours;     // [zone][mode]: hours × zonePeakTons, ton-hours per year
};
CalcResult<LoadTonHours> sumLoadTonHours(std::span<const Zone> zones);

// The four sums above and the zones' total ton-hours in one walk over the zones, for a
// sizing that needs them all. Each sum still takes the zones in order, so the values are
// the ones the separate calls give, bit for bit.
struct ZoneLoadInput
{
    std::span<const Zone> zones;
    ModePeriods peakPeriod{}; // as sumBlockLoads gives it
    ModePair peakLoad{};      // the ground's share of the block peaks
    double fullCoolingPeak = 0;
    bool hybrid = false;
    int towerShare = 0;
    ExtraPower extraPower{};
    // false: only the totals; the per-zone tables of capacity and tonHours stay empty.
    bool zoneTables = true;
};

struct ZoneLoadSums
{
    UnitCapacitySums capacity;
    LoadDaySums loadDays;
    UnitPowerSums power;
    LoadTonHours tonHours;
    ModePair totalTonHours{}; // the per-zone ton-hours summed in zone order
};
CalcResult<ZoneLoadSums> sumZoneLoads(const ZoneLoadInput &input);

// ---------------------------------------------------------------- hybrid cooling tower

struct HybridTowerInput
{
    std::span<const ModePair> tonHours; // per zone, as sumLoadTonHours gives it (every row is summed)
    std::optional<ModePair> totalTonHours; // when set, the sum of tonHours already taken: tonHours is not read
    ModePair unitCOP{};
    bool hybrid = false;
    int towerShare = 0;         // % of the peak cooling block load the tower takes, 0..100
    ModePair peakLoad{};        // peakLoad[0] already reduced to the ground's share in hybrid mode
    double fullCoolingPeak = 0; // the cooling block peak before the reduction
    double coolingRange = 0;    // tower water temperature range, °F
    double density = 0;
    double specificHeat = 0;
};

struct HybridTowerSizing
{
    double condenserCapacity = 0;      // heat the tower rejects at the peak, kBtu/h
    double towerHours = 0;             // annual equivalent full-load hours, h/yr
    double condenserCapacityLimit = 0; // kBtu/h: the window keeps it as its smallest allowed capacity
    bool limitsControl = false;        // true: the condenser capacity control takes
                                       // condenserCapacityLimit as its minimum (× 0.2931 in kW
                                       // when metric); false (share 0): the minimum is left alone
    double towerFlow = 0;              // gpm
};

struct HybridTowerResult
{
    double annualLoad = 0;                  // net annual average heat extracted from the ground, kBtu/h
    ModePair totalTonHours{};               // ton-hours per year by mode
    std::optional<HybridTowerSizing> tower; // only in hybrid mode; otherwise the window keeps its tower values
};
CalcResult<HybridTowerResult> sizeHybridTower(const HybridTowerInput &input);

// ---------------------------------------------------------------- pulses and fluid temperatures

// Durations in days of the annual, monthly and peak pulses at the end of `years`:
// (365·years + 30 + h/24, 30 + h/24, h/24), h = 12 when either peak period is 3, else 4.
CalcResult<PulseValues> pulseTimes(ModePeriods peakPeriod, double years);

// Effective ground resistances of the annual, monthly and peak pulses from the G-factors
// of the pulse times; diameter is the bore diameter in ft. k = 0 gives three zeros.
CalcResult<PulseValues> calculateGroundResistances(ModePeriods peakPeriod, double diameter, double years, double alpha,
                                                   double k);

struct UnitTemperatureInput
{
    ModePair peakLoad{};
    double flowPerTon = 0; // gpm per ton of peak load
    bool hybrid = false;
    double fullCoolingPeak = 0; // used for the cooling flow and temperature when hybrid
    ModePair enteringTemp{};    // fluid entering the heat pumps
    ModePair unitPower{};       // heat pumps' power at the peak, kW
    double density = 0;
    double specificHeat = 0;
};

struct UnitTemperatures
{
    ModePair loopFlow{};    // gpm
    ModePair leavingTemp{}; // fluid leaving the heat pumps; the entering temperature when the
                            // flow, density or specific heat is zero
};
CalcResult<UnitTemperatures> calculateUnitTemperatures(const UnitTemperatureInput &input);

// ---------------------------------------------------------------- lengths and penalty

struct LengthInput
{
    double boreResistance = 0;
    double shortCircuit = 1.0;
    ModePair peakLoad{};
    double annualLoad = 0; // positive when more heat is extracted than rejected
    PulseValues groundResistance{};
    ModePair unitPower{};
    ModePair partLoad{};
    ModePair groundTemp{};
    ModePair enteringTemp{};
    ModePair leavingTemp{};
    ModePair penalty{};
};
// Required length of each mode from the three-pulse equation; 0 for a mode without
// peak load. Fails with ZeroLengthDenominator when a loaded mode's ground temperature
// equals the mean fluid temperature plus the penalty.
CalcResult<ModePair> calculateLengths(const LengthInput &input);

// Bores of a rows × columns field by number of adjacent bores (same row or column).
// Fails with EmptyBorePattern when rows or columns is below 1.
CalcResult<NeighbourCounts> countBoreNeighbours(int rows, int columns);

struct PenaltyInput
{
    double separation = 0; // between adjacent bores, ft
    int rows = 0;
    int columns = 0;
    double alpha = 0;
    double k = 0;
    double years = 0;
    double annualLoad = 0;
    ModePair lengths{};
    NeighbourCounts counts{}; // as countBoreNeighbours gives them
};
// Long-term change of the ground temperature in the field from the net annual heat of
// neighbouring bores; zero lengths, conductivity, diffusivity or separation contribute
// nothing. Fails with EmptyBorePattern (rows or columns below 1), NegativeDiffusivity
// or NegativePredictionTime.
CalcResult<ModePair> calculateTemperaturePenalty(const PenaltyInput &input);

// The part of the penalty that does not depend on the lengths: the three rings of ground
// around a bore within the influence radius and each ring's line-source integral, from the
// separation, soil and years. A sizing that alternates penalty and lengths takes them once.
struct PenaltyRings
{
    bool reached = false;      // false: the bores stand beyond each other's influence; no penalty
    double halfSeparation = 0; // ft
    double width = 0;          // of each ring, ft
    double heatCapacity = 0;   // of the ground, Btu/ft³·°F
    std::array<double, 3> integral{};
};
// Fails as calculateTemperaturePenalty does.
CalcResult<PenaltyRings> penaltyRings(const PenaltyInput &input);
// The penalty for input's lengths over rings taken from the same separation, soil and years.
CalcResult<ModePair> calculateTemperaturePenalty(const PenaltyInput &input, const PenaltyRings &rings);

// ---------------------------------------------------------------- ground temperature

// Undisturbed ground temperature at `depth` on days[0] (warmest, cooling) and days[1]
// (coldest, heating; the phase origin) from the annual surface wave of mean meanTemp and
// amplitude swing. alpha = 0 gives meanTemp; a negative alpha fails with NegativeDiffusivity.
CalcResult<ModePair> groundTempAtDepth(double depth, double alpha, ModePair days, double meanTemp, double swing);

} // namespace quenlo
