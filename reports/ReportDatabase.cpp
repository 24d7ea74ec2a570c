#include "reports/ReportDatabase.h"

#include "engine/units.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "reports/ZoneReports.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo {

namespace {

const QString kConnection = QStringLiteral("QNV");

// Column names in the order a fill writes them.
const QStringList kZoneColumns = {"Project ID",    "Zone ID",       "Title",        "Name",         "Cooling Hours",
                                  "Heating Hours", "Days per Week", "Loads 0 Cool", "Loads 1 Cool", "Loads 2 Cool",
                                  "Loads 3 Cool",  "Loads 0 Heat",  "Loads 1 Heat", "Loads 2 Heat", "Loads 3 Heat"};
const QStringList kPumpColumns
    = {"Project ID",    "Zone ID",       "Pump ID",       "Name",          "Manufacturer",  "Series",
       "PumpType",      "PumpTypeLabel", "UnitNumber",    "Watts Cool",    "Watts Heat",    "PLF Cool",
       "PLF Heat",      "COP Heat",      "Capacity Cool", "Capacity Heat", "COP Cool",      "FlowRate Cool",
       "FlowRate Heat", "LoadTemp Cool", "LoadTemp Heat", "NominalFlow",   "LoadFlow Cool", "LoadFlow Heat"};
const QStringList kIntegerColumns
    = {"Project ID", "Zone ID", "Pump ID", "Cooling Hours", "Heating Hours", "PumpType", "UnitNumber"};

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString createStatement(const QString &table, const QStringList &columns)
{
    QStringList defs;
    for (const QString &c : columns)
        defs << quoted(c) + (kIntegerColumns.contains(c) ? " INTEGER" : " TEXT");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(table), defs.join(", "));
}

QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList names, marks;
    for (const QString &c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(", "), marks.join(", "));
}

// SQLite's primary result codes (the driver's native error code, extended codes masked).
enum SqliteCode
{
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoError = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADb = 26
};

int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// A file SQLite cannot take as a database: cut short, overwritten, random bytes.
bool isDamage(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code == kCorrupt || code == kNotADb;
}

// Why a report's rows could not go into the file, each with its words in the text tables.
enum class Why { None, ReadOnly, InUse, Folder, Full, IoError, CantOpen, DamagedStuck, ForeignStuck, NoFolder, Other };

struct WhyText
{
    Why why;
    int textId;
};
const WhyText kWhyTexts[] = {
    {Why::ReadOnly, 9656},     {Why::InUse, 9657},        {Why::Folder, 9658},   {Why::Full, 9659},
    {Why::IoError, 9660},      {Why::CantOpen, 9661},     {Why::DamagedStuck, 9662},
    {Why::ForeignStuck, 9663}, {Why::NoFolder, 9664},     {Why::Other, 9665},
};

struct CodeWhy
{
    int code;
    Why why;
};
const CodeWhy kCodeWhys[] = {
    {kReadOnly, Why::ReadOnly}, {kPerm, Why::ReadOnly},    {kBusy, Why::InUse},      {kLocked, Why::InUse},
    {kFull, Why::Full},         {kIoError, Why::IoError},  {kCantOpen, Why::CantOpen},
};

QString whyText(Why why)
{
    for (const WhyText &w : kWhyTexts)
        if (w.why == why)
            return reportText(w.textId);
    return reportText(9665);
}

// How an attempt on the database ended. A damaged or foreign file is kept aside and a new
// one made; a file that cannot be used otherwise (read only, in use, a folder, a full disk)
// is left as it is and the print goes on with a database of its own.
struct Attempt
{
    enum Kind { Fine, Damaged, Foreign, Unusable, Stopped } kind = Fine;
    Why why = Why::None; // Unusable: the reason told
    QString details;     // the driver's text, or the lines of the integrity check

    bool ok() const { return kind == Fine; }
};

Attempt unusable(Why why, const QString &details = {}) { return {Attempt::Unusable, why, details}; }

Attempt fromError(const QSqlError &error)
{
    const QString details = error.text().trimmed();
    if (isDamage(error))
        return {Attempt::Damaged, Why::None, details};
    Why why = Why::Other;
    for (const CodeWhy &c : kCodeWhys)
        if (c.code == sqliteCode(error))
            why = c.why;
    return unusable(why, details);
}

QString nativePath(const QString &path) { return QDir::toNativeSeparators(path); }

// The driver's text or an integrity check shortened for a message box: at most a few lines
// and a count of the rest, so that the box fits the screen whatever the check found.
QString shortDetails(const QString &details)
{
    constexpr qsizetype kShown = 3;
    constexpr qsizetype kLineLength = 160;
    QStringList lines;
    for (const QString &raw : details.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // "*** in database main ***" heads SQLite's list and names no fault.
        if (line.isEmpty() || line.startsWith(QLatin1String("***")))
            continue;
        lines << (line.size() > kLineLength ? line.left(kLineLength - 1) + QChar(0x2026) : line);
    }
    if (lines.size() > kShown + 1) {
        const qsizetype rest = lines.size() - kShown;
        lines.resize(kShown);
        lines << reportText(9654).arg(rest);
    }
    return lines.join(QLatin1Char('\n'));
}

QString detailsPart(const QString &details)
{
    const QString shown = shortDetails(details);
    return shown.isEmpty() ? QString() : QStringLiteral("\n\n") + reportText(9653).arg(shown);
}

QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + QStringLiteral("\n\n") + second;
}

// Told when the print went on with a database of its own.
QString notKeptNotice(const QString &path, Why why, const QString &details)
{
    return reportText(9655).arg(nativePath(path), whyText(why)) + detailsPart(details);
}

// The report could not be made at all (not even a database in memory opened).
ReportDbResult failure(const QString &path, const QString &details)
{
    return {false, reportText(9666).arg(nativePath(path)) + detailsPart(details), {}};
}

QString orBlank(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }


bool exec(QSqlQuery &q, const QString &statement) { return q.prepare(statement) && q.exec(); }

// BEGIN and COMMIT run as statements: a refusal then carries SQLite's code (busy, read only,
// full), which the driver's own transaction calls leave out. An invalid error when it ran.
QSqlError transactionStep(const QSqlDatabase &db, const char *statement)
{
    QSqlQuery q(db);
    return q.exec(QLatin1String(statement)) ? QSqlError() : q.lastError();
}

// The rows of a report are many: they are written and read on the SQLite handle of the
// connection Qt opened (inside its transaction), since binding and reading them one
// QVariant at a time costs several times the work of SQLite itself.
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// An error of SQLite told as the driver tells it: its text, and its code as the native code.
QSqlError sqliteError(sqlite3 *handle, int code, const char *what)
{
    const QString text = handle ? QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(handle)))
                                : QStringLiteral("No database connection");
    return QSqlError(QString::fromLatin1(what), text, QSqlError::StatementError, QString::number(code));
}

// A statement prepared once on the handle, bound as the driver binds: integers as integers,
// text as UTF-16 (a null text as NULL). A bound text must live until exec.
class Statement
{
public:
    Statement(sqlite3 *handle, const QString &sql)
        : handle_(handle)
    {
        const int code = handle ? sqlite3_prepare16_v2(handle, sql.constData(), int(sql.size() * sizeof(QChar)),
                                                       &stmt_, nullptr)
                                : SQLITE_MISUSE;
        if (code != SQLITE_OK)
            error_ = sqliteError(handle_, code, "Unable to execute statement");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return !error_.isValid(); }
    const QSqlError &lastError() const { return error_; }
    void bind(int column, int value) { check(sqlite3_bind_int(stmt_, column + 1, value)); }
    void bind(int column, const QString &text)
    {
        check(text.isNull() ? sqlite3_bind_null(stmt_, column + 1)
                            : sqlite3_bind_text16(stmt_, column + 1, text.constData(),
                                                  int(text.size() * sizeof(QChar)), SQLITE_STATIC));
    }
    // Writes the row bound; the statement is ready for the next.
    bool exec()
    {
        if (!ok())
            return false;
        const int code = sqlite3_step(stmt_);
        if (code != SQLITE_DONE)
            error_ = sqliteError(handle_, code, "Unable to fetch row");
        sqlite3_reset(stmt_);
        return ok();
    }

private:
    void check(int code)
    {
        if (code != SQLITE_OK && ok())
            error_ = sqliteError(handle_, code, "Unable to bind value");
    }

    sqlite3 *handle_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
    QSqlError error_;
};

// A fill whose transaction is still open (FillEnd::Hold).
bool &heldFill()
{
    static bool held = false;
    return held;
}

// The connection is on a database of this print's own, in memory, not on the file.
bool &ownDatabase()
{
    static bool own = false;
    return own;
}

int &busyWait()
{
    static int wait = kReportDatabaseWait;
    return wait;
}

} // namespace

QString reportDatabasePath() { return programPath(QStringLiteral("Data/qnv.db")); }

void setReportDatabaseWait(int milliseconds) { busyWait() = qMax(0, milliseconds); }

int reportDatabaseWait() { return busyWait(); }

bool reportDatabaseIsOwn() { return ownDatabase(); }

namespace {

struct TableColumns
{
    const char *table;
    const QStringList *columns;
};
const QStringList kProjectColumns = {"Project ID"};
const TableColumns kTables[] = {
    {"Project Table", &kProjectColumns}, {"Zone Table", &kZoneColumns}, {"Pump Table", &kPumpColumns}};

// What the file holds of the report's tables: all of them with every column the reports
// write and the project row; none at all (a new file); or something else, which is not the
// report database (another program's file, a table without a column).
enum class Tables { Complete, Missing, Foreign };

Attempt readTables(QSqlDatabase &db, Tables &found)
{
    QSqlQuery q(db);
    int present = 0;
    bool foreign = false;
    for (const TableColumns &t : kTables) {
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(QLatin1String(t.table)))))
            return fromError(q.lastError());
        QStringList names;
        while (q.next())
            names << q.value(1).toString();
        if (names.isEmpty())
            continue;
        ++present;
        for (const QString &c : *t.columns)
            foreign = foreign || !names.contains(c, Qt::CaseInsensitive);
    }
    if (present == 0) {
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
            return fromError(q.lastError());
        found = q.value(0).toInt() == 0 ? Tables::Missing : Tables::Foreign;
        return {};
    }
    if (foreign || present < int(std::size(kTables))) {
        found = Tables::Foreign;
        return {};
    }
    if (!q.exec(QStringLiteral("SELECT 1 FROM \"Project Table\" WHERE \"Project ID\" = 1")))
        return fromError(q.lastError());
    found = q.next() ? Tables::Complete : Tables::Missing;
    return {};
}

// Opens the database (a file, or ":memory:") and makes the tables and the project row when
// missing, writing nothing to a file that has them. A file that opens but is not whole is
// told by its integrity check, one that is not the report database by its tables.
Attempt openTables(QSqlDatabase &db, const QString &name)
{
    db.setDatabaseName(name);
    // How long to wait for another program's write before going on without the file.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyWait()));
    if (!db.open())
        return fromError(db.lastError());
    auto closed = [&](Attempt a) {
        db.close();
        return a;
    };
    Tables tables = Tables::Missing;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA quick_check")))
            return closed(fromError(q.lastError()));
        if (q.next() && q.value(0).toString() != QLatin1String("ok"))
            return closed({Attempt::Damaged, Why::None, q.value(0).toString()});
        q.finish();
        if (Attempt read = readTables(db, tables); !read.ok())
            return closed(read);
    }
    if (tables == Tables::Foreign)
        return closed({Attempt::Foreign, Why::None, {}});
    if (tables == Tables::Complete)
        return {};
    if (const QSqlError error = transactionStep(db, "BEGIN"); error.isValid())
        return closed(fromError(error));
    QSqlQuery q(db);
    const bool made = exec(q, "CREATE TABLE IF NOT EXISTS \"Project Table\" (\"Project ID\" INTEGER PRIMARY KEY)")
        && exec(q, createStatement("Zone Table", kZoneColumns)) && exec(q, createStatement("Pump Table", kPumpColumns))
        && exec(q, "INSERT OR IGNORE INTO \"Project Table\" (\"Project ID\") VALUES (1)");
    if (!made) {
        const QSqlError error = q.lastError();
        q.finish();
        db.rollback();
        return closed(fromError(error));
    }
    q.finish();
    if (const QSqlError error = transactionStep(db, "COMMIT"); error.isValid()) {
        db.rollback();
        return closed(fromError(error));
    }
    return {};
}

// Moves the file (and a journal of it) aside; the name it got, or empty.
QString moveAside(const QString &path)
{
    const QString kept = damagedDatabaseName(path, QDateTime::currentDateTime());
    if (!QFile::rename(path, kept))
        return QString();
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), kept + QLatin1String(suffix));
    return kept;
}

QSqlDatabase reportConnection()
{
    return QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                               : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
}

// A damaged or foreign file kept aside and a new database opened in its place: notice gets
// what to tell. When the file cannot be moved, or the new one made, the attempt says why.
Attempt replaceFile(const QString &path, const Attempt &found, QString &notice)
{
    closeReportDatabase();
    const QString kept = moveAside(path);
    if (kept.isEmpty())
        return unusable(found.kind == Attempt::Foreign ? Why::ForeignStuck : Why::DamagedStuck, found.details);
    QSqlDatabase db = reportConnection();
    Attempt fresh = openTables(db, path);
    if (!fresh.ok())
        return fresh.kind == Attempt::Unusable ? fresh : unusable(Why::Other, fresh.details);
    notice = reportText(found.kind == Attempt::Foreign ? 9652 : 9651).arg(nativePath(path), QFileInfo(kept).fileName())
        + detailsPart(found.details);
    return {};
}

// A database of this print's own, in memory: the report's rows go there and the file is
// left as it is. The notice says why, after what was told before.
ReportDbResult openOwnDatabase(const QString &path, const Attempt &why, const QString &toldBefore)
{
    closeReportDatabase();
    Attempt own;
    {
        QSqlDatabase db = reportConnection();
        own = openTables(db, QStringLiteral(":memory:"));
    }
    if (!own.ok()) {
        ReportDbResult failed = failure(path, joined(why.details, own.details));
        failed.notice = toldBefore;
        return failed;
    }
    ownDatabase() = true;
    return {true, {}, joined(toldBefore, notKeptNotice(path, why.why, why.details))};
}

// Goes on from what an attempt on the file found: nothing to do when it is fine; a damaged
// or foreign file kept aside and a new one made; else (or when that fails) a database of
// this print's own.
ReportDbResult settle(const QString &path, Attempt found, const QString &toldBefore)
{
    QString notice = toldBefore;
    if (found.kind == Attempt::Damaged || found.kind == Attempt::Foreign) {
        QString replaced;
        found = replaceFile(path, found, replaced);
        notice = joined(notice, replaced);
    }
    if (found.ok())
        return {true, {}, notice};
    return openOwnDatabase(path, found, notice);
}

} // namespace

QString damagedDatabaseName(const QString &path, const QDateTime &when)
{
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + QStringLiteral("-damaged-") + when.toString("yyyyMMdd-HHmmss");
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = info.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = info.dir().filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
    return name;
}

ReportDbResult OpenReportDatabase()
{
    const QString path = reportDatabasePath();
    Attempt found;
    {
        QSqlDatabase db = reportConnection();
        if (db.isOpen())
            return {};
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            found = unusable(Why::NoFolder);
        else if (QFileInfo(path).isDir())
            found = unusable(Why::Folder); // SQLite would open it and fail later, less plainly
        else
            found = openTables(db, path);
    } // no handle left on the connection when the file is replaced
    return settle(path, found, {});
}

void closeReportDatabase()
{
    heldFill() = false; // closing drops a fill not committed
    ownDatabase() = false;
    if (!QSqlDatabase::contains(kConnection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

ReportDbResult ResetReportRecordset()
{
    closeReportDatabase();
    return OpenReportDatabase();
}


namespace {

// One fill in one transaction on the open connection, each statement prepared once. Left
// open when hold is set.
Attempt fillRows(const QList<Zone> &zones, const QStringList &zoneListLines, bool metric,
                 const report::Progress &progress, bool hold)
{
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    if (const QSqlError error = transactionStep(db, "BEGIN"); error.isValid())
        return fromError(error);
    QSqlQuery q(db);
    auto fail = [&](const QSqlQuery &query) {
        const QSqlError error = query.lastError().isValid() ? query.lastError() : db.lastError();
        db.rollback();
        return fromError(error);
    };
    if (!exec(q, "DELETE FROM \"Pump Table\" WHERE \"Project ID\" = 1")
        || !exec(q, "DELETE FROM \"Zone Table\" WHERE \"Project ID\" = 1"))
        return fail(q);
    const int count = int(zones.size());
    auto stopped = [&]() {
        db.rollback();
        return Attempt{Attempt::Stopped, Why::None, {}};
    };
    // The texts of the row being written: bound without a copy, so held until it is.
    std::array<QString, 24> texts;
    sqlite3 *handle = sqliteHandle(db);
    Statement zoneRow(handle, insertStatement("Zone Table", kZoneColumns));
    Statement pumpRow(handle, insertStatement("Pump Table", kPumpColumns));
    auto failRow = [&](const Statement &statement) {
        const QSqlError error = statement.lastError();
        db.rollback();
        return fromError(error);
    };
    if (!zoneRow.ok())
        return failRow(zoneRow);
    if (!pumpRow.ok())
        return failRow(pumpRow);

    // The user's decimal sign, looked up once for the whole fill.
    const QString decimalSign = QLocale().decimalPoint();
    auto fmt = [&](double value, QStringView pattern) { return formatNumber(value, pattern, QStringView(decimalSign)); };
    const double capFactor = metric ? 0.2931 : 1.0;
    for (int i = 0; i < count; ++i) {
        if (!progress(report::Step::DatabaseFill, i, count))
            return stopped();
        const Zone &z = zones[i];
        const MiniPump p = z.pump.value_or(MiniPump{});
        const int zoneId = i + 1;

        int column = 0;
        auto zoneInt = [&](int v) { zoneRow.bind(column++, v); };
        auto zone = [&](QString v) {
            texts[column] = std::move(v);
            zoneRow.bind(column, texts[column]);
            ++column;
        };
        zoneInt(1);
        zoneInt(zoneId);
        zone(orBlank(z.title));
        zone(i < zoneListLines.size() ? zoneListLines[i] : QString());
        zoneInt(int(z.hours(0)));
        zoneInt(int(z.hours(1)));
        zone(fmt(z.days, u"###0.0"));
        for (int mode = 0; mode < 2; ++mode)
            for (int period = 0; period < 4; ++period)
                zone(fmt(z.gains(period, mode) * capFactor, u"###0.0"));
        if (!zoneRow.exec())
            return failRow(zoneRow);

        const bool custom = p.customPump == 1;
        const bool water = p.pumpType != 0;
        // Load-side flow: L/s for air, L/min for water in metric units.
        const double loadFlowFactor = metric ? (water ? 3.785412 : 0.4719474) : 1.0;
        const QStringView loadFlowPattern = water ? u"###0.0" : u"###0";
        auto temp = [&](double f) { return metric ? units::toCelsius(f) : f; };

        column = 0;
        auto pumpInt = [&](int v) { pumpRow.bind(column++, v); };
        auto pump = [&](QString v) {
            texts[column] = std::move(v);
            pumpRow.bind(column, texts[column]);
            ++column;
        };
        pumpInt(1);
        pumpInt(zoneId);
        pumpInt(1);
        pump(orBlank(p.name));
        pump(custom ? reportText(2864) : orBlank(p.mfgName));
        pump(custom ? QStringLiteral(" ") : orBlank(p.seriesName));
        pumpInt(int(p.customPump));
        pump(custom ? QStringLiteral(" ") : reportText(water ? 2863 : 2862));
        pumpInt(int(p.number));
        pump(fmt(p.watts(0), u"###0.00"));
        pump(fmt(p.watts(1), u"###0.00"));
        pump(fmt(p.plf(0), u"###0.00"));
        pump(fmt(p.plf(1), u"###0.00"));
        pump(fmt(p.efficiency(1), u"###0.0"));
        pump(fmt(p.capacity(0) * capFactor, u"###0.0"));
        pump(fmt(p.capacity(1) * capFactor, u"###0.0"));
        pump(fmt(metric ? p.efficiency(0) : p.efficiency(0) * 3.412, u"###0.0"));
        pump(fmt(p.flowRate(0) * (metric ? 3.785412 : 1.0), u"###0.0"));
        pump(fmt(p.flowRate(1) * (metric ? 3.785412 : 1.0), u"###0.0"));
        pump(fmt(temp(p.elt(0)), u"###0.0"));
        pump(fmt(temp(p.elt(1)), u"###0.0"));
        pump(fmt(p.nominalFlow() * loadFlowFactor, u"###0"));
        pump(fmt(p.elf(0) * loadFlowFactor, loadFlowPattern));
        pump(fmt(p.elf(1) * loadFlowFactor, loadFlowPattern));
        if (!pumpRow.exec())
            return failRow(pumpRow);
    }
    if (!progress(report::Step::DatabaseFill, count, count))
        return stopped();
    if (hold) {
        heldFill() = true;
        return {};
    }
    if (const QSqlError error = transactionStep(db, "COMMIT"); error.isValid()) {
        db.rollback();
        return fromError(error);
    }
    return {};
}

} // namespace

ReportDbResult FillReportDatabase(const QList<Zone> &zones, const QStringList &zoneListLines, bool metric,
                                  const report::Progress &progress, FillEnd end)
{
    ReportDbResult opened = ResetReportRecordset();
    if (!opened)
        return opened;
    const QString path = reportDatabasePath();
    QString notice = opened.notice;
    // The file first; a file damaged past the open's check is replaced and filled anew, and
    // one that takes no rows (read only, in use, full) gives way to a database of the
    // print's own, so that the report is made all the same.
    for (int attempt = 0;; ++attempt) {
        const Attempt filled = fillRows(zones, zoneListLines, metric, progress, end == FillEnd::Hold);
        if (filled.ok())
            return {true, {}, notice};
        if (filled.kind == Attempt::Stopped)
            return {false, {}, notice, true};
        if (ownDatabase() || attempt >= 2) {
            ReportDbResult failed = failure(path, filled.details);
            failed.notice = notice;
            return failed;
        }
        const ReportDbResult next = settle(path, filled, notice);
        if (!next)
            return next;
        notice = next.notice;
    }
}

ReportDbResult commitReportFill()
{
    if (!heldFill())
        return {};
    heldFill() = false;
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    const QSqlError error = transactionStep(db, "COMMIT");
    if (!error.isValid())
        return {};
    db.rollback();
    // The report was made from the rows read back: it shows, and the file keeps the last
    // print's rows.
    Attempt why = fromError(error);
    if (why.kind != Attempt::Unusable)
        why = unusable(Why::Other, why.details);
    return {true, {}, notKeptNotice(reportDatabasePath(), why.why, why.details)};
}

void rollBackReportFill()
{
    if (!heldFill())
        return;
    heldFill() = false;
    QSqlDatabase::database(kConnection, false).rollback();
}

namespace {

// A value of the type SQLite gave it, as the driver hands it out, then as text
// (QVariant::toString).
QString columnText(sqlite3_stmt *stmt, int column, int type)
{
    switch (type) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt, column));
    case SQLITE_NULL:
        return QString();
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column)).toString();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)))
            .toString();
    default:
        return QString(static_cast<const QChar *>(sqlite3_column_text16(stmt, column)),
                       sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar)));
    }
}

// A column's last value: a text or number that repeats from the row before (a project ID,
// a maker, a pump type) is shared with it rather than made again.
struct LastValue
{
    int type = 0; // none yet
    std::string bytes;
    QString text;

    const QString &next(sqlite3_stmt *stmt, int column)
    {
        const int t = sqlite3_column_type(stmt, column);
        if (t == SQLITE_INTEGER || t == SQLITE_TEXT) {
            const char *raw = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
            const std::string_view now(raw ? raw : "", std::size_t(sqlite3_column_bytes(stmt, column)));
            if (t == type && now == bytes)
                return text;
            bytes.assign(now);
        }
        type = t;
        text = columnText(stmt, column, t);
        return text;
    }
};

// How far a read has got, in rows of both tables, told to the print's progress.
struct ReadCount
{
    const report::Progress &progress;
    int done = 0;
    int total = 0;
    bool stopped = false;

    bool tell() { return !(stopped = !progress(report::Step::DatabaseRead, done, total)); }
};

// How many rows of the project a table holds; -1 when SQLite cannot tell.
int projectRowCount(sqlite3 *handle, const QString &table)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"Project ID\" = 1").arg(quoted(table));
    sqlite3_stmt *stmt = nullptr;
    int count = -1;
    if (handle
        && sqlite3_prepare16_v2(handle, sql.constData(), int(sql.size() * sizeof(QChar)), &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return count;
}

// The project's rows of a table by Zone ID, each a column name to its value as text. Each
// row read is told to read's progress; false (read.stopped) when it asks to stop.
bool readRows(sqlite3 *handle, const QString &table, QList<report::Row> &out, QSqlError &error, ReadCount &read)
{
    if (!handle) {
        error = sqliteError(handle, SQLITE_MISUSE, "Unable to execute statement");
        return false;
    }
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE \"Project ID\" = ? ORDER BY \"Zone ID\"").arg(quoted(table));
    sqlite3_stmt *stmt = nullptr;
    int code = sqlite3_prepare16_v2(handle, sql.constData(), int(sql.size() * sizeof(QChar)), &stmt, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_bind_int(stmt, 1, 1);
    if (code != SQLITE_OK) {
        error = sqliteError(handle, code, "Unable to execute statement");
        sqlite3_finalize(stmt);
        return false;
    }
    // Every row starts as a copy of one holding the column names, so that the names are
    // hashed once per table; the copy keeps its order, which says the column of each value.
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    report::Row blank;
    blank.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(stmt, c)));
        blank.insert(names.back(), QString());
    }
    QList<int> columnOf;
    for (auto it = blank.cbegin(); it != blank.cend(); ++it)
        columnOf.append(int(names.lastIndexOf(it.key())));
    std::vector<LastValue> last(static_cast<std::size_t>(columns));
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
        report::Row row = blank;
        qsizetype k = 0;
        for (auto it = row.begin(); it != row.end(); ++it, ++k)
            it.value() = last[std::size_t(columnOf[k])].next(stmt, columnOf[k]);
        out.append(std::move(row));
        ++read.done;
        if (!read.tell()) {
            sqlite3_finalize(stmt);
            return false;
        }
    }
    if (code != SQLITE_DONE)
        error = sqliteError(handle, code, "Unable to fetch row");
    sqlite3_finalize(stmt);
    return code == SQLITE_DONE;
}

} // namespace

ReportDbResult readReportData(report::Data &data, const report::Progress &progress)
{
    if (ReportDbResult r = OpenReportDatabase(); !r)
        return r;
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database(kConnection, false));
    QSqlError error;
    // A big report's rows take a while to read: the print keeps painting and can be stopped.
    ReadCount read{progress};
    read.total = std::max(0, projectRowCount(handle, QStringLiteral("Zone Table")))
        + std::max(0, projectRowCount(handle, QStringLiteral("Pump Table")));
    const ReportDbResult stopped{false, {}, {}, true};
    if (!read.tell())
        return stopped;
    QList<report::Row> zoneRows;
    if (!readRows(handle, QStringLiteral("Zone Table"), zoneRows, error, read))
        return read.stopped ? stopped : failure(reportDatabasePath(), error.text());
    report::Data result;
    result.groups.reserve(zoneRows.size());
    for (report::Row &zone : zoneRows)
        result.groups.append(report::Group{std::move(zone), {}});
    zoneRows.clear();
    QList<report::Row> pumpRows;
    if (!readRows(handle, QStringLiteral("Pump Table"), pumpRows, error, read))
        return read.stopped ? stopped : failure(reportDatabasePath(), error.text());
    // The zone rows of each Zone ID (more than one when a key repeats: each gets the pump).
    const QString key = QStringLiteral("Zone ID");
    // Chained in the order read: the first and last of each key, the next of each row.
    QHash<QString, std::pair<qsizetype, qsizetype>> zonesById;
    zonesById.reserve(result.groups.size());
    std::vector<qsizetype> nextOfKey(std::size_t(result.groups.size()), -1);
    for (qsizetype g = 0; g < result.groups.size(); ++g) {
        const QString id = result.groups[g].fields.value(key);
        const auto it = zonesById.find(id);
        if (it == zonesById.end()) {
            zonesById.insert(id, {g, g});
        } else {
            nextOfKey[std::size_t(it->second)] = g;
            it->second = g;
        }
    }
    for (const report::Row &pump : std::as_const(pumpRows)) {
        const auto it = zonesById.constFind(pump.value(key));
        if (it == zonesById.constEnd())
            continue;
        for (qsizetype g = it->first; g >= 0; g = nextOfKey[std::size_t(g)])
            result.groups[g].details.append(pump);
    }
    data = std::move(result);
    return {};
}

ReportDbResult readProjectRows(int &count)
{
    // Reopened, as a fill reopens it, so that each print finds the file as it is now (one
    // damaged since the last print, or given back after a print that went on without it).
    ReportDbResult opened = heldFill() ? OpenReportDatabase() : ResetReportRecordset();
    if (!opened)
        return opened;
    QSqlQuery q(QSqlDatabase::database(kConnection, false));
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM \"Project Table\"")) || !q.exec() || !q.next()) {
        ReportDbResult failed = failure(reportDatabasePath(), q.lastError().text());
        failed.notice = opened.notice;
        return failed;
    }
    count = q.value(0).toInt();
    return opened; // with its notice when the database was replaced or stood in for
}

} // namespace quenlo
