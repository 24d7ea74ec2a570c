#include "heatpumps/hpLibrary.h"

#include "engine/modResource.h"
#include "platform/numbers.h"
#include "platform/paths.h"

#include <QCollator>
#include <QFile>

#include <utility>

namespace quenlo {

namespace {

QString tooManySeriesMessage()
{
    return QStringLiteral("A manufacturer can hold no more than %1 series.").arg(kMaxSeriesPerManufacturer);
}

std::shared_ptr<PumpList> cloneManufacturer(const PumpList &source)
{
    auto copy = std::make_shared<PumpList>();
    copy->mfgInfo = std::make_shared<PumpManufacturerInfo>(source.mfgInfo ? *source.mfgInfo : PumpManufacturerInfo());
    copy->seriesCount = source.seriesCount;
    for (int s = 0; s < kMaxSeriesPerManufacturer; ++s)
        if (source.seriesInfo(s))
            copy->seriesInfo(s) = std::make_shared<PumpSeriesInfo>(*source.seriesInfo(s));
    return copy;
}

// The manufacturers in use, each a copy of its own: editing them leaves the caller's alone.
std::vector<std::shared_ptr<PumpList>> cloneManufacturers(const PumpEditorLibrary &library)
{
    std::vector<std::shared_ptr<PumpList>> out;
    const int count = manufacturerCount(library);
    for (int i = 0; i < count; ++i)
        if (library.mfgList[size_t(i)])
            out.push_back(cloneManufacturer(*library.mfgList[size_t(i)]));
    return out;
}

PumpEditorLibrary libraryOf(std::vector<std::shared_ptr<PumpList>> manufacturers, qint16 totalSeries)
{
    PumpEditorLibrary library;
    library.mfgCount = double(manufacturers.size());
    library.mfgList = std::move(manufacturers);
    auto spare = std::make_shared<PumpList>();
    spare->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    library.mfgList.push_back(std::move(spare));
    library.totalSeriesCount = totalSeries;
    return library;
}

const PumpSeriesInfo *seriesAt(const PumpEditorLibrary &library, int m, int s)
{
    if (m < 0 || m >= manufacturerCount(library) || !library.mfgList[size_t(m)])
        return nullptr;
    const PumpList &mfg = *library.mfgList[size_t(m)];
    if (s < 0 || s >= mfg.seriesCount || s >= kMaxSeriesPerManufacturer)
        return nullptr;
    return mfg.seriesInfo(s).get();
}

QString mfgNameOf(const std::shared_ptr<PumpList> &m) { return m && m->mfgInfo ? m->mfgInfo->mfgName : QString(); }

qint16 lastManufacturerNamed(const std::vector<std::shared_ptr<PumpList>> &list, const QString &name)
{
    qint16 found = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (mfgNameOf(list[i]) == name)
            found = qint16(i);
    return found;
}

LibraryChange refusal(QString message)
{
    LibraryChange change;
    change.message = std::move(message);
    return change;
}

std::shared_ptr<PumpSeriesInfo> seriesRecord(const SeriesEntry &entry)
{
    auto s = std::make_shared<PumpSeriesInfo>();
    s->seriesName = entry.seriesName;
    s->FileName = entry.fileName;
    s->currentDate = entry.date;
    return s;
}

// The series file of a new series: taken over when present, else written without pumps
// (its path then goes to created). Fails when a present file cannot be read or an absent
// one cannot be written.
bool prepareNewSeriesFile(const PumpEditorLibrary &next, SeriesPosition current, const QString &fileName,
                          LibraryChange &change, QString &created)
{
    const QString path = seriesFilePath(fileName);
    if (path.isEmpty()) {
        change.message = seriesNameRefusedMessage(fileName);
        return false;
    }
    if (FileExists(path)) {
        ReadResult<SeriesFile> file = readSeriesFile(path);
        if (!file.ok()) {
            change.message = file.outcome.message;
            return false;
        }
        change.pumps = file.value->pumps;
        change.tookOverFile = true;
        return true;
    }
    const FileOutcome written = writePumps(fileName, next, current, {}, 0);
    if (written.status != FileOutcome::Ok) {
        change.message = written.message;
        return false;
    }
    created = path;
    return true;
}

std::optional<qint16> addToTotal(qint16 total, int delta)
{
    const int sum = int(total) + delta;
    if (sum < 0 || sum > 32767)
        return std::nullopt;
    return qint16(sum);
}

// The series count after adding one, or nothing (and why) when the frame is refused.
std::optional<qint16> admitNewSeries(const PumpEditorLibrary &library, InfoFrameMode mode, const SeriesEntry &entry,
                                     int selected, QString &why)
{
    const EntryRefusal refused = validateSeriesEntry(library, mode, entry, {0, 0}, selected);
    if (refused.refused()) {
        why = refused.text();
        return std::nullopt;
    }
    const std::optional<qint16> total = addToTotal(library.totalSeriesCount, 1);
    if (!total)
        why = tooManySeriesMessage();
    return total;
}

// The last step of every update: the pump list on disk, then the change is handed over.
// When the list cannot be written, a series file the update created is removed again: no
// series names it, and it would block the same file name at the next try.
LibraryChange withPumpListWritten(LibraryChange change, const QString &created = {})
{
    const FileOutcome listWritten = WritePumpList(change.library);
    if (listWritten.status != FileOutcome::Ok) {
        if (!created.isEmpty())
            QFile::remove(created);
        return refusal(listWritten.message);
    }
    change.ok = true;
    return change;
}

} // namespace

int manufacturerCount(const PumpEditorLibrary &library)
{
    const std::optional<qint16> count = roundHalfEvenInt16(library.mfgCount);
    if (!count || *count < 0)
        return 0;
    return std::min(int(*count), int(library.mfgList.size()));
}

QString cutSeriesFileName(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

QString EntryRefusal::text() const { return textId != 0 ? GetLocalString(textId) : message; }

EntryRefusal validateSeriesEntry(const PumpEditorLibrary &library, InfoFrameMode mode, const SeriesEntry &entry,
                                 SeriesPosition current, int selected)
{
    const QString &M = entry.manufacturer.mfgName;
    const QString &S = entry.seriesName;
    const QString &F = entry.fileName;
    if (M.isEmpty() || S.isEmpty() || F.isEmpty())
        return {kTextRecheckEntries, {}};
    if (!isPlainBaseName(F))
        return {0, seriesNameRefusedMessage(F)};
    const bool editing = mode == InfoFrameMode::EditSeries;
    const int count = manufacturerCount(library);
    for (int i = 0; i < count; ++i) {
        const auto &mfg = library.mfgList[size_t(i)];
        if (!mfg)
            continue;
        const QString name = mfgNameOf(mfg);
        if (mode != InfoFrameMode::NewSeries && name == M && !(editing && i == current[0]))
            return {kTextManufacturerExists, {}};
        const bool seriesConcerned = editing ? i == current[0] : name == M;
        for (int j = 0; j < mfg->seriesCount && j < kMaxSeriesPerManufacturer; ++j) {
            const auto &s = mfg->seriesInfo(j);
            if (!s)
                continue;
            const bool edited = editing && i == current[0] && j == current[1];
            if (seriesConcerned && !edited && s->seriesName == S)
                return {kTextSeriesExists, {}};
            // Series files are found without regard to case, so names differing only in
            // case would share one file.
            if (!edited && s->FileName.compare(F, Qt::CaseInsensitive) == 0)
                return {kTextFileNameExists, {}};
        }
    }
    if (mode == InfoFrameMode::NewSeries) {
        if (selected < 0 || selected >= count || !library.mfgList[size_t(selected)])
            return {kTextRecheckEntries, {}};
        if (library.mfgList[size_t(selected)]->seriesCount >= kMaxSeriesPerManufacturer)
            return {0, tooManySeriesMessage()};
    }
    if (editing && !seriesAt(library, current[0], current[1]))
        return {kTextRecheckEntries, {}};
    return {};
}

void sortManufacturers(std::vector<std::shared_ptr<PumpList>> &manufacturers, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const size_t n = manufacturers.size();
    for (size_t p = 0; p < n; ++p)
        for (size_t q = p + 1; q < n; ++q)
            if (collator.compare(mfgNameOf(manufacturers[p]), mfgNameOf(manufacturers[q])) > 0)
                std::swap(manufacturers[p], manufacturers[q]);
}

void sortSeries(PumpList &manufacturer, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto nameOf = [&manufacturer](int s) {
        const auto &info = manufacturer.seriesInfo(s);
        return info ? info->seriesName : QString();
    };
    const int n = std::min<int>(manufacturer.seriesCount, kMaxSeriesPerManufacturer);
    for (int p = 0; p < n; ++p)
        for (int q = p + 1; q < n; ++q)
            if (collator.compare(nameOf(p), nameOf(q)) > 0)
                std::swap(manufacturer.seriesInfo(p), manufacturer.seriesInfo(q));
}

QStringList manufacturerComboEntries(const PumpEditorLibrary &library, const QString &prompt, const QString &newEntry)
{
    QStringList entries{QLatin1Char(' ') + prompt, QLatin1Char(' ') + newEntry};
    const int count = manufacturerCount(library);
    for (int i = 0; i < count; ++i)
        entries << QLatin1Char(' ') + mfgNameOf(library.mfgList[size_t(i)]);
    return entries;
}

int findManufacturerEntry(const PumpEditorLibrary &library, const QString &entryText)
{
    const int count = manufacturerCount(library);
    for (int i = 0; i < count; ++i)
        if (library.mfgList[size_t(i)] && QLatin1Char(' ') + mfgNameOf(library.mfgList[size_t(i)]) == entryText)
            return i;
    return -1;
}

int findSeriesEntry(const PumpEditorLibrary &library, int manufacturer, const QString &entryText)
{
    if (manufacturer < 0 || manufacturer >= manufacturerCount(library) || !library.mfgList[size_t(manufacturer)])
        return -1;
    const PumpList &mfg = *library.mfgList[size_t(manufacturer)];
    for (int s = 0; s < mfg.seriesCount && s < kMaxSeriesPerManufacturer; ++s)
        if (mfg.seriesInfo(s) && QLatin1Char(' ') + mfg.seriesInfo(s)->seriesName == entryText)
            return s;
    return -1;
}

LibraryChange AddManufacturer(const PumpEditorLibrary &library, const SeriesEntry &entry, const QLocale &locale)
{
    QString why;
    const std::optional<qint16> total = admitNewSeries(library, InfoFrameMode::NewManufacturer, entry, 0, why);
    if (!total)
        return refusal(why);

    auto manufacturers = cloneManufacturers(library);
    auto added = std::make_shared<PumpList>();
    added->mfgInfo = std::make_shared<PumpManufacturerInfo>(entry.manufacturer);
    added->seriesCount = 1;
    added->seriesInfo(0) = seriesRecord(entry);
    manufacturers.push_back(added);
    sortManufacturers(manufacturers, locale);

    LibraryChange change;
    change.current = {lastManufacturerNamed(manufacturers, entry.manufacturer.mfgName), 0};
    change.library = libraryOf(std::move(manufacturers), *total);
    QString created;
    if (!prepareNewSeriesFile(change.library, change.current, entry.fileName, change, created))
        return refusal(change.message);
    if (change.tookOverFile && change.pumps.empty()) {
        change.tookOverFile = false; // an empty file changes neither the record nor the mode
    } else if (change.tookOverFile && change.pumps.front() && change.pumps.front()->mfgInfo) {
        // Address boxes left empty take the address the file's pumps carry.
        const PumpManufacturerInfo &fromFile = *change.pumps.front()->mfgInfo;
        PumpManufacturerInfo &record = *added->mfgInfo;
        for (auto [field, source] :
             {std::pair{&record.addressLine1, &fromFile.addressLine1},
              std::pair{&record.addressLine2, &fromFile.addressLine2}, std::pair{&record.country, &fromFile.country},
              std::pair{&record.phone, &fromFile.phone}})
            if (field->isEmpty())
                *field = *source;
    }
    return withPumpListWritten(std::move(change), created);
}

LibraryChange AddSeries(const PumpEditorLibrary &library, int selected, const SeriesEntry &entry, const QLocale &locale)
{
    QString why;
    const std::optional<qint16> total = admitNewSeries(library, InfoFrameMode::NewSeries, entry, selected, why);
    if (!total)
        return refusal(why);

    auto manufacturers = cloneManufacturers(library);
    PumpList &mfg = *manufacturers[size_t(selected)];
    const int n = mfg.seriesCount;
    mfg.seriesInfo(n) = seriesRecord(entry);
    mfg.seriesCount = qint16(n + 1);
    sortSeries(mfg, locale);
    qint16 seriesIndex = 0;
    for (int s = 0; s <= n; ++s)
        if (mfg.seriesInfo(s)->seriesName == entry.seriesName)
            seriesIndex = qint16(s);

    LibraryChange change;
    change.current = {qint16(selected), seriesIndex};
    change.library = libraryOf(std::move(manufacturers), *total);
    QString created;
    if (!prepareNewSeriesFile(change.library, change.current, entry.fileName, change, created))
        return refusal(change.message);
    return withPumpListWritten(std::move(change), created);
}

LibraryChange SaveSeriesInfo(const PumpEditorLibrary &library, SeriesPosition current, const SeriesEntry &entry,
                             const std::vector<std::shared_ptr<pump>> &pumps, const QLocale &locale)
{
    const EntryRefusal refused = validateSeriesEntry(library, InfoFrameMode::EditSeries, entry, current);
    if (refused.refused())
        return refusal(refused.text());
    const PumpSeriesInfo *before = seriesAt(library, current[0], current[1]);
    const QString newPath = seriesFilePath(entry.fileName);
    if (newPath.isEmpty())
        return refusal(seriesNameRefusedMessage(entry.fileName));
    // A new file name must not name a file already on disk: writing would replace it.
    const QString oldPath = seriesFilePath(before->FileName);
    if ((oldPath.isEmpty() || !samePath(oldPath, newPath)) && FileExists(newPath))
        return refusal(GetLocalString(kTextFileNameExists));

    auto manufacturers = cloneManufacturers(library);
    PumpList &edited = *manufacturers[size_t(current[0])];
    *edited.mfgInfo = entry.manufacturer;
    *edited.seriesInfo(current[1]) = *seriesRecord(entry);
    sortManufacturers(manufacturers, locale);
    LibraryChange change;
    change.current[0] = lastManufacturerNamed(manufacturers, entry.manufacturer.mfgName);
    PumpList &mfg = *manufacturers[size_t(change.current[0])];
    sortSeries(mfg, locale);
    for (int s = mfg.seriesCount - 1; s >= 0; --s)
        if (mfg.seriesInfo(s) && mfg.seriesInfo(s)->seriesName == entry.seriesName)
            change.current[1] = qint16(s);
    change.library = libraryOf(std::move(manufacturers), library.totalSeriesCount);

    const QString created = FileExists(newPath) ? QString() : newPath;
    const FileOutcome seriesWritten
        = writePumps(entry.fileName, change.library, change.current, pumps, int(pumps.size()));
    if (seriesWritten.status != FileOutcome::Ok)
        return refusal(seriesWritten.message);
    return withPumpListWritten(std::move(change), created);
}

LibraryChange DeleteSeries(const PumpEditorLibrary &library, SeriesPosition current)
{
    if (!seriesAt(library, current[0], current[1]))
        return refusal(GetLocalString(kTextRecheckEntries));
    const std::optional<qint16> total = addToTotal(library.totalSeriesCount, -1);
    auto manufacturers = cloneManufacturers(library);
    PumpList &mfg = *manufacturers[size_t(current[0])];
    const int remaining = mfg.seriesCount - 1;
    for (int t = current[1]; t < remaining; ++t)
        mfg.seriesInfo(t) = mfg.seriesInfo(t + 1);
    mfg.seriesInfo(remaining) = nullptr;
    mfg.seriesCount = qint16(remaining);
    if (remaining == 0)
        manufacturers.erase(manufacturers.begin() + current[0]);

    LibraryChange change;
    change.library = libraryOf(std::move(manufacturers), total.value_or(0));
    return withPumpListWritten(std::move(change));
}

} // namespace quenlo
