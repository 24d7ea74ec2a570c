#include "reports/ReportDatabase.h"

#include "engine/units.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "reports/ZoneReports.h"

#include <QDir>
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

ReportDbResult failure(const QString &what, const QSqlError &error)
{
    return {false, QStringLiteral("%1: %2").arg(what, error.text())};
}

QString orBlank(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

QString fmt(double value, const char *pattern) { return formatNumber(value, QString::fromLatin1(pattern)); }

bool exec(QSqlQuery &q, const QString &statement) { return q.prepare(statement) && q.exec(); }

} // namespace

QString reportDatabasePath() { return programPath(QStringLiteral("Data/qnv.db")); }

ReportDbResult OpenReportDatabase()
{
    QSqlDatabase db = QSqlDatabase::contains(kConnection)
        ? QSqlDatabase::database(kConnection, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    if (db.isOpen())
        return {};
    const QString path = reportDatabasePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {false, QStringLiteral("The folder of %1 cannot be created.").arg(path)};
    db.setDatabaseName(path);
    if (!db.open())
        return failure(path, db.lastError());
    QSqlQuery q(db);
    if (!db.transaction())
        return failure(path, db.lastError());
    const bool made = exec(q, "CREATE TABLE IF NOT EXISTS \"Project Table\" (\"Project ID\" INTEGER PRIMARY KEY)")
        && exec(q, createStatement("Zone Table", kZoneColumns)) && exec(q, createStatement("Pump Table", kPumpColumns))
        && exec(q, "INSERT OR IGNORE INTO \"Project Table\" (\"Project ID\") VALUES (1)");
    if (!made) {
        const QSqlError error = q.lastError();
        db.rollback();
        db.close();
        return failure(path, error);
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.close();
        return failure(path, error);
    }
    return {};
}

void closeReportDatabase()
{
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

ReportDbResult FillReportDatabase(const QList<Zone> &zones, const QStringList &zoneListLines, bool metric)
{
    if (ReportDbResult r = ResetReportRecordset(); !r)
        return r;
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    if (!db.transaction())
        return failure(reportDatabasePath(), db.lastError());
    QSqlQuery q(db);
    auto fail = [&]() {
        const QSqlError error = q.lastError().isValid() ? q.lastError() : db.lastError();
        db.rollback();
        return failure(reportDatabasePath(), error);
    };
    if (!exec(q, "DELETE FROM \"Pump Table\" WHERE \"Project ID\" = 1")
        || !exec(q, "DELETE FROM \"Zone Table\" WHERE \"Project ID\" = 1"))
        return fail();

    const double capFactor = metric ? 0.2931 : 1.0;
    for (qsizetype i = 0; i < zones.size(); ++i) {
        const Zone &z = zones[i];
        const MiniPump p = z.pump.value_or(MiniPump{});
        const int zoneId = int(i) + 1;

        if (!q.prepare(insertStatement("Zone Table", kZoneColumns)))
            return fail();
        q.addBindValue(1);
        q.addBindValue(zoneId);
        q.addBindValue(orBlank(z.title));
        q.addBindValue(i < zoneListLines.size() ? zoneListLines[i] : QString());
        q.addBindValue(int(z.hours(0)));
        q.addBindValue(int(z.hours(1)));
        q.addBindValue(fmt(z.days, "###0.0"));
        for (int mode = 0; mode < 2; ++mode)
            for (int period = 0; period < 4; ++period)
                q.addBindValue(fmt(z.gains(period, mode) * capFactor, "###0.0"));
        if (!q.exec())
            return fail();

        const bool custom = p.customPump == 1;
        const bool water = p.pumpType != 0;
        // Load-side flow: L/s for air, L/min for water in metric units.
        const double loadFlowFactor = metric ? (water ? 3.785412 : 0.4719474) : 1.0;
        const char *loadFlowPattern = water ? "###0.0" : "###0";
        auto temp = [&](double f) { return metric ? units::toCelsius(f) : f; };

        if (!q.prepare(insertStatement("Pump Table", kPumpColumns)))
            return fail();
        q.addBindValue(1);
        q.addBindValue(zoneId);
        q.addBindValue(1);
        q.addBindValue(orBlank(p.name));
        q.addBindValue(custom ? reportText(2864) : orBlank(p.mfgName));
        q.addBindValue(custom ? QStringLiteral(" ") : orBlank(p.seriesName));
        q.addBindValue(int(p.customPump));
        q.addBindValue(custom ? QStringLiteral(" ") : reportText(water ? 2863 : 2862));
        q.addBindValue(int(p.number));
        q.addBindValue(fmt(p.watts(0), "###0.00"));
        q.addBindValue(fmt(p.watts(1), "###0.00"));
        q.addBindValue(fmt(p.plf(0), "###0.00"));
        q.addBindValue(fmt(p.plf(1), "###0.00"));
        q.addBindValue(fmt(p.efficiency(1), "###0.0"));
        q.addBindValue(fmt(p.capacity(0) * capFactor, "###0.0"));
        q.addBindValue(fmt(p.capacity(1) * capFactor, "###0.0"));
        q.addBindValue(fmt(metric ? p.efficiency(0) : p.efficiency(0) * 3.412, "###0.0"));
        q.addBindValue(fmt(p.flowRate(0) * (metric ? 3.785412 : 1.0), "###0.0"));
        q.addBindValue(fmt(p.flowRate(1) * (metric ? 3.785412 : 1.0), "###0.0"));
        q.addBindValue(fmt(temp(p.elt(0)), "###0.0"));
        q.addBindValue(fmt(temp(p.elt(1)), "###0.0"));
        q.addBindValue(fmt(p.nominalFlow() * loadFlowFactor, "###0"));
        q.addBindValue(fmt(p.elf(0) * loadFlowFactor, loadFlowPattern));
        q.addBindValue(fmt(p.elf(1) * loadFlowFactor, loadFlowPattern));
        if (!q.exec())
            return fail();
    }
    if (!db.commit())
        return fail();
    return {};
}

ReportDbResult readReportData(report::Data &data)
{
    if (ReportDbResult r = OpenReportDatabase(); !r)
        return r;
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    QSqlQuery q(db);
    auto rows = [&](const QString &table) {
        QList<report::Row> out;
        if (!q.prepare(
                QStringLiteral("SELECT * FROM %1 WHERE \"Project ID\" = ? ORDER BY \"Zone ID\"").arg(quoted(table))))
            return out;
        q.addBindValue(1);
        if (!q.exec())
            return out;
        while (q.next()) {
            const QSqlRecord rec = q.record();
            report::Row row;
            for (int c = 0; c < rec.count(); ++c)
                row.insert(rec.fieldName(c), rec.value(c).toString());
            out.append(row);
        }
        return out;
    };
    report::Data result;
    for (const report::Row &zone : rows("Zone Table"))
        result.groups.append(report::Group{zone, {}});
    if (q.lastError().isValid())
        return failure(reportDatabasePath(), q.lastError());
    for (const report::Row &pump : rows("Pump Table"))
        for (report::Group &g : result.groups)
            if (g.fields.value("Zone ID") == pump.value("Zone ID"))
                g.details.append(pump);
    if (q.lastError().isValid())
        return failure(reportDatabasePath(), q.lastError());
    data = result;
    return {};
}

ReportDbResult readProjectRows(int &count)
{
    if (ReportDbResult r = OpenReportDatabase(); !r)
        return r;
    QSqlQuery q(QSqlDatabase::database(kConnection, false));
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM \"Project Table\"")) || !q.exec() || !q.next())
        return failure(reportDatabasePath(), q.lastError());
    count = q.value(0).toInt();
    return {};
}

} // namespace quenlo
