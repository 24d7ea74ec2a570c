// A damaged 50 MB project file of each design kind (its first date line is text, on line
// 5), refused through the loader the window uses: the file is read line by line, so the
// refusal costs the lines up to the one that fails, not the file.

#include "design/borehole/bhProjectFile.h"
#include "design/horizontal/hzProjectFile.h"
#include "design/surfacewater/swProjectFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace quenlo;

QString damagedProject()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.qnv"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("Quenlo Data File Version 3.0\r\nDesign\r\nPlant\r\nDesigner\r\nnot a date\r\n");
        const QByteArray filler = QByteArray(78, 'x') + "\r\n";
        for (int i = 0; i < 50 * 1024 * 1024 / 80; ++i)
            f.write(filler);
    }
    return path;
}

template <class Load>
void refuse(benchmark::State &state, const Load &load)
{
    const QString path = damagedProject();
    for (auto _ : state) {
        const auto read = load(path);
        if (read.ok()) {
            state.SkipWithError("the damaged file was read");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
}

void BM_DamagedBoreholeProject(benchmark::State &state) { refuse(state, loadBoreholeProject); }
void BM_DamagedHorizontalProject(benchmark::State &state) { refuse(state, loadHorizontalProject); }
void BM_DamagedSurfaceWaterProject(benchmark::State &state) { refuse(state, loadSurfaceWaterProject); }
BENCHMARK(BM_DamagedBoreholeProject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DamagedHorizontalProject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DamagedSurfaceWaterProject)->Unit(benchmark::kMicrosecond);

} // namespace
