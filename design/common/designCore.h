#pragma once
// The numbers the design windows share, without any widget: the hybrid cooling tower's
// settings and the arithmetic of its three up-downs, the pipe size table of the pipe
// pages, the pipe resistance and the window title of a project file.
//
// English units throughout (kBtu/h, °F, gpm, inches, h·ft·°F/Btu).

#include "engine/modCalculations.h"

#include <QString>

#include <array>
#include <optional>

namespace quenlo {

// ---------------------------------------------------------------- the hybrid cooling tower

// The optional cooling tower's settings and sizing.
struct HybridTowerState
{
    int hybridPercent = 0;               // share of the cooling peak the tower takes, %
    double condenserCapacity = 0;        // kBtu/h
    double condenserCapacitySetting = 0; // the sized capacity: the smallest the user may set
    double towerFlowRate = 0;            // gpm
    double coolingRange = 10.0;          // °F difference
    double towerHours = 0;               // h per year

    friend bool operator==(const HybridTowerState &, const HybridTowerState &) = default;
};

// What the three up-down handlers read besides the tower's own values.
struct TowerContext
{
    double unitCOP0 = 0;        // heat pumps' cooling COP of the last Calculate
    double annualTonHours0 = 0; // annual cooling ton-hours
    double fluidSpecificHeat = 0;
    double fluidDensity = 0;
};

// (COP + 1) / COP, the heat rejected per unit of cooling; 0 before any Calculate.
double heatRejectionFactor(double unitCOP0);
// Annual hours the tower runs at its capacity for its share of the cooling ton-hours;
// 0 for a capacity of 0.
double towerHoursFor(const TowerContext &ctx, int hybridPercent, double condenserCapacity);
// Water-side heat balance, kBtu/h from gpm and °F.
double capacityFromFlow(const TowerContext &ctx, double flow, double range);
// gpm from kBtu/h and °F; empty when the range, specific heat or density is 0.
std::optional<double> flowFromCapacity(const TowerContext &ctx, double capacity, double range);

// The capacity up-down set to `capacity` (kBtu/h).
HybridTowerState condenserCapacityChanged(HybridTowerState tower, const TowerContext &ctx, double capacity);
// The range up-down set to `range` (°F difference).
HybridTowerState coolingRangeChanged(HybridTowerState tower, const TowerContext &ctx, double range);
// The flow up-down set to `flow` (gpm).
HybridTowerState towerFlowChanged(HybridTowerState tower, const TowerContext &ctx, double flow);

// ---------------------------------------------------------------- pipes

inline constexpr int kPipeSizeCount = 4; // 3/4, 1, 1 1/4, 1 1/2 in
inline constexpr int kPipeTypeCount = 5; // SDR9, SDR11, SDR17, SCH40, SCH80

// [d][size][type]: d 0 outer, 1 inner diameter in inches.
using PipeSizeTable = std::array<std::array<std::array<double, kPipeTypeCount>, kPipeSizeCount>, 2>;
PipeSizeTable fillPipeSizeTable();

// Pipe resistance from the engine: configuration as the pipe arrangement, flow type as
// the regime. Fails on a diameter of zero or below.
CalcResult<double> pipeResistanceFor(int configuration, int flowType, double outerDiameter, double innerDiameter);

// ---------------------------------------------------------------- files

// The name a project window's caption shows: the file name up to its first "." (the
// whole name when it has none).
QString projectCaptionName(const QString &fileName);

} // namespace quenlo
