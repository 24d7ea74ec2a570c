#pragma once
// What the shell, the loads windows and the reports reach in every design window
// (borehole, surface water, horizontal). A design window is a QWidget that also
// implements this interface; find it with dynamic_cast<DesignForm *>(widget).
//
// The main window creates design windows and keeps their registry entries: it sets
// counter, myID, the caption, directoryName and currentFileCheck, and clears the
// window's slot, its open-file entry and the window count when the window closes.
// Design windows do not touch those registry entries themselves.

#include "loads_core/HeatPumpListMembers.h"
#include "loads_core/ZoneListMembers.h"
#include "shell/MetricForm.h"
#include "shell/windowRegistry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quenlo {

// Answers of checkZoneFile, in the message box codes the callers compare.
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The zone list and the heat pump lists are those every loads and design window declares
// alike (ZoneListMembers, HeatPumpListMembers).
class DesignForm : public MetricForm, public ZoneListMembers, public HeatPumpListMembers
{
public:
    // Window id: the slot (borehole), slot + 50 (surface water), slot + 100 (horizontal).
    int myID = 0;
    // The registry slot, 1 to 50.
    int counter = 0;
    // The project file: its name without folder, and its folder.
    QString FileName;
    QString directoryName;
    // The loads window this design feeds on: "frmZoneManage", "frmAvgBlock", or empty
    // when unlinked. Whether the window is linked is read from linkType alone.
    QString linkType;
    // The loads window kind the zone file came from, kept when a closing loads window
    // unlinks this one: a project saved afterwards reopens with the same kind.
    QString zoneFileLinkType;
    QPointer<QWidget> LoadsHome;
    // True when the window belongs to a project file (opened or saved).
    bool currentFileCheck = false;

    virtual DesignKind designKind() const = 0;
    QString formName() const override { return QLatin1String(designKindInfo(designKind()).formName); }

    // Writes the project file to the given path; false when it could not be written
    // (the window has told the user why).
    virtual bool saveQNVFile(const QString &path) = 0;
    // Save As: the user chose path and, when a file is there, agreed to replace it; the
    // save that follows asks nothing more about what is on disk there.
    virtual void replaceChosenFile(const QString &) { }
    // Writes the kind's defaults file in the program folder; false on failure.
    virtual bool saveINIFile() = 0;
    // Prints the design report the main window's PrintOption names (0 concise, 1 detailed).
    virtual void Print_Click() = 0;

    // Asks about unsaved zones of the linked loads window before a save: kAnswerNo when
    // there is nothing to save or the user declines, kAnswerYes after saving them,
    // kAnswerCancel when the user cancelled. Unlinked windows have nothing to ask.
    virtual int checkZoneFile() { return kAnswerNo; }
    // Pulls the zones, heat pumps and design conditions from the linked loads window.
    virtual void TransferLoadsVariablesIn() { }
    // Pushes the design conditions back into the linked loads window.
    virtual void TransferLoadsVariablesOut() { }
    // The window's zones were replaced from outside (an unlink emptied them): the results
    // shown are no longer those of its loads.
    virtual void zonesChanged() { }

protected:
    DesignForm() = default;
};

} // namespace quenlo
