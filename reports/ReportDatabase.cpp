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
enum SqliteCode { kPerm = 3, kReadOnly = 8, kIoError = 10, kCorrupt = 11, kFull = 13, kCantOpen = 14, kNotADb = 26 };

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

struct PlainWords
{
    int code;
    const char *text; // %1: the database file
};
const PlainWords kPlainWords[] = {
    {kReadOnly, "The report database %1 is read only, so the report's rows cannot be written into it."},
    {kPerm, "The report database %1 is read only, so the report's rows cannot be written into it."},
    {kFull, "The disk that holds the report database %1 is full."},
    {kIoError, "The report database %1 could not be read or written: the disk reported an error."},
    {kCantOpen, "The report database %1 cannot be opened or created: it or its folder may be read only, or it "
                "is not a file."},
};

// What went wrong in plain words, the driver's own text below as detail. The rows of the
// previous print are still there.
ReportDbResult failure(const QString &path, const QSqlError &error)
{
    QString text = QStringLiteral("The report database %1 could not be used.");
    for (const PlainWords &w : kPlainWords)
        if (w.code == sqliteCode(error))
            text = QString::fromLatin1(w.text);
    const QString details = error.text().trimmed();
    return {false,
            text.arg(QDir::toNativeSeparators(path))
                + QStringLiteral(" Nothing was printed; the data of the last report are kept.")
                + (details.isEmpty() ? QString() : QStringLiteral("\n\nDetails: ") + details),
            {}};
}

// A failure that is damage to the file, told apart so that the file can be replaced.
struct Attempt
{
    ReportDbResult result;
    bool damaged = false;
    QString driverText;
};

Attempt failed(const QString &path, const QSqlError &error)
{
    return {failure(path, error), isDamage(error), error.text().trimmed()};
}

QString orBlank(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }


bool exec(QSqlQuery &q, const QString &statement) { return q.prepare(statement) && q.exec(); }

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

} // namespace

QString reportDatabasePath() { return programPath(QStringLiteral("Data/qnv.db")); }

namespace {

// Opens the file and makes the tables and the project row when missing; a file that
// opens but is not whole is told by its integrity check.
Attempt openTables(QSqlDatabase &db, const QString &path)
{
    db.setDatabaseName(path);
    if (!db.open())
        return failed(path, db.lastError());
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        const QSqlError error = q.lastError();
        db.close();
        return failed(path, error);
    }
    if (q.next() && q.value(0).toString() != QLatin1String("ok")) {
        const QString found = q.value(0).toString();
        q.finish();
        db.close();
        return {{false, found, {}}, true, QStringLiteral("integrity check: ") + found};
    }
    q.finish();
    if (!db.transaction()) {
        const QSqlError error = db.lastError();
        db.close();
        return failed(path, error);
    }
    const bool made = exec(q, "CREATE TABLE IF NOT EXISTS \"Project Table\" (\"Project ID\" INTEGER PRIMARY KEY)")
        && exec(q, createStatement("Zone Table", kZoneColumns)) && exec(q, createStatement("Pump Table", kPumpColumns))
        && exec(q, "INSERT OR IGNORE INTO \"Project Table\" (\"Project ID\") VALUES (1)");
    if (!made) {
        const QSqlError error = q.lastError();
        db.rollback();
        db.close();
        return failed(path, error);
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.close();
        return failed(path, error);
    }
    return {};
}

// Moves the damaged file (and a journal of it) aside; the name it got, or empty.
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

// The damaged file kept aside, a new database open in its place; the notice, or the
// failure when the file cannot be moved or the new one made.
ReportDbResult replaceDamaged(const QString &path, const QString &why)
{
    closeReportDatabase();
    const QString kept = moveAside(path);
    if (kept.isEmpty())
        return {false,
                QStringLiteral("The report database %1 is damaged and cannot be moved aside to make a new one. "
                               "Nothing was printed.\n\nDetails: %2")
                    .arg(QDir::toNativeSeparators(path), why),
                {}};
    QSqlDatabase db = reportConnection();
    Attempt fresh = openTables(db, path);
    if (!fresh.result)
        return fresh.result;
    return {true, QString(),
            QStringLiteral("The report database %1 was damaged and could not be read. It was kept as %2, and a new "
                           "report database was made in its place.\n\nDetails: %3")
                .arg(QDir::toNativeSeparators(path), QFileInfo(kept).fileName(), why)};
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
    Attempt opened;
    {
        QSqlDatabase db = reportConnection();
        if (db.isOpen())
            return {};
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return {false, QStringLiteral("The folder of %1 cannot be created.").arg(path), {}};
        opened = openTables(db, path);
    } // no handle left on the connection when a damaged file is replaced
    if (!opened.damaged)
        return opened.result;
    return replaceDamaged(path, opened.driverText);
}

void closeReportDatabase()
{
    heldFill() = false; // closing drops a fill not committed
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
    if (!db.transaction())
        return failed(reportDatabasePath(), db.lastError());
    QSqlQuery q(db);
    auto fail = [&](const QSqlQuery &query) {
        const QSqlError error = query.lastError().isValid() ? query.lastError() : db.lastError();
        db.rollback();
        return failed(reportDatabasePath(), error);
    };
    if (!exec(q, "DELETE FROM \"Pump Table\" WHERE \"Project ID\" = 1")
        || !exec(q, "DELETE FROM \"Zone Table\" WHERE \"Project ID\" = 1"))
        return fail(q);
    const int count = int(zones.size());
    auto stopped = [&]() {
        db.rollback();
        Attempt a;
        a.result = {false, QString(), QString(), true};
        return a;
    };
    // The texts of the row being written: bound without a copy, so held until it is.
    std::array<QString, 24> texts;
    sqlite3 *handle = sqliteHandle(db);
    Statement zoneRow(handle, insertStatement("Zone Table", kZoneColumns));
    Statement pumpRow(handle, insertStatement("Pump Table", kPumpColumns));
    auto failRow = [&](const Statement &statement) {
        const QSqlError error = statement.lastError();
        db.rollback();
        return failed(reportDatabasePath(), error);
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
    if (!db.commit())
        return fail(q);
    return {};
}

} // namespace

ReportDbResult FillReportDatabase(const QList<Zone> &zones, const QStringList &zoneListLines, bool metric,
                                  const report::Progress &progress, FillEnd end)
{
    ReportDbResult opened = ResetReportRecordset();
    if (!opened)
        return opened;
    const bool hold = end == FillEnd::Hold;
    Attempt filled = fillRows(zones, zoneListLines, metric, progress, hold);
    if (filled.damaged) {
        // Damage the open did not see (a page past its check): replaced, then filled anew.
        const ReportDbResult fresh = replaceDamaged(reportDatabasePath(), filled.driverText);
        if (!fresh)
            return fresh;
        opened.notice = fresh.notice;
        filled = fillRows(zones, zoneListLines, metric, progress, hold);
    }
    filled.result.notice = opened.notice;
    return filled.result;
}

ReportDbResult commitReportFill()
{
    if (!heldFill())
        return {};
    heldFill() = false;
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    if (db.commit())
        return {};
    const QSqlError error = db.lastError();
    db.rollback();
    return failure(reportDatabasePath(), error);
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

// The project's rows of a table by Zone ID, each a column name to its value as text.
bool readRows(sqlite3 *handle, const QString &table, QList<report::Row> &out, QSqlError &error)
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
    }
    if (code != SQLITE_DONE)
        error = sqliteError(handle, code, "Unable to fetch row");
    sqlite3_finalize(stmt);
    return code == SQLITE_DONE;
}

} // namespace

ReportDbResult readReportData(report::Data &data)
{
    if (ReportDbResult r = OpenReportDatabase(); !r)
        return r;
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database(kConnection, false));
    QSqlError error;
    QList<report::Row> zoneRows;
    if (!readRows(handle, QStringLiteral("Zone Table"), zoneRows, error))
        return failure(reportDatabasePath(), error);
    report::Data result;
    result.groups.reserve(zoneRows.size());
    for (report::Row &zone : zoneRows)
        result.groups.append(report::Group{std::move(zone), {}});
    zoneRows.clear();
    QList<report::Row> pumpRows;
    if (!readRows(handle, QStringLiteral("Pump Table"), pumpRows, error))
        return failure(reportDatabasePath(), error);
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
    ReportDbResult opened = OpenReportDatabase();
    if (!opened)
        return opened;
    QSqlQuery q(QSqlDatabase::database(kConnection, false));
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM \"Project Table\"")) || !q.exec() || !q.next())
        return failure(reportDatabasePath(), q.lastError());
    count = q.value(0).toInt();
    return opened; // with its notice when the database was replaced on the way
}

} // namespace quenlo
