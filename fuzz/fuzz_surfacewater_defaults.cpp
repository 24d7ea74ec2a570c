// Surface water defaults files (qnvsw.ini): any input is read over the built-in defaults
// without a crash, hang or sanitizer report; a failed read says why; a file that reads is
// written back with a new window's number of lines, which read again and write the same
// lines.

#include "design/surfacewater/swProjectFile.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const SurfaceWaterDefaults base;
    static const qsizetype lineCount = surfaceWaterDefaultsLines(base).size();
    const QString path = fuzz::writeInput(QStringLiteral("qnvsw.ini"), data, size);
    const ReadResult<SurfaceWaterDefaults> loaded = loadSurfaceWaterDefaults(path, base);
    if (loaded.ok())
        FUZZ_CHECK(surfaceWaterDefaultsLines(*loaded.value).size() == lineCount);
    fuzz::checkWriteBack(
        loaded, QStringLiteral("again.ini"), [](const QString &p) { return loadSurfaceWaterDefaults(p, base); },
        saveSurfaceWaterDefaults, [](const SurfaceWaterDefaults &d) { return surfaceWaterDefaultsLines(d); });
    return 0;
}
