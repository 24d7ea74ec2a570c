#pragma once
// The surface water design reports without the window: what the window shows, turned into
// the text of every report label.

#include "reports/DesignReports.h"

namespace quenlo {

// What the surface water window hands to its print.
struct SurfaceWaterReportInput
{
    ShownControls shown;
    ProjectInfo project;
    bool metric = false;
    DesignReportLink link;
};

// The surface water pass: title, circuit, loss and flow rows, minimum circuit flow, soil
// corrections, circuit and header parameters, the water body and its temperatures. Empty
// for a layout that is not a surface water one.
ReportLabels surfaceWaterReportLabels(const QString &layoutName, const SurfaceWaterReportInput &in,
                                      const QDate &today = QDate::currentDate());

// The filled concise ("rptSWShort") or detailed ("rptSW") report.
report::Document buildSurfaceWaterReport(bool detailed, const SurfaceWaterReportInput &in,
                                         const QDate &today = QDate::currentDate());

} // namespace quenlo
