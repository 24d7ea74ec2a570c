// The trench pipe field: where pipes and images lie, what they add up to, and the
// coiled-loop correlation with the pipe it puts in a trench.

#include "design/horizontal/hzTrenchField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace quenlo;

constexpr double kAlpha = 0.62;
constexpr double kK = 0.75;
constexpr double kYears = 10.0;

// G-factor of a source seen at distance D after t days: Fo on the diameter 2D is alpha·t/D².
double g(double distance, double t) { return calculateGFactor(kAlpha * t / (distance * distance)); }

void expectPositions(const std::vector<PipePosition> &actual, const std::vector<PipePosition> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(actual[k].x, expected[k].x, 1e-12) << "row " << k;
        EXPECT_NEAR(actual[k].z, expected[k].z, 1e-12) << "row " << k;
    }
}

TEST(TrenchPositions, OnePipeAndItsImage)
{
    TrenchLayout t; // one pipe 6 ft down
    expectPositions(buildPipePositions(t), {{0, 0}, {0, 12}});
    EXPECT_DOUBLE_EQ(meanPipeDepth(t), 6.0);
}

TEST(TrenchPositions, TwoColumnsOfTwoLayers)
{
    TrenchLayout t;
    t.configurationType = 1;
    t.pipesPerTrench = 4;
    t.pipeSeparation = {12.0, 18.0}; // 1 ft up, 1.5 ft across
    // Column by column: pipe, image, pipe, image.
    expectPositions(buildPipePositions(t),
                    {{0, 0}, {0, 12}, {0, 1}, {0, 11}, {1.5, 0}, {1.5, 12}, {1.5, 1}, {1.5, 11}});
    EXPECT_DOUBLE_EQ(meanPipeDepth(t), 6.0 - 0.5);
}

TEST(TrenchPositions, OffsetLayers)
{
    TrenchLayout one;
    one.pipesPerTrench = 3;
    one.pipeSeparation = {12.0, 6.0};
    one.offset = true;
    // The middle layer and its image step one separation sideways.
    expectPositions(buildPipePositions(one), {{0, 0}, {0, 12}, {0.5, 1}, {0.5, 11}, {0, 2}, {0, 10}});
    EXPECT_DOUBLE_EQ(meanPipeDepth(one), 5.0);

    TrenchLayout two = one;
    two.configurationType = 1;
    two.pipesPerTrench = 6;
    // With two columns the middle layers move by half a separation.
    const auto rows = buildPipePositions(two);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_DOUBLE_EQ(rows[2].x, 0.25);
    EXPECT_DOUBLE_EQ(rows[3].x, 0.25);
    EXPECT_DOUBLE_EQ(rows[8].x, 0.75);
    EXPECT_DOUBLE_EQ(rows[9].x, 0.75);
    EXPECT_DOUBLE_EQ(rows[10].x, 0.5);
}

TEST(TrenchPositions, DepthsByConfiguration)
{
    struct Case
    {
        int type;
        int pipes;
        double reference;
        double mean;
    };
    // Depth 6 ft, layers 1 ft apart, loops 38 in across.
    const Case cases[] = {
        {0, 4, 6.0, 4.5}, {1, 4, 6.0, 5.5}, {2, 6, 6.0, 5.5}, {3, 1, 6.0, 6.0}, {4, 1, 91.0 / 12.0, 91.0 / 12.0},
    };
    for (const Case &c : cases) {
        TrenchLayout t;
        t.configurationType = c.type;
        t.pipesPerTrench = c.pipes;
        t.loopDiameter = 38.0;
        EXPECT_NEAR(trenchReferenceDepth(t), c.reference, 1e-12) << "type " << c.type;
        EXPECT_NEAR(meanPipeDepth(t), c.mean, 1e-12) << "type " << c.type;
    }
    // A loop lying flat has its images half a diameter higher.
    TrenchLayout flat;
    flat.configurationType = 4;
    flat.loopDiameter = 38.0;
    EXPECT_NEAR(buildPipePositions(flat)[1].z, 2 * 7.583333333333, 1e-9);
}

TEST(TrenchPositions, DistancesHoldTheRadiusOnTheDiagonal)
{
    TrenchLayout t;
    t.configurationType = 1;
    t.pipesPerTrench = 2;
    t.pipeSeparation = {12.0, 36.0};
    const auto d = buildPipeDistances(buildPipePositions(t), 1.32);
    ASSERT_EQ(d.size(), 16u);
    EXPECT_DOUBLE_EQ(d[0], 0.055);        // 1.32 in / 2 in ft
    EXPECT_DOUBLE_EQ(d[0 * 4 + 1], 12.0); // own image
    EXPECT_DOUBLE_EQ(d[0 * 4 + 2], 3.0);  // neighbour pipe
    EXPECT_DOUBLE_EQ(d[0 * 4 + 3], std::hypot(3.0, 12.0));
    EXPECT_DOUBLE_EQ(d[3 * 4 + 0], d[0 * 4 + 3]);
}

TEST(TrenchInterference, OnePipeIsItselfLessItsImage)
{
    TrenchLayout t;
    const auto r = trenchFieldResponse(t, kAlpha, kK, kYears, {1, 3});
    ASSERT_TRUE(r.ok());
    // A peak in the night period is a 12-hour pulse.
    const double times[3] = {365 * kYears + 30 + 0.5, 30 + 0.5, 0.5};
    const double ro = 0.055;
    double expected[3];
    const double self[3] = {g(ro, times[0]), g(ro, times[1]), g(ro, times[2])};
    const double image[3] = {g(12, times[0]), g(12, times[1]), g(12, times[2])};
    expected[0] = ((self[0] - self[1]) - (image[0] - image[1])) / kK;
    expected[1] = ((self[1] - self[2]) - (image[1] - image[2])) / kK;
    expected[2] = (self[2] - image[2]) / kK;
    for (int p = 0; p < 3; ++p) {
        EXPECT_NEAR(r->groundResistance[p], expected[p], 1e-12) << "pulse " << p;
        EXPECT_NEAR(r->interference[0][p], expected[p], 1e-12);
    }
    // A four-hour peak changes the monthly and the peak pulse.
    const auto day = trenchFieldResponse(t, kAlpha, kK, kYears, {1, 0});
    EXPECT_NEAR(day->groundResistance[2], (g(ro, 1.0 / 6) - g(12, 1.0 / 6)) / kK, 1e-12);
}

TEST(TrenchInterference, SumsAreMeanOverRealPipes)
{
    TrenchLayout t;
    t.configurationType = 1;
    t.pipesPerTrench = 2;
    t.pipeSeparation = {12.0, 36.0};
    const auto r = trenchFieldResponse(t, kAlpha, kK, kYears, {1, 0});
    ASSERT_TRUE(r.ok());
    const double peak = 1.0 / 6;
    const double diag = std::hypot(3.0, 12.0);
    // Each pipe: itself, minus its image, plus the other pipe, minus the other's image.
    const double pipeSum = (g(0.055, peak) - g(12, peak) + g(3, peak) - g(diag, peak)) / kK;
    const double imageSum = (g(12, peak) - g(0.055, peak) + g(diag, peak) - g(3, peak)) / kK;
    EXPECT_NEAR(r->interference[0][2], pipeSum, 1e-12);
    EXPECT_NEAR(r->interference[1][2], imageSum, 1e-12);
    EXPECT_NEAR(r->interference[2][2], pipeSum, 1e-12);
    EXPECT_NEAR(r->groundResistance[2], (2 * pipeSum) / 2, 1e-12);
}

TEST(TrenchInterference, CoincidentPipesUseTheLargeFourierNumber)
{
    TrenchLayout t;
    t.pipesPerTrench = 2;
    t.pipeSeparation = {0.0, 12.0};
    const auto r = trenchFieldResponse(t, kAlpha, kK, kYears, {1, 0});
    ASSERT_TRUE(r.ok());
    const double peak = 1.0 / 6;
    const double coincident = (9 + 0.45247) / 5.60998;
    const double pipeSum = (g(0.055, peak) - g(12, peak) + coincident - g(12, peak)) / kK;
    EXPECT_NEAR(r->interference[0][2], pipeSum, 1e-9);
    EXPECT_NEAR(r->groundResistance[2], 2 * pipeSum / 2, 1e-9);
}

// Six pipes 2.4 in apart under 1.0 ft: the top pipe lies at the surface. Whether the
// arithmetic puts its image at its own height or a few 1e-16 ft off, both are at one place,
// and every resistance is the same and positive.
TEST(TrenchInterference, APipeAtTheSurfaceIsAtItsImagesPlaceWhateverTheRounding)
{
    TrenchLayout t;
    t.pipesPerTrench = 6;
    t.trenchDepth = 1.0;
    t.pipeSeparation = {2.4, 12.0};
    const std::vector<PipePosition> built = buildPipePositions(t);
    const std::size_t top = built.size() - 2; // the top pipe; its image follows
    const auto reference = trenchFieldResponse(t, kAlpha, kK, kYears, {1, 0});
    ASSERT_TRUE(reference.ok());
    EXPECT_EQ(reference->distances[top * built.size() + top + 1], 0.0);
    for (double v : reference->groundResistance)
        EXPECT_GT(v, 0.0);

    const double surface = t.trenchDepth;
    for (const auto &[pipeZ, imageZ] : std::vector<std::pair<double, double>>{
             {surface, surface},
             {5 * (2.4 / 12), 2 * surface - 5 * (2.4 / 12)},
             {5 * 2.4 / 12, 2 * surface - 5 * 2.4 / 12},
             {std::nextafter(surface, 0.0), std::nextafter(surface, 2.0)},
             {surface + 4e-16, surface - 4e-16},
         }) {
        std::vector<PipePosition> rows = built;
        rows[top].z = pipeZ;
        rows[top + 1].z = imageZ;
        const auto r = trenchFieldResponse(rows, t, kAlpha, kK, kYears, {1, 0});
        ASSERT_TRUE(r.ok());
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_NEAR(r->groundResistance[p], reference->groundResistance[p], 1e-12) << pipeZ << " " << imageZ;
    }
}

TEST(TrenchInterference, NeedsConductivityAndAPipe)
{
    TrenchLayout t;
    EXPECT_FALSE(trenchFieldResponse(t, kAlpha, 0.0, kYears, {0, 0}).ok());
    t.pipesPerTrench = 0;
    EXPECT_FALSE(trenchFieldResponse(t, kAlpha, kK, kYears, {0, 0}).ok());
}

// ---------------------------------------------------------------- coiled loops

TEST(SlinkyCorrelation, GridValuesAtTheLowerPartLoadEnd)
{
    struct Case
    {
        double pitch;
        double percent;
        double factor;
    };
    // At 30 % (and below, which clamps to it) the factor depends on the pitch alone.
    const Case cases[] = {
        {10, 30, 61.175585},   {10, 0, 61.175585},    {10, 29.9, 61.175585}, {5, 30, 61.175585}, {18, 30, 79.5721752},
        {36, 30, 107.7450406}, {56, 30, 128.9990616}, {80, 10, 128.9990616}, {10, 100, 83.8062}, {10, 250, 83.8062},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(slinkyLengthFactor(c.pitch, c.percent), c.factor, 5e-5) << c.pitch << " in, " << c.percent;
    EXPECT_NEAR(slinkyCurveValue(0, 30, 0), 61.05121, 1e-9);
    EXPECT_NEAR(slinkyCurveValue(1, 10, 0), 61.29996, 1e-9);
}

TEST(SlinkyCorrelation, PartLoadAsAPercentageMovesTheFactor)
{
    // Part-load 0.5 enters as 50 %: the cell 50..70, on its lower edge.
    const double a = slinkyCurveValue(0, 50, 0);
    const double b = slinkyCurveValue(1, 10, 1);
    EXPECT_NEAR(slinkyLengthFactor(10, 50), (a + b) / 2, 1e-12);
    EXPECT_NEAR(slinkyLengthFactor(10, 50), 63.184715, 1e-6);
    // Inside a cell both axes interpolate.
    EXPECT_NEAR(slinkyLengthFactor(24, 85), 94.98609265, 1e-6);
    EXPECT_GT(slinkyLengthFactor(10, 80), slinkyLengthFactor(10, 50));
}

TEST(SlinkyPipe, LoopsPerTrench)
{
    // 296.2 loops of 38 in at 10 in pitch.
    EXPECT_NEAR(slinkyPipeLength(250, 10, 38), 3448.52, 0.01);
    EXPECT_EQ(slinkyPipeLength(0, 10, 38), 0.0);
    EXPECT_EQ(slinkyPipeLength(-5, 10, 38), 0.0);

    const ModePair lengths{250, 0};
    const ModePair previous{7, 8};
    EXPECT_EQ(totalPipeLength(0, lengths, 10, 38, previous), lengths);
    EXPECT_EQ(totalPipeLength(2, lengths, 10, 38, previous), lengths);
    EXPECT_NEAR(totalPipeLength(3, lengths, 10, 38, previous)[0], 3448.52, 0.01);
    EXPECT_EQ(totalPipeLength(4, lengths, 10, 38, previous)[1], 0.0);
    EXPECT_EQ(totalPipeLength(5, lengths, 10, 38, previous), previous);
}

} // namespace
