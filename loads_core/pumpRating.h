#pragma once

#include "engine/units.h"
// The arithmetic both loads windows rate a catalogue heat pump with: the fitted curves of
// one unit at the design entering water temperature and load-side conditions, the
// straight-line source flow adjustment between the two rated flows, and the load-side
// conditions a rating starts from. Plain functions on the engine's records, English
// units (kBtu/h, kW, °F, gpm; 12 kBtu/h to the ton, 3.412 kBtu/h to the kW).

#include "engine/Zone.h"
#include "engine/pump.h"

#include <array>

namespace quenlo {

using RatingModes = std::array<double, 2>; // [0] cooling, [1] heating

inline constexpr double kKBtuhPerTon = units::kKbtuhPerTon;
inline constexpr double kKBtuhPerKw = units::kKbtuhPerKw;
// Below this ratio of load to the units' capacity the source flow the load calls for
// moves the rating along the flow line; at or above it the units run flat out.
inline constexpr double kFlowAdjustmentLimit = 1.2;

// The design conditions of a loads window and the flags of the caller of a rating.
struct PumpRatingConditions
{
    RatingModes inletTemp{85.0, 50.0};           // design entering water temperature, °F
    double flowRate = 3.0;                       // design loop flow, gpm per ton of load
    RatingModes inletLoadAirTemp{67.0, 70.0};    // load-side air of a water-to-air pump, °F
    RatingModes inletLoadWaterTemp{55.0, 100.0}; // load-side water of a water-to-water pump, °F
    // Set while a pump is being chosen, re-rated or taken back from the details view: the
    // load-side temperatures (and, with samePumpUpdated, the flows) come from the
    // temporary values instead of the window's defaults by pump type.
    bool takeTemporaryInlet = false;
    bool samePumpUpdated = false;
    RatingModes temporaryInletTemp{67.0, 70.0};
    RatingModes temporaryInletFlow{0.0, 0.0};
};

// The design load of each mode: the largest of the zone's four period gains, never below
// floor.
RatingModes zoneDesignLoads(const Zone &zone, double floor = 0.0);

// Rated source flow j (0 first, 1 second) of the pump, gpm; 0 when the record is missing.
double ratedSourceFlow(const pump &p, int j);

// Change of a rated value per gpm of source flow, from its ratio at the two rated flows.
// No slope when the first flow is not rated or the two flows coincide.
double flowSlope(double rated, double ratioAtSecondFlow, double fr1, double fr2);

// One unit at the first rated source flow, corrected for the load-side entering
// temperature: capacity in kBtu/h, power in kW.
double unitCapacityAt(const coefficients &k, int mode, double enteringWater, double loadTemp);
double unitPowerAt(const coefficients &k, int mode, double enteringWater, double loadTemp);

// The cubic load-side flow correction at percent of nominal load flow.
double loadFlowCorrection(const FixedArray2<double, 4, 2> &terms, int mode, double percent);

// The source flow one unit needs for its share of the load, and its distance from the
// first rated flow (0 when the units run flat out or have no capacity).
struct DesignSourceFlow
{
    double unitFlow = 0.0;   // gpm per unit
    double difference = 0.0; // unitFlow - fr1 while the flow line applies, else 0
};
DesignSourceFlow designSourceFlow(double load, double units, double unitCapacity, double flowPerTon, double fr1);

// The load-side entering temperature and flow of `rec` for pump p, mode m: the caller's
// temporary values while it hands them over, else the window's default for the pump type
// (the flow then kept); a flow of 0 becomes the pump's nominal flow.
void setLoadSideConditions(MiniPump &rec, const pump &p, int m, const PumpRatingConditions &c);

// The zone's pump record (an empty one when it has none) with catalogue pump p's identity:
// manufacturer, series, name, type, nominal flow, the number of units, not custom.
MiniPump catalogueRecord(const pump &p, qint16 nominalFlow, int units, const Zone &zone);

// True when no value of the record is inf or NaN.
bool isFiniteRecord(const MiniPump &m);

} // namespace quenlo
