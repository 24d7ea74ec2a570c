/*
 * Reads and writes the heat pump library: the pump list of manufacturers and their series, and one
 * series file of pump ratings per series. Each reader builds new records through a LineReader and
 * commits them to the caller's tables only after the whole parse succeeds. Any exception from the
 * parse becomes a failure message. Each writer fills a DataFileWriter in exactly the line order
 * its parser expects, because records are matched by position only. The loads-window entry points
 * (ReadPumpListFile, ReadPumpSeriesFile with PumpTable) and the editor entry points (ReadPumpList,
 * WritePumpList, readPumps, writePumps) share the same parsers and writers.
 */
#include "engine/ModPumpsIO.h"

#include "engine/errors.h"
#include "engine/modResource.h"
#include "platform/numbers.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace quenlo {

namespace {

constexpr double kVersionTolerance = 1e-9;
// Record shape of one pump: six temperature rows of three flow points, each with a rating per
// mode; five load correction rows of each kind.
constexpr int kEwtRows = 6;
constexpr int kFlowPoints = 3;
constexpr int kModes = 2;
constexpr int kCorrectionRows = 5;

// A FileFormatError's text is used as it stands with a period added; any other exception is
// prefixed with the file name, giving "name: what.".
QString failureText(const std::exception &e, const QString &fileName)
{
    if (dynamic_cast<const FileFormatError *>(&e))
        return QString::fromStdString(e.what()) + u'.';
    return QStringLiteral("%1: %2.").arg(fileName, QString::fromStdString(e.what()));
}

// The bytes of the file at `path`, with the missing-file message of the library.
ReadResult<QByteArray> libraryFileBytes(const QString &path)
{
    // This check comes first so a missing library file gets the library's own missing-file message
    // rather than the generic one from readDataFileBytes.
    if (!FileExists(path))
        return ReadResult<QByteArray>::fail(FileOutcome::missing(pumpFileMissingMessage(path)));
    return readDataFileBytes(path);
}

// Adds series to a 16-bit running count; empty when the sum leaves 16 bits.
std::optional<qint16> addSeries(qint16 running, int added)
{
    // Summing in double and rounding back detects overflow, e.g. running 32000 plus 1000 gives
    // 33000, which is outside the 16-bit range, so the result is empty.
    return roundHalfEvenInt16(double(running) + double(added));
}

// ---- pump list

std::shared_ptr<PumpList> readManufacturer(LineReader &r)
{
    // Each manufacturer takes at least seven lines: the separator, five text lines and the series
    // count. parsePumpList's canHold test relies on that minimum.
    r.text(); // the empty separator
    auto m = std::make_shared<PumpList>();
    m->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    m->mfgInfo->mfgName = r.text();
    m->mfgInfo->addressLine1 = r.text();
    m->mfgInfo->addressLine2 = r.text();
    m->mfgInfo->country = r.text();
    m->mfgInfo->phone = r.text();
    const qint16 count = countLine(r);
    // The cap keeps j within the seriesInfo slots filled below; a count of 0 or less leaves the
    // loop empty.
    if (count > kMaxSeriesPerManufacturer)
        r.fail(
            QStringLiteral("a manufacturer holds at most %1 series, not %2").arg(kMaxSeriesPerManufacturer).arg(count));
    m->seriesCount = count;
    for (int j = 0; j < count; ++j) {
        auto s = std::make_shared<PumpSeriesInfo>();
        s->seriesName = r.text();
        s->FileName = r.text();
        s->currentDate = dateLine(r);
        m->seriesInfo(j) = s;
    }
    return m;
}

// ---- series file

// A copy of the pump with every sub-record a complete pump has, so that writing never
// meets an empty slot (what was empty is written as zeros).
pump completedCopy(const pump &source)
{
    // Gaps are filled on the result of deepCopyPump, never on source, so the caller's pump keeps
    // its null slots.
    std::shared_ptr<pump> p = deepCopyPump(source);
    if (!p->coefficients)
        p->coefficients = std::make_shared<coefficients>();
    for (int j = 0; j < kEwtRows; ++j) {
        if (!p->ewt(j))
            p->ewt(j) = std::make_shared<ewt>();
        for (int m = 0; m < kFlowPoints; ++m) {
            auto &point = p->ewt(j)->flowRate(m);
            if (!point)
                point = std::make_shared<flowRate>();
            for (int h = 0; h < kModes; ++h)
                if (!point->HeatMode(h))
                    point->HeatMode(h) = std::make_shared<HeatMode>();
        }
    }
    for (int a = 0; a < kCorrectionRows; ++a) {
        if (!p->eat(a))
            p->eat(a) = std::make_shared<eat>();
        if (!p->elf(a))
            p->elf(a) = std::make_shared<elf>();
    }
    // A null sub-record is replaced by a default-constructed one, which the writers then emit as
    // zeros instead of dereferencing null.
    return *p;
}

// Reads the 152 number lines after name and type, giving 154 lines per pump: 96 for the rating
// rows, 24 coefficients, 30 load temperature rows and 2 flow factors. The order must stay
// identical to writePumpRecord.
void readPumpRecord(LineReader &r, pump &p)
{
    for (int j = 0; j < kEwtRows; ++j) {
        auto row = std::make_shared<ewt>();
        p.ewt(j) = row;
        row->temperature = numberLine(r);
        for (int m = 0; m < kFlowPoints; ++m) {
            auto point = std::make_shared<flowRate>();
            row->flowRate(m) = point;
            point->flowRate = numberLine(r);
            for (int h = 0; h < kModes; ++h) {
                auto rating = std::make_shared<HeatMode>();
                point->HeatMode(h) = rating;
                rating->capacity = numberLine(r);
                rating->watts = numberLine(r);
            }
        }
    }
    p.coefficients = std::make_shared<coefficients>();
    coefficients &c = *p.coefficients;
    // Only coefficient rows 0..2 are in the first record; row 3 of the corrections comes in the
    // second record.
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < kModes; ++b) {
            c.capacity(a, b) = numberLine(r);
            c.watts(a, b) = numberLine(r);
            c.capacityCorrection(a, b) = numberLine(r);
            c.wattsCorrection(a, b) = numberLine(r);
        }
    }
    for (int a = 0; a < kCorrectionRows; ++a) {
        auto row = std::make_shared<eat>();
        p.eat(a) = row;
        for (int b = 0; b < kModes; ++b) {
            row->temperature(b) = numberLine(r);
            row->capacityCorrection(b) = numberLine(r);
            row->wattsCorrection(b) = numberLine(r);
        }
    }
    p.flowCf(0, 0) = numberLine(r);
    p.flowCf(0, 1) = numberLine(r);
}

// Fills the rest of a pump already created by readPumpRecord: 55 lines, mirrored by
// writeSecondRecord. The repeated name is skipped, so the i-th second record always goes to the
// i-th pump, whatever name it carries.
void readSecondRecord(LineReader &r, pump &p)
{
    r.text(); // the empty line
    r.text(); // the pump's name again; the records go by position
    p.flowCf(1, 0) = numberLine(r);
    p.flowCf(1, 1) = numberLine(r);
    p.nominalFlow = numberLine(r);
    for (int a = 0; a < kCorrectionRows; ++a) {
        auto row = std::make_shared<elf>();
        p.elf(a) = row;
        for (int b = 0; b < kModes; ++b) {
            row->percent(b) = numberLine(r);
            row->capacityCorrection(b) = numberLine(r);
            row->wattsCorrection(b) = numberLine(r);
        }
    }
    // coefficients was created by readPumpRecord for this pump, so it is not null here.
    coefficients &c = *p.coefficients;
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < kModes; ++b) {
            c.capacityFlowCorrection(a, b) = numberLine(r);
            c.wattsFlowCorrection(a, b) = numberLine(r);
            // The cubic terms (row 3) of the load temperature corrections sit after the flow
            // correction pair of row 3 for the same mode, not in a block of their own.
            if (a == 3) {
                c.capacityCorrection(3, b) = numberLine(r);
                c.wattsCorrection(3, b) = numberLine(r);
            }
        }
    }
}

// Expects a pump whose every sub-record exists (as completedCopy provides); a null slot here would
// be dereferenced.
void writePumpRecord(DataFileWriter &w, const pump &p)
{
    w.text(p.name);
    w.whole(p.pumpType);
    for (int j = 0; j < kEwtRows; ++j) {
        const ewt &row = *p.ewt(j);
        w.number(row.temperature);
        for (int m = 0; m < kFlowPoints; ++m) {
            const flowRate &point = *row.flowRate(m);
            w.number(point.flowRate);
            for (int h = 0; h < kModes; ++h) {
                w.number(point.HeatMode(h)->capacity);
                w.number(point.HeatMode(h)->watts);
            }
        }
    }
    const coefficients &c = *p.coefficients;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < kModes; ++b) {
            w.number(c.capacity(a, b));
            w.number(c.watts(a, b));
            w.number(c.capacityCorrection(a, b));
            w.number(c.wattsCorrection(a, b));
        }
    }
    for (int a = 0; a < kCorrectionRows; ++a) {
        for (int b = 0; b < kModes; ++b) {
            w.number(p.eat(a)->temperature(b));
            w.number(p.eat(a)->capacityCorrection(b));
            w.number(p.eat(a)->wattsCorrection(b));
        }
    }
    w.number(p.flowCf(0, 0));
    w.number(p.flowCf(0, 1));
}

// Starts with an empty line and the name, which readSecondRecord skips.
void writeSecondRecord(DataFileWriter &w, const pump &p)
{
    w.empty();
    w.text(p.name);
    w.number(p.flowCf(1, 0));
    w.number(p.flowCf(1, 1));
    w.number(p.nominalFlow);
    for (int a = 0; a < kCorrectionRows; ++a) {
        for (int b = 0; b < kModes; ++b) {
            w.number(p.elf(a)->percent(b));
            w.number(p.elf(a)->capacityCorrection(b));
            w.number(p.elf(a)->wattsCorrection(b));
        }
    }
    const coefficients &c = *p.coefficients;
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < kModes; ++b) {
            w.number(c.capacityFlowCorrection(a, b));
            w.number(c.wattsFlowCorrection(a, b));
            if (a == 3) {
                w.number(c.capacityCorrection(3, b));
                w.number(c.wattsCorrection(3, b));
            }
        }
    }
}

// The layout written here: header, count, series lines, manufacturer lines, every first record,
// then the additions label and every second record. All first records must precede all second
// records, because parseSeries reads them in two passes.
void writeSeriesFileTo(DataFileWriter &w, const PumpManufacturerInfo &mfg, const PumpSeriesInfo &series,
                       const std::vector<std::shared_ptr<pump>> &pumps)
{
    w.text(seriesFileHeader(mfg.mfgName, series.seriesName));
    w.number(double(pumps.size()));
    // With no pumps the file ends after the count, which is what parseSeries expects when it reads
    // a count of 0.
    if (pumps.empty())
        return;
    w.empty();
    w.text(series.seriesName);
    w.name(series.FileName);
    w.date(series.currentDate);
    w.empty();
    w.text(mfg.mfgName);
    w.text(mfg.addressLine1);
    w.text(mfg.addressLine2);
    w.text(mfg.country);
    w.text(mfg.phone);
    w.empty();
    std::vector<pump> complete;
    complete.reserve(pumps.size());
    for (const auto &p : pumps)
        complete.push_back(p ? completedCopy(*p) : completedCopy(pump{}));
    for (const pump &p : complete)
        writePumpRecord(w, p);
    w.empty();
    w.text(QString::fromLatin1(kSeriesAdditionsLabel));
    for (const pump &p : complete)
        writeSecondRecord(w, p);
}

// What is left of a series file that ended early: the pumps whose every record the
// file's version promises was read, with a note saying how many of the count those are.
ReadResult<SeriesFile> keepWholePumps(SeriesFile file, int count, int firstRecords, int secondRecords,
                                      const QString &fileName)
{
    // Which pumps are whole depends on the version: from 1.1 on, a pump needs its second record
    // too. For example, with 3 pumps declared and the file ending inside the second record of pump
    // 2, whole is 1.
    const bool additions = file.version >= 1.1 - kVersionTolerance;
    const int whole = additions ? secondRecords : firstRecords;
    file.pumps.resize(size_t(whole));
    // Older files never reach the defaults loop in parseSeries when the catch is taken, so the
    // kept pumps get the defaults here.
    if (!additions)
        for (auto &p : file.pumps)
            applyPre11Defaults(*p);
    file.shortFileNote = QStringLiteral("%1 ends before all its pumps were read: %2 of its %3 pumps were kept.")
                             .arg(fileName)
                             .arg(whole)
                             .arg(count);
    return ReadResult<SeriesFile>::success(std::move(file));
}

} // namespace

bool FileExists(const QString &path)
{
    // The open test separates a file that exists but cannot be read from a readable one; a folder
    // fails the isFile test.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

QString pumpsFolder() { return programPath(QStringLiteral("pumps")); }

QString pumpListPath()
{
    const QString name = QStringLiteral("PumpList.qnv");
    // If no match ignoring case is found, the path as written is returned, so writers create the
    // file under this exact name.
    const QString found = findFileNoCase(pumpsFolder(), name);
    return found.isEmpty() ? joinPath(pumpsFolder(), name) : found;
}

QString seriesFilePath(const QString &fileName)
{
    // An empty path is the refusal signal; every caller tests isEmpty before reading or writing.
    if (!isPlainBaseName(fileName))
        return {};
    const QString name = fileName + QStringLiteral(".hpd");
    const QString found = findFileNoCase(pumpsFolder(), name);
    return found.isEmpty() ? joinPath(pumpsFolder(), name) : found;
}

QString pumpFileMissingMessage(const QString &path)
{
    QString text;
    try {
        // If the localized text cannot be fetched and an exception is thrown, the English fallback
        // below is used, so the message always has a text.
        text = GetLocalString(2455);
    } catch (const std::exception &) {
        text = QStringLiteral("Pump file is missing.");
    }
    return text + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
}

QString seriesNameRefusedMessage(const QString &fileName)
{
    return QStringLiteral("\"%1\" is not a series file name: it may not name a folder or hold \"/\", \"\\\", \":\", "
                          "a leading \".\" or control characters.")
        .arg(fileName);
}

QString activeSeriesOf(const PumpList &manufacturer, int series)
{
    // A null manufacturer record or series slot adds nothing, so the result may be just one of the
    // names, or empty.
    const QString mfg = manufacturer.mfgInfo ? manufacturer.mfgInfo->mfgName : QString();
    const auto &s = manufacturer.seriesInfo(series);
    return mfg + (s ? s->seriesName : QString());
}

QString defaultActiveSeries(const std::vector<std::shared_ptr<PumpList>> &manufacturers)
{
    // Empty when there is no first manufacturer or it has no series, so activeSeriesOf is not
    // asked for a slot that was never read.
    if (manufacturers.empty() || !manufacturers.front() || manufacturers.front()->seriesCount < 1)
        return {};
    return activeSeriesOf(*manufacturers.front(), 0);
}

// ---- pump list

QString pumpListHeader() { return QStringLiteral("Pump List File Version ") + QLatin1String(kFileVersionText); }

// Null manufacturers count as 0 series; the sum feeds addSeries, which checks it against 16 bits.
int PumpListData::totalSeriesCount() const
{
    int total = 0;
    for (const auto &m : manufacturers)
        total += m ? m->seriesCount : 0;
    return total;
}

namespace {

ReadResult<PumpListData> parsePumpList(LineReader &r, const QString &fileName)
{
    try {
        r.text(); // the header: no part of the file depends on it
        PumpListData data;
        data.countValue = numberLine(r);
        // The count must round to a non-negative 16-bit value; for example 2.5 rounds half-even to
        // 2, while 40000 gives no value and fails. r.fail reports this through the catch below.
        const std::optional<qint16> count = roundHalfEvenInt16(data.countValue);
        if (!count || *count < 0)
            r.fail(QStringLiteral("the manufacturer count %1 is out of range").arg(invariantNumber(data.countValue)));
        // Each manufacturer takes seven lines at least.
        if (!r.canHold(qint64(*count) * 7))
            r.fail(QStringLiteral("the file ends too early for the %1 manufacturers it declares").arg(*count));
        // canHold has already bounded the count by the lines left, so this reserve cannot be
        // driven by an absurd count.
        data.manufacturers.reserve(size_t(*count));
        for (int i = 0; i < *count; ++i)
            data.manufacturers.push_back(readManufacturer(r));
        // expectEnd refuses lines beyond what the counts account for.
        expectEnd(r);
        return ReadResult<PumpListData>::success(std::move(data));
    } catch (const std::exception &e) {
        // Any failure in the parse, including a bad date, number or count, comes back as a message
        // naming the file, and no partial data is returned.
        return ReadResult<PumpListData>::fail(FileOutcome::failure(failureText(e, fileName)));
    }
}

} // namespace

ReadResult<PumpListData> parsePumpListFile(const QStringList &lines, const QString &fileName)
{
    LineReader r(lines, fileName);
    return parsePumpList(r, fileName);
}

ReadResult<PumpListData> readPumpListFile(const QString &path)
{
    ReadResult<QByteArray> bytes = libraryFileBytes(path);
    if (!bytes.ok())
        return ReadResult<PumpListData>::fail(bytes.outcome);
    const QString name = displayFileName(path);
    // The displayed name, not the full path, is what failure messages carry.
    LineReader r(std::move(*bytes.value), name);
    return parsePumpList(r, name);
}

std::optional<QStringList> pumpListFileLines(const std::vector<std::shared_ptr<PumpList>> &manufacturers,
                                             QString *error)
{
    DataFileWriter w;
    w.text(pumpListHeader());
    w.number(double(manufacturers.size()));
    for (size_t i = 0; i < manufacturers.size(); ++i) {
        const auto &m = manufacturers[i];
        // Every entry is checked before any of its lines are produced, so a null entry or a series
        // count outside 0..36 aborts the whole list, not just part of it.
        if (!m || !m->mfgInfo || m->seriesCount < 0 || m->seriesCount > kMaxSeriesPerManufacturer) {
            if (error)
                *error = QStringLiteral("manufacturer %1 of the library is incomplete").arg(i + 1);
            return std::nullopt;
        }
        w.empty();
        w.text(m->mfgInfo->mfgName);
        w.text(m->mfgInfo->addressLine1);
        w.text(m->mfgInfo->addressLine2);
        w.text(m->mfgInfo->country);
        w.text(m->mfgInfo->phone);
        w.whole(m->seriesCount);
        for (int j = 0; j < m->seriesCount; ++j) {
            const auto &s = m->seriesInfo(j);
            if (!s) {
                if (error)
                    *error
                        = QStringLiteral("series %1 of manufacturer %2 is missing").arg(j + 1).arg(m->mfgInfo->mfgName);
                return std::nullopt;
            }
            w.text(s->seriesName);
            w.name(s->FileName);
            w.date(s->currentDate);
        }
    }
    // A text the code page cannot hold would reach the lines as "?".
    if (!w.failure().isEmpty()) {
        if (error)
            *error = w.failure();
        return std::nullopt;
    }
    return w.lines();
}

FileOutcome writePumpListFile(const QString &path, const std::vector<std::shared_ptr<PumpList>> &manufacturers)
{
    QString error;
    // All lines are built before the file is touched, so a failed build leaves the file on disk
    // unchanged.
    const std::optional<QStringList> lines = pumpListFileLines(manufacturers, &error);
    if (!lines)
        return FileOutcome::failure(notWrittenText(displayFileName(path), error));
    QString writeError;
    if (!writeTextLines(path, *lines, &writeError))
        return FileOutcome::failure(writeError);
    return FileOutcome::success();
}

// ---- series file

QString seriesFileHeader(const QString &mfgName, const QString &seriesName)
{
    // Always stamps the current version text, so a file read at 1.0 is written back in the current
    // layout with a second record per pump.
    return mfgName + u' ' + seriesName + QStringLiteral(" List Version ") + QLatin1String(kFileVersionText);
}

void applyPre11Defaults(pump &p)
{
    if (!p.coefficients)
        p.coefficients = std::make_shared<coefficients>();
    coefficients &c = *p.coefficients;
    for (int b = 0; b < kModes; ++b) {
        // The defaults stand for the second record: flow corrections and their factor of 1 with no
        // higher terms, no nominal flow, and load flow rows at 80, 90, 100, 110 and 120 % with
        // corrections of 1.
        p.flowCf(1, b) = 1.0;
        for (int a = 0; a < 4; ++a) {
            c.capacityFlowCorrection(a, b) = a == 0 ? 1.0 : 0.0;
            c.wattsFlowCorrection(a, b) = a == 0 ? 1.0 : 0.0;
        }
        c.capacityCorrection(3, b) = 0.0;
        c.wattsCorrection(3, b) = 0.0;
    }
    p.nominalFlow = 0.0;
    for (int a = 0; a < kCorrectionRows; ++a) {
        auto row = std::make_shared<elf>();
        for (int b = 0; b < kModes; ++b) {
            row->percent(b) = 80.0 + 10.0 * a;
            row->capacityCorrection(b) = 1.0;
            row->wattsCorrection(b) = 1.0;
        }
        p.elf(a) = row;
    }
}

namespace {

// Counters are kept outside the try so the catch can see how many pumps were read whole.
ReadResult<SeriesFile> parseSeries(LineReader &r, const QString &fileName, ShortSeriesFile shortFile)
{
    SeriesFile file;
    qint16 count = 0;
    int firstRecords = 0;  // pumps whose main record was read
    int secondRecords = 0; // pumps whose additions record was read
    try {
        file.version = fileVersion(r.text());
        // An unsupported version returns directly rather than through the catch, so KeepWholePumps
        // never applies to it.
        if (file.version < kSeriesFileOldestVersion - kVersionTolerance
            || file.version > kSeriesFileVersion + kVersionTolerance)
            return ReadResult<SeriesFile>::fail(FileOutcome::failure(
                QStringLiteral("%1: the series file version %2 is not one this program reads (1.0 to %3).")
                    .arg(fileName, invariantNumber(file.version), invariantNumber(kSeriesFileVersion))));
        count = countLine(r);
        // A count of 0 returns at once with no pumps and no series lines; anything after the count
        // fails in expectEnd.
        if (count == 0) {
            expectEnd(r);
            return ReadResult<SeriesFile>::success(std::move(file));
        }
        // The series and manufacturer lines stand once; every pump gets its own records
        // holding their values.
        PumpSeriesInfo series;
        PumpManufacturerInfo mfg;
        r.text();
        series.seriesName = r.text();
        series.FileName = r.text();
        series.currentDate = dateLine(r);
        r.text();
        mfg.mfgName = r.text();
        mfg.addressLine1 = r.text();
        mfg.addressLine2 = r.text();
        mfg.country = r.text();
        mfg.phone = r.text();
        r.text();
        // Each pump takes 154 lines at least.
        if (!r.canHold(qint64(count) * 154))
            r.fail(QStringLiteral("the file ends too early for the %1 heat pumps it declares").arg(count));
        file.pumps.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            auto p = std::make_shared<pump>();
            p->name = r.text();
            p->pumpType = wholeNumberLine(r);
            // Each pump gets its own copy of the series and manufacturer records, so changing one
            // pump's copy leaves the others alone.
            p->seriesInfo = std::make_shared<PumpSeriesInfo>(series);
            p->mfgInfo = std::make_shared<PumpManufacturerInfo>(mfg);
            readPumpRecord(r, *p);
            file.pumps.push_back(std::move(p));
            // Counted only after the pump's whole first record was read, so a pump cut short in
            // the middle is never counted.
            ++firstRecords;
        }
        // The additions label is skipped without comparison; only the position of the lines
        // matters.
        if (file.version >= 1.1 - kVersionTolerance) {
            r.text(); // the empty line
            r.text(); // "Version 1.2 Additions", not compared
            for (auto &p : file.pumps) {
                readSecondRecord(r, *p);
                ++secondRecords;
            }
        } else {
            for (auto &p : file.pumps)
                applyPre11Defaults(*p);
        }
        expectEnd(r);
        return ReadResult<SeriesFile>::success(std::move(file));
    } catch (const std::exception &e) {
        // A file that simply ends early may keep the pumps read whole, when the caller
        // asks for that; any other damage refuses the file.
        const bool ranOut = r.atEnd();
        // A partial file is kept only when the caller asks for it, the reader has run out of
        // lines, and the file declared at least one pump. A damaged line anywhere else still
        // refuses the file.
        if (shortFile == ShortSeriesFile::KeepWholePumps && ranOut && count > 0)
            return keepWholePumps(std::move(file), count, firstRecords, secondRecords, fileName);
        return ReadResult<SeriesFile>::fail(FileOutcome::failure(failureText(e, fileName)));
    }
}

} // namespace

ReadResult<SeriesFile> parseSeriesFile(const QStringList &lines, const QString &fileName, ShortSeriesFile shortFile)
{
    LineReader r(lines, fileName);
    return parseSeries(r, fileName, shortFile);
}

ReadResult<SeriesFile> readSeriesFile(const QString &path, ShortSeriesFile shortFile)
{
    ReadResult<QByteArray> bytes = libraryFileBytes(path);
    if (!bytes.ok())
        return ReadResult<SeriesFile>::fail(bytes.outcome);
    const QString name = displayFileName(path);
    LineReader r(std::move(*bytes.value), name);
    return parseSeries(r, name, shortFile);
}

QStringList seriesFileLines(const PumpManufacturerInfo &manufacturer, const PumpSeriesInfo &series,
                            const std::vector<std::shared_ptr<pump>> &pumps)
{
    DataFileWriter w;
    writeSeriesFileTo(w, manufacturer, series, pumps);
    return w.lines();
}

FileOutcome writeSeriesFile(const QString &path, const PumpManufacturerInfo &manufacturer, const PumpSeriesInfo &series,
                            const std::vector<std::shared_ptr<pump>> &pumps)
{
    DataFileWriter w;
    writeSeriesFileTo(w, manufacturer, series, pumps);
    // save writes the lines to the file and reports the outcome; seriesFileLines shares
    // writeSeriesFileTo, so both give the same lines.
    return w.save(path);
}

// ---- the loads windows' lists

std::shared_ptr<pump> &PumpTable::operator()(int k, int i)
{
    // Each accessor checks both indexes, so a column past the shared bound, or any column before
    // the first reDimPreserve, throws instead of reaching the vector.
    if (k < 0 || k > 1 || i < 0 || i >= m_columns)
        throw SubscriptOutOfRange();
    return m_rows[size_t(k)][size_t(i)];
}

const std::shared_ptr<pump> &PumpTable::operator()(int k, int i) const
{
    if (k < 0 || k > 1 || i < 0 || i >= m_columns)
        throw SubscriptOutOfRange();
    return m_rows[size_t(k)][size_t(i)];
}

qint16 &PumpTable::size(int k)
{
    if (k < 0 || k > 1)
        throw SubscriptOutOfRange();
    return m_size[size_t(k)];
}

qint16 PumpTable::size(int k) const
{
    if (k < 0 || k > 1)
        throw SubscriptOutOfRange();
    return m_size[size_t(k)];
}

void PumpTable::reDimPreserve(int a, int b)
{
    // Only a rows bound of 1 is accepted, matching the two fixed rows; b becomes the last column
    // index, so columns = b + 1.
    if (a != 1 || b < 0)
        throw SubscriptOutOfRange();
    m_columns = b + 1;
    // resize keeps the entries below the new bound in both rows and adds null pointers after them.
    for (auto &row : m_rows)
        row.resize(size_t(m_columns));
}

FileOutcome ReadPumpListFile(PumpNameTable &table)
{
    const ReadResult<PumpListData> data = readPumpListFile(pumpListPath());
    if (!data.ok())
        return data.outcome;
    // The table is changed only after the read and the sum both succeed, so a failure leaves every
    // field as it was.
    const std::optional<qint16> total = addSeries(table.qnvTotalSeriesCount, data.value->totalSeriesCount());
    if (!total)
        return FileOutcome::failure(
            QStringLiteral("%1: the library holds too many series.").arg(displayFileName(pumpListPath())));
    // The parse already bounded the manufacturer count to 16 bits, so this narrowing keeps the
    // value.
    table.qnvMfgCount = qint16(data.value->manufacturers.size());
    table.qnvPumpNames = data.value->manufacturers;
    // The null entry at the end makes the indexes run 0..M.
    table.qnvPumpNames.push_back(nullptr);
    table.qnvTotalSeriesCount = *total;
    return FileOutcome::success();
}

FileOutcome ReadPumpSeriesFile(const QString &seriesFile, int k, PumpTable &table, ShortSeriesFile shortFile,
                               QString *shortFileNote)
{
    if (k < 0 || k > 1)
        return FileOutcome::failure(QStringLiteral("Row %1 of the heat pump table does not exist.").arg(k));
    const QString path = seriesFilePath(seriesFile);
    if (path.isEmpty())
        return FileOutcome::failure(seriesNameRefusedMessage(seriesFile));
    ReadResult<SeriesFile> file = readSeriesFile(path, shortFile);
    if (!file.ok())
        return file.outcome;
    if (shortFileNote)
        *shortFileNote = file.value->shortFileNote;
    const auto &pumps = file.value->pumps;
    const qint16 n = qint16(pumps.size());
    // Row k's count is set before the grow test, which compares it with the other row's count.
    table.size(k) = n;
    if (n == 0)
        return FileOutcome::success(); // an empty series: row k is empty, the table keeps its size
    // Grow to the larger row with one spare column; never below the other row's count.
    // (The second test cannot hold while both rows were filled by this rule; it guards
    // the columns of row k all the same.)
    if (n > table.size(1 - k) || table.columnUpperBound() < n)
        table.reDimPreserve(1, n);
    for (int i = 0; i < n; ++i)
        table(k, i) = pumps[size_t(i)];
    return FileOutcome::success();
}

// ---- the editor

FileOutcome ReadPumpList(PumpEditorLibrary &library)
{
    const ReadResult<PumpListData> data = readPumpListFile(pumpListPath());
    if (!data.ok())
        return data.outcome;
    // As with the loads table, the library changes only once both the read and the sum succeed.
    const std::optional<qint16> total = addSeries(library.totalSeriesCount, data.value->totalSeriesCount());
    if (!total)
        return FileOutcome::failure(
            QStringLiteral("%1: the library holds too many series.").arg(displayFileName(pumpListPath())));
    library.mfgList = data.value->manufacturers;
    library.mfgList.push_back(nullptr);
    library.mfgCount = data.value->countValue;
    library.totalSeriesCount = *total;
    return FileOutcome::success();
}

FileOutcome WritePumpList(const PumpEditorLibrary &library)
{
    // Example: mfgCount 2.5 rounds half-even to 2, so manufacturers 0 and 1 are written. A count
    // larger than mfgList has entries is refused instead of being cut down.
    const std::optional<qint16> count = roundHalfEvenInt16(library.mfgCount);
    const QString path = pumpListPath();
    if (!count || *count < 0 || size_t(*count) > library.mfgList.size())
        return FileOutcome::failure(
            QStringLiteral("%1 was not written: the manufacturer count %2 does not match the table.")
                .arg(displayFileName(path), invariantNumber(library.mfgCount)));
    const std::vector<std::shared_ptr<PumpList>> manufacturers(library.mfgList.begin(),
                                                               library.mfgList.begin() + *count);
    return writePumpListFile(path, manufacturers);
}

FileOutcome readPumps(const QString &FileName, PumpEditorSeries &series)
{
    const QString path = seriesFilePath(FileName);
    if (path.isEmpty())
        return FileOutcome::failure(seriesNameRefusedMessage(FileName));
    // Checked here, ahead of readSeriesFile's own check, so the missing case can set
    // seriesFileMissing; no other field changes on this path.
    if (!FileExists(path)) {
        series.seriesFileMissing = true;
        return FileOutcome::missing(pumpFileMissingMessage(path));
    }
    ReadResult<SeriesFile> file = readSeriesFile(path);
    if (!file.ok())
        return file.outcome;
    series.seriesFileVersion = file.value->version;
    const auto &pumps = file.value->pumps;
    const int n = int(pumps.size());
    if (n == 0) {
        series.pumpListCount = 0;
        return FileOutcome::success();
    }
    // Resizing to N + 1 drops entries past N and keeps entry N if it already existed; the copy
    // below then overwrites 0..N - 1.
    series.seriesPumps.resize(size_t(n) + 1); // indexes 0..N, entry N kept when it was there
    std::copy(pumps.begin(), pumps.end(), series.seriesPumps.begin());
    series.pumpCount = n;
    // The count came from the file's 16-bit pump count, so this narrowing keeps the value.
    series.pumpListCount = qint16(n);
    return FileOutcome::success();
}

FileOutcome writePumps(const QString &FileName, const PumpEditorLibrary &library, std::array<qint16, 2> currentSeries,
                       const std::vector<std::shared_ptr<pump>> &pumps, int n)
{
    const QString path = seriesFilePath(FileName);
    if (path.isEmpty())
        return FileOutcome::failure(seriesNameRefusedMessage(FileName));
    const int mfgIndex = currentSeries[0];
    const int seriesIndex = currentSeries[1];
    // Both indexes are checked before any dereference: the manufacturer must exist with its info,
    // and the series index must be within the 36 slots and filled.
    if (mfgIndex < 0 || size_t(mfgIndex) >= library.mfgList.size() || !library.mfgList[size_t(mfgIndex)]
        || !library.mfgList[size_t(mfgIndex)]->mfgInfo || seriesIndex < 0 || seriesIndex >= kMaxSeriesPerManufacturer
        || !library.mfgList[size_t(mfgIndex)]->seriesInfo(seriesIndex))
        return FileOutcome::failure(QStringLiteral("%1 was not written: the series being edited is not in the library.")
                                        .arg(displayFileName(path)));
    // n is the number of leading pumps to write; it may be 0, which writes a series file that ends
    // after its count.
    if (n < 0 || size_t(n) > pumps.size())
        return FileOutcome::failure(
            QStringLiteral("%1 was not written: the pump list does not match the pumps.").arg(displayFileName(path)));
    const PumpList &mfg = *library.mfgList[size_t(mfgIndex)];
    const std::vector<std::shared_ptr<pump>> written(pumps.begin(), pumps.begin() + n);
    return writeSeriesFile(path, *mfg.mfgInfo, *mfg.seriesInfo(seriesIndex), written);
}

} // namespace quenlo
