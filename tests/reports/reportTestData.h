#pragma once
// Zones, a project and a private program folder shared by the report tests.

#include "engine/modResource.h"
#include "platform/paths.h"
#include "reports/ZoneReports.h"

#include <QProcess>
#include <QTemporaryDir>

namespace quenlo::test {

// Binds the English build from the real program folder, then points the program folder
// at a fresh temporary one so the report database is private to the test.
class ReportFolder
{
public:
    ReportFolder()
    {
        setProgramFolder(QString());
        LoadLocalLibrary(0x409);
        setProgramFolder(m_dir.path());
    }
    ~ReportFolder() { setProgramFolder(QString()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Zone i (from 1): loads i, 2i, 3i, 4i kBtu/h cooling and half that heating; a water-to-air
// catalogue pump unless water is set.
inline Zone sampleZone(int i, bool water = false)
{
    Zone z = makeCompleteZone();
    z.name = QStringLiteral("Zone %1").arg(i);
    z.title = QStringLiteral("Office %1").arg(i);
    z.hours(0) = qint16(1000 + i);
    z.hours(1) = qint16(2000 + i);
    z.days = 5;
    for (int period = 0; period < 4; ++period) {
        z.gains(period, 0) = 12.0 * (period + 1);
        z.gains(period, 1) = 6.0 * (period + 1);
    }
    MiniPump &p = *z.pump;
    p.name = QStringLiteral("HP-0%1").arg(i);
    p.mfgName = QStringLiteral("Acme Heat");
    p.seriesName = QStringLiteral("Series %1").arg(i);
    p.pumpType = water ? 1 : 0;
    p.number = qint16(i);
    p.efficiency(0) = 4.0;
    p.efficiency(1) = 3.5;
    p.watts(0) = 2.5;
    p.watts(1) = 3.125;
    p.capacity(0) = 12.0;
    p.capacity(1) = 10.0;
    p.flowRate(0) = 9.0;
    p.flowRate(1) = 8.0;
    p.plf(0) = 0.5;
    p.plf(1) = 0.75;
    p.elt(0) = 80.0;
    p.elt(1) = 70.0;
    p.elf(0) = water ? 10.0 : 400.0;
    p.elf(1) = water ? 10.0 : 400.0;
    p.setNominalFlow(water ? 10 : 400);
    return z;
}

inline ZoneReportInput sampleInput(int zones, bool metric)
{
    ZoneReportInput in;
    for (int i = 1; i <= zones; ++i) {
        in.zones.append(sampleZone(i, i % 2 == 0));
        in.zoneListLines.append(QStringLiteral("Zone %1").arg(i));
    }
    in.project.projectName = QStringLiteral("Maple School");
    in.project.designerName = QStringLiteral("J. Doe");
    in.project.clientName = QStringLiteral("County Board");
    in.project.city = QStringLiteral("Springfield");
    in.project.currentDate = QDate(2026, 3, 14);
    in.project.projectStartDate = QDate(2026, 4, 1);
    in.metric = metric;
    in.inletCoolingText = metric ? QStringLiteral("32.2") : QStringLiteral("90.0");
    in.inletHeatingText = metric ? QStringLiteral("4.4") : QStringLiteral("40.0");
    return in;
}

// The text of a PDF (all pages, or one page from 1) through pdftotext.
inline QString pdfText(const QString &path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << "-";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace quenlo::test
