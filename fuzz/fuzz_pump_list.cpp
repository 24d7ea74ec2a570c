// The pump list, read as the loads windows read it (ReadPumpListFile into a manufacturer
// table) and as a plain file: no crash, hang or sanitizer report; a list that reads is
// written back and reads again to the same lines; a failed read leaves the table alone.

#include "engine/ModPumpsIO.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::scratchFolder();
    const QString path = fuzz::writeInput(QStringLiteral("pumps/PumpList.qnv"), data, size);

    static PumpNameTable table; // kept across inputs, as a window keeps it
    const PumpNameTable before = table;
    table.qnvTotalSeriesCount = 0;
    const FileOutcome outcome = ReadPumpListFile(table);
    if (!outcome.ok()) {
        FUZZ_CHECK(!outcome.message.isEmpty());
        FUZZ_CHECK(table.qnvMfgCount == before.qnvMfgCount && table.qnvPumpNames == before.qnvPumpNames);
        table = before;
        return 0;
    }
    FUZZ_CHECK(table.qnvPumpNames.size() == size_t(table.qnvMfgCount) + 1);
    FUZZ_CHECK(table.qnvPumpNames.back() == nullptr);

    const ReadResult<PumpListData> read = readPumpListFile(path);
    FUZZ_CHECK(read.ok());
    FUZZ_CHECK(read.value->totalSeriesCount() == table.qnvTotalSeriesCount);
    const auto once = pumpListFileLines(read.value->manufacturers);
    FUZZ_CHECK(once.has_value());
    const ReadResult<PumpListData> again = parsePumpListFile(*once, QStringLiteral("again.qnv"));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(pumpListFileLines(again.value->manufacturers) == once);
    return 0;
}
