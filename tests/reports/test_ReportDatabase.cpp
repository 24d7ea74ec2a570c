// The report database: file and tables made when missing, a fill replaces the previous
// print's rows, values in both unit systems, and a failed fill changes nothing.

#include "reportTestData.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "reports/ReportDatabase.h"
#include "tests/support/fileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>
#include <unistd.h>

using namespace quenlo;
using quenlo::test::ReportFolder;
using quenlo::test::sampleInput;
using quenlo::test::sampleZone;

namespace {

class ReportDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override
    {
        closeReportDatabase();
        setReportDatabaseWait(kReportDatabaseWait);
    }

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

// A fill the file refuses half way keeps the previous print whole in the file; the print
// goes on with a database of its own, which the notice tells with the driver's text.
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
    const ReportDbResult refused = FillReportDatabase({sampleZone(7), sampleZone(8)}, {"Zone 1", "Zone 2"}, false);
    ASSERT_TRUE(refused.ok) << s(refused.message);
    EXPECT_TRUE(refused.notice.contains("were not kept")) << s(refused.notice);
    EXPECT_TRUE(refused.notice.contains("disk is full")) << s(refused.notice);
    report::Data data;
    ASSERT_TRUE(readReportData(data).ok);
    ASSERT_EQ(data.groups.size(), 2); // the print's own rows
    EXPECT_EQ(s(data.groups[1].fields["Title"]), "Office 8");
    closeReportDatabase(); // what the file holds
    ASSERT_TRUE(readReportData(data).ok);
    ASSERT_EQ(data.groups.size(), 5);
    EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 1");
}

// A folder where the file should be is neither an exit nor the end of the print: the
// connection opens a database of its own, the notice says why, and the folder stays.
TEST_F(ReportDatabaseTest, UnusableFileIsAFailureNotAnExit)
{
    QDir().mkpath(m_folder.path("Data/qnv.db")); // a folder where the file should be
    const ReportDbResult r = OpenReportDatabase();
    EXPECT_TRUE(r.ok) << s(r.message);
    EXPECT_TRUE(r.notice.contains("a folder stands in its place")) << s(r.notice);
    EXPECT_TRUE(reportDatabaseIsOwn());
    const ReportDbResult filled = FillReportDatabase({sampleZone(1)}, {"Zone 1"}, false);
    EXPECT_TRUE(filled.ok) << s(filled.message);
    EXPECT_TRUE(filled.notice.contains("a folder stands in its place")) << s(filled.notice);
    report::Data data;
    ASSERT_TRUE(readReportData(data).ok);
    ASSERT_EQ(data.groups.size(), 1);
    EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 1");
    EXPECT_TRUE(QFileInfo(m_folder.path("Data/qnv.db")).isDir());
    EXPECT_TRUE(QDir(m_folder.path("Data/qnv.db")).isEmpty());
}

namespace {

QStringList damagedCopies(const QString &dataFolder)
{
    return QDir(dataFolder).entryList({"qnv-damaged-*"}, QDir::Files);
}

} // namespace

// A report database that is no database any more is kept aside under a name that says so, a
// new one is made and the print goes on; the user is told once.
TEST_F(ReportDatabaseTest, DamagedFileIsKeptAsideAndTheFillGoesOnInANewOne)
{
    QList<Zone> many;
    for (int i = 1; i <= 60; ++i)
        many << sampleZone(i);
    struct Case
    {
        const char *what;
        std::function<QByteArray(const QByteArray &whole)> damage;
    };
    const Case cases[] = {
        {"cut short", [](const QByteArray &whole) { return whole.left(whole.size() / 2 + 100); }},
        {"cut inside its header", [](const QByteArray &whole) { return whole.left(60); }},
        {"random bytes",
         [](const QByteArray &) {
             QByteArray noise(8192, '\0');
             quint32 x = 2463534242u;
             for (char &c : noise) {
                 x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                 c = char(x);
             }
             return noise;
         }},
        {"a text file", [](const QByteArray &) { return QByteArray("Zone Data File Version 3.0\r\n2\r\n"); }},
    };
    const QString db = m_folder.path("Data/qnv.db");
    for (const Case &c : cases) {
        fillAndRead(many, false);
        closeReportDatabase();
        for (const QString &old : damagedCopies(m_folder.path("Data")))
            QFile::remove(m_folder.path("Data/") + old);
        const QByteArray damaged = c.damage(test::fileBytes(db));
        {
            QFile f(db);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.what;
            f.write(damaged);
        }

        const ReportDbResult filled = FillReportDatabase({sampleZone(7)}, {"Zone 1"}, false);
        ASSERT_TRUE(filled.ok) << c.what << ": " << s(filled.message);
        const QStringList kept = damagedCopies(m_folder.path("Data"));
        ASSERT_EQ(kept.size(), 1) << c.what;
        EXPECT_EQ(test::fileBytes(m_folder.path("Data/") + kept[0]), damaged) << c.what;
        EXPECT_TRUE(filled.notice.contains(kept[0])) << c.what << ": " << s(filled.notice);
        EXPECT_TRUE(filled.notice.contains("damaged")) << s(filled.notice);
        report::Data data;
        ASSERT_TRUE(readReportData(data).ok) << c.what;
        ASSERT_EQ(data.groups.size(), 1) << c.what;
        EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 7");
        // Said once: the next print finds a sound database.
        const ReportDbResult again = FillReportDatabase({sampleZone(8)}, {"Zone 1"}, false);
        EXPECT_TRUE(again.ok && again.notice.isEmpty()) << c.what << ": " << s(again.notice);
        EXPECT_EQ(damagedCopies(m_folder.path("Data")).size(), 1) << c.what;
    }
}

// A sound SQLite file that is not the report database (a table short of a column the
// reports write, another program's tables) is kept aside whole and a new one made, told
// once; an empty file is simply made the report database.
TEST_F(ReportDatabaseTest, ForeignFilesAreKeptAsideAndANewDatabaseMade)
{
    struct Case
    {
        const char *what;
        QStringList statements; // run on the file a print made, before the next print
        bool foreign;
    };
    const Case cases[] = {
        {"a zone table without the report's columns",
         {"DROP TABLE \"Zone Table\"", "CREATE TABLE \"Zone Table\" (\"Name\" TEXT)"},
         true},
        {"a pump table short of a column", {"ALTER TABLE \"Pump Table\" DROP COLUMN \"NominalFlow\""}, true},
        {"another program's tables",
         {"DROP TABLE \"Pump Table\"", "DROP TABLE \"Zone Table\"", "DROP TABLE \"Project Table\"",
          "CREATE TABLE customers (id INTEGER, name TEXT)", "INSERT INTO customers VALUES (1, 'Ann')"},
         true},
        {"no table at all (an empty database)",
         {"DROP TABLE \"Pump Table\"", "DROP TABLE \"Zone Table\"", "DROP TABLE \"Project Table\""},
         false},
        {"the project row missing", {"DELETE FROM \"Project Table\""}, false},
    };
    const QString db = m_folder.path("Data/qnv.db");
    for (const Case &c : cases) {
        for (const QString &old : damagedCopies(m_folder.path("Data")))
            QFile::remove(m_folder.path("Data/") + old);
        fillAndRead({sampleZone(1)}, false);
        {
            QSqlQuery q(QSqlDatabase::database("QNV"));
            for (const QString &statement : c.statements)
                ASSERT_TRUE(q.exec(statement)) << c.what << ": " << s(statement);
        }
        closeReportDatabase();
        const QByteArray bytes = test::fileBytes(db);

        const ReportDbResult filled = FillReportDatabase({sampleZone(7), sampleZone(8)}, {"Zone 1", "Zone 2"}, false);
        ASSERT_TRUE(filled.ok) << c.what << ": " << s(filled.message);
        const QStringList kept = damagedCopies(m_folder.path("Data"));
        if (c.foreign) {
            ASSERT_EQ(kept.size(), 1) << c.what;
            EXPECT_EQ(test::fileBytes(m_folder.path("Data/") + kept[0]), bytes) << c.what;
            EXPECT_TRUE(filled.notice.contains("does not hold the tables and columns")) << c.what << s(filled.notice);
            EXPECT_TRUE(filled.notice.contains(kept[0])) << c.what << ": " << s(filled.notice);
        } else {
            EXPECT_TRUE(kept.isEmpty()) << c.what;
            EXPECT_TRUE(filled.notice.isEmpty()) << c.what << ": " << s(filled.notice);
        }
        EXPECT_FALSE(reportDatabaseIsOwn()) << c.what;
        closeReportDatabase(); // what the file holds now
        report::Data data;
        ASSERT_TRUE(readReportData(data).ok) << c.what;
        ASSERT_EQ(data.groups.size(), 2) << c.what;
        EXPECT_EQ(s(data.groups[1].details[0]["NominalFlow"]), "400") << c.what;
        const ReportDbResult again = FillReportDatabase({sampleZone(9)}, {"Zone 1"}, false);
        EXPECT_TRUE(again.ok && again.notice.isEmpty()) << c.what << ": " << s(again.notice);
    }
}

// A damaged file's integrity check can list a hundred pages: the notice shows three of its
// lines and a count of the rest.
TEST_F(ReportDatabaseTest, TheDamagedNoticeShowsAFewLinesOfTheCheck)
{
    QList<Zone> many;
    for (int i = 1; i <= 2000; ++i)
        many << sampleZone(i);
    fillAndRead(many, false);
    int zoneRoot = 0;
    {
        QSqlQuery q(QSqlDatabase::database("QNV"));
        ASSERT_TRUE(q.exec("SELECT rootpage FROM sqlite_master WHERE name = 'Zone Table'") && q.next());
        zoneRoot = q.value(0).toInt();
    }
    closeReportDatabase();
    const QString db = m_folder.path("Data/qnv.db");
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray header = f.read(100);
        const int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
        ASSERT_TRUE(f.seek(qint64(zoneRoot - 1) * pageSize));
        f.write(QByteArray(pageSize, '\0'));
    }
    // What the check itself finds, on a copy.
    QStringList found;
    {
        ASSERT_TRUE(QFile::copy(db, m_folder.path("copy.db")));
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "check");
        other.setDatabaseName(m_folder.path("copy.db"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("PRAGMA quick_check") && q.next());
        for (const QString &line : q.value(0).toString().split('\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith("***"))
                found << line.trimmed();
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("check");
    ASSERT_GT(found.size(), 20);

    const ReportDbResult filled = FillReportDatabase({sampleZone(1)}, {"Zone 1"}, false);
    ASSERT_TRUE(filled.ok) << s(filled.message);
    const QString details = filled.notice.mid(filled.notice.indexOf("Details: ") + 9);
    const QStringList lines = details.split('\n');
    ASSERT_EQ(lines.size(), 4) << s(filled.notice);
    EXPECT_EQ(lines.mid(0, 3), found.mid(0, 3));
    EXPECT_EQ(s(lines[3]), "… and " + std::to_string(found.size() - 3) + " more lines");
}

// A fill held for its preview whose commit the file refuses (another program reading it)
// still counts: the report is made from the rows read back, the notice says they were not
// kept, and the file keeps the previous print.
TEST_F(ReportDatabaseTest, ARefusedCommitKeepsThePreviousPrintAndTellsIt)
{
    fillAndRead({sampleZone(1)}, false);
    setReportDatabaseWait(50);
    const ReportDbResult held = FillReportDatabase({sampleZone(2), sampleZone(3)}, {}, false, {}, FillEnd::Hold);
    ASSERT_TRUE(held.ok) << s(held.message);
    report::Data data;
    ASSERT_TRUE(readReportData(data).ok);
    EXPECT_EQ(data.groups.size(), 2);
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "reader");
        reader.setDatabaseName(m_folder.path("Data/qnv.db"));
        ASSERT_TRUE(reader.open());
        QSqlQuery q(reader);
        ASSERT_TRUE(q.exec("BEGIN") && q.exec("SELECT COUNT(*) FROM \"Zone Table\""));
        q.finish();
        const ReportDbResult committed = commitReportFill();
        EXPECT_TRUE(committed.ok);
        EXPECT_TRUE(committed.notice.contains("were not kept")) << s(committed.notice);
        EXPECT_TRUE(committed.notice.contains("another program is using it")) << s(committed.notice);
        ASSERT_TRUE(q.exec("ROLLBACK"));
        reader.close();
    }
    QSqlDatabase::removeDatabase("reader");
    setReportDatabaseWait(kReportDatabaseWait);
    closeReportDatabase();
    ASSERT_TRUE(readReportData(data).ok);
    ASSERT_EQ(data.groups.size(), 1);
    EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 1");
}

// The notices are the program's own texts, told in the bound build's language.
TEST_F(ReportDatabaseTest, NoticesSpeakTheBuildsLanguage)
{
    struct Case
    {
        int build;
        const char *notKept;
        const char *why;
    };
    const Case cases[] = {
        {0x409, "The rows of this report were not kept", "a folder stands in its place."},
        {0xc0a, "Las filas de este informe no se guardaron", "en su lugar hay una carpeta."},
        {0x410, "Le righe di questo report non sono state conservate", "al suo posto c'è una cartella."},
        {0x418, "Rândurile acestui raport nu au fost păstrate", "în locul ei se află un dosar."},
        {0x419, "Строки этого отчёта не сохранены", "на её месте находится папка."},
    };
    const QString folder = QFileInfo(m_folder.path("Data")).path();
    QDir().mkpath(m_folder.path("Data/qnv.db"));
    for (const Case &c : cases) {
        setProgramFolder(QString());
        ASSERT_TRUE(LoadLocalLibrary(c.build)) << std::hex << c.build;
        setProgramFolder(folder);
        const ReportDbResult filled = FillReportDatabase({sampleZone(1)}, {"Zone 1"}, false);
        EXPECT_TRUE(filled.ok) << std::hex << c.build;
        EXPECT_TRUE(filled.notice.startsWith(QString::fromUtf8(c.notKept))) << s(filled.notice);
        EXPECT_TRUE(filled.notice.contains(QString::fromUtf8(c.why))) << s(filled.notice);
    }
    setProgramFolder(QString());
    LoadLocalLibrary(0x409);
    setProgramFolder(folder);
}

TEST(ReportDatabaseNames, DamagedCopyNameSaysWhyAndNeverReplacesAnother)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("qnv.db");
    const QDateTime when(QDate(2026, 12, 14), QTime(1, 2, 3));
    const QString first = damagedDatabaseName(db, when);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("qnv-damaged-20261214-010203.db"));
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(damagedDatabaseName(db, when)).fileName(), QStringLiteral("qnv-damaged-20261214-010203-2.db"));
}

// A disk that fills up keeps the previous print's rows and the file itself: the print goes on
// with a database of its own, the notice says why in plain words with the driver's text as
// detail, and nothing is moved aside.
TEST_F(ReportDatabaseTest, FullDiskIsToldPlainlyAndLosesNothing)
{
    ignoreFileSizeLimitSignal();
    fillAndRead({sampleZone(1)}, false);
    closeReportDatabase();
    const QString db = m_folder.path("Data/qnv.db");
    const QByteArray before = test::fileBytes(db);
    QList<Zone> many;
    for (int i = 1; i <= 400; ++i)
        many << sampleZone(i);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = rlim_t(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ReportDbResult refused = FillReportDatabase(many, {}, false);
    report::Data data;
    const bool read = readReportData(data).ok;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    ASSERT_TRUE(refused.ok) << s(refused.message);
    EXPECT_TRUE(refused.notice.startsWith("The rows of this report were not kept")) << s(refused.notice);
    // Past the file size limit SQLite tells an I/O error (EFBIG), on a full disk that it is full.
    EXPECT_TRUE(refused.notice.contains(": the disk ")) << s(refused.notice);
    EXPECT_TRUE(refused.notice.contains("\n\nDetails: ")) << s(refused.notice);
    ASSERT_TRUE(read);
    EXPECT_EQ(data.groups.size(), 400); // the print's own rows
    EXPECT_TRUE(damagedCopies(m_folder.path("Data")).isEmpty());
    closeReportDatabase();
    EXPECT_EQ(test::fileBytes(db), before);
    ASSERT_TRUE(readReportData(data).ok);
    ASSERT_EQ(data.groups.size(), 1);
    EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 1");
}

TEST_F(ReportDatabaseTest, ReadOnlyFileIsToldPlainlyAndLosesNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    fillAndRead({sampleZone(1)}, false);
    closeReportDatabase();
    const QString db = m_folder.path("Data/qnv.db");
    ASSERT_TRUE(QFile::setPermissions(db, QFileDevice::ReadOwner));
    const ReportDbResult refused = FillReportDatabase({sampleZone(2)}, {"Zone 1"}, false);
    QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(refused.ok) << s(refused.message);
    EXPECT_TRUE(refused.notice.contains("read only")) << s(refused.notice);
    EXPECT_TRUE(refused.notice.contains("\n\nDetails: ")) << s(refused.notice);
    EXPECT_TRUE(damagedCopies(m_folder.path("Data")).isEmpty());
    report::Data data;
    ASSERT_TRUE(readReportData(data).ok);
    EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 2"); // the print's own rows
    closeReportDatabase();
    ASSERT_TRUE(readReportData(data).ok);
    EXPECT_EQ(s(data.groups[0].fields["Title"]), "Office 1");
}

namespace {

// Every row of a table in the order the reports read them.
QList<report::Row> tableRows(const QString &table)
{
    QList<report::Row> out;
    QSqlQuery q(QSqlDatabase::database("QNV"));
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\" WHERE \"Project ID\" = 1 ORDER BY \"Zone ID\"").arg(table)));
    while (q.next()) {
        report::Row row;
        for (int c = 0; c < q.record().count(); ++c)
            row.insert(q.record().fieldName(c), q.value(c).toString());
        out.append(row);
    }
    return out;
}

} // namespace

// The pumps go to their zones through a map: the result is the one of matching each pump
// against every zone row, also where keys repeat (two zone rows of one Zone ID each get the
// pump, in the order the pumps are read), a pump of no zone is left out, and zones of one
// name stay apart.
TEST_F(ReportDatabaseTest, PumpsMatchTheirZonesAsEveryZoneWasScanned)
{
    QList<Zone> zones;
    for (int i = 1; i <= 6; ++i) {
        Zone z = sampleZone(i);
        z.name = QStringLiteral("Same name");
        z.title = i % 2 ? QStringLiteral("Twin") : QStringLiteral("Office %1").arg(i);
        zones << z;
    }
    fillAndRead(zones, false);
    {
        QSqlQuery q(QSqlDatabase::database("QNV"));
        for (const char *sql : {
                 "INSERT INTO \"Zone Table\" (\"Project ID\", \"Zone ID\", \"Title\") VALUES (1, 2, 'Second of 2')",
                 "INSERT INTO \"Zone Table\" (\"Project ID\", \"Zone ID\", \"Title\") VALUES (1, NULL, 'No id')",
                 "INSERT INTO \"Pump Table\" (\"Project ID\", \"Zone ID\", \"Pump ID\", \"Name\") VALUES (1, 2, 2, 'Extra')",
                 "INSERT INTO \"Pump Table\" (\"Project ID\", \"Zone ID\", \"Pump ID\", \"Name\") VALUES (1, 4, 2, 'Fourth')",
                 "INSERT INTO \"Pump Table\" (\"Project ID\", \"Zone ID\", \"Pump ID\", \"Name\") VALUES (1, 99, 1, 'Lost')",
                 "INSERT INTO \"Pump Table\" (\"Project ID\", \"Zone ID\", \"Pump ID\", \"Name\") VALUES (1, NULL, 1, 'Bare')",
             })
            ASSERT_TRUE(q.exec(sql)) << sql;
    }
    report::Data data;
    ASSERT_TRUE(readReportData(data).ok);

    // What scanning every zone for every pump gives.
    QList<report::Group> scanned;
    for (const report::Row &zone : tableRows("Zone Table"))
        scanned.append(report::Group{zone, {}});
    for (const report::Row &pump : tableRows("Pump Table"))
        for (report::Group &g : scanned)
            if (g.fields.value("Zone ID") == pump.value("Zone ID"))
                g.details.append(pump);
    ASSERT_EQ(data.groups.size(), scanned.size());
    for (qsizetype g = 0; g < scanned.size(); ++g) {
        EXPECT_EQ(data.groups[g].fields, scanned[g].fields) << "zone row " << g;
        EXPECT_EQ(data.groups[g].details, scanned[g].details) << "zone row " << g;
    }

    // The same told plainly: both rows of Zone ID 2 carry its two pumps, in the order read.
    ASSERT_EQ(data.groups.size(), 8);
    int rowsOfTwo = 0;
    for (const report::Group &g : data.groups) {
        QStringList names;
        for (const report::Row &p : g.details)
            names << p.value("Name");
        const QString id = g.fields.value("Zone ID");
        if (id == "2") {
            ++rowsOfTwo;
            EXPECT_EQ(names, QStringList({"HP-02", "Extra"})) << s(g.fields.value("Title"));
        } else if (id == "4") {
            EXPECT_EQ(names, QStringList({"HP-04", "Fourth"}));
        } else if (id.isEmpty()) {
            EXPECT_EQ(names, QStringList({"Bare"}));
        } else {
            EXPECT_EQ(names, QStringList({"HP-0" + id})) << s(id);
        }
        EXPECT_FALSE(names.contains("Lost"));
    }
    EXPECT_EQ(rowsOfTwo, 2);
}

// A fill stopped through its progress is rolled back: the previous print's rows stay. A held
// fill reads back at once but counts only once committed; rolled back, it leaves nothing.
TEST_F(ReportDatabaseTest, StoppedOrHeldFillsLeaveThePreviousPrint)
{
    QList<Zone> five;
    for (int i = 1; i <= 5; ++i)
        five << sampleZone(i);
    fillAndRead(five, false);
    QList<Zone> many;
    for (int i = 1; i <= 300; ++i)
        many << sampleZone(100 + i);

    int told = 0;
    const report::Progress stopAt150([&](report::Step step, int done, int total) {
        EXPECT_EQ(step, report::Step::DatabaseFill);
        EXPECT_EQ(done, told++);
        EXPECT_EQ(total, 300);
        return done < 150;
    });
    const ReportDbResult stopped = FillReportDatabase(many, {}, false, stopAt150);
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.message.isEmpty());
    EXPECT_EQ(told, 151);
    report::Data data;
    ASSERT_TRUE(readReportData(data).ok);
    ASSERT_EQ(data.groups.size(), 5);
    EXPECT_EQ(s(data.groups[4].details[0]["Name"]), "HP-05");

    for (const bool commit : {false, true}) {
        const ReportDbResult held = FillReportDatabase(many, {}, false, {}, FillEnd::Hold);
        ASSERT_TRUE(held.ok) << s(held.message);
        ASSERT_TRUE(readReportData(data).ok);
        EXPECT_EQ(data.groups.size(), 300);
        if (commit)
            EXPECT_TRUE(commitReportFill().ok);
        else
            rollBackReportFill();
        closeReportDatabase(); // what the file itself holds
        ASSERT_TRUE(readReportData(data).ok);
        EXPECT_EQ(data.groups.size(), commit ? 300 : 5) << "commit " << commit;
    }
}
