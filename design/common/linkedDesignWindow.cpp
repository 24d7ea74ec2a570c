#include "design/common/linkedDesignWindow.h"

#include "loads/modLoads.h"
#include "platform/paths.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/loadTransfers.h"
#include "shell/localText.h"
#include "shell/modFun.h"

#include <QDir>
#include <QListWidget>
#include <QMdiSubWindow>

#include <algorithm>

namespace quenlo {

namespace {

// The pull lights 2 here and 4 in the loads window, the push the other way round; both go
// out again however the transfer ends.
class TransferLights
{
public:
    TransferLights(QWidget *design, QWidget *loads, int designLight, int loadsLight)
        : m_design(design), m_loads(loads), m_designLight(designLight), m_loadsLight(loadsLight)
    {
        quenlo::showLinkLight(m_design, m_designLight, true);
        quenlo::showLinkLight(m_loads, m_loadsLight, true);
        linkLightWait(linkLightTiming().transferSeconds);
    }
    ~TransferLights()
    {
        quenlo::showLinkLight(m_design, m_designLight, false);
        quenlo::showLinkLight(m_loads, m_loadsLight, false);
    }
    TransferLights(const TransferLights &) = delete;
    TransferLights &operator=(const TransferLights &) = delete;

private:
    QPointer<QWidget> m_design;
    QPointer<QWidget> m_loads;
    int m_designLight;
    int m_loadsLight;
};

// A design window keeps the loads window's hours and days out of sight.
void hideHoursAndDays(LoadsForm &loads)
{
    for (const char *name : {"LOHoursText_0", "LOHoursText_1", "LODaysperWeekText", "LOLoadsLabel_1",
                             "LODaysperWeekLabel_0", "LODaysperWeekLabel_1"})
        if (QWidget *control = loads.loadsControl(QLatin1String(name)))
            control->setVisible(false);
}

void writeProjectInfo(const ProjectInfo &info, LoadsForm &loads)
{
    // The loads window keeps comments of its own.
    const QString loadsComments = loads.comments;
    static_cast<ProjectInfo &>(loads) = info;
    loads.comments = loadsComments;
}

struct LoadsKind
{
    const char *linkType;
    SingleWindow window;
    int light; // the design window's light for the kind
};
constexpr LoadsKind kLoadsKinds[] = {
    {"frmZoneManage", SingleWindow::ZoneManage, 0},
    {"frmAvgBlock", SingleWindow::AvgBlock, 8},
};

const LoadsKind *loadsKindFor(const QString &linkType)
{
    for (const LoadsKind &kind : kLoadsKinds)
        if (linkType == QLatin1String(kind.linkType))
            return &kind;
    return nullptr;
}

} // namespace

LoadsForm *LinkedDesignWindow::linkedLoads() const { return dynamic_cast<LoadsForm *>(LoadsHome.data()); }

bool LinkedDesignWindow::linkedLoadsOpen() const
{
    if (!LoadsHome)
        return false;
    if (!m_main)
        return true; // a window on its own has no registry to ask: its loads window is there
    const ShellState &s = m_main->state();
    return (linkType == QLatin1String("frmZoneManage") && s.frmZoneManageWindowExists)
        || (linkType == QLatin1String("frmAvgBlock") && s.frmAvgBlockWindowExists);
}

void LinkedDesignWindow::resetLink()
{
    linkType.clear();
    LoadsHome = nullptr;
    showLinkLight(0, false);
    showLinkLight(8, false);
    showLinkLight(6, true);
    workingZoneFile.clear();
    workingZoneDirectory = programPath(QStringLiteral("/zones"));
    workingFileCheck = false;
    zoneCount = 0;
    zoneNumber = 0;
    ReDimZoneList(-1);
    linkedZoneSelection = 0;
    linkedLoadsUnsaved = false;
}

// ---------------------------------------------------------------- pull and push

void LinkedDesignWindow::TransferLoadsVariablesIn()
{
    LoadsForm *loads = linkedLoads();
    if (linkType.isEmpty() || !loads)
        return;
    const QPointer<QWidget> loadsWindow = loads->formWidget();
    loads->designLinkID = myID;

    bool changed = false;
    {
        TransferLights lights(this, loadsWindow, 2, 4);
        if (!loadsWindow)
            return; // closed while the lights were on
        QListWidget *list = loads->LOZoneList();
        const int n = list ? list->count() : 0;
        // The whole table is made before the window's own zones are replaced.
        std::vector<Zone> zones = transferredZoneTable(loads->ZoneList, n);
        changed = transferredZonesDiffer(ZoneList, zoneCount, loads->ZoneList, n);
        ZoneList.assign(std::move(zones));
        zoneCount = n;
        zoneNumber = loads->zoneNumber;
        activeSeries = loads->activeSeries;
        workingZoneDirectory = loads->workingZoneDirectory;
        workingFileCheck = loads->workingFileCheck;
        workingZoneFile = loads->workingZoneFile;

        const SettingUnitsScope guard(transferring);
        takeDesignConditions(*loads);
    }

    if (QListWidget *list = loads->LOZoneList())
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                linkedZoneSelection = i;
    linkedLoadsUnsaved = loadsSaveEnabled(*loads);
    hideHoursAndDays(*loads);
    writeProjectInfo(m_info, *loads);
    if (changed)
        zonesChanged();
}

void LinkedDesignWindow::TransferLoadsVariablesOut()
{
    LoadsForm *loads = linkedLoads();
    if (linkType.isEmpty() || !loads)
        return;
    const QPointer<QWidget> loadsWindow = loads->formWidget();
    // Unsaved zones of the design the loads window fed go back to that design first.
    if (loadsSaveEnabled(*loads) && loads->designLinkID != myID)
        loads->TransferCall(myID);
    if (!loadsWindow)
        return;

    {
        TransferLights lights(this, loadsWindow, 4, 2);
        if (!loadsWindow)
            return;
        std::vector<Zone> zones = transferredZoneTable(ZoneList, zoneNumber);
        ClearZones(*loads);
        const int n = zoneNumber;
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
        zoneCount = n;
        loads->zoneCount = n;
        loads->zoneNumber = zoneNumber;
        loads->FileName = FileName.isEmpty() ? localText(1204) + QStringLiteral(".zon") : FileName;
        loads->activeSeries = activeSeries;
        loads->workingZoneDirectory = workingZoneDirectory;
        loads->workingFileCheck = workingFileCheck;
        loads->workingZoneFile = workingZoneFile;
        setControlCaption(loads->loadsControl(QStringLiteral("LOWorkingZoneLabel_0")),
                          workingZoneFile.isEmpty() ? localText(1204) + QStringLiteral(".zon") : workingZoneFile);
        giveDesignConditions(*loads);
        loads->SetFluidsTabbedPaneSwitchVariables();
    }

    if (zoneNumber != 0) {
        // The zone selected at the last pull, or the last one when the list is shorter now.
        const int selected = std::clamp(linkedZoneSelection, 0, zoneNumber - 1);
        SelectZone(selected, *loads);
        if (QListWidget *list = loads->LOZoneList(); list && selected < list->count())
            list->item(selected)->setSelected(true);
    }
    if (QWidget *save = loads->loadsControl(QStringLiteral("LOSaveCommand")))
        save->setEnabled(linkedLoadsUnsaved);
    hideHoursAndDays(*loads);
    writeProjectInfo(m_info, *loads);
}

// ---------------------------------------------------------------- questions

int LinkedDesignWindow::checkZoneFile()
{
    LoadsForm *loads = linkedLoads();
    if (!loads || !loadsSaveEnabled(*loads))
        return kAnswerNo;
    const QMessageBox::StandardButton answer = ask(
        localText(1206), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon);
    if (answer == QMessageBox::No)
        return kAnswerNo;
    if (answer == QMessageBox::Yes) {
        loads->LOSaveCommand_Click();
        zoneSaveCancelled = loadsSaveEnabled(*loads);
        if (!zoneSaveCancelled) {
            workingZoneDirectory = loads->workingZoneDirectory;
            workingFileCheck = loads->workingFileCheck;
            workingZoneFile = loads->workingZoneFile;
            return kAnswerYes;
        }
    }
    // The zone file was not written: neither is the project that would name it.
    message(localText(1207), QMessageBox::Warning);
    if (m_main)
        m_main->state().saveCancelled = true;
    return answer == QMessageBox::Yes ? kAnswerYes : kAnswerCancel;
}

bool LinkedDesignWindow::askClosingStep()
{
    const QString name = FileName.isEmpty() ? windowTitle() : FileName;
    const QMessageBox::StandardButton answer
        = ask(localText(1202) + u' ' + name + u' ' + localText(1203), localText(1205),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question);
    bool cancel = false;
    if (answer == QMessageBox::Yes) {
        if (m_main) {
            m_main->saveProject(this);
            cancel = m_main->state().saveCancelled;
        } else {
            // A window on its own can only save to the file it belongs to.
            cancel = !currentFileCheck || !saveQNVFile(joinPath(directoryName, FileName));
        }
    } else if (answer == QMessageBox::No) {
        if (m_main)
            m_main->state().saveCancelled = false;
    } else {
        cancel = true;
    }
    if (cancel && m_main)
        m_main->syncCommandsToActiveChild();
    closeLink(answer, cancel);
    return !cancel;
}

void LinkedDesignWindow::closeLink(QMessageBox::StandardButton answer, bool cancelled)
{
    LoadsForm *loads = linkedLoads();
    if (!loads)
        return;
    const bool bothOpen
        = m_main && m_main->state().frmZoneManageWindowExists && m_main->state().frmAvgBlockWindowExists;
    if (!cancelled && !bothOpen && linkedLoadsOpen()) {
        // The loads window fed this design: its zones go with it (after No it asks itself).
        if (answer == QMessageBox::Yes)
            ClearZones(*loads);
        else
            ClearZonesAsk(*loads);
        if (loads->zoneCount == 0) {
            loads->InitializeVariables();
            loads->formWidget()->setWindowTitle(localText(loads->titleResource()));
            loads->linkCaptionWindow = nullptr;
        }
    }
    if (!linkType.isEmpty()) {
        const QWidget *leaving = cancelled ? nullptr : this;
        if (m_main)
            m_main->cleanupLinks(*loads, leaving);
        else if (ShellState *shell = loads->shellState())
            cleanupLinks(*shell, *loads, leaving);
    }
}

// ---------------------------------------------------------------- activation and re-link

void LinkedDesignWindow::activateLink()
{
    if (!m_main)
        return;
    LoadsForm *loads = linkedLoadsWindow(m_main->state(), *this);
    if (!loads)
        return;
    QWidget *loadsWindow = loads->formWidget();
    if (LoadsHome == loadsWindow && loadsCaptionNames(*loads, this)) {
        // The loads window shows this design: take its loads again.
        nameLoadsCaption(*loads, this);
        TransferLoadsVariablesIn();
        return;
    }
    // It last showed another design's zones (or none): this window takes it back.
    LoadsHome = loadsWindow;
    showLinkLight(designLinkLight(linkType), true);
    quenlo::showLinkLight(loadsWindow, 0, true);
    raiseWindow(loadsWindow);
    if (zoneNumber != 0)
        TransferLoadsVariablesOut();
    raiseWindow(this);
    nameLoadsCaption(*loads, this);
}

QString LinkedDesignWindow::zoneFilePath() const
{
    QString folder = workingZoneDirectory;
    folder.replace(u'\\', u'/');
    if (!QDir::isAbsolutePath(folder))
        folder = joinPath(programFolder(), folder);
    QString found = findFileNoCase(folder, workingZoneFile);
    if (found.isEmpty() && currentFileCheck && !directoryName.isEmpty())
        found = findFileNoCase(directoryName, workingZoneFile); // moved along with the project
    return found;
}

void LinkedDesignWindow::openUnlinked()
{
    message(localText(2876), QMessageBox::Information);
    resetLink();
}

void LinkedDesignWindow::relinkLoads()
{
    const LoadsKind *kind = loadsKindFor(linkType);
    if (!kind || !m_main || zoneFilePath().isEmpty()) {
        openUnlinked();
        return;
    }
    // The loads window reads the named zone file without its dialog while openCall is set.
    ShellState &shell = m_main->state();
    const bool openCallWas = shell.openCall;
    shell.openCall = true;
    struct Restore
    {
        ShellState &s;
        bool was;
        ~Restore() { s.openCall = was; }
    } restore{shell, openCallWas};

    const bool wasOpen = shell.exists(kind->window);
    QWidget *window = m_main->openSingleWindow(kind->window);
    auto *loads = dynamic_cast<LoadsForm *>(window);
    const QString previousCaption = window ? window->windowTitle() : QString();
    const QPointer<QWidget> previousCaptionWindow = loads ? loads->linkCaptionWindow : nullptr;
    const int previousLink = loads ? loads->designLinkID : 0;
    if (loads) {
        nameLoadsCaption(*loads, this);
        showLinkLight(kind->light, true);
        showLinkLight(6, false);
        quenlo::showLinkLight(loads->formWidget(), 0, true);
        quenlo::showLinkLight(loads->formWidget(), 6, false);
        if (loadsSaveEnabled(*loads) && loads->designLinkID != myID)
            loads->TransferCall(myID);
        loads->designLinkID = myID;
        const QFileInfo found(zoneFilePath());
        loads->LOOpenZoneFile(workingFileCheck, found.absolutePath(), found.fileName());
    }
    const bool linked
        = loads && loads->workingFileCheck && loads->workingZoneFile.compare(workingZoneFile, Qt::CaseInsensitive) == 0;
    if (!linked) {
        if (window && !wasOpen) {
            if (QMdiSubWindow *sub = m_main->subWindowOf(window))
                sub->close();
        } else if (loads) {
            window->setWindowTitle(previousCaption);
            loads->linkCaptionWindow = previousCaptionWindow;
            loads->designLinkID = previousLink;
        }
        showLinkLight(kind->light, false);
        openUnlinked();
        return;
    }
    LoadsHome = window;
    loads->activeSeries = activeSeries;
    loads->InitializeHeatPumpLists();
}

} // namespace quenlo
