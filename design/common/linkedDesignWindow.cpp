#include "design/common/linkedDesignWindow.h"

#include "design/common/designCore.h"
#include "engine/ModLoadsIO.h"
#include "loads/modLoads.h"
#include "platform/paths.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/loadTransfers.h"
#include "shell/localText.h"
#include "shell/modFun.h"

#include <QDate>
#include <QFileInfo>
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
        showLinkLight(m_design, m_designLight, true);
        showLinkLight(m_loads, m_loadsLight, true);
        linkLightWait(linkLightTiming().transferSeconds);
    }
    ~TransferLights()
    {
        showLinkLight(m_design, m_designLight, false);
        showLinkLight(m_loads, m_loadsLight, false);
    }
    TransferLights(const TransferLights &) = delete;
    TransferLights &operator=(const TransferLights &) = delete;

private:
    QPointer<QWidget> m_design;
    QPointer<QWidget> m_loads;
    int m_designLight;
    int m_loadsLight;
};

QString untitledZoneFile() { return localText(1204) + QStringLiteral(".zon"); }

// The loads windows a project can name, by link type.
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
    // A project saved without a link type that names a zone file belongs to the zone manager.
    const QString type = linkType.isEmpty() ? QStringLiteral("frmZoneManage") : linkType;
    for (const LoadsKind &kind : kLoadsKinds)
        if (type == QLatin1String(kind.linkType))
            return &kind;
    return nullptr;
}

// The design conditions a loads window holds.
LinkedConditions heldConditions(const LoadsForm &loads)
{
    return {{loads.inletTemp(0), loads.inletTemp(1)}, loads.flowRate};
}

constexpr int kNoLinkLight = 6;
// Said below "Loads file not found.": the design stays unlinked, its link kept.
constexpr int kStaysUnlinkedText = 2877;

} // namespace

LinkedDesignWindow::LinkedDesignWindow(Quenlo *main, QWidget *parent, LinkStyle style)
    : DesignWindow(main, parent), m_style(style)
{ }

LoadsForm *LinkedDesignWindow::linkedLoads() const { return dynamic_cast<LoadsForm *>(LoadsHome.data()); }

bool LinkedDesignWindow::linkedLoadsOpen() const
{
    if (!m_main || !LoadsHome)
        return false;
    const ShellState &s = m_main->state();
    return (linkType == QLatin1String("frmZoneManage") && s.frmZoneManageWindowExists)
        || (linkType == QLatin1String("frmAvgBlock") && s.frmAvgBlockWindowExists);
}

void LinkedDesignWindow::pushDesignConditions(FluidPage::Push kind, int mode)
{
    using Push = FluidPage::Push;
    // A window on its own (no main window to ask) reaches the loads window it is linked to.
    LoadsForm *loads = linkedLoads();
    if (!loads || (m_main ? !linkedLoadsOpen() : linkType.isEmpty()))
        return;
    if (transferringLoads
        && (kind == Push::FlowEnter || (kind == Push::InletLostFocus && !m_style.fluidPageGuardsInletPush)))
        return;
    const bool flow = kind == Push::FlowEnter || kind == Push::FlowLostFocus;
    const bool left = kind == Push::InletLostFocus || kind == Push::FlowLostFocus;
    // The value goes over before the pumps are rated again, so they are rated at it.
    const LinkedConditions own = designConditions();
    if (flow)
        loads->flowRate = own.flowRate;
    else
        loads->inletTemp(mode) = own.inletTemp.at(std::size_t(mode));
    if (left)
        loads->LOUpdatePumpsCommand_Click();
    loads->setZonesUnsaved(true);
    loads->SetFluidsTabbedPaneSwitchVariables();
}

void LinkedDesignWindow::animateLoadsArrival()
{
    if (!linkedLoadsOpen())
        return;
    AnimateLinkLights(this, 0);
    AnimateLinkLights(LoadsHome.data(), 0);
    AnimateLinkLights(this, 1);
}

MetricForm *LinkedDesignWindow::loadsUnits() const
{
    return linkedLoadsOpen() ? dynamic_cast<MetricForm *>(LoadsHome.data()) : nullptr;
}

void LinkedDesignWindow::MetricCheck_Click()
{
    SettingUnitsScope guard(settingUnits);
    if (MetricForm *loads = loadsUnits(); loads && loads->MetricCheck() != MetricCheck()) {
        if (!m_main || m_main->activeChild() == this)
            loads->setMetricCheck(MetricCheck());
        else
            setMetricCheck(loads->MetricCheck()); // switches this window again, nested
    }
    // A unit switch never marks the results stale.
    const bool stale = resultsStale();
    showUnits();
    setCalculateButtonStale(stale);
}

ProjectInfo LinkedDesignWindow::projectInfo() const
{
    ProjectInfo info = m_info;
    info.comments = comments;
    return info;
}

void LinkedDesignWindow::setZones(std::vector<Zone> zones)
{
    ZoneList.assign(std::move(zones));
    zoneNumber = ZoneList.count();
    zoneCount = zoneNumber;
    zonesChanged();
}

void LinkedDesignWindow::activated()
{
    activateLink();
    MetricCheck_Click();
}

void LinkedDesignWindow::resetProject()
{
    m_info = ProjectInfo{};
    m_info.currentDate = QDate::currentDate();
    m_info.projectStartDate = QDate::currentDate();
    comments.clear();
    resetLink();
    FileName.clear();
    directoryName.clear();
    currentFileCheck = false;
}

void LinkedDesignWindow::takeProjectFile(const QString &path, const QString &title)
{
    const QFileInfo file(path);
    setWindowTitle(title + QStringLiteral(" - ") + projectCaptionName(file.fileName()));
    directoryName = file.absolutePath();
    FileName = file.fileName();
    currentFileCheck = true;
}

void LinkedDesignWindow::resetLink()
{
    linkType.clear();
    zoneFileLinkType.clear();
    LoadsHome = nullptr;
    showLinkLight(0, false);
    showLinkLight(8, false);
    showLinkLight(kNoLinkLight, true);
    workingZoneFile.clear();
    workingZoneDirectory = programPath(QStringLiteral("/zones"));
    workingFileCheck = false;
    zoneCount = 0;
    zoneNumber = 0;
    ReDimZoneList(-1);
    loadsSelectedZone = 0;
    loadsSaveEnabled = false;
}

// ---------------------------------------------------------------- pull and push

void LinkedDesignWindow::writeProjectInfo(LoadsForm &loads) const
{
    // The loads window keeps comments of its own.
    const QString loadsComments = loads.comments;
    static_cast<ProjectInfo &>(loads) = m_info;
    loads.comments = loadsComments;
}

void LinkedDesignWindow::showHoursAndDays(LoadsForm &loads) const
{
    for (const char *name : {"LOHoursText_0", "LOHoursText_1", "LODaysperWeekText", "LOLoadsLabel_1",
                             "LODaysperWeekLabel_0", "LODaysperWeekLabel_1"})
        if (QWidget *control = loads.loadsControl(QLatin1String(name)))
            control->setVisible(!m_style.hideLoadsHoursAndDays);
}

void LinkedDesignWindow::TransferLoadsVariablesIn()
{
    LoadsForm *loads = linkedLoads();
    if (linkType.isEmpty() || !loads)
        return;
    dropRecordedLink();
    const QPointer<QWidget> loadsWindow = loads->formWidget();
    loads->designLinkID = myID;

    bool changed = false;
    {
        TransferLights lights(this, loadsWindow, 2, 4);
        if (!loadsWindow)
            return; // gone while the lights were on
        QListWidget *list = loads->LOZoneList();
        const int n = list ? list->count() : 0;
        // Every zone of the loads window, selected or not; the whole list is made before
        // the window's own zones are replaced.
        std::vector<Zone> zones = transferredZoneTable(loads->ZoneList, n);
        changed = transferredZonesDiffer(ZoneList, zoneCount, loads->ZoneList, n) || zoneNumber != loads->zoneNumber;
        ZoneList.assign(std::move(zones));
        zoneCount = n;
        zoneNumber = loads->zoneNumber;
        activeSeries = loads->activeSeries;
        workingZoneDirectory = loads->workingZoneDirectory;
        workingFileCheck = loads->workingFileCheck;
        workingZoneFile = loads->workingZoneFile;

        // The loads window's conditions come over; nothing goes back meanwhile.
        // The results were computed from the conditions too: new ones make them stale.
        const LinkedConditions before = designConditions();
        const SettingUnitsScope transferring(transferringLoads);
        const LinkedConditions taken = heldConditions(*loads);
        takeDesignConditions(taken);
        // A condition this window had to correct went back, and the loads window rated its
        // pumps again at it: those are the zones this window designs with.
        if (heldConditions(*loads) != taken)
            ZoneList.assign(transferredZoneTable(loads->ZoneList, n));
        const LinkedConditions after = designConditions();
        changed = changed || before.inletTemp != after.inletTemp || before.flowRate != after.flowRate;
    }

    if (QListWidget *list = loads->LOZoneList())
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                loadsSelectedZone = i;
    loadsSaveEnabled = loads->zonesUnsaved();
    showHoursAndDays(*loads);
    writeProjectInfo(*loads);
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
    if (loads->zonesUnsaved() && loads->designLinkID != myID)
        loads->TransferCall(myID);
    if (!loadsWindow)
        return;
    // The loads window still holds the loads this window took (their zone file, or the
    // same unsaved zones): design conditions written there since, by another design window
    // linked to it or typed there, are kept, and this window designs at them too. Loads of
    // another zone file, or none, take this window's conditions with its zones.
    const LinkedConditions held = heldConditions(*loads);
    const bool keepHeld = holdsLoadsOf(*loads) && held != designConditions();

    {
        TransferLights lights(this, loadsWindow, 4, 2);
        if (!loadsWindow)
            return;
        // Made whole before the loads window's zones are touched.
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
            if (!list || list->selectedItems().isEmpty()) {
                if (loads->isZoneManager())
                    for (const char *name : kZoneManagerButtons)
                        if (QWidget *button = loads->loadsControl(QLatin1String(name)))
                            button->setEnabled(true);
                for (const char *name : kListButtons)
                    if (QWidget *button = loads->loadsControl(QLatin1String(name)))
                        button->setEnabled(true);
            }
        }
        // The block window takes a new zone only into an empty list.
        if (!loads->isZoneManager())
            if (QWidget *button = loads->loadsControl(QStringLiteral("LONewCommand")))
                button->setEnabled(n == 0);
        zoneCount = n;
        // New zones of the loads window are numbered on from these.
        loads->zoneCount = n;
        loads->zoneNumber = zoneNumber;
        if (m_style.nameLoadsFile)
            loads->FileName = FileName.isEmpty() ? untitledZoneFile() : FileName;
        loads->activeSeries = activeSeries;
        loads->workingZoneDirectory = workingZoneDirectory;
        loads->workingFileCheck = workingFileCheck;
        loads->workingZoneFile = workingZoneFile;
        setControlCaption(loads->loadsControl(QStringLiteral("LOWorkingZoneLabel")),
                          m_style.nameLoadsFile && workingZoneFile.isEmpty() ? untitledZoneFile() : workingZoneFile);
        const LinkedConditions conditions = keepHeld ? held : designConditions();
        loads->flowRate = conditions.flowRate;
        loads->inletTemp(0) = conditions.inletTemp[0];
        loads->inletTemp(1) = conditions.inletTemp[1];
        loads->SetFluidsTabbedPaneSwitchVariables();
    }

    if (keepHeld) {
        {
            const SettingUnitsScope transferring(transferringLoads);
            takeDesignConditions(held);
        }
        // The zones came with pumps rated at this window's former conditions: rated again
        // at those the loads window holds, they are what this window designs with. They
        // now differ from the zone file.
        loads->LOUpdatePumpsCommand_Click();
        ZoneList.assign(transferredZoneTable(loads->ZoneList, zoneNumber));
        zonesChanged();
    }

    if (zoneNumber != 0) {
        // The zone selected at the last pull, or the last zone when the list is shorter now.
        const int selected = std::clamp(loadsSelectedZone, 0, zoneNumber - 1);
        SelectZone(selected, *loads);
        if (QListWidget *list = loads->LOZoneList(); list && selected < list->count())
            list->item(selected)->setSelected(true);
    }
    loads->setZonesUnsaved(loadsSaveEnabled || keepHeld);
    showHoursAndDays(*loads);
    writeProjectInfo(*loads);
}

bool LinkedDesignWindow::holdsLoadsOf(const LoadsForm &loads) const
{
    if (loads.zoneNumber <= 0 || loads.workingFileCheck != workingFileCheck
        || loads.workingZoneFile.compare(workingZoneFile, Qt::CaseInsensitive) != 0)
        return false;
    // Unsaved zones have no folder to compare.
    return workingZoneFile.isEmpty() || loads.workingZoneDirectory == workingZoneDirectory;
}

// ---------------------------------------------------------------- questions and closing

int LinkedDesignWindow::checkZoneFile()
{
    LoadsForm *loads = linkedLoads();
    if (!loads || !loads->zonesUnsaved())
        return kAnswerNo;
    const QMessageBox::StandardButton answer = ask(
        localText(1206), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon);
    if (answer == QMessageBox::Yes) {
        loads->LOSaveCommand_Click();
        zoneSaveCancelled = false;
        if (loads->zonesUnsaved()) {
            // The zone file was not written: the project must not name it.
            message(localText(1207), QMessageBox::Warning);
            zoneSaveCancelled = true;
            if (m_main)
                m_main->state().saveCancelled = true;
        } else {
            workingZoneDirectory = loads->workingZoneDirectory;
            workingFileCheck = loads->workingFileCheck;
            workingZoneFile = loads->workingZoneFile;
        }
        return kAnswerYes;
    }
    if (answer == QMessageBox::No)
        return kAnswerNo;
    message(localText(1207), QMessageBox::Warning);
    if (m_main)
        m_main->state().saveCancelled = true;
    return kAnswerCancel;
}

bool LinkedDesignWindow::closingStep()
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
        m_main->syncCommandsToActiveChild(); // Save and Save As stay available

    LoadsForm *loads = linkedLoads();
    const bool bothLoadsOpen = m_style.keepZonesWhenBothLoadsOpen && m_main && m_main->state().frmZoneManageWindowExists
        && m_main->state().frmAvgBlockWindowExists;
    if (!cancel && loads && !bothLoadsOpen && linkedLoadsOpen()) {
        // The loads window fed this design: its zones go with it. After Yes the zones were
        // saved with the project; after No the loads window asks about them itself.
        if (answer == QMessageBox::Yes)
            ClearZones(*loads);
        else
            ClearZonesAsk(*loads);
        if (loads->zoneCount == 0) {
            // Its default conditions, shown at once: its boxes never show what it no longer holds.
            loads->InitializeVariables();
            loads->SetFluidsTabbedPaneSwitchVariables();
            loads->SetHeatPumpTabbedPaneSwitchVariables();
            loads->formWidget()->setWindowTitle(localText(loads->titleResource()));
            loads->linkCaptionWindow = nullptr;
        }
    }
    // The loads window shows no design's project any more, closed or not; a window that
    // closes no longer counts as one the loads window feeds.
    if (!linkType.isEmpty() && loads) {
        const QWidget *leaving = cancel ? nullptr : this;
        if (m_main)
            m_main->cleanupLinks(*loads, leaving);
        else if (ShellState *shell = loads->shellState())
            cleanupLinks(*shell, *loads, leaving);
    }
    return !cancel;
}

// ---------------------------------------------------------------- activation and re-link

void LinkedDesignWindow::dropRecordedLink()
{
    if (!linkType.isEmpty())
        m_recordedLink.reset();
}

void LinkedDesignWindow::activateLink()
{
    dropRecordedLink();
    if (!m_main)
        return;
    LoadsForm *loads = linkedLoadsWindow(m_main->state(), *this);
    if (!loads)
        return;
    QWidget *loadsWindow = loads->formWidget();
    if (LoadsHome == loadsWindow && loadsCaptionNames(*loads, this)) {
        // The loads window shows this design's zones: take its loads again (and the
        // caption follows this window's, should a Save As have renamed it).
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
    if (workingZoneFile.isEmpty())
        return {};
    // A zone file moved along with its project is found beside it.
    const QString path = quenlo::zoneFilePath(workingZoneDirectory, workingZoneFile, directoryName);
    return QFileInfo(path).isFile() ? path : QString();
}

void LinkedDesignWindow::openUnlinked(const QString &why)
{
    if (why.isEmpty())
        message(localText(2876) + QStringLiteral("\n\n") + localText(kStaysUnlinkedText), QMessageBox::Information);
    else
        message(why, QMessageBox::Warning);
    // The user moved or damaged the zone file, but did not unlink the project.
    if (!workingZoneFile.isEmpty())
        m_recordedLink = RecordedZoneLink{workingZoneFile, workingZoneDirectory, linkType, zoneNumber};
    workingZoneFile.clear();
    workingZoneDirectory.clear();
    linkType.clear();
    zoneFileLinkType.clear();
    workingFileCheck = false;
    LoadsHome = nullptr;
    showLinkLight(0, false);
    showLinkLight(8, false);
    showLinkLight(kNoLinkLight, true);
    // The zones were in that zone file: the window holds none, so Calculate asks for loads.
    ReDimZoneList(-1);
    zoneNumber = 0;
}

bool LinkedDesignWindow::relinkProject(const QString &projectLinkType)
{
    // The zones are not in the project: they come from the loads window re-linked here.
    ReDimZoneList(-1);
    LoadsHome = nullptr;
    showLinkLight(0, false);
    showLinkLight(8, false);
    // A link without a zone file has nothing to re-open: the window is unlinked.
    linkType = workingZoneFile.isEmpty() ? QString() : projectLinkType;
    showLinkLight(kNoLinkLight, linkType.isEmpty());
    if (!workingZoneFile.isEmpty()) {
        try {
            relinkLoads();
        } catch (const std::exception &error) {
            // A loads window that fails to open leaves the project unlinked.
            message(QString::fromUtf8(error.what()), QMessageBox::Warning);
            openUnlinked();
        }
    }
    if (linkType.isEmpty() || !workingFileCheck)
        return false;
    try {
        TransferLoadsVariablesIn();
    } catch (const std::exception &error) {
        // The project stays open and linked; the next Calculate pulls the loads again.
        message(QString::fromUtf8(error.what()), QMessageBox::Warning);
        return false;
    }
    return true;
}

void LinkedDesignWindow::relinkLoads()
{
    const LoadsKind *kind = loadsKindFor(linkType);
    const QString zonePath = zoneFilePath();
    if (!kind || !m_main || zonePath.isEmpty()) {
        openUnlinked();
        return;
    }
    // Recorded as found, so the loads window reads that file and the next save names it.
    const ZoneFileFolders found = zoneFileFolders(programFolder(), zonePath);
    workingZoneDirectory = found.workingZoneDirectory;
    workingZoneFile = found.workingZoneFile;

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
        showLinkLight(kNoLinkLight, false);
        quenlo::showLinkLight(loads->formWidget(), 0, true);
        quenlo::showLinkLight(loads->formWidget(), kNoLinkLight, false);
        // Unsaved zones of the design the loads window fed go back to that design first.
        if (loads->zonesUnsaved() && loads->designLinkID != myID)
            loads->TransferCall(myID);
        loads->designLinkID = myID;
        loads->LOOpenZoneFile(workingFileCheck, workingZoneDirectory, workingZoneFile);
    }
    // The loads window holds the zone file only when it could read it: a loads window of
    // a kind this build lacks, or a zone file it cannot read, leaves the project unlinked.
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
        // A damaged zone file: the reader says what is wrong with it.
        const ReadResult<ZoneFile> read = readZoneFile(zonePath, activeSeries);
        openUnlinked(read.ok() ? QString() : read.outcome.message);
        return;
    }

    LoadsHome = window;
    linkType = QLatin1String(kind->linkType);
    dropRecordedLink();
    loads->activeSeries = activeSeries;
    loads->InitializeHeatPumpLists();
}

} // namespace quenlo
