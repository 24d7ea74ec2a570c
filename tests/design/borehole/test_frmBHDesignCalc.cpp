// The borehole window's Calculate without a screen: the golden one-zone design of a new
// window, the same with a tower share and the refusals.

#include "design/borehole/bhInputs.h"
#include "design/borehole/frmBHDesignCalc.h"
#include "tests/design/borehole/goldenDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quenlo;
using quenlo::test::newWindowInputs;
using quenlo::test::officeZone;

namespace { } // namespace

// Worked by hand from the engine's formulas: peaks 180 / 126 kBtu/h in periods 1 and 3,
// unit power 16.2 × 180/216 = 13.5 and 13.8 × 126/168 = 10.35 kW, part-load factors
// 0.392857 and 0.569728, COP 216/3.412/16.2 = 3.90778 and 168/3.412/13.8 = 3.56797,
// annual ground load 12 × (9450 × 0.71973 − 18000 × 1.25590) / 8760 = −21.6504 kBtu/h,
// ground resistances 0.285426, 0.236194, 0.199063, flows 45 and 31.5 gpm, fluid leaving
// at 95.0357 and 44.2488 °F, short-circuit factor 1.02; four passes of penalty and length.
TEST(BoreholeCalculate, GoldenOneZoneDesign)
{
    // The single office zone from the shared golden helpers is the only load source; every
    // hand-worked number in the header comes from it together with newWindowInputs.
    const std::vector<Zone> zones{officeZone()};
    const BoreholeDesignInputs in = newWindowInputs();
    // The borehole resistance is fixed by the new-window inputs before any sizing runs, so it is
    // checked first. A change to those defaults then fails here instead of as drift in every
    // length below.
    EXPECT_NEAR(in.boreholeResistance, 0.2271333, 1e-6);

    // With a default HybridTowerState and false as the last argument, no tower share takes part.
    // The second test shows that false ignores even a non-zero share.
    const CalculateOutcome o = calculateBoreholeDesign(in, HybridTowerState{}, zones, false);
    // ASSERT stops the test on anything but Sized and prints the refusal text, because the checks
    // below would otherwise read results that were never filled.
    ASSERT_EQ(o.status, CalculateStatus::Sized) << o.refusal.toStdString();
    const BoreholeDesignResults &r = o.results;
    // count is the number of penalty-and-length passes the sizing needed before it settled, which
    // the header gives as four.
    EXPECT_EQ(r.count, 4);
    // Lengths come out of the passes, so they are compared to a thousandth of a foot. The
    // single-step values below are held to 1e-6.
    EXPECT_NEAR(r.lengths[0], 4802.96260, 1e-3);
    EXPECT_NEAR(r.lengths[1], 2344.53661, 1e-3);
    // Both penalties are negative. groundChangeText, tested further down, flips the sign for
    // display, so the panel shows these as +2.1 and +4.3.
    EXPECT_NEAR(r.temperaturePenalty[0], -2.116606, 1e-6);
    EXPECT_NEAR(r.temperaturePenalty[1], -4.332707, 1e-6);
    // These are the leaving temperatures the header gives: 95.0357 °F for index 0 and 44.2488 °F
    // for index 1.
    EXPECT_NEAR(r.outletTemp[0], 95.035703, 1e-6);
    EXPECT_NEAR(r.outletTemp[1], 44.248760, 1e-6);
    // COP is capacity over 3.412 over the rated unit power: 216 / 3.412 / 16.2 = 3.90778 and 168 /
    // 3.412 / 13.8 = 3.56797.
    EXPECT_NEAR(r.unitCOP[0], 3.9077765, 1e-6);
    EXPECT_NEAR(r.unitCOP[1], 3.5679698, 1e-6);
    EXPECT_NEAR(r.systemCOP[0], 3.9077765, 1e-6);
    EXPECT_NEAR(r.systemCOP[1], 3.5679698, 1e-6);
    // Index 0 is cooling and index 1 heating. The tower test below reads peakLoad[0] as the
    // cooling peak, and unsizedModeMessage for {false, true} names the heating load.
    EXPECT_EQ(r.peakLoad, (ModePair{180, 126}));
    EXPECT_EQ(r.peakPeriod, (ModePeriods{1, 3}));
    // Unit power scales the rated power by peak over total capacity: 16.2 × 180 / 216 = 13.5 kW
    // and 13.8 × 126 / 168 = 10.35 kW.
    EXPECT_NEAR(r.unitPower[0], 13.5, 1e-9);
    EXPECT_NEAR(r.unitPower[1], 10.35, 1e-9);
    EXPECT_EQ(r.totalCapacity, (ModePair{216, 168}));
    EXPECT_NEAR(r.partLoadFactor[0], 0.3928571, 1e-6);
    EXPECT_NEAR(r.partLoadFactor[1], 0.5697279, 1e-6);
    // The annual ground load is 12 × (9450 × 0.71973 − 18000 × 1.25590) / 8760 = −21.6504 kBtu/h.
    // The cooling ton-hours carry the negative term, so a cooling-heavy year gives a negative
    // value.
    EXPECT_NEAR(r.annualGroundLoad, -21.650363, 1e-5);
    // Ton-hours follow the same order as peakLoad: cooling 18000, heating 9450.
    EXPECT_EQ(r.annualTonHours, (ModePair{18000, 9450}));
    // The three ground resistances are the 0.285426, 0.236194 and 0.199063 the header lists.
    EXPECT_NEAR(r.groundResistance[0], 0.2854264, 1e-6);
    EXPECT_NEAR(r.groundResistance[1], 0.2361935, 1e-6);
    EXPECT_NEAR(r.groundResistance[2], 0.1990629, 1e-6);
    // The system flow is 45 gpm in cooling and 31.5 gpm in heating.
    EXPECT_EQ(r.systemFlow, (ModePair{45, 31.5}));
    // The five counts sum to 24, the bores of the window's default 6 × 4 pattern. The 4, 12 and 8
    // match the corner, edge and inner bores of such a grid: two, three and four side neighbours.
    EXPECT_EQ(r.neighbourCounts, (NeighbourCounts{0, 0, 4, 12, 8}));
    // Without a tower share, calculateBoreholeDesign returns no tower outcome at all rather than
    // an empty one.
    EXPECT_FALSE(o.tower.has_value());
    // Both modes carry load and both were sized, so neither is flagged as unsized.
    EXPECT_EQ(o.unsizedLoadedMode, (std::array<bool, 2>{false, false}));
}

// A quarter of the cooling goes to a tower when the last argument is true. The cooling length
// drops from 4803 to 3754 ft, while the heating length and the annual ground load both change as
// well.
TEST(BoreholeCalculate, GoldenDesignWithAQuarterToTheTower)
{
    const std::vector<Zone> zones{officeZone()};
    HybridTowerState tower;
    // hybridPercent is a whole percentage. 25 sends a quarter of the 180 kBtu/h cooling peak, 45
    // kBtu/h, to the tower.
    tower.hybridPercent = 25;
    // Only this true flag lets the share reach the sizing; the same tower passed with false
    // further down is ignored.
    const CalculateOutcome o = calculateBoreholeDesign(newWindowInputs(), tower, zones, true);
    ASSERT_EQ(o.status, CalculateStatus::Sized);
    const BoreholeDesignResults &r = o.results;
    // This run settles in three passes, one fewer than the golden design.
    EXPECT_EQ(r.count, 3);
    EXPECT_NEAR(r.lengths[0], 3754.40355, 1e-3);
    EXPECT_NEAR(r.lengths[1], 2737.24431, 1e-3);
    EXPECT_NEAR(r.temperaturePenalty[0], -1.739527, 1e-6);
    EXPECT_NEAR(r.temperaturePenalty[1], -2.384204, 1e-6);
    // peakLoad[0] keeps the whole 180, not the 135 left to the ground. unreducedCoolingLoad
    // records the same whole value.
    EXPECT_EQ(r.peakLoad[0], 180); // the panel shows the whole peak
    EXPECT_EQ(r.unreducedCoolingLoad, 180);
    EXPECT_NEAR(r.outletTemp[0], 95.035703, 1e-6); // the loop still carries the whole load
    // With a quarter of the cooling leaving through the tower, the annual ground load moves from
    // −21.65 to −13.91 kBtu/h.
    EXPECT_NEAR(r.annualGroundLoad, -13.908514, 1e-5);
    ASSERT_TRUE(o.tower.has_value());
    // The condenser rejects the tower's 45 kBtu/h plus the compressor heat: 45 × (3.9077765 + 1) /
    // 3.9077765 = 56.5155.
    EXPECT_NEAR(o.tower->condenserCapacity, 45 * (3.9077765 + 1) / 3.9077765, 1e-4); // 56.5155
    EXPECT_NEAR(o.tower->towerHours, 1200, 1e-6);
    EXPECT_NEAR(o.tower->towerFlow, 11.290166, 1e-5);
    // The capacity limit equals the capacity itself, and limitsControl is set, for this share.
    EXPECT_EQ(o.tower->condenserCapacityLimit, o.tower->condenserCapacity);
    EXPECT_TRUE(o.tower->limitsControl);

    // The same share from a run the button started is ignored.
    const CalculateOutcome button = calculateBoreholeDesign(newWindowInputs(), tower, zones, false);
    EXPECT_NEAR(button.results.lengths[0], 4802.96260, 1e-3);
    EXPECT_FALSE(button.tower.has_value());
}

// Each row runs the new-window inputs through one tweak and checks the status and the start of any
// refusal text. For sized rows it also checks which modes went unsized and that every length and
// penalty is finite.
TEST(BoreholeCalculate, Outcomes)
{
    // Rows hold a label for SCOPED_TRACE, the zones to size, the tweak, the expected status, the
    // expected unsized flags and a refusal prefix.
    struct Case
    {
        const char *what;
        std::vector<Zone> zones;
        // adjust is a plain function pointer, so only capture-less lambdas such as none fit in the
        // table.
        void (*adjust)(BoreholeDesignInputs &);
        CalculateStatus status;
        std::array<bool, 2> unsized;
        const char *refusal; // start of the message; nullptr when not refused
    };
    // none leaves the inputs as newWindowInputs gave them, for rows that only change the zones.
    auto none = [](BoreholeDesignInputs &) {};
    const Case cases[] = {
        {"no zones", {}, none, CalculateStatus::NoZones, {}, nullptr},
        {"no positive load", {officeZone(0, -1)}, none, CalculateStatus::NoPositiveLoad, {}, nullptr},
        {"a cooling-only building", {officeZone(1, 0)}, none, CalculateStatus::Sized, {false, false}, nullptr},
        {"a heating fluid warmer than the ground",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.inletTemp[1] = 70; },
         CalculateStatus::Sized,
         {false, true},
         nullptr},
        {"pipes that do not fit",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.boreholeResistance = 0; },
         CalculateStatus::Refused,
         {},
         "The borehole thermal resistance must be greater than zero"},
        {"a negative borehole resistance",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.boreholeResistance = -0.1; },
         CalculateStatus::Refused,
         {},
         "The borehole thermal resistance must be greater than zero"},
        {"a pattern without rows",
         {officeZone()},
         [](BoreholeDesignInputs &in) {
             // A row count of zero is refused with the same message as too few columns.
             in.patternRows = {0, 4};
         },
         CalculateStatus::Refused,
         {},
         "The bore pattern must have at least one row and one column."},
        {"a pattern of less than half a column",
         {officeZone()},
         [](BoreholeDesignInputs &in) {
             // 0.4 columns rounds to no column. PatternRowsAreWholeBores shows the rounding sends
             // 2.5 to 2 and 3.5 to 4, halves to even, so 0.4 becomes 0 and is refused.
             in.patternRows = {6, 0.4};
         },
         CalculateStatus::Refused,
         {},
         "The bore pattern must have at least one row and one column."},
        {"a soil conductivity of zero (a text line in the project file)",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.soilConductivity = 0; },
         CalculateStatus::Refused,
         {},
         "The soil thermal conductivity must be greater than zero."},
        {"a negative diffusivity",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.soilDiffusivity = -0.5; },
         CalculateStatus::Refused,
         {},
         "The soil thermal diffusivity must be greater than zero."},
        {"no flow",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.flowRate = 0; },
         CalculateStatus::Refused,
         {},
         "The system flow rate must be greater than zero."},
        {"no specific heat",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.fluidSpecificHeat = 0; },
         CalculateStatus::Refused,
         {},
         "The fluid specific heat must be greater than zero."},
        // Values a project or defaults file brings in as written.
        {"no density",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.fluidDensity = 0; },
         CalculateStatus::Refused,
         {},
         "The fluid density must be greater than zero."},
        {"a borehole diameter of zero",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.boreholeDiameter = 0; },
         CalculateStatus::Refused,
         {},
         "The borehole diameter must be greater than zero."},
        {"bores in one place",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.boreSeparation = -20; },
         CalculateStatus::Refused,
         {},
         "The borehole separation must be greater than zero."},
        {"no bores per circuit",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.boresPerLoop = 0; },
         CalculateStatus::Refused,
         {},
         "The number of bores per parallel circuit must be at least 1."},
        {"no prediction time",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.predictionYears = 0; },
         CalculateStatus::Refused,
         {},
         "The prediction time must be greater than zero."},
        {"a negative pump power",
         {officeZone()},
         [](BoreholeDesignInputs &in) { in.extraPower[0] = -1; },
         CalculateStatus::Refused,
         {},
         "The required input power of the circulation pumps must not be negative."},
        {"one bore needs no separation",
         {officeZone()},
         [](BoreholeDesignInputs &in) {
             // A single bore is sized with a separation of 0, while the default pattern refuses
             // −20. The separation rule depends on there being more than one bore.
             in.patternRows = {1, 1};
             in.boreSeparation = 0;
         },
         CalculateStatus::Sized,
         {false, false},
         nullptr},
        {"30000 x 4 bores: each would show 0.0 ft",
         {officeZone()},
         [](BoreholeDesignInputs &in) {
             // 30000 × 4 is 120000 bores, under the 32767-per-way limit. It is refused because
             // each bore's share of the length would show as 0.0 ft.
             in.patternRows = {30000, 4};
         },
         CalculateStatus::Refused,
         {},
         "The bore pattern has too many bores for these loads"},
        {"40000 rows",
         {officeZone()},
         [](BoreholeDesignInputs &in) {
             // 40000 rows breaks the 32767-per-way limit the refusal names, so this message comes
             // before any load check.
             in.patternRows = {40000, 4};
         },
         CalculateStatus::Refused,
         {},
         "The bore pattern may have at most 32767 rows each way."},
        {"a zero length-equation denominator",
         {officeZone()},
         [](BoreholeDesignInputs &in) {
             in.fluidDensity = 1e300; // the fluid leaves as it entered, at 85 °F
             in.groundTemp = 82;  // 82 − 85 − (−3) = 0
         },
         CalculateStatus::Refused,
         {},
         "The mean fluid temperature plus the temperature penalty"},
    };
    // Every row starts from fresh newWindowInputs, so no tweak carries over into the next row.
    for (const Case &c : cases) {
        // SCOPED_TRACE tags each failure with the row's label, since every row shares the checks
        // below.
        SCOPED_TRACE(c.what);
        BoreholeDesignInputs in = newWindowInputs();
        c.adjust(in);
        const CalculateOutcome o = calculateBoreholeDesign(in, HybridTowerState{}, c.zones, false);
        EXPECT_EQ(o.status, c.status);
        // Only the start of the refusal is compared. Some messages, such as the too-many-bores
        // one, carry more text after the prefix.
        if (c.refusal) {
            EXPECT_TRUE(o.refusal.startsWith(QString::fromUtf8(c.refusal))) << o.refusal.toStdString();
        }
        // For sized rows, a mode that is unsized or has no peak must give exactly 0 length and 0
        // penalty. A sized mode with load must give more than 1 ft.
        if (c.status == CalculateStatus::Sized) {
            EXPECT_EQ(o.unsizedLoadedMode, c.unsized);
            for (int m = 0; m < 2; ++m) {
                EXPECT_TRUE(std::isfinite(o.results.lengths[m]));
                EXPECT_TRUE(std::isfinite(o.results.temperaturePenalty[m]));
                // The cooling-only building falls into this branch for its heating mode through
                // peakLoad[m] == 0, not through the unsized flags, which stay false.
                if (c.unsized[m] || o.results.peakLoad[m] == 0) {
                    EXPECT_EQ(o.results.lengths[m], 0.0) << m;
                    EXPECT_EQ(o.results.temperaturePenalty[m], 0.0) << m;
                } else {
                    EXPECT_GT(o.results.lengths[m], 1.0) << m;
                }
            }
        }
    }
    // The message names only the flagged mode; two false flags give an empty text the window can
    // skip.
    EXPECT_TRUE(unsizedModeMessage({false, true}).contains(QStringLiteral("the heating load")));
    EXPECT_TRUE(unsizedModeMessage({false, false}).isEmpty());
}

// The field is too crowded for its unbalanced loads, so the passes never settle. The run must stop
// at kMaxSizingPasses and report IterationFailed, not loop for ever or return a length.
TEST(BoreholeCalculate, OscillatingLengthsFailAfterAHundredPasses)
{
    // A dense 10 × 10 field that rejects much more heat than it extracts.
    Zone z = makeCompleteZone();
    // gains(p, m) is set for four periods: 120 for mode 0 and 60 for mode 1 in each, so cooling
    // heavily outweighs heating.
    for (int p = 0; p < 4; ++p) {
        z.gains(p, 0) = 120;
        z.gains(p, 1) = 60;
    }
    z.days = 7;
    z.hours(0) = 3000;
    z.hours(1) = 500;
    z.pump->capacity(0) = 132;
    z.pump->capacity(1) = 67;
    z.pump->watts(0) = 10;
    z.pump->watts(1) = 60.0 / 14;
    // Default-constructed inputs with only the fields below set. Everything else takes the
    // struct's own defaults, not the new-window ones.
    BoreholeDesignInputs in;
    in.groundTemp = 60;
    in.boreholeResistance = 0.2;
    in.boresPerLoop = 1;
    // 10 × 10 = 100 bores at 25 ft; the dense grid keeps the neighbour effect high.
    in.patternRows = {10, 10};
    in.boreSeparation = 25;
    const std::vector<Zone> zones{z};
    const CalculateOutcome o = calculateBoreholeDesign(in, HybridTowerState{}, zones, false);
    ASSERT_EQ(o.status, CalculateStatus::IterationFailed);
    // count reports every pass that ran, which equals kMaxSizingPasses on failure. The message
    // below shows that as 100.
    EXPECT_EQ(o.results.count, kMaxSizingPasses);
    // On failure both lengths and penalties are zeroed, so nothing half-iterated reaches the
    // panel.
    EXPECT_EQ(o.results.lengths, (ModePair{0, 0}));
    EXPECT_EQ(o.results.temperaturePenalty, (ModePair{0, 0}));
    EXPECT_EQ(o.unsizedLoadedMode, (std::array<bool, 2>{false, false})); // the failure message says it
    // The failure text is compared in full, including the two spaces and the doubled exclamation
    // mark.
    EXPECT_EQ(calculationFailedMessage(100), QStringLiteral("Calculation Failed!!  iterations=100"));
}

// groundChangeText flips the sign of the penalty and shows one decimal; metric divides by 1.8. So
// −2.5 gives +2.5, or 2.5 / 1.8 = 1.39 shown as +1.4, and 1.0 metric gives −0.56 shown as −0.6.
TEST(BoreholeCalculate, GroundTemperatureChangeText)
{
    struct Case
    {
        double penalty;
        bool metric;
        const char *shown;
    };
    // Values that round to zero, such as ±0.01, show 0.0 with no sign; only a non-zero rounded
    // value gets + or −.
    const Case cases[] = {
        {-2.5, false, "+2.5"}, {-2.5, true, "+1.4"},  {1.0, false, "-1.0"}, {1.0, true, "-0.6"},
        {0.0, false, "0.0"},   {-0.01, false, "0.0"}, {0.01, true, "0.0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groundChangeText(c.penalty, c.metric), QString::fromLatin1(c.shown)) << c.penalty << c.metric;
}

TEST(BoreholeCalculate, PatternRowsAreWholeBores)
{
    BoreholeDesignInputs in;
    in.patternRows = {2.5, 3.5};
    // Empty zones and false are enough here, because only the pattern is checked.
    const BoreholeSizingInput s = sizingInputFor(in, HybridTowerState{}, {}, false);
    EXPECT_EQ(s.patternRows, (std::array<int, 2>{2, 4}));
}
