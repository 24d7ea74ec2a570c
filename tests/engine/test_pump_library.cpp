// The shipped heat pump library: its files are what the model writes, they read back
// through the library readers, and the pumps rate like ordinary water-source units.

#include "engine/ModPumpsIO.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include "pump_library_model.h"
#include "tests/support/programFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quenlo;

namespace {

QString shippedFolder() { return qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/data/pumps"); }

QStringList fileLines(const QString &path)
{
    const auto lines = readTextLines(path);
    return lines ? *lines : QStringList{};
}

} // namespace

// Writes the library from the model into the folder named by QUENLO_WRITE_PUMP_LIBRARY
// (data/pumps of the source tree when the library is to change); skipped otherwise.
TEST(ShippedPumpLibrary, Regenerate)
{
    const QString target = qEnvironmentVariable("QUENLO_WRITE_PUMP_LIBRARY");
    if (target.isEmpty())
        GTEST_SKIP() << "set QUENLO_WRITE_PUMP_LIBRARY to a folder to write the library";
    QDir().mkpath(target);
    ASSERT_TRUE(writePumpListFile(target + QStringLiteral("/PumpList.qnv"), pumpmodel::shippedPumpList()).ok());
    for (const auto &s : pumpmodel::shippedSeries())
        ASSERT_TRUE(writeSeriesFile(target + u'/' + s.info.FileName + QStringLiteral(".hpd"),
                                    pumpmodel::shippedManufacturer(), s.info, pumpmodel::shippedPumps(s))
                        .ok());
}

TEST(ShippedPumpLibrary, FilesAreWhatTheModelWrites)
{
    const auto list = pumpListFileLines(pumpmodel::shippedPumpList());
    ASSERT_TRUE(list);
    EXPECT_EQ(fileLines(shippedFolder() + QStringLiteral("/PumpList.qnv")), *list);
    for (const auto &s : pumpmodel::shippedSeries()) {
        const QString path = shippedFolder() + u'/' + s.info.FileName + QStringLiteral(".hpd");
        const QStringList expected
            = seriesFileLines(pumpmodel::shippedManufacturer(), s.info, pumpmodel::shippedPumps(s));
        EXPECT_EQ(fileLines(path), expected) << path.toStdString();
        EXPECT_EQ(expected.size(), 15 + 209 * qsizetype(s.models.size()));
    }
}

TEST(ShippedPumpLibrary, TheProgramFolderHoldsIt)
{
    const QString folder = test::shippedProgramFolder() + QStringLiteral("/pumps");
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/PumpList.qnv")));
    for (const auto &s : pumpmodel::shippedSeries())
        EXPECT_TRUE(FileExists(folder + u'/' + s.info.FileName + QStringLiteral(".hpd")));
}

TEST(ShippedPumpLibrary, ReadsThroughTheLoadsWindowReaders)
{
    const test::TemporaryProgramFolder folder({}, true);
    ASSERT_TRUE(folder.ok());
    setProgramFolder(folder.path());
    PumpNameTable names;
    ASSERT_TRUE(ReadPumpListFile(names).ok());
    ASSERT_EQ(names.qnvMfgCount, 1);
    EXPECT_EQ(names.qnvPumpNames[0]->mfgInfo->mfgName, QStringLiteral("Generic"));
    EXPECT_EQ(names.qnvTotalSeriesCount, 2);
    EXPECT_EQ(defaultActiveSeries(names.qnvPumpNames), QStringLiteral("GenericGW Water-to-Air"));

    PumpTable table;
    const PumpList &mfg = *names.qnvPumpNames[0];
    bool sawAir = false, sawWater = false;
    for (int j = 0; j < mfg.seriesCount; ++j) {
        ASSERT_TRUE(ReadPumpSeriesFile(mfg.seriesInfo(j)->FileName, j % 2, table).ok());
        EXPECT_GE(table.size(j % 2), 4);
        for (int i = 0; i < table.size(j % 2); ++i) {
            const pump &p = *table(j % 2, i);
            EXPECT_EQ(p.seriesInfo->seriesName, mfg.seriesInfo(j)->seriesName);
            (p.pumpType == 0 ? sawAir : sawWater) = true;
        }
    }
    EXPECT_TRUE(sawAir);
    EXPECT_TRUE(sawWater);
    setProgramFolder(QString());
}

// Capacities and powers over entering water temperatures of 30 to 110 °F at the loads
// windows' default load-side temperatures: cooling EER 14 to 20 at 77 °F and falling
// as the water warms; heating COP 3.4 to 4.6 between 32 and 50 °F and rising.
TEST(ShippedPumpLibrary, RatingsArePlausible)
{
    for (const auto &s : pumpmodel::shippedSeries()) {
        const ReadResult<SeriesFile> file
            = readSeriesFile(shippedFolder() + u'/' + s.info.FileName + QStringLiteral(".hpd"));
        ASSERT_TRUE(file.ok()) << file.outcome.message.toStdString();
        for (const auto &p : file.value->pumps) {
            SCOPED_TRACE(p->name.toStdString());
            const bool air = p->pumpType == 0;
            const double eltCool = air ? 67.0 : 55.0, eltHeat = air ? 70.0 : 100.0;
            double lastEer = 1e9, lastCop = 0, lastHeatCap = 0;
            for (double t = 30; t <= 110; t += 5) {
                const auto c = pumpmodel::rate(*p, 0, t, eltCool);
                const auto h = pumpmodel::rate(*p, 1, t, eltHeat);
                ASSERT_GT(c.capacity, 0);
                ASSERT_GT(c.power, 0);
                ASSERT_GT(h.capacity, 0);
                ASSERT_GT(h.power, 0);
                const double eer = c.capacity / c.power;
                const double cop = h.capacity / (h.power * 3.412);
                EXPECT_LT(eer, lastEer);
                EXPECT_GT(cop, lastCop);
                EXPECT_GT(h.capacity, lastHeatCap);
                EXPECT_GT(eer, 8.0);
                EXPECT_LT(eer, 35.0);
                EXPECT_LT(cop, 6.5);
                lastEer = eer;
                lastCop = cop;
                lastHeatCap = h.capacity;
            }
            const auto c77 = pumpmodel::rate(*p, 0, 77, eltCool);
            EXPECT_GE(c77.capacity / c77.power, 14.0);
            EXPECT_LE(c77.capacity / c77.power, 20.0);
            for (double t : {32.0, 41.0, 50.0}) {
                const auto h = pumpmodel::rate(*p, 1, t, eltHeat);
                EXPECT_GE(h.capacity / (h.power * 3.412), 3.4) << t;
                EXPECT_LE(h.capacity / (h.power * 3.412), 4.6) << t;
            }
            // The coefficients reproduce the rated table they were fitted to.
            for (int j = 0; j < 6; ++j) {
                const int mode = j < 3 ? 1 : 0;
                const double t = p->ewt(j)->temperature;
                const auto r = pumpmodel::rate(*p, mode, t, mode == 0 ? eltCool : eltHeat);
                EXPECT_NEAR(r.capacity, p->ewt(j)->flowRate(0)->HeatMode(mode)->capacity, 0.02);
                EXPECT_NEAR(r.power, p->ewt(j)->flowRate(0)->HeatMode(mode)->watts, 0.002);
            }
            // Nominal size: about a ton of cooling per 12 kBtu/h in the model's name.
            const double tons = p->name.mid(2).toDouble() / 12.0;
            EXPECT_NEAR(c77.capacity / 12.0, tons, 0.1 * tons);
        }
    }
}
