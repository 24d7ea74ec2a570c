// The rating of the average block window's heat pump, without a window: the sizing of
// the worked example, the governing mode, the part-load factor, the flow adjustment and
// every guarded division.
#include "loads_core/frmAvgBlockRating.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quenlo;

namespace {

// A pump rated flat in the entering water and load-side temperatures: one unit gives
// capacity[m] kBtu/h and power[m] kW at the first rated source flow fr1; the flow factors
// say how capacity and power change at fr2.
struct FlatPump
{
    std::array<double, 2> capacity{36.0, 30.0};
    std::array<double, 2> power{3.0, 2.5};
    double fr1 = 6.0;
    double fr2 = 9.0;
    std::array<double, 2> capacityFlowFactor{1.0, 1.0};
    std::array<double, 2> powerFlowFactor{1.0, 1.0};
    double nominalFlow = 1200.0;
    qint16 pumpType = 0;
};

std::shared_ptr<pump> makePump(const FlatPump &flat)
{
    auto p = makeCompletePump();
    p->name = QStringLiteral("GW036");
    p->mfgInfo->mfgName = QStringLiteral("Generic");
    p->seriesInfo->seriesName = QStringLiteral("GW Water-to-Air");
    p->pumpType = flat.pumpType;
    p->nominalFlow = flat.nominalFlow;
    for (int m = 0; m <= 1; ++m) {
        p->coefficients->capacity(0, m) = flat.capacity[size_t(m)];
        p->coefficients->watts(0, m) = flat.power[size_t(m)];
        p->coefficients->capacityCorrection(0, m) = 1.0;
        p->coefficients->wattsCorrection(0, m) = 1.0;
        p->flowCf(0, m) = flat.capacityFlowFactor[size_t(m)];
        p->flowCf(1, m) = flat.powerFlowFactor[size_t(m)];
    }
    p->ewt(3)->flowRate(0)->flowRate = flat.fr1;
    p->ewt(3)->flowRate(1)->flowRate = flat.fr2;
    return p;
}

// A block zone whose peaks are cooling and heating (each in one period, the other
// periods lower), with part-load factors on its pump.
Zone blockZone(double cooling, double heating, double plfCooling = 1.0, double plfHeating = 1.0)
{
    Zone z = makeCompleteZone();
    z.gains(0, 0) = cooling * 0.5;
    z.gains(1, 0) = cooling;
    z.gains(0, 1) = heating;
    z.gains(3, 1) = heating * 0.25;
    z.pump->plf(0) = plfCooling;
    z.pump->plf(1) = plfHeating;
    return z;
}

void expectFinite(const MiniPump &m)
{
    for (int mode = 0; mode <= 1; ++mode)
        for (double v : {m.capacity(mode), m.watts(mode), m.efficiency(mode), m.flowRate(mode), m.plf(mode),
                         m.elt(mode), m.elf(mode)})
            EXPECT_TRUE(std::isfinite(v));
}

} // namespace

TEST(BlockRating, WorkedExampleDividesTheOtherModesPowerOnce)
{
    // Peaks 36 / 24 kBtu/h, rated capacities 36 / 30 (R = 1.2), cooling part-load factor 0.5.
    const auto p = makePump({});
    const BlockRating r = rateBlockPump(*p, 1, blockZone(36.0, 24.0, 0.5), {});
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.capacityRatio, 1.2);
    EXPECT_EQ(r.governingMode, 0);
    const MiniPump &m = r.pump;
    EXPECT_DOUBLE_EQ(m.capacity(0), 72.0);
    EXPECT_DOUBLE_EQ(m.capacity(1), 60.0);
    EXPECT_DOUBLE_EQ(m.flowRate(0), 9.0);
    EXPECT_DOUBLE_EQ(m.flowRate(1), 6.0);
    EXPECT_DOUBLE_EQ(m.plf(0), 0.5);
    EXPECT_DOUBLE_EQ(m.plf(1), 0.4);
    EXPECT_NEAR(m.efficiency(0), 36.0 / (3.0 * 3.412), 1e-12);
    EXPECT_NEAR(m.efficiency(1), 30.0 / (2.5 * 3.412), 1e-12);
    // Governing: 36 / (COP x 3.412) / 0.5 = 6 kW. Other: 60 / (COP x 3.412) = 5 kW, not 10.
    EXPECT_NEAR(m.watts(0), 6.0, 1e-12);
    EXPECT_NEAR(m.watts(1), 5.0, 1e-12);
    EXPECT_EQ(m.customPump, 0);
    EXPECT_EQ(m.number, 1);
    EXPECT_EQ(m.name, QStringLiteral("GW036"));
    EXPECT_EQ(m.mfgName, QStringLiteral("Generic"));
    EXPECT_EQ(m.seriesName, QStringLiteral("GW Water-to-Air"));
}

TEST(BlockRating, HeatingGovernsAndCoolingFollows)
{
    // P(0) / R = 10 < 40: heating governs with its factor 0.8; cooling's power divides once.
    const auto p = makePump({});
    const BlockRating r = rateBlockPump(*p, 2, blockZone(12.0, 40.0, 1.0, 0.8), {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.governingMode, 1);
    const MiniPump &m = r.pump;
    EXPECT_DOUBLE_EQ(m.capacity(1), 50.0);
    EXPECT_DOUBLE_EQ(m.capacity(0), 40.0 * 1.2 / 0.8);
    EXPECT_NEAR(m.watts(0), m.capacity(0) / (m.efficiency(0) * 3.412), 1e-12);
    EXPECT_NEAR(m.watts(1), 40.0 / (m.efficiency(1) * 3.412) / 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(m.plf(0), 12.0 / m.capacity(0));
    EXPECT_EQ(m.number, 2);
}

TEST(BlockRating, GoverningPartLoadFactorOutsideItsRangeBecomesOne)
{
    const struct
    {
        double given;
        double used;
    } cases[] = {{0.0, 1.0}, {-0.3, 1.0}, {1.5, 1.0}, {0.6, 0.6}, {1.0, 1.0}};
    const auto p = makePump({});
    for (const auto &c : cases) {
        const BlockRating r = rateBlockPump(*p, 1, blockZone(36.0, 24.0, c.given, 7.0), {});
        ASSERT_TRUE(r.ok());
        EXPECT_DOUBLE_EQ(r.pump.plf(0), c.used) << c.given;
        EXPECT_DOUBLE_EQ(r.pump.capacity(0), 36.0 / c.used) << c.given;
    }
}

TEST(BlockRating, EqualComparisonGoesToCooling)
{
    // P(0) / R = 36 / 1.2 = 30 = P(1).
    const auto p = makePump({});
    const BlockRating r = rateBlockPump(*p, 1, blockZone(36.0, 30.0), {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.governingMode, 0);
}

TEST(BlockRating, NoPositiveGainLeavesZerosAndNoEfficiency)
{
    const auto p = makePump({});
    const BlockRating r = rateBlockPump(*p, 1, blockZone(0.0, 0.0, 0.7, 0.7), {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.governingMode, 0);
    for (int m = 0; m <= 1; ++m) {
        EXPECT_EQ(r.pump.capacity(m), 0.0);
        EXPECT_EQ(r.pump.watts(m), 0.0);
        EXPECT_EQ(r.pump.flowRate(m), 0.0);
        EXPECT_EQ(r.pump.efficiency(m), 0.0);
        EXPECT_EQ(r.pump.plf(m), 0.0);
    }
}

TEST(BlockRating, CapacityRatioFallsBackToOne)
{
    // Rated heating capacity zero or below, and (guarded) rated cooling capacity zero.
    const std::array<double, 2> capacities[] = {{36.0, 0.0}, {36.0, -5.0}, {0.0, 30.0}};
    for (const auto &capacity : capacities) {
        FlatPump flat;
        flat.capacity = capacity;
        const BlockRating r = rateBlockPump(*makePump(flat), 1, blockZone(20.0, 24.0), {});
        ASSERT_TRUE(r.ok());
        EXPECT_DOUBLE_EQ(r.capacityRatio, 1.0);
        EXPECT_EQ(r.governingMode, 1); // 20 < 24 compared directly
        expectFinite(r.pump);
    }
}

TEST(BlockRating, NoFirstRatedFlowGivesNoEfficiencyAndNoPower)
{
    FlatPump flat;
    flat.fr1 = 0.0;
    flat.capacityFlowFactor = {1.3, 1.3};
    const BlockRating r = rateBlockPump(*makePump(flat), 1, blockZone(36.0, 24.0, 0.5, 0.5), {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.pump.efficiency(0), 0.0);
    EXPECT_EQ(r.pump.efficiency(1), 0.0);
    EXPECT_EQ(r.pump.plf(0), 1.0); // governing factor 0 became 1.0
    EXPECT_EQ(r.pump.watts(0), 0.0);
    EXPECT_EQ(r.pump.watts(1), 0.0);
    EXPECT_DOUBLE_EQ(r.ratedCapacity[0], 36.0); // no flow adjustment
    expectFinite(r.pump);
}

TEST(BlockRating, FlowAdjustmentBelowTheLimitOnly)
{
    // One unit of 10 kBtu/h, 1 kW; capacity +10 % and power +20 % from 2 to 4 gpm.
    FlatPump flat;
    flat.capacity = {10.0, 10.0};
    flat.power = {1.0, 1.0};
    flat.fr1 = 2.0;
    flat.fr2 = 4.0;
    flat.capacityFlowFactor = {1.1, 1.1};
    flat.powerFlowFactor = {1.2, 1.2};
    const auto p = makePump(flat);
    // Peak 10: flow 10 / 12 x 3 = 2.5 gpm, 0.5 above the first rated flow.
    BlockRating r = rateBlockPump(*p, 1, blockZone(10.0, 0.0), {});
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(r.ratedCapacity[0], 10.25, 1e-12);
    EXPECT_NEAR(r.ratedPower[0], 1.05, 1e-12);
    // Peak exactly 1.2 times the capacity: no adjustment of capacity or power.
    r = rateBlockPump(*p, 1, blockZone(12.0, 0.0), {});
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.ratedCapacity[0], 10.0);
    EXPECT_DOUBLE_EQ(r.ratedPower[0], 1.0);
}

TEST(BlockRating, AModeWithoutItsOwnFlowDifferenceTakesNoPowerAdjustment)
{
    // Cooling works out a flow difference; heating's peak (30) is beyond 1.2 x 10, so it
    // works out none and must not take cooling's.
    FlatPump flat;
    flat.capacity = {10.0, 10.0};
    flat.power = {1.0, 2.0};
    flat.fr1 = 2.0;
    flat.fr2 = 4.0;
    flat.capacityFlowFactor = {1.1, 1.1};
    flat.powerFlowFactor = {1.2, 1.5};
    const BlockRating r = rateBlockPump(*makePump(flat), 1, blockZone(10.0, 30.0), {});
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(r.ratedPower[0], 1.05, 1e-12);
    EXPECT_DOUBLE_EQ(r.ratedCapacity[1], 10.0);
    EXPECT_DOUBLE_EQ(r.ratedPower[1], 2.0);
}

TEST(BlockRating, EqualRatedFlowsGiveNoSlope)
{
    FlatPump flat;
    flat.fr1 = 5.0;
    flat.fr2 = 5.0;
    flat.capacityFlowFactor = {1.2, 1.2};
    flat.powerFlowFactor = {1.2, 1.2};
    const BlockRating r = rateBlockPump(*makePump(flat), 1, blockZone(30.0, 20.0), {});
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.ratedCapacity[0], 36.0);
    EXPECT_DOUBLE_EQ(r.ratedPower[0], 3.0);
    expectFinite(r.pump);
}

TEST(BlockRating, ZeroRatedPowerIsGuarded)
{
    FlatPump flat;
    flat.power = {0.0, 2.5};
    const BlockRating r = rateBlockPump(*makePump(flat), 1, blockZone(36.0, 24.0), {});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.zeroRatedPower[0]);
    EXPECT_FALSE(r.zeroRatedPower[1]);
    EXPECT_EQ(r.pump.efficiency(0), 0.0);
    EXPECT_EQ(r.pump.watts(0), 0.0);
    expectFinite(r.pump);
}

TEST(BlockRating, RefusedInputsLeaveNoRecord)
{
    const auto good = makePump({});
    EXPECT_EQ(rateBlockPump(*good, 0, blockZone(36.0, 24.0), {}).error, BlockRatingError::TooFewUnits);
    EXPECT_EQ(rateBlockPump(*good, -3, blockZone(36.0, 24.0), {}).error, BlockRatingError::TooFewUnits);

    pump bare;
    EXPECT_EQ(rateBlockPump(bare, 1, blockZone(36.0, 24.0), {}).error, BlockRatingError::IncompletePump);

    FlatPump wide;
    wide.nominalFlow = 40000.0;
    EXPECT_EQ(rateBlockPump(*makePump(wide), 1, blockZone(36.0, 24.0), {}).error, BlockRatingError::NominalFlowRange);

    FlatPump huge;
    huge.capacity = {1e200, 1e200};
    auto p = makePump(huge);
    p->coefficients->capacityCorrection(0, 0) = 1e200;
    const BlockRating r = rateBlockPump(*p, 1, blockZone(36.0, 24.0), {});
    EXPECT_EQ(r.error, BlockRatingError::NotFinite);
    EXPECT_FALSE(blockRatingErrorText(r.error).isEmpty());
}

TEST(BlockRating, NominalFlowRoundsHalfToEvenAndFillsZeroLoadFlows)
{
    const struct
    {
        double nominal;
        qint16 stored;
    } cases[] = {{2.5, 2}, {3.5, 4}, {1200.4, 1200}};
    for (const auto &c : cases) {
        FlatPump flat;
        flat.nominalFlow = c.nominal;
        const BlockRating r = rateBlockPump(*makePump(flat), 1, blockZone(36.0, 24.0), {});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.pump.nominalFlow(), c.stored);
        EXPECT_DOUBLE_EQ(r.pump.elf(0), c.nominal);
        EXPECT_DOUBLE_EQ(r.pump.elf(1), c.nominal);
    }
}

TEST(BlockRating, OtherModeWithoutLoadKeepsItsFactor)
{
    const auto p = makePump({});
    const BlockRating r = rateBlockPump(*p, 1, blockZone(36.0, 0.0, 1.0, 0.37), {});
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.pump.plf(1), 0.37);
    EXPECT_DOUBLE_EQ(r.pump.capacity(1), 30.0);
    EXPECT_EQ(r.pump.flowRate(1), 0.0);
    EXPECT_GT(r.pump.watts(1), 0.0);
}

TEST(BlockRating, LoadSideTemperaturesByFlagOrPumpType)
{
    BlockRatingConditions c;
    c.inletLoadAirTemp = {66.0, 71.0};
    c.inletLoadWaterTemp = {54.0, 101.0};
    c.temporaryInletTemp = {60.0, 75.0};
    c.temporaryInletFlow = {900.0, 950.0};

    FlatPump water;
    water.pumpType = 1;
    const auto air = makePump({});
    const auto ww = makePump(water);

    BlockRating r = rateBlockPump(*air, 1, blockZone(36.0, 24.0), c);
    EXPECT_DOUBLE_EQ(r.pump.elt(0), 66.0);
    EXPECT_DOUBLE_EQ(r.pump.elt(1), 71.0);
    r = rateBlockPump(*ww, 1, blockZone(36.0, 24.0), c);
    EXPECT_DOUBLE_EQ(r.pump.elt(0), 54.0);
    EXPECT_DOUBLE_EQ(r.pump.elt(1), 101.0);

    c.takeTemporaryInlet = true;
    r = rateBlockPump(*ww, 1, blockZone(36.0, 24.0), c);
    EXPECT_DOUBLE_EQ(r.pump.elt(0), 60.0);
    EXPECT_DOUBLE_EQ(r.pump.elf(0), 1200.0); // not the same pump: nominal flow
    c.samePumpUpdated = true;
    r = rateBlockPump(*ww, 1, blockZone(36.0, 24.0), c);
    EXPECT_DOUBLE_EQ(r.pump.elf(0), 900.0);
    EXPECT_DOUBLE_EQ(r.pump.elf(1), 950.0);
}

TEST(BlockRating, CapacityCorrectionFollowsTheLoadSideTemperature)
{
    // Capacity quadratic in EWT, corrected by a cubic in ELT.
    auto p = makePump({});
    p->coefficients->capacity(1, 0) = 0.1;            // + 0.1 per °F of EWT
    p->coefficients->capacityCorrection(1, 0) = 0.01; // + 1 % per °F of ELT
    BlockRatingConditions c;
    c.inletTemp = {80.0, 50.0};
    c.inletLoadAirTemp = {10.0, 70.0};
    const BlockRating r = rateBlockPump(*p, 1, blockZone(36.0, 24.0), c);
    ASSERT_TRUE(r.ok());
    // (36 + 8) x (1 + 0.1) = 48.4; peak 36 / 48.4 < 1.2 but flow factors 1: no adjustment.
    EXPECT_NEAR(r.ratedCapacity[0], 48.4, 1e-12);
}
