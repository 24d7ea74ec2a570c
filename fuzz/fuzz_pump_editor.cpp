// The heat pump editor's readers: the pump list through ReadPumpList and a series file
// through readPumps (the first byte's low bit chooses), with the editor's library and
// series kept across inputs as the editor keeps them. No crash, hang or sanitizer report;
// a failed read says why and changes nothing; what reads is written back through the
// editor's writers and reads again to the same lines.

#include "engine/ModPumpsIO.h"
#include "fuzz_common.h"

using namespace quenlo;

namespace {

QStringList fileLines(const QString &path)
{
    const std::optional<QStringList> lines = readTextLines(path);
    FUZZ_CHECK(lines.has_value());
    return *lines;
}

void pumpList(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("pumps/PumpList.qnv"), data, size);
    static PumpEditorLibrary library;
    const PumpEditorLibrary before = library;
    library.totalSeriesCount = 0;
    const FileOutcome outcome = ReadPumpList(library);
    if (!outcome.ok()) {
        FUZZ_CHECK(!outcome.message.isEmpty());
        FUZZ_CHECK(library.mfgList == before.mfgList && library.mfgCount == before.mfgCount);
        library = before;
        return;
    }
    FUZZ_CHECK(!library.mfgList.empty() && library.mfgList.back() == nullptr);
    FUZZ_CHECK(WritePumpList(library).ok());
    const QStringList once = fileLines(path);
    PumpEditorLibrary again;
    const FileOutcome reread = ReadPumpList(again);
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(again.totalSeriesCount == library.totalSeriesCount);
    FUZZ_CHECK(WritePumpList(again).ok());
    FUZZ_CHECK(fileLines(path) == once);
}

void seriesFile(const uint8_t *data, size_t size)
{
    fuzz::writeInput(QStringLiteral("pumps/Fuzz.hpd"), data, size);
    static PumpEditorSeries series;
    const PumpEditorSeries before = series;
    const FileOutcome outcome = readPumps(QStringLiteral("Fuzz"), series);
    if (!outcome.ok()) {
        FUZZ_CHECK(!outcome.message.isEmpty() && outcome.status == FileOutcome::Failed);
        FUZZ_CHECK(series.seriesPumps == before.seriesPumps && series.pumpCount == before.pumpCount
                   && series.pumpListCount == before.pumpListCount
                   && series.seriesFileVersion == before.seriesFileVersion);
        return;
    }
    FUZZ_CHECK(series.pumpListCount >= 0 && size_t(series.pumpListCount) <= series.seriesPumps.size());
    if (series.pumpListCount == 0)
        return;
    const auto &first = series.seriesPumps[0];
    FUZZ_CHECK(first && first->mfgInfo && first->seriesInfo);
    PumpEditorLibrary library;
    auto mfg = std::make_shared<PumpList>();
    mfg->mfgInfo = first->mfgInfo;
    mfg->seriesInfo(0) = first->seriesInfo;
    mfg->seriesCount = 1;
    library.mfgList = {mfg, nullptr};
    library.mfgCount = 1;
    FUZZ_CHECK(writePumps(QStringLiteral("Again"), library, {0, 0}, series.seriesPumps, series.pumpListCount).ok());
    const QStringList once = fileLines(seriesFilePath(QStringLiteral("Again")));
    PumpEditorSeries again;
    const FileOutcome reread = readPumps(QStringLiteral("Again"), again);
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(again.pumpListCount == series.pumpListCount);
    FUZZ_CHECK(writePumps(QStringLiteral("Again"), library, {0, 0}, again.seriesPumps, again.pumpListCount).ok());
    FUZZ_CHECK(fileLines(seriesFilePath(QStringLiteral("Again"))) == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::scratchFolder();
    if (size > 0 && (data[0] & 1))
        seriesFile(data + 1, size - 1);
    else
        pumpList(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    return 0;
}
