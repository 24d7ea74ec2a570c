#pragma once
// One complete sizing of a vertical bore field, as the borehole design window's
// Calculate runs it: the zone sums, the hybrid tower, the ground resistances and fluid
// temperatures, then the alternation of temperature penalty and length equation until
// both lengths settle. No window: the caller shows the messages and the results.

#include "engine/modCalculations.h"

#include <QString>

#include <span>

namespace quenlo {

// The borehole window's inputs, under its member names, in English units.
struct BoreholeSizingInput
{
    std::span<const Zone> zones;      // the window's ZoneList, zoneNumber zones
    bool hybridOn = false;            // true for a run started by the hybrid slider
    int hybridPercent = 0;            // tower share of the cooling peak, % (read when hybridOn)
    ModePair inletTemp{};             // heat pump entering fluid temperature by mode, °F
    double flowRate = 0;              // design system flow, gpm per ton of peak load
    double fluidDensity = 0;          // lb/ft³
    double fluidSpecificHeat = 0;     // Btu/lb·°F
    double coolingRange = 0;          // tower range, °F
    ExtraPower extraPower{};          // kW
    double groundTemp = 0;            // undisturbed ground temperature, °F (both modes)
    double soilConductivity = 0;      // Btu/h·ft·°F
    double soilDiffusivity = 0;       // ft²/day
    double boreholeResistance = 0;    // h·ft·°F/Btu
    double boreholeDiameter = 0;      // in
    int boresPerLoop = 1;             // bores in series on one parallel loop
    std::array<int, 2> patternRows{}; // rows across, rows down
    double boreSeparation = 0;        // ft
    double predictionYears = 0;
};

enum class BoreholeSizingStatus {
    Sized,          // lengths found; results to show
    NoZones,        // no zones: show "No load information entered." and reset the hybrid share
    NoPositiveLoad, // no positive period load in either mode: the same message, share kept
    IterationFailed // 100 passes or both lengths collapsed: show "Calculation Failed!!  iterations="
                    // and count; the affected lengths and penalties are 0 and results are still shown
};

struct BoreholeSizingResult
{
    BoreholeSizingStatus status = BoreholeSizingStatus::NoZones;

    // Zone sums. blocks.peakLoad holds the block peaks (the full cooling peak also after a
    // hybrid run, whose sizing used the ground's share of it).
    BlockLoadSums blocks;
    double unreducedCoolingLoad = 0; // the cooling block peak (what a hybrid run reduced)
    // unitPower, installedCapacity (totalCapacity); the sizing keeps no per-zone tables
    // (a window wanting them takes sumUnitCapacity or sumLoadTonHours).
    UnitCapacitySums capacity;
    LoadDaySums loadDays; // partLoad (partLoadFactor)
    UnitPowerSums power;  // unitCOP, systemCOP
    HybridTowerResult tower; // annualLoad (annualGroundLoad), totalTonHours (annualTonHours),
                             // tower sizing in a hybrid run

    PulseValues groundResistance{};
    UnitTemperatures fluid; // loopFlow (systemFlow), leavingTemp (outletTemp)
    double shortCircuit = 1.0;
    NeighbourCounts neighbourCounts{};

    ModePair lengths{};            // required total bore length by mode, ft
    ModePair temperaturePenalty{}; // °F
    ModePair previousLengths{};
    ModePair lengthChange{};
    int count = 0;                   // iteration passes
    std::array<bool, 2> collapsed{}; // the mode's length came out at 1 ft or less

    // Cooling governs when its length is the larger; heating also on equal lengths.
    bool coolingGoverns() const { return lengths[0] > lengths[1]; }
};

inline constexpr int kMaxSizingPasses = 100;

// What a bore field and a trench field both take from the zones once their block loads are
// known: the ground's share of the peaks, unit capacity, load days, unit power, ton-hours
// and the hybrid tower, then the fluid temperatures at the units.
struct ZoneSizingInput
{
    std::span<const Zone> zones;
    BlockLoadSums blocks;
    bool hybridOn = false;
    int hybridPercent = 0; // the tower share the power and tower sums take
    ModePair inletTemp{};
    double flowRate = 0;
    double fluidDensity = 0;
    double fluidSpecificHeat = 0;
    double coolingRange = 0;
    ExtraPower extraPower{};
};

struct ZoneSizingSums
{
    ModePair peakLoad{}; // the ground's share: a hybrid run's cooling peak less the tower's
    double unreducedCoolingLoad = 0;
    UnitCapacitySums capacity; // totals only: the per-zone tables stay empty
    LoadDaySums loadDays;
    UnitPowerSums power;
    HybridTowerResult tower;
};

CalcResult<ZoneSizingSums> sumZonesForSizing(const ZoneSizingInput &input);
CalcResult<UnitTemperatures> sizingFluidTemperatures(const ZoneSizingInput &input, const ZoneSizingSums &sums);

// The alternation of temperature penalty and length equation, from a starting penalty of
// 3 °F against each mode until both lengths settle. A bore field and a trench field differ
// only in what they hand it: lengthIn (ground resistances, ground temperature by mode, the
// resistance standing for the bore, the short-circuit factor) and penaltyIn (separation,
// rows and columns of the layout, soil, years and annual load); its lengths, penalty and
// neighbour counts are filled in here.
struct LengthIterationResult
{
    ModePair lengths{};            // ft; 0 for a collapsed mode or after the last pass
    ModePair temperaturePenalty{}; // °F; 0 where the length is
    ModePair previousLengths{};
    ModePair lengthChange{};
    NeighbourCounts neighbourCounts{};
    int count = 0;                   // passes
    std::array<bool, 2> collapsed{}; // the mode's length came out at 1 ft or less
    bool failed = false;             // kMaxSizingPasses passes, or both lengths collapsed
};

CalcResult<LengthIterationResult> iterateLengths(LengthInput lengthIn, PenaltyInput penaltyIn);

// The modes that carry a ground load but were given no length: the designer must be told
// rather than shown 0.
std::array<bool, 2> unsizedLoadedModes(const ModePair &groundLoad, const ModePair &lengths);

// The warning for those modes, empty when there are none. lengthName is what the design
// sizes ("bore length"), measuredName what came out too short ("length").
QString unsizedModeWarning(const std::array<bool, 2> &unsized, const QString &lengthName, const QString &measuredName);

// Runs the sizing. A failure (a zero divisor or an impossible input met by one of the
// steps) comes back as the step's CalcError; the window shows it and leaves its results stale.
CalcResult<BoreholeSizingResult> sizeBorehole(const BoreholeSizingInput &input);

} // namespace quenlo
