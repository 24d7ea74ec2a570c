#pragma once
// The borehole design window's numbers without the window: its stored inputs with the
// defaults of a new window, the results of a Calculate, the Calculate itself (checks,
// sizing, refusals); the tower controls' arithmetic is in designCore.h.
//
// English units throughout (kBtu/h, kW, °F, gpm, ft, inches, Btu/h·ft·°F, ft²/day,
// h·ft·°F/Btu). Mode index 0 is cooling, 1 heating.

#include "design/common/designCore.h"
#include "engine/boreholeSizing.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace quenlo {

// Every input the window keeps, with the values a new window starts from.
struct BoreholeDesignInputs
{
    // Design conditions.
    ModePair inletTemp{85.0, 50.0};        // heat pump entering fluid, °F
    ModePair minflowRate{2.8, 4.2};        // kept for the files only
    double flowRate = 3.0;                 // gpm per ton of peak load
    ModePair inletLoadAirTemp{67.0, 70.0}; // °F
    ModePair inletLoadWaterTemp{55.0, 100.0};
    ModePair temporaryInletTemp{67.0, 70.0};

    // Fluid.
    int fluidType = 0;       // 0 water .. 6 calcium chloride, 7 a typed name
    QString customFluidName; // the typed name when fluidType is 7
    double percentAntifreeze = 100.0;
    double fluidSpecificHeat = 1.0; // Btu/lb·°F
    double fluidDensity = 62.4;     // lb/ft³

    // Soil.
    double groundTemp = 62.0;      // °F
    double soilConductivity = 1.3; // Btu/h·ft·°F
    double soilDiffusivity = 0.75; // ft²/day

    // Pipes and the borehole.
    int pipeSize = 3;                               // 1 1/2 in
    int pipeType = 1;                               // SDR11
    int flowType = 0;                               // turbulent
    int pipeConfiguration = 0;                      // single U-tube
    int pipePlacement = 1;                          // average
    std::array<double, 2> pipeDiameters{1.9, 1.55}; // outer, inner, in
    double pipeResistance = 0.075;                  // h·ft·°F/Btu
    double boreholeDiameter = 5.0;                  // in
    double groutConductivity = 0.85;
    double boreholeResistance = 0.196;
    std::array<double, 2> groutShapeCoefficients{17.44268, -0.605154};

    // Bore pattern.
    std::array<double, 2> patternRows{6.0, 4.0}; // rows across, rows down
    int boresPerLoop = 2;
    double boreSeparation = 20.0; // ft
    double predictionYears = 10.0;

    // Extra power, kW: 0 circulation input, 1 circulation shaft, 2 additional, 3 tower pump
    // input, 4 tower pump shaft, 5 tower fan input, 6 tower fan shaft.
    ExtraPower extraPower{};
    std::array<double, 3> pumpMotorEfficiency{85.0, 85.0, 85.0}; // %

    // Values that only the project and defaults files carry.
    std::array<double, 3> reservedValues{1.9, 100.0, 0.0};
    std::array<ModePair, 3> reservedModeValues{{{1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}}};

    friend bool operator==(const BoreholeDesignInputs &, const BoreholeDesignInputs &) = default;
};

// What a Calculate leaves for the results panel, the reports and the files.
struct BoreholeDesignResults
{
    PeriodLoads blockLoads{};
    ModePair peakLoad{}; // block peaks (the full cooling peak also after a tower run)
    ModePeriods peakPeriod{};
    ModePair unitPower{};     // kW
    ModePair totalCapacity{}; // kBtu/h
    ModePair partLoadFactor{};
    PulseValues groundResistance{};
    ModePair outletTemp{95.0, 44.0};
    ModePair unitCOP{};
    ModePair systemCOP{};
    ModePair systemFlow{};         // gpm
    ModePair lengths{};            // total bore length, ft
    ModePair temperaturePenalty{}; // °F
    ModePair previousLengths{};
    ModePair lengthChange{};
    NeighbourCounts neighbourCounts{};
    double annualGroundLoad = 0; // kBtu/h
    double unreducedCoolingLoad = 0;
    ModePair annualTonHours{};
    int count = 0; // iteration passes of the last Calculate

    friend bool operator==(const BoreholeDesignResults &, const BoreholeDesignResults &) = default;
};

enum class CalculateStatus {
    Sized,           // results to show
    IterationFailed, // results to show after "Calculation Failed!!  iterations=" and the count
    NoZones,         // "No load information entered."; the tower share is reset
    NoPositiveLoad,  // "No load information entered."; the share is kept
    Refused          // an input makes the sizing meaningless: show `refusal`, keep the old results
};

struct CalculateOutcome
{
    CalculateStatus status = CalculateStatus::NoZones;
    QString refusal;                        // the message of a refused Calculate
    BoreholeDesignResults results;          // Sized and IterationFailed only
    std::optional<HybridTowerSizing> tower; // a run started by the tower slider
    // A mode that carries a positive load and still got no positive length.
    std::array<bool, 2> unsizedLoadedMode{};
};

// The whole numeric work of Calculate for the window's zones (zoneNumber of them), its
// inputs and its tower settings. hybridOn: the run comes from the tower slider, which
// takes tower.hybridPercent of the cooling peak (the tower's flow is worked out for
// tower.coolingRange). Refuses a borehole resistance of zero or less, a pattern without
// rows or columns, and any failure of the engine (a zero length-equation denominator, ...).
CalculateOutcome calculateBoreholeDesign(const BoreholeDesignInputs &inputs, const HybridTowerState &tower,
                                         std::span<const Zone> zones, bool hybridOn);

// The engine's inputs for the window's inputs (pattern rows rounded to whole bores).
BoreholeSizingInput sizingInputFor(const BoreholeDesignInputs &inputs, const HybridTowerState &tower,
                                   std::span<const Zone> zones, bool hybridOn);

// The text shown for a mode that got no length although it has a load.
QString unsizedModeMessage(const std::array<bool, 2> &unsizedLoadedMode);

// The long-term ground temperature change shown for a penalty (°F): its negative, in °C
// difference in metric, with "+" before a value that shows as positive.
QString groundChangeText(double temperaturePenalty, bool metric);

// "Calculation Failed!!  iterations=" and the pass count.
QString calculationFailedMessage(int count);

} // namespace quenlo
