// Captions, tooltips and unit labels of the loads panel, as tables of (control, text).

#include "loads/modLoads.h"

#include "shell/LoadsForm.h"
#include "shell/localUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace quenlo {

namespace {

using P = LoadsProperty;
constexpr bool ZM = true; // a control only the zone manager has

// In the order the window writes them: the zone buttons' tooltips (both windows, then
// the zone manager's), the zone file label, the captions of both windows, then those of
// the zone manager's own controls.
constexpr std::array kCaptions{
    LoadsCaption{"LONewCommand", {2801}, P::ToolTip},
    LoadsCaption{"LOOpenCommand", {2807}, P::ToolTip},
    LoadsCaption{"LOSaveCommand", {2808}, P::ToolTip},
    LoadsCaption{"LOPrintCommand", {1010}, P::ToolTip},
    LoadsCaption{"LOClearCommand", {2805}, P::ToolTip},
    LoadsCaption{"LOImportCommand", {1501}, P::ToolTip},

    LoadsCaption{"LOCopyCommand", {2802}, P::ToolTip, ZM},
    LoadsCaption{"LORemoveCommand", {2803}, P::ToolTip, ZM},
    LoadsCaption{"LORenumberCommand", {2804}, P::ToolTip, ZM},
    LoadsCaption{"LOSummaryCommand", {2806}, P::ToolTip, ZM},
    LoadsCaption{"LOAutoSelectAllCommand", {2809}, P::ToolTip, ZM},
    LoadsCaption{"LOUpdatePumpsCommand", {2810}, P::ToolTip, ZM},

    LoadsCaption{"LOWorkingZoneLabel", {}, P::WorkingZoneFile},

    LoadsCaption{"LONoLoadsEnteredLabel", {2814}},
    LoadsCaption{"LOLoadsLabel_0", {2817, ":"}},
    LoadsCaption{"LODesignLoadsFrame", {2818}},
    LoadsCaption{"LOTimeOfDayLabel_0", {2819}},
    LoadsCaption{"LOTimeOfDayLabel_1", {2824}},
    LoadsCaption{"LOTimeOfDayLabel_2", {2825}},
    LoadsCaption{"LOTimeOfDayLabel_3", {2826}},
    LoadsCaption{"LOTimeOfDayLabel_4", {2827}},
    LoadsCaption{"LOGainsLabel_0", {2820}},
    LoadsCaption{"LOGainsLabel_1", {2821}},
    LoadsCaption{"LOLoadsLabel_1", {2828, ":"}},
    LoadsCaption{"LOLoadsLabel_2", {2818}},
    LoadsCaption{"LODaysperWeekLabel_0", {2890}},
    LoadsCaption{"LODaysperWeekLabel_1", {2891}},
    LoadsCaption{"LOEqvHoursCommand_0", {5127}},
    LoadsCaption{"LOEqvHoursCommand_1", {1515}},
    LoadsCaption{"LOSpecificationsFrame", {2831}},
    LoadsCaption{"LODetailsFrame", {2831}},
    LoadsCaption{"LOSelectFrame", {2831}},
    LoadsCaption{"LODetailsCommand", {2832}},
    LoadsCaption{"LOClearPumpsCommand", {2833}},
    LoadsCaption{"LOSelectCommand", {2835}},
    LoadsCaption{"LOPumpNameLabel_0", {2836}},
    LoadsCaption{"LOPumpNameText", {2837}, P::TextUnlessOpening},
    LoadsCaption{"LOHeatCoolLabel_0", {2839}},
    LoadsCaption{"LOHeatCoolLabel_1", {2840}},
    LoadsCaption{"LOSpecLabel_1", {2843}},
    LoadsCaption{"LOSpecLabel_4", {2848}},
    LoadsCaption{"LOPumpNameLabel_1", {2836}},
    LoadsCaption{"LOSelectPumpCommand", {2860}},
    LoadsCaption{"LOCancelCommand", {2861}},
    LoadsCaption{"LOCustomPumpCheck", {2864}},
    LoadsCaption{"LODetailsLabel_0", {2865}},
    LoadsCaption{"LODetailsLabel_2", {2866}},
    LoadsCaption{"LODetailsLabel_4", {2867}},
    LoadsCaption{"LODetailsLabel_8", {4230, ":"}},
    LoadsCaption{"LODetailsLabel_10", {2872, ":"}},
    LoadsCaption{"LOReturnCommand", {2868}},
    LoadsCaption{"LOInletLoadsLabel_0", {2203}},
    LoadsCaption{"LOInletLoadsLabel_1", {2204}},
    LoadsCaption{"LOInletLoadsLabel_2", {2706}},
    LoadsCaption{"LOInletLoadsLabel_3", {2707}},
    LoadsCaption{"LOInletAirFrame", {2869}},
    LoadsCaption{"LOInletWaterFrame", {2870}},

    LoadsCaption{"LOAutoSelectCommand", {2834}, P::Caption, ZM},
    LoadsCaption{"LONumberOfUnitsLabel_0", {9201}, P::Caption, ZM},
    LoadsCaption{"LONumberOfUnitsLabel_1", {2838}, P::Caption, ZM},
    LoadsCaption{"LODetailsLabel_6", {2871, ":"}, P::Caption, ZM},
    LoadsCaption{"LODetailsLabel_9", {3213}, P::Caption, ZM},
    LoadsCaption{"LODetailsLabel_11", {3213}, P::Caption, ZM},
    LoadsCaption{"LOInletLoadsLabel_6", {2203}, P::Caption, ZM},
    LoadsCaption{"LOInletLoadsLabel_7", {2204}, P::Caption, ZM},
    LoadsCaption{"LOInletLoadsLabel_8", {2203}, P::Caption, ZM},
    LoadsCaption{"LOInletLoadsLabel_9", {2204}, P::Caption, ZM},
    LoadsCaption{"LOPeakDemandLabel_2", {2115}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_0", {2815}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_1", {4246}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_2", {2818, " ", 2823}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_7", {4233}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_9", {4236}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_10", {4234}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_11", {2844, "/"}, P::Caption, ZM}, // with label 12: "COP/EER"
    LoadsCaption{"LOSummaryLabel_12", {4264}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_13", {9204}, P::Caption, ZM},
    LoadsCaption{"LOSummaryLabel_14", {9201}, P::Caption, ZM},
    LoadsCaption{"LOReturnFromSummaryCommand", {2868}, P::Caption, ZM},
    LoadsCaption{"LOPeakLoadPeriodLabel_2", {2152, ":"}, P::Caption, ZM},
    LoadsCaption{"LOTopLabel_0", {2102}, P::Caption, ZM},
    LoadsCaption{"LOTopLabel_1", {2103}, P::Caption, ZM},
};

// The zone manager's own labels first, then those of both windows.
constexpr std::array kUnitLabels{
    LoadsUnitLabel{"LODetailsLabel_7", {2874}, {2873}, ZM},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_4", {3215}, {3214}, ZM},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_5", {3215}, {3214}, ZM},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_6", {2874}, {2873}, ZM},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_7", {2874}, {2873}, ZM},
    LoadsUnitLabel{"LOTotalCapacityLabel_2", {2123}, {2122}, ZM},
    LoadsUnitLabel{"LOPeakLoadLabel_2", {2114}, {2113}, ZM},
    LoadsUnitLabel{"LOPumpCOPLabel_2", {9102}, {2116}, ZM},
    LoadsUnitLabel{"LOSummaryLabel_2", {2818, " ", 2823}, {2818, " ", 4234}, ZM},
    LoadsUnitLabel{"LOSummaryLabel_8", {2823}, {4234}, ZM},

    LoadsUnitLabel{"LOGainsLabel_2", {2823}, {4234}},
    LoadsUnitLabel{"LOGainsLabel_3", {2823}, {4234}},
    LoadsUnitLabel{"LOSpecLabel_0", {2842}, {2841}},
    LoadsUnitLabel{"LOSpecLabel_2", {2845}, {2844}},
    LoadsUnitLabel{"LOSpecLabel_3", {2847}, {2846}},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_0", {2206}, {2205}},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_1", {2206}, {2205}},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_2", {2206}, {2205}},
    LoadsUnitLabel{"LOInletLoadsUnitsLabel_3", {2206}, {2205}},
};

} // namespace

QString loadsText(const LoadsText &text)
{
    QString result = text.resource ? localText(text.resource) : QString();
    result += QLatin1String(text.suffix);
    if (text.resource2)
        result += localText(text.resource2);
    return result;
}

std::span<const LoadsCaption> loadsCaptionTable() { return kCaptions; }
std::span<const LoadsUnitLabel> loadsUnitLabelTable() { return kUnitLabels; }

void ApplyLoadsCaptions(LoadsForm &frm)
{
    const bool zoneManager = frm.isZoneManager();
    const ShellState *shell = frm.shellState();
    const bool opening = shell && shell->openCall;
    // The pump name box is written too: its change handler must not take the text as an edit.
    const SettingUnitsScope guard(frm.settingUnits);
    for (const LoadsCaption &row : kCaptions) {
        if (row.zoneManagerOnly && !zoneManager)
            continue;
        QWidget *control = frm.loadsControl(QLatin1String(row.control));
        if (!control)
            continue;
        switch (row.property) {
        case LoadsProperty::Caption:
            setControlCaption(control, loadsText(row.text));
            break;
        case LoadsProperty::ToolTip:
            control->setToolTip(loadsText(row.text));
            break;
        case LoadsProperty::TextUnlessOpening:
            // A window opened for a project keeps the pump name it was given.
            if (!opening)
                setControlCaption(control, loadsText(row.text));
            break;
        case LoadsProperty::WorkingZoneFile:
            setControlCaption(control, frm.workingZoneFile);
            break;
        }
    }
}

void ApplyLoadsUnitLabels(LoadsForm &frm)
{
    const bool zoneManager = frm.isZoneManager();
    const bool metric = frm.MetricCheck();
    for (const LoadsUnitLabel &row : kUnitLabels) {
        if (row.zoneManagerOnly && !zoneManager)
            continue;
        if (QWidget *control = frm.loadsControl(QLatin1String(row.control)))
            setControlCaption(control, loadsText(metric ? row.metric : row.english));
    }
}

} // namespace quenlo
