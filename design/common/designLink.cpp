#include "design/common/designLink.h"

#include "loads/modLoads.h"
#include "platform/paths.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/loadTransfers.h"
#include "shell/localText.h"
#include "shell/modFun.h"
#include "shell/widgetHelpers.h"

#include <QDir>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace quenlo {

namespace {

constexpr int kTransferLightDesign = 2;
constexpr int kTransferLightLoads = 4;
constexpr int kNoLinkLight = 6;

// Lights on for one transfer, off again however it ends.
class TransferLightsOn
{
public:
    TransferLightsOn(QWidget *design, QWidget *loads, int designLight, int loadsLight)
        : m_design(design), m_loads(loads), m_designLight(designLight), m_loadsLight(loadsLight)
    {
        showLinkLight(m_design, m_designLight, true);
        showLinkLight(m_loads, m_loadsLight, true);
        linkLightWait(linkLightTiming().transferSeconds);
    }
    ~TransferLightsOn()
    {
        showLinkLight(m_design, m_designLight, false);
        showLinkLight(m_loads, m_loadsLight, false);
    }
    TransferLightsOn(const TransferLightsOn &) = delete;
    TransferLightsOn &operator=(const TransferLightsOn &) = delete;

private:
    QPointer<QWidget> m_design;
    QPointer<QWidget> m_loads;
    int m_designLight;
    int m_loadsLight;
};

// The loads window shows its hours and days again (a design window may have hidden them).
void showLoadsHoursAndDays(LoadsForm &loads)
{
    static const char *const kNames[] = {"LOHoursText_0",  "LOHoursText_1",        "LODaysperWeekText",
                                         "LOLoadsLabel_1", "LODaysperWeekLabel_0", "LODaysperWeekLabel_1"};
    for (const char *name : kNames)
        if (QWidget *control = loads.loadsControl(QLatin1String(name)))
            control->setVisible(true);
}

// The project information goes to the loads window; its comments stay its own.
void writeLinkedProjectInfo(LoadsForm &loads, const ProjectInfo &info)
{
    const QString loadsComments = loads.comments;
    static_cast<ProjectInfo &>(loads) = info;
    loads.comments = loadsComments;
}

struct LoadsKindOfLink
{
    const char *linkType;
    SingleWindow window;
};
constexpr LoadsKindOfLink kLoadsKindsOfLink[] = {
    {"frmZoneManage", SingleWindow::ZoneManage},
    {"frmAvgBlock", SingleWindow::AvgBlock},
};

} // namespace

LoadsForm *linkedLoadsOf(const DesignForm &design) { return dynamic_cast<LoadsForm *>(design.LoadsHome.data()); }

std::optional<bool> pullLinkedLoads(DesignForm &design, QWidget *designWindow, DesignLinkState &state,
                                    const ProjectInfo &info, const std::function<void(const LinkedConditions &)> &take)
{
    LoadsForm *loads = linkedLoadsOf(design);
    if (design.linkType.isEmpty() || !loads)
        return std::nullopt;
    const QPointer<QWidget> loadsWindow = loads->formWidget();
    loads->designLinkID = design.myID;

    bool changed = false;
    {
        TransferLightsOn lights(designWindow, loadsWindow, kTransferLightDesign, kTransferLightLoads);
        if (!loadsWindow)
            return std::nullopt;
        QListWidget *list = loads->LOZoneList();
        const int n = list ? list->count() : 0;
        // The whole table is made before the design's own zones are replaced.
        std::vector<Zone> zones = transferredZoneTable(loads->ZoneList, n);
        changed = transferredZonesDiffer(design.ZoneList, design.zoneCount, loads->ZoneList, n);
        design.ZoneList.assign(std::move(zones));
        design.zoneCount = n;
        design.zoneNumber = loads->zoneNumber;
        design.activeSeries = loads->activeSeries;
        state.workingZoneDirectory = loads->workingZoneDirectory;
        state.workingFileCheck = loads->workingFileCheck;
        state.workingZoneFile = loads->workingZoneFile;
        take({{loads->inletTemp(0), loads->inletTemp(1)}, loads->flowRate});
    }
    if (QListWidget *list = loads->LOZoneList())
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                state.loadsSelectedZone = i;
    state.loadsSaveEnabled = loadsSaveEnabled(*loads);
    showLoadsHoursAndDays(*loads);
    writeLinkedProjectInfo(*loads, info);
    return changed;
}

void pushLinkedLoads(DesignForm &design, QWidget *designWindow, const DesignLinkState &state, const ProjectInfo &info,
                     const LinkedConditions &conditions)
{
    LoadsForm *loads = linkedLoadsOf(design);
    if (design.linkType.isEmpty() || !loads)
        return;
    const QPointer<QWidget> loadsWindow = loads->formWidget();
    // Unsaved zones of the design the loads window fed go back to that design first.
    if (loadsSaveEnabled(*loads) && loads->designLinkID != design.myID)
        loads->TransferCall(design.myID);
    if (!loadsWindow)
        return;
    {
        TransferLightsOn lights(designWindow, loadsWindow, kTransferLightLoads, kTransferLightDesign);
        if (!loadsWindow)
            return;
        std::vector<Zone> zones = transferredZoneTable(design.ZoneList, design.zoneNumber);
        ClearZones(*loads);
        const int n = design.zoneNumber;
        loads->ZoneList.assign(std::move(zones));
        QListWidget *list = loads->LOZoneList();
        static const char *const kZoneManagerButtons[]
            = {"LORemoveCommand",        "LOCopyCommand",        "LORenumberCommand",
               "LOAutoSelectAllCommand", "LOUpdatePumpsCommand", "LOSummaryCommand"};
        static const char *const kListButtons[]
            = {"LOSaveCommand", "LOClearCommand", "LOPrintCommand", "LOImportCommand"};
        for (int i = 0; i < n; ++i) {
            if (list)
                list->addItem(zoneListName(i + 1));
            if (list && !list->selectedItems().isEmpty())
                continue;
            if (loads->isZoneManager())
                for (const char *name : kZoneManagerButtons)
                    if (QWidget *button = loads->loadsControl(QLatin1String(name)))
                        button->setEnabled(true);
            for (const char *name : kListButtons)
                if (QWidget *button = loads->loadsControl(QLatin1String(name)))
                    button->setEnabled(true);
        }
        design.zoneCount = n;
        loads->zoneCount = n;
        loads->zoneNumber = design.zoneNumber;
        loads->activeSeries = design.activeSeries;
        loads->workingZoneDirectory = state.workingZoneDirectory;
        loads->workingFileCheck = state.workingFileCheck;
        loads->workingZoneFile = state.workingZoneFile;
        setControlCaption(loads->loadsControl(QStringLiteral("LOWorkingZoneLabel")), state.workingZoneFile);
        loads->flowRate = conditions.flowRate;
        loads->inletTemp(0) = conditions.inletTemp[0];
        loads->inletTemp(1) = conditions.inletTemp[1];
        loads->SetFluidsTabbedPaneSwitchVariables();
    }
    if (design.zoneNumber != 0) {
        const int selected = std::clamp(state.loadsSelectedZone, 0, design.zoneNumber - 1);
        SelectZone(selected, *loads);
        if (QListWidget *list = loads->LOZoneList(); list && selected < list->count())
            list->item(selected)->setSelected(true);
    }
    if (QWidget *save = loads->loadsControl(QStringLiteral("LOSaveCommand")))
        save->setEnabled(state.loadsSaveEnabled);
    showLoadsHoursAndDays(*loads);
    writeLinkedProjectInfo(*loads, info);
}

int askLinkedZoneFile(DesignForm &design, Quenlo *main, DesignLinkState &state, const AskFunction &ask,
                      const MessageFunction &message)
{
    LoadsForm *loads = linkedLoadsOf(design);
    if (!loads || !loadsSaveEnabled(*loads))
        return kAnswerNo;
    const QMessageBox::StandardButton answer
        = ask(localText(1206), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return kAnswerNo;
    if (answer == QMessageBox::Yes) {
        loads->LOSaveCommand_Click();
        if (loadsSaveEnabled(*loads)) {
            // The zone file was not written: the project must not name it.
            message(localText(1207), QMessageBox::Warning);
            if (main)
                main->state().saveCancelled = true;
        } else {
            state.workingZoneDirectory = loads->workingZoneDirectory;
            state.workingFileCheck = loads->workingFileCheck;
            state.workingZoneFile = loads->workingZoneFile;
        }
        return kAnswerYes;
    }
    message(localText(1207), QMessageBox::Warning);
    if (main)
        main->state().saveCancelled = true;
    return kAnswerCancel;
}

QString linkedZoneFilePath(const DesignLinkState &state)
{
    QString folder = state.workingZoneDirectory;
    folder.replace(u'\\', u'/');
    if (!QDir::isAbsolutePath(folder))
        folder = joinPath(programFolder(), folder);
    return findFileNoCase(folder, state.workingZoneFile);
}

bool relinkProjectLoads(DesignForm &design, QWidget *designWindow, Quenlo &main, const DesignLinkState &state)
{
    // A project that names a zone file without a link type belongs to the zone manager.
    const QString type = design.linkType.isEmpty() ? QStringLiteral("frmZoneManage") : design.linkType;
    const LoadsKindOfLink *kind = nullptr;
    for (const LoadsKindOfLink &k : kLoadsKindsOfLink)
        if (type == QLatin1String(k.linkType))
            kind = &k;
    if (!kind || linkedZoneFilePath(state).isEmpty())
        return false;

    // The loads window reads the named zone file without its dialog while openCall is set.
    ShellState &shell = main.state();
    const bool openCallWas = shell.openCall;
    shell.openCall = true;
    struct Restore
    {
        ShellState &s;
        bool was;
        ~Restore() { s.openCall = was; }
    } restore{shell, openCallWas};

    const bool wasOpen = shell.exists(kind->window);
    QWidget *window = main.openSingleWindow(kind->window);
    auto *loads = dynamic_cast<LoadsForm *>(window);
    if (!loads) {
        if (window && !wasOpen)
            if (QMdiSubWindow *sub = main.subWindowOf(window))
                sub->close();
        return false;
    }
    const QString previousCaption = window->windowTitle();
    const QPointer<QWidget> previousCaptionWindow = loads->linkCaptionWindow;
    const int previousLink = loads->designLinkID;
    nameLoadsCaption(*loads, designWindow);
    if (loadsSaveEnabled(*loads) && loads->designLinkID != design.myID)
        loads->TransferCall(design.myID);
    loads->designLinkID = design.myID;
    loads->LOOpenZoneFile(state.workingFileCheck, state.workingZoneDirectory, state.workingZoneFile);
    const bool linked
        = loads->workingFileCheck && loads->workingZoneFile.compare(state.workingZoneFile, Qt::CaseInsensitive) == 0;
    if (!linked) {
        if (!wasOpen) {
            if (QMdiSubWindow *sub = main.subWindowOf(window))
                sub->close();
        } else {
            window->setWindowTitle(previousCaption);
            loads->linkCaptionWindow = previousCaptionWindow;
            loads->designLinkID = previousLink;
        }
        return false;
    }
    showLinkLight(designWindow, designLinkLight(QLatin1String(kind->linkType)), true);
    showLinkLight(designWindow, kNoLinkLight, false);
    showLinkLight(window, 0, true);
    showLinkLight(window, kNoLinkLight, false);
    design.LoadsHome = window;
    design.linkType = QLatin1String(kind->linkType);
    loads->activeSeries = design.activeSeries;
    loads->InitializeHeatPumpLists();
    return true;
}

void closeLinkedLoads(DesignForm &design, QWidget *designWindow, Quenlo *main, bool answeredYes, bool cancelled)
{
    LoadsForm *loads = linkedLoadsOf(design);
    if (!loads || design.linkType.isEmpty())
        return;
    const bool loadsOpen = !main || linkedLoadsWindow(main->state(), design) == loads;
    if (!cancelled && loadsOpen) {
        if (answeredYes)
            ClearZones(*loads);
        else
            ClearZonesAsk(*loads);
        if (loads->zoneCount == 0) {
            loads->InitializeVariables();
            loads->formWidget()->setWindowTitle(localText(loads->titleResource()));
            loads->linkCaptionWindow = nullptr;
        }
    }
    const QWidget *leaving = cancelled ? nullptr : designWindow;
    if (main)
        main->cleanupLinks(*loads, leaving);
    else if (ShellState *shell = loads->shellState())
        cleanupLinks(*shell, *loads, leaving);
}

} // namespace quenlo
