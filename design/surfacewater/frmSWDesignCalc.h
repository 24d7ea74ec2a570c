#pragma once
// The surface water design window's numbers without the window: its stored inputs with
// the defaults of a new window, the coil and slinky length fits, the soil temperature at
// header depth, the inlet / water temperature checks, and Calculate itself (circuits,
// flows, the approach temperature with the header corrections, circuit lengths and head
// losses) returning the results or a refusal.
//
// English units throughout (kBtu/h, kW, °F, gpm, ft, inches, ft²/day, lb/ft³,
// Btu/lb·°F, ft of head). Mode index 0 is cooling, 1 heating.

#include "engine/modCalculations.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace quenlo {

inline constexpr int kCircuitStyles = 2;     // 0 coil, 1 slinky
inline constexpr int kCircuitPipeSizes = 4;  // 3/4, 1, 1 1/4, 1 1/2 in
inline constexpr int kHeaderPipeSizes = 8;   // the circuit sizes and 2, 3, 4, 6 in
inline constexpr int kSoilTypes = 3;         // 0 dry, 1 average, 2 wet
inline constexpr int kSurfaceWaterTypes = 5; // lake, pond, ocean, reservoir, river

// Every input the window keeps, with the values a new window starts from.
struct SurfaceWaterDesignInputs
{
    // Fluid.
    ModePair inletTemp{55.0, 36.0}; // heat pump entering fluid, °F
    double flowRate = 3.0;          // gpm per ton of peak load
    ModePair minflowRate{2.8, 4.2}; // least flow of one circuit, gpm
    int fluidType = 0;              // 0 water .. 6 calcium chloride, 7 a typed name
    QString fluidName;              // the typed name when fluidType is 7
    double percentAntifreeze = 100.0;
    double specificHeat = 1.0;  // Btu/lb·°F
    double fluidDensity = 62.4; // lb/ft³

    // Values of the loads side the files carry.
    ModePair inletLoadAirTemp{67.0, 70.0};
    ModePair inletLoadWaterTemp{55.0, 100.0};
    ModePair temporaryInletTemp{67.0, 70.0};

    // Soil the headers run through.
    double groundTemp = 62.0;               // °F
    double headerDepth = 4.0;               // ft
    double airTempSwing = 22.0;             // °F
    int soilType = 1;                       // 0 dry, 1 average, 2 wet
    double soilDiffusivity = 0.75;          // ft²/day
    std::array<int, 2> extremeDay{225, 34}; // warmest, coldest day of the year
    ModePair correctedSoilTemp{77.0, 45.0}; // soil at header depth on those days, °F

    // Piping.
    int circuitStyle = 0;               // 0 coil, 1 slinky
    int circuitPipeSize = 1;            // row 0..3 of the pipe size table
    double circuitPipeDiameter = 1.315; // outside, in
    std::array<int, 2> parallelCircuits{1, 1};
    ModePair circuitLossPer100{};            // ft of head per 100 ft of circuit pipe
    double extraEqvLength = 0.0;             // ft per circuit
    std::array<double, 2> headerLines{1, 0}; // primary, branch; a typed fraction stays
    std::array<int, 2> headerPipeSize{3, 2}; // rows 0..7
    std::array<double, 2> headerWaterFactor{0.011, 0.01};
    std::array<double, 2> headerSoilFactor{0.0017, 0.0016};
    // Index mode + 2 × header (0 primary, 1 branch), ft of head per 100 ft.
    std::array<double, 4> headerLossPer100{};
    // Primary in water, primary in soil, branch in water, branch in soil, ft.
    std::array<double, 4> headerLength{50.0, 50.0, 0.0, 0.0};

    // The water body.
    ModePair waterTemp{46.0, 39.2}; // at the circuits: summer, winter, °F
    // At the headers, index mode + 2 × header, °F.
    std::array<double, 4> headerWaterTemp{70.0, 35.0, 70.0, 35.0};
    int surfaceWaterType = 1;       // reference only
    double surfaceArea = 4000.0;    // ft², reference only
    double circuitPipeDepth = 12.0; // ft, reference only

    // Extra power, kW: 0 circulating pump, 1 pump shaft power, 2 additional.
    std::array<double, 3> extraKW{};
    double pumpEfficiency = 80.0; // %

    friend bool operator==(const SurfaceWaterDesignInputs &, const SurfaceWaterDesignInputs &) = default;
};

// What a Calculate leaves for the results panel, the reports and the files.
struct SurfaceWaterDesignResults
{
    PeriodLoads blockLoad{};
    ModePair peakLoad{}; // kBtu/h
    ModePeriods peakPeriod{};
    ModePair unitPower{};                // kW
    ModePair totalCapacity{};            // kBtu/h
    ModePair unitOutletTemp{65.0, 30.0}; // °F
    ModePair unitCOP{};
    ModePair systemCOP{};
    ModePair systemFlow{}; // gpm
    ModePair maxParallelCircuits{1.0, 1.0};
    std::array<int, 2> parallelCircuits{1, 1}; // the chosen counts, lowered to the maximum
    ModePair primaryHeaderFlow{};              // gpm
    ModePair branchHeaderFlow{};
    ModePair circuitFlow{};
    ModePair approachTemp{};                           // °F
    std::array<bool, 2> approachConverged{true, true}; // false: shown in the non-converged colour
    std::array<int, 2> approachPasses{};
    // Per mode, the header temperature change in water [0] and in soil [1], °F.
    std::array<ModePair, 2> headerTempChange{};
    ModePair totalLength{};     // all circuits together, ft
    ModePair circuitHeadLoss{}; // ft of head
    ModePair headerHeadLoss{};

    // Cooling governs when its length is the larger; heating also on equal lengths.
    bool coolingGoverns() const { return totalLength[0] > totalLength[1]; }
    // The index showGoverningMode takes: the column that does not govern.
    int nonGoverningColumn() const { return coolingGoverns() ? 1 : 0; }
    double circuitLength(int mode) const { return totalLength[mode] / parallelCircuits[mode]; }
    double totalHeadLoss(int mode) const { return circuitHeadLoss[mode] + headerHeadLoss[mode]; }

    friend bool operator==(const SurfaceWaterDesignResults &, const SurfaceWaterDesignResults &) = default;
};

enum class SWCalculateStatus {
    Sized,             // results to show
    NoLoadInformation, // no zone, or no positive peak in either mode: message 2814
    Refused            // an input makes the sizing meaningless: show `refusal`, keep the old results
};

struct SWCalculateOutcome
{
    SWCalculateStatus status = SWCalculateStatus::NoLoadInformation;
    QString refusal;
    SurfaceWaterDesignResults results; // Sized only
    // The Piping tab's parallel circuit box of a mode shows the (possibly lowered) count again.
    std::array<bool, 2> rewriteParallelCircuits{};
};

// The whole numeric work of Calculate for the window's zones (zoneNumber of them).
// Refuses, naming the input: a flow per ton, specific heat or density of zero or less, a
// circuit style or size outside the fit tables, fewer than one parallel circuit, no
// primary header line while the loop carries flow, a loaded mode whose approach reaches
// exactly 0 during the iteration or whose flow correction divides by 0, and anything
// that would leave a result that is not a finite number.
SWCalculateOutcome calculateSurfaceWaterDesign(const SurfaceWaterDesignInputs &inputs, std::span<const Zone> zones);

// The flows through the primary and branch headers and one circuit, from the loop flow
// (systemFlow) and the parallel circuit counts of results. Calculate runs it, and so does
// reading a project, whose file keeps the loop flow but not these.
void calculateCircuitFlows(const std::array<double, 2> &headerLines, SurfaceWaterDesignResults &results);

// ---------------------------------------------------------------- what the results show

// The rows of the results panel, in the order the panel lists them.
enum class SWResult {
    TotalLength,
    CircuitLength,
    ParallelCircuits,
    MaxParallelCircuits,
    ApproachTemp,
    UnitInlet,
    UnitOutlet,
    TotalCapacity,
    PeakLoad,
    PeakDemand,
    PumpEfficiency,
    SystemEfficiency,
    SystemFlow,
    PrimaryHeaderFlow,
    BranchHeaderFlow,
    CircuitFlow,
    CircuitLoss,
    HeaderLoss,
    TotalLoss,
};
inline constexpr int kSWResultCount = 19;

struct SWResultRow
{
    SWResult id;
    const char *label;  // objectName stem of the label array (_0 cooling, _1 heating, _2 caption)
    int metricCaption;  // text id of the caption in metric units (0: the caption is fixed)
    int englishCaption; // text id in English units; the fixed caption's id when metricCaption is 0
    const char *format; // of both value columns
};

const SWResultRow &resultRow(SWResult id);

// The value a results label shows for a mode, in the window's unit system. The
// efficiencies of the cooling column are EER (COP × 3.412) in English units; the heating
// column always shows COP.
double shownResult(SWResult id, int mode, const SurfaceWaterDesignResults &results,
                   const SurfaceWaterDesignInputs &inputs, bool metric);

// ---------------------------------------------------------------- circuit length fits

// Circuit length in ft per ton of peak load at 3 gpm per ton, from the approach
// temperature: a cubic c0 + c1·A + c2·A² + c3·A³ near the water temperature, a straight
// line l0 + l1·A beyond it. [style][mode][size][term].
using CubicFitTable = std::array<std::array<std::array<std::array<double, 4>, kCircuitPipeSizes>, 2>, kCircuitStyles>;
using LinearFitTable = std::array<std::array<std::array<std::array<double, 2>, kCircuitPipeSizes>, 2>, kCircuitStyles>;
const CubicFitTable &cubicCoefficients();
const LinearFitTable &linearCoefficients();

// The cubic serves a cooling approach up to 13 °F and a heating approach from −9 °F up.
bool usesCubicFit(int mode, double approach);

// The fit's length per ton (before the flow correction) for a style, mode and size that
// lie inside the tables.
double lengthPerTon(int style, int mode, int size, double approach);

// ---------------------------------------------------------------- soil

// Diffusivity of a soil type (0.26, 0.6, 0.96 ft²/day); empty for another type.
std::optional<double> soilDiffusivityFor(int soilType);

// Soil temperature at header depth on the warmest (cooling) and coldest (heating) day:
// the engine's annual surface wave, the coldest day as phase origin. Fails with
// NegativeDiffusivity for a diffusivity below 0.
CalcResult<ModePair> correctedSoilTemps(const SurfaceWaterDesignInputs &inputs);

// The inputs as the Soil tab leaves them once it shows them: the diffusivity of the
// soil type shown (when the type is listed) and the corrected soil temperatures worked
// out from the soil inputs (kept when the diffusivity is negative).
SurfaceWaterDesignInputs withSoilShown(SurfaceWaterDesignInputs inputs);

// ---------------------------------------------------------------- inlet against water

// The heat pump inlet must lie above the summer water when cooling and below the winter
// water when heating. message is 1210 (cooling) or 1211 (heating), 0 when the pair is
// sound; value is the corrected temperature (the one that moves).
struct TemperatureCheck
{
    int message = 0;
    double value = 0.0;
};

// Leaving a Fluid tab inlet box: the inlet moves 0.2 °F to the water's right side.
TemperatureCheck checkInletAgainstWater(int mode, const ModePair &inletTemp, const ModePair &waterTemp);
// Leaving a Surface Water tab circuit water box: the water moves 0.2 °F instead.
TemperatureCheck checkWaterAgainstInlet(int mode, const ModePair &inletTemp, const ModePair &waterTemp);

} // namespace quenlo
