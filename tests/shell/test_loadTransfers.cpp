// The arithmetic of the load transfers, without windows: the zones a link copies and
// their change detection, the loads caption, and the peak, hours and part-load factor the
// monthly loads importer and the equivalent-hours calculator write into a zone.
#include "engine/ModLoadsIO.h"
#include "engine/modResource.h"
#include "shell/loadTransfers.h"
#include "tests/support/programFolder.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>
#include <memory>

using namespace quenlo;

namespace {

// Checks, without windows, the functions that move loads between windows and zones. One temporary
// program folder is made and the local library is loaded from it before the first test, then
// unloaded before the folder is removed, so every test shares that library. Most tests build zones
// with fullZone, where each copied member holds its own value. They pass these zones to the copy,
// compare and renumber functions, and to writePeakIntoZone, which splits a peak over four daily
// periods with a clamped part-load factor. The importer and calculator transfers are checked
// against that same split.
class LoadTransfers : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<test::TemporaryProgramFolder>();
        ASSERT_TRUE(s_folder->ok());
        // The library is loaded from the folder made just above, so the folder has to exist before
        // this call.
        ASSERT_TRUE(LoadLocalLibrary(0x409, s_folder->path()));
    }
    static void TearDownTestSuite()
    {
        // The library is unloaded before the folder is reset, because it was loaded from that
        // folder.
        UnloadLocalLibrary();
        s_folder.reset();
    }
    // Shared by every test in the suite; it lives from SetUpTestSuite to TearDownTestSuite.
    static inline std::unique_ptr<test::TemporaryProgramFolder> s_folder;
};

// A zone with a value in every member a link copies, each different.
Zone fullZone(double base)
{
    // Gains are indexed (period, mode). Base 20 gives 20..23 for mode 0 and 30..33 for mode 1, so
    // a value copied into the wrong slot shows up.
    Zone z = makeCompleteZone();
    z.name = QStringLiteral("Office");
    z.title = QStringLiteral("East wing");
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 4; ++k)
            z.gains(k, j) = base + 10 * j + k;
    z.hours(0) = 1200;
    z.hours(1) = 900;
    z.days = 5;
    // Each pump array holds different values for modes 0 and 1, so swapping the modes counts as a
    // change.
    MiniPump &p = *z.pump;
    for (int j = 0; j < 2; ++j) {
        p.efficiency(j) = 4.1 + j;
        p.watts(j) = 3.2 + j;
        p.capacity(j) = 36 + j;
        p.flowRate(j) = 9 + j;
        p.plf(j) = 0.6 + 0.1 * j;
        p.elt(j) = 67 + 3 * j;
        p.elf(j) = 1200 + j;
    }
    p.mfgName = QStringLiteral("Generic");
    p.seriesName = QStringLiteral("GW Water-to-Air");
    p.name = QStringLiteral("GW036");
    p.pumpType = 0;
    p.number = 2;
    p.customPump = 0;
    // The nominal flow goes through its setter; the change test edits it the same way.
    p.setNominalFlow(1200);
    return z;
}

// Reads a gain with arguments in (period, mode) order, as the tests pass them.
double gain(const Zone &z, int period, int mode) { return z.gains(period, mode); }

} // namespace

// A design title with no dash, such as one ending in #1, is appended whole. Otherwise only what
// follows the first " - " is kept, so "A - B - C" gives "B - C".
TEST_F(LoadTransfers, CaptionTakesWhatFollowsTheFirstDash)
{
    EXPECT_EQ(linkedLoadsCaption(QStringLiteral("Zone Manager"), QStringLiteral("Borehole Design Project #1")),
              QStringLiteral("Zone Manager - Borehole Design Project #1"));
    EXPECT_EQ(
        linkedLoadsCaption(QStringLiteral("Average Block Loads"), QStringLiteral("Borehole Design Project - North")),
        QStringLiteral("Average Block Loads - North"));
    EXPECT_EQ(designCaptionTail(QStringLiteral("A - B - C")), QStringLiteral("B - C"));
}

TEST_F(LoadTransfers, TransferredZoneCopiesEveryValueAndRenames)
{
    const Zone source = fullZone(20);
    const Zone copy = transferredZone(source, 3);
    EXPECT_EQ(copy.name, QStringLiteral("Zone 3"));
    // Only the name may differ: the copy must equal the source once the new name is put into the
    // expected zone.
    Zone expected = source;
    expected.name = copy.name;
    EXPECT_TRUE(copy == expected);
    ASSERT_TRUE(copy.pump);
    // The pump is a separate object from the source's, so editing one zone's pump never edits the
    // other's.
    EXPECT_NE(&*copy.pump, &*source.pump);

    // Mode index 2 is not part of a zone's loads or pump: it does not cross.
    Zone extra = source;
    extra.gains(4, 2) = 99;
    extra.pump->capacity(2) = 99;
    EXPECT_TRUE(transferredZone(extra, 3) == copy);
    EXPECT_TRUE(sameTransferredValues(extra, source));

    // A zone without a pump arrives with an empty one.
    Zone bare = source;
    bare.pump.reset();
    const Zone fromBare = transferredZone(bare, 1);
    ASSERT_TRUE(fromBare.pump);
    // A missing pump becomes a default-constructed MiniPump, never a null pointer.
    EXPECT_TRUE(*fromBare.pump == MiniPump{});
}

TEST_F(LoadTransfers, EverySingleCopiedValueCountsAsAChange)
{
    // Each edit changes exactly one copied member of the second zone.
    struct Edit
    {
        const char *what;
        void (*apply)(Zone &);
    };
    const Edit edits[] = {
        {"gain", [](Zone &z) { z.gains(3, 1) += 0.1; }},
        {"hours", [](Zone &z) { z.hours(1) = 901; }},
        {"days", [](Zone &z) { z.days = 6; }},
        {"title", [](Zone &z) { z.title = QStringLiteral("West"); }},
        {"elt", [](Zone &z) { z.pump->elt(0) = 68; }},
        {"plf", [](Zone &z) { z.pump->plf(1) = 0.75; }},
        {"efficiency", [](Zone &z) { z.pump->efficiency(1) = 1; }},
        {"watts", [](Zone &z) { z.pump->watts(0) = 1; }},
        {"capacity", [](Zone &z) { z.pump->capacity(1) = 1; }},
        {"flow", [](Zone &z) { z.pump->flowRate(0) = 1; }},
        {"elf", [](Zone &z) { z.pump->elf(1) = 1; }},
        {"maker", [](Zone &z) { z.pump->mfgName = QStringLiteral("Other"); }},
        {"series", [](Zone &z) { z.pump->seriesName = QStringLiteral("Other"); }},
        {"pump", [](Zone &z) { z.pump->name = QStringLiteral("Other"); }},
        {"type", [](Zone &z) { z.pump->pumpType = 1; }},
        {"units", [](Zone &z) { z.pump->number = 3; }},
        {"custom", [](Zone &z) { z.pump->customPump = 1; }},
        {"nominal flow", [](Zone &z) { z.pump->setNominalFlow(1000); }},
    };
    DynamicArray<Zone> held;
    // The held table has a third, empty spare entry. Only the first two entries are compared, so
    // the spare never counts.
    held.assign({transferredZone(fullZone(20), 1), transferredZone(fullZone(30), 2), Zone{}});
    for (const Edit &edit : edits) {
        DynamicArray<Zone> source;
        std::vector<Zone> zones{fullZone(20), fullZone(30)};
        // Only the second zone is edited, so a comparison that stopped after the first zone would
        // miss every case.
        edit.apply(zones[1]);
        source.assign(zones);
        EXPECT_TRUE(transferredZonesDiffer(held, 2, source, 2)) << edit.what;
    }
    // The same values under other names are no change.
    DynamicArray<Zone> same;
    same.assign({fullZone(20), fullZone(30)});
    EXPECT_FALSE(transferredZonesDiffer(held, 2, same, 2));
    // No zones yet, or another number of zones: always a change.
    EXPECT_TRUE(transferredZonesDiffer(held, 0, same, 0));
    EXPECT_TRUE(transferredZonesDiffer(held, 2, same, 1));
}

TEST_F(LoadTransfers, ZoneTableIsRenumberedWithASpareEntry)
{
    DynamicArray<Zone> source;
    Zone a = fullZone(10), b = fullZone(20), c = fullZone(30);
    a.name = QStringLiteral("Zone 1");
    b.name = QStringLiteral("Zone 3");
    c.name = QStringLiteral("Zone 4");
    // The source names are Zone 1, Zone 3 and Zone 4, followed by an empty entry. The table takes
    // the first count zones and numbers them 1 to count.
    source.assign({a, b, c, Zone{}});
    const std::vector<Zone> table = transferredZoneTable(source, 3);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].name, QStringLiteral("Zone 1"));
    EXPECT_EQ(table[1].name, QStringLiteral("Zone 2"));
    EXPECT_EQ(table[2].name, QStringLiteral("Zone 3"));
    // The last entry is the spare: an empty Zone with no pump.
    EXPECT_FALSE(table[3].pump);
    // Entry 2 comes from c, so its mode 0 gain in period 0 is c's base, 30.
    EXPECT_EQ(gain(table[2], 0, 0), 30.0);
    // A count of 0 still gives the spare entry on its own.
    EXPECT_EQ(transferredZoneTable(source, 0).size(), 1u);
    // Asking for 5 zones from a source of 4 entries throws SubscriptOutOfRange.
    EXPECT_THROW(transferredZoneTable(source, 5), SubscriptOutOfRange);
}

// ------------------------------------------------------------------ the shared zone step

TEST_F(LoadTransfers, PeakAndPartLoadFactorIntoAZone)
{
    // Each case gives a mode, a peak P and a factor F, the factor expected after clamping to [1/6,
    // 1], and the expected gains.
    struct Case
    {
        const char *what;
        int mode;
        double peak;
        double plf;
        double plfAfter;
        double peakPeriodGain;
        double otherGains;
    };
    // This is 28/168 = 1/6, the lowest factor allowed. At this factor the other periods come out
    // at 0, because the 4-hour peak alone gives a daily mean of P × 4/24.
    const double sixth = 7.0 * 4.0 / 168.0;
    // The other three periods cover 20 hours, so each gets (24·P·F − 4·P)/20. For P=30 and F=1
    // that is 30, equal to the peak; for P=40 and F=0.75 it is (720 − 160)/20 = 28.
    const Case cases[] = {
        {"cooling, factor between", 0, 30, 0.5, 0.5, 30, 12}, // (30 x 24 x 0.5 - 30 x 4) / 20
        {"heating, factor between", 1, 30, 0.5, 0.5, 30, 12},
        {"factor above 1", 0, 30, 1.2, 1.0, 30, 30},
        {"factor exactly 1", 1, 24, 1.0, 1.0, 24, 24},
        {"factor below a sixth", 0, 30, 0.1, sixth, 30, 0},
        {"factor 0", 1, 30, 0.0, sixth, 30, 0},
        {"factor 0.75", 0, 40, 0.75, 0.75, 40, (40 * 24 * 0.75 - 40 * 4) / 20.0},
    };
    for (const Case &c : cases) {
        Zone z = fullZone(50);
        const Zone before = z;
        double plf = c.plf;
        // A null result means the values were accepted. plf is passed by reference and comes back
        // clamped.
        ASSERT_FALSE(writePeakIntoZone(z, c.mode, c.peak, 1500, plf)) << c.what;
        EXPECT_DOUBLE_EQ(plf, c.plfAfter) << c.what;
        // Cooling (mode 0) puts the peak in period 1; heating (mode 1) puts it in period 0.
        const int peakPeriod = c.mode == 0 ? 1 : 0;
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(gain(z, k, c.mode), k == peakPeriod ? c.peakPeriodGain : c.otherGains) << c.what << k;
        // The daily mean of the four periods (4, 4, 4 and 12 hours) is P x F.
        const double mean
            = (4 * (gain(z, 0, c.mode) + gain(z, 1, c.mode) + gain(z, 2, c.mode)) + 12 * gain(z, 3, c.mode)) / 24;
        EXPECT_NEAR(mean, c.peak * plf, 1e-9) << c.what;
        // Hours go only to the mode written. Days become 7 whatever the zone held; fullZone set 5.
        EXPECT_EQ(z.hours(c.mode), 1500) << c.what;
        EXPECT_EQ(z.days, 7.0) << c.what;
        // The other mode stays as it was.
        const int other = 1 - c.mode;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(gain(z, k, other), gain(before, k, other)) << c.what;
        EXPECT_EQ(z.hours(other), before.hours(other)) << c.what;
    }
}

TEST_F(LoadTransfers, HoursAreWholeAndHoursTooManyAreRefused)
{
    // Hours round half to even, so 1000.5 becomes 1000 and 1001.5 becomes 1002; 32767 is the
    // largest value accepted.
    const std::pair<double, int> rounding[] = {{1000.5, 1000}, {1001.5, 1002}, {999.4, 999}, {32767, 32767}};
    for (const auto &[hours, whole] : rounding) {
        Zone z = fullZone(1);
        double plf = 0.5;
        ASSERT_FALSE(writePeakIntoZone(z, 0, 10, hours, plf));
        EXPECT_EQ(z.hours(0), whole) << hours;
    }
    // 32767.5 would round to even, 32768, which is past the largest accepted value. Negative
    // hours, infinity and NaN are refused as well.
    const double refused[]
        = {32767.5, 40000, -40000, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double hours : refused) {
        Zone z = fullZone(1);
        const Zone before = z;
        double plf = 1.5;
        // A refusal returns a message naming the mode, here heating. It leaves the zone and the
        // factor untouched, so 1.5 is not clamped.
        const std::optional<QString> message = writePeakIntoZone(z, 1, 10, hours, plf);
        ASSERT_TRUE(message) << hours;
        EXPECT_TRUE(message->contains(QStringLiteral("heating"))) << message->toStdString();
        EXPECT_TRUE(z == before) << hours;
        EXPECT_EQ(plf, 1.5) << hours;
    }
    // A peak that is not a number is refused too.
    Zone z = fullZone(1);
    const Zone before = z;
    double plf = 0.5;
    EXPECT_TRUE(writePeakIntoZone(z, 0, std::numeric_limits<double>::infinity(), 100, plf));
    EXPECT_TRUE(writePeakIntoZone(z, 0, 1e308, 100, plf)); // the other periods overflow
    // Neither refused peak wrote anything into the zone.
    EXPECT_TRUE(z == before);
}

// ------------------------------------------------------------------ the importer and the calculator

TEST_F(LoadTransfers, ImporterTablesReachTheCalculatorAndTheZones)
{
    TraneImportTables imported;
    for (int mode = 0; mode < 2; ++mode) {
        for (int m = 0; m < 12; ++m) {
            // Each month and mode gets its own value, so a wrong index shows; for example, the
            // heating total for month 11 is 2000 + 11 = 2011.
            imported.importedTotalLoads(m, mode) = 1000 * (mode + 1) + m;
            imported.importedPeakLoads(m, mode) = 20000 + 100 * m + mode;
        }
        imported.importedYearTotal(mode) = 50000 + mode;
        imported.importedPeakMax(mode) = mode == 0 ? 36000 : 24000;
        imported.importedEqvHours(mode) = mode == 0 ? 1389 : 1200;
    }
    // The conversion carries every table across unchanged.
    const MonthlyLoadsTables tables = monthlyLoadsFromTrane(imported);
    EXPECT_EQ(tables.totalLoads(11, 1), 2011.0);
    EXPECT_EQ(tables.peakLoads(3, 0), 20300.0);
    EXPECT_EQ(tables.yearTotal(1), 50001.0);
    EXPECT_EQ(tables.peakMax(0), 36000.0);
    EXPECT_EQ(tables.eqvHours(1), 1200.0);

    // For mode 0, fullLoad is peakMax divided by 1000, so 36000 gives 36. Monthly loads are
    // indexed 1 to 12 from months 0 to 11, and index 0 stays 0.
    const EqvHoursCalcValues calc = eqvHoursCalcFromImport1(tables, 0);
    EXPECT_EQ(calc.fullLoad, 36.0);
    EXPECT_EQ(calc.eqvHours, 1389.0);
    EXPECT_EQ(calc.monthlyLoads[1], 1000.0);
    EXPECT_EQ(calc.monthlyLoads[12], 1011.0);
    EXPECT_EQ(calc.monthlyLoads[0], 0.0);

    Zone z = fullZone(5);
    // The heating factor 0.1 is below 1/6 and comes back raised; the cooling factor 0.5 is left
    // alone.
    std::array<double, 2> plf{0.5, 0.1};
    ASSERT_FALSE(transferImport1ToZone(z, tables, plf));
    // The cooling peak of 36 lands in period 1 and the heating peak of 24 in period 0. With its
    // factor at 1/6, the other heating periods come out at 0.
    EXPECT_EQ(gain(z, 1, 0), 36.0);
    EXPECT_EQ(gain(z, 0, 0), (36 * 24 * 0.5 - 36 * 4) / 20.0);
    EXPECT_EQ(gain(z, 0, 1), 24.0);
    EXPECT_EQ(gain(z, 3, 1), 0.0);
    EXPECT_EQ(z.hours(0), 1389);
    EXPECT_EQ(z.hours(1), 1200);
    EXPECT_DOUBLE_EQ(plf[1], 1.0 / 6.0);

    // Hours too many in the heating mode: neither mode is written, neither factor changes.
    MonthlyLoadsTables tooMany = tables;
    // Only the heating hours are out of range, yet cooling is not written either. The cooling
    // factor of 1.5 is not clamped to 1.
    tooMany.eqvHours(1) = 1e6;
    Zone y = fullZone(5);
    const Zone before = y;
    std::array<double, 2> factors{1.5, 0.1};
    EXPECT_TRUE(transferImport1ToZone(y, tooMany, factors));
    EXPECT_TRUE(y == before);
    EXPECT_EQ(factors[0], 1.5);
    EXPECT_EQ(factors[1], 0.1);
}

TEST_F(LoadTransfers, CalculatorToOneModeOfAZone)
{
    // Only fullLoad and eqvHours are set. The transfer writes a single mode, here heating (mode
    // 1).
    EqvHoursCalcValues calc;
    calc.fullLoad = 48;
    calc.eqvHours = 2100.5;
    Zone z = fullZone(5);
    const Zone before = z;
    double plf = 0.6;
    ASSERT_FALSE(transferEqvHoursToZone(z, 1, calc, plf));
    EXPECT_EQ(gain(z, 0, 1), 48.0);
    EXPECT_DOUBLE_EQ(gain(z, 1, 1), (48 * 24 * 0.6 - 48 * 4) / 20.0);
    // 2100.5 rounds half to even, to 2100.
    EXPECT_EQ(z.hours(1), 2100);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(gain(z, k, 0), gain(before, k, 0));
    EXPECT_EQ(z.hours(0), before.hours(0));
}
