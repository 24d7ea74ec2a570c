// The report database: file and tables made when missing, a fill replaces the previous
// print's rows, values in both unit systems, and a failed fill changes nothing.

#include "reportTestData.h"
#include "reports/ReportDatabase.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace quenlo;
using quenlo::test::ReportFolder;
using quenlo::test::sampleInput;
using quenlo::test::sampleZone;

namespace {

class ReportDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { closeReportDatabase(); }

    report::Data fillAndRead(const QList<Zone> &zones, bool metric)
    {
        QStringList lines;
        for (int i = 1; i <= zones.size(); ++i)
            lines << QStringLiteral("Zone %1").arg(i);
        const ReportDbResult filled = FillReportDatabase(zones, lines, metric);
        EXPECT_TRUE(filled.ok) << filled.message.toStdString();
        report::Data data;
        EXPECT_TRUE(readReportData(data).ok);
        return data;
    }

    ReportFolder m_folder;
};

std::string s(const QString &text) { return text.toStdString(); }

} // namespace

TEST_F(ReportDatabaseTest, CreatesFileAndTablesWhenMissing)
{
    ASSERT_FALSE(QFile::exists(m_folder.path("Data/qnv.db")));
    ASSERT_TRUE(OpenReportDatabase().ok);
    EXPECT_TRUE(QFile::exists(m_folder.path("Data/qnv.db")));
    const QStringList tables = QSqlDatabase::database("QNV").tables();
    for (const char *t : {"Project Table", "Zone Table", "Pump Table"})
        EXPECT_TRUE(tables.contains(t)) << t;
    // Opening again leaves it open and is harmless.
    EXPECT_TRUE(OpenReportDatabase().ok);
}

TEST_F(ReportDatabaseTest, ThreeZonesAfterFiveLeaveRowsOneToThreeWithOnePumpEach)
{
    QList<Zone> five, three;
    for (int i = 1; i <= 5; ++i)
        five << sampleZone(i);
    for (int i = 1; i <= 3; ++i)
        three << sampleZone(10 + i);
    fillAndRead(five, false);
    const report::Data data = fillAndRead(three, false);
    ASSERT_EQ(data.groups.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s(data.groups[i].fields["Zone ID"]), std::to_string(i + 1));
        EXPECT_EQ(s(data.groups[i].fields["Title"]), "Office " + std::to_string(11 + i));
        ASSERT_EQ(data.groups[i].details.size(), 1);
        EXPECT_EQ(s(data.groups[i].details[0]["Zone ID"]), std::to_string(i + 1));
        EXPECT_EQ(s(data.groups[i].details[0]["Pump ID"]), "1");
    }
    QSqlQuery q(QSqlDatabase::database("QNV"));
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM \"Pump Table\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}

TEST_F(ReportDatabaseTest, CustomPumpAndBlanks)
{
    Zone custom = sampleZone(1, true);
    custom.pump->customPump = 1;
    Zone blank = sampleZone(2);
    blank.title.clear();
    blank.pump->mfgName.clear();
    blank.pump->seriesName.clear();
    const report::Data data = fillAndRead({custom, blank}, false);
    const report::Row &c = data.groups[0].details[0];
    EXPECT_EQ(s(c["Manufacturer"]), "Custom Pump");
    EXPECT_EQ(s(c["Series"]), " ");
    EXPECT_EQ(s(c["PumpTypeLabel"]), " ");
    EXPECT_EQ(s(c["PumpType"]), "1");
    EXPECT_EQ(s(data.groups[1].fields["Title"]), " ");
    EXPECT_EQ(s(data.groups[1].details[0]["Manufacturer"]), " ");
    EXPECT_EQ(s(data.groups[1].details[0]["Series"]), " ");
    EXPECT_EQ(s(data.groups[1].details[0]["PumpTypeLabel"]), "Water to Air");
}

TEST_F(ReportDatabaseTest, EnglishAndMetricValues)
{
    struct Case
    {
        const char *column;
        bool zoneRow;
        int zone; // 0 water to air, 1 water to water
        const char *english;
        const char *metric;
    };
    const Case cases[] = {
        {"Loads 0 Cool", true, 0, "12.0", "3.5"},
        {"Loads 3 Heat", true, 0, "24.0", "7.0"},
        {"Days per Week", true, 0, "5.0", "5.0"},
        {"Cooling Hours", true, 0, "1001", "1001"},
        {"COP Cool", false, 0, "13.6", "4.0"},
        {"COP Heat", false, 0, "3.5", "3.5"},
        {"Capacity Cool", false, 0, "12.0", "3.5"},
        {"Watts Heat", false, 0, "3.13", "3.13"},
        {"PLF Cool", false, 0, "0.50", "0.50"},
        {"FlowRate Cool", false, 0, "9.0", "34.1"},
        {"LoadTemp Cool", false, 0, "80.0", "26.7"},
        {"LoadFlow Cool", false, 0, "400", "189"},
        {"NominalFlow", false, 0, "400", "189"},
        {"LoadFlow Cool", false, 1, "10.0", "37.9"},
        {"PumpTypeLabel", false, 1, "Water to Water", "Water to Water"},
    };
    const QList<Zone> zones{sampleZone(1), sampleZone(2, true)};
    for (bool metric : {false, true}) {
        const report::Data data = fillAndRead(zones, metric);
        for (const Case &c : cases) {
            const report::Group &g = data.groups[c.zone];
            const QString value = c.zoneRow ? g.fields[c.column] : g.details[0][c.column];
            EXPECT_EQ(s(value), metric ? c.metric : c.english) << c.column << " metric " << metric;
        }
    }
}

TEST_F(ReportDatabaseTest, TextsWithQuotesAreStoredAsTyped)
{
    Zone z = sampleZone(1);
    z.title = QStringLiteral("Bob's \"big\" room'); DELETE FROM \"Zone Table\"; --");
    z.pump->name = QStringLiteral("O'Neil");
    const report::Data data = fillAndRead({z, sampleZone(2)}, false);
    ASSERT_EQ(data.groups.size(), 2);
    EXPECT_EQ(data.groups[0].fields["Title"], z.title);
    EXPECT_EQ(data.groups[0].details[0]["Name"], QStringLiteral("O'Neil"));
}

TEST_F(ReportDatabaseTest, FailedFillKeepsThePreviousPrintWhole)
{
    QList<Zone> five;
    for (int i = 1; i <= 5; ++i)
        five << sampleZone(i);
    fillAndRead(five, false);
    {
        QSqlQuery q(QSqlDatabase::database("QNV"));
        ASSERT_TRUE(q.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Pump Table\" WHEN NEW.\"Zone ID\" = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    }
    const ReportDbResult failed = FillReportDatabase({sampleZone(7), sampleZone(8)}, {"Zone 1", "Zone 2"}, false);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.contains("disk is full")) << s(failed.message);
    report::Data data;
    ASSERT_TRUE(readReportData(data).ok);
    ASSERT_EQ(data.groups.size(), 5);
    EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 1");
}

TEST_F(ReportDatabaseTest, UnusableFileIsAFailureNotAnExit)
{
    QDir().mkpath(m_folder.path("Data/qnv.db")); // a folder where the file should be
    const ReportDbResult r = OpenReportDatabase();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_FALSE(FillReportDatabase({sampleZone(1)}, {"Zone 1"}, false).ok);
}
