// The horizontal window's Calculate without a screen: the golden one-zone house on the
// defaults of a new window, as a straight trench and as coiled loops, the trench rows, the
// tower share, the refusals and the modes that get no length.

#include "tests/design/horizontal/goldenHorizontal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quenlo;
using quenlo::test::houseZone;
using Status = HorizontalCalculateStatus;

HorizontalCalculateOutcome calculate(const HorizontalDesignInputs &in, const std::vector<Zone> &zones,
                                     const HorizontalTowerState &tower = {}, bool hybridOn = false)
{
    return calculateHorizontalDesign(in, tower, zones, hybridOn);
}

TEST(HorizontalCalculate, NewWindowDefaults)
{
    const HorizontalDesign d;
    EXPECT_EQ(d.inputs.inletTemp, (ModePair{85.0, 40.0}));
    EXPECT_EQ(d.results.outletTempByMode, (ModePair{95.0, 34.0}));
    EXPECT_DOUBLE_EQ(d.tower.coolingRange, d.results.outletTempByMode[0] - d.inputs.inletTemp[0]);
    EXPECT_EQ(d.inputs.trenchLayout, (std::array<double, 3>{20.0, 6.0, 8.0}));
    EXPECT_EQ(d.inputs.slinkyLoop, (std::array<double, 2>{10.0, 36.0}));
    EXPECT_EQ(d.inputs.pipeDiameter, (std::array<double, 2>{1.32, 1.08}));
    EXPECT_DOUBLE_EQ(d.inputs.pipeResistance, 0.153);
    EXPECT_EQ(d.results.reservedResultA, (ModePair{1.0, 1.0}));
    EXPECT_TRUE(horizontalInputRefusal(d.inputs).isEmpty());
}

TEST(HorizontalCalculate, GoldenStraightTrench)
{
    const HorizontalDesignInputs in;
    const auto out = calculate(in, {houseZone()});
    ASSERT_EQ(out.status, Status::Sized) << out.refusal.toStdString();
    const HorizontalDesignResults &r = out.results;

    // Worked by hand from the defaults: the heating peak is at night, a 12-hour peak pulse.
    EXPECT_EQ(r.peakPeriodByMode, (ModePeriods{1, 3}));
    EXPECT_NEAR(r.groundResistance[0], 0.1053539408, 1e-9);
    EXPECT_NEAR(r.groundResistance[1], 0.4209772995, 1e-9);
    EXPECT_NEAR(r.groundResistance[2], 0.5854105992, 1e-9);
    EXPECT_NEAR(r.groundTempAtPipes[0], 71.60619966, 1e-7);
    EXPECT_NEAR(r.groundTempAtPipes[1], 53.37575380, 1e-7);
    EXPECT_NEAR(r.outletTempByMode[0], 94.93832894, 1e-7);
    EXPECT_NEAR(r.outletTempByMode[1], 34.12974718, 1e-7);
    EXPECT_EQ(r.systemFlowByMode, (ModePair{9.0, 7.5}));
    EXPECT_NEAR(r.partLoadFactorByMode[0], 0.625, 1e-12);
    EXPECT_NEAR(r.annualGroundLoad, -1.337410307, 1e-8);

    // One trench: no neighbour, no penalty, settled in one pass.
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.penaltyByMode, (ModePair{0.0, 0.0}));
    EXPECT_NEAR(r.lengthByMode[0], 2449.644458, 1e-5);
    EXPECT_NEAR(r.lengthByMode[1], 1469.402737, 1e-5);
    EXPECT_EQ(r.totalPipeLength, r.lengthByMode);
    EXPECT_TRUE(r.coolingGoverns);
    EXPECT_FALSE(out.pipeResistanceAfter);
    EXPECT_EQ(out.unsizedLoadedMode, (std::array<bool, 2>{false, false}));

    const HorizontalResultRow cooling = horizontalResultRow(in, {}, r, 0);
    EXPECT_DOUBLE_EQ(cooling.totalTrenchLength, r.lengthByMode[0]);
    EXPECT_DOUBLE_EQ(cooling.singleTrenchLength, r.lengthByMode[0]);
    EXPECT_DOUBLE_EQ(cooling.groundChange, -0.0);
    EXPECT_NEAR(cooling.peakDemand, 36.0 / 42.0 * 3.0, 1e-12);
}

TEST(HorizontalCalculate, GoldenSlinky)
{
    HorizontalDesignInputs in;
    in.configurationType = 3;
    const HorizontalDesignInputs before = in;
    const auto out = calculate(in, {houseZone()});
    ASSERT_EQ(out.status, Status::Sized);
    const HorizontalDesignResults &r = out.results;

    // The part-load factors 0.625 and 0.844 enter the correlation as 62.5 % and 84.4 %.
    EXPECT_NEAR(r.slinkyFactor[0], 66.9094603125, 1e-9);
    EXPECT_NEAR(r.slinkyFactor[1], 75.6863568036, 1e-9);
    // The loop is one pipe of twice the cross-section: a larger radius, a smaller peak resistance.
    EXPECT_NEAR(r.groundResistance[2], 0.5138642964, 1e-9);
    EXPECT_NEAR(r.lengthByMode[0], 560.0214915, 1e-5);
    EXPECT_NEAR(r.lengthByMode[1], 384.9313895, 1e-5);
    EXPECT_NEAR(r.totalPipeLength[0], 7421.520017, 1e-5);
    EXPECT_NEAR(r.totalPipeLength[1], 5091.117414, 1e-5);
    // The Piping tab shows the single pipe's resistance afterwards; the diameters are untouched.
    ASSERT_TRUE(out.pipeResistanceAfter);
    EXPECT_NEAR(*out.pipeResistanceAfter, 0.1561097803, 1e-9);
    EXPECT_EQ(in, before);
    EXPECT_EQ(out.field.positions.size(), 2u);

    // A loop lying flat sits half a loop diameter deeper: a different ground temperature.
    in.configurationType = 4;
    const auto flat = calculate(in, {houseZone()});
    ASSERT_EQ(flat.status, Status::Sized);
    EXPECT_DOUBLE_EQ(flat.field.meanDepth, 7.5);
    EXPECT_NE(flat.results.lengthByMode[0], r.lengthByMode[0]);
}

TEST(HorizontalCalculate, GoverningModeFollowsTheLoopCorrection)
{
    // A heating load large enough that the loop correction, which shortens cooling's length
    // more than heating's, turns the order of the lengths round: heating, the longer trench
    // after the correction, governs.
    HorizontalDesignInputs in;
    in.configurationType = 3;
    const auto out = calculate(in, {houseZone(1.0, 1.4)});
    ASSERT_EQ(out.status, Status::Sized);
    const HorizontalDesignResults &r = out.results;
    EXPECT_LT(r.lengthByMode[0], r.lengthByMode[1]);
    EXPECT_GT(r.lengthByMode[0] / r.slinkyFactor[0], r.lengthByMode[1] / r.slinkyFactor[1]);
    EXPECT_FALSE(r.coolingGoverns);
    // Straight pipes: no correction, the longer straight pipe is cooling's and it governs.
    in.configurationType = 0;
    const auto straight = calculate(in, {houseZone(1.0, 1.4)});
    EXPECT_GT(straight.results.lengthByMode[0], straight.results.lengthByMode[1]);
    EXPECT_TRUE(straight.results.coolingGoverns);
    // Loops of the default loads: cooling's trench stays the longer and governs.
    in.configurationType = 3;
    const auto loops = calculate(in, {houseZone()});
    EXPECT_GT(loops.results.lengthByMode[0], loops.results.lengthByMode[1]);
    EXPECT_TRUE(loops.results.coolingGoverns);
}

TEST(HorizontalCalculate, TrenchRowsAlternatePenaltyAndLength)
{
    HorizontalDesignInputs in;
    in.trenchCount = 4;
    in.trenchLayout[0] = 10.0;
    in.configurationType = 1;
    in.pipesPerTrench = 4;
    const std::vector<Zone> zones{houseZone(2.0, 0.5)};
    const auto out = calculate(in, zones);
    ASSERT_EQ(out.status, Status::Sized);
    const HorizontalDesignResults &r = out.results;
    EXPECT_EQ(r.neighbourCount, (NeighbourCounts{0, 2, 2, 0, 0}));
    EXPECT_GT(r.count, 1);
    // Heat rejected on balance (a negative annual load) warms the ground around the row.
    ASSERT_LT(r.annualGroundLoad, 0.0);
    EXPECT_LT(r.penaltyByMode[0], 0.0);
    EXPECT_LT(r.penaltyByMode[1], 0.0);

    // The settled lengths answer the length equation for the settled penalties.
    LengthInput check;
    check.boreResistance = in.pipeResistance;
    check.peakLoad = r.peakLoadByMode;
    check.annualLoad = r.annualGroundLoad;
    check.groundResistance = r.groundResistance;
    check.unitPower = r.unitPowerByMode;
    check.partLoad = r.partLoadFactorByMode;
    check.groundTemp = r.groundTempAtPipes;
    check.enteringTemp = in.inletTemp;
    check.leavingTemp = r.outletTempByMode;
    check.penalty = r.penaltyByMode;
    const auto lengths = calculateLengths(check);
    ASSERT_TRUE(lengths.ok());
    for (int m = 0; m < 2; ++m)
        EXPECT_NEAR(r.lengthByMode[m] / (*lengths)[m], 1.0, 0.002) << "mode " << m;

    const HorizontalResultRow row = horizontalResultRow(in, {}, r, 0);
    EXPECT_DOUBLE_EQ(row.totalTrenchLength, r.lengthByMode[0] / 4);
    EXPECT_DOUBLE_EQ(row.singleTrenchLength, r.lengthByMode[0] / 16);
    EXPECT_DOUBLE_EQ(row.pipePerTrench, r.totalPipeLength[0] / 4);
}

TEST(HorizontalCalculate, TowerShareSizesForTheGroundsPart)
{
    const HorizontalDesignInputs in;
    const std::vector<Zone> zones{houseZone()};
    HorizontalTowerState tower;
    tower.hybridPercent = 30;
    const auto full = calculate(in, zones);
    const auto hybrid = calculate(in, zones, tower, true);
    ASSERT_EQ(hybrid.status, Status::Sized);
    // The cooling peak is the whole block peak again when the results are shown.
    EXPECT_DOUBLE_EQ(hybrid.results.peakLoadByMode[0], 36.0);
    EXPECT_LT(hybrid.results.lengthByMode[0], full.results.lengthByMode[0]);
    EXPECT_TRUE(hybrid.tower.has_value());
    EXPECT_FALSE(full.tower.has_value());
    // A button run ignores a share left from an earlier slider run.
    const auto button = calculate(in, zones, tower, false);
    EXPECT_EQ(button.results.lengthByMode, full.results.lengthByMode);

    HorizontalDesignInputs powered = in;
    powered.pumpPower = {0.5, 0, 0.25, 0.4, 0, 0.6, 0};
    const HorizontalResultRow cooling = horizontalResultRow(powered, tower, hybrid.results, 0);
    const HorizontalResultRow heating = horizontalResultRow(powered, tower, hybrid.results, 1);
    EXPECT_NEAR(cooling.peakDemand, hybrid.results.unitPowerByMode[0] + 0.5 + 0.25 + 0.4 + 0.6, 1e-12);
    EXPECT_NEAR(heating.peakDemand, hybrid.results.unitPowerByMode[1] + 0.5 + 0.25, 1e-12);
}

TEST(HorizontalCalculate, NoLoads)
{
    const HorizontalDesignInputs in;
    EXPECT_EQ(calculate(in, {}).status, Status::NoZones);
    EXPECT_EQ(calculate(in, {houseZone(0.0, 0.0)}).status, Status::NoPositiveLoad);
    // The load checks come before the input checks.
    HorizontalDesignInputs broken;
    broken.trenchCount = 0;
    EXPECT_EQ(calculate(broken, {houseZone(0.0, 0.0)}).status, Status::NoPositiveLoad);
}

TEST(HorizontalCalculate, RefusesImpossibleInputs)
{
    struct Case
    {
        const char *name;
        void (*change)(HorizontalDesignInputs &);
        const char *mentions;
    };
    const Case cases[] = {
        {"no prediction time", [](HorizontalDesignInputs &in) { in.predictionYears = 0; }, "prediction time"},
        {"no trench", [](HorizontalDesignInputs &in) { in.trenchCount = 0; }, "trenches"},
        {"no pipe", [](HorizontalDesignInputs &in) { in.pipesPerTrench = 0; }, "pipes per trench"},
        {"odd pipes in two columns",
         [](HorizontalDesignInputs &in) {
             in.configurationType = 1;
             in.pipesPerTrench = 3;
         },
         "pipes per trench"},
        {"no conductivity", [](HorizontalDesignInputs &in) { in.soilConductivity = 0; }, "conductivity"},
        {"negative diffusivity", [](HorizontalDesignInputs &in) { in.soilDiffusivity = -0.1; }, "diffusivity"},
        {"no flow", [](HorizontalDesignInputs &in) { in.flowRate = 0; }, "flow rate"},
        {"no specific heat", [](HorizontalDesignInputs &in) { in.fluidSpecificHeat = 0; }, "specific heat"},
        {"no density", [](HorizontalDesignInputs &in) { in.fluidDensity = 0; }, "density"},
        {"no inner diameter", [](HorizontalDesignInputs &in) { in.pipeDiameter[1] = 0; }, "diameters"},
        {"no depth", [](HorizontalDesignInputs &in) { in.trenchLayout[1] = 0; }, "depth"},
        {"unknown layout", [](HorizontalDesignInputs &in) { in.configurationType = 5; }, "configuration"},
        {"loop without pitch",
         [](HorizontalDesignInputs &in) {
             in.configurationType = 3;
             in.slinkyLoop[0] = 0;
         },
         "pitch"},
        // Values a project or defaults file brings in as written.
        {"inner as wide as outer",
         [](HorizontalDesignInputs &in) { in.pipeDiameter[1] = in.pipeDiameter[0]; },
         "inner pipe diameter must be smaller"},
        {"negative pipe resistance", [](HorizontalDesignInputs &in) { in.pipeResistance = -0.1; }, "pipe resistance"},
        {"negative swing", [](HorizontalDesignInputs &in) { in.airTempSwing = -1; }, "air temperature swing"},
        {"trenches in one place",
         [](HorizontalDesignInputs &in) {
             in.trenchCount = 3;
             in.trenchLayout[0] = 0;
         },
         "separation between trenches"},
        {"layers in one place",
         [](HorizontalDesignInputs &in) {
             in.pipesPerTrench = 4;
             in.pipeSeparation[0] = 0;
         },
         "vertical pipe separation"},
        {"columns in one place",
         [](HorizontalDesignInputs &in) {
             in.configurationType = 1;
             in.pipesPerTrench = 2;
             in.pipeSeparation[1] = -3;
         },
         "horizontal pipe separation"},
        {"pipes above the ground",
         [](HorizontalDesignInputs &in) {
             in.pipesPerTrench = 4; // four layers, 12 in apart, in a 2.5 ft trench: the top
             in.pipeSeparation[0] = 12; // one 6 in above the ground (at the surface is allowed)
             in.trenchLayout[1] = 2.5;
         },
         "below the ground"},
        {"loop without diameter",
         [](HorizontalDesignInputs &in) {
             in.configurationType = 3;
             in.slinkyLoop[1] = 0;
         },
         "loop diameter"},
        {"negative pump power", [](HorizontalDesignInputs &in) { in.pumpPower[2] = -0.5; }, "additional power"},
    };
    for (const Case &c : cases) {
        HorizontalDesignInputs in;
        c.change(in);
        const auto out = calculate(in, {houseZone()});
        EXPECT_EQ(out.status, Status::Refused) << c.name;
        EXPECT_TRUE(out.refusal.contains(QString::fromUtf8(c.mentions))) << c.name << ": " << out.refusal.toStdString();
    }
}

TEST(HorizontalCalculate, RefusesAZeroLengthDenominator)
{
    // With no surface swing the pipes see the undisturbed temperature; put it exactly at the
    // mean cooling fluid temperature plus the starting penalty.
    HorizontalDesignInputs in;
    in.airTempSwing = 0;
    const std::vector<Zone> zones{houseZone()};
    const double outlet = calculate(in, zones).results.outletTempByMode[0];
    in.groundTemp = (in.inletTemp[0] + outlet) / 2.0 - 3.0;
    const auto out = calculate(in, zones);
    EXPECT_EQ(out.status, Status::Refused);
    EXPECT_EQ(out.refusal, QString::fromUtf8(calcErrorText(CalcError::ZeroLengthDenominator)));
}

// Six pipes 2.4 in apart in a trench 1.0 ft deep: the top pipe lies at the ground surface,
// at its image's place. The field still has positive resistances and lengths.
TEST(HorizontalCalculate, ATopPipeAtTheSurface)
{
    HorizontalDesignInputs in;
    in.pipesPerTrench = 6;
    in.trenchLayout[1] = 1.0;
    in.pipeSeparation[0] = 2.4;
    const auto out = calculate(in, {houseZone()});
    ASSERT_EQ(out.status, Status::Sized) << out.refusal.toStdString();
    // Worked by hand: pipe and image of the top layer at one place (Fo 1e9), a 12-hour peak.
    EXPECT_NEAR(out.results.groundResistance[0], 0.1124226351, 1e-9);
    EXPECT_NEAR(out.results.groundResistance[1], 0.3001480841, 1e-9);
    EXPECT_NEAR(out.results.groundResistance[2], 0.7812995708, 1e-9);
    EXPECT_GT(out.results.lengthByMode[0], 0.0);
    EXPECT_GT(out.results.lengthByMode[1], 0.0);
}

TEST(HorizontalCalculate, ModesWithoutALength)
{
    const HorizontalDesignInputs defaults;
    // No heating load: heating's length is 0 and that is no fault.
    const auto coolingOnly = calculate(defaults, {houseZone(1.0, 0.0)});
    ASSERT_EQ(coolingOnly.status, Status::Sized);
    EXPECT_EQ(coolingOnly.results.lengthByMode[1], 0.0);
    EXPECT_EQ(coolingOnly.unsizedLoadedMode, (std::array<bool, 2>{false, false}));
    EXPECT_TRUE(unsizedTrenchModeMessage(coolingOnly.unsizedLoadedMode).isEmpty());

    // Heating fluid warmer than the ground: a heating load and no length; it says so.
    HorizontalDesignInputs warm;
    warm.inletTemp[1] = 70.0;
    const auto collapsed = calculate(warm, {houseZone()});
    ASSERT_EQ(collapsed.status, Status::Sized);
    EXPECT_EQ(collapsed.results.lengthByMode[1], 0.0);
    EXPECT_EQ(collapsed.results.penaltyByMode[1], 0.0);
    EXPECT_GT(collapsed.results.lengthByMode[0], 0.0);
    EXPECT_EQ(collapsed.unsizedLoadedMode, (std::array<bool, 2>{false, true}));
    EXPECT_TRUE(unsizedTrenchModeMessage(collapsed.unsizedLoadedMode).contains(QStringLiteral("the heating load")));

    // Both modes collapse: the calculation failed after its first pass.
    warm.inletTemp[0] = 50.0;
    const auto failed = calculate(warm, {houseZone()});
    ASSERT_EQ(failed.status, Status::IterationFailed);
    EXPECT_EQ(failed.results.count, 1);
    EXPECT_EQ(failed.results.lengthByMode, (ModePair{0.0, 0.0}));
    EXPECT_EQ(failed.unsizedLoadedMode, (std::array<bool, 2>{true, true}));

    // Loops for a zone that never runs: no part-load, no loop length, and it says so.
    HorizontalDesignInputs loops;
    loops.configurationType = 3;
    Zone idle = houseZone();
    idle.days = 0;
    const auto idleOut = calculate(loops, {idle});
    ASSERT_EQ(idleOut.status, Status::Sized);
    EXPECT_EQ(idleOut.results.slinkyFactor, (ModePair{0.0, 0.0}));
    EXPECT_EQ(idleOut.results.totalPipeLength, (ModePair{0.0, 0.0}));
    EXPECT_EQ(idleOut.unsizedLoadedMode, (std::array<bool, 2>{true, true}));
}

TEST(HorizontalCalculate, ResultRowWithoutTrenches)
{
    HorizontalDesignResults r;
    r.lengthByMode = {1000.0, 500.0};
    r.totalPipeLength = {1000.0, 500.0};
    HorizontalDesignInputs in;
    in.trenchCount = 0;
    const HorizontalResultRow row = horizontalResultRow(in, {}, r, 0);
    EXPECT_EQ(row.totalTrenchLength, 1000.0);
    EXPECT_EQ(row.singleTrenchLength, 0.0);
    EXPECT_EQ(row.pipePerTrench, 0.0);
}

} // namespace
