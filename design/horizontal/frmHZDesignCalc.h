#pragma once
// The horizontal design window's numbers without the window: its stored inputs with the
// defaults of a new window, the results of a Calculate and the Calculate itself (checks,
// trench field, sizing iteration, coiled-loop correction, refusals).
//
// English units throughout (kBtu/h, kW, °F, gpm, ft; pipe diameters and spacings inside a
// trench in inches; Btu/h·ft·°F, ft²/day, h·ft·°F/Btu). Mode index 0 is cooling, 1 heating.

#include "design/common/designCore.h"
#include "design/horizontal/hzTrenchField.h"
#include "engine/modCalculations.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace quenlo {

// Every design input the window keeps, with the values a new window starts from.
struct HorizontalDesignInputs
{
    // Design conditions.
    ModePair inletTemp{85.0, 40.0};        // heat pump entering fluid, °F
    ModePair minflowRate{2.8, 4.2};        // kept for the files only
    double flowRate = 3.0;                 // gpm per ton of peak load
    ModePair inletLoadAirTemp{67.0, 70.0}; // °F
    ModePair inletLoadWaterTemp{55.0, 100.0};
    ModePair temporaryInletTemp{67.0, 70.0};

    // Fluid.
    int fluidType = 0; // 0 water
    QString fluidName; // a typed fluid name
    double antifreezePercent = 100.0;
    double fluidSpecificHeat = 1.0; // Btu/lb·°F
    double fluidDensity = 62.4;     // lb/ft³

    // Soil.
    double groundTemp = 62.0;                      // undisturbed, °F
    double soilConductivity = 0.75;                // Btu/h·ft·°F
    double soilDiffusivity = 0.62;                 // ft²/day
    double airTempSwing = 23.0;                    // annual surface swing, °F
    std::array<double, 2> extremeDay{225.0, 34.0}; // day of the year: warmest, coldest

    // Piping.
    int pipeArrangement = 2;                        // one pipe
    int pipeSize = 1;                               // 1 in.
    std::array<double, 2> pipeDiameter{1.32, 1.08}; // outer, inner, in
    int pipeType = 1;                               // SDR11
    double pipeResistance = 0.153;                  // h·ft·°F/Btu
    int flowRegime = 0;                             // turbulent

    // Trenches.
    int trenchCount = 1;
    std::array<double, 3> trenchLayout{20.0, 6.0, 8.0}; // separation ft, depth ft, width in
    int pipesPerTrench = 1;
    std::array<double, 2> pipeSeparation{12.0, 12.0}; // vertical, horizontal, in
    std::array<double, 2> slinkyLoop{10.0, 36.0};     // loop pitch, loop diameter, in
    double predictionYears = 10.0;
    int configurationType = 0; // one pipe per layer
    bool pipeOffset = false;

    // Extra power, kW: 0 circulation input, 1 circulation shaft, 2 additional, 3 tower pump
    // input, 4 tower pump shaft, 5 tower fan input, 6 tower fan shaft.
    ExtraPower pumpPower{};
    // Motor efficiency, %: 0 circulation pumps, 1 tower pump, 2 tower fan.
    std::array<double, 3> pumpMotorEfficiency{85.0, 85.0, 85.0};

    // Values that only the project and defaults files carry.
    double reservedValueA = 1.9;
    double reservedValueB = 100.0;
    double reservedValueC = 0.0;
    ModePair reservedPairA{};
    ModePair reservedPairB{};

    friend bool operator==(const HorizontalDesignInputs &, const HorizontalDesignInputs &) = default;
};

// The optional cooling tower's settings and sizing.
using HorizontalTowerState = HybridTowerState;

// What a Calculate leaves for the result panel, the reports and the files.
struct HorizontalDesignResults
{
    PeriodLoads blockLoad{};
    ModePair peakLoadByMode{}; // block peaks (the full cooling peak also after a tower run)
    ModePeriods peakPeriodByMode{};
    ModePair unitPowerByMode{};     // kW
    ModePair totalCapacityByMode{}; // kBtu/h
    ModePair partLoadFactorByMode{};
    ModePair ratedPowerByMode{}; // kW
    ModePair unitCOPByMode{};
    ModePair systemCOPByMode{};
    ModePair systemFlowByMode{}; // gpm
    ModePair outletTempByMode{95.0, 34.0};
    PulseValues groundResistance{}; // long-term, monthly, peak
    ModePair groundTempAtPipes{};   // °F
    ModePair lengthByMode{};        // ft: pipe of the field, or trench for the loops
    ModePair penaltyByMode{};       // °F
    ModePair totalPipeLength{};     // ft
    NeighbourCounts neighbourCount{};
    double annualGroundLoad = 0; // kBtu/h
    ModePair tonHoursByMode{};
    ModePair slinkyFactor{};     // correlation value by mode (loops only)
    bool coolingGoverns = false; // cooling's length is the larger (after the loop correction)
    int count = 0;               // iteration passes of the last Calculate

    // Values that only the project file carries.
    ModePair reservedResultA{1.0, 1.0};
    ModePair reservedResultB{};
    ModePair reservedResultC{};

    friend bool operator==(const HorizontalDesignResults &, const HorizontalDesignResults &) = default;
};

// Everything a new window starts from.
struct HorizontalDesign
{
    HorizontalDesignInputs inputs;
    HorizontalTowerState tower;
    HorizontalDesignResults results;

    friend bool operator==(const HorizontalDesign &, const HorizontalDesign &) = default;
};

enum class HorizontalCalculateStatus {
    Sized,           // results to show
    IterationFailed, // results to show after "Calculation Failed!!  iterations=" and the count
    NoZones,         // "No load information entered."; the tower share is reset
    NoPositiveLoad,  // "No load information entered."; the share is kept
    Refused          // an input makes the sizing meaningless: show `refusal`, keep the old results
};

struct HorizontalCalculateOutcome
{
    HorizontalCalculateStatus status = HorizontalCalculateStatus::NoZones;
    QString refusal;                        // the message of a refused Calculate
    HorizontalDesignResults results;        // Sized and IterationFailed only
    std::optional<HybridTowerSizing> tower; // a run started by the tower slider
    TrenchFieldResponse field;              // the pipe field behind groundResistance
    // A mode that carries a positive load and still got no positive length.
    std::array<bool, 2> unsizedLoadedMode{};
    // Loops only: the single-pipe resistance of the unscaled pipe (one pipe, arrangement 2)
    // that the Piping tab stores and shows after the run; the loop's own halved resistance
    // of the doubled cross-section is used inside the run only.
    std::optional<double> pipeResistanceAfter;
};

// The whole numeric work of Calculate for the window's zones (zoneNumber of them), its inputs
// and its tower settings. hybridOn: the run comes from the tower slider, which takes
// tower.hybridPercent of the cooling peak. The inputs are never changed: the loops' scaled
// pipe works on copies. Refuses impossible inputs (no prediction time, no trench, no pipe,
// zero conductivity, ...) and any failure of the engine (a zero length-equation denominator).
HorizontalCalculateOutcome calculateHorizontalDesign(const HorizontalDesignInputs &inputs,
                                                     const HorizontalTowerState &tower, std::span<const Zone> zones,
                                                     bool hybridOn);

// The message of a refused input, or empty when the inputs can be sized.
QString horizontalInputRefusal(const HorizontalDesignInputs &inputs);

// The text shown for a mode that got no length although it has a load; empty for none.
QString unsizedTrenchModeMessage(const std::array<bool, 2> &unsizedLoadedMode);

// ---------------------------------------------------------------- result panel values

// The English values of one mode's result rows, before the panel converts them for display.
struct HorizontalResultRow
{
    double totalTrenchLength = 0;  // ft
    double singleTrenchLength = 0; // ft; 0 with no trenches
    double totalPipeLength = 0;    // ft
    double pipePerTrench = 0;      // ft; 0 with no trenches
    double inletTemp = 0;          // °F
    double outletTemp = 0;         // °F
    double totalCapacity = 0;      // kBtu/h
    double peakLoad = 0;           // kBtu/h
    double systemFlow = 0;         // gpm
    double groundChange = 0;       // °F: the negative of the penalty
    double peakDemand = 0;         // kW
    double unitCOP = 0;            // the panel shows cooling's in English as the EER (× 3.412)
    double systemCOP = 0;
};
HorizontalResultRow horizontalResultRow(const HorizontalDesignInputs &inputs, const HorizontalTowerState &tower,
                                        const HorizontalDesignResults &results, int mode);

} // namespace quenlo
