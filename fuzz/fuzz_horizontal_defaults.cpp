// Horizontal defaults files (qnvhz.ini): any input is read over the built-in defaults
// without a crash, hang or sanitizer report; a failed read says why; a file that reads is
// written back with a new window's number of lines, which read again and write the same
// lines.

#include "design/horizontal/hzProjectFile.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const HorizontalDefaults base;
    static const qsizetype lineCount = horizontalDefaultsLines(base).size();
    const QString path = fuzz::writeInput(QStringLiteral("qnvhz.ini"), data, size);
    const ReadResult<HorizontalDefaults> loaded = loadHorizontalDefaults(path, base);
    if (loaded.ok())
        FUZZ_CHECK(horizontalDefaultsLines(*loaded.value).size() == lineCount);
    fuzz::checkWriteBack(
        loaded, QStringLiteral("again.ini"), [](const QString &p) { return loadHorizontalDefaults(p, base); },
        saveHorizontalDefaults, [](const HorizontalDefaults &d) { return horizontalDefaultsLines(d); });
    return 0;
}
