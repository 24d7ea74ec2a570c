// Time of the data file readers and writers at disk speed: zone files of 10, 1000 and
// 10000 zones read and written (also with the changed-on-disk stamps the windows take),
// and series files of 10, 100 and 200 heat pumps read, each
// through the same entry point the windows use (the file on disk, its encoding checked).

#include "bench/benchZones.h"
#include "engine/ModLoadsIO.h"
#include "engine/ModPumpsIO.h"
#include "platform/fileStamps.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace quenlo;

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// Zones whose every number needs its digits, as typed and computed loads do.
ZoneFile zoneFileOf(int count)
{
    ZoneFile file;
    for (int i = 0; i < count; ++i) {
        Zone z = bench::largeBuildingZone(i);
        file.zones.push_back(std::move(z));
    }
    file.activeSeries = QStringLiteral("GenericGW Water-to-Air");
    return file;
}

void BM_ZoneFileRead(benchmark::State &state)
{
    const QString path = scratch().filePath(QStringLiteral("read%1.zon").arg(state.range(0)));
    if (!writeZoneFile(path, zoneFileOf(int(state.range(0)))).ok()) {
        state.SkipWithError("the zone file could not be written");
        return;
    }
    for (auto _ : state) {
        ReadResult<ZoneFile> read = readZoneFile(path, QString());
        if (!read.ok()) {
            state.SkipWithError("the zone file did not read");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ZoneFileRead)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ZoneFileWrite(benchmark::State &state)
{
    const QString path = scratch().filePath(QStringLiteral("write%1.zon").arg(state.range(0)));
    const ZoneFile file = zoneFileOf(int(state.range(0)));
    for (auto _ : state) {
        if (!writeZoneFile(path, file).ok()) {
            state.SkipWithError("the zone file could not be written");
            break;
        }
    }
}
BENCHMARK(BM_ZoneFileWrite)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A zone file opened and saved as the loads window does it, beside the plain read and
// write above: the open takes the file's stamp after the read; the save asks whether the
// file changed on disk since, writes it and takes the new stamp.
void BM_ZoneFileOpenAsWindow(benchmark::State &state)
{
    const QString path = scratch().filePath(QStringLiteral("open%1.zon").arg(state.range(0)));
    if (!writeZoneFile(path, zoneFileOf(int(state.range(0)))).ok()) {
        state.SkipWithError("the zone file could not be written");
        return;
    }
    for (auto _ : state) {
        FileStamps stamps;
        ReadResult<ZoneFile> read = readZoneFile(path, QString());
        if (!read.ok()) {
            state.SkipWithError("the zone file did not read");
            break;
        }
        stamps.remember(path);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(stamps);
    }
}
BENCHMARK(BM_ZoneFileOpenAsWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ZoneFileSaveAsWindow(benchmark::State &state)
{
    const QString path = scratch().filePath(QStringLiteral("save%1.zon").arg(state.range(0)));
    const ZoneFile file = zoneFileOf(int(state.range(0)));
    FileStamps stamps;
    if (!writeZoneFile(path, file).ok()) {
        state.SkipWithError("the zone file could not be written");
        return;
    }
    stamps.remember(path);
    for (auto _ : state) {
        if (stamps.changedOnDisk(path)) {
            state.SkipWithError("the window's own file passed for changed on disk");
            break;
        }
        if (!writeZoneFile(path, file).ok()) {
            state.SkipWithError("the zone file could not be written");
            break;
        }
        stamps.remember(path);
    }
}
BENCHMARK(BM_ZoneFileSaveAsWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The rating table of a series file's pump: rows of entering water temperature, flow
// points in a row, modes.
constexpr int kRatingRows = 6;
constexpr int kRatingFlows = 3;
constexpr int kRatingModes = 2;

// A series of heat pumps with rating values in every rating line (the writer fills what
// is left with zeros).
std::vector<std::shared_ptr<pump>> pumpsOf(int count)
{
    std::vector<std::shared_ptr<pump>> pumps;
    for (int i = 0; i < count; ++i) {
        pump p;
        p.name = QStringLiteral("GW%1").arg(i, 3, 10, QLatin1Char('0'));
        applyPre11Defaults(p);
        for (int j = 0; j < kRatingRows; ++j) {
            auto row = std::make_shared<ewt>();
            row->temperature = 30 + 10 * j;
            for (int m = 0; m < kRatingFlows; ++m) {
                auto point = std::make_shared<flowRate>();
                point->flowRate = 6.5 + m;
                for (int h = 0; h < kRatingModes; ++h) {
                    auto rating = std::make_shared<HeatMode>();
                    rating->capacity = 30.125 + j + m + h + 0.01 * i;
                    rating->watts = 2.375 + 0.1 * j;
                    point->HeatMode(h) = rating;
                }
                row->flowRate(m) = point;
            }
            p.ewt(j) = row;
        }
        pumps.push_back(std::make_shared<pump>(p));
    }
    return pumps;
}

void BM_SeriesFileRead(benchmark::State &state)
{
    const QString path = scratch().filePath(QStringLiteral("series%1.hpd").arg(state.range(0)));
    PumpManufacturerInfo mfg;
    mfg.mfgName = QStringLiteral("Generic");
    PumpSeriesInfo series;
    series.seriesName = QStringLiteral("GW Water-to-Air");
    series.FileName = QStringLiteral("GenericGW");
    if (!writeSeriesFile(path, mfg, series, pumpsOf(int(state.range(0)))).ok()) {
        state.SkipWithError("the series file could not be written");
        return;
    }
    for (auto _ : state) {
        ReadResult<SeriesFile> read = readSeriesFile(path);
        if (!read.ok()) {
            state.SkipWithError("the series file did not read");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SeriesFileRead)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
