// The numbers the design windows share: the pipe size table and the arithmetic of the
// hybrid tower's up-downs, the last check of a Calculate's results.

#include "design/common/designCore.h"
#include "design/common/resultGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quenlo;

TEST(PipeSizes, Table)
{
    const PipeSizeTable t = fillPipeSizeTable();
    const double outer[] = {1.05, 1.315, 1.66, 1.9};
    for (int size = 0; size < kPipeSizeCount; ++size)
        for (int type = 0; type < kPipeTypeCount; ++type)
            EXPECT_EQ(t[0][size][type], outer[size]) << size << ' ' << type;
    EXPECT_EQ(t[1][0][0], 0.82);
    EXPECT_EQ(t[1][1][3], 1.049);
    EXPECT_EQ(t[1][2][4], 1.278);
    EXPECT_EQ(t[1][3][1], 1.55); // the default 1 1/2 in SDR11
    EXPECT_EQ(t[1][3][4], 1.5);
}

// ---------------------------------------------------------------- the tower's up-downs

namespace {

TowerContext afterCalculate() { return {3.9077765, 18000, 1.0, 62.4}; }

HybridTowerState sizedTower()
{
    HybridTowerState t;
    t.hybridPercent = 25;
    t.condenserCapacity = 56.5155;
    t.condenserCapacitySetting = 56.5155;
    t.coolingRange = 10;
    t.towerFlowRate = flowFromCapacity(afterCalculate(), 56.5155, 10).value();
    t.towerHours = towerHoursFor(afterCalculate(), 25, 56.5155);
    return t;
}

} // namespace

TEST(HybridTowerControls, SharedQuantities)
{
    const TowerContext ctx = afterCalculate();
    EXPECT_NEAR(heatRejectionFactor(3.9077765), 1.2559, 1e-4);
    EXPECT_EQ(heatRejectionFactor(0), 0.0);
    EXPECT_NEAR(towerHoursFor(ctx, 25, 56.5155), 1200, 1e-3);
    EXPECT_EQ(towerHoursFor(ctx, 25, 0), 0.0);
    EXPECT_EQ(towerHoursFor({0, 18000, 1, 62.4}, 25, 100), 0.0); // before any Calculate
    EXPECT_NEAR(capacityFromFlow(ctx, 10, 10), 1.0 * 60 * 0.1337 * 62.4 * 10 * 10 / 1000, 1e-12);
    EXPECT_FALSE(flowFromCapacity(ctx, 50, 0).has_value());
    EXPECT_FALSE(flowFromCapacity({3.9, 18000, 0, 62.4}, 50, 10).has_value());
}

TEST(HybridTowerControls, CapacityUpDown)
{
    const HybridTowerState t = condenserCapacityChanged(sizedTower(), afterCalculate(), 80);
    EXPECT_EQ(t.condenserCapacity, 80);
    EXPECT_NEAR(t.towerHours, 1200 * 56.5155 / 80, 1e-3);
    EXPECT_NEAR(t.towerFlowRate, flowFromCapacity(afterCalculate(), 80, 10).value(), 1e-12);

    // No range: no flow can carry the capacity, and nothing is divided by zero.
    HybridTowerState noRange = sizedTower();
    noRange.coolingRange = 0;
    const HybridTowerState r = condenserCapacityChanged(noRange, afterCalculate(), 80);
    EXPECT_EQ(r.towerFlowRate, 0.0);
    EXPECT_TRUE(std::isfinite(r.towerHours));

    const HybridTowerState zero = condenserCapacityChanged(sizedTower(), afterCalculate(), 0);
    EXPECT_EQ(zero.towerHours, 0.0);
    EXPECT_EQ(zero.towerFlowRate, 0.0);
}

TEST(HybridTowerControls, FlowAndRangeUpDownsKeepTheSizedCapacity)
{
    const TowerContext ctx = afterCalculate();
    const HybridTowerState sized = sizedTower();

    // Less flow would give less than the sized capacity: the previous flow comes back.
    const HybridTowerState lessFlow = towerFlowChanged(sized, ctx, 5);
    EXPECT_EQ(lessFlow.towerFlowRate, sized.towerFlowRate);
    EXPECT_EQ(lessFlow.condenserCapacity, sized.condenserCapacitySetting);
    // More flow raises the capacity and shortens the hours.
    const HybridTowerState moreFlow = towerFlowChanged(sized, ctx, 20);
    EXPECT_EQ(moreFlow.towerFlowRate, 20);
    EXPECT_GT(moreFlow.condenserCapacity, sized.condenserCapacity);
    EXPECT_LT(moreFlow.towerHours, sized.towerHours);
    // A smaller range needs more flow for the sized capacity.
    const HybridTowerState lessRange = coolingRangeChanged(sized, ctx, 8);
    EXPECT_EQ(lessRange.condenserCapacity, sized.condenserCapacitySetting);
    EXPECT_NEAR(lessRange.towerFlowRate, sized.towerFlowRate * 10 / 8, 1e-9);

    // Before any tower is sized.
    HybridTowerState unsized;
    unsized.towerFlowRate = 12;
    const HybridTowerState flow = towerFlowChanged(unsized, ctx, 13);
    EXPECT_EQ(flow.towerFlowRate, 12);
    EXPECT_EQ(flow.condenserCapacity, 0);
    const HybridTowerState range = coolingRangeChanged(unsized, ctx, 11);
    EXPECT_EQ(range.condenserCapacity, 0);
    EXPECT_EQ(range.towerFlowRate, 0);
    EXPECT_EQ(range.towerHours, 0);
}

// ---------------------------------------------------------------- the last check of a Calculate

TEST(ResultGuard, NegativeOrNonFiniteResistancesAndLengthsAndNonFiniteTemperatures)
{
    const double nan = std::nan("");
    const double inf = INFINITY;
    struct Case
    {
        ResultKind kind;
        std::vector<double> values;
        bool sound;
    };
    const Case cases[] = {
        {ResultKind::Resistance, {0.11, 0.52, 0.0}, true},
        {ResultKind::Resistance, {0.11, -1e-6, 0.5}, false},
        {ResultKind::Resistance, {0.11, nan, 0.5}, false},
        {ResultKind::Length, {982.0, 713.7}, true},
        {ResultKind::Length, {0.0, 0.0}, true},
        {ResultKind::Length, {-3.5, 713.7}, false},
        {ResultKind::Length, {inf, 713.7}, false},
        {ResultKind::Temperature, {-2.5, 95.0}, true},
        {ResultKind::Temperature, {-inf, 95.0}, false},
        {ResultKind::Temperature, {nan, 95.0}, false},
    };
    for (const Case &c : cases) {
        const QString text = unsoundResult({{"thing", c.values, c.kind}});
        EXPECT_EQ(text.isEmpty(), c.sound) << int(c.kind) << " " << c.values[0] << " " << c.values[1];
        if (!c.sound) {
            EXPECT_TRUE(text.contains(QStringLiteral("thing"))) << text.toStdString();
        }
    }
    // The first failing check is the one named.
    const std::vector<double> fine{1.0}, negative{-0.2};
    EXPECT_TRUE(unsoundResult({{"ground resistance", fine, ResultKind::Resistance},
                               {"bore length", negative, ResultKind::Length}})
                    .contains(QStringLiteral("negative bore length (-0.2)")));
}
