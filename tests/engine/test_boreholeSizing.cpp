// One complete sizing of a bore field: the alternation of penalty and lengths, its stops
// and its failures.

#include "engine/boreholeSizing.h"
#include "tests/engine/sizingCase.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace quenlo;
using namespace quenlo::test;

// The sizing must end at a consistent pair: the returned lengths solve the length equation under
// the returned penalty, and that penalty is what the previous lengths produce, so the second half
// of the test recomputes both steps independently.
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
    // Neighbour counts and the short-circuit factor are compared exactly, with no tolerance,
    // against this default field.
    EXPECT_EQ(r->neighbourCounts, (NeighbourCounts{0, 0, 4, 32, 64}));
    EXPECT_EQ(r->shortCircuit, 1.04);
    EXPECT_TRUE(r->coolingGoverns());
    EXPECT_EQ(r->blocks.peakLoad, (ModePair{120, 60}));

    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        EXPECT_GT(r->lengths[m], 1.0);
        // Convergence check on the relative change from the pass before, e.g. lengths 500 and
        // 499.6 give 0.0008, inside 0.001.
        EXPECT_LE(std::abs(1 - r->previousLengths[m] / r->lengths[m]), 0.001);
        // lengthChange must be exactly the absolute difference between the last two lengths, not a
        // relative one.
        EXPECT_NEAR(r->lengthChange[m], std::abs(r->lengths[m] - r->previousLengths[m]), 1e-9);
    }

    // The last lengths solve the length equation with the last penalty ...
    LengthInput lengthIn;
    // The length input is rebuilt only from the sizing input and fields of the result, so any
    // value the sizing feeds into calculateLengths differently from these would show as a mismatch
    // below.
    lengthIn.boreResistance = in.boreholeResistance;
    lengthIn.shortCircuit = r->shortCircuit;
    lengthIn.peakLoad = r->blocks.peakLoad;
    lengthIn.annualLoad = r->tower.annualLoad;
    lengthIn.groundResistance = r->groundResistance;
    lengthIn.unitPower = r->capacity.unitPower;
    lengthIn.partLoad = r->loadDays.partLoad;
    // Both modes use the same undisturbed ground temperature from the input.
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
    // The penalty is computed from previousLengths, not lengths: each pass applies the penalty
    // derived from the lengths of the pass before it.
    const auto penalty = calculateTemperaturePenalty(penaltyIn);
    ASSERT_TRUE(penalty.ok());
    EXPECT_NEAR((*penalty)[0], r->temperaturePenalty[0], 1e-12);
    EXPECT_NEAR((*penalty)[1], r->temperaturePenalty[1], 1e-12);
}

// The same loads spread over 1 zone or over 100 zones must give the same pass count and lengths
// within a relative 1e-6, so the order of summing over zones may only change rounding.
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
            // A collapsed mode, or a run that used every pass, must report zero length and zero
            // penalty for that mode; any other mode must have a real length above 1.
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
    // An empty zone list is not an error: the result is ok() and only the status tells there was
    // nothing to size.
    const std::vector<Zone> none;
    const auto empty = sizeBorehole(fieldFor(none));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->status, BoreholeSizingStatus::NoZones);

    // A zero cooling peak and a negative heating peak give NoPositiveLoad even though annual loads
    // are present.
    const auto zones = zonesFor({0, -5, 1000, 500});
    const auto unloaded = sizeBorehole(fieldFor(zones));
    ASSERT_TRUE(unloaded.ok());
    EXPECT_EQ(unloaded->status, BoreholeSizingStatus::NoPositiveLoad);
}

// With a 25 percent hybrid share the ground takes 90 of the 120 cooling peak, while the reported
// block peak and the loop flow stay at the full load; the tower condenser takes the other 30
// scaled by heat rejected, e.g. a COP of 4 gives 30 x 5 / 4 = 37.5.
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
    // Heat rejected per unit of cooling is (COP + 1) / COP, the cooling plus the compressor work.
    const double rejected = (hybrid->power.unitCOP[0] + 1) / hybrid->power.unitCOP[0];
    EXPECT_NEAR(hybrid->tower.tower->condenserCapacity, 30 * rejected, 1e-9);
    EXPECT_TRUE(hybrid->tower.tower->limitsControl);

    // A run started by the button ignores the share.
    in.hybridOn = false;
    // With hybridOn false the percent has no effect at all: no tower, and lengths bit-equal to the
    // full run.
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
    // Each case starts from a fresh fieldFor input so that only one value is broken at a time.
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

namespace {

// A thousand zones of mixed loads: negative and zero gains, part weeks, zones without a
// pump or with a pump of no capacity, ratios above 1.
std::vector<Zone> randomZones(unsigned seed)
{
    // Fixed seeds keep the zones reproducible; pick maps a 32-bit draw into [low, high) because
    // the largest draw, 2^32 - 1, divided by 2^32 stays below 1.
    std::mt19937 gen(seed);
    auto pick = [&gen](double low, double high) { return low + (high - low) * (gen() / 4294967296.0); };
    std::vector<Zone> zones;
    for (int i = 0; i < 1000; ++i) {
        Zone z = makeCompleteZone();
        for (int p = 0; p < 4; ++p)
            for (int m = 0; m < 2; ++m)
                z.gains(p, m) = gen() % 7 == 0 ? 0.0 : pick(-40, 160);
        // About one zone in three runs a full week; the rest get a fraction of 7 days, possibly
        // near 0.
        z.days = gen() % 3 == 0 ? 7.0 : pick(0, 7);
        // Cooling hours run from -200 to 3799, so negative hours are included on purpose.
        z.hours(0) = static_cast<qint16>(static_cast<int>(gen() % 4000) - 200);
        z.hours(1) = static_cast<qint16>(gen() % 3000);
        if (gen() % 11 == 0) {
            // About one zone in eleven has no pump at all; the walk and the separate sums must
            // agree on such zones too.
            z.pump.reset();
        } else {
            for (int m = 0; m < 2; ++m) {
                // About one capacity in thirteen is zero, the pump-of-no-capacity case.
                z.pump->capacity(m) = gen() % 13 == 0 ? 0.0 : pick(1, 200);
                z.pump->watts(m) = pick(0, 20);
            }
        }
        zones.push_back(z);
    }
    return zones;
}

// Comparing bit patterns is stricter than ==: a one-ulp difference or +0 against -0 fails, and two
// NaNs with the same bits pass.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

void expectSameBits(const ModePair &a, const ModePair &b, const char *what)
{
    for (int m = 0; m < 2; ++m)
        EXPECT_EQ(bits(a[m]), bits(b[m])) << what << " mode " << m << ": " << a[m] << " vs " << b[m];
}

void expectSameRows(const std::vector<ModePair> &a, const std::vector<ModePair> &b, const char *what)
{
    // ASSERT returns from the helper on a size mismatch before any row is indexed.
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t z = 0; z < a.size(); ++z) {
        SCOPED_TRACE(z);
        expectSameBits(a[z], b[z], what);
    }
}

} // namespace

// The sizing takes every zone sum in one walk over the zones; each must come out as the
// separate sums give it, bit for bit.
TEST(BoreholeSizing, OneWalkOverTheZonesGivesTheSeparateSums)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::vector<Zone> zones = randomZones(seed);
        const auto blocks = sumBlockLoads(zones);
        ASSERT_TRUE(blocks.ok());
        for (const bool hybrid : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (hybrid ? " hybrid" : ""));
            ZoneSizingInput in;
            in.zones = zones;
            in.blocks = *blocks;
            in.hybridOn = hybrid;
            in.hybridPercent = hybrid ? 30 : 0;
            in.fluidDensity = 62.4;
            in.fluidSpecificHeat = 1;
            in.coolingRange = 10;
            in.extraPower = {1.5, 0, 0.7, 0.4, 0, 0.3, 0};
            const auto folded = sumZonesForSizing(in);
            ASSERT_TRUE(folded.ok()) << folded.message();

            // The reference path applies the hybrid share itself, e.g. a 120 peak at 30 percent
            // becomes 84, while fullPeak keeps 120 for the sums that need the unreduced load.
            ModePair peak = blocks->peakLoad;
            const double fullPeak = peak[0];
            if (hybrid)
                peak[0] = fullPeak * (1.0 - in.hybridPercent / 100.0);
            const auto capacity = sumUnitCapacity(zones, blocks->peakPeriod);
            const auto days = sumLoadDays(zones, peak, fullPeak, hybrid);
            ASSERT_TRUE(capacity.ok() && days.ok());
            const auto power = sumUnitPower(zones, peak, capacity->unitPower, in.extraPower, hybrid, in.hybridPercent,
                                            fullPeak);
            const auto tons = sumLoadTonHours(zones);
            ASSERT_TRUE(power.ok() && tons.ok());
            // The trailing 10, 62.4 and 1 repeat the values set on in above, so both paths size
            // the tower from the same fluid figures.
            HybridTowerInput towerIn{tons->tonHours, {}, power->unitCOP, hybrid, in.hybridPercent, peak, fullPeak,
                                     10, 62.4, 1};
            const auto tower = sizeHybridTower(towerIn);
            ASSERT_TRUE(tower.ok());

            expectSameBits(folded->peakLoad, peak, "peak load");
            expectSameBits(folded->capacity.unitPower, capacity->unitPower, "unit power");
            expectSameBits(folded->capacity.installedCapacity, capacity->installedCapacity, "installed capacity");
            // The sizing keeps only totals; asked for them, the walk also gives the per-zone tables.
            EXPECT_TRUE(folded->capacity.zonePower.empty() && folded->capacity.loadRatio.empty());
            // sumZoneLoads is the walk that also fills the per-zone tables; its rows are checked
            // one by one against the separate sums.
            ZoneLoadInput loadIn{zones, blocks->peakPeriod, peak, fullPeak, hybrid, in.hybridPercent, in.extraPower};
            const auto walked = sumZoneLoads(loadIn);
            ASSERT_TRUE(walked.ok());
            expectSameBits(walked->capacity.unitPower, capacity->unitPower, "unit power, with tables");
            expectSameBits(walked->power.unitCOP, power->unitCOP, "unit COP, with tables");
            expectSameRows(walked->capacity.zonePower, capacity->zonePower, "zone power");
            expectSameRows(walked->capacity.loadRatio, capacity->loadRatio, "load ratio");
            expectSameRows(walked->tonHours.zonePeakTons, tons->zonePeakTons, "zone peak tons");
            expectSameRows(walked->tonHours.tonHours, tons->tonHours, "ton-hours");
            for (int p = 0; p < 4; ++p)
                expectSameBits(folded->loadDays.weeklyLoad[p], days->weeklyLoad[p], "weekly load");
            expectSameBits(folded->loadDays.dailyEnergy, days->dailyEnergy, "daily energy");
            expectSameBits(folded->loadDays.partLoad, days->partLoad, "part load");
            expectSameBits(folded->power.ratedPower, power->ratedPower, "rated power");
            expectSameBits(folded->power.unitCOP, power->unitCOP, "unit COP");
            expectSameBits(folded->power.systemCOP, power->systemCOP, "system COP");
            expectSameBits(folded->tower.totalTonHours, tower->totalTonHours, "total ton-hours");
            EXPECT_EQ(bits(folded->tower.annualLoad), bits(tower->annualLoad));
            // Tower presence must agree before its fields are compared, so the branch below never
            // dereferences an empty optional.
            ASSERT_EQ(folded->tower.tower.has_value(), tower->tower.has_value());
            if (tower->tower) {
                EXPECT_EQ(bits(folded->tower.tower->condenserCapacity), bits(tower->tower->condenserCapacity));
                EXPECT_EQ(bits(folded->tower.tower->towerHours), bits(tower->tower->towerHours));
                EXPECT_EQ(bits(folded->tower.tower->towerFlow), bits(tower->tower->towerFlow));
            }
        }
    }
}

// A sum that leaves the double range fails the one walk as it fails the separate sums.
TEST(BoreholeSizing, OneWalkRefusesWhatTheSeparateSumsRefuse)
{
    auto zones = zonesFor({}, 3);
    const auto blocks = sumBlockLoads(zones);
    ASSERT_TRUE(blocks.ok());
    ZoneSizingInput in;
    in.zones = zones;
    in.blocks = *blocks;
    zones[1].pump->capacity(0) = 1e-310; // the load ratio is capped at 1, its power is not
    // Two zones each drawing 1e308 watts sum beyond the largest double, about 1.8e308, so the unit
    // power overflows.
    zones[1].pump->watts(0) = 1e308;
    zones[2].pump->watts(0) = 1e308;
    EXPECT_EQ(sumUnitCapacity(zones, blocks->peakPeriod).error(), CalcError::NotFinite);
    EXPECT_EQ(sumZonesForSizing(in).error(), CalcError::NotFinite);

    // Fresh zones discard the pump edits above, so only the ton-hour overflow is tested next.
    zones = zonesFor({}, 3);
    in.zones = zones;
    zones[0].gains(2, 1) = 1e308; // peak tons stay finite, the ton-hours do not
    // 30000 still fits a qint16 (limit 32767); multiplied by the 1e308 load it is the product, not
    // the hours, that leaves the double range.
    zones[0].hours(1) = 30000;
    EXPECT_EQ(sumLoadTonHours(zones).error(), CalcError::NotFinite);
    EXPECT_EQ(sumZonesForSizing(in).error(), CalcError::NotFinite);
}
