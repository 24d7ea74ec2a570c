// The surface water window's Calculate without a screen: the soil temperature at header
// depth, the length fits, the golden one-zone design, the circuit limits, the approach
// iteration and every refusal that stands in for a division by zero.

#include "design/surfacewater/frmSWDesignCalc.h"
#include "tests/design/surfacewater/goldenPond.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quenlo;
using quenlo::test::newPondInputs;
using quenlo::test::pondZone;

namespace {

SWCalculateOutcome calculate(const SurfaceWaterDesignInputs &in, const Zone &zone = pondZone())
{
    const std::vector<Zone> zones{zone};
    return calculateSurfaceWaterDesign(in, zones);
}

SurfaceWaterDesignResults sized(const SurfaceWaterDesignInputs &in, const Zone &zone = pondZone())
{
    const SWCalculateOutcome o = calculate(in, zone);
    EXPECT_EQ(o.status, SWCalculateStatus::Sized) << o.refusal.toStdString();
    return o.results;
}

} // namespace

// ---------------------------------------------------------------- defaults and soil

TEST(SurfaceWaterInputs, NewWindowDefaults)
{
    const SurfaceWaterDesignInputs in;
    EXPECT_EQ(in.inletTemp, (ModePair{55, 36}));
    EXPECT_EQ(in.minflowRate, (ModePair{2.8, 4.2}));
    EXPECT_EQ(in.correctedSoilTemp, (ModePair{77, 45}));
    EXPECT_EQ(in.soilDiffusivity, 0.75);
    EXPECT_EQ(in.headerLength, (std::array<double, 4>{50, 50, 0, 0}));
    EXPECT_EQ(in.headerWaterTemp, (std::array<double, 4>{70, 35, 70, 35}));
    EXPECT_EQ(in.headerLines, (std::array<double, 2>{1, 0}));
    EXPECT_EQ(in.waterTemp, (ModePair{46, 39.2}));

    // Once the Soil tab shows them: the average soil's diffusivity and the wave's values.
    const SurfaceWaterDesignInputs shown = newPondInputs();
    EXPECT_EQ(shown.soilDiffusivity, 0.6);
    EXPECT_NEAR(shown.correctedSoilTemp[0], 74.878226, 1e-6);
    EXPECT_NEAR(shown.correctedSoilTemp[1], 49.908330, 1e-6);
}

TEST(SurfaceWaterSoil, TemperatureAtHeaderDepth)
{
    struct Case
    {
        int soilType;
        double depth;
        double cooling, heating;
    };
    const Case cases[] = {
        {1, 4.0, 74.878226, 49.908330}, // 23.8 / 9.9 °C
        {1, 0.0, 83.764912, 40.0},      // the surface: ground temperature less the whole swing when coldest
        {0, 4.0, 70.879336, 54.066436},
        {2, 4.0, 76.658696, 48.003841},
    };
    for (const Case &c : cases) {
        SurfaceWaterDesignInputs in;
        in.soilType = c.soilType;
        in.headerDepth = c.depth;
        in = withSoilShown(in);
        EXPECT_NEAR(in.correctedSoilTemp[0], c.cooling, 1e-6) << c.soilType << " " << c.depth;
        EXPECT_NEAR(in.correctedSoilTemp[1], c.heating, 1e-6) << c.soilType << " " << c.depth;
    }

    SurfaceWaterDesignInputs still;
    still.soilDiffusivity = 0.0;
    EXPECT_EQ(*correctedSoilTemps(still), (ModePair{62, 62}));
    still.soilDiffusivity = -0.1;
    EXPECT_FALSE(correctedSoilTemps(still).ok());
    // A type the list does not hold keeps the diffusivity it had.
    still.soilDiffusivity = 0.3;
    still.soilType = 3;
    EXPECT_EQ(withSoilShown(still).soilDiffusivity, 0.3);
}

// ---------------------------------------------------------------- fits

TEST(SurfaceWaterFits, CubicNearTheWaterLinearBeyond)
{
    EXPECT_TRUE(usesCubicFit(0, 13.0));
    EXPECT_FALSE(usesCubicFit(0, 13.01));
    EXPECT_TRUE(usesCubicFit(1, -9.0));
    EXPECT_FALSE(usesCubicFit(1, -9.01));

    // Slinky, cooling, 1 1/4 in.: the cubic at 13 °F and the line at 13.01 °F.
    EXPECT_NEAR(lengthPerTon(1, 0, 2, 13.0), 715.441964 - 95.55804 * 13 + 6.27232 * 169 - 0.16525 * 2197, 1e-9);
    EXPECT_NEAR(lengthPerTon(1, 0, 2, 13.01), 227.9987 - 2.9229 * 13.01, 1e-9);
    // Coil, heating, 3/4 in.: the cubic at −9 °F and the line at −9.01 °F.
    EXPECT_NEAR(lengthPerTon(0, 1, 0, -9.0), 970.35714 - 205.05952 * 9 + 21.25 * 81 - 0.8333333 * 729, 1e-9);
    EXPECT_NEAR(lengthPerTon(0, 1, 0, -9.01), 273.75 - 3.75 * 9.01, 1e-9);

    // Corners of both tables as published.
    EXPECT_EQ(cubicCoefficients()[0][0][0][0], 1442.824);
    EXPECT_EQ(cubicCoefficients()[1][1][3][3], 1.11111);
    EXPECT_EQ(cubicCoefficients()[1][0][2][0], 715.441964);
    EXPECT_EQ(cubicCoefficients()[1][0][2][3], -0.16525);
    EXPECT_EQ(linearCoefficients()[0][1][3][1], 3.1249);
    EXPECT_EQ(linearCoefficients()[1][0][2][0], 227.9987);
}

// ---------------------------------------------------------------- the golden design

// Worked by hand from the sizing formulas: peaks 60 / 48 kBtu/h, unit power 4.5 and
// 3.942857 kW, flows 15 and 12 gpm, fluid leaving the heat pumps at 65.035703 and
// 30.248760 °F. One primary line carries the whole flow: the header warms the cooling
// fluid by 50 × 0.011 × (70 − t) / 15 in water and 50 × 0.0017 × (74.88 − t) / 15 in soil.
// Both approaches settle in two passes, inside the cubic fits.
TEST(SurfaceWaterCalculate, GoldenOneZoneCoil)
{
    const SWCalculateOutcome o = calculate(newPondInputs());
    ASSERT_EQ(o.status, SWCalculateStatus::Sized) << o.refusal.toStdString();
    const SurfaceWaterDesignResults &r = o.results;
    EXPECT_EQ(r.peakLoad, (ModePair{60, 48}));
    EXPECT_EQ(r.peakPeriod, (ModePeriods{1, 3}));
    EXPECT_NEAR(r.unitPower[0], 4.5, 1e-12);
    EXPECT_NEAR(r.unitPower[1], 3.942857143, 1e-9);
    EXPECT_EQ(r.totalCapacity, (ModePair{72, 56}));
    EXPECT_NEAR(r.unitCOP[0], 3.9077765, 1e-6);
    EXPECT_NEAR(r.systemCOP[1], 3.5679698, 1e-6);
    EXPECT_EQ(r.systemFlow, (ModePair{15, 12}));
    EXPECT_NEAR(r.unitOutletTemp[0], 65.035703, 1e-6);
    EXPECT_NEAR(r.unitOutletTemp[1], 30.248760, 1e-6);
    EXPECT_EQ(r.maxParallelCircuits, (ModePair{5, 2}));
    EXPECT_EQ(r.parallelCircuits, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(o.rewriteParallelCircuits, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(r.primaryHeaderFlow, (ModePair{15, 12}));
    EXPECT_EQ(r.branchHeaderFlow, (ModePair{0, 0}));
    EXPECT_EQ(r.circuitFlow, (ModePair{15, 12}));

    EXPECT_EQ(r.approachPasses, (std::array<int, 2>{2, 2}));
    EXPECT_EQ(r.approachConverged, (std::array<bool, 2>{true, true}));
    EXPECT_NEAR(r.approachTemp[0], 8.3126905, 1e-6);
    EXPECT_NEAR(r.approachTemp[1], -3.2557965, 1e-6);
    EXPECT_NEAR(r.totalLength[0], 1750.83042, 1e-4);
    EXPECT_NEAR(r.totalLength[1], 1895.19428, 1e-4);
    EXPECT_FALSE(r.coolingGoverns());
    EXPECT_EQ(r.nonGoverningColumn(), 0);
    EXPECT_EQ(r.circuitHeadLoss, (ModePair{0, 0}));
    EXPECT_EQ(r.headerHeadLoss, (ModePair{0, 0}));

    // The same design laid as slinkies: the same approaches, shorter circuits.
    SurfaceWaterDesignInputs slinky = newPondInputs();
    slinky.circuitStyle = 1;
    const SurfaceWaterDesignResults s = sized(slinky);
    EXPECT_EQ(s.approachTemp, r.approachTemp);
    EXPECT_NEAR(s.totalLength[0], 1451.02388, 1e-4);
    EXPECT_NEAR(s.totalLength[1], 1519.15012, 1e-4);
}

// Branch headers, more circuits than the flow allows and head losses.
TEST(SurfaceWaterCalculate, GoldenBranchedHeadersAndHeadLoss)
{
    SurfaceWaterDesignInputs in = newPondInputs();
    in.parallelCircuits = {6, 6};
    in.headerLines = {1, 2};
    in.headerLength = {0, 80, 40, 25};
    in.circuitLossPer100 = {2.5, 3.0};
    in.headerLossPer100 = {1.5, 1.2, 0.8, 0.6};
    in.extraEqvLength = 10;
    const SWCalculateOutcome o = calculate(in);
    ASSERT_EQ(o.status, SWCalculateStatus::Sized) << o.refusal.toStdString();
    const SurfaceWaterDesignResults &r = o.results;
    EXPECT_EQ(r.parallelCircuits, (std::array<int, 2>{5, 2}));
    EXPECT_EQ(o.rewriteParallelCircuits, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(r.branchHeaderFlow, (ModePair{7.5, 6}));
    EXPECT_EQ(r.circuitFlow, (ModePair{3, 6}));
    EXPECT_NEAR(r.approachTemp[0], 7.8543376, 1e-6);
    EXPECT_NEAR(r.approachTemp[1], -3.3991579, 1e-6);
    EXPECT_NEAR(r.totalLength[0], 1827.80915, 1e-4);
    EXPECT_NEAR(r.totalLength[1], 1843.86270, 1e-4);
    EXPECT_NEAR(r.circuitLength(0), 1827.80915 / 5, 1e-4);
    EXPECT_NEAR(r.circuitHeadLoss[0], 9.3890458, 1e-6);
    EXPECT_NEAR(r.circuitHeadLoss[1], 27.9579405, 1e-6);
    EXPECT_NEAR(r.headerHeadLoss[0], 3.44, 1e-12);
    EXPECT_NEAR(r.headerHeadLoss[1], 2.7, 1e-12);
    EXPECT_NEAR(r.totalHeadLoss(1), 27.9579405 + 2.7, 1e-6);
}

// ---------------------------------------------------------------- circuits

TEST(SurfaceWaterCircuitFlows, SplitTheLoopFlowOverHeadersAndCircuits)
{
    struct Case
    {
        std::array<double, 2> headerLines;
        std::array<int, 2> circuits;
        ModePair primary, branch, circuit;
    };
    const Case cases[] = {
        {{1, 2}, {5, 2}, {15, 12}, {7.5, 6}, {3, 6}},
        {{1.5, 2.5}, {5, 2}, {10, 8}, {4, 3.2}, {3, 6}}, // counts as typed, not rounded to 2 and 3
        {{3, 0}, {1, 4}, {5, 4}, {0, 0}, {15, 3}},       // no branch lines: no branch flow
        {{0, 2}, {3, 3}, {0, 0}, {0, 0}, {5, 4}},        // no primary line: nothing through the headers
        {{1, 1}, {0, 2}, {15, 12}, {15, 12}, {0, 6}},    // a count of 0 read from a file: no flow, no division
    };
    for (const Case &c : cases) {
        SurfaceWaterDesignResults r;
        r.systemFlow = {15, 12};
        r.parallelCircuits = c.circuits;
        calculateCircuitFlows(c.headerLines, r);
        EXPECT_EQ(r.primaryHeaderFlow, c.primary) << c.headerLines[0] << " " << c.headerLines[1];
        EXPECT_EQ(r.branchHeaderFlow, c.branch) << c.headerLines[0] << " " << c.headerLines[1];
        EXPECT_EQ(r.circuitFlow, c.circuit) << c.headerLines[0] << " " << c.headerLines[1];
    }
}

TEST(SurfaceWaterCalculate, ParallelCircuitLimits)
{
    struct Case
    {
        double minflow; // cooling least circuit flow, gpm (system flow 15 gpm)
        int chosen;
        double maximum;
        int kept;
        bool rewritten;
    };
    const Case cases[] = {
        {0.0, 7, 7, 7, true},                        // no least flow: the chosen count is its own maximum
        {20.0, 3, 1, 1, true},                       // a flow not above the least flow allows one circuit
        {15.0, 3, 1, 1, true}, {2.8, 5, 5, 5, true}, // equal to the maximum: shown again as it is
        {2.8, 4, 5, 4, false}, {2.8, 9, 5, 5, true},
    };
    for (const Case &c : cases) {
        SurfaceWaterDesignInputs in = newPondInputs();
        in.minflowRate[0] = c.minflow;
        in.parallelCircuits[0] = c.chosen;
        const SWCalculateOutcome o = calculate(in);
        ASSERT_EQ(o.status, SWCalculateStatus::Sized) << c.minflow << " " << c.chosen;
        EXPECT_EQ(o.results.maxParallelCircuits[0], c.maximum) << c.minflow << " " << c.chosen;
        EXPECT_EQ(o.results.parallelCircuits[0], c.kept) << c.minflow << " " << c.chosen;
        EXPECT_EQ(o.rewriteParallelCircuits[0], c.rewritten) << c.minflow << " " << c.chosen;
        EXPECT_EQ(o.results.circuitFlow[0], 15.0 / c.kept);
    }
}

// ---------------------------------------------------------------- modes and iteration

TEST(SurfaceWaterCalculate, ModeWithoutPeakLoad)
{
    const SurfaceWaterDesignResults r = sized(newPondInputs(), pondZone(1.0, 0.0));
    EXPECT_EQ(r.peakLoad[1], 0.0);
    EXPECT_EQ(r.systemFlow[1], 0.0);
    EXPECT_EQ(r.primaryHeaderFlow[1], 0.0);
    EXPECT_EQ(r.circuitFlow[1], 0.0);
    EXPECT_EQ(r.headerTempChange[1], (ModePair{0, 0}));
    EXPECT_NEAR(r.approachTemp[1], 36 - 39.2, 1e-12);
    EXPECT_EQ(r.totalLength[1], 0.0);
    EXPECT_GT(r.totalLength[0], 0.0);
    EXPECT_TRUE(r.coolingGoverns());
    EXPECT_EQ(r.nonGoverningColumn(), 1);

    // A mode without load whose approach comes to 0 still sizes the other mode.
    SurfaceWaterDesignInputs level = newPondInputs();
    level.inletTemp[1] = level.waterTemp[1];
    const SurfaceWaterDesignResults l = sized(level, pondZone(1.0, 0.0));
    EXPECT_EQ(l.approachTemp[1], 0.0);
    EXPECT_EQ(l.totalLength[1], 0.0);
}

TEST(SurfaceWaterCalculate, ApproachThatDoesNotSettleIsMarked)
{
    // 500 ft of primary header in water warms the 15 gpm cooling loop by 5.5 °F at the
    // inlet temperature: the approach swings for five passes and is then taken at the inlet.
    SurfaceWaterDesignInputs in = newPondInputs();
    in.headerLength = {500, 0, 0, 0};
    const SurfaceWaterDesignResults r = sized(in);
    EXPECT_EQ(r.approachPasses, (std::array<int, 2>{5, 3}));
    EXPECT_EQ(r.approachConverged, (std::array<bool, 2>{false, true}));
    EXPECT_NEAR(r.approachTemp[0], 55 - 46 - 500 * 0.011 * (70 - 55) / 15.0, 1e-12);
    EXPECT_NEAR(r.approachTemp[1], -2.4353154, 1e-6);
    EXPECT_NEAR(r.totalLength[0], 3323.0056, 1e-4);
}

TEST(SurfaceWaterCalculate, NoLoadInformation)
{
    const SurfaceWaterDesignInputs in = newPondInputs();
    EXPECT_EQ(calculateSurfaceWaterDesign(in, {}).status, SWCalculateStatus::NoLoadInformation);
    EXPECT_EQ(calculate(in, pondZone(0.0, 0.0)).status, SWCalculateStatus::NoLoadInformation);
    EXPECT_EQ(calculate(in, pondZone(-1.0, -1.0)).status, SWCalculateStatus::NoLoadInformation);
}

// ---------------------------------------------------------------- refusals

TEST(SurfaceWaterCalculate, RefusesWhatWouldDivideByZero)
{
    struct Case
    {
        const char *what;
        void (*change)(SurfaceWaterDesignInputs &);
        const char *says;
    };
    const Case cases[] = {
        {"no flow", [](SurfaceWaterDesignInputs &in) { in.flowRate = 0; }, "flow rate"},
        {"no specific heat", [](SurfaceWaterDesignInputs &in) { in.specificHeat = 0; }, "specific heat"},
        {"negative density", [](SurfaceWaterDesignInputs &in) { in.fluidDensity = -1; }, "density"},
        {"unknown size", [](SurfaceWaterDesignInputs &in) { in.circuitPipeSize = 4; }, "pipe size"},
        {"unknown style", [](SurfaceWaterDesignInputs &in) { in.circuitStyle = 2; }, "style"},
        {"no circuits",
         [](SurfaceWaterDesignInputs &in) {
             in.minflowRate[1] = 0;
             in.parallelCircuits[1] = 0;
         },
         "parallel circuits for heating"},
        {"no primary line", [](SurfaceWaterDesignInputs &in) { in.headerLines[0] = 0; }, "primary header"},
        {"approach of 0",
         [](SurfaceWaterDesignInputs &in) {
             in.headerLength = {0, 0, 0, 0};
             in.inletTemp[0] = in.waterTemp[0];
         },
         "cooling approach temperature came to exactly 0"},
        // Values a project or defaults file brings in as written.
        {"negative header length",
         [](SurfaceWaterDesignInputs &in) { in.headerLength[1] = -50; },
         "The primary header length in soil must not be negative."},
        {"negative circuit loss",
         [](SurfaceWaterDesignInputs &in) { in.circuitLossPer100[1] = -2; },
         "The heating circuit head loss per 100 must not be negative."},
        {"negative extra length",
         [](SurfaceWaterDesignInputs &in) { in.extraEqvLength = -10; },
         "The additional equivalent length must not be negative."},
        {"negative minimum flow",
         [](SurfaceWaterDesignInputs &in) { in.minflowRate[0] = -1; },
         "The cooling minimum circuit flow rate must not be negative."},
        {"negative pump power",
         [](SurfaceWaterDesignInputs &in) { in.extraKW[0] = -1; },
         "The required input power of the circulation pumps must not be negative."},
    };
    for (const Case &c : cases) {
        SurfaceWaterDesignInputs in = newPondInputs();
        c.change(in);
        const SWCalculateOutcome o = calculate(in);
        EXPECT_EQ(o.status, SWCalculateStatus::Refused) << c.what;
        EXPECT_TRUE(o.refusal.contains(QLatin1String(c.says))) << c.what << ": " << o.refusal.toStdString();
    }
}

TEST(SurfaceWaterCalculate, RefusesAFlowCorrectionOverZero)
{
    // Without headers the heating approach is inlet − water. With the inlet at 1 °F and the
    // water at the inlet plus half the fluid's fall through the heat pumps (both exact in
    // binary), the mean approach at the design flow is exactly 0.
    SurfaceWaterDesignInputs in = newPondInputs();
    in.headerLength = {0, 0, 0, 0};
    in.inletTemp[1] = 1.0;
    const SurfaceWaterDesignResults first = sized(in);
    in.waterTemp[1] = in.inletTemp[1] + 0.5 * (first.unitOutletTemp[1] - in.inletTemp[1]);
    const SWCalculateOutcome o = calculate(in);
    ASSERT_EQ(o.status, SWCalculateStatus::Refused);
    EXPECT_TRUE(o.refusal.contains(QLatin1String("heating mean approach"))) << o.refusal.toStdString();
}

// ---------------------------------------------------------------- inlet against water

TEST(SurfaceWaterChecks, InletAgainstWaterTemperatures)
{
    struct Case
    {
        bool fluidTab; // leaving the Fluid tab's inlet box, else the Surface Water tab's water box
        int mode;
        ModePair inlet, water;
        int message;
        double value;
    };
    const Case cases[] = {
        {true, 0, {45, 36}, {46, 39.2}, 1210, 46.2},
        {true, 0, {46, 36}, {46, 39.2}, 1210, 46.2}, // equal is not above
        {true, 0, {46.1, 36}, {46, 39.2}, 0, 46.1},
        {true, 1, {55, 40}, {46, 39.2}, 1211, 39.0},
        {true, 1, {55, 39.2}, {46, 39.2}, 1211, 39.0},
        {true, 1, {55, 39.1}, {46, 39.2}, 0, 39.1},
        {false, 0, {55, 36}, {60, 39.2}, 1210, 54.8},
        {false, 1, {55, 36}, {46, 30}, 1211, 36.2},
        {false, 1, {55, 36}, {46, 39.2}, 0, 39.2},
        {true, 1, {45, 36}, {46, 39.2}, 0, 36}, // a cooling conflict is not the heating box's
    };
    for (const Case &c : cases) {
        const TemperatureCheck k = c.fluidTab ? checkInletAgainstWater(c.mode, c.inlet, c.water)
                                              : checkWaterAgainstInlet(c.mode, c.inlet, c.water);
        EXPECT_EQ(k.message, c.message) << c.fluidTab << c.mode << " " << c.inlet[c.mode];
        EXPECT_NEAR(k.value, c.value, 1e-12) << c.fluidTab << c.mode << " " << c.inlet[c.mode];
    }
}

// ---------------------------------------------------------------- results shown

TEST(SurfaceWaterResults, ShownInBothUnitSystems)
{
    SurfaceWaterDesignInputs in = newPondInputs();
    in.extraKW = {0.5, 0.4, 0.25};
    in.circuitLossPer100 = {2.0, 2.0};
    in.parallelCircuits = {4, 2};
    const SurfaceWaterDesignResults r = sized(in);
    struct Case
    {
        SWResult id;
        int mode;
        double english, metric;
    };
    const Case cases[] = {
        {SWResult::TotalLength, 0, r.totalLength[0], r.totalLength[0] * 0.3048},
        {SWResult::CircuitLength, 1, r.totalLength[1] / 2, r.totalLength[1] * 0.3048 / 2},
        {SWResult::ApproachTemp, 0, r.approachTemp[0], r.approachTemp[0] * 5 / 9},
        {SWResult::UnitInlet, 1, 36.0, 20.0 / 9},
        {SWResult::UnitOutlet, 0, r.unitOutletTemp[0], (r.unitOutletTemp[0] - 32) * 5 / 9},
        {SWResult::PeakLoad, 0, 60, 60 * 0.2931},
        {SWResult::PeakDemand, 1, r.unitPower[1] + 0.75, r.unitPower[1] + 0.75},
        {SWResult::PumpEfficiency, 0, r.unitCOP[0] * 3.412, r.unitCOP[0]},
        {SWResult::SystemEfficiency, 1, r.systemCOP[1], r.systemCOP[1]}, // heating stays COP
        {SWResult::CircuitFlow, 0, 15.0 / 4, 15.0 / 4 * 3.785412},
        {SWResult::TotalLoss, 0, r.totalHeadLoss(0), r.totalHeadLoss(0) * 0.3048},
        {SWResult::MaxParallelCircuits, 1, 2, 2},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(shownResult(c.id, c.mode, r, in, false), c.english, 1e-9) << resultRow(c.id).label;
        EXPECT_NEAR(shownResult(c.id, c.mode, r, in, true), c.metric, 1e-9) << resultRow(c.id).label;
    }
    for (int i = 0; i < kSWResultCount; ++i)
        EXPECT_EQ(int(resultRow(SWResult(i)).id), i);
}
