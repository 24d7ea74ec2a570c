// Series files, read as the loads windows read them (ReadPumpSeriesFile into a row of a
// pump table kept across inputs, so the resize rule meets every order of sizes) and as a
// plain file: no crash, hang or sanitizer report; the table keeps its invariants; a file
// that reads is written back and reads again to the same lines.

#include "engine/ModPumpsIO.h"
#include "fuzz_common.h"

#include <algorithm>

using namespace quenlo;

namespace {

void checkTable(const PumpTable &t)
{
    const int largest = std::max<int>(t.size(0), t.size(1));
    FUZZ_CHECK(largest == 0 || t.columnUpperBound() >= largest);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < t.size(k); ++i) {
            const auto &p = t(k, i);
            FUZZ_CHECK(p && p->coefficients && p->mfgInfo && p->seriesInfo && p->ewt(5) && p->elf(4) && p->eat(4));
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::scratchFolder();
    fuzz::writeInput(QStringLiteral("pumps/Fuzz.hpd"), data, size);

    static PumpTable table;
    const int k = size > 0 ? data[size - 1] & 1 : 0;
    const qint16 sizeBefore = table.size(k);
    const int columnsBefore = table.columnUpperBound();
    const FileOutcome outcome = ReadPumpSeriesFile(QStringLiteral("Fuzz"), k, table);
    if (!outcome.ok()) {
        FUZZ_CHECK(!outcome.message.isEmpty());
        FUZZ_CHECK(table.size(k) == sizeBefore && table.columnUpperBound() == columnsBefore);
    }
    checkTable(table);
    if (!outcome.ok())
        return 0;

    std::vector<std::shared_ptr<pump>> pumps;
    for (int i = 0; i < table.size(k); ++i)
        pumps.push_back(table(k, i));
    const PumpManufacturerInfo mfg = pumps.empty() ? PumpManufacturerInfo{} : *pumps[0]->mfgInfo;
    const PumpSeriesInfo series = pumps.empty() ? PumpSeriesInfo{} : *pumps[0]->seriesInfo;
    const QStringList once = seriesFileLines(mfg, series, pumps);
    FUZZ_CHECK(once.size() == (pumps.empty() ? 2 : qsizetype(15 + 209 * pumps.size())));
    const ReadResult<SeriesFile> again = parseSeriesFile(once, QStringLiteral("again.hpd"));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(seriesFileLines(mfg, series, again.value->pumps) == once);
    return 0;
}
