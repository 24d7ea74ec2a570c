#include "engine/ModLoadsIO.h"

#include "engine/modResource.h"
#include "platform/numbers.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quenlo {

namespace {

constexpr double kVersionTolerance = 1e-9;

bool atLeast(double version, double since) { return version >= since - kVersionTolerance; }

// The text of a failure: FileFormatError and the records' errors carry their own;
// anything else is named by the file.
QString failureText(const std::exception &e, const QString &fileName)
{
    if (dynamic_cast<const FileFormatError *>(&e))
        return QString::fromStdString(e.what()) + u'.';
    return QStringLiteral("%1: %2.").arg(fileName, QString::fromStdString(e.what()));
}

void readBlockA(LineReader &r, Zone &zone)
{
    MiniPump &p = *zone.pump;
    for (int mode = 0; mode < 2; ++mode)
        for (int period = 0; period < 4; ++period)
            zone.gains(period, mode) = numberLine(r);
    zone.hours(0) = wholeNumberLine(r);
    zone.hours(1) = wholeNumberLine(r);
    for (int mode = 0; mode < 2; ++mode) {
        p.efficiency(mode) = numberLine(r);
        p.watts(mode) = numberLine(r);
        p.capacity(mode) = numberLine(r);
        p.flowRate(mode) = numberLine(r);
        p.plf(mode) = numberLine(r);
        p.elt(mode) = numberLine(r);
    }
    zone.days = numberLine(r);
    zone.title = r.text();
    p.mfgName = r.text();
    p.seriesName = r.text();
    p.name = r.text();
    p.pumpType = wholeNumberLine(r);
    p.number = wholeNumberLine(r);
    p.customPump = wholeNumberLine(r);
}

// What a zone without a pump writes.
const MiniPump &emptyPump()
{
    static const MiniPump empty;
    return empty;
}

void writeBlockA(DataFileWriter &w, const Zone &zone)
{
    const MiniPump &p = zone.pump ? *zone.pump : emptyPump();
    for (int mode = 0; mode < 2; ++mode)
        for (int period = 0; period < 4; ++period)
            w.number(zone.gains(period, mode));
    w.whole(zone.hours(0));
    w.whole(zone.hours(1));
    for (int mode = 0; mode < 2; ++mode) {
        w.number(p.efficiency(mode));
        w.number(p.watts(mode));
        w.number(p.capacity(mode));
        w.number(p.flowRate(mode));
        w.number(p.plf(mode));
        w.number(p.elt(mode));
    }
    w.number(zone.days);
    w.text(zone.title);
    w.text(p.mfgName);
    w.text(p.seriesName);
    w.text(p.name);
    w.whole(p.pumpType);
    w.whole(p.number);
    w.whole(p.customPump);
}

void writeZoneFileTo(DataFileWriter &w, const ZoneFile &file)
{
    // About 250 bytes a zone, as loads with their decimals take.
    w.reserve(qsizetype(file.zones.size()) * 256 + 256);
    w.text(zoneFileHeader());
    w.number(double(file.zones.size()));
    for (const Zone &z : file.zones)
        writeBlockA(w, z);
    for (const Zone &z : file.zones) {
        const MiniPump &p = z.pump ? *z.pump : emptyPump();
        w.whole(p.nominalFlow());
        w.number(p.elf(0));
        w.number(p.elf(1));
    }
    w.number(file.flowRate);
    w.number(file.inletTemp[0]);
    w.number(file.inletTemp[1]);
    w.text(file.activeSeries);
    w.number(file.inletLoadAirTemp[0]);
    w.number(file.inletLoadWaterTemp[0]);
    w.number(file.inletLoadAirTemp[1]);
    w.number(file.inletLoadWaterTemp[1]);
}

QString stripFilterPatternList(const QString &name)
{
    QString n = name.trimmed();
    if (n.endsWith(u')')) {
        const qsizetype open = n.lastIndexOf(u'(');
        if (open >= 0)
            n = n.left(open).trimmed();
    }
    return n;
}

} // namespace

QString zoneFileHeader() { return QStringLiteral("Zone Data File Version ") + QLatin1String(kFileVersionText); }

QString zoneName(int ordinal) { return GetLocalString(2815) + u' ' + QString::number(ordinal); }

namespace {

ReadResult<ZoneFile> parseZones(LineReader &r, const QString &fileName, const QString &defaultActiveSeries)
{
    try {
        const double version = fileVersion(r.text());
        if (version < kZoneFileOldestVersion - kVersionTolerance || version > kZoneFileVersion + kVersionTolerance)
            return ReadResult<ZoneFile>::fail(FileOutcome::failure(
                QStringLiteral("%1: the zone file version %2 is not one this program reads (1.0 to %3).")
                    .arg(fileName, invariantNumber(version), invariantNumber(kZoneFileVersion))));
        ZoneFile file;
        file.version = version;
        const qint16 count = countLine(r);
        // A damaged count may promise far more zones than the file holds: refuse it before
        // anything is made for it.
        const qint64 linesPerZone = atLeast(version, 1.1) ? 33 : 30;
        const qint64 tail = atLeast(version, 2.1) ? 8 : atLeast(version, 2.0) ? 3 : 0;
        if (!r.canHold(count * linesPerZone + tail))
            r.fail(QStringLiteral("the file ends too early for the %1 zones it declares").arg(count));
        file.zones.reserve(size_t(count));
        const QString zoneWord = GetLocalString(2815) + u' ';
        for (int i = 0; i < count; ++i) {
            Zone zone = makeCompleteZone();
            zone.name = zoneWord + QString::number(i + 1);
            readBlockA(r, zone);
            file.zones.push_back(std::move(zone));
        }
        for (Zone &zone : file.zones) {
            MiniPump &p = *zone.pump;
            if (atLeast(version, 1.1)) {
                p.setNominalFlow(wholeNumberLine(r));
                p.elf(0) = numberLine(r);
                p.elf(1) = numberLine(r);
            } else {
                p.elf(0) = 0.0;
                p.elf(1) = 0.0;
            }
        }
        if (atLeast(version, 2.0)) {
            file.flowRate = numberLine(r);
            file.inletTemp[0] = numberLine(r);
            file.inletTemp[1] = numberLine(r);
        }
        if (atLeast(version, 2.1)) {
            file.activeSeries = r.text();
            file.inletLoadAirTemp[0] = numberLine(r);
            file.inletLoadWaterTemp[0] = numberLine(r);
            file.inletLoadAirTemp[1] = numberLine(r);
            file.inletLoadWaterTemp[1] = numberLine(r);
        } else {
            file.activeSeries = defaultActiveSeries;
        }
        expectEnd(r);
        return ReadResult<ZoneFile>::success(std::move(file));
    } catch (const std::exception &e) {
        return ReadResult<ZoneFile>::fail(FileOutcome::failure(failureText(e, fileName)));
    }
}

} // namespace

ReadResult<ZoneFile> parseZoneFile(const QStringList &lines, const QString &fileName,
                                   const QString &defaultActiveSeries)
{
    LineReader r(lines, fileName);
    return parseZones(r, fileName, defaultActiveSeries);
}

ReadResult<ZoneFile> readZoneFile(const QString &path, const QString &defaultActiveSeries)
{
    ReadResult<QByteArray> bytes = readDataFileBytes(path);
    if (!bytes.ok())
        return ReadResult<ZoneFile>::fail(bytes.outcome);
    const QString name = displayFileName(path);
    LineReader r(std::move(*bytes.value), name);
    return parseZones(r, name, defaultActiveSeries);
}

QStringList zoneFileLines(const ZoneFile &file)
{
    DataFileWriter w;
    writeZoneFileTo(w, file);
    return w.lines();
}

FileOutcome writeZoneFile(const QString &path, const ZoneFile &file)
{
    DataFileWriter w;
    writeZoneFileTo(w, file);
    return w.save(path);
}

QStringList qtFileDialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == u"*.*")
                p = QStringLiteral("*"); // every file, with or without an extension
        }
        out << QStringLiteral("%1 (%2)").arg(stripFilterPatternList(parts[i]), patterns.join(u' '));
    }
    return out;
}

QString qtFileDialogFilter(const QString &filter) { return qtFileDialogFilters(filter).join(QStringLiteral(";;")); }

QString qtSelectedFileDialogFilter(const QString &filter, int filterIndex)
{
    const QStringList all = qtFileDialogFilters(filter);
    if (all.isEmpty())
        return {};
    return (filterIndex >= 1 && filterIndex <= all.size()) ? all[filterIndex - 1] : all.first();
}

ZoneDialogStart zoneDialogStart(ZoneDialogKind kind, bool workingFileCheck, const QString &workingZoneDirectory,
                                const QString &workingZoneFile, const QString &windowFileName)
{
    ZoneDialogStart start;
    if (workingFileCheck) {
        start.folder = zoneFolderPath(workingZoneDirectory);
        start.fileName = workingZoneFile;
        return start;
    }
    start.folder = programPath(QStringLiteral("zones"));
    if (kind == ZoneDialogKind::Open)
        return start;
    const QString base = windowFileName.section(u'.', 0, 0);
    start.fileName = (base.isEmpty() ? GetLocalString(1204) : base) + QStringLiteral(".zon");
    return start;
}

ZoneFileFolders zoneFileFolders(const QString &programFolder, const QString &chosenPath)
{
    auto canonical = [](const QString &p) {
        const QFileInfo fi(p);
        const QString c = fi.canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
    };
    QString path = chosenPath;
    path.replace(u'\\', u'/');
    const QFileInfo chosen(path);
    ZoneFileFolders folders;
    folders.workingZoneFile = chosen.fileName();
    const QString program = canonical(programFolder);
    const QString folder = canonical(chosen.absolutePath());
    if (folder == program)
        return folders; // the program folder itself: empty relative folder
    const QString rel = QDir(program).relativeFilePath(folder);
    // Outside the program folder the folder is kept whole: a project saved beside its zone
    // file must find that file again when it is reopened.
    if (rel.isEmpty() || rel == u".." || rel.startsWith(QStringLiteral("../")) || QDir::isAbsolutePath(rel))
        folders.workingZoneDirectory = folder;
    else
        folders.workingZoneDirectory = rel;
    return folders;
}

QString zoneFolderPath(const QString &workingZoneDirectory)
{
    QString folder = workingZoneDirectory;
    folder.replace(u'\\', u'/');
    return QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : programPath(workingZoneDirectory);
}

QString zoneFilePath(const QString &workingZoneDirectory, const QString &workingZoneFile, const QString &projectFolder)
{
    const QString folder = zoneFolderPath(workingZoneDirectory);
    const QString found = findFileNoCase(folder, workingZoneFile);
    if (!found.isEmpty())
        return found;
    // Moved together with its project (another machine, a copied folder): look beside it.
    if (!projectFolder.isEmpty()) {
        const QString beside = findFileNoCase(projectFolder, workingZoneFile);
        if (!beside.isEmpty())
            return beside;
    }
    return joinPath(folder, workingZoneFile);
}

// ---------------------------------------------------------------------------------------
// Trane import

qint16 traneImportType(const QString &path)
{
    const QString end = path.right(3);
    if (end.compare(u"gth", Qt::CaseInsensitive) == 0)
        return 1;
    if (end.compare(u"gt1", Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

namespace {

struct Item
{
    WriteItem item;
    int line = 0;
};

class ItemReader
{
public:
    ItemReader(const QStringList &lines, QString fileName) : m_file(std::move(fileName))
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            for (const WriteItem &w : splitWriteItems(lines[i]))
                m_items.push_back({w, int(i + 1)});
    }

    const Item &next(const char *what)
    {
        if (m_next >= m_items.size())
            throw FileFormatError(
                QStringLiteral("%1: the file ends before the %2").arg(m_file, QLatin1String(what)).toStdString());
        return m_items[m_next++];
    }

    double number(const char *what)
    {
        const Item &it = next(what);
        switch (it.item.kind) {
        case WriteItem::Empty:
            return 0.0;
        case WriteItem::Number:
        case WriteItem::Text: {
            if (it.item.text.trimmed().isEmpty())
                return 0.0;
            const ParsedNumber n = parseNumber(it.item.text, QLocale::c());
            if (n.ok())
                return n.value == 0.0 ? 0.0 : n.value;
            break;
        }
        default:
            break;
        }
        throw FileFormatError(QStringLiteral("%1, line %2: a number was expected for the %3, not \"%4\"")
                                  .arg(m_file)
                                  .arg(it.line)
                                  .arg(QLatin1String(what), it.item.text.left(40))
                                  .toStdString());
    }

    // Single items up to and including the first that is not empty.
    void skipToNonEmpty()
    {
        while (true) {
            const Item &it = next("peak loads");
            // A quoted "" is as empty as nothing between two commas.
            if (it.item.kind != WriteItem::Empty && (it.item.kind != WriteItem::Text || !it.item.text.isEmpty()))
                return;
        }
    }

private:
    QString m_file;
    std::vector<Item> m_items;
    size_t m_next = 0;
};

} // namespace

ReadResult<TraneLoads> parseTraneLoads(const QStringList &lines, const QString &fileName)
{
    try {
        ItemReader r(lines, fileName);
        TraneLoads loads;
        r.next("monthly loads");
        for (int mode = 0; mode < 2; ++mode) {
            const char *monthly = mode == 0 ? "monthly cooling totals" : "monthly heating totals";
            for (int m = 0; m < 12; ++m)
                loads.total[mode][m] = r.number(monthly);
            loads.yearTotal[mode] = r.number(mode == 0 ? "annual cooling total" : "annual heating total");
        }
        r.skipToNonEmpty();
        for (int mode = 0; mode < 2; ++mode) {
            const char *monthly = mode == 0 ? "monthly cooling peaks" : "monthly heating peaks";
            for (int m = 0; m < 12; ++m)
                loads.peak[mode][m] = r.number(monthly);
            loads.peakMax[mode] = r.number(mode == 0 ? "annual cooling peak" : "annual heating peak");
        }
        return ReadResult<TraneLoads>::success(loads);
    } catch (const std::exception &e) {
        return ReadResult<TraneLoads>::fail(FileOutcome::failure(failureText(e, fileName)));
    }
}

ReadResult<TraneLoads> readTraneLoads(const QString &path)
{
    ReadResult<QStringList> lines = readDataFileLines(path);
    if (!lines.ok())
        return ReadResult<TraneLoads>::fail(lines.outcome);
    return parseTraneLoads(*lines.value, displayFileName(path));
}

int traneDesignMonth(const TraneLoads &loads, int mode)
{
    int design = 0;
    double largest = 0.0;
    for (int m = 0; m < 12; ++m) {
        if (loads.peak[mode][m] == loads.peakMax[mode] && loads.total[mode][m] > largest) {
            design = m;
            largest = loads.total[mode][m];
        }
    }
    return design;
}

double traneLoadFactor(const TraneLoads &loads, int mode)
{
    if (loads.peakMax[mode] == 0.0)
        return 0.0;
    const int d = traneDesignMonth(loads, mode);
    const double peak = loads.peakMax[mode] / 1000.0;
    const double lf = loads.total[mode][d] / (kDaysPerMonth[d] * 24.0 * peak);
    return std::isfinite(lf) ? lf : (lf > 0 ? 1.0 : 0.0);
}

std::optional<qint16> traneEqvHours(const TraneLoads &loads, int mode)
{
    if (loads.peakMax[mode] == 0.0)
        return qint16(0);
    return roundHalfEvenInt16(1000.0 * loads.yearTotal[mode] / loads.peakMax[mode]);
}

std::optional<QString> distributeTraneLoads(Zone &zone, const TraneLoads &loads)
{
    Zone z = zone;
    for (int period = 0; period < 4; ++period)
        for (int mode = 0; mode < 2; ++mode)
            z.gains(period, mode) = 0.0;
    // The cooling peak falls in the afternoon, the heating peak in the morning.
    z.gains(1, 0) = loads.peakMax[0] / 1000.0;
    z.gains(0, 1) = loads.peakMax[1] / 1000.0;
    for (int mode = 0; mode < 2; ++mode) {
        const std::optional<qint16> hours = traneEqvHours(loads, mode);
        if (!hours)
            return QStringLiteral("The equivalent full-load %1 hours (1000 x %2 / %3) are out of range.")
                .arg(mode == 0 ? QStringLiteral("cooling") : QStringLiteral("heating"),
                     invariantNumber(loads.yearTotal[mode]), invariantNumber(loads.peakMax[mode]));
        z.hours(mode) = *hours;
    }
    for (int mode = 0; mode < 2; ++mode) {
        const double peak = loads.peakMax[mode] / 1000.0;
        double lf = traneLoadFactor(loads, mode);
        z.days = 7.0;
        const double least = z.days * 4.0 / 168.0; // the peak period's share of the day
        if (lf > 1.0)
            lf = 1.0;
        if (lf < least)
            continue;
        // The peak period takes 4 hours at the peak; the other 20 share the rest of the day.
        const double rest = (24.0 * lf * peak - 4.0 * peak) / 20.0;
        z.gains(mode, mode) = rest;
        z.gains(2, mode) = rest;
        z.gains(3, mode) = rest;
    }
    for (int period = 0; period < 4; ++period)
        for (int mode = 0; mode < 2; ++mode)
            if (!std::isfinite(z.gains(period, mode)))
                return QStringLiteral("The imported loads are too large.");
    zone = std::move(z);
    return std::nullopt;
}

TraneImportTables &traneImportTables()
{
    static TraneImportTables tables;
    return tables;
}

void storeTraneImport(const TraneLoads &loads, const Zone &zone)
{
    TraneImportTables &t = traneImportTables();
    for (int mode = 0; mode < 2; ++mode) {
        for (int m = 0; m < 12; ++m) {
            t.importedTotalLoads(m, mode) = loads.total[mode][m];
            t.importedPeakLoads(m, mode) = loads.peak[mode][m];
        }
        t.importedYearTotal(mode) = loads.yearTotal[mode];
        t.importedPeakMax(mode) = loads.peakMax[mode];
        t.importedEqvHours(mode) = zone.hours(mode);
    }
}

TraneImportResult importTraneFile(const QString &path, Zone *zone)
{
    TraneImportResult result;
    result.fileType = traneImportType(path);
    result.fileName = QFileInfo(path).fileName();
    if (result.fileType == 0) {
        result.status = TraneImportResult::UnknownType;
        return result;
    }
    const ReadResult<TraneLoads> loads = readTraneLoads(path);
    if (!loads.ok()) {
        result.status = TraneImportResult::Failed;
        result.outcome = loads.outcome;
        return result;
    }
    // Without a selected zone the importer still gets the file's tables; the hours come from
    // a zone of the window's own that nobody keeps.
    Zone unkept;
    Zone &target = zone ? *zone : unkept;
    if (const std::optional<QString> error = distributeTraneLoads(target, *loads.value)) {
        result.status = TraneImportResult::Failed;
        result.outcome = FileOutcome::failure(QStringLiteral("%1: %2").arg(result.fileName, *error));
        return result;
    }
    storeTraneImport(*loads.value, target);
    result.status = zone ? TraneImportResult::Imported : TraneImportResult::NoZoneSelected;
    return result;
}

} // namespace quenlo
