// Surface water project files: any input is read without a crash, hang or sanitizer report; a
// failed read says why; a file that reads is written back with as many lines as a new
// project's (its comment lines apart), which read again and write the same lines.

#include "design/surfacewater/swProjectFile.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const qsizetype fixedLines = surfaceWaterProjectLines(SurfaceWaterProject{}).size() - 1;
    const QString path = fuzz::writeInput(QStringLiteral("input.qnv"), data, size);
    const ReadResult<SurfaceWaterProject> loaded = loadSurfaceWaterProject(path);
    if (loaded.ok())
        FUZZ_CHECK(surfaceWaterProjectLines(*loaded.value).size()
                   == fixedLines + commentLines(loaded.value->info.comments).size());
    fuzz::checkWriteBack(
        loaded, QStringLiteral("again.qnv"), [](const QString &p) { return loadSurfaceWaterProject(p); },
        saveSurfaceWaterProject, [](const SurfaceWaterProject &p) { return surfaceWaterProjectLines(p); });
    return 0;
}
