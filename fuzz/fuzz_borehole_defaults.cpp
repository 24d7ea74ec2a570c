// Borehole defaults files: any input is read over the built-in defaults without a crash,
// hang or sanitizer report; a failed read says why; a file that reads is written back
// with 48 lines that read again and write the same lines.

#include "design/borehole/bhProjectFile.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("qnvbh.ini"), data, size);
    const BoreholeDefaults base;
    const ReadResult<BoreholeDefaults> loaded = loadBoreholeDefaults(path, base);
    if (!loaded.ok()) {
        FUZZ_CHECK(!loaded.outcome.message.isEmpty());
        return 0;
    }
    const auto &read = loaded.value;
    const QStringList once = defaultsFileLines(*read);
    FUZZ_CHECK(once.size() == 48);
    const QString again = fuzz::scratchFolder() + QStringLiteral("/again.ini");
    FUZZ_CHECK(saveBoreholeDefaults(again, *read).ok());
    const ReadResult<BoreholeDefaults> reread = loadBoreholeDefaults(again, base);
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(defaultsFileLines(*reread.value) == once);
    return 0;
}
