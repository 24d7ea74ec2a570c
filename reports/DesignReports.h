#pragma once
// The concise and detailed reports of the design windows: their layouts as data and the
// label passes that fill them. A design report is a snapshot: the window hands over plain
// records and the passes turn them into the text of every label, by the label's name.

#include "engine/ProjectInfo.h"
#include "reports/ReportEngine.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

namespace quenlo {

using ReportLabels = QHash<QString, QString>;

// The layout of a design report by its name ("rptBH", "rptBHShort", ...); an empty
// layout for a name no layout carries.
report::Layout designReportLayout(const QString &name);

// The names of the layouts this build holds.
QStringList designReportLayoutNames();

// One row of a results table as the window shows it.
struct ReportResultRow
{
    QString caption;
    QString cooling;
    QString heating;
};

// The loads window a design is linked to, as the design window knows it.
struct DesignReportLink
{
    enum class Kind { None, ZoneManager, AverageBlock };
    Kind kind = Kind::None;
    QString manufacturer;
    QString series;
    QString loadsFile;
    // Load-side inlet temperatures as the loads window shows them, each with its unit:
    // water-to-air cooling, heating, water-to-water cooling, heating.
    std::array<QString, 4> loadTemps{};
};

// What every design report prints, each value text as its window shows it ("value unit").
struct DesignReportCommon
{
    ProjectInfo project; // comments included
    bool metric = false;
    // Total length, unit inlet, unit outlet, total capacity, peak load, peak demand, heat
    // pump efficiency, system efficiency, system flow rate.
    std::array<ReportResultRow, 9> results;
    QString flowRate;
    QString fluid; // percentage, "% ", the fluid's name
    QString specificHeat;
    QString density;
    QString groundTemp;
    QString pipeSize; // empty for windows without one
    QString pumpPower;
    QString additionalPower;
    DesignReportLink link;
};

// What a design window shows at the moment of printing, by control name (element i of a
// control array is "Name_i"): the texts of its labels, boxes, lists, frames and buttons,
// which buttons are selected and which boxes are disabled. A report reads it as the window
// shows it; a name the window lacks fails the print (std::runtime_error).
struct ShownControls
{
    QHash<QString, QString> texts;
    QSet<QString> selected;
    QSet<QString> disabled;

    QString text(const QString &name) const;
    // A box's text, one blank and the caption of its unit label.
    QString value(const QString &box, const QString &unit) const;
    bool isSelected(const QString &name) const;
    bool isEnabled(const QString &name) const;
};

// The shared values of a report as the window shows them: its result arrays, fluid, ground
// temperature, pipe size (when it has one) and the pump and additional power.
DesignReportCommon shownReportCommon(const ShownControls &shown, const ProjectInfo &project, bool metric,
                                     const DesignReportLink &link);

// The long-term soil temperature: the undisturbed ground temperature less the penalty (both
// °F) in the report's unit system, rounded to one decimal, in its shortest form, a blank and
// the unit caption.
QString longTermSoilTemperature(double groundF, double penaltyF, bool metric, const QString &unit);

// The title, project, results, input and efficiency labels every design report shares.
ReportLabels commonReportLabels(const QString &layoutName, const DesignReportCommon &common);

// A number written in its shortest form: up to 15 significant digits, no trailing zeros,
// the locale's decimal sign (56.0 -> "56", 7 / 3 -> "2.33333333333333").
QString generalNumber(double value);

// A value rounded to one decimal first, then written in its shortest form (12.96 -> "13").
QString shortOneDecimal(double value);

// "Borehole Design Project Report" and the like: the kind's text, a blank, "Report".
QString designReportCaption(int kindTextId);

// The report ready to show: the layout with every label of sections 1 to 3 that the
// passes name given its text (the kind pass after the common one) and its window caption.
report::Document FillDesignReport(const QString &layoutName, const ReportLabels &common, const ReportLabels &kind,
                                  const QString &caption);

} // namespace quenlo
