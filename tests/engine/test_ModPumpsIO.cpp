// The heat pump library files: pump list and series file layouts, round trips, the
// defaults of files older than 1.1, damaged files, and the loads windows' and the
// editor's procedures over them.

#include "engine/ModPumpsIO.h"
#include "engine/errors.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "tests/support/fileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace quenlo;

namespace {

// Builds a maker entry with `series` series, each text derived from the name and index so a
// read-back can be compared field by field; for "Alpha" with 2 series the series names are "Alpha
// Series 0" and "Alpha Series 1", the file names "Alpha0" and "Alpha1", and the dates one day
// apart.
std::shared_ptr<PumpList> manufacturer(const QString &name, int series)
{
    auto m = std::make_shared<PumpList>();
    m->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    m->mfgInfo->mfgName = name;
    m->mfgInfo->addressLine1 = name + QStringLiteral(" Road 1");
    // The empty second address line checks that an empty text keeps its own line rather than
    // shifting the lines after it.
    m->mfgInfo->addressLine2 = QString();
    // Ö is held by both Windows-1250 and Windows-1252, so the country never causes a refusal in
    // the code page cases.
    m->mfgInfo->country = QStringLiteral("Österreich");
    m->mfgInfo->phone = QStringLiteral("+43 1 234");
    // seriesCount decides how many series lines are written; slots from seriesCount up stay empty,
    // which the round trip checks up to 36.
    m->seriesCount = qint16(series);
    for (int j = 0; j < series; ++j) {
        auto s = std::make_shared<PumpSeriesInfo>();
        s->seriesName = QStringLiteral("%1 Series %2").arg(name).arg(j);
        s->FileName = QStringLiteral("%1%2").arg(name).arg(j);
        s->currentDate = QDate(2008, 12, 18).addDays(j);
        // seriesInfo(j) returns an assignable slot, filled here in index order.
        m->seriesInfo(j) = s;
    }
    return m;
}

// A complete pump whose every written field holds a value of its own.
std::shared_ptr<pump> samplePump(int i)
{
    // makeCompletePump supplies every sub-record, so the assignments below never reach through an
    // empty pointer.
    auto p = makeCompletePump();
    p->name = QStringLiteral("HP-%1").arg(i);
    // pumpType alternates 0 and 1, so neighbouring pumps differ in it.
    p->pumpType = qint16(i % 2);
    p->nominalFlow = 400.5 * (i + 1);
    // Every value comes from one counter stepping by 0.125, a binary fraction, so each field is
    // distinct and exact: pump 0 starts at 1.125 and pump 1 at 1001.125. The exact EXPECT_EQ
    // checks then catch any field written to the wrong line or rounded.
    double v = 1.0 + i * 1000.0;
    auto next = [&v] { return v += 0.125; };
    // Six ewt slots, three flow rates in each, two heat modes per flow rate: the slots the file
    // holds.
    for (int j = 0; j < 6; ++j) {
        p->ewt(j)->temperature = next();
        for (int m = 0; m < 3; ++m) {
            p->ewt(j)->flowRate(m)->flowRate = next();
            for (int h = 0; h < 2; ++h) {
                p->ewt(j)->flowRate(m)->HeatMode(h)->capacity = next();
                p->ewt(j)->flowRate(m)->HeatMode(h)->watts = next();
            }
        }
    }
    coefficients &c = *p->coefficients;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 2; ++b) {
            // capacity and watts are filled only in rows 0 to 2, while the four correction
            // matrices also get row 3; the version tests show row 3 of capacityCorrection and
            // wattsCorrection defaulting to zero when a file has no second record.
            if (a < 3) {
                // The signs and the scales 1e-5, 1e-7 and 1e-3 give negative values and values
                // with many significant digits, so a writer that drops a sign or shortens digits
                // fails the round trip.
                c.capacity(a, b) = -next() * 1e-5;
                c.watts(a, b) = next() * 1e-7;
            }
            c.capacityCorrection(a, b) = next() * 1e-3;
            c.wattsCorrection(a, b) = -next();
            c.capacityFlowCorrection(a, b) = next();
            c.wattsFlowCorrection(a, b) = next();
        }
    // Five rows of eat and elf with two columns each; slot 5 of each stays empty.
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 2; ++b) {
            p->eat(a)->temperature(b) = next();
            p->eat(a)->capacityCorrection(b) = next();
            p->eat(a)->wattsCorrection(b) = next();
            p->elf(a)->percent(b) = next();
            p->elf(a)->capacityCorrection(b) = next();
            p->elf(a)->wattsCorrection(b) = next();
        }
    // flowCf is 2 by 2; row 0 comes from a pump's first record and row 1 from its second, as the
    // version tests show.
    for (int k = 0; k < 2; ++k)
        for (int b = 0; b < 2; ++b)
            p->flowCf(k, b) = next();
    return p;
}

// Compares every field samplePump fills, exactly, since each double must survive writing and
// reading bit for bit; maker and series records are left to the callers.
void expectSamePumpData(const pump &a, const pump &b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.pumpType, b.pumpType);
    EXPECT_EQ(a.nominalFlow, b.nominalFlow);
    EXPECT_EQ(a.flowCf, b.flowCf);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(a.ewt(j)->temperature, b.ewt(j)->temperature);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(a.ewt(j)->flowRate(m)->flowRate, b.ewt(j)->flowRate(m)->flowRate);
            for (int h = 0; h < 2; ++h) {
                EXPECT_EQ(a.ewt(j)->flowRate(m)->HeatMode(h)->capacity, b.ewt(j)->flowRate(m)->HeatMode(h)->capacity);
                EXPECT_EQ(a.ewt(j)->flowRate(m)->HeatMode(h)->watts, b.ewt(j)->flowRate(m)->HeatMode(h)->watts);
            }
        }
    }
    // Both pumps must leave ewt(6) empty, so a reader that made a seventh slot fails here.
    EXPECT_EQ(a.ewt(6), nullptr);
    EXPECT_EQ(b.ewt(6), nullptr);
    const coefficients &ca = *a.coefficients, &cb = *b.coefficients;
    // The coefficient matrices are compared whole, including the row 3 entries of capacity and
    // watts that samplePump leaves as made.
    EXPECT_EQ(ca.capacity, cb.capacity);
    EXPECT_EQ(ca.watts, cb.watts);
    EXPECT_EQ(ca.capacityCorrection, cb.capacityCorrection);
    EXPECT_EQ(ca.wattsCorrection, cb.wattsCorrection);
    EXPECT_EQ(ca.capacityFlowCorrection, cb.capacityFlowCorrection);
    EXPECT_EQ(ca.wattsFlowCorrection, cb.wattsFlowCorrection);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(a.eat(r)->temperature, b.eat(r)->temperature);
        EXPECT_EQ(a.eat(r)->capacityCorrection, b.eat(r)->capacityCorrection);
        EXPECT_EQ(a.eat(r)->wattsCorrection, b.eat(r)->wattsCorrection);
        EXPECT_EQ(a.elf(r)->percent, b.elf(r)->percent);
        EXPECT_EQ(a.elf(r)->capacityCorrection, b.elf(r)->capacityCorrection);
        EXPECT_EQ(a.elf(r)->wattsCorrection, b.elf(r)->wattsCorrection);
    }
}

// The first address line has leading and trailing spaces, so the round trip shows texts are
// neither trimmed on writing nor on reading.
PumpManufacturerInfo sampleMfg()
{
    PumpManufacturerInfo m;
    m.mfgName = QStringLiteral("Maker");
    m.addressLine1 = QStringLiteral("  1 Main Street  ");
    m.addressLine2 = QStringLiteral("Suite 5");
    m.country = QStringLiteral("USA");
    m.phone = QStringLiteral("555-0100");
    return m;
}

// FileName differs from the series name: the series file's header line uses the maker and series
// names, while FileName gets a line of its own.
PumpSeriesInfo sampleSeries()
{
    PumpSeriesInfo s;
    s.seriesName = QStringLiteral("Series A");
    s.FileName = QStringLiteral("MakerA");
    s.currentDate = QDate(2008, 12, 18);
    return s;
}

// Pumps 0 to n-1 each hold their own values, so a reader that mixes up pump order fails the
// comparison.
std::vector<std::shared_ptr<pump>> samplePumps(int n)
{
    std::vector<std::shared_ptr<pump>> v;
    for (int i = 0; i < n; ++i)
        v.push_back(samplePump(i));
    return v;
}

// Each test runs against a fresh temporary folder set as the program folder, so pumpListPath and
// seriesFilePath resolve inside it and no test sees another's files.
class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp and gtest skips the test body.
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        // seriesFilePath resolves names inside this pumps subfolder, as
        // SeriesNamesMustBePlainBaseNames shows, so it is made before any test writes a series.
        QDir(dir.path()).mkpath(QStringLiteral("pumps"));
    }
    // Clears the program folder so nothing later resolves into the temporary folder, which
    // QTemporaryDir removes when the fixture is destroyed.
    void TearDown() override { setProgramFolder(QString()); }
    QString pumpsPath(const QString &name) const { return dir.filePath(QStringLiteral("pumps/") + name); }
    // Writes n sample pumps to pumps/<fileName>.hpd with the series FileName set to match; a
    // failed ASSERT in this void helper returns only from the helper, not from the test.
    void writeSeries(const QString &fileName, int n)
    {
        PumpSeriesInfo s = sampleSeries();
        s.FileName = fileName;
        ASSERT_TRUE(writeSeriesFile(pumpsPath(fileName + QStringLiteral(".hpd")), sampleMfg(), s, samplePumps(n)).ok());
    }

    QTemporaryDir dir;
};

} // namespace

// ---- pump list

TEST_F(LibraryTest, PumpListRoundTrip)
{
    // Makers with 3, 0 and 36 series cover a plain entry, one without series and one at the
    // largest count the reader accepts.
    const std::vector<std::shared_ptr<PumpList>> list{manufacturer(QStringLiteral("Alpha"), 3),
                                                      manufacturer(QStringLiteral("Beta"), 0),
                                                      manufacturer(QStringLiteral("Gamma"), 36)};
    ASSERT_TRUE(writePumpListFile(pumpListPath(), list).ok());
    const auto lines = readTextLines(pumpListPath());
    ASSERT_TRUE(lines);
    // Two lines for header and maker count, then seven per maker and three per series: 2 + 16 + 7
    // + 115 = 140 lines.
    EXPECT_EQ(lines->size(), 2 + (7 + 3 * 3) + 7 + (7 + 3 * 36));
    EXPECT_EQ(lines->at(0), QStringLiteral("Pump List File Version 3.0"));
    EXPECT_EQ(lines->at(11), QStringLiteral("#2008-12-18#"));

    const ReadResult<PumpListData> r = readPumpListFile(pumpListPath());
    ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
    ASSERT_EQ(r.value->manufacturers.size(), 3u);
    // 3 + 0 + 36 series.
    EXPECT_EQ(r.value->totalSeriesCount(), 39);
    for (size_t i = 0; i < 3; ++i) {
        const PumpList &a = *list[i], &b = *r.value->manufacturers[i];
        EXPECT_EQ(a.mfgInfo->mfgName, b.mfgInfo->mfgName);
        EXPECT_EQ(a.mfgInfo->addressLine1, b.mfgInfo->addressLine1);
        EXPECT_EQ(a.mfgInfo->addressLine2, b.mfgInfo->addressLine2);
        EXPECT_EQ(a.mfgInfo->country, b.mfgInfo->country);
        EXPECT_EQ(a.mfgInfo->phone, b.mfgInfo->phone);
        ASSERT_EQ(a.seriesCount, b.seriesCount);
        for (int j = 0; j < a.seriesCount; ++j) {
            EXPECT_EQ(a.seriesInfo(j)->seriesName, b.seriesInfo(j)->seriesName);
            EXPECT_EQ(a.seriesInfo(j)->FileName, b.seriesInfo(j)->FileName);
            EXPECT_EQ(a.seriesInfo(j)->currentDate, b.seriesInfo(j)->currentDate);
        }
        // Slots past a maker's seriesCount, up to the limit of 36, must read back as empty.
        for (int j = a.seriesCount; j < 36; ++j)
            EXPECT_EQ(b.seriesInfo(j), nullptr);
    }
}

TEST_F(LibraryTest, OneManufacturerWithoutSeriesWritesNineLines)
{
    // pumpListFileLines builds the file's lines in memory, so the exact layout can be compared
    // without reading a file.
    const auto lines = pumpListFileLines({manufacturer(QStringLiteral("Solo"), 0)});
    ASSERT_TRUE(lines);
    // Header, maker count, then a blank line, name, two address lines, country, phone and a series
    // count of 0, with no series lines after it.
    EXPECT_EQ(*lines,
              (QStringList{QStringLiteral("Pump List File Version 3.0"), QStringLiteral("1"), QString(),
                           QStringLiteral("Solo"), QStringLiteral("Solo Road 1"), QString(),
                           QStringLiteral("Österreich"), QStringLiteral("+43 1 234"), QStringLiteral("0")}));
}

// The pump list and a series file write a maker's texts as the code page writes them
// (Windows-1250: ş for ș) and a series file's name only as it is, since the name finds the
// file again; a text the code page cannot hold at all is refused, never written as "?".
TEST_F(LibraryTest, TextsTheCodePageCannotHoldAreRefusedNamesAsTheyAre)
{
    // Each case pairs a code page with a maker name and a series file name; makerRead is the name
    // expected back, or null when both writers must refuse, and named is how the refusal text
    // begins after the file name.
    const struct
    {
        int codePage;
        const char16_t *maker;
        const char16_t *fileName;
        const char16_t *makerRead; // nullptr: refused
        const char *named;         // what the refusal names
    } cases[] = {
        {1250, u"\u0218tefan", u"Stefan0", u"\u015Etefan", ""},
        {1250, u"Stefan", u"Bra\u0219ov", nullptr, "line 11 would hold the characters \u0219 (U+0219)"},
        {1250, u"Stefan \u014B", u"Stefan0", nullptr, "line 4 would hold the characters \u014B (U+014B)"},
        {1252, u"\u017Buk", u"Zuk0", nullptr, "line 4 would hold the characters \u017B (U+017B)"},
    };
    for (const auto &c : cases) {
        const QString maker = QString::fromUtf16(c.maker);
        SCOPED_TRACE(maker.toStdString());
        // The code page is set for this iteration only, so each case starts from its own.
        const ScopedTextCodePage codePage(c.codePage);
        const auto list = manufacturer(maker, 1);
        list->seriesInfo(0)->FileName = QString::fromUtf16(c.fileName);
        // Removing the list first lets the exists check below show that a refused write leaves no
        // file, rather than finding the previous case's file.
        QFile::remove(pumpListPath());
        const FileOutcome listWritten = writePumpListFile(pumpListPath(), {list});
        // The series file gets the same maker and series, so it must refuse exactly when the list
        // does.
        const FileOutcome seriesWritten
            = writeSeriesFile(pumpsPath(QStringLiteral("s.hpd")), *list->mfgInfo, *list->seriesInfo(0), samplePumps(1));
        if (!c.makerRead) {
            EXPECT_FALSE(listWritten.ok());
            EXPECT_TRUE(listWritten.message.startsWith(QStringLiteral("PumpList.qnv was not written: ")
                                                       + QString::fromUtf8(c.named)))
                << listWritten.message.toStdString();
            EXPECT_FALSE(QFile::exists(pumpListPath()));
            EXPECT_FALSE(seriesWritten.ok());
            continue;
        }
        ASSERT_TRUE(listWritten.ok()) << listWritten.message.toStdString();
        ASSERT_TRUE(seriesWritten.ok()) << seriesWritten.message.toStdString();
        const ReadResult<PumpListData> read = readPumpListFile(pumpListPath());
        ASSERT_TRUE(read.ok()) << read.outcome.message.toStdString();
        // In the first case Ș comes back as Ş, the form Windows-1250 writes, while the file name
        // Stefan0 comes back unchanged.
        EXPECT_EQ(read.value->manufacturers[0]->mfgInfo->mfgName, QString::fromUtf16(c.makerRead));
        EXPECT_EQ(read.value->manufacturers[0]->seriesInfo(0)->FileName, QString::fromUtf16(c.fileName));
    }
}

TEST_F(LibraryTest, PumpListEdgeForms)
{
    QStringList lines = *pumpListFileLines({manufacturer(QStringLiteral("A"), 1)});
    lines[0] = QStringLiteral("anything at all"); // the header is never examined
    // A date with a time of day is accepted and the time dropped.
    lines[11] = QStringLiteral("#2008-12-18 10:30:00#");
    const ReadResult<PumpListData> r = parsePumpListFile(lines, QStringLiteral("PumpList.qnv"));
    ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.value->manufacturers[0]->seriesInfo(0)->currentDate, QDate(2008, 12, 18));

    // A header and a zero count form a complete file with no makers.
    const ReadResult<PumpListData> empty
        = parsePumpListFile({QStringLiteral("Pump List File Version 3.0"), QStringLiteral("0")}, QStringLiteral("p"));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value->manufacturers.empty());
}

TEST_F(LibraryTest, DamagedPumpListsAreRefused)
{
    // Maker A with two series and B with one give 2 + 13 + 10 = 25 lines: index 1 is the maker
    // count, index 8 A's series count and index 11 A's first series date.
    const QStringList good
        = *pumpListFileLines({manufacturer(QStringLiteral("A"), 2), manufacturer(QStringLiteral("B"), 1)});
    // Returns a copy of good with one line replaced, so each case damages a single line.
    auto edited = [&](int line, const QString &text) {
        QStringList l = good;
        l[line] = text;
        return l;
    };
    // The expected message names the limit of 36, although the file would also end three lines
    // short of a 37th series.
    QStringList tooMany = *pumpListFileLines({manufacturer(QStringLiteral("A"), 36)});
    tooMany[8] = QStringLiteral("37");
    struct Case
    {
        const char *what;
        QStringList lines;
        const char *expected;
    };
    // A maker count of 3 runs out of lines while 1 leaves B's lines over; mid(0, 12) keeps indexes
    // 0 to 11, ending after A's first series; "1e9" is no count the reader takes.
    const Case cases[] = {
        {"fewer manufacturers than the count", edited(1, QStringLiteral("3")), "ends too early"},
        {"more lines than the counts", edited(1, QStringLiteral("1")), "more lines"},
        {"truncated", good.mid(0, 12), "ends too early"},
        {"37 series", tooMany, "at most 36"},
        {"negative series count", edited(8, QStringLiteral("-1")), "negative"},
        {"date that is no date", edited(11, QStringLiteral("18.12.2008")), "date"},
        {"number where the date stands", edited(11, QStringLiteral("39800")), "date"},
        {"impossible date", edited(11, QStringLiteral("#2008-02-30#")), "date"},
        {"text in the count line", edited(1, QStringLiteral("two")), "a number was expected"},
        {"count out of range", edited(1, QStringLiteral("1e9")), "out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult<PumpListData> r = parsePumpListFile(c.lines, QStringLiteral("PumpList.qnv"));
        ASSERT_FALSE(r.ok());
        // parsePumpListFile reads no file, so its messages name the text passed to it.
        EXPECT_TRUE(r.outcome.message.contains(QStringLiteral("PumpList.qnv"))) << r.outcome.message.toStdString();
        EXPECT_TRUE(r.outcome.message.contains(QLatin1String(c.expected))) << r.outcome.message.toStdString();
    }
}

// ---- series file

TEST_F(LibraryTest, SeriesRoundTripIn15Plus209LinesPerPump)
{
    // One, two and five pumps show the per-pump line count holds past a single pump.
    for (int n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        const auto pumps = samplePumps(n);
        const QString path = pumpsPath(QStringLiteral("MakerA.hpd"));
        ASSERT_TRUE(writeSeriesFile(path, sampleMfg(), sampleSeries(), pumps).ok());
        const QByteArray bytes = test::fileBytes(path);
        // Lines end in CR LF, so counting "\r\n" counts lines: 15 + 209 per pump gives 224, 433
        // and 1060 for 1, 2 and 5 pumps.
        EXPECT_EQ(bytes.count("\r\n"), 15 + 209 * n);
        // The header is the maker name, the series name and "List Version 3.0".
        EXPECT_TRUE(bytes.startsWith("Maker Series A List Version 3.0\r\n"));

        const ReadResult<SeriesFile> r = readSeriesFile(path);
        ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
        EXPECT_EQ(r.value->version, 3.0);
        ASSERT_EQ(r.value->pumps.size(), size_t(n));
        for (int i = 0; i < n; ++i) {
            const pump &p = *r.value->pumps[size_t(i)];
            expectSamePumpData(*pumps[size_t(i)], p);
            EXPECT_EQ(p.seriesInfo->seriesName, QStringLiteral("Series A"));
            EXPECT_EQ(p.seriesInfo->FileName, QStringLiteral("MakerA"));
            EXPECT_EQ(p.seriesInfo->currentDate, QDate(2008, 12, 18));
            EXPECT_EQ(p.mfgInfo->mfgName, QStringLiteral("Maker"));
            // The leading and trailing spaces of the first address line come back.
            EXPECT_EQ(p.mfgInfo->addressLine1, QStringLiteral("  1 Main Street  "));
            EXPECT_EQ(p.mfgInfo->addressLine2, QStringLiteral("Suite 5"));
            EXPECT_EQ(p.mfgInfo->country, QStringLiteral("USA"));
            EXPECT_EQ(p.mfgInfo->phone, QStringLiteral("555-0100"));
        }
    }
}

TEST_F(LibraryTest, EveryPumpHasItsOwnSeriesAndMakerRecords)
{
    // seriesFileLines and parseSeriesFile test the layout in memory, with x.hpd only naming the
    // text in messages.
    const ReadResult<SeriesFile> r
        = parseSeriesFile(seriesFileLines(sampleMfg(), sampleSeries(), samplePumps(5)), QStringLiteral("x.hpd"));
    ASSERT_TRUE(r.ok());
    const auto &p = r.value->pumps;
    // Each pump gets its own series and maker records rather than one record shared by all.
    for (size_t i = 1; i < p.size(); ++i) {
        EXPECT_NE(p[i]->seriesInfo, p[0]->seriesInfo);
        EXPECT_NE(p[i]->mfgInfo, p[0]->mfgInfo);
    }
    // Renaming pump 0's series leaves pump 1's name, so the records are separate objects.
    p[0]->seriesInfo->seriesName = QStringLiteral("changed");
    EXPECT_EQ(p[1]->seriesInfo->seriesName, QStringLiteral("Series A"));
    // Each pump is complete: 73 sub-records, the spare slots empty.
    for (const auto &q : p) {
        for (int j = 0; j < 6; ++j)
            for (int m = 0; m < 3; ++m) {
                ASSERT_TRUE(q->ewt(j)->flowRate(m));
                // HeatMode slots 0 and 1 are filled; HeatMode(2), flowRate(3), eat(5) and elf(5)
                // lie past what a pump holds and read as empty.
                EXPECT_TRUE(q->ewt(j)->flowRate(m)->HeatMode(1));
                EXPECT_FALSE(q->ewt(j)->flowRate(m)->HeatMode(2));
            }
        EXPECT_FALSE(q->ewt(0)->flowRate(3));
        EXPECT_FALSE(q->eat(5));
        EXPECT_FALSE(q->elf(5));
    }
}

TEST_F(LibraryTest, EmptySeriesIsTwoLines)
{
    // With no pumps only the header and a count of 0 are written, without maker or series lines or
    // a second block.
    const QStringList lines = seriesFileLines(sampleMfg(), sampleSeries(), {});
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Maker Series A List Version 3.0"), QStringLiteral("0")}));
    const ReadResult<SeriesFile> r = parseSeriesFile(lines, QStringLiteral("x.hpd"));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.value->pumps.empty());
}

TEST_F(LibraryTest, VersionsBelow11TakeTheDefaults)
{
    // Two pumps so the version 1.0 cut of 13 + 154 * 2 lines ends between whole records.
    const auto pumps = samplePumps(2);
    const QStringList full = seriesFileLines(sampleMfg(), sampleSeries(), pumps);
    struct Case
    {
        const char *header;
        bool secondBlock;
    };
    // Version 1.0 files end after the first records; 1.1, 1.2 and 3.0 carry the second block. The
    // last case shows the text before "List Version" is not matched against the maker and series
    // names.
    const Case cases[] = {{"Maker Series A List Version 1.0", false},
                          {"Maker Series A List Version 1.1", true},
                          {"Maker Series A List Version 1.2", true},
                          {"Renamed By Hand List Version 3.0", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        // full.mid(0, 13 + 154 * 2) keeps 321 lines, dropping the two lines and the two 55-line
        // second records after them.
        QStringList lines = c.secondBlock ? full : full.mid(0, 13 + 154 * 2);
        lines[0] = QLatin1String(c.header);
        const ReadResult<SeriesFile> r = parseSeriesFile(lines, QStringLiteral("old.hpd"));
        ASSERT_TRUE(r.ok()) << r.outcome.message.toStdString();
        for (size_t i = 0; i < 2; ++i) {
            const pump &p = *r.value->pumps[i];
            const pump &w = *pumps[i];
            // The first record is always read whole.
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(p.coefficients->capacityCorrection(a, 1), w.coefficients->capacityCorrection(a, 1));
            EXPECT_EQ(p.flowCf(0, 1), w.flowCf(0, 1));
            // From version 1.1 on every field comes back as written.
            if (c.secondBlock) {
                expectSamePumpData(w, p);
                continue;
            }
            // Without a second record: flowCf row 1 is 1; elf percents are 80, 90, 100, 110, 120
            // with corrections of 1; flow corrections are 1 in row 0 and 0 elsewhere; row 3 of
            // capacityCorrection and wattsCorrection is 0; nominalFlow is 0.
            for (int b = 0; b < 2; ++b) {
                EXPECT_EQ(p.flowCf(1, b), 1.0);
                for (int a = 0; a < 5; ++a) {
                    EXPECT_EQ(p.elf(a)->percent(b), 80.0 + 10 * a);
                    EXPECT_EQ(p.elf(a)->capacityCorrection(b), 1.0);
                    EXPECT_EQ(p.elf(a)->wattsCorrection(b), 1.0);
                }
                for (int a = 0; a < 4; ++a) {
                    EXPECT_EQ(p.coefficients->capacityFlowCorrection(a, b), a == 0 ? 1.0 : 0.0);
                    EXPECT_EQ(p.coefficients->wattsFlowCorrection(a, b), a == 0 ? 1.0 : 0.0);
                }
                EXPECT_EQ(p.coefficients->capacityCorrection(3, b), 0.0);
                EXPECT_EQ(p.coefficients->wattsCorrection(3, b), 0.0);
            }
            EXPECT_EQ(p.nominalFlow, 0.0);
            EXPECT_EQ(p.elf(2)->percent(1), 100.0);
        }
    }
}

TEST_F(LibraryTest, SecondRecordGoesByPositionNotByName)
{
    QStringList lines = seriesFileLines(sampleMfg(), sampleSeries(), samplePumps(2));
    // 13 header lines and two 154-line first records end at index 320; two lines follow at 321 and
    // 322, then pump 0's second record opens with a blank line at 323 and its name at 324.
    const int secondName = 13 + 154 * 2 + 2 + 1; // the name line of pump 0's second record (0-based)
    ASSERT_EQ(lines[secondName - 1], QString());
    ASSERT_EQ(lines[secondName], QStringLiteral("HP-0"));
    lines[secondName] = QStringLiteral("Some other name");
    const ReadResult<SeriesFile> r = parseSeriesFile(lines, QStringLiteral("x.hpd"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->pumps[0]->name, QStringLiteral("HP-0"));
    // nominalFlow, held in the second record, still reaches pump 0 under the changed name, so
    // second records are matched by position.
    EXPECT_EQ(r.value->pumps[0]->nominalFlow, samplePump(0)->nominalFlow);
}

TEST_F(LibraryTest, DamagedSeriesFilesAreRefused)
{
    // Two pumps give 433 lines: index 1 is the pump count, 5 the series date, 13 the first pump's
    // name, 14 its pump type and 20 a number line within its record.
    const QStringList good = seriesFileLines(sampleMfg(), sampleSeries(), samplePumps(2));
    auto edited = [&](int line, const QString &text) {
        QStringList l = good;
        l[line] = text;
        return l;
    };
    // One version 1.0 pump in 167 lines with the count raised to 2, so a second first record is
    // missing.
    QStringList onePumpOld = seriesFileLines(sampleMfg(), sampleSeries(), samplePumps(1)).mid(0, 13 + 154);
    onePumpOld[0] = QStringLiteral("Maker Series A List Version 1.0");
    onePumpOld[1] = QStringLiteral("2");
    struct Case
    {
        const char *what;
        QStringList lines;
        const char *expected;
    };
    const Case cases[] = {
        // Refused at the count, before anything is made for the pumps it promises.
        {"count larger than the pumps", edited(1, QStringLiteral("3")), "line 13: the file ends too early for the 3"},
        {"count 2, one pump, version 1.0", onePumpOld, "ends too early"},
        {"truncated", good.mid(0, 200), "ends too early"},
        {"count smaller than the pumps", edited(1, QStringLiteral("1")), ""},
        {"negative count", edited(1, QStringLiteral("-2")), "negative"},
        {"date line not a date", edited(5, QStringLiteral("yesterday")), "date"},
        {"text in a number line", edited(20, QStringLiteral("Maker")), "a number was expected"},
        {"pump type out of range", edited(14, QStringLiteral("70000")), "out of range"},
        {"unknown newer version", edited(0, QStringLiteral("Maker Series A List Version 4.0")), "version"},
        {"no version", edited(0, QStringLiteral("Maker Series A")), "version"},
        {"lines after the end", good + QStringList{QStringLiteral("1.5")}, "more lines"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult<SeriesFile> r = parseSeriesFile(c.lines, QStringLiteral("MakerA.hpd"));
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.outcome.message.contains(QStringLiteral("MakerA.hpd"))) << r.outcome.message.toStdString();
        // An empty expected text always matches, so the count-smaller case asks only for a refusal
        // naming the file.
        EXPECT_TRUE(r.outcome.message.contains(QLatin1String(c.expected))) << r.outcome.message.toStdString();
    }
}

TEST_F(LibraryTest, IncompletePumpsAreWrittenWithZeros)
{
    // A bare pump lacks all its sub-records and the nullptr entry has no pump; both are written as
    // full 209-line records, giving 15 + 209 * 2 lines.
    auto bare = std::make_shared<pump>();
    bare->name = QStringLiteral("bare");
    const QStringList lines = seriesFileLines(sampleMfg(), sampleSeries(), {bare, nullptr});
    EXPECT_EQ(lines.size(), 15 + 209 * 2);
    const ReadResult<SeriesFile> r = parseSeriesFile(lines, QStringLiteral("x.hpd"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->pumps[0]->name, QStringLiteral("bare"));
    // The null entry reads back as a complete pump whose values are zero.
    EXPECT_EQ(r.value->pumps[1]->ewt(5)->flowRate(2)->HeatMode(1)->watts, 0.0);

    auto nan = samplePump(0);
    // An infinite coefficient makes the whole write fail, and no file is left behind.
    nan->coefficients->watts(1, 0) = std::numeric_limits<double>::infinity();
    const FileOutcome w = writeSeriesFile(pumpsPath(QStringLiteral("inf.hpd")), sampleMfg(), sampleSeries(), {nan});
    EXPECT_EQ(w.status, FileOutcome::Failed);
    EXPECT_FALSE(QFile::exists(pumpsPath(QStringLiteral("inf.hpd"))));
}

// ---- paths

TEST_F(LibraryTest, SeriesNamesMustBePlainBaseNames)
{
    // Each is refused with an empty path: either separator, a drive colon, a leading dot, an empty
    // name, "..", and a tab.
    for (const char *name : {"../escape", "a/b", "a\\b", "C:x", ".hidden", "", "..", "tab\there"})
        EXPECT_TRUE(seriesFilePath(QString::fromLatin1(name)).isEmpty()) << name;
    // A plain name maps to pumps/<name>.hpd in the program folder.
    EXPECT_EQ(seriesFilePath(QStringLiteral("MakerA")), pumpsPath(QStringLiteral("MakerA.hpd")));
    // Found without regard to case when not as written.
    writeSeries(QStringLiteral("MixedCase"), 1);
    // "mixedcase" finds MixedCase.hpd because no file of that exact case exists.
    EXPECT_EQ(seriesFilePath(QStringLiteral("mixedcase")), pumpsPath(QStringLiteral("MixedCase.hpd")));

    PumpTable table;
    // The path-like name fails with the name quoted, and the table is left unsized, so
    // columnUpperBound is -1.
    const FileOutcome o = ReadPumpSeriesFile(QStringLiteral("../pumps/MixedCase"), 0, table);
    EXPECT_EQ(o.status, FileOutcome::Failed);
    EXPECT_TRUE(o.message.contains(QStringLiteral("../pumps/MixedCase")));
    EXPECT_EQ(table.columnUpperBound(), -1);
    PumpEditorSeries s;
    EXPECT_EQ(readPumps(QStringLiteral("a/b"), s).status, FileOutcome::Failed);
    // writePumps refuses the path-like name even with an empty library and no pumps.
    EXPECT_EQ(writePumps(QStringLiteral("../x"), {}, {0, 0}, {}, 0).status, FileOutcome::Failed);
}

TEST_F(LibraryTest, FileExistsOnlyForReadableFiles)
{
    writeSeries(QStringLiteral("A"), 0);
    EXPECT_TRUE(FileExists(pumpsPath(QStringLiteral("A.hpd"))));
    EXPECT_FALSE(FileExists(pumpsPath(QStringLiteral("B.hpd"))));
    // Only an existing file counts: a folder, a path through a missing folder and an empty path
    // all give false.
    EXPECT_FALSE(FileExists(dir.path()));                                    // a folder
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("no/such/x.hpd")))); // a missing folder
    EXPECT_FALSE(FileExists(QString()));
}

// ---- the loads windows

TEST_F(LibraryTest, ReadPumpListFileFillsTheManufacturerTable)
{
    // Makers A, B and C with 2, 0 and 5 series.
    ASSERT_TRUE(writePumpListFile(pumpListPath(),
                                  {manufacturer(QStringLiteral("A"), 2), manufacturer(QStringLiteral("B"), 0),
                                   manufacturer(QStringLiteral("C"), 5)})
                    .ok());
    PumpNameTable t;
    ASSERT_TRUE(ReadPumpListFile(t).ok());
    EXPECT_EQ(t.qnvMfgCount, 3);
    // qnvPumpNames holds one slot more than the maker count, the last left null.
    ASSERT_EQ(t.qnvPumpNames.size(), 4u);
    EXPECT_EQ(t.qnvPumpNames[2]->mfgInfo->mfgName, QStringLiteral("C"));
    EXPECT_EQ(t.qnvPumpNames[1]->seriesCount, 0);
    EXPECT_EQ(t.qnvPumpNames[3], nullptr);
    EXPECT_EQ(t.qnvTotalSeriesCount, 7);
    // The default joins the first maker's name and its first series name: "A" and "A Series 0"
    // give "AA Series 0".
    EXPECT_EQ(defaultActiveSeries(t.qnvPumpNames), QStringLiteral("AA Series 0"));
    // The count is the caller's to reset: a second read adds again.
    ASSERT_TRUE(ReadPumpListFile(t).ok());
    // 7 + 7 = 14.
    EXPECT_EQ(t.qnvTotalSeriesCount, 14);
}

TEST_F(LibraryTest, AMissingOrDamagedPumpListChangesNothing)
{
    PumpNameTable t;
    // An earlier state in the table lets the checks below show the failed reads change none of it.
    t.qnvMfgCount = 1;
    t.qnvPumpNames = {manufacturer(QStringLiteral("Old"), 1), nullptr};
    t.qnvTotalSeriesCount = 1;
    // The fresh folder has no pump list yet, so the read reports Missing.
    const FileOutcome missing = ReadPumpListFile(t);
    EXPECT_EQ(missing.status, FileOutcome::Missing);
    // The message is local string 2455, a blank line, then the pump list path in native
    // separators.
    EXPECT_TRUE(missing.message.startsWith(GetLocalString(2455) + QStringLiteral("\n\n")));
    EXPECT_TRUE(missing.message.endsWith(QDir::toNativeSeparators(pumpListPath())));

    QStringList lines
        = *pumpListFileLines({manufacturer(QStringLiteral("A"), 2), manufacturer(QStringLiteral("B"), 1)});
    // Dropping the last two lines cuts B's only series short, so the read fails.
    ASSERT_TRUE(writeTextLines(pumpListPath(), lines.mid(0, lines.size() - 2)));
    const FileOutcome damaged = ReadPumpListFile(t);
    EXPECT_EQ(damaged.status, FileOutcome::Failed);
    EXPECT_TRUE(damaged.message.contains(QStringLiteral("PumpList.qnv")));
    // After both failures the old maker count, entry and series total remain.
    EXPECT_EQ(t.qnvMfgCount, 1);
    EXPECT_EQ(t.qnvPumpNames[0]->mfgInfo->mfgName, QStringLiteral("Old"));
    EXPECT_EQ(t.qnvTotalSeriesCount, 1);
}

TEST_F(LibraryTest, PumpTableResizeRule)
{
    // Series of 10, 15, 20, 3 and 0 pumps drive the sizing steps below.
    writeSeries(QStringLiteral("S10"), 10);
    writeSeries(QStringLiteral("S15"), 15);
    writeSeries(QStringLiteral("S20"), 20);
    writeSeries(QStringLiteral("S3"), 3);
    writeSeries(QStringLiteral("Empty"), 0);

    PumpTable t;
    // Before its first read the table has no cells, so any subscript throws.
    EXPECT_THROW(t(0, 0), SubscriptOutOfRange); // nothing before the first sizing
    // The first read sizes the table: columns 0..15, one spare.
    ASSERT_TRUE(ReadPumpSeriesFile(QStringLiteral("S15"), 1, t).ok());
    EXPECT_EQ(t.columnUpperBound(), 15);
    // size(1) is the number of pumps read into row 1, not the column count.
    EXPECT_EQ(t.size(1), 15);
    // 10 pumps into row 0: no resize, row 1 intact.
    ASSERT_TRUE(ReadPumpSeriesFile(QStringLiteral("S10"), 0, t).ok());
    EXPECT_EQ(t.columnUpperBound(), 15);
    EXPECT_EQ(t.size(0), 10);
    EXPECT_EQ(t(1, 14)->name, QStringLiteral("HP-14"));
    // Holding row 0's pointer shows a later resize keeps the same pump object.
    const auto row0 = t(0, 9);
    // 20 pumps into row 1: columns 0..20, row 0's ten pumps stay.
    ASSERT_TRUE(ReadPumpSeriesFile(QStringLiteral("S20"), 1, t).ok());
    EXPECT_EQ(t.columnUpperBound(), 20);
    EXPECT_EQ(t(0, 9), row0);
    EXPECT_EQ(t(1, 19)->name, QStringLiteral("HP-19"));
    // Column 21 and row 2 lie past the table.
    EXPECT_THROW(t(1, 21), SubscriptOutOfRange);
    EXPECT_THROW(t(2, 0), SubscriptOutOfRange);
    EXPECT_THROW(t.size(2), SubscriptOutOfRange);
    // 3 pumps into row 1 (3 < 10): no resize; later columns keep what was there.
    ASSERT_TRUE(ReadPumpSeriesFile(QStringLiteral("S3"), 1, t).ok());
    // Row 1 now counts 3 pumps, yet columns 3 to 19 still hold S20's pumps.
    EXPECT_EQ(t.size(1), 3);
    EXPECT_EQ(t.columnUpperBound(), 20);
    EXPECT_EQ(t(1, 19)->name, QStringLiteral("HP-19"));
    // An empty series: size 0, table unchanged, no message.
    const FileOutcome e = ReadPumpSeriesFile(QStringLiteral("Empty"), 0, t);
    EXPECT_TRUE(e.ok());
    EXPECT_TRUE(e.message.isEmpty());
    EXPECT_EQ(t.size(0), 0);
    EXPECT_EQ(t.columnUpperBound(), 20);
    // 10 into row 0 again (10 > 3): the table shrinks to 0..10, never below row 1's count.
    ASSERT_TRUE(ReadPumpSeriesFile(QStringLiteral("S10"), 0, t).ok());
    // Row 0's 10 exceeds row 1's 3, so the columns become 0..10, with row 1's pumps kept.
    EXPECT_EQ(t.columnUpperBound(), 10);
    // HP-2 is S3's third pump.
    EXPECT_EQ(t(1, 2)->name, QStringLiteral("HP-2"));
}

TEST_F(LibraryTest, AFailedSeriesReadLeavesTheRowAlone)
{
    writeSeries(QStringLiteral("S3"), 3);
    PumpTable t;
    ASSERT_TRUE(ReadPumpSeriesFile(QStringLiteral("S3"), 0, t).ok());
    // Holding the first pump shows a failed read keeps row 0's objects.
    const auto first = t(0, 0);

    // Truncated: count 3 kept on disk, one record short.
    auto lines = readTextLines(pumpsPath(QStringLiteral("S3.hpd")));
    // 13 + 154 * 2 lines keep the count of 3 but only two first records and no second block, so
    // the read must fail.
    ASSERT_TRUE(writeTextLines(pumpsPath(QStringLiteral("Short.hpd")), lines->mid(0, 13 + 154 * 2)));
    const FileOutcome o = ReadPumpSeriesFile(QStringLiteral("Short"), 0, t);
    EXPECT_EQ(o.status, FileOutcome::Failed);
    EXPECT_TRUE(o.message.contains(QStringLiteral("Short.hpd")));
    // Row 0 keeps its count of 3 and its pump objects.
    EXPECT_EQ(t.size(0), 3);
    EXPECT_EQ(t(0, 0), first);

    // A series with no file reports Missing, names Nowhere.hpd and leaves the row alone.
    const FileOutcome m = ReadPumpSeriesFile(QStringLiteral("Nowhere"), 0, t);
    EXPECT_EQ(m.status, FileOutcome::Missing);
    EXPECT_TRUE(m.message.contains(QStringLiteral("Nowhere.hpd")));
    EXPECT_EQ(t.size(0), 3);
}

// ---- the editor

TEST_F(LibraryTest, EditorPumpListRoundTrip)
{
    PumpEditorLibrary lib;
    // Three slots with the last null and a count of 2, the form ReadPumpList gives back.
    lib.mfgList = {manufacturer(QStringLiteral("A"), 2), manufacturer(QStringLiteral("B"), 3), nullptr};
    lib.mfgCount = 2;
    ASSERT_TRUE(WritePumpList(lib).ok());

    PumpEditorLibrary back;
    ASSERT_TRUE(ReadPumpList(back).ok());
    EXPECT_EQ(back.mfgCount, 2.0);
    ASSERT_EQ(back.mfgList.size(), 3u);
    EXPECT_EQ(back.mfgList[2], nullptr);
    // Maker B's third series has file name "B2", from manufacturer's name-and-index form.
    EXPECT_EQ(back.mfgList[1]->seriesInfo(2)->FileName, QStringLiteral("B2"));
    EXPECT_EQ(back.totalSeriesCount, 5);

    // A count of 4 exceeds mfgList's three slots; the write fails and the earlier file still reads
    // back with 2 makers.
    lib.mfgCount = 4; // more than the table holds: refused, the file keeps its content
    EXPECT_EQ(WritePumpList(lib).status, FileOutcome::Failed);
    PumpEditorLibrary again;
    ASSERT_TRUE(ReadPumpList(again).ok());
    EXPECT_EQ(again.mfgCount, 2.0);
}

TEST_F(LibraryTest, EditorSeriesRoundTrip)
{
    PumpEditorLibrary lib;
    lib.mfgList = {manufacturer(QStringLiteral("A"), 1), manufacturer(QStringLiteral("Maker"), 2), nullptr};
    lib.mfgCount = 2;
    const auto pumps = samplePumps(3);
    // {1, 1} picks maker "Maker" and its series 1; only the first two of three pumps are written,
    // giving 15 + 209 * 2 = 433 lines.
    ASSERT_TRUE(writePumps(QStringLiteral("Maker1"), lib, {1, 1}, pumps, 2).ok()); // the first two entries
    const auto lines = readTextLines(pumpsPath(QStringLiteral("Maker1.hpd")));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 15 + 209 * 2);
    // The header joins "Maker" and "Maker Series 1".
    EXPECT_EQ(lines->at(0), QStringLiteral("Maker Maker Series 1 List Version 3.0"));
    EXPECT_EQ(lines->at(4), QStringLiteral("Maker1")); // FileName from the pump list entry

    PumpEditorSeries s;
    // Four leftover pumps show which entries a read replaces.
    s.seriesPumps = samplePumps(4); // what an earlier series left
    const auto spare = s.seriesPumps[2];
    ASSERT_TRUE(readPumps(QStringLiteral("Maker1"), s).ok());
    // Both counts are the two pumps read; seriesPumps becomes count + 1 = 3 entries, the first two
    // replaced and entry 2 keeping its earlier pointer.
    EXPECT_EQ(s.pumpCount, 2);
    EXPECT_EQ(s.pumpListCount, 2);
    EXPECT_EQ(s.seriesFileVersion, 3.0);
    ASSERT_EQ(s.seriesPumps.size(), 3u);
    EXPECT_EQ(s.seriesPumps[2], spare); // entry N keeps what it held
    expectSamePumpData(*pumps[1], *s.seriesPumps[1]);
    EXPECT_EQ(s.seriesPumps[1]->seriesInfo->seriesName, QStringLiteral("Maker Series 1"));

    // An empty series: two lines; reading it leaves the pumps and the running count alone.
    ASSERT_TRUE(writePumps(QStringLiteral("Maker0"), lib, {1, 0}, pumps, 0).ok());
    EXPECT_EQ(readTextLines(pumpsPath(QStringLiteral("Maker0.hpd")))->size(), 2);
    ASSERT_TRUE(readPumps(QStringLiteral("Maker0"), s).ok());
    EXPECT_EQ(s.pumpListCount, 0);
    EXPECT_EQ(s.pumpCount, 2);
    EXPECT_EQ(s.seriesPumps.size(), 3u);

    // A missing file: flagged, nothing else changes.
    const FileOutcome m = readPumps(QStringLiteral("Gone"), s);
    EXPECT_EQ(m.status, FileOutcome::Missing);
    EXPECT_TRUE(s.seriesFileMissing);
    EXPECT_EQ(s.pumpListCount, 0);

    // A series index outside the library: refused, nothing written.
    EXPECT_EQ(writePumps(QStringLiteral("Maker9"), lib, {1, 9}, pumps, 1).status, FileOutcome::Failed);
    EXPECT_EQ(writePumps(QStringLiteral("Maker9"), lib, {5, 0}, pumps, 1).status, FileOutcome::Failed);
    EXPECT_FALSE(QFile::exists(pumpsPath(QStringLiteral("Maker9.hpd"))));
}

TEST_F(LibraryTest, ACountTheFileCannotHoldIsRefusedBeforeAnythingIsRead)
{
    // Headers declaring thousands of records over a few short lines.
    QFile list(pumpsPath(QStringLiteral("PumpList.qnv")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Pump List File Version 3.0\r\n30000\r\n\r\nA\r\n");
    list.close();
    const ReadResult<PumpListData> l = readPumpListFile(list.fileName());
    ASSERT_FALSE(l.ok());
    EXPECT_TRUE(
        l.outcome.message.contains(QStringLiteral("PumpList.qnv, line 2: the file ends too early for the 30000")))
        << l.outcome.message.toStdString();

    QFile series(pumpsPath(QStringLiteral("Huge.hpd")));
    ASSERT_TRUE(series.open(QIODevice::WriteOnly));
    series.write("Generic GW List Version 3.0\r\n20000\r\n\r\nGW\r\nHuge\r\n#2008-12-18#\r\n\r\nGeneric\r\n\r\n\r\n\r\n"
                 "\r\n\r\nGW001\r\n0\r\n");
    series.close();
    const ReadResult<SeriesFile> s = readSeriesFile(series.fileName());
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.outcome.message.contains(QStringLiteral("Huge.hpd, line 13: the file ends too early for the 20000")))
        << s.outcome.message.toStdString();
}

// A library file saved with CR alone between its lines (an old Mac OS editor) is one long
// line read at LF: each is refused at line 1 saying its lines could not be read, not
// taken for a version or a count.
TEST_F(LibraryTest, FilesWhoseLinesEndInCRAloneAreRefusedSayingSo)
{
    // The list and series file read correctly before their line ends are changed.
    ASSERT_TRUE(writePumpListFile(pumpListPath(), {manufacturer(QStringLiteral("A"), 2)}).ok());
    writeSeries(QStringLiteral("MakerA"), 2);
    // Rewrites the file in place with each CR LF turned into CR: the file is emptied with
    // resize(0) and written from offset 0, each step checked.
    const auto endLinesWithCR = [](const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll().replace("\r\n", "\r");
        ASSERT_TRUE(f.resize(0) && f.seek(0) && f.write(bytes) == bytes.size());
    };
    const struct
    {
        QString path;
        std::function<FileOutcome(const QString &)> read;
    } files[] = {
        {pumpListPath(), [](const QString &p) { return readPumpListFile(p).outcome; }},
        {pumpsPath(QStringLiteral("MakerA.hpd")), [](const QString &p) { return readSeriesFile(p).outcome; }},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.path.toStdString());
        // Reading first shows the failure below comes from the line ends alone.
        ASSERT_EQ(f.read(f.path).status, FileOutcome::Ok);
        endLinesWithCR(f.path);
        const FileOutcome o = f.read(f.path);
        EXPECT_EQ(o.status, FileOutcome::Failed);
        EXPECT_EQ(o.message.toStdString(),
                  QStringLiteral("%1, line 1: %2.").arg(QFileInfo(f.path).fileName(), loneCarriageReturnText()).toStdString());
    }
}
