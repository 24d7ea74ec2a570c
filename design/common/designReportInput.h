#pragma once
// What a design window hands to its report: the texts its controls show, by name, and the
// loads window it is linked to.

#include "engine/modCalculations.h"
#include "reports/DesignReports.h"

class QWidget;

namespace quenlo {

class LoadsForm;

// The texts, selections and enabled states of every named control of a window.
ShownControls shownControls(const QWidget &window);

// The linked loads window's heat pump, loads file and load-side inlet temperatures; no link
// without a loads window.
DesignReportLink designReportLink(const LoadsForm *loads);

// The load-side inlet temperature k (0, 1: water-to-air cooling, heating; 2, 3:
// water-to-water cooling, heating) with its unit, as the loads window shows it: the zone
// manager's heat pump tab box, or the average block window's value in that window's units.
QString loadsInletTemperature(const LoadsForm &loads, int k);

} // namespace quenlo
