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

// The linked loads window's heat pump and loads file, and the window's load-side inlet
// temperatures (°F) by mode; no link without a loads window.
DesignReportLink designReportLink(const LoadsForm *loads, const ModePair &airTemps, const ModePair &waterTemps);

} // namespace quenlo
