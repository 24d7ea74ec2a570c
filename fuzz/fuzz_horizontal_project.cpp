// Horizontal project files: any input is read without a crash, hang or sanitizer report; a
// failed read says why; a file that reads is written back with as many lines as a new
// project's (its comment lines apart), which read again and write the same lines.

#include "design/horizontal/hzProjectFile.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const qsizetype fixedLines = horizontalProjectLines(HorizontalProject{}).size() - 1;
    const QString path = fuzz::writeInput(QStringLiteral("input.qnv"), data, size);
    const ReadResult<HorizontalProject> loaded = loadHorizontalProject(path);
    if (loaded.ok())
        FUZZ_CHECK(horizontalProjectLines(*loaded.value).size()
                   == fixedLines + commentLines(loaded.value->info.comments).size());
    fuzz::checkWriteBack(
        loaded, QStringLiteral("again.qnv"), [](const QString &p) { return loadHorizontalProject(p); },
        saveHorizontalProject, [](const HorizontalProject &p) { return horizontalProjectLines(p); });
    return 0;
}
