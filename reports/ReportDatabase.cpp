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
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

QString fmt(double value, const char *pattern) { return formatNumber(value, QString::fromLatin1(pattern)); }

bool exec(QSqlQuery &q, const QString &statement) { return q.prepare(statement) && q.exec(); }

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
    QSqlQuery zoneRow(db);
    QSqlQuery pumpRow(db);
    auto fail = [&](const QSqlQuery &query) {
        const QSqlError error = query.lastError().isValid() ? query.lastError() : db.lastError();
        db.rollback();
        return failed(reportDatabasePath(), error);
    };
    if (!exec(q, "DELETE FROM \"Pump Table\" WHERE \"Project ID\" = 1")
        || !exec(q, "DELETE FROM \"Zone Table\" WHERE \"Project ID\" = 1"))
        return fail(q);
    if (!zoneRow.prepare(insertStatement("Zone Table", kZoneColumns)))
        return fail(zoneRow);
    if (!pumpRow.prepare(insertStatement("Pump Table", kPumpColumns)))
        return fail(pumpRow);
    const int count = int(zones.size());
    auto stopped = [&]() {
        db.rollback();
        Attempt a;
        a.result = {false, QString(), QString(), true};
        return a;
    };

    const double capFactor = metric ? 0.2931 : 1.0;
    for (int i = 0; i < count; ++i) {
        if (!progress(report::Step::DatabaseFill, i, count))
            return stopped();
        const Zone &z = zones[i];
        const MiniPump p = z.pump.value_or(MiniPump{});
        const int zoneId = i + 1;

        int column = 0;
        auto zone = [&](const QVariant &v) { zoneRow.bindValue(column++, v); };
        zone(1);
        zone(zoneId);
        zone(orBlank(z.title));
        zone(i < zoneListLines.size() ? zoneListLines[i] : QString());
        zone(int(z.hours(0)));
        zone(int(z.hours(1)));
        zone(fmt(z.days, "###0.0"));
        for (int mode = 0; mode < 2; ++mode)
            for (int period = 0; period < 4; ++period)
                zone(fmt(z.gains(period, mode) * capFactor, "###0.0"));
        if (!zoneRow.exec())
            return fail(zoneRow);

        const bool custom = p.customPump == 1;
        const bool water = p.pumpType != 0;
        // Load-side flow: L/s for air, L/min for water in metric units.
        const double loadFlowFactor = metric ? (water ? 3.785412 : 0.4719474) : 1.0;
        const char *loadFlowPattern = water ? "###0.0" : "###0";
        auto temp = [&](double f) { return metric ? units::toCelsius(f) : f; };

        column = 0;
        auto pump = [&](const QVariant &v) { pumpRow.bindValue(column++, v); };
        pump(1);
        pump(zoneId);
        pump(1);
        pump(orBlank(p.name));
        pump(custom ? reportText(2864) : orBlank(p.mfgName));
        pump(custom ? QStringLiteral(" ") : orBlank(p.seriesName));
        pump(int(p.customPump));
        pump(custom ? QStringLiteral(" ") : reportText(water ? 2863 : 2862));
        pump(int(p.number));
        pump(fmt(p.watts(0), "###0.00"));
        pump(fmt(p.watts(1), "###0.00"));
        pump(fmt(p.plf(0), "###0.00"));
        pump(fmt(p.plf(1), "###0.00"));
        pump(fmt(p.efficiency(1), "###0.0"));
        pump(fmt(p.capacity(0) * capFactor, "###0.0"));
        pump(fmt(p.capacity(1) * capFactor, "###0.0"));
        pump(fmt(metric ? p.efficiency(0) : p.efficiency(0) * 3.412, "###0.0"));
        pump(fmt(p.flowRate(0) * (metric ? 3.785412 : 1.0), "###0.0"));
        pump(fmt(p.flowRate(1) * (metric ? 3.785412 : 1.0), "###0.0"));
        pump(fmt(temp(p.elt(0)), "###0.0"));
        pump(fmt(temp(p.elt(1)), "###0.0"));
        pump(fmt(p.nominalFlow() * loadFlowFactor, "###0"));
        pump(fmt(p.elf(0) * loadFlowFactor, loadFlowPattern));
        pump(fmt(p.elf(1) * loadFlowFactor, loadFlowPattern));
        if (!pumpRow.exec())
            return fail(pumpRow);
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

ReportDbResult readReportData(report::Data &data)
{
    if (ReportDbResult r = OpenReportDatabase(); !r)
        return r;
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    auto rows = [&](const QString &table) {
        QList<report::Row> out;
        if (!q.prepare(
                QStringLiteral("SELECT * FROM %1 WHERE \"Project ID\" = ? ORDER BY \"Zone ID\"").arg(quoted(table))))
            return out;
        q.addBindValue(1);
        if (!q.exec())
            return out;
        const QSqlRecord rec = q.record();
        QStringList names;
        for (int c = 0; c < rec.count(); ++c)
            names << rec.fieldName(c);
        while (q.next()) {
            report::Row row;
            row.reserve(names.size());
            for (int c = 0; c < names.size(); ++c)
                row.insert(names[c], q.value(c).toString());
            out.append(row);
        }
        return out;
    };
    report::Data result;
    for (const report::Row &zone : rows("Zone Table"))
        result.groups.append(report::Group{zone, {}});
    if (q.lastError().isValid())
        return failure(reportDatabasePath(), q.lastError());
    // The zone rows of each Zone ID (more than one when a key repeats: each gets the pump).
    const QString key = QStringLiteral("Zone ID");
    QHash<QString, QList<qsizetype>> zonesById;
    zonesById.reserve(result.groups.size());
    for (qsizetype g = 0; g < result.groups.size(); ++g)
        zonesById[result.groups[g].fields.value(key)].append(g);
    for (const report::Row &pump : rows("Pump Table")) {
        const auto it = zonesById.constFind(pump.value(key));
        if (it == zonesById.constEnd())
            continue;
        for (const qsizetype g : *it)
            result.groups[g].details.append(pump);
    }
    if (q.lastError().isValid())
        return failure(reportDatabasePath(), q.lastError());
    data = result;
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
