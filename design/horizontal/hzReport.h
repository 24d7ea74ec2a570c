#pragma once
// The horizontal design reports without the window: what the window shows, turned into the
// text of every report label.

#include "reports/DesignReports.h"

#include <array>

namespace quenlo {

// What the horizontal window hands to its print.
struct HorizontalReportInput
{
    ShownControls shown;
    ProjectInfo project;
    bool metric = false;
    double groundTemp = 0;           // undisturbed, °F
    std::array<double, 2> penalty{}; // long-term ground temperature penalty by mode, °F
    DesignReportLink link;
};

// The pipe layout of the trench: "Vertical" or "Horizontal" for a loop, else the pipe count
// split over the layers of the chosen standard configuration ("2 x 3"), with "  Offset".
QString horizontalPipeLayout(const ShownControls &shown);

// The horizontal pass: title, trench rows, soil, piping, trench layout, pipe configuration,
// time, long-term soil temperatures and the optional cooling tower. Empty for a layout that
// is not a horizontal one.
ReportLabels horizontalReportLabels(const QString &layoutName, const HorizontalReportInput &in,
                                    const QDate &today = QDate::currentDate());

// The filled concise ("rptHZShort") or detailed ("rptHZ") report.
report::Document buildHorizontalReport(bool detailed, const HorizontalReportInput &in,
                                       const QDate &today = QDate::currentDate());

} // namespace quenlo
