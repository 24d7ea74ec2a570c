#pragma once
// The five zone reports of the loads windows: their layouts as data and the passes that
// give a layout its captions, unit captions and hidden hours columns.

#include "engine/ProjectInfo.h"
#include "engine/Zone.h"
#include "reports/ReportEngine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace quenlo {

// The stored choice of the zone report options: 0 nothing, 1..5 a report.
enum class ZoneReportKind { None = 0, Concise = 1, Detailed = 2, Equipment = 3, Loads = 4, Names = 5 };

// What a loads window hands to its print: plain values, no window.
struct ZoneReportInput
{
    QList<Zone> zones;
    QStringList zoneListLines; // the text of each zone's line in the window's zone list
    ProjectInfo project;
    bool metric = false;      // the window's unit system
    bool showHours = true;    // the window shows its days-per-week box
    QString inletCoolingText; // the unit inlet temperatures as the window shows them
    QString inletHeatingText;
};

// The layout as designed (captions not yet given).
report::Layout zoneReportLayout(ZoneReportKind kind);

// The report ready to show: the layout after its passes and its own copy of the data.
report::Document buildZoneReport(ZoneReportKind kind, const ZoneReportInput &input, const report::Data &data,
                                 const QDate &today = QDate::currentDate());

// Sets a label's text the way every report caption is set: it may grow, and it takes the
// localised report face.
void SetReportLabel(report::Control &label, const QString &text);

// The project fields of a report's project panel, by label name.
QHash<QString, QString> projectReportLabels(const ProjectInfo &project);

// A localised text, empty when the bound build lacks the id.
QString reportText(int id);

} // namespace quenlo
