// Borehole project files: any input is read without a crash, hang or sanitizer report; a
// failed read says why; a file that reads is written back with 103 + n lines that read
// again and write the same lines.

#include "design/borehole/bhProjectFile.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.qnv"), data, size);
    const ReadResult<BoreholeProject> loaded = loadBoreholeProject(path);
    if (!loaded.ok()) {
        FUZZ_CHECK(!loaded.outcome.message.isEmpty());
        return 0;
    }
    const auto &read = loaded.value;
    const QStringList once = projectFileLines(*read);
    FUZZ_CHECK(once.size() == 103 + commentLines(read->info.comments).size());
    const QString again = fuzz::scratchFolder() + QStringLiteral("/again.qnv");
    FUZZ_CHECK(saveBoreholeProject(again, *read).ok());
    const ReadResult<BoreholeProject> reread = loadBoreholeProject(again);
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(projectFileLines(*reread.value) == once);
    return 0;
}
