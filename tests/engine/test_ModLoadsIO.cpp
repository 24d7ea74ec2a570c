// Zone files: layout, round trips, the defaults of older versions, damaged files, the
// dialogs' folders and filters.

#include "engine/ModLoadsIO.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "tests/support/fileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quenlo;

namespace {

void writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

void writeLines(const QString &path, const QStringList &lines) { ASSERT_TRUE(writeTextLines(path, lines)); }

// A zone whose every stored field differs from its neighbours'.
Zone sampleZone(int i)
{
    Zone z = makeCompleteZone();
    const double base = 10.0 * (i + 1);
    for (int mode = 0; mode < 2; ++mode)
        for (int period = 0; period < 4; ++period)
            z.gains(period, mode) = base + period + 0.125 * mode + 1e-7 * i;
    z.hours(0) = qint16(900 + i);
    z.hours(1) = qint16(1800 - i);
    z.days = 5.5 + i;
    z.title = QStringLiteral(" Office wing %1, caf\u00e9 \u00b0F ").arg(i); // blanks kept, Windows-1252 letters
    MiniPump &p = *z.pump;
    for (int mode = 0; mode < 2; ++mode) {
        p.efficiency(mode) = 4.1 + mode + i / 10.0;
        p.watts(mode) = 2.345678 + mode + i;
        p.capacity(mode) = 36.5 + mode - i;
        p.flowRate(mode) = 9.0 + mode + i;
        p.plf(mode) = 0.5 + 0.1 * mode;
        p.elt(mode) = 67.0 + 3 * mode;
        p.elf(mode) = 1200.0 + 10 * mode + i;
    }
    p.mfgName = QStringLiteral("Generic");
    p.seriesName = QStringLiteral("GW Water-to-Air");
    p.name = i == 0 ? QStringLiteral("(Select)") : QStringLiteral("GW0%1").arg(24 + 12 * i);
    p.pumpType = qint16(i % 2);
    p.number = qint16(1 + i);
    p.customPump = qint16(i == 2);
    p.setNominalFlow(800 + 400 * i);
    return z;
}

ZoneFile sampleFile(int zones)
{
    ZoneFile f;
    for (int i = 0; i < zones; ++i)
        f.zones.push_back(sampleZone(i));
    f.flowRate = 2.75;
    f.inletTemp = {88.5, 42.25};
    f.activeSeries = QStringLiteral("GenericGX Water-to-Water");
    f.inletLoadAirTemp = {66.0, 71.5};
    f.inletLoadWaterTemp = {54.0, 104.0};
    return f;
}

// What a read gives back for a written zone: the same records, named "Zone 1", "Zone 2", ...
std::vector<Zone> namedAsRead(std::vector<Zone> zones)
{
    for (size_t i = 0; i < zones.size(); ++i)
        zones[i].name = zoneName(int(i) + 1);
    return zones;
}

class ZoneFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("zones"));
    }
    void TearDown() override { setProgramFolder(QString()); }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ZoneFileTest, ThreeZonesRoundTripInAFileOf109Lines)
{
    const ZoneFile written = sampleFile(3);
    ASSERT_TRUE(writeZoneFile(path("plant.zon"), written).ok());

    const QByteArray bytes = test::fileBytes(path("plant.zon"));
    EXPECT_EQ(bytes.count("\r\n"), 109);
    EXPECT_EQ(bytes.count('\n'), 109); // every line ends CR LF
    EXPECT_TRUE(bytes.startsWith("Zone Data File Version 3.0\r\n3\r\n"));
    EXPECT_TRUE(bytes.contains(" Office wing 0, caf\xE9 \xB0"
                               "F \r\n")); // Windows-1252, blanks kept

    const ReadResult<ZoneFile> read = readZoneFile(path("plant.zon"), QStringLiteral("unused"));
    ASSERT_TRUE(read.ok()) << read.outcome.message.toStdString();
    const ZoneFile &r = *read.value;
    EXPECT_EQ(r.version, 3.0);
    EXPECT_EQ(r.zones, namedAsRead(written.zones));
    EXPECT_EQ(r.zones[2].name, GetLocalString(2815) + QStringLiteral(" 3"));
    EXPECT_EQ(r.flowRate, written.flowRate);
    EXPECT_EQ(r.inletTemp, written.inletTemp);
    EXPECT_EQ(r.activeSeries, written.activeSeries);
    EXPECT_EQ(r.inletLoadAirTemp, written.inletLoadAirTemp);
    EXPECT_EQ(r.inletLoadWaterTemp, written.inletLoadWaterTemp);
}

TEST_F(ZoneFileTest, LineCountIsTenPlus33PerZone)
{
    for (int n : {0, 1, 2, 5}) {
        const QStringList lines = zoneFileLines(sampleFile(n));
        EXPECT_EQ(lines.size(), 10 + 33 * n) << n;
        const ReadResult<ZoneFile> back = parseZoneFile(lines, QStringLiteral("x.zon"), QString());
        ASSERT_TRUE(back.ok()) << back.outcome.message.toStdString();
        EXPECT_EQ(back.value->zones.size(), size_t(n));
    }
}

TEST_F(ZoneFileTest, ExtremeNumbersSurviveTheRoundTrip)
{
    ZoneFile f = sampleFile(1);
    f.zones[0].gains(0, 0) = 1.5e-5;
    f.zones[0].gains(1, 0) = -123456789.125;
    f.zones[0].gains(2, 0) = 0.1 + 0.2;
    f.zones[0].hours(0) = 32767;
    f.zones[0].hours(1) = -32768;
    f.zones[0].pump->setNominalFlow(-7.5); // -8
    f.flowRate = std::numeric_limits<double>::max();
    const ReadResult<ZoneFile> back = parseZoneFile(zoneFileLines(f), QStringLiteral("x.zon"), QString());
    ASSERT_TRUE(back.ok()) << back.outcome.message.toStdString();
    EXPECT_EQ(back.value->zones, namedAsRead(f.zones));
    EXPECT_EQ(back.value->flowRate, f.flowRate);
}

// Files of the older versions: the blocks they lack take the defaults.
TEST_F(ZoneFileTest, OlderVersionsTakeTheDefaultsOfTheBlocksTheyLack)
{
    struct Case
    {
        const char *version;
        bool blockB, blockC, blockD;
    };
    const Case cases[] = {
        {"1.0", false, false, false}, {"1.1", true, false, false}, {"2.0", true, true, false},
        {"2.1", true, true, true},    {"3.0", true, true, true},
    };
    const ZoneFile full = sampleFile(2);
    const QStringList lines = zoneFileLines(full);
    const int n = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        QStringList old = lines.mid(0, 2 + 30 * n);
        old[0] = QStringLiteral("Zone Data File Version ") + QLatin1String(c.version);
        if (c.blockB)
            old += lines.mid(2 + 30 * n, 3 * n);
        if (c.blockC)
            old += lines.mid(2 + 33 * n, 3);
        if (c.blockD)
            old += lines.mid(5 + 33 * n, 5);
        const ReadResult<ZoneFile> r = parseZoneFile(old, QStringLiteral("old.zon"), QStringLiteral("MakerSeries A"));
        ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
        const ZoneFile &z = *r.value;
        ASSERT_EQ(z.zones.size(), 2u);
        for (int i = 0; i < n; ++i) {
            const MiniPump &p = *z.zones[size_t(i)].pump;
            EXPECT_EQ(z.zones[size_t(i)].gains(3, 1), full.zones[size_t(i)].gains(3, 1));
            EXPECT_EQ(p.name, full.zones[size_t(i)].pump->name);
            EXPECT_EQ(p.nominalFlow(), c.blockB ? full.zones[size_t(i)].pump->nominalFlow() : 0);
            EXPECT_EQ(p.elf(0), c.blockB ? full.zones[size_t(i)].pump->elf(0) : 0.0);
            EXPECT_EQ(p.elf(1), c.blockB ? full.zones[size_t(i)].pump->elf(1) : 0.0);
        }
        EXPECT_EQ(z.flowRate, c.blockC ? 2.75 : 3.0);
        EXPECT_EQ(z.inletTemp[0], c.blockC ? 88.5 : 85.0);
        EXPECT_EQ(z.inletTemp[1], c.blockC ? 42.25 : 50.0);
        EXPECT_EQ(z.activeSeries, c.blockD ? full.activeSeries : QStringLiteral("MakerSeries A"));
        EXPECT_EQ(z.inletLoadAirTemp, (c.blockD ? full.inletLoadAirTemp : std::array<double, 2>{67.0, 70.0}));
        EXPECT_EQ(z.inletLoadWaterTemp, (c.blockD ? full.inletLoadWaterTemp : std::array<double, 2>{55.0, 100.0}));
    }
}

TEST_F(ZoneFileTest, ZeroZonesStillSetTheDesignConditions)
{
    const ZoneFile f = sampleFile(0);
    const ReadResult<ZoneFile> r = parseZoneFile(zoneFileLines(f), QStringLiteral("empty.zon"), QString());
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.value->zones.empty());
    EXPECT_EQ(r.value->flowRate, 2.75);
    EXPECT_EQ(r.value->activeSeries, f.activeSeries);
}

TEST_F(ZoneFileTest, NumberLinesFollowTheLeadingNumberRule)
{
    QStringList lines = zoneFileLines(sampleFile(1));
    lines[2] = QStringLiteral("  12.5 kBtu/h"); // gains(0, 0): blanks skipped, text after the number ignored
    lines[3] = QString();                       // an empty line reads 0
    lines[4] = QStringLiteral(".5");
    lines[5] = QStringLiteral("-1.5E+02");
    lines[10] = QStringLiteral("2.5"); // hours(0): half to even
    lines[11] = QStringLiteral("3.5"); // hours(1)
    const ReadResult<ZoneFile> r = parseZoneFile(lines, QStringLiteral("x.zon"), QString());
    ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
    const Zone &z = r.value->zones[0];
    EXPECT_EQ(z.gains(0, 0), 12.5);
    EXPECT_EQ(z.gains(1, 0), 0.0);
    EXPECT_EQ(z.gains(2, 0), 0.5);
    EXPECT_EQ(z.gains(3, 0), -150.0);
    EXPECT_EQ(z.hours(0), 2);
    EXPECT_EQ(z.hours(1), 4);
}

// Every damaged file is refused with a message naming it; nothing is handed back.
TEST_F(ZoneFileTest, DamagedFilesAreRefusedWithAMessageNamingTheFile)
{
    const QStringList good = zoneFileLines(sampleFile(2));
    struct Case
    {
        const char *what;
        QStringList lines;
        const char *expected; // a piece of the message
    };
    auto edited = [&](int line, const QString &text) {
        QStringList l = good;
        l[line] = text;
        return l;
    };
    const Case cases[] = {
        {"truncated", good.mid(0, 50), "ends too early"},
        {"truncated in block D", good.mid(0, good.size() - 1), "ends too early"},
        {"count larger than the zones", edited(1, QStringLiteral("3")), "line"},
        {"count smaller than the zones", edited(1, QStringLiteral("1")), ""},
        {"negative count", edited(1, QStringLiteral("-1")), "negative"},
        {"count out of range", edited(1, QStringLiteral("40000")), "out of range"},
        {"text where a number stands", edited(2, QStringLiteral("Office")), "a number was expected"},
        {"whole number out of range", edited(10, QStringLiteral("32768")), "out of range"},
        {"number beyond double", edited(2, QStringLiteral("1e999")), "out of range"},
        {"nominal flow out of range", edited(2 + 30 * 2, QStringLiteral("1e6")), "out of range"},
        {"newer version", edited(0, QStringLiteral("Zone Data File Version 3.5")), "version"},
        {"no version", edited(0, QStringLiteral("Something else")), "version"},
        {"lines after the end", good + QStringList{QStringLiteral("stray")}, "more lines"},
        {"empty file", QStringList{}, "ends too early"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult<ZoneFile> r = parseZoneFile(c.lines, QStringLiteral("damaged.zon"), QString());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.outcome.status, FileOutcome::Failed);
        EXPECT_TRUE(r.outcome.message.contains(QStringLiteral("damaged.zon"))) << r.outcome.message.toStdString();
        EXPECT_TRUE(r.outcome.message.contains(QLatin1String(c.expected))) << r.outcome.message.toStdString();
    }
    // Trailing empty lines are no damage.
    EXPECT_TRUE(parseZoneFile(good + QStringList{QString(), QString()}, QStringLiteral("x.zon"), QString()).ok());
}

// Zone files are in the code page of the bound build, never guessed to be UTF-8: UTF-16
// (NUL bytes) is refused naming the line; UTF-8 reads as Windows-1252 text and saves back
// byte for byte.
TEST_F(ZoneFileTest, FilesAreReadInTheCodePageWithoutGuessing)
{
    const QString text = zoneFileLines(sampleFile(1)).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray utf16;
    utf16.append("\xFF\xFE", 2);
    for (QChar c : text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    const struct
    {
        const char *what;
        QByteArray bytes;
    } refused[] = {{"UTF-16 with mark", utf16}, {"UTF-16 without mark", utf16.mid(2)}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        writeBytes(path("foreign.zon"), c.bytes);
        const ReadResult<ZoneFile> r = readZoneFile(path("foreign.zon"), QString());
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.outcome.message.startsWith(QStringLiteral("foreign.zon, line 1: the line holds a NUL byte")))
            << r.outcome.message.toStdString();
    }
    for (const QByteArray &bytes : {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text.toUtf8()}) {
        writeBytes(path("utf8.zon"), bytes);
        const ReadResult<ZoneFile> r = readZoneFile(path("utf8.zon"), QString());
        ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
        EXPECT_EQ(r.value->zones[0].title, QString::fromLatin1(sampleFile(1).zones[0].title.toUtf8()));
        ASSERT_TRUE(writeZoneFile(path("again.zon"), *r.value).ok());
        const QByteArray again = test::fileBytes(path("again.zon"));
        EXPECT_EQ(again.mid(again.indexOf('\n')), bytes.mid(bytes.indexOf('\n'))); // line 1 is written anew
    }
    // The same text in Windows-1252, with LF line ends only, reads.
    writeBytes(path("plain.zon"), encodeText(text).replace("\r\n", "\n"));
    EXPECT_TRUE(readZoneFile(path("plain.zon"), QString()).ok());
}

TEST_F(ZoneFileTest, MissingFileIsReported)
{
    const ReadResult<ZoneFile> r = readZoneFile(path("nothing.zon"), QString());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.outcome.status, FileOutcome::Missing);
    EXPECT_TRUE(r.outcome.message.contains(QStringLiteral("nothing.zon")));
}

TEST_F(ZoneFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    ASSERT_TRUE(writeZoneFile(path("keep.zon"), sampleFile(2)).ok());
    const QByteArray before = test::fileBytes(path("keep.zon"));

    ZoneFile bad = sampleFile(3);
    bad.zones[1].gains(2, 1) = std::numeric_limits<double>::quiet_NaN();
    const FileOutcome w = writeZoneFile(path("keep.zon"), bad);
    EXPECT_EQ(w.status, FileOutcome::Failed);
    EXPECT_TRUE(w.message.contains(QStringLiteral("keep.zon")));
    EXPECT_EQ(test::fileBytes(path("keep.zon")), before);

    // A folder that does not exist.
    const FileOutcome w2 = writeZoneFile(path("no/such/folder/x.zon"), sampleFile(1));
    EXPECT_EQ(w2.status, FileOutcome::Failed);
    EXPECT_FALSE(w2.message.isEmpty());
}

TEST_F(ZoneFileTest, ATextWithALineBreakCannotShiftTheLayout)
{
    ZoneFile f = sampleFile(1);
    f.zones[0].title = QStringLiteral("two\r\nlines");
    const QStringList lines = zoneFileLines(f);
    EXPECT_EQ(lines.size(), 43);
    const ReadResult<ZoneFile> r = parseZoneFile(lines, QStringLiteral("x.zon"), QString());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->zones[0].title, QStringLiteral("two lines"));
}

TEST_F(ZoneFileTest, FolderBookkeepingIsRelativeToTheProgramFolder)
{
    const QString a = dir.path();
    QDir(a).mkpath(QStringLiteral("zones/old"));
    QTemporaryDir outside;
    QDir(outside.path()).mkpath(QStringLiteral("x"));
    const QByteArray outsideX = QFileInfo(outside.path() + QStringLiteral("/x")).canonicalFilePath().toUtf8();
    const QByteArray besideA = QDir::cleanPath(a + QStringLiteral("2")).toUtf8();
    struct Case
    {
        QString chosen;
        const char *file;
        const char *folder;
    };
    const Case cases[] = {
        {a + QStringLiteral("/zones/Plant.zon"), "Plant.zon", "zones"},
        {a + QStringLiteral("/Plant.zon"), "Plant.zon", ""},
        {a + QStringLiteral("/zones/old/Plant.zon"), "Plant.zon", "zones/old"},
        // Outside the program folder the folder is recorded whole.
        {outside.path() + QStringLiteral("/x/Plant.zon"), "Plant.zon", outsideX.constData()},
        // A folder whose name merely begins with the program folder's is outside it.
        {a + QStringLiteral("2/Plant.zon"), "Plant.zon", besideA.constData()},
        {a + QStringLiteral("/zones/../Plant.zon"), "Plant.zon", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        const ZoneFileFolders f = zoneFileFolders(a, c.chosen);
        EXPECT_EQ(f.workingZoneFile, QLatin1String(c.file));
        EXPECT_EQ(f.workingZoneDirectory, QLatin1String(c.folder));
    }
}

TEST_F(ZoneFileTest, DialogStartFolderAndProposedName)
{
    const QString a = dir.path();
    struct Case
    {
        ZoneDialogKind kind;
        bool check;
        const char *dir;
        const char *file;
        const char *windowFile;
        QString folder;
        QString name;
    };
    const QString untitled = GetLocalString(1204) + QStringLiteral(".zon");
    const Case cases[] = {
        {ZoneDialogKind::Save, false, "", "", "Plant.qnv", a + QStringLiteral("/zones"), QStringLiteral("Plant.zon")},
        {ZoneDialogKind::Save, false, "", "", "", a + QStringLiteral("/zones"), untitled},
        {ZoneDialogKind::Save, false, "", "", "Plant", a + QStringLiteral("/zones"), QStringLiteral("Plant.zon")},
        {ZoneDialogKind::Save, false, "", "", "my.plant.qnv", a + QStringLiteral("/zones"), QStringLiteral("my.zon")},
        {ZoneDialogKind::Open, false, "", "", "Plant.qnv", a + QStringLiteral("/zones"), QString()},
        {ZoneDialogKind::Open, true, "zones/old", "A.zon", "", a + QStringLiteral("/zones/old"),
         QStringLiteral("A.zon")},
        {ZoneDialogKind::Save, true, "", "A.zon", "Plant.qnv", a, QStringLiteral("A.zon")},
    };
    for (const Case &c : cases) {
        const ZoneDialogStart s = zoneDialogStart(c.kind, c.check, QLatin1String(c.dir), QLatin1String(c.file),
                                                  QLatin1String(c.windowFile));
        EXPECT_EQ(QDir::cleanPath(s.folder), QDir::cleanPath(c.folder));
        EXPECT_EQ(s.fileName, c.name);
    }
    // The file a project names, found without regard to case.
    writeLines(path("zones/Plant.ZON"), zoneFileLines(sampleFile(0)));
    EXPECT_EQ(zoneFilePath(QStringLiteral("zones"), QStringLiteral("plant.zon")), path("zones/Plant.ZON"));
    EXPECT_EQ(zoneFilePath(QStringLiteral("zones"), QStringLiteral("other.zon")), path("zones/other.zon"));
}

TEST_F(ZoneFileTest, ZoneFileOutsideTheProgramFolderIsFoundAgain)
{
    QTemporaryDir outside;
    const QString folder = QFileInfo(outside.path()).canonicalFilePath();
    const QString file = folder + QStringLiteral("/Plant.zon");
    writeLines(file, zoneFileLines(sampleFile(1)));
    const ZoneFileFolders f = zoneFileFolders(dir.path(), file);
    EXPECT_EQ(zoneFilePath(f.workingZoneDirectory, f.workingZoneFile), file);
    EXPECT_EQ(zoneDialogStart(ZoneDialogKind::Open, true, f.workingZoneDirectory, f.workingZoneFile, QString()).folder,
              folder);

    // The recorded folder is gone (the job was copied elsewhere): the file beside the project is taken.
    QTemporaryDir moved;
    writeLines(moved.path() + QStringLiteral("/plant.ZON"), zoneFileLines(sampleFile(1)));
    EXPECT_EQ(zoneFilePath(QStringLiteral("/no/such/folder"), QStringLiteral("Plant.zon"), moved.path()),
              moved.path() + QStringLiteral("/plant.ZON"));
    // Found nowhere: the recorded path, so the caller's message names it.
    EXPECT_EQ(zoneFilePath(QStringLiteral("/no/such/folder"), QStringLiteral("Plant.zon"), dir.path()),
              QStringLiteral("/no/such/folder/Plant.zon"));
}

TEST(DialogFilters, OldFormAndQtForm)
{
    EXPECT_STREQ(kZoneFileFilter, "All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Zone Files (*.zon)|*.zon");
    EXPECT_EQ(qtFileDialogFilter(QLatin1String(kZoneFileFilter)),
              QStringLiteral("All Files (*);;Text Files (*.txt);;Zone Files (*.zon)"));
    EXPECT_EQ(qtSelectedFileDialogFilter(QLatin1String(kZoneFileFilter), kZoneFileFilterIndex),
              QStringLiteral("Zone Files (*.zon)"));
    EXPECT_EQ(qtFileDialogFilters(QLatin1String(kTraneFileFilter)),
              (QStringList{QStringLiteral("Trane Files (*.gt*)"), QStringLiteral("Trane 700 Files (*.gt1)"),
                           QStringLiteral("Trane System Analyzer Files (*.gth)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(qtSelectedFileDialogFilter(QLatin1String(kTraneFileFilter), 9), QStringLiteral("Trane Files (*.gt*)"));
}

// Hand-made files as another program or an older version wrote them.
TEST(ZoneFileFixtures, CurrentAndOldestVersion)
{
    const QString data = qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/tests/engine/data/");
    const ReadResult<ZoneFile> now = readZoneFile(data + QStringLiteral("three-zones.zon"), QStringLiteral("unused"));
    ASSERT_TRUE(now.ok()) << now.outcome.message.toStdString();
    const ZoneFile &z = *now.value;
    ASSERT_EQ(z.zones.size(), 3u);
    EXPECT_EQ(z.zones[1].title, QStringLiteral("Caf\u00e9 \u00b0 north"));
    EXPECT_EQ(z.zones[1].gains(3, 1), 27.0);
    EXPECT_EQ(z.zones[0].hours(1), 1500);
    EXPECT_EQ(z.zones[0].pump->efficiency(0), 4.98);
    EXPECT_EQ(z.zones[0].pump->nominalFlow(), 1200);
    EXPECT_EQ(z.zones[1].pump->pumpType, 1);
    EXPECT_EQ(z.zones[2].pump->customPump, 1);
    EXPECT_EQ(z.zones[2].title, QString());
    EXPECT_EQ(z.activeSeries, QStringLiteral("GenericGW Water-to-Air"));
    EXPECT_EQ(z.inletLoadWaterTemp[1], 100.0);

    const ReadResult<ZoneFile> old
        = readZoneFile(data + QStringLiteral("two-zones-1.0.zon"), QStringLiteral("GenericGW Water-to-Air"));
    ASSERT_TRUE(old.ok()) << old.outcome.message.toStdString();
    EXPECT_EQ(old.value->version, 1.0);
    ASSERT_EQ(old.value->zones.size(), 2u);
    EXPECT_EQ(old.value->zones[1].pump->name, QStringLiteral("GX048"));
    EXPECT_EQ(old.value->zones[1].pump->elf(0), 0.0);
    EXPECT_EQ(old.value->flowRate, 3.0);
    EXPECT_EQ(old.value->activeSeries, QStringLiteral("GenericGW Water-to-Air"));
}

TEST_F(ZoneFileTest, ACountTheFileCannotHoldIsRefusedBeforeAnythingIsRead)
{
    // A header declaring far more zones than a few short lines can hold.
    const struct
    {
        const char *count;
        const char *expected;
    } cases[] = {
        {"1000000", "out of range"},
        {"30000", "ends too early for the 30000 zones"},
        {"3", "ends too early for the 3 zones"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        writeBytes(path("huge.zon"), QByteArray("Zone Data File Version 3.0\r\n") + c.count + "\r\n1\r\n2\r\n3\r\n");
        const ReadResult<ZoneFile> r = readZoneFile(path("huge.zon"), QString());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.outcome.status, FileOutcome::Failed);
        EXPECT_TRUE(r.outcome.message.contains(QStringLiteral("huge.zon, line 2"))) << r.outcome.message.toStdString();
        EXPECT_TRUE(r.outcome.message.contains(QLatin1String(c.expected))) << r.outcome.message.toStdString();
    }
    // A version 1.0 file needs 30 lines a zone only: exactly that much reads.
    QStringList old = zoneFileLines(sampleFile(2)).mid(0, 2 + 60);
    old[0] = QStringLiteral("Zone Data File Version 1.0");
    writeLines(path("old.zon"), old);
    EXPECT_TRUE(readZoneFile(path("old.zon"), QString()).ok());
}

TEST_F(ZoneFileTest, ADamagedFileIsToldFromAMissingOne)
{
    // A project opening its zone file tells the two apart by the status.
    writeLines(path("cut.zon"), zoneFileLines(sampleFile(2)).mid(0, 40));
    writeBytes(path("binary.zon"),
               QByteArray("\x7F"
                          "ELF\0\0\0",
                          7));
    const struct
    {
        const char *file;
        FileOutcome::Status status;
    } cases[] = {
        {"cut.zon", FileOutcome::Failed},
        {"binary.zon", FileOutcome::Failed},
        {"missing.zon", FileOutcome::Missing},
        {"zones", FileOutcome::Missing}, // a folder
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const ReadResult<ZoneFile> r = readZoneFile(path(QLatin1String(c.file)), QString());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.outcome.status, c.status);
        EXPECT_TRUE(r.outcome.message.contains(QLatin1String(c.file))) << r.outcome.message.toStdString();
    }
}

// A zone file saved with CR alone between its lines is one long line read at LF: refused
// at line 1 saying its lines could not be read, not taken for an unknown version.
TEST_F(ZoneFileTest, AFileWhoseLinesEndInCRAloneIsRefusedSayingSo)
{
    ASSERT_TRUE(writeZoneFile(path("plant.zon"), sampleFile(2)).ok());
    ASSERT_TRUE(readZoneFile(path("plant.zon"), QString()).ok());
    writeBytes(path("plant.zon"), test::fileBytes(path("plant.zon")).replace("\r\n", "\r"));
    const ReadResult<ZoneFile> r = readZoneFile(path("plant.zon"), QString());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.outcome.status, FileOutcome::Failed);
    EXPECT_EQ(r.outcome.message.toStdString(),
              QStringLiteral("plant.zon, line 1: %1.").arg(loneCarriageReturnText()).toStdString());
}
