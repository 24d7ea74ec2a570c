#pragma once
// The work both loads windows share: the operations on their zone list, the question
// whether to save the zones before they are discarded, the captions and unit labels of
// the loads panel, the display of one zone, and the zone file commands.
//
// Every procedure takes the window as a LoadsForm and reaches its members by name and
// its controls by objectName, testing the form name where the zone manager and the
// average block window differ; so each runs against a test double as well as a real
// window. The average block window keeps a single zone.
//
// Values are stored in English units; the display converts them for a metric window.

#include "engine/ModLoadsIO.h"
#include "engine/Zone.h"
#include "shell/localText.h"
#include "shell/widgetHelpers.h" // controlName, setControlCaption, controlCaption

#include <QString>

#include <optional>
#include <span>

class QWidget;

namespace quenlo {

class LoadsForm;

// ---------------------------------------------------------------------------------------
// Zone list operations

// zoneListName(n), the name of zone n in the list, is in shell/localText.h.

// Adds a new zone at the end of the list, named on from zoneCount, with the active
// series' pump type and the default load-side temperatures, and selects it. The average
// block window takes a new zone only into an empty list.
void NewZone(LoadsForm &frm);
// Appends a copy of the selected zone under a new name and selects it (zone manager).
void CopyZone(LoadsForm &frm);
// Removes the selected zone; the zones after it move one place down (zone manager).
void RemoveZone(LoadsForm &frm);
// Copies every field of src, its name included, into ZoneList(i) of the window.
void CopyZoneData(const Zone &src, int i, LoadsForm &frm);
// Discards every zone without a question.
void ClearZones(LoadsForm &frm);
// Asks whether to save the zones first (SaveZonesQuery), then discards them unless the
// user cancelled or the save did not happen. True when the zones were cleared.
bool ClearZonesAsk(LoadsForm &frm);
// Renames the zones Zone 1 .. Zone n in list order; zoneCount stays (zone manager).
void RenumberZones(LoadsForm &frm);
// Makes the working copy of zone i (zoneTemp) and shows the zone.
void SelectZone(int i, LoadsForm &frm);

// Whether the zones may be discarded: asks "Save <name> before closing?" (Yes, No,
// Cancel) when there are zones with unsaved changes (LOSaveCommand enabled) and the main
// window's saveCancelled is not set. True means keep the zones: the user cancelled, or
// answered Yes and the save was then cancelled or failed.
bool SaveZonesQuery(LoadsForm &frm);
// The zone file name the question shows: workingZoneFile; else FileName up to its first
// "." (all of it when it has none) with ".zon"; else text 1204 with ".zon".
QString zoneSaveName(const LoadsForm &frm);

// ---------------------------------------------------------------------------------------
// Zone display

// Shows zone i and its heat pump in the zone panel, in the window's unit system, with
// settingUnits set while it writes (and left as it found it). Throws SubscriptOutOfRange
// for an index outside ZoneList, before anything is written.
void ShowZone(int i, LoadsForm &frm);

// ---------------------------------------------------------------------------------------
// Captions and unit labels of the loads panel

// A text made of up to two localised texts: text(resource) + suffix + text(resource2).
struct LoadsText
{
    int resource = 0;
    const char *suffix = "";
    int resource2 = 0;
};
QString loadsText(const LoadsText &text);

enum class LoadsProperty {
    Caption, // the caption of a label, frame, button or check box; the text of a text box
    ToolTip,
    TextUnlessOpening, // the text of a text box, left alone while a project is being opened
    WorkingZoneFile,   // the caption, from the window's workingZoneFile (no text of its own)
};

struct LoadsCaption
{
    const char *control; // objectName ("LOGainsLabel_1")
    LoadsText text;
    LoadsProperty property = LoadsProperty::Caption;
    bool zoneManagerOnly = false;
};

struct LoadsUnitLabel
{
    const char *control;
    LoadsText english;
    LoadsText metric;
    bool zoneManagerOnly = false;
};

// The rows ApplyLoadsCaptions and ApplyLoadsUnitLabels write, in their order.
std::span<const LoadsCaption> loadsCaptionTable();
std::span<const LoadsUnitLabel> loadsUnitLabelTable();

// Every localised caption and tooltip of the loads panel, and LOWorkingZoneLabel from
// workingZoneFile. Rows of controls only the zone manager has are skipped elsewhere.
void ApplyLoadsCaptions(LoadsForm &frm);
// The unit captions for the window's unit system (MetricCheck).
void ApplyLoadsUnitLabels(LoadsForm &frm);

// ---------------------------------------------------------------------------------------
// Zone file commands

struct ZoneFileCommandResult
{
    enum Status {
        Done,      // read or written
        Cancelled, // the user cancelled the dialog; nothing changed
        Failed,    // nothing changed; message says why (already shown unless the caller reports it)
    };
    Status status = Done;
    QString message;
    bool done() const { return status == Done; }
};

// Asks for a file with the window's save dialog and writes all zones of the list and the
// window's design conditions; then records the file, marks the zones saved (LOSaveCommand
// disabled) and shows the file name. A failed write is shown and changes nothing.
ZoneFileCommandResult WriteZoneFile(LoadsForm &frm);
// Asks for a file with the window's open dialog (while the main window's openCall is
// set, takes the file workingZoneDirectory and workingZoneFile name, without a dialog)
// and replaces the window's zones and design conditions with the file's. The whole file
// is read before anything changes. A failure is shown, except while openCall is set,
// when the caller (a project reader) reports it.
ZoneFileCommandResult ReadZoneFile(LoadsForm &frm);

// The window's zone file (workingFileCheck, folder and name) as an open found it; put back,
// with the file caption, when the open reads no zone, so such a file never becomes the
// window's zone file.
class KeptZoneFile
{
public:
    explicit KeptZoneFile(LoadsForm &frm);
    void restore() const;

private:
    LoadsForm &m_frm;
    bool m_check;
    QString m_directory;
    QString m_file;
    std::optional<QString> m_caption;
};

// Imports a Trane load export chosen in the window's import dialog (chooseImportFile)
// into the first selected zone, hands the file to the monthly loads importer (also when
// no zone is selected) and marks the zones unsaved when a zone took the loads. Nothing
// changes when the dialog is cancelled or the window holds no zone; a file of another
// kind says so (text 1508) and a damaged one is shown.
ZoneFileCommandResult ImportTraneLoads(LoadsForm &frm);

} // namespace quenlo
