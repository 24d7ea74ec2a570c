#pragma once
// What the zone operations, the shell, the reports and the design windows reach in both
// loads windows (zone manager and average block loads). A loads window is a QWidget that
// also implements this interface; find it with dynamic_cast<LoadsForm *>(widget).
//
// Properties are plain data members; per-mode arrays take index 0 (cooling) or 1
// (heating) and throw SubscriptOutOfRange for any other. The zone list and the heat pump
// lists come from ZoneListMembers and HeatPumpListMembers, which the design windows
// share. Procedures are virtual with a body that does nothing, so each window overrides
// the ones it has (the average block window lacks a few of the zone manager's).
//
// The shared operations reach the window's controls by objectName through
// loadsControl(); element i of a control array is "Name_i" ("LOGainsText_4"). Their
// questions and messages go through askQuestion and showMessage (and so the prompt hook),
// the file dialogs through chooseZoneFile, which a test double answers from a script.
//
// A window that uses QWidget::style() must write it so: the member `style` below would
// make the plain name ambiguous.

#include "engine/FixedArray.h"
#include "engine/ModLoadsIO.h"
#include "engine/ProjectInfo.h"
#include "engine/pump.h"
#include "loads_core/HeatPumpListMembers.h"
#include "loads_core/ZoneListMembers.h"
#include "platform/fileStamps.h"
#include "shell/MetricForm.h"
#include "shell/Quenlo.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"

#include <QDate>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace quenlo {

// The form names of the two loads windows.
inline constexpr char kZoneManageFormName[] = "frmZoneManage";
inline constexpr char kAvgBlockFormName[] = "frmAvgBlock";

// A value per mode: 0 cooling, 1 heating.
using ModeValues = FixedArray<double, 2>;
inline ModeValues modeValues(double cooling, double heating)
{
    ModeValues values;
    values(0) = cooling;
    values(1) = heating;
    return values;
}

// The project information (ProjectInfo) is what the linked design window hands over.
class LoadsForm : public MetricForm, public ZoneListMembers, public HeatPumpListMembers, public ProjectInfo
{
public:
    // ---- Properties (zone list and heat pump lists: see the two base structs)

    // The myID of the design window this loads window feeds last; 0 when none.
    int designLinkID = 0;
    // The design window the caption names ("Zone Manager - North"); null while the caption
    // is the plain title. Two design windows may share a caption, so this, not the text,
    // says which one it is.
    QPointer<QWidget> linkCaptionWindow;
    // True while the window rewrites its own inputs; its change handlers then store nothing.
    bool settingUnits = false;
    // The zone report chosen in the report options dialog (1 to 5).
    int LOPrintOption = 0;
    // Design entering water temperature of the heat pumps, °F.
    ModeValues inletTemp = modeValues(85.0, 50.0);
    // Declared for symmetry with the design windows; not used by a loads window.
    ModeValues minflowRate;
    // Design loop flow, gpm per ton of load.
    double flowRate = 3.0;
    // Declared for symmetry with the design windows; never read.
    int style = 0;
    // The zone file: whether the zones came from or went to one, its name without
    // folder (shown in LOWorkingZoneLabel) and its folder relative to the program folder.
    bool workingFileCheck = false;
    QString workingZoneFile;
    QString workingZoneDirectory = QStringLiteral("zones");
    // What the window last read from or wrote to its zone files: a zone file changed on
    // disk since is replaced only when the user says so.
    FileStamps zoneFileStamps;
    // The user declined or failed to save the zone file when a project save asked.
    bool zoneSaveCancelled = false;
    // Guards and state of the pump selection.
    bool settingItems = false;
    bool beenHere = false;
    bool insideChange = false;
    bool updating = false;
    bool samePumpUpdated = false;
    bool returningFromDetails = false;
    bool selectingPump = false;
    // Load-side entering temperature (°F) and flow of the next rating.
    ModeValues temporaryInletTemp = modeValues(67.0, 70.0);
    ModeValues temporaryInletFlow;
    // Default load-side entering temperatures (°F) of water-to-air and water-to-water pumps.
    ModeValues inletLoadAirTemp = modeValues(67.0, 70.0);
    ModeValues inletLoadWaterTemp = modeValues(55.0, 100.0);
    // Declared for symmetry with the design windows.
    int counter = 0;
    // A project file name handed over by a design window; the zone save question and
    // the save dialog derive the zone file name from it.
    QString FileName;
    QString directoryName;
    bool currentFileCheck = false;

    // ---- Identity

    // kZoneManageFormName or kAvgBlockFormName.
    QString formName() const override = 0;
    // The plain caption: text 1031 "Zone Manager" or 1030 "Average Block Loads".
    virtual int titleResource() const = 0;
    bool isZoneManager() const { return formName() == QLatin1String(kZoneManageFormName); }

    // ---- Procedures

    virtual void Form_Load() { }
    // The defaults of a new window: first series of the pump list, 85/50 °F, 3.0 gpm per
    // ton, load-side temperatures, counts 0, no zone file, empty project information with
    // today's dates. Touches no zone, no pump list and no control.
    virtual void InitializeVariables() { setInterfaceDefaults(); }
    // A design window wrote loads back: when id is not designLinkID, the design window
    // designLinkID pulls them again.
    virtual void TransferCall(int /*id*/) { }
    virtual void SetFluidsTabbedPaneVariables() { }
    virtual void SetFluidsTabbedPaneSwitchVariables() { }
    virtual void SetHeatPumpTabbedPaneSwitchVariables() { }
    virtual void SetLoadsTabbedPaneSwitchVariables() { }
    virtual void InitializeHeatPumpLists() { }
    virtual void LOSelectCommand_Click() { }
    virtual void showLoadsPumps(int /*zone*/) { }
    // Shows zone i in the zone panel (the loads library's ShowZone); the main window calls
    // it after a tool wrote into the zone.
    virtual void displayZone(int /*i*/) { }
    virtual void SetUpLoadsSeriesList(const QString & /*mfg*/) { }
    virtual void LOMfgCombo_Click() { }
    virtual void LOSeriesCombo_Click() { }
    virtual void LOSelectPumpCommand_Click() { }
    virtual void LOAutoSelectCommand_Click() { }
    virtual void LOAutoSelectAllCommand_Click() { }
    virtual void LOUpdatePumpsCommand_Click() { }
    // Index in row 0 of the pump table of the pump for the selected zone; 10000 when none.
    virtual int AutoFindBestPump() { return 10000; }
    virtual void SetPumpValues(const std::shared_ptr<pump> & /*p*/, int /*units*/, int /*zone*/) { }
    virtual void LOCancelCommand_Click() { }
    virtual void LODetailsCommand_Click() { }
    virtual void LOReturnCommand_Click() { }
    virtual void LOClearPumpsCommand_Click() { }
    // Opens the named zone file (no dialog while the main window's openCall is set) and
    // selects its first zone.
    virtual void LOOpenZoneFile(bool /*fileCheck*/, const QString & /*directory*/, const QString & /*file*/) { }
    virtual void LOSaveCommand_Click() { }
    virtual void LOImportCommand_Click() { }
    virtual void readPumps(const QString & /*file*/, int /*k*/) { }
    // Asks about unsaved zones before a project save: 2 cancel, 6 yes, 7 no.
    virtual int checkZoneFile() { return 7; }
    // Asks about unsaved zones before the window closes; true when the user cancelled.
    virtual bool CheckForSave() { return false; }

    // ---- Controls

    // The window itself.
    QWidget *formWidget() const { return const_cast<QWidget *>(dynamic_cast<const QWidget *>(this)); }
    // The control with that objectName ("LOSaveCommand", "LOGainsText_4"); null when the
    // window has none.
    virtual QWidget *loadsControl(const QString &objectName) const
    {
        QWidget *window = formWidget();
        return window ? window->findChild<QWidget *>(objectName) : nullptr;
    }
    // The Save button is on while the zones hold changes their zone file does not.
    bool zonesUnsaved() const
    {
        const QWidget *save = loadsControl(QStringLiteral("LOSaveCommand"));
        return save && !save->testAttribute(Qt::WA_Disabled);
    }
    void setZonesUnsaved(bool unsaved) const
    {
        if (QWidget *save = loadsControl(QStringLiteral("LOSaveCommand")))
            save->setEnabled(unsaved);
    }
    // The text a label, box or list of the window shows; empty when it has no such control.
    QString controlText(const QString &objectName) const
    {
        const QWidget *w = loadsControl(objectName);
        if (const auto *label = qobject_cast<const QLabel *>(w))
            return label->text();
        if (const auto *box = qobject_cast<const QLineEdit *>(w))
            return box->text();
        if (const auto *combo = qobject_cast<const QComboBox *>(w))
            return combo->currentText();
        return QString();
    }
    // The zone list box: one item per zone, in zone order.
    QListWidget *LOZoneList() const { return qobject_cast<QListWidget *>(loadsControl(QStringLiteral("LOZoneList"))); }

    // ---- Questions, messages and dialogs of the shared operations

    // A message box with those buttons; returns the button chosen (Cancel when closed).
    // Inside the main window it goes through the main window's message boxes; both go
    // through the one prompt hook (shell/prompts.h).
    QMessageBox::StandardButton askQuestion(const QString &text, const QString &title,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::Icon icon = QMessageBox::Question)
    {
        if (Quenlo *main = Quenlo::instance())
            return main->messageBox(text, title, buttons, icon, formWidget());
        return prompt(text, title, buttons, icon, formWidget());
    }
    void showMessage(const QString &text, QMessageBox::Icon icon = QMessageBox::Warning,
                     const QString &title = QString())
    {
        askQuestion(text, title, QMessageBox::Ok, icon);
    }
    // The zone file dialog: the full path chosen, or empty when the user cancelled.
    virtual QString chooseZoneFile(ZoneDialogKind kind, const ZoneDialogStart &start)
    {
        const QString filter = qtFileDialogFilter(QLatin1String(kZoneFileFilter));
        QString selected = qtSelectedFileDialogFilter(QLatin1String(kZoneFileFilter), kZoneFileFilterIndex);
        const QString proposal = start.fileName.isEmpty() ? start.folder : QDir(start.folder).filePath(start.fileName);
        // A bare name is completed with ".zon" before the dialog looks for the file, so the
        // overwrite question sees the name that is written.
        QFileDialog dialog(formWidget(), QString(), proposal, filter);
        dialog.setAcceptMode(kind == ZoneDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(kind == ZoneDialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("zon"));
        dialog.selectNameFilter(selected);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
    // The Open dialog of a load export file to import (Trane ".gt1", ".gth"), starting in
    // folder: the full path chosen, or empty when the user cancelled.
    virtual QString chooseImportFile(const QString &folder)
    {
        const QString filter = qtFileDialogFilter(QLatin1String(kTraneFileFilter));
        QString selected = qtSelectedFileDialogFilter(QLatin1String(kTraneFileFilter), kTraneFileFilterIndex);
        return QFileDialog::getOpenFileName(formWidget(), QString(), folder, filter, &selected);
    }
    // The main window's shared state (openCall, saveCancelled, ...); null without one.
    virtual ShellState *shellState() const
    {
        Quenlo *main = Quenlo::instance();
        return main ? &main->state() : nullptr;
    }

protected:
    LoadsForm() { ProjectInfo::clear(); }

    // What InitializeVariables sets.
    void setInterfaceDefaults()
    {
        // With no series in the pump list the active series stays as it is.
        if (const PumpList *first = manufacturer(0);
            first && first->mfgInfo && first->seriesCount > 0 && first->seriesInfo(0))
            activeSeries = first->mfgInfo->mfgName + first->seriesInfo(0)->seriesName;
        FileName.clear();
        directoryName.clear();
        currentFileCheck = false;
        updating = false;
        samePumpUpdated = false;
        returningFromDetails = false;
        selectingPump = false;
        inletTemp = modeValues(85.0, 50.0);
        flowRate = 3.0;
        inletLoadAirTemp = modeValues(67.0, 70.0);
        inletLoadWaterTemp = modeValues(55.0, 100.0);
        temporaryInletTemp = modeValues(67.0, 70.0);
        zoneCount = 0;
        style = 0;
        zoneNumber = 0;
        workingZoneFile.clear();
        workingZoneDirectory = QStringLiteral("zones");
        beenHere = false;
        ProjectInfo::clear();
    }
};

} // namespace quenlo
