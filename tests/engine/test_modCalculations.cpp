// The ground heat exchanger calculations: reference values and failure cases.

#include "engine/modCalculations.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

using namespace quenlo;

namespace {

// Quiet NaN and infinity are fed to the calculations to show how each one handles non-finite
// input: some clamp the value, some return a fixed fallback, and some report CalcError::NotFinite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A zone with a pump; gains[period] = {cooling, heating}.
Zone makeZone(const std::array<ModePair, 4> &gains, double days = 7, ModePair capacity = {}, ModePair watts = {},
              std::array<qint16, 2> hours = {})
{
    // Gains, days, pump capacity and watts, and hours are overwritten for both modes; everything
    // else stays as makeCompleteZone sets it. z.pump is dereferenced below, so the zone it returns
    // must have a pump.
    Zone z = makeCompleteZone();
    // p runs over the four periods and m over the two modes, with mode 0 cooling and mode 1
    // heating, as the gains layout above says.
    for (int p = 0; p < 4; ++p)
        for (int m = 0; m < 2; ++m)
            z.gains(p, m) = gains[p][m];
    // Days default to 7. The load-day cases show weekly loads scaled by days / 7, so 7 leaves the
    // gains unchanged.
    z.days = days;
    // The defaulted capacity, watts and hours are value-initialised, so a zone built without them
    // has zero capacity, zero pump power and zero hours in both modes.
    for (int m = 0; m < 2; ++m) {
        z.pump->capacity(m) = capacity[m];
        z.pump->watts(m) = watts[m];
        z.hours(m) = hours[m];
    }
    return z;
}

} // namespace

// ---------------------------------------------------------------- ground response functions

TEST(GroundResponse, FourierNumber)
{
    struct Case
    {
        double alpha, t, d, expected;
    };
    // The finite cases agree with Fo = 4·alpha·t / d². For example, 4 × 0.75 × (4/24) / (5/12)² =
    // 0.5 / 0.17361 = 2.88. A zero (or underflowed) d² gives 1e9, overflow is clamped to DBL_MAX,
    // a NaN gives 0, and a negative alpha passes straight through.
    const Case cases[] = {
        {0.75, 3650, 0, 1e9}, // zero diameter: no division
        {0.75, 3650 + 30 + 4.0 / 24, 5.0 / 12, 63593.28},
        {0.75, 30 + 4.0 / 24, 5.0 / 12, 521.28},
        {0.75, 4.0 / 24, 5.0 / 12, 2.88},
        {1.0, 1.0, 2.0, 1.0},
        {-1.0, 1.0, 2.0, -1.0},
        {1.0, 1.0, 1e-170, 1e9},      // the square of d underflows: treated as zero
        {1e300, 1e300, 1.0, DBL_MAX}, // held at the double range
        {kNaN, 1.0, 1.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha << " " << c.t << " " << c.d);
        // The tolerance is relative to the expected value. For expected 0 (the NaN case) it is
        // exactly zero, so the function must return exactly 0.
        EXPECT_NEAR(fourierNumber(c.alpha, c.t, c.d), c.expected, std::abs(c.expected) * 1e-9);
    }
}

TEST(GroundResponse, GFactor)
{
    struct Case
    {
        double fo, expected, tolerance;
    };
    // From Fo = 10 upward, the values agree with G = (log10 Fo + 0.45247) / 5.60998. For example,
    // Fo = 100 gives 2.45247 / 5.60998 = 0.43716. Zero, negative and NaN input give 0.13, a
    // negative lower-segment fit is clamped to 0, and infinity is evaluated as DBL_MAX.
    const Case cases[] = {
        {1, 0.12678, 5e-6},
        {100, 0.43716, 5e-6},
        {10000, 0.79367, 5e-6},
        {10, 0.25891, 5e-6},       // Fo = 10 takes the upper segment
        {9.999999, 0.26773, 5e-6}, // just below it, the lower one
        {0, 0.13, 0},
        {-5, 0.13, 0},
        {0.1, 0, 0}, // a negative fit is returned as 0
        {63593.28, 0.93688, 5e-6},
        {521.28, 0.56498, 5e-6},
        {2.88, 0.19153, 5e-6},
        {kNaN, 0.13, 0},
        {kInf, (std::log10(DBL_MAX) + 0.45247) / 5.60998, 1e-9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fo);
        // A zero tolerance marks the clamped and fallback cases, which must match exactly.
        EXPECT_NEAR(calculateGFactor(c.fo), c.expected, c.tolerance);
    }
}

TEST(GroundResponse, LineSourceIntegral)
{
    struct Case
    {
        double x, expected, tolerance;
    };
    // The split sits at X = 0.5: up to and including it one form is used, above it another.
    // Non-positive, NaN and infinite X, and X large enough that e^(X²) leaves the double range,
    // all give 0.
    const Case cases[] = {
        {0.1, 2.01896, 5e-6},
        {1, 0.10969, 5e-6},
        {2, 0.0018897, 5e-8},
        {0.5, 0.52214, 5e-6},       // the polynomial up to and at 0.5
        {0.5000001, 0.52346, 5e-6}, // the rational form above it
        {0, 0, 0},
        {-1, 0, 0},
        {26.55, 0, 1e-300}, // tiny but finite
        {26.7, 0, 0},       // beyond the double range of e^(X²)
        {1e200, 0, 0},
        {kNaN, 0, 0},
        {kInf, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        const double value = lineSourceIntegral(c.x);
        // Every case must be finite, including NaN and infinite input and values near the overflow
        // edge.
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(value, c.expected, c.tolerance);
    }
}

TEST(GroundResponse, IntegerPower)
{
    // The cases show that n − 1 is rounded half to even (2.5 → 2, 3.5 → 4). x is multiplied in
    // that many more times, and anything below 1 yields x itself.
    const double x = 1.7;
    struct Case
    {
        double n;
        int factors; // x multiplied together this many times
    };
    const Case cases[] = {
        {4, 4},   {2, 2},  {1, 1},   {0.4, 1}, // n - 1 rounds below 1: x itself
        {0, 1},   {-3, 1}, {3.5, 3},           // n - 1 = 2.5 goes to 2
        {4.5, 5},                              // n - 1 = 3.5 goes to 4
        {10, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        // The expected value is built by the same repeated multiplication, so an exact EXPECT_EQ
        // comparison holds.
        double expected = x;
        for (int i = 1; i < c.factors; ++i)
            expected *= x;
        const auto r = integerPower(x, c.n);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r, expected);
    }
    // n = 32768 is the largest accepted exponent (32767 multiplications). 32769 is rejected, as
    // the failure cases show.
    EXPECT_EQ(integerPower(1.0, 32768).value(), 1.0); // 32767 multiplications, the largest count

    struct Failure
    {
        double x, n;
        CalcError error;
    };
    // An out-of-range or NaN exponent gives ExponentOutOfRange. A product that overflows (2^2000,
    // or (1e200)²) gives NotFinite instead of infinity.
    const Failure failures[] = {
        {1.0, 32769, CalcError::ExponentOutOfRange},
        {1.0, -32768, CalcError::ExponentOutOfRange},
        {1.0, kNaN, CalcError::ExponentOutOfRange},
        {2.0, 2000, CalcError::NotFinite},
        {1e200, 2, CalcError::NotFinite},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(testing::Message() << f.x << " ^ " << f.n);
        const auto r = integerPower(f.x, f.n);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), f.error);
        // Reading value() from a failed result throws std::logic_error instead of returning a
        // number.
        EXPECT_THROW((void)r.value(), std::logic_error);
    }
}

// ---------------------------------------------------------------- pipes

TEST(Pipes, PipeResistance)
{
    struct Case
    {
        int arrangement, regime;
        double od, id, expected;
    };
    // Arrangements 0 to 2 and regimes 0 to 2 are valid. An unknown arrangement, or an inner
    // diameter larger than the outer, succeeds with 0 instead of failing.
    const Case cases[] = {
        {0, 0, 1.315, 1.08, 0.10264}, {1, 0, 1.315, 1.08, 0.06975},  {2, 0, 1.315, 1.08, 0.15343},
        {0, 2, 1.315, 1.08, 0.12624}, {2, 1, 1.315, 1.08, 0.174951}, {2, 2, 1.315, 1.08, 0.200623},
        {2, 0, 1.32, 1.08, 0.156110}, {2, 1, 1.32, 1.08, 0.177635},  {2, 2, 1.32, 1.08, 0.203307},
        {0, 0, 1.9, 1.55, 0.1058},    {3, 0, 1.315, 1.08, 0}, // no such arrangement
        {-1, 1, 1.315, 1.08, 0},      {2, 0, 1.0, 1.2, 0}, // inner larger than outer: a negative result is returned as 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.arrangement << "/" << c.regime << " " << c.od << "x" << c.id);
        const auto r = calculatePipeResistance(c.arrangement, c.regime, c.od, c.id);
        // On failure, the result's message is streamed into the assertion output.
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_NEAR(*r, c.expected, 5e-6);
    }

    // The double U-tube's wall term is smaller, its film term a quarter of one pipe's.
    const double film = *calculatePipeResistance(2, 0, 1.315, 1.08) - std::log(1.315 / 1.08) / (6.28318 * 0.225);
    const double wallSingle = *calculatePipeResistance(0, 0, 1.315, 1.08) - film / 2;
    const double wallDouble = *calculatePipeResistance(1, 0, 1.315, 1.08) - film / 4;
    EXPECT_LT(wallDouble, wallSingle);
    // The single U-tube wall term works out to ln(√2·od / (√2·od − 0.235)) / (6.28318 · 0.225), to
    // within 1e-12.
    EXPECT_NEAR(wallSingle, std::log(std::sqrt(2.0) * 1.315 / (std::sqrt(2.0) * 1.315 - 0.235)) / (6.28318 * 0.225),
                1e-12);
}

TEST(Pipes, PipeResistanceFailures)
{
    struct Case
    {
        int arrangement, regime;
        double od, id;
        CalcError error;
    };
    // Diameters are checked before the arrangement (3/0 with id 0 gives InvalidPipeDiameter), and
    // the regime is checked before it too (3/7 gives UnknownFlowRegime). Zero, negative and NaN
    // diameters are all refused.
    const Case cases[] = {
        {0, 0, 1.315, 0, CalcError::InvalidPipeDiameter},   {3, 0, 1.315, 0, CalcError::InvalidPipeDiameter},
        {2, 0, 0, 1.08, CalcError::InvalidPipeDiameter},    {2, 0, -1.315, -1.08, CalcError::InvalidPipeDiameter},
        {2, 0, kNaN, 1.08, CalcError::InvalidPipeDiameter}, {0, 3, 1.315, 1.08, CalcError::UnknownFlowRegime},
        {2, -1, 1.315, 1.08, CalcError::UnknownFlowRegime}, {3, 7, 1.315, 1.08, CalcError::UnknownFlowRegime},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.arrangement << "/" << c.regime << " " << c.od << "x" << c.id);
        const auto r = calculatePipeResistance(c.arrangement, c.regime, c.od, c.id);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), c.error);
        // Every failure carries a non-empty message.
        EXPECT_STRNE(r.message(), "");
    }
}

TEST(Pipes, ShortCircuitFactor)
{
    struct Case
    {
        int bores;
        double flowPerTon, expected;
    };
    // Only 1 to 3 bores get a factor above 1. Flow at or below 2.4 gpm/ton, including 0, takes the
    // higher value. Any other bore count gives exactly 1.0.
    const Case cases[] = {
        {1, 2.4, 1.06}, {1, 2.41, 1.04}, {2, 2.4, 1.03}, {2, 2.41, 1.02}, {3, 2.4, 1.02}, {3, 2.41, 1.01},
        {1, 0, 1.06},   {0, 2.4, 1.0},   {4, 2.4, 1.0},  {4, 3.0, 1.0},   {-1, 1.0, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bores << " bores, " << c.flowPerTon << " gpm/ton");
        // EXPECT_EQ compares exactly, so the factors must be returned as these exact literals.
        EXPECT_EQ(shortCircuitFactor(c.bores, c.flowPerTon), c.expected);
    }
}

// ---------------------------------------------------------------- zone load sums

TEST(LoadSums, NoZones)
{
    const std::vector<Zone> none;
    const auto blocks = sumBlockLoads(none);
    ASSERT_TRUE(blocks.ok());
    for (const ModePair &row : blocks->blockLoad)
        EXPECT_EQ(row, (ModePair{0, 0}));
    // With no positive load the peak stays 0 and its period stays 0.
    EXPECT_EQ(blocks->peakLoad, (ModePair{0, 0}));
    EXPECT_EQ(blocks->peakPeriod, (ModePeriods{0, 0}));

    const auto capacity = sumUnitCapacity(none, {0, 0});
    ASSERT_TRUE(capacity.ok());
    EXPECT_EQ(capacity->unitPower, (ModePair{0, 0}));
    EXPECT_EQ(capacity->installedCapacity, (ModePair{0, 0}));
    // The per-zone arrays hold one entry more than there are zones, so even an empty zone list
    // yields one zeroed entry.
    ASSERT_EQ(capacity->zonePower.size(), 1u);
    ASSERT_EQ(capacity->loadRatio.size(), 1u);

    // Zero peaks must give zero part load rather than a division by zero.
    const auto days = sumLoadDays(none, {0, 0}, 0, false);
    ASSERT_TRUE(days.ok());
    EXPECT_EQ(days->dailyEnergy, (ModePair{0, 0}));
    EXPECT_EQ(days->partLoad, (ModePair{0, 0}));

    const auto power = sumUnitPower(none, {0, 0}, {0, 0}, ExtraPower{}, false, 0, 0);
    ASSERT_TRUE(power.ok());
    EXPECT_EQ(power->unitCOP, (ModePair{0, 0}));
    EXPECT_EQ(power->systemCOP, (ModePair{0, 0}));

    const auto tons = sumLoadTonHours(none);
    ASSERT_TRUE(tons.ok());
    // Ton-hours also carry the extra trailing entry, left at zero.
    ASSERT_EQ(tons->tonHours.size(), 1u);
    EXPECT_EQ(tons->tonHours[0], (ModePair{0, 0}));
}

TEST(LoadSums, BlockLoadsAndPeaks)
{
    struct Case
    {
        const char *what;
        std::vector<std::array<ModePair, 4>> zones; // [zone][period] {cooling, heating}
        ModePair peakLoad;
        ModePeriods peakPeriod;
    };
    // In the first case, cooling sums by period are 11, 22, 18, 9, so the peak is 22 in period 1.
    // Heating sums are 6, 7, 8, 34, so the peak is 34 in period 3. A tie keeps the lower period. A
    // mode with no positive block load reports peak 0 in period 0.
    const std::vector<Case> cases = {
        {"sums across zones",
         {{{{10, 5}, {20, 5}, {15, 5}, {5, 30}}}, {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}}},
         {22, 34},
         {1, 3}},
        {"ties keep the earlier period", {{{{40, 0}, {60, 8}, {60, 8}, {10, 2}}}}, {60, 8}, {1, 1}},
        {"no positive load: peak 0 in period 0", {{{{0, -5}, {0, -1}, {0, 0}, {0, -2}}}}, {0, 0}, {0, 0}},
        {"negative loads only in one mode", {{{{-3, 0}, {-1, 0}, {-2, 12}, {-4, 0}}}}, {0, 12}, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Zone> zones;
        for (const auto &g : c.zones)
            zones.push_back(makeZone(g));
        const auto r = sumBlockLoads(zones);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->peakLoad, c.peakLoad);
        EXPECT_EQ(r->peakPeriod, c.peakPeriod);
        for (int p = 0; p < 4; ++p)
            for (int m = 0; m < 2; ++m) {
                double sum = 0;
                for (const auto &g : c.zones)
                    sum += g[p][m];
                // Each block load must equal the plain per-period sum of the zone gains.
                EXPECT_EQ(r->blockLoad[p][m], sum);
            }
    }
}

TEST(LoadSums, UnitCapacity)
{
    std::vector<Zone> zones;
    // Block peak periods: cooling 3, heating 0.
    zones.push_back(makeZone({{{10, 30}, {20, 5}, {15, 5}, {40, 5}}}, 7, {36, 24}, {3.0, 2.5})); // loads above capacity
    // 9 / 18 and 6 / 12 give ratios of 0.5, so power is 1.6 × 0.5 = 0.8 and 1.2 × 0.5 = 0.6.
    zones.push_back(makeZone({{{0, 6}, {0, 0}, {0, 0}, {9, 0}}}, 7, {18, 12}, {1.6, 1.2}));      // half loaded
    // Zero capacity gives a ratio and power of 0, despite 5.0 watts, rather than a division by
    // zero.
    zones.push_back(makeZone({{{0, 6}, {0, 0}, {0, 0}, {9, 0}}}, 7, {0, 0}, {5.0, 5.0}));        // zero capacity
    // A default-constructed Zone, named here as having no pump, contributes zeros and adds nothing
    // to installed capacity, even with a gain of 12.
    Zone noPump;
    noPump.gains(3, 0) = 12;
    zones.push_back(noPump);

    // Each zone's load ratio is read in the given peak periods: cooling in period 3, heating in
    // period 0.
    const auto r = sumUnitCapacity(zones, {3, 0});
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->loadRatio.size(), zones.size() + 1);
    ASSERT_EQ(r->zonePower.size(), zones.size() + 1);
    const ModePair ratios[] = {{1.0, 1.0}, {0.5, 0.5}, {0, 0}, {0, 0}, {0, 0}};
    const ModePair powers[] = {{3.0, 2.5}, {0.8, 0.6}, {0, 0}, {0, 0}, {0, 0}};
    for (std::size_t z = 0; z <= zones.size(); ++z) {
        SCOPED_TRACE(z);
        for (int m = 0; m < 2; ++m) {
            EXPECT_DOUBLE_EQ(r->loadRatio[z][m], ratios[z][m]);
            EXPECT_DOUBLE_EQ(r->zonePower[z][m], powers[z][m]);
        }
    }
    // Unit power is the sum of zone powers: 3.0 + 0.8 = 3.8 for cooling and 2.5 + 0.6 = 3.1 for
    // heating. Installed capacity sums the capacities: 36 + 18 and 24 + 12.
    EXPECT_DOUBLE_EQ(r->unitPower[0], 3.8);
    EXPECT_DOUBLE_EQ(r->unitPower[1], 3.1);
    EXPECT_EQ(r->installedCapacity, (ModePair{54, 36}));

    // A peak period outside 0 to 3 throws SubscriptOutOfRange instead of returning an error
    // result.
    EXPECT_THROW((void)sumUnitCapacity(zones, {5, 0}), SubscriptOutOfRange);
}

TEST(LoadSums, LoadDaysAndPartLoad)
{
    struct Case
    {
        const char *what;
        double days;
        ModePair peakLoad;
        double fullCoolingPeak;
        bool hybrid;
        ModePair dailyEnergy;
        ModePair partLoad;
    };
    // Cooling 40, 40, 40, 60 by period; heating 10, 10, 10, 20.
    const Case cases[] = {
        {"every day", 7, {60, 20}, 0, false, {1200, 360}, {1200.0 / 1440, 360.0 / 480}},
        {"five days a week",
         5,
         {60, 20},
         0,
         false,
         {1200.0 * 5 / 7, 360.0 * 5 / 7},
         {1200.0 * 5 / 7 / 1440, 360.0 * 5 / 7 / 480}},
        {"zero peaks", 7, {0, 0}, 0, false, {1200, 360}, {0, 0}},
        {"hybrid: cooling against the full peak", 7, {45, 20}, 60, true, {1200, 360}, {1200.0 / 1440, 360.0 / 480}},
        {"hybrid with no full peak", 7, {45, 20}, 0, true, {1200, 360}, {0, 360.0 / 480}},
        {"reduced peak without hybrid", 7, {45, 20}, 60, false, {1200, 360}, {1200.0 / 1080, 360.0 / 480}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Zone> zones{makeZone({{{40, 10}, {40, 10}, {40, 10}, {60, 20}}}, c.days)};
        const auto r = sumLoadDays(zones, c.peakLoad, c.fullCoolingPeak, c.hybrid);
        ASSERT_TRUE(r.ok());
        // The weekly load is the period gain scaled by days / 7: 60 × 5 / 7 on the five-day case.
        EXPECT_NEAR(r->weeklyLoad[3][0], 60 * c.days / 7, 1e-12);
        for (int m = 0; m < 2; ++m) {
            EXPECT_NEAR(r->dailyEnergy[m], c.dailyEnergy[m], 1e-9);
            EXPECT_NEAR(r->partLoad[m], c.partLoad[m], 1e-12);
        }
    }
    // The worked example: 1200 kBtu a day over a 60 kBtu/h peak.
    const std::vector<Zone> zones{makeZone({{{40, 0}, {40, 0}, {40, 0}, {60, 0}}})};
    // 1200 / 1440 = 0.8333.
    EXPECT_NEAR(sumLoadDays(zones, {60, 0}, 0, false)->partLoad[0], 0.8333, 5e-5);
}

TEST(LoadSums, UnitPowerAndCop)
{
    const std::vector<Zone> zones{
        makeZone({}, 7, {36, 24}, {3.0, 2.5}),
        makeZone({}, 7, {18, 12}, {1.6, 1.2}),
    };
    const ExtraPower extra{0.5, 9, 0.3, 0.2, 9, 0.4, 9}; // items 1, 4 and 6 are not read
    struct Case
    {
        const char *what;
        bool hybrid;
        int share;
        ModePair systemCOP;
    };
    // Heating system COP: 36 / 3.412 over unit power 3.1 plus 0.8, where 0.8 is extra items 0 and
    // 2 (0.5 + 0.3).
    const double heating = (36 / 3.412) / (3.1 + 0.8);
    // Without a tower share, cooling divides 49 / 3.412 by 3.8 + 0.8. With a share, the cooling
    // numerator becomes the last argument, 60, and the denominator adds items 0, 2, 3 and 5 (0.5 +
    // 0.3 + 0.2 + 0.4).
    const Case cases[] = {
        {"no tower", false, 0, {(49 / 3.412) / (3.8 + 0.8), heating}},
        {"hybrid with a share", true, 25, {(60 / 3.412) / (3.8 + 0.5 + 0.3 + 0.2 + 0.4), heating}},
        {"hybrid with no share", true, 0, {(49 / 3.412) / (3.8 + 0.8), heating}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = sumUnitPower(zones, {49, 36}, {3.8, 3.1}, extra, c.hybrid, c.share, 60);
        ASSERT_TRUE(r.ok());
        // Rated power sums the zones' watts (3.0 + 1.6 and 2.5 + 1.2), independent of the unit
        // power passed in.
        EXPECT_DOUBLE_EQ(r->ratedPower[0], 4.6);
        EXPECT_DOUBLE_EQ(r->ratedPower[1], 3.7);
        // Unit COP is installed capacity (36 + 18 = 54 and 24 + 12 = 36) over 3.412, divided by
        // rated power.
        EXPECT_NEAR(r->unitCOP[0], (54 / 3.412) / 4.6, 1e-12);
        EXPECT_NEAR(r->unitCOP[1], (36 / 3.412) / 3.7, 1e-12);
        EXPECT_NEAR(r->systemCOP[0], c.systemCOP[0], 1e-12);
        EXPECT_NEAR(r->systemCOP[1], c.systemCOP[1], 1e-12);
    }
    // No power drawn at all: COPs of 0, not a division by zero.
    const std::vector<Zone> idle{makeZone({}, 7, {36, 24}, {0, 0})};
    const auto r = sumUnitPower(idle, {49, 36}, {0, 0}, ExtraPower{}, true, 25, 60);
    ASSERT_TRUE(r.ok());
    // With no power drawn at all, every COP is exactly 0.
    EXPECT_EQ(r->unitCOP, (ModePair{0, 0}));
    EXPECT_EQ(r->systemCOP, (ModePair{0, 0}));
}

TEST(LoadSums, TonHours)
{
    const std::vector<Zone> zones{
        makeZone({{{24, 6}, {36, 0}, {12, 0}, {18, 12}}}, 7, {}, {}, {1000, 2000}),
        makeZone({{{-5, -1}, {-2, -3}, {0, 0}, {-1, -1}}}, 7, {}, {}, {800, 900}), // no positive load
    };
    const auto r = sumLoadTonHours(zones);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->zonePeakTons.size(), 3u);
    // Peak tons are the largest period gain over 12 (36 / 12 = 3 and 12 / 12 = 1). Ton-hours are
    // peak tons times the zone's hours (3 × 1000 and 1 × 2000).
    EXPECT_EQ(r->zonePeakTons[0], (ModePair{3, 1}));
    EXPECT_EQ(r->tonHours[0], (ModePair{3000, 2000}));
    // A zone with no positive load gets zero tons and zero ton-hours, whatever its hours.
    EXPECT_EQ(r->zonePeakTons[1], (ModePair{0, 0}));
    EXPECT_EQ(r->tonHours[1], (ModePair{0, 0}));
    EXPECT_EQ(r->tonHours[2], (ModePair{0, 0}));
}

TEST(LoadSums, OverflowIsReported)
{
    const std::vector<Zone> zones{makeZone({{{1e308, 0}, {0, 0}, {0, 0}, {0, 0}}}),
                                  makeZone({{{1e308, 0}, {0, 0}, {0, 0}, {0, 0}}})};
    // 1e308 + 1e308 overflows to infinity, which is reported as NotFinite instead of being
    // returned.
    const auto r = sumBlockLoads(zones);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), CalcError::NotFinite);
}

// ---------------------------------------------------------------- hybrid cooling tower

TEST(HybridTower, AnnualLoadAndTower)
{
    // The per-mode totals over all entries are 12,000 cooling and 8,000 heating ton-hours.
    const std::vector<ModePair> tonHours{{7000, 5000}, {5000, 3000}, {0, 0}}; // 12,000 and 8,000
    HybridTowerInput in;
    in.tonHours = tonHours;
    in.unitCOP = {4.0, 3.5};
    in.coolingRange = 10;
    in.density = 62.4;
    in.specificHeat = 1.0;
    in.fullCoolingPeak = 120;

    struct Case
    {
        const char *what;
        bool hybrid;
        int share;
        double annualLoad;
        bool sized;
        HybridTowerSizing tower;
    };
    // Annual load is 12 / 8760 × (heating ton-hours × (COP − 1)/COP − cooling ton-hours × (COP +
    // 1)/COP). With COPs 4.0 and 3.5 that is 8000 × 2.5 / 3.5 − 12000 × 1.25. A tower share
    // removes that fraction of cooling: 15000 × 0.75 = 11250. Condenser capacity is (120 − 90) ×
    // 1.25 = 37.5.
    const Case cases[] = {
        {"no tower", false, 0, 12 * (8000 * 2.5 / 3.5 - 15000) / 8760.0, false, {}},
        {"a quarter to the tower",
         true,
         25,
         12 * (8000 * 2.5 / 3.5 - 11250) / 8760.0,
         true,
         {37.5, 1200, 37.5, true, 37500 / (10 * 62.4 * 0.1337 * 60)}},
        {"hybrid with no share", true, 0, 12 * (8000 * 2.5 / 3.5 - 15000) / 8760.0, true, {0, 0, 0, false, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        in.hybrid = c.hybrid;
        in.towerShare = c.share;
        // The cooling peak shrinks by the tower share: 120 at share 0, 90 at share 25.
        // fullCoolingPeak stays 120.
        in.peakLoad = {120 * (1 - c.share / 100.0), 80};
        const auto r = sizeHybridTower(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->totalTonHours, (ModePair{12000, 8000}));
        EXPECT_NEAR(r->annualLoad, c.annualLoad, 1e-9);
        // A tower sizing is present whenever hybrid is set, even with share 0, where every field
        // is zero and limitsControl is false.
        ASSERT_EQ(r->tower.has_value(), c.sized);
        if (!c.sized)
            continue;
        EXPECT_NEAR(r->tower->condenserCapacity, c.tower.condenserCapacity, 1e-9);
        EXPECT_NEAR(r->tower->towerHours, c.tower.towerHours, 1e-9);
        EXPECT_NEAR(r->tower->condenserCapacityLimit, c.tower.condenserCapacityLimit, 1e-9);
        EXPECT_EQ(r->tower->limitsControl, c.tower.limitsControl);
        EXPECT_NEAR(r->tower->towerFlow, c.tower.towerFlow, 1e-9);
    }

    // The worked figures, rounded as they are quoted.
    in.hybrid = false;
    // 8000 × 2.5 / 3.5 − 15000 = −9285.7, and × 12 / 8760 that is −12.72.
    EXPECT_NEAR(sizeHybridTower(in)->annualLoad, -12.72, 5e-3);
    in.hybrid = true;
    in.towerShare = 25;
    in.peakLoad = {90, 80};
    const auto quarter = sizeHybridTower(in);
    // With the quarter share, (5714.3 − 11250) × 12 / 8760 = −7.583.
    EXPECT_NEAR(quarter->annualLoad, -7.583, 5e-4);
    EXPECT_NEAR(quarter->tower->towerFlow, 7.49, 5e-3);
}

TEST(HybridTower, ZeroDivisorsAreGuarded)
{
    const std::vector<ModePair> tonHours{{1200, 600}};
    HybridTowerInput in;
    in.tonHours = tonHours;
    // With a COP of 0, both factors become 1, so annual load is 12 / 8760 × (600 − 1200 × 0.7) at
    // a 30 % share.
    in.unitCOP = {0, 0}; // factors of 1
    in.hybrid = true;
    in.towerShare = 30;
    in.peakLoad = {50, 20};
    in.fullCoolingPeak = 50; // the tower takes nothing at the peak: zero capacity
    const auto r = sizeHybridTower(in);
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(r->annualLoad, 12 * (600 - 1200 * 0.7) / 8760.0, 1e-12);
    // With no capacity, tower hours are 0 rather than the result of dividing by zero.
    EXPECT_EQ(r->tower->condenserCapacity, 0);
    EXPECT_EQ(r->tower->towerHours, 0);
    EXPECT_EQ(r->tower->towerFlow, 0); // zero range, density and specific heat
    EXPECT_TRUE(r->tower->limitsControl);
}

// ---------------------------------------------------------------- pulses and fluid temperatures

TEST(Pulses, PulseTimes)
{
    struct Case
    {
        ModePeriods peakPeriod;
        double years;
        PulseValues times;
    };
    // The long pulse is years × 365 plus the month pulse, and the month pulse is 30 days plus the
    // short pulse. Peak periods {1,3} and {3,0} give a short pulse of 0.5 day; {0,2} and {2,2}
    // give 4 hours.
    const Case cases[] = {
        {{1, 3}, 10, {3650 + 30.5, 30.5, 0.5}},
        {{3, 0}, 1, {365 + 30.5, 30.5, 0.5}},
        {{0, 2}, 10, {3650 + 30 + 4.0 / 24, 30 + 4.0 / 24, 4.0 / 24}},
        {{2, 2}, 20, {7300 + 30 + 4.0 / 24, 30 + 4.0 / 24, 4.0 / 24}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.peakPeriod[0] << "," << c.peakPeriod[1]);
        const auto r = pulseTimes(c.peakPeriod, c.years);
        ASSERT_TRUE(r.ok());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((*r)[i], c.times[i], 1e-9);
    }
    // 1e308 years × 365 overflows, so NotFinite is reported.
    EXPECT_EQ(pulseTimes({0, 0}, 1e308).error(), CalcError::NotFinite);
}

TEST(Pulses, GroundResistances)
{
    struct Case
    {
        const char *what;
        double diameter, years, alpha, k;
        PulseValues expected;
        double tolerance;
    };
    // The values agree with (G(Fo_long) − G(Fo_month)) / k, (G(Fo_month) − G(Fo_short)) / k and
    // G(Fo_short) / k. For example, (0.93688 − 0.56498) / 1.3 = 0.28608. Zero diameter makes every
    // Fo 1e9, so the two differences vanish. Zero conductivity gives zeros, not a division.
    const Case cases[] = {
        {"10 years, 0.75 ft²/day, 5 in, 1.3", 5.0 / 12, 10, 0.75, 1.3, {0.28608, 0.28727, 0.14733}, 5e-6},
        {"zero conductivity", 5.0 / 12, 10, 0.75, 0, {0, 0, 0}, 0},
        {"zero diameter: Fourier numbers of 1e9", 0, 10, 0.75, 1.0, {0, 0, (9 + 0.45247) / 5.60998}, 1e-12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Peak periods {2,2} give the 4-hour short pulse, so the Fourier numbers match the
        // 63593.28, 521.28 and 2.88 cases above.
        const auto r = calculateGroundResistances({2, 2}, c.diameter, c.years, c.alpha, c.k);
        ASSERT_TRUE(r.ok());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((*r)[i], c.expected[i], c.tolerance);
    }
    // Dividing by the subnormal conductivity 1e-320 overflows, so NotFinite is reported.
    EXPECT_EQ(calculateGroundResistances({2, 2}, 5.0 / 12, 10, 0.75, 1e-320).error(), CalcError::NotFinite);
}

TEST(Pulses, UnitTemperatures)
{
    struct Case
    {
        const char *what;
        UnitTemperatureInput in;
        ModePair loopFlow, leavingTemp;
        double tolerance;
    };
    // Loop flow is the flow factor times peak / 12: 3 × 60 / 12 = 15 and 3 × 40 / 12 = 10. Cooling
    // adds unit power × 3.412 to the load before raising the entering temperature; heating
    // subtracts it before lowering it. A zero load, density or specific heat leaves the entering
    // temperature unchanged. In hybrid mode, cooling flow follows the full peak, and a zero full
    // peak gives zero flow.
    const Case cases[] = {
        {"water", {{60, 40}, 3.0, false, 0, {90, 35}, {5, 3}, 62.4, 1.0}, {15, 10}, {100.26, 29.054}, 5e-3},
        {"no heating load", {{60, 0}, 3.0, false, 0, {90, 35}, {5, 3}, 62.4, 1.0}, {15, 0}, {100.26, 35}, 5e-3},
        {"zero density", {{60, 40}, 3.0, false, 0, {90, 35}, {5, 3}, 0, 1.0}, {15, 10}, {90, 35}, 0},
        {"zero specific heat", {{60, 40}, 3.0, false, 0, {90, 35}, {5, 3}, 62.4, 0}, {15, 10}, {90, 35}, 0},
        {"hybrid follows the full cooling peak",
         {{45, 40}, 3.0, true, 60, {90, 35}, {5, 3}, 62.4, 1.0},
         {15, 10},
         {100.26, 29.054},
         5e-3},
        {"hybrid with no full peak",
         {{45, 40}, 3.0, true, 0, {90, 35}, {5, 3}, 62.4, 1.0},
         {0, 10},
         {90, 29.054},
         5e-3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = calculateUnitTemperatures(c.in);
        ASSERT_TRUE(r.ok());
        for (int m = 0; m < 2; ++m) {
            EXPECT_NEAR(r->loopFlow[m], c.loopFlow[m], 1e-12);
            EXPECT_NEAR(r->leavingTemp[m], c.leavingTemp[m], c.tolerance);
        }
    }
    // The worked example to full precision.
    const auto r = calculateUnitTemperatures({{60, 40}, 3.0, false, 0, {90, 35}, {5, 3}, 62.4, 1.0});
    // 17.06 is 5 × 3.412, and the divisor 15 × 62.4 × 0.1337 × 60 is loop flow × density × 0.1337
    // × 60.
    EXPECT_NEAR(r->leavingTemp[0], 90 + 1000 * (60 + 17.06) / (15 * 62.4 * 0.1337 * 60), 1e-9);
}

// ---------------------------------------------------------------- lengths and penalty

namespace {

LengthInput exampleLengths()
{
    LengthInput in;
    in.boreResistance = 0.196;
    in.shortCircuit = 1.04;
    in.peakLoad = {60, 40};
    in.annualLoad = -2;
    in.groundResistance = {0.28608, 0.28727, 0.14733};
    in.unitPower = {5, 3};
    in.partLoad = {0.5, 0.4};
    in.groundTemp = {62, 62};
    in.enteringTemp = {90, 35};
    in.leavingTemp = {100.263, 29.054};
    in.penalty = {-3, 3};
    return in;
}

} // namespace

TEST(Lengths, LengthEquation)
{
    const auto r = calculateLengths(exampleLengths());
    ASSERT_TRUE(r.ok());
    // The example inputs give about 1279.5 ft for cooling and 490.9 ft for heating.
    EXPECT_NEAR((*r)[0], 1279.5, 0.05);
    EXPECT_NEAR((*r)[1], 490.9, 0.05);

    // A mode without peak load needs no length, whatever its temperatures.
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        LengthInput in = exampleLengths();
        in.peakLoad[mode] = 0;
        // Setting the ground temperature to the mean fluid temperature plus the penalty zeroes the
        // denominator. A zero peak is still accepted and gives length 0, so a zero peak is handled
        // before the denominator is checked.
        in.groundTemp[mode] = (in.enteringTemp[mode] + in.leavingTemp[mode]) / 2 + in.penalty[mode]; // D = 0
        const auto zero = calculateLengths(in);
        ASSERT_TRUE(zero.ok());
        EXPECT_EQ((*zero)[mode], 0.0);
        // Each mode is computed independently: the other mode's length is unchanged.
        EXPECT_NEAR((*zero)[1 - mode], (*r)[1 - mode], 1e-9);
    }
}

TEST(Lengths, ZeroDenominatorFails)
{
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        LengthInput in = exampleLengths();
        // The same zero denominator with a non-zero peak is refused with ZeroLengthDenominator.
        in.penalty[mode] = in.groundTemp[mode] - (in.enteringTemp[mode] + in.leavingTemp[mode]) / 2;
        const auto r = calculateLengths(in);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), CalcError::ZeroLengthDenominator);
    }
    LengthInput tiny = exampleLengths();
    tiny.peakLoad = {1e300, 0};
    // A denominator of −1e-10 under a peak of 1e300 overflows and reports NotFinite.
    tiny.penalty[0] = tiny.groundTemp[0] - (tiny.enteringTemp[0] + tiny.leavingTemp[0]) / 2 - 1e-10;
    EXPECT_EQ(calculateLengths(tiny).error(), CalcError::NotFinite);
}

TEST(Lengths, NeighbourCounts)
{
    struct Case
    {
        int rows, columns;
        NeighbourCounts counts;
    };
    // Index i counts the bores with i grid neighbours. A 4 × 4 field has 4 corners with 2, 8 edge
    // bores with 3 and 4 interior bores with 4. A single row or column has 2 ends with 1
    // neighbour.
    const Case cases[] = {
        {1, 1, {1, 0, 0, 0, 0}},  {1, 5, {0, 2, 3, 0, 0}},     {5, 1, {0, 2, 3, 0, 0}},
        {1, 2, {0, 2, 0, 0, 0}},  {2, 1, {0, 2, 0, 0, 0}},     {2, 2, {0, 0, 4, 0, 0}},
        {2, 5, {0, 0, 4, 6, 0}},  {5, 2, {0, 0, 4, 6, 0}},     {4, 4, {0, 0, 4, 8, 4}},
        {3, 6, {0, 0, 4, 10, 4}}, {10, 10, {0, 0, 4, 32, 64}}, {200, 200, {0, 0, 4, 792, 39204}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        const auto r = countBoreNeighbours(c.rows, c.columns);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r, c.counts);
        int bores = 0;
        for (int n : *r)
            bores += n;
        // The counts always add up to rows × columns.
        EXPECT_EQ(bores, c.rows * c.columns);
    }
    // Any non-positive dimension gives EmptyBorePattern.
    for (auto [rows, columns] : {std::pair{0, 5}, {5, 0}, {0, 0}, {-1, 3}, {1, 0}}) {
        SCOPED_TRACE(testing::Message() << rows << " x " << columns);
        EXPECT_EQ(countBoreNeighbours(rows, columns).error(), CalcError::EmptyBorePattern);
    }
}

namespace {

PenaltyInput examplePenalty()
{
    PenaltyInput in;
    in.separation = 20;
    in.rows = 4;
    in.columns = 4;
    in.alpha = 0.75;
    in.k = 1.3;
    in.years = 10;
    in.annualLoad = -20;
    in.lengths = {5000, 4000};
    // These counts are the 4 × 4 row of the neighbour cases above.
    in.counts = {0, 0, 4, 8, 4};
    return in;
}

} // namespace

TEST(Penalty, TemperaturePenalty)
{
    struct Case
    {
        const char *what;
        PenaltyInput in;
        ModePair expected;
        double tolerance;
    };
    std::vector<Case> cases;
    // A negative annual load gives negative penalties. Flipping its sign flips both penalties with
    // the same magnitude.
    cases.push_back({"4 x 4 field, a warming ground", examplePenalty(), {-1.6904, -2.1130}, 5e-5});
    PenaltyInput in = examplePenalty();
    in.annualLoad = 20;
    cases.push_back({"a cooling ground", in, {1.6904, 2.1130}, 5e-5});
    in = examplePenalty();
    in.separation = 50.1;
    // Separations above 50 ft give zero. At exactly 50 ft the rings have no width and also give
    // zero.
    cases.push_back({"beyond 50 ft", in, {0, 0}, 0});
    in.separation = 50;
    cases.push_back({"exactly 50 ft: rings of no width", in, {0, 0}, 0});
    in = examplePenalty();
    in.rows = 1;
    in.columns = 1;
    in.counts = {1, 0, 0, 0, 0};
    cases.push_back({"a single bore", in, {0, 0}, 0});
    in = examplePenalty();
    in.lengths = {0, 4000};
    // A zero cooling length zeroes only the cooling penalty; heating keeps its value.
    cases.push_back({"no cooling length", in, {0, -2.1130}, 5e-5});
    in = examplePenalty();
    in.alpha = 0;
    // Zero diffusivity, conductivity, separation or years all give zero penalty rather than an
    // error or a division by zero.
    cases.push_back({"zero diffusivity", in, {0, 0}, 0});
    in = examplePenalty();
    in.k = 0;
    cases.push_back({"zero conductivity", in, {0, 0}, 0});
    in = examplePenalty();
    in.separation = 0;
    cases.push_back({"zero separation", in, {0, 0}, 0});
    in = examplePenalty();
    in.years = 0;
    cases.push_back({"no time to spread", in, {0, 0}, 0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = calculateTemperaturePenalty(c.in);
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_NEAR((*r)[0], c.expected[0], c.tolerance);
        EXPECT_NEAR((*r)[1], c.expected[1], c.tolerance);
    }
}

TEST(Penalty, Failures)
{
    struct Case
    {
        const char *what;
        PenaltyInput in;
        CalcError error;
    };
    std::vector<Case> cases;
    PenaltyInput in = examplePenalty();
    in.rows = 0;
    cases.push_back({"no rows", in, CalcError::EmptyBorePattern});
    in = examplePenalty();
    in.columns = 0;
    // The empty pattern is refused before the 50 ft cutoff is applied.
    in.separation = 60; // refused even where no ring is computed
    cases.push_back({"no columns", in, CalcError::EmptyBorePattern});
    in = examplePenalty();
    in.alpha = -0.75;
    cases.push_back({"negative diffusivity", in, CalcError::NegativeDiffusivity});
    in = examplePenalty();
    in.years = -1;
    cases.push_back({"negative time", in, CalcError::NegativePredictionTime});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = calculateTemperaturePenalty(c.in);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), c.error);
        // penaltyRings applies the same input checks and returns the same error as the whole
        // computation.
        const auto rings = penaltyRings(c.in);
        EXPECT_FALSE(rings.ok());
        EXPECT_EQ(rings.error(), c.error);
    }
}

// A sizing takes the rings once and alternates lengths over them: every length gives the
// very penalty a whole computation gives.
TEST(Penalty, RingsTakenOnceServeEveryLength)
{
    const ModePair lengths[] = {{5000, 4000}, {0, 4000}, {1, 1}, {123456.5, 0.25}, {-300, 800}};
    for (const double separation : {20.0, 49.0, 60.0}) {
        PenaltyInput in = examplePenalty();
        in.separation = separation;
        const auto rings = penaltyRings(in);
        ASSERT_TRUE(rings.ok());
        // Rings are reached only when the separation is at most 50 ft.
        EXPECT_EQ(rings->reached, separation <= 50.0);
        for (const ModePair &l : lengths) {
            SCOPED_TRACE(testing::Message() << separation << " ft, " << l[0] << " / " << l[1] << " ft");
            in.lengths = l;
            const auto whole = calculateTemperaturePenalty(in);
            const auto taken = calculateTemperaturePenalty(in, *rings);
            ASSERT_TRUE(whole.ok());
            ASSERT_TRUE(taken.ok());
            // The precomputed rings must reproduce the whole computation bit for bit, for zero,
            // fractional and negative lengths alike.
            EXPECT_EQ((*taken)[0], (*whole)[0]);
            EXPECT_EQ((*taken)[1], (*whole)[1]);
        }
    }
}

// ---------------------------------------------------------------- ground temperature

TEST(GroundTemperature, AtDepth)
{
    struct Case
    {
        const char *what;
        double depth, alpha;
        ModePair days;
        ModePair expected;
        double tolerance;
    };
    // The last two arguments are 62 and 22. At the surface the heating day 34 gives 40 = 62 − 22.
    // Zero diffusivity returns 62 in both modes at any depth, including the surface. Equal days
    // give equal temperatures.
    const Case cases[] = {
        {"surface", 0, 0.75, {225, 34}, {83.765, 40.000}, 5e-4},
        {"6 ft", 6, 0.75, {225, 34}, {72.172, 52.740}, 5e-4},
        {"zero diffusivity", 6, 0, {225, 34}, {62, 62}, 0},
        {"zero diffusivity at the surface", 0, 0, {225, 34}, {62, 62}, 0},
        {"equal days", 6, 0.75, {34, 34}, {52.740, 52.740}, 5e-4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = groundTempAtDepth(c.depth, c.alpha, c.days, 62, 22);
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR((*r)[0], c.expected[0], c.tolerance);
        EXPECT_NEAR((*r)[1], c.expected[1], c.tolerance);
    }
    // A negative diffusivity is refused with NegativeDiffusivity instead of being evaluated.
    const auto negative = groundTempAtDepth(6, -0.75, {225, 34}, 62, 22);
    EXPECT_FALSE(negative.ok());
    EXPECT_EQ(negative.error(), CalcError::NegativeDiffusivity);
}
