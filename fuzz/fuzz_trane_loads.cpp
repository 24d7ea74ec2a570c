// Trane load exports: no crash, hang or sanitizer report; an import either fills the zone
// with finite loads and hours or leaves it exactly as it was.

#include "engine/ModLoadsIO.h"
#include "fuzz_common.h"

#include <cmath>

using namespace quenlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(
        size > 0 && (data[0] & 1) ? QStringLiteral("input.gt1") : QStringLiteral("input.gth"), data, size);

    Zone zone = makeCompleteZone();
    zone.gains(2, 1) = 12.5;
    zone.days = 5;
    const Zone before = zone;
    const TraneImportResult r = importTraneFile(path, &zone);
    FUZZ_CHECK(r.fileType == 1 || r.fileType == 2);
    if (r.status != TraneImportResult::Imported) {
        FUZZ_CHECK(r.status == TraneImportResult::Failed && !r.outcome.message.isEmpty());
        FUZZ_CHECK(zone == before);
        return 0;
    }
    for (int p = 0; p < 4; ++p)
        for (int m = 0; m < 2; ++m)
            FUZZ_CHECK(std::isfinite(zone.gains(p, m)));
    FUZZ_CHECK(zone.days == 7.0);
    const ReadResult<TraneLoads> loads = readTraneLoads(path);
    FUZZ_CHECK(loads.ok());
    for (int m = 0; m < 2; ++m) {
        FUZZ_CHECK(std::isfinite(traneLoadFactor(*loads.value, m)));
        FUZZ_CHECK(traneDesignMonth(*loads.value, m) >= 0 && traneDesignMonth(*loads.value, m) < 12);
        FUZZ_CHECK(traneImportTables().importedEqvHours(m) == zone.hours(m));
    }
    return 0;
}
