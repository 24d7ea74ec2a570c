// Time of a zone report from its data to its pages: the layout (the pages of a concise and
// a detailed zone report) and the PDF a Save as PDF writes, at 1, 100, 1000 and 10000 zones;
// the layout also in the Italian build, whose mode cells are hyphenated on every zone.
// The report's data is read from the report database as the loads windows do it, in
// batches small enough that reading them stays a small part of the setup.

#include "engine/Zone.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "reports/ReportDatabase.h"
#include "reports/ZoneReports.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <tuple>
#include <utility>

namespace {

using namespace quenlo;

// Fonts and the SQL driver need a GUI application; it is made once, headless.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_reports";
    static char *argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setProgramFolder(QStringLiteral(QUENLO_BENCH_PROGRAM_DIR));
    LoadLocalLibrary(0x409);
}

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// Binds a locale build from the program folder; the report database stays in the scratch one.
void bindBuild(int lcid)
{
    setProgramFolder(QStringLiteral(QUENLO_BENCH_PROGRAM_DIR));
    if (!LoadLocalLibrary(lcid))
        qFatal("the locale build could not be bound");
    setProgramFolder(scratch().path());
}

// Zone i (from 1) of a school: its own name, title, pump and loads, so that no two zones
// print the same texts.
Zone zoneOf(int i)
{
    Zone z = makeCompleteZone();
    z.name = QStringLiteral("Zone %1").arg(i);
    z.title = QStringLiteral("Classroom wing %1, north side").arg(i);
    z.hours(0) = qint16(1000 + i % 5000);
    z.hours(1) = qint16(2000 + i % 5000);
    z.days = 5;
    for (int period = 0; period < 4; ++period) {
        z.gains(period, 0) = 12.0 * (period + 1) + 0.1 * (i % 97);
        z.gains(period, 1) = 6.0 * (period + 1) + 0.1 * (i % 89);
    }
    MiniPump &p = *z.pump;
    const bool water = i % 2 == 0;
    p.name = QStringLiteral("HP-%1").arg(i, 5, 10, QLatin1Char('0'));
    p.mfgName = QStringLiteral("Acme Heat");
    p.seriesName = QStringLiteral("Series %1").arg(i % 7);
    p.pumpType = water ? 1 : 0;
    p.number = qint16(1 + i % 4);
    p.efficiency(0) = 4.0 + 0.01 * (i % 50);
    p.efficiency(1) = 3.5 + 0.01 * (i % 40);
    p.watts(0) = 2.5;
    p.watts(1) = 3.125;
    p.capacity(0) = 12.0 + 0.1 * (i % 30);
    p.capacity(1) = 10.0 + 0.1 * (i % 30);
    p.flowRate(0) = 9.0;
    p.flowRate(1) = 8.0;
    p.plf(0) = 0.5;
    p.plf(1) = 0.75;
    p.elt(0) = 80.0;
    p.elt(1) = 70.0;
    p.elf(0) = water ? 10.0 : 400.0;
    p.elf(1) = water ? 10.0 : 400.0;
    p.setNominalFlow(water ? 10 : 400);
    return z;
}

ZoneReportInput inputOf(int zones)
{
    ZoneReportInput in;
    for (int i = 1; i <= zones; ++i) {
        in.zones.append(zoneOf(i));
        in.zoneListLines.append(in.zones.last().name + QStringLiteral(" - ") + in.zones.last().pump->name);
    }
    in.project.projectName = QStringLiteral("Maple School");
    in.project.designerName = QStringLiteral("J. Doe");
    in.project.clientName = QStringLiteral("County Board");
    in.project.city = QStringLiteral("Springfield");
    in.project.currentDate = QDate(2026, 3, 14);
    in.project.projectStartDate = QDate(2026, 4, 1);
    in.inletCoolingText = QStringLiteral("90.0");
    in.inletHeatingText = QStringLiteral("40.0");
    return in;
}

// The zone report of that kind and size in the bound build, built once per process.
const report::Document &reportOf(ZoneReportKind kind, int zones)
{
    ensureApplication(); // first, so that the reports go before the application at exit
    static QMap<std::tuple<int, int, int>, report::Document> built;
    const std::tuple<int, int, int> key{int(kind), zones, localLibraryLocaleId()};
    if (const auto it = built.constFind(key); it != built.constEnd())
        return *it;
    setProgramFolder(scratch().path());
    const ZoneReportInput in = inputOf(zones);
    report::Data data;
    constexpr int kBatch = 250;
    for (qsizetype first = 0; first < in.zones.size(); first += kBatch) {
        const qsizetype n = std::min<qsizetype>(kBatch, in.zones.size() - first);
        report::Data part;
        if (!FillReportDatabase(in.zones.mid(first, n), in.zoneListLines.mid(first, n), in.metric).ok
            || !readReportData(part).ok)
            qFatal("the report database could not be filled");
        data.groups += part.groups;
    }
    closeReportDatabase();
    return *built.insert(key, buildZoneReport(kind, in, data, QDate(2026, 5, 1)));
}

// Paginates the document every pass; the pages it made are the counter.
void timeLayout(benchmark::State &state, const report::Document &doc)
{
    qsizetype pages = 0;
    for (auto _ : state) {
        const QList<report::Page> laid = report::paginate(doc);
        pages = laid.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}

void BM_ZoneReportLayout(benchmark::State &state)
{
    timeLayout(state, reportOf(ZoneReportKind(state.range(0)), int(state.range(1))));
}

// The layout in the build the third argument names (0x410: Italian).
void BM_ZoneReportLayoutInBuild(benchmark::State &state)
{
    ensureApplication();
    bindBuild(int(state.range(2)));
    timeLayout(state, reportOf(ZoneReportKind(state.range(0)), int(state.range(1))));
    bindBuild(0x409);
}

void BM_ZoneReportPdf(benchmark::State &state)
{
    const report::Document &doc = reportOf(ZoneReportKind(state.range(0)), int(state.range(1)));
    const QString path = scratch().filePath(QStringLiteral("zones.pdf"));
    for (auto _ : state)
        if (!report::writePdf(doc, path))
            state.SkipWithError("the PDF could not be written");
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (int kind : {int(ZoneReportKind::Concise), int(ZoneReportKind::Detailed)})
        for (int zones : {1, 100, 1000})
            b->Args({kind, zones});
}

// 10000 zones take seconds a pass: a single pass each.
void manyZones(benchmark::internal::Benchmark *b)
{
    for (int kind : {int(ZoneReportKind::Concise), int(ZoneReportKind::Detailed)})
        b->Args({kind, 10000});
}

void italian(benchmark::internal::Benchmark *b)
{
    for (int kind : {int(ZoneReportKind::Concise), int(ZoneReportKind::Detailed)})
        b->Args({kind, 1000, 0x410});
}

void italianMany(benchmark::internal::Benchmark *b)
{
    for (int kind : {int(ZoneReportKind::Concise), int(ZoneReportKind::Detailed)})
        b->Args({kind, 10000, 0x410});
}

} // namespace

BENCHMARK(BM_ZoneReportLayout)->ArgNames({"kind", "zones"})->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneReportLayout)
    ->ArgNames({"kind", "zones"})
    ->Apply(manyZones)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneReportLayoutInBuild)
    ->ArgNames({"kind", "zones", "build"})
    ->Apply(italian)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneReportLayoutInBuild)
    ->ArgNames({"kind", "zones", "build"})
    ->Apply(italianMany)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneReportPdf)->ArgNames({"kind", "zones"})->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneReportPdf)
    ->ArgNames({"kind", "zones"})
    ->Apply(manyZones)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
