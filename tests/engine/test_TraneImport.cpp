// The import of monthly loads from Trane export files: type by extension, item reading,
// design month, load factor, hours and the distribution into a zone.

#include "engine/ModLoadsIO.h"
#include "engine/errors.h"
#include "platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numeric>

using namespace quenlo;

namespace {

QString fixture(const char *name)
{
    return qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/tests/engine/data/") + QLatin1String(name);
}

// The loads of both fixtures.
const std::array<double, 12> kCoolTotal{0, 0, 1200, 2400, 4800, 7200, 9300, 8800, 6000, 2400, 600, 0};
const std::array<double, 12> kHeatTotal{14880, 11200, 8000, 3000, 600, 0, 0, 0, 300, 2500, 7200, 12400};
const std::array<double, 12> kCoolPeak{0, 0, 30000, 42000, 54000, 60000, 60000, 60000, 54000, 42000, 24000, 0};
const std::array<double, 12> kHeatPeak{80000, 76000, 64000, 40000, 20000, 0, 0, 0, 16000, 36000, 60000, 80000};

TraneLoads officeLoads()
{
    TraneLoads l;
    l.total = {kCoolTotal, kHeatTotal};
    l.peak = {kCoolPeak, kHeatPeak};
    l.yearTotal = {42700, 60080};
    l.peakMax = {60000, 80000};
    return l;
}

// Export lines with one item a line, the given separator items between totals and peaks.
QStringList exportLines(const TraneLoads &l, const QStringList &separator)
{
    QStringList lines{QStringLiteral("\"Loads\"")};
    for (int mode = 0; mode < 2; ++mode) {
        for (double v : l.total[size_t(mode)])
            lines << QString::number(v, 'g', 17);
        lines << QString::number(l.yearTotal[size_t(mode)], 'g', 17);
    }
    lines << separator;
    for (int mode = 0; mode < 2; ++mode) {
        for (double v : l.peak[size_t(mode)])
            lines << QString::number(v, 'g', 17);
        lines << QString::number(l.peakMax[size_t(mode)], 'g', 17);
    }
    return lines;
}

Zone zoneWithOldLoads()
{
    Zone z = makeCompleteZone();
    for (int p = 0; p < 5; ++p)
        for (int m = 0; m < 3; ++m)
            z.gains(p, m) = 99.0;
    z.days = 5;
    z.hours(0) = 1;
    z.hours(1) = 2;
    z.title = QStringLiteral("Lobby");
    return z;
}

} // namespace

TEST(TraneImport, TypeByTheLastThreeCharacters)
{
    struct Case
    {
        const char *path;
        qint16 type;
    };
    const Case cases[] = {{"a.gth", 1}, {"a.GtH", 1}, {"a.GTH", 1}, {"/x/y/b.gt1", 2}, {"b.GT1", 2}, {"b.gT1", 2},
                          {"c.txt", 0}, {"gth", 1},   {"th", 0},    {"", 0},           {"a.gth ", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(traneImportType(QLatin1String(c.path)), c.type) << c.path;
}

TEST(TraneImport, BothFixturesReadTheSameLoads)
{
    for (const char *name : {"office.gth", "office.gt1"}) {
        SCOPED_TRACE(name);
        const ReadResult<TraneLoads> r = readTraneLoads(fixture(name));
        ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
        const TraneLoads want = officeLoads();
        EXPECT_EQ(r.value->total, want.total);
        EXPECT_EQ(r.value->peak, want.peak);
        EXPECT_EQ(r.value->yearTotal, want.yearTotal);
        EXPECT_EQ(r.value->peakMax, want.peakMax);
    }
    EXPECT_EQ(std::accumulate(kCoolTotal.begin(), kCoolTotal.end(), 0.0), 42700.0);
    EXPECT_EQ(std::accumulate(kHeatTotal.begin(), kHeatTotal.end(), 0.0), 60080.0);
}

// Cooling: design month July (the largest total among June to August at the 60000 Btu/h
// peak), LF = 9300 / (31 x 24 x 60) = 0.2083, other periods (24 x LF x 60 - 240) / 20 = 3.
// Heating: design month January (ahead of December at the same peak), LF = 14880 /
// (31 x 24 x 80) = 0.25, other periods (480 - 320) / 20 = 8. Hours 712 and 751.
TEST(TraneImport, OfficeDistribution)
{
    const TraneLoads l = officeLoads();
    EXPECT_EQ(traneDesignMonth(l, 0), 6);
    EXPECT_EQ(traneDesignMonth(l, 1), 0);
    EXPECT_DOUBLE_EQ(traneLoadFactor(l, 0), 9300.0 / (31 * 24 * 60.0));
    EXPECT_DOUBLE_EQ(traneLoadFactor(l, 1), 0.25);
    EXPECT_EQ(traneEqvHours(l, 0), qint16(712)); // 711.67
    EXPECT_EQ(traneEqvHours(l, 1), qint16(751));

    Zone z = zoneWithOldLoads();
    ASSERT_FALSE(distributeTraneLoads(z, l));
    const double cooling[4] = {3, 60, 3, 3};
    const double heating[4] = {80, 8, 8, 8};
    for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(z.gains(p, 0), cooling[p], 1e-12) << p;
        EXPECT_NEAR(z.gains(p, 1), heating[p], 1e-12) << p;
    }
    EXPECT_EQ(z.gains(4, 0), 99.0); // period 4 and mode 2 are never touched
    EXPECT_EQ(z.gains(0, 2), 99.0);
    EXPECT_EQ(z.hours(0), 712);
    EXPECT_EQ(z.hours(1), 751);
    EXPECT_EQ(z.days, 7.0);
    EXPECT_EQ(z.title, QStringLiteral("Lobby"));
}

TEST(TraneImport, HoursOfTheWorkedExample)
{
    TraneLoads l;
    l.yearTotal = {24000, 0};
    l.peakMax = {36000, 0};
    EXPECT_EQ(traneEqvHours(l, 0), qint16(667)); // 666.7
    EXPECT_EQ(traneEqvHours(l, 1), qint16(0));   // no peak: no hours
}

TEST(TraneImport, DesignMonthAndLoadFactorCases)
{
    // A design month whose load factor exceeds 1: every period carries the peak.
    {
        TraneLoads l;
        l.peakMax[0] = 10000;
        l.peak[0][3] = 10000;
        l.total[0][3] = 2 * 30 * 24 * 10; // twice what the peak could deliver all month
        l.yearTotal[0] = l.total[0][3];
        EXPECT_EQ(traneDesignMonth(l, 0), 3);
        EXPECT_DOUBLE_EQ(traneLoadFactor(l, 0), 2.0);
        Zone z = makeCompleteZone();
        ASSERT_FALSE(distributeTraneLoads(z, l));
        for (int p = 0; p < 4; ++p)
            EXPECT_DOUBLE_EQ(z.gains(p, 0), 10.0) << p;
    }
    // Two months at the peak with equal totals: the earlier wins (June, 30 days).
    {
        TraneLoads l;
        l.peakMax[0] = 24000;
        l.peak[0][5] = l.peak[0][6] = 24000;
        l.total[0][5] = l.total[0][6] = 5000;
        EXPECT_EQ(traneDesignMonth(l, 0), 5);
        EXPECT_DOUBLE_EQ(traneLoadFactor(l, 0), 5000.0 / (30 * 24 * 24.0));
    }
    // No month reaches the annual peak: January's total and 31 days.
    {
        TraneLoads l;
        l.peakMax[1] = 50000;
        l.peak[1][0] = 49000;
        l.total[1][0] = 9300;
        l.total[1][1] = 20000;
        EXPECT_EQ(traneDesignMonth(l, 1), 0);
        EXPECT_DOUBLE_EQ(traneLoadFactor(l, 1), 9300.0 / (31 * 24 * 50.0));
    }
    // A month at the peak with no positive total never qualifies.
    {
        TraneLoads l;
        l.peakMax[0] = 1000;
        l.peak[0][4] = 1000;
        l.total[0][4] = 0;
        l.peak[0][7] = 1000;
        l.total[0][7] = -5;
        EXPECT_EQ(traneDesignMonth(l, 0), 0);
    }
}

TEST(TraneImport, LowLoadFactorLeavesTheOtherPeriodsEmpty)
{
    TraneLoads l;
    l.peakMax[0] = 60000;
    l.peak[0][6] = 60000;
    l.total[0][6] = 31 * 24 * 60 * 0.16; // LF 0.16 < 1/6
    l.yearTotal[0] = 20000;
    Zone z = zoneWithOldLoads();
    ASSERT_FALSE(distributeTraneLoads(z, l));
    EXPECT_EQ(z.gains(0, 0), 0.0);
    EXPECT_EQ(z.gains(1, 0), 60.0);
    EXPECT_EQ(z.gains(2, 0), 0.0);
    EXPECT_EQ(z.gains(3, 0), 0.0);
    // Heating had no peak at all: every heating gain 0, no hours; days still 7.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(z.gains(p, 1), 0.0);
    EXPECT_EQ(z.hours(1), 0);
    EXPECT_EQ(z.days, 7.0);
}

TEST(TraneImport, HoursOutOfRangeChangeNothing)
{
    TraneLoads l = officeLoads();
    l.yearTotal[1] = 1e9;
    Zone z = zoneWithOldLoads();
    const Zone before = z;
    const auto error = distributeTraneLoads(z, l);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("out of range")));
    EXPECT_EQ(z, before);
}

TEST(TraneImport, SeparatorItemsBeforeThePeaks)
{
    const TraneLoads want = officeLoads();
    // Blank lines, empty items and a quoted "" are skipped; the first non-empty item is used up.
    for (const QStringList &sep : {QStringList{QString(), QString(), QStringLiteral("\"Peaks\"")},
                                   QStringList{QStringLiteral(",,\"\",Title")}, QStringList{QStringLiteral("0")}}) {
        const ReadResult<TraneLoads> r = parseTraneLoads(exportLines(want, sep), QStringLiteral("x.gth"));
        ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
        EXPECT_EQ(r.value->peak, want.peak);
        EXPECT_EQ(r.value->peakMax, want.peakMax);
    }
    // No separator: the first monthly cooling peak is used up and every later peak moves
    // one place; the item after the annual heating peak becomes the annual heating peak.
    QStringList lines = exportLines(want, {});
    lines << QStringLiteral("12345");
    const ReadResult<TraneLoads> r = parseTraneLoads(lines, QStringLiteral("x.gth"));
    ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.value->peak[0][0], kCoolPeak[1]);
    EXPECT_EQ(r.value->peak[0][11], 60000.0); // the annual cooling peak
    EXPECT_EQ(r.value->peakMax[0], kHeatPeak[0]);
    EXPECT_EQ(r.value->peakMax[1], 12345.0);
}

TEST(TraneImport, ItemForms)
{
    TraneLoads want = officeLoads();
    QStringList lines = exportLines(want, {QStringLiteral("\"Peaks\"")});
    lines[3] = QStringLiteral("\"1200\""); // a quoted number is a number
    lines[4] = QString();                  // an empty item counts 0 ...
    want.total[0][3] = 0;                  // ... in place of April's 2400
    lines[5] = QStringLiteral("  4.8e3  ");
    const ReadResult<TraneLoads> r = parseTraneLoads(lines, QStringLiteral("x.gth"));
    ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.value->total, want.total);
}

TEST(TraneImport, DamagedFilesAreRefused)
{
    const QStringList good = exportLines(officeLoads(), {QStringLiteral("\"Peaks\"")});
    struct Case
    {
        const char *what;
        QStringList lines;
        const char *expected;
    };
    QStringList text = good;
    text[5] = QStringLiteral("\"many\"");
    QStringList word = good;
    word[40] = QStringLiteral("12abc");
    QStringList date = good;
    date[2] = QStringLiteral("#2020-01-01#");
    QStringList inf = good;
    inf[2] = QStringLiteral("1e999");
    const Case cases[] = {
        {"truncated", good.mid(0, good.size() - 1), "ends before the annual heating peak"},
        {"only totals", good.mid(0, 27), "ends before"},
        {"text where a number is needed", text, "a number was expected"},
        {"number followed by text", word, "a number was expected"},
        {"date", date, "a number was expected"},
        {"number out of range", inf, "a number was expected"},
        {"empty", QStringList{}, "ends before"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult<TraneLoads> r = parseTraneLoads(c.lines, QStringLiteral("bad.gth"));
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.outcome.message.contains(QStringLiteral("bad.gth"))) << r.outcome.message.toStdString();
        EXPECT_TRUE(r.outcome.message.contains(QLatin1String(c.expected))) << r.outcome.message.toStdString();
    }
}

TEST(TraneImport, ImportOverPlainValues)
{
    QTemporaryDir dir;
    // A ".txt" file is not read at all.
    Zone z = zoneWithOldLoads();
    const Zone before = z;
    TraneImportResult r = importTraneFile(dir.filePath(QStringLiteral("loads.txt")), &z);
    EXPECT_EQ(r.status, TraneImportResult::UnknownType);
    EXPECT_EQ(r.fileType, 0);
    EXPECT_EQ(z, before);

    // A missing file: a message naming it.
    r = importTraneFile(dir.filePath(QStringLiteral("none.gth")), &z);
    EXPECT_EQ(r.status, TraneImportResult::Failed);
    EXPECT_TRUE(r.outcome.message.contains(QStringLiteral("none.gth")));
    EXPECT_EQ(z, before);

    // No selected zone: no zone changes, but the importer's tables are stored.
    traneImportTables() = TraneImportTables{};
    r = importTraneFile(fixture("office.gt1"), nullptr);
    EXPECT_EQ(r.status, TraneImportResult::NoZoneSelected);
    EXPECT_EQ(traneImportTables().importedPeakMax(0), 60000.0);
    EXPECT_EQ(traneImportTables().importedEqvHours(0), 712.0);

    // The import: zone filled, tables stored.
    r = importTraneFile(fixture("office.gth"), &z);
    ASSERT_EQ(r.status, TraneImportResult::Imported) << r.outcome.message.toStdString();
    EXPECT_EQ(r.fileType, 1);
    EXPECT_EQ(r.fileName, QStringLiteral("office.gth"));
    EXPECT_EQ(z.hours(0), 712);
    const TraneImportTables &t = traneImportTables();
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(t.importedTotalLoads(m, 0), kCoolTotal[size_t(m)]);
        EXPECT_EQ(t.importedTotalLoads(m, 1), kHeatTotal[size_t(m)]);
        EXPECT_EQ(t.importedPeakLoads(m, 0), kCoolPeak[size_t(m)]);
        EXPECT_EQ(t.importedPeakLoads(m, 1), kHeatPeak[size_t(m)]);
    }
    EXPECT_EQ(t.importedTotalLoads(12, 0), 0.0);
    EXPECT_EQ(t.importedYearTotal(1), 60080.0);
    EXPECT_EQ(t.importedPeakMax(0), 60000.0);
    EXPECT_EQ(t.importedEqvHours(0), 712.0);
    EXPECT_EQ(t.importedEqvHours(1), 751.0);
    EXPECT_THROW(t.importedTotalLoads(13, 0), SubscriptOutOfRange);
    EXPECT_THROW(t.importedPeakLoads(0, 2), SubscriptOutOfRange);
    EXPECT_THROW(t.importedEqvHours(2), SubscriptOutOfRange);

    // A damaged file after a good import leaves the zone and the tables as they were.
    const QString bad = dir.filePath(QStringLiteral("bad.gt1"));
    ASSERT_TRUE(writeTextLines(bad, {QStringLiteral("\"x\""), QStringLiteral("1,2,3")}));
    const Zone imported = z;
    r = importTraneFile(bad, &z);
    EXPECT_EQ(r.status, TraneImportResult::Failed);
    EXPECT_EQ(r.fileType, 2);
    EXPECT_EQ(z, imported);
    EXPECT_EQ(traneImportTables().importedEqvHours(1), 751.0);
}
