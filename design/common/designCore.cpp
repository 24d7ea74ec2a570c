#include "design/common/designCore.h"

#include "engine/units.h"

#include <cmath>

namespace quenlo {

namespace {

// 60 min per hour, 0.1337 ft³ per gallon, 1000 Btu per kBtu.
constexpr double kWaterSide = units::kMinutesPerHour * units::kCubicFeetPerGallon / units::kBtuPerKbtu;

} // namespace

// ---------------------------------------------------------------- the hybrid cooling tower

double heatRejectionFactor(double unitCOP0) { return unitCOP0 != 0.0 ? (unitCOP0 + 1.0) / unitCOP0 : 0.0; }

double towerHoursFor(const TowerContext &ctx, int hybridPercent, double condenserCapacity)
{
    if (condenserCapacity == 0.0)
        return 0.0;
    const double towerTonHours = ctx.annualTonHours0 - ctx.annualTonHours0 * (1.0 - hybridPercent / 100.0);
    const double hours = towerTonHours * units::kKbtuhPerTon * heatRejectionFactor(ctx.unitCOP0) / condenserCapacity;
    return std::isfinite(hours) ? hours : 0.0;
}

double capacityFromFlow(const TowerContext &ctx, double flow, double range)
{
    const double capacity = ctx.fluidSpecificHeat * kWaterSide * ctx.fluidDensity * flow * range;
    return std::isfinite(capacity) ? capacity : 0.0;
}

std::optional<double> flowFromCapacity(const TowerContext &ctx, double capacity, double range)
{
    const double divisor = ctx.fluidSpecificHeat * kWaterSide * ctx.fluidDensity * range;
    if (divisor == 0.0)
        return std::nullopt;
    const double flow = capacity / divisor;
    if (!std::isfinite(flow))
        return std::nullopt;
    return flow;
}

HybridTowerState condenserCapacityChanged(HybridTowerState t, const TowerContext &ctx, double capacity)
{
    t.condenserCapacity = capacity;
    if (capacity != 0.0 && ctx.fluidSpecificHeat != 0.0 && ctx.fluidDensity != 0.0) {
        t.towerHours = towerHoursFor(ctx, t.hybridPercent, capacity);
        // With no range the flow cannot carry any capacity: show none rather than divide by 0.
        t.towerFlowRate = flowFromCapacity(ctx, capacity, t.coolingRange).value_or(0.0);
    } else {
        t.towerHours = 0.0;
        t.towerFlowRate = 0.0;
    }
    return t;
}

HybridTowerState coolingRangeChanged(HybridTowerState t, const TowerContext &ctx, double range)
{
    t.coolingRange = range;
    t.condenserCapacity = capacityFromFlow(ctx, t.towerFlowRate, range);
    if (t.condenserCapacitySetting == 0.0 || t.condenserCapacity < t.condenserCapacitySetting) {
        t.condenserCapacity = t.condenserCapacitySetting;
        if (const auto flow = flowFromCapacity(ctx, t.condenserCapacity, range))
            t.towerFlowRate = *flow;
    }
    t.towerHours = towerHoursFor(ctx, t.hybridPercent, t.condenserCapacity);
    return t;
}

HybridTowerState towerFlowChanged(HybridTowerState t, const TowerContext &ctx, double flow)
{
    const double previousFlow = t.towerFlowRate;
    t.towerFlowRate = flow;
    t.condenserCapacity = capacityFromFlow(ctx, flow, t.coolingRange);
    if (t.condenserCapacitySetting == 0.0 || t.condenserCapacity < t.condenserCapacitySetting) {
        t.towerFlowRate = previousFlow;
        t.condenserCapacity = t.condenserCapacitySetting;
    }
    t.towerHours = towerHoursFor(ctx, t.hybridPercent, t.condenserCapacity);
    return t;
}

// ---------------------------------------------------------------- pipes

PipeSizeTable fillPipeSizeTable()
{
    // Outer diameter by size; inner diameter by size and type (SDR9, SDR11, SDR17, SCH40, SCH80).
    static constexpr std::array<double, kPipeSizeCount> kOuter{1.05, 1.315, 1.66, 1.9};
    static constexpr std::array<std::array<double, kPipeTypeCount>, kPipeSizeCount> kInner{{
        {0.82, 0.86, 0.93, 0.824, 0.742},
        {1.02, 1.08, 1.16, 1.049, 0.957},
        {1.29, 1.36, 1.46, 1.38, 1.278},
        {1.48, 1.55, 1.68, 1.61, 1.5},
    }};
    PipeSizeTable table{};
    for (int type = 0; type < kPipeTypeCount; ++type) {
        for (int size = 0; size < kPipeSizeCount; ++size) {
            table[0][size][type] = kOuter[size];
            table[1][size][type] = kInner[size][type];
        }
    }
    return table;
}

CalcResult<double> pipeResistanceFor(int configuration, int flowType, double outerDiameter, double innerDiameter)
{
    return calculatePipeResistance(configuration, flowType, outerDiameter, innerDiameter);
}

// ---------------------------------------------------------------- files

QString projectCaptionName(const QString &fileName) { return fileName.section(u'.', 0, 0); }

} // namespace quenlo
