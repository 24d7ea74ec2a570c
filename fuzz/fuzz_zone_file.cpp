// Zone files: any input is read without a crash, hang or sanitizer report; a file that
// reads is written back with 10 + 33 N lines that read again and write the same lines.

#include "engine/ModLoadsIO.h"
#include "fuzz_common.h"

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.zon"), data, size);
    const ReadResult<ZoneFile> read = readZoneFile(path, QStringLiteral("GenericGW Water-to-Air"));
    if (!read.ok()) {
        FUZZ_CHECK(!read.outcome.message.isEmpty());
        return 0;
    }
    const QStringList once = zoneFileLines(*read.value);
    FUZZ_CHECK(once.size() == qsizetype(10 + 33 * read.value->zones.size()));
    const ReadResult<ZoneFile> again = parseZoneFile(once, QStringLiteral("again.zon"), QString());
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value->zones.size() == read.value->zones.size());
    FUZZ_CHECK(zoneFileLines(*again.value) == once);
    return 0;
}
