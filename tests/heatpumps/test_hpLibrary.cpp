// Manufacturer and series maintenance over a fixture library: validation, ordering,
// additions, edits, deletions, and the files behind them.

#include "heatpumps/hpLibrary.h"
#include "heatpumps/hpPumpList.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quenlo;

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

std::shared_ptr<PumpList> maker(const QString &name, const QList<QPair<QString, QString>> &series)
{
    auto m = std::make_shared<PumpList>();
    m->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    m->mfgInfo->mfgName = name;
    m->mfgInfo->addressLine1 = name + QStringLiteral(" Road");
    m->seriesCount = qint16(series.size());
    for (int j = 0; j < series.size(); ++j) {
        auto s = std::make_shared<PumpSeriesInfo>();
        s->seriesName = series[j].first;
        s->FileName = series[j].second;
        s->currentDate = QDate(2008, 12, 18);
        m->seriesInfo(j) = s;
    }
    return m;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList namesOf(const PumpEditorLibrary &library)
{
    QStringList names;
    for (int i = 0; i < manufacturerCount(library); ++i) {
        const PumpList &m = *library.mfgList[size_t(i)];
        QStringList series;
        for (int s = 0; s < m.seriesCount; ++s)
            series << m.seriesInfo(s)->seriesName + QLatin1Char('=') + m.seriesInfo(s)->FileName;
        names << m.mfgInfo->mfgName + QLatin1Char(':') + series.join(QLatin1Char(','));
    }
    return names;
}

SeriesEntry entryOf(const QString &mfg, const QString &series, const QString &file)
{
    SeriesEntry e;
    e.manufacturer.mfgName = mfg;
    e.seriesName = series;
    e.fileName = file;
    e.date = QDate(2026, 12, 13);
    return e;
}

// Three makers: Able with two series (one file holding a pump, one empty), Crest whose
// only series file is missing, Dover without series.
class LibraryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pumps")));
        ASSERT_EQ(writePumpListFile(pumpListPath(),
                                    {maker("Able", {{"Alpha", "able1"}, {"Beta", "able2"}}),
                                     maker("Crest", {{"Gamma", "crest1"}}), maker("Dover", {})})
                      .status,
                  FileOutcome::Ok);
        auto p = CreateDefaultPump(nullptr, nullptr);
        p->name = QStringLiteral("HP 1");
        writeFile(QStringLiteral("able1"), {p});
        writeFile(QStringLiteral("able2"), {});
        ASSERT_EQ(ReadPumpList(library).status, FileOutcome::Ok);
    }
    void TearDown() override { setProgramFolder(QString()); }

    void writeFile(const QString &name, const std::vector<std::shared_ptr<pump>> &pumps)
    {
        PumpManufacturerInfo m;
        m.mfgName = QStringLiteral("Able");
        m.country = QStringLiteral("Österreich");
        m.phone = QStringLiteral("555");
        PumpSeriesInfo s;
        s.FileName = name;
        ASSERT_EQ(writeSeriesFile(seriesFilePath(name), m, s, pumps).status, FileOutcome::Ok);
    }

    PumpEditorLibrary reread()
    {
        PumpEditorLibrary fromDisk;
        EXPECT_EQ(ReadPumpList(fromDisk).status, FileOutcome::Ok);
        return fromDisk;
    }

    QTemporaryDir dir;
    PumpEditorLibrary library;
};

} // namespace

TEST_F(LibraryFixture, ValidationMessagesInLibraryOrder)
{
    using M = InfoFrameMode;
    struct Case
    {
        const char *what;
        M mode;
        SeriesEntry entry;
        SeriesPosition current;
        int selected;
        int textId;
        bool ownMessage;
    };
    const std::vector<Case> cases{
        {"empty file name", M::NewManufacturer, entryOf("Baker", "One", ""), {0, 0}, 0, kTextRecheckEntries, false},
        {"empty series", M::NewSeries, entryOf("Able", "", "x"), {0, 0}, 0, kTextRecheckEntries, false},
        {"a path as file name", M::NewManufacturer, entryOf("Baker", "One", "../one"), {0, 0}, 0, 0, true},
        {"leading dot", M::NewSeries, entryOf("Able", "One", ".hidden"), {0, 0}, 0, 0, true},
        {"manufacturer exists",
         M::NewManufacturer,
         entryOf("Crest", "One", "x"),
         {0, 0},
         0,
         kTextManufacturerExists,
         false},
        {"case differs only", M::NewManufacturer, entryOf("crest", "Gamma", "x"), {0, 0}, 0, 0, false},
        {"series exists", M::NewSeries, entryOf("Able", "Beta", "x"), {0, 0}, 0, kTextSeriesExists, false},
        {"series case differs", M::NewSeries, entryOf("Able", "beta", "x"), {0, 0}, 0, 0, false},
        {"file used by another maker",
         M::NewSeries,
         entryOf("Dover", "One", "crest1"),
         {0, 0},
         2,
         kTextFileNameExists,
         false},
        {"file differs in case only",
         M::NewSeries,
         entryOf("Dover", "One", "CREST1"),
         {0, 0},
         2,
         kTextFileNameExists,
         false},
        // The first maker's series are tested before the third's: the file test wins.
        {"file before series", M::NewSeries, entryOf("Crest", "Gamma", "able1"), {0, 0}, 1, kTextFileNameExists, false},
        {"edit unchanged", M::EditSeries, entryOf("Able", "Beta", "able2"), {0, 1}, 0, 0, false},
        {"edit to another series' name",
         M::EditSeries,
         entryOf("Able", "Alpha", "able2"),
         {0, 1},
         0,
         kTextSeriesExists,
         false},
        {"edit, renamed maker, same clash",
         M::EditSeries,
         entryOf("Abel", "Alpha", "able2"),
         {0, 1},
         0,
         kTextSeriesExists,
         false},
        {"edit to another maker's name",
         M::EditSeries,
         entryOf("Crest", "Beta", "able2"),
         {0, 1},
         0,
         kTextManufacturerExists,
         false},
        {"edit to another series' file",
         M::EditSeries,
         entryOf("Able", "Beta", "crest1"),
         {0, 1},
         0,
         kTextFileNameExists,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const EntryRefusal r = validateSeriesEntry(library, c.mode, c.entry, c.current, c.selected);
        EXPECT_EQ(r.textId, c.textId);
        EXPECT_EQ(!r.message.isEmpty(), c.ownMessage);
    }
    EXPECT_EQ(cutSeriesFileName(QStringLiteral("Pump.Series.hpd")), QStringLiteral("Pump"));
    EXPECT_EQ(cutSeriesFileName(QStringLiteral(".hpd")), QString());
    EXPECT_EQ(cutSeriesFileName(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST_F(LibraryFixture, SelectorsLookInsideTheChosenManufacturer)
{
    EXPECT_EQ(manufacturerComboEntries(library, QStringLiteral("Select"), QStringLiteral("-- New --")),
              QStringList({" Select", " -- New --", " Able", " Crest", " Dover"}));
    EXPECT_EQ(findManufacturerEntry(library, QStringLiteral(" Crest")), 1);
    EXPECT_EQ(findManufacturerEntry(library, QStringLiteral("Crest")), -1);
    EXPECT_EQ(findSeriesEntry(library, 0, QStringLiteral(" Beta")), 1);
    EXPECT_EQ(findSeriesEntry(library, 1, QStringLiteral(" Beta")), -1);
    EXPECT_EQ(findSeriesEntry(library, 2, QStringLiteral(" Beta")), -1);
}

TEST_F(LibraryFixture, AddManufacturerInOrderWithAnEmptySeriesFile)
{
    const QStringList before = namesOf(library);
    const LibraryChange c = AddManufacturer(library, entryOf("Baker", "One", "baker1"), english);
    ASSERT_TRUE(c.ok) << c.message.toStdString();
    EXPECT_EQ(namesOf(library), before); // the caller's library is left to the caller
    EXPECT_EQ(namesOf(c.library),
              QStringList({"Able:Alpha=able1,Beta=able2", "Baker:One=baker1", "Crest:Gamma=crest1", "Dover:"}));
    EXPECT_EQ(c.current, (SeriesPosition{1, 0}));
    EXPECT_EQ(c.library.totalSeriesCount, library.totalSeriesCount + 1);
    EXPECT_FALSE(c.tookOverFile);
    const ReadResult<SeriesFile> file = readSeriesFile(seriesFilePath(QStringLiteral("baker1")));
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.value->pumps.empty());
    EXPECT_EQ(namesOf(reread()), namesOf(c.library)); // the disk matches

    // A name equal but for case goes right after its twin.
    const LibraryChange twin = AddManufacturer(c.library, entryOf("able", "Two", "able3"), english);
    ASSERT_TRUE(twin.ok);
    EXPECT_EQ(twin.current[0], 1);
    EXPECT_TRUE(namesOf(twin.library)[1].startsWith(QStringLiteral("able:")));
}

TEST_F(LibraryFixture, AddManufacturerTakesOverAFileWithPumps)
{
    ASSERT_TRUE(QFile::copy(seriesFilePath(QStringLiteral("able1")), dir.filePath(QStringLiteral("pumps/orphan.hpd"))));
    SeriesEntry e = entryOf("Baker", "One", "orphan");
    e.manufacturer.addressLine1 = QStringLiteral("Own street");
    const LibraryChange c = AddManufacturer(library, e, english);
    ASSERT_TRUE(c.ok) << c.message.toStdString();
    EXPECT_TRUE(c.tookOverFile);
    ASSERT_EQ(c.pumps.size(), 1u);
    const PumpManufacturerInfo &record = *c.library.mfgList[size_t(c.current[0])]->mfgInfo;
    EXPECT_EQ(record.addressLine1, QStringLiteral("Own street")); // typed boxes stay
    EXPECT_EQ(record.country, QStringLiteral("Österreich"));      // empty ones take the file's
    EXPECT_EQ(record.phone, QStringLiteral("555"));
    EXPECT_EQ(reread().mfgList[1]->mfgInfo->phone, QStringLiteral("555"));
}

TEST_F(LibraryFixture, AddSeriesKeepsNameOrderAndTakesOverPresentFiles)
{
    PumpEditorLibrary lib = library;
    for (const char *name : {"Gamma", "Alpha", "Beta"}) {
        const LibraryChange c
            = AddSeries(lib, 2, entryOf("Dover", name, QStringLiteral("dover_%1").arg(name)), english);
        ASSERT_TRUE(c.ok) << c.message.toStdString();
        EXPECT_EQ(c.library.mfgList[2]->seriesInfo(c.current[1])->seriesName, QString::fromLatin1(name));
        lib = c.library;
    }
    EXPECT_EQ(namesOf(lib)[2], QStringLiteral("Dover:Alpha=dover_Alpha,Beta=dover_Beta,Gamma=dover_Gamma"));
    EXPECT_EQ(lib.totalSeriesCount, library.totalSeriesCount + 3);

    ASSERT_TRUE(QFile::copy(seriesFilePath(QStringLiteral("able1")), dir.filePath(QStringLiteral("pumps/orphan.hpd"))));
    const LibraryChange c = AddSeries(lib, 1, entryOf("Crest", "Delta", "orphan"), english);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.tookOverFile);
    EXPECT_EQ(c.pumps.size(), 1u);
}

TEST_F(LibraryFixture, The37thSeriesIsRefusedWithNothingChanged)
{
    QList<QPair<QString, QString>> many;
    for (int i = 0; i < 36; ++i)
        many << qMakePair(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("f%1").arg(i));
    ASSERT_EQ(writePumpListFile(pumpListPath(), {maker("Able", many)}).status, FileOutcome::Ok);
    PumpEditorLibrary full;
    ASSERT_EQ(ReadPumpList(full).status, FileOutcome::Ok);
    const QByteArray listBefore = bytesOf(pumpListPath());
    const LibraryChange c = AddSeries(full, 0, entryOf("Able", "S36", "f36"), english);
    EXPECT_FALSE(c.ok);
    EXPECT_FALSE(c.message.isEmpty());
    EXPECT_EQ(full.mfgList[0]->seriesCount, 36);
    EXPECT_EQ(bytesOf(pumpListPath()), listBefore);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pumps/f36.hpd"))));
}

TEST_F(LibraryFixture, SaveSeriesInfoFollowsTheEditAndNeverOverwritesAnotherFile)
{
    std::vector<std::shared_ptr<pump>> pumps{CreateDefaultPump(nullptr, nullptr)};
    pumps[0]->name = QStringLiteral("Edited");

    // A file on disk that no series lists is not replaced by a rename.
    ASSERT_TRUE(QFile::copy(seriesFilePath(QStringLiteral("able2")), dir.filePath(QStringLiteral("pumps/keep.hpd"))));
    const QByteArray kept = bytesOf(dir.filePath(QStringLiteral("pumps/keep.hpd")));
    const LibraryChange refused = SaveSeriesInfo(library, {0, 0}, entryOf("Able", "Alpha", "keep"), pumps, english);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("pumps/keep.hpd"))), kept);

    // Renaming the maker moves it; the edited series stays current and gets the pumps.
    const QByteArray oldFile = bytesOf(seriesFilePath(QStringLiteral("able1")));
    const LibraryChange c = SaveSeriesInfo(library, {0, 0}, entryOf("Zeta", "Alpha", "zeta1"), pumps, english);
    ASSERT_TRUE(c.ok) << c.message.toStdString();
    EXPECT_EQ(namesOf(c.library), QStringList({"Crest:Gamma=crest1", "Dover:", "Zeta:Alpha=zeta1,Beta=able2"}));
    EXPECT_EQ(c.current, (SeriesPosition{2, 0}));
    EXPECT_EQ(bytesOf(seriesFilePath(QStringLiteral("able1"))), oldFile); // the old file stays
    const ReadResult<SeriesFile> written = readSeriesFile(seriesFilePath(QStringLiteral("zeta1")));
    ASSERT_TRUE(written.ok());
    ASSERT_EQ(written.value->pumps.size(), 1u);
    EXPECT_EQ(written.value->pumps[0]->name, QStringLiteral("Edited"));
    EXPECT_EQ(written.value->pumps[0]->mfgInfo->mfgName, QStringLiteral("Zeta"));
    EXPECT_EQ(namesOf(reread()), namesOf(c.library));

    // Saving under its own name rewrites its own file.
    const LibraryChange same = SaveSeriesInfo(c.library, c.current, entryOf("Zeta", "Alpha", "zeta1"), {}, english);
    EXPECT_TRUE(same.ok) << same.message.toStdString();
}

TEST_F(LibraryFixture, DeleteTheLastSeriesOfAManufacturer)
{
    const LibraryChange c = DeleteSeries(library, {1, 0});
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(namesOf(c.library), QStringList({"Able:Alpha=able1,Beta=able2", "Dover:"}));
    EXPECT_EQ(c.current, (SeriesPosition{0, 0}));
    EXPECT_EQ(c.library.totalSeriesCount, library.totalSeriesCount - 1);
    EXPECT_EQ(namesOf(reread()), namesOf(c.library));

    const LibraryChange first = DeleteSeries(c.library, {0, 0});
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(namesOf(first.library)[0], QStringLiteral("Able:Beta=able2"));
    EXPECT_TRUE(QFile::exists(seriesFilePath(QStringLiteral("able1")))); // files stay on disk
    EXPECT_FALSE(DeleteSeries(first.library, {0, 3}).ok);
}

TEST_F(LibraryFixture, AnUnwritableLibraryRefusesAndKeepsTheDiskAsItWas)
{
    const QByteArray listBefore = bytesOf(pumpListPath());
    // The pump list cannot be replaced: a folder stands where its temporary file would go.
    const QString blocker = pumpListPath();
    ASSERT_TRUE(QFile::rename(blocker, blocker + QStringLiteral(".bak")));
    ASSERT_TRUE(QDir().mkpath(blocker));
    const LibraryChange c = AddSeries(library, 0, entryOf("Able", "Gamma", "able3"), english);
    EXPECT_FALSE(c.ok);
    EXPECT_FALSE(c.message.isEmpty());
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    ASSERT_TRUE(QFile::rename(blocker + QStringLiteral(".bak"), blocker));
    EXPECT_EQ(bytesOf(pumpListPath()), listBefore);
    EXPECT_EQ(library.mfgList[0]->seriesCount, 2);
}

TEST_F(LibraryFixture, AFailedListWriteLeavesNoNewSeriesFileBehind)
{
    // The pump list cannot be replaced: a folder stands in its place.
    const QString blocker = pumpListPath();
    ASSERT_TRUE(QFile::rename(blocker, blocker + QStringLiteral(".bak")));
    ASSERT_TRUE(QDir().mkpath(blocker));
    const QByteArray able1 = bytesOf(seriesFilePath(QStringLiteral("able1")));
    const std::vector<std::shared_ptr<pump>> pumps{CreateDefaultPump(nullptr, nullptr)};

    EXPECT_FALSE(SaveSeriesInfo(library, {0, 0}, entryOf("Able", "Alpha", "able9"), pumps, english).ok);
    EXPECT_FALSE(AddSeries(library, 0, entryOf("Able", "Gamma", "able3"), english).ok);
    EXPECT_FALSE(AddManufacturer(library, entryOf("Baker", "B1", "baker1"), english).ok);
    for (const char *name : {"able9", "able3", "baker1"})
        EXPECT_FALSE(QFile::exists(seriesFilePath(QString::fromLatin1(name)))) << name;
    EXPECT_EQ(bytesOf(seriesFilePath(QStringLiteral("able1"))), able1);

    // Once the list can be written, the same rename goes through.
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    ASSERT_TRUE(QFile::rename(blocker + QStringLiteral(".bak"), blocker));
    const LibraryChange retried = SaveSeriesInfo(library, {0, 0}, entryOf("Able", "Alpha", "able9"), pumps, english);
    EXPECT_TRUE(retried.ok) << retried.message.toStdString();
}
