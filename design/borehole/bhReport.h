#pragma once
// The borehole design reports without the window: the window's state as plain records,
// turned into the text of every report label in the window's unit system.

#include "design/borehole/frmBHDesignCalc.h"
#include "reports/DesignReports.h"

namespace quenlo {

// What the borehole window hands to its print.
struct BoreholeReportInput
{
    BoreholeDesignInputs inputs;
    BoreholeDesignResults results;
    HybridTowerState tower;
    ProjectInfo project;
    bool metric = false;
    QString fluidName; // as the fluid list shows it
    DesignReportLink link;
    // The antifreeze percentage as its box shows it (empty: the value, written out).
    QString antifreezeShown;
};

// The shared labels of a borehole report (values as the window's pages show them).
DesignReportCommon boreholeReportCommon(const BoreholeReportInput &in);

// The borehole pass: title, borehole rows, soil, piping, pattern, time, long-term soil
// temperatures and the optional cooling tower. Empty for a layout that is not a borehole one.
ReportLabels boreholeReportLabels(const QString &layoutName, const BoreholeReportInput &in,
                                  const QDate &today = QDate::currentDate());

// The filled concise ("rptBHShort") or detailed ("rptBH") report.
report::Document buildBoreholeReport(bool detailed, const BoreholeReportInput &in,
                                     const QDate &today = QDate::currentDate());

} // namespace quenlo
