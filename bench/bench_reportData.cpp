// The report data step of a zone report at 100, 1000 and 10000 zones: the zones written
// into the report database (Data/qnv.db of a scratch program folder) and read back with
// their pumps, as a loads window's print does it; each half on its own as well.

#include "bench/benchZones.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "reports/ReportDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace quenlo;

// An application for the SQL driver, the English build bound, and a program folder of our
// own so that no real report database is touched.
bool setUp()
{
    static int argc = 1;
    static char name[] = "bench_reportData";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    static const bool ok = [] {
        QString shipped = qEnvironmentVariable("QUENLO_PROGRAM_DIR");
        if (shipped.isEmpty())
            shipped = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../program"));
        const bool bound = LoadLocalLibrary(0x409, shipped);
        setProgramFolder(dir.path());
        return bound && dir.isValid();
    }();
    return ok;
}

// Zones of a large building: every zone with its rated catalogue pump, names repeating
// as they do in real zone lists.
QList<Zone> zonesOf(int count)
{
    QList<Zone> zones;
    for (int i = 0; i < count; ++i) {
        Zone z = bench::largeBuildingZone(i);
        z.name = QStringLiteral("Zone %1").arg(i % 50);
        z.pump->pumpType = i % 3 == 0 ? 1 : 0;
        zones.append(std::move(z));
    }
    return zones;
}

QStringList linesOf(const QList<Zone> &zones)
{
    QStringList lines;
    for (const Zone &z : zones)
        lines << z.name;
    return lines;
}

void BM_ReportDataStep(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("no program folder");
        return;
    }
    const QList<Zone> zones = zonesOf(int(state.range(0)));
    const QStringList lines = linesOf(zones);
    for (auto _ : state) {
        report::Data data;
        if (!FillReportDatabase(zones, lines, false) || !readReportData(data)
            || data.groups.size() != zones.size()) {
            state.SkipWithError("the report data did not come back");
            break;
        }
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReportDataStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReportDatabaseFill(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("no program folder");
        return;
    }
    const QList<Zone> zones = zonesOf(int(state.range(0)));
    const QStringList lines = linesOf(zones);
    for (auto _ : state) {
        if (!FillReportDatabase(zones, lines, false)) {
            state.SkipWithError("the fill failed");
            break;
        }
    }
}
BENCHMARK(BM_ReportDatabaseFill)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadReportData(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("no program folder");
        return;
    }
    const QList<Zone> zones = zonesOf(int(state.range(0)));
    if (!FillReportDatabase(zones, linesOf(zones), false)) {
        state.SkipWithError("the fill failed");
        return;
    }
    for (auto _ : state) {
        report::Data data;
        if (!readReportData(data) || data.groups.size() != zones.size()) {
            state.SkipWithError("the report data did not come back");
            break;
        }
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadReportData)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
