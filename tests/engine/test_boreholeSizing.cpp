// One complete sizing of a bore field: the alternation of penalty and lengths, its stops
// and its failures.

#include "engine/boreholeSizing.h"
#include "tests/engine/sizingCase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quenlo;
using namespace quenlo::test;

TEST(BoreholeSizing, SettlesOnLengthsThatFitTheirPenalty)
{
    const auto zones = zonesFor({});
    const BoreholeSizingInput in = fieldFor(zones);
    const auto r = sizeBorehole(in);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r->status, BoreholeSizingStatus::Sized);
    EXPECT_GT(r->count, 0);
    EXPECT_LT(r->count, kMaxSizingPasses);
    EXPECT_EQ(r->collapsed, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(r->neighbourCounts, (NeighbourCounts{0, 0, 4, 32, 64}));
    EXPECT_EQ(r->shortCircuit, 1.04);
    EXPECT_TRUE(r->coolingGoverns());
    EXPECT_EQ(r->blocks.peakLoad, (ModePair{120, 60}));

    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        EXPECT_GT(r->lengths[m], 1.0);
        EXPECT_LE(std::abs(1 - r->previousLengths[m] / r->lengths[m]), 0.001);
        EXPECT_NEAR(r->lengthChange[m], std::abs(r->lengths[m] - r->previousLengths[m]), 1e-9);
    }

    // The last lengths solve the length equation with the last penalty ...
    LengthInput lengthIn;
    lengthIn.boreResistance = in.boreholeResistance;
    lengthIn.shortCircuit = r->shortCircuit;
    lengthIn.peakLoad = r->blocks.peakLoad;
    lengthIn.annualLoad = r->tower.annualLoad;
    lengthIn.groundResistance = r->groundResistance;
    lengthIn.unitPower = r->capacity.unitPower;
    lengthIn.partLoad = r->loadDays.partLoad;
    lengthIn.groundTemp = {in.groundTemp, in.groundTemp};
    lengthIn.enteringTemp = in.inletTemp;
    lengthIn.leavingTemp = r->fluid.leavingTemp;
    lengthIn.penalty = r->temperaturePenalty;
    const auto lengths = calculateLengths(lengthIn);
    ASSERT_TRUE(lengths.ok());
    EXPECT_NEAR((*lengths)[0], r->lengths[0], 1e-9);
    EXPECT_NEAR((*lengths)[1], r->lengths[1], 1e-9);

    // ... and that penalty comes from the lengths before them.
    PenaltyInput penaltyIn{in.boreSeparation,
                           10,
                           10,
                           in.soilDiffusivity,
                           in.soilConductivity,
                           in.predictionYears,
                           r->tower.annualLoad,
                           r->previousLengths,
                           r->neighbourCounts};
    const auto penalty = calculateTemperaturePenalty(penaltyIn);
    ASSERT_TRUE(penalty.ok());
    EXPECT_NEAR((*penalty)[0], r->temperaturePenalty[0], 1e-12);
    EXPECT_NEAR((*penalty)[1], r->temperaturePenalty[1], 1e-12);
}

TEST(BoreholeSizing, SplittingTheLoadsOverZonesChangesNothing)
{
    const auto one = zonesFor({}, 1);
    const auto many = zonesFor({}, 100);
    const auto a = sizeBorehole(fieldFor(one));
    const auto b = sizeBorehole(fieldFor(many));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(a->count, b->count);
    EXPECT_NEAR(a->lengths[0], b->lengths[0], 1e-6 * a->lengths[0]);
    EXPECT_NEAR(a->lengths[1], b->lengths[1], 1e-6 * a->lengths[1]);
}

TEST(BoreholeSizing, Outcomes)
{
    struct Case
    {
        const char *what;
        Loads loads;
        double separation;
        BoreholeSizingStatus status;
        std::array<bool, 2> collapsed;
        int count; // 0: any count below the limit
    };
    const Case cases[] = {
        {"cooling loads only: heating needs no bore",
         {120, 0, 2000, 0},
         20,
         BoreholeSizingStatus::Sized,
         {false, true},
         0},
        {"heating collapses on its own", {120, 60, 1000, 500}, 10, BoreholeSizingStatus::Sized, {false, true}, 0},
        {"a length that keeps oscillating",
         {120, 60, 3000, 500},
         25,
         BoreholeSizingStatus::IterationFailed,
         {false, false},
         100},
        {"both lengths collapse", {120, 60, 2500, 500}, 10, BoreholeSizingStatus::IterationFailed, {true, true}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto zones = zonesFor(c.loads);
        const auto r = sizeBorehole(fieldFor(zones, c.separation));
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->collapsed, c.collapsed);
        if (c.count)
            EXPECT_EQ(r->count, c.count);
        else
            EXPECT_LT(r->count, kMaxSizingPasses);
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(m);
            if (c.collapsed[m] || r->count == kMaxSizingPasses) {
                EXPECT_EQ(r->lengths[m], 0.0);
                EXPECT_EQ(r->temperaturePenalty[m], 0.0);
            } else {
                EXPECT_GT(r->lengths[m], 1.0);
            }
        }
    }
}

TEST(BoreholeSizing, NoLoadInformation)
{
    const std::vector<Zone> none;
    const auto empty = sizeBorehole(fieldFor(none));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->status, BoreholeSizingStatus::NoZones);

    const auto zones = zonesFor({0, -5, 1000, 500});
    const auto unloaded = sizeBorehole(fieldFor(zones));
    ASSERT_TRUE(unloaded.ok());
    EXPECT_EQ(unloaded->status, BoreholeSizingStatus::NoPositiveLoad);
}

TEST(BoreholeSizing, HybridRunSizesTheGroundsShare)
{
    const auto zones = zonesFor({});
    BoreholeSizingInput in = fieldFor(zones, 25);
    const auto full = sizeBorehole(in);

    in.hybridOn = true;
    in.hybridPercent = 25;
    const auto hybrid = sizeBorehole(in);
    ASSERT_TRUE(full.ok());
    ASSERT_TRUE(hybrid.ok());
    EXPECT_EQ(hybrid->status, BoreholeSizingStatus::Sized);
    EXPECT_EQ(hybrid->blocks.peakLoad, full->blocks.peakLoad); // the panel shows the full peak
    EXPECT_EQ(hybrid->unreducedCoolingLoad, 120);
    EXPECT_LT(hybrid->lengths[0], full->lengths[0]);
    EXPECT_EQ(hybrid->fluid.loopFlow[0], full->fluid.loopFlow[0]); // the loop still carries the full load
    ASSERT_TRUE(hybrid->tower.tower.has_value());
    const double rejected = (hybrid->power.unitCOP[0] + 1) / hybrid->power.unitCOP[0];
    EXPECT_NEAR(hybrid->tower.tower->condenserCapacity, 30 * rejected, 1e-9);
    EXPECT_TRUE(hybrid->tower.tower->limitsControl);

    // A run started by the button ignores the share.
    in.hybridOn = false;
    in.hybridPercent = 40;
    const auto button = sizeBorehole(in);
    ASSERT_TRUE(button.ok());
    EXPECT_FALSE(button->tower.tower.has_value());
    EXPECT_EQ(button->lengths, full->lengths);
}

TEST(BoreholeSizing, FailuresAreReported)
{
    const auto zones = zonesFor({});
    struct Case
    {
        const char *what;
        BoreholeSizingInput in;
        CalcError error;
    };
    std::vector<Case> cases;
    BoreholeSizingInput in = fieldFor(zones);
    in.patternRows = {0, 5};
    cases.push_back({"a pattern with no rows", in, CalcError::EmptyBorePattern});
    in = fieldFor(zones);
    in.soilDiffusivity = -0.75;
    cases.push_back({"a negative diffusivity", in, CalcError::NegativeDiffusivity});
    in = fieldFor(zones);
    in.fluidDensity = 0; // the fluid leaves as it entered: 85 °F
    in.groundTemp = 82;  // 82 - 85 - (-3) = 0
    cases.push_back({"ground at the mean fluid temperature plus the penalty", in, CalcError::ZeroLengthDenominator});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = sizeBorehole(c.in);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), c.error);
    }
}
