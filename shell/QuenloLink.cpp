// The main window's link commands (Loads > Link and Unlink), the clean-up of a loads
// window after a link ends, the unit switch passed to linked design windows, and the
// transfers of loads between windows.
#include "shell/QuenloLink.h"

#include "engine/ModLoadsIO.h"
#include "shell/DesignForm.h"
#include "shell/EqvHoursCalcForm.h"
#include "shell/Import1Form.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/frmLinkOptions.h"
#include "shell/localUi.h"
#include "shell/modFun.h"

#include <QListWidget>

#include <array>
#include <optional>

namespace quenlo {

namespace {

constexpr int kLinkedLight = 0;
constexpr int kAvgBlockDesignLight = 8;
constexpr int kUnlinkedLight = 6;

// The two kinds of loads window, as a link names them.
struct LoadsKindInfo
{
    const char *formName;
    SingleWindow window;
};
constexpr LoadsKindInfo kLoadsKinds[] = {
    {kZoneManageFormName, SingleWindow::ZoneManage},
    {kAvgBlockFormName, SingleWindow::AvgBlock},
};

const LoadsKindInfo *loadsKind(const QString &formName)
{
    for (const LoadsKindInfo &kind : kLoadsKinds)
        if (formName == QLatin1String(kind.formName))
            return &kind;
    return nullptr;
}

// The open loads window of that kind, or null.
LoadsForm *openLoadsWindow(const ShellState &state, const LoadsKindInfo &kind)
{
    if (!state.exists(kind.window))
        return nullptr;
    return dynamic_cast<LoadsForm *>(const_cast<ShellState &>(state).window(kind.window).data());
}

bool anyLoadsWindowOpen(const ShellState &state)
{
    return state.frmZoneManageWindowExists || state.frmAvgBlockWindowExists;
}

// Every open design window, slot by slot, borehole before surface water before horizontal.
template <class Visit>
void forEachDesignWindow(const ShellState &state, Visit visit)
{
    for (int slot = 1; slot <= kDesignSlotCount; ++slot)
        for (DesignKind kind : kDesignKinds)
            if (QWidget *window = state.designWindow(kind, slot))
                if (auto *design = dynamic_cast<DesignForm *>(window))
                    visit(kind, slot, window, *design);
}

// The link names a loads window that is not open.
bool orphaned(const ShellState &state, const DesignForm &design)
{
    const LoadsKindInfo *kind = loadsKind(design.linkType);
    return kind && !state.exists(kind->window);
}

void showLoadsControls(LoadsForm &loads)
{
    for (const char *name : {"LOHoursText_0", "LOHoursText_1", "LODaysperWeekText", "LOLoadsLabel_1",
                             "LODaysperWeekLabel_0", "LODaysperWeekLabel_1"})
        if (QWidget *control = loads.loadsControl(QLatin1String(name)))
            control->setVisible(true);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The steps

LoadsForm *linkedLoadsWindow(const ShellState &state, const DesignForm &design)
{
    const LoadsKindInfo *kind = loadsKind(design.linkType);
    return kind ? openLoadsWindow(state, *kind) : nullptr;
}

int designLinkLight(const QString &loadsFormName)
{
    return loadsFormName == QLatin1String(kAvgBlockFormName) ? kAvgBlockDesignLight : kLinkedLight;
}

void nameLoadsCaption(LoadsForm &loads, QWidget *design)
{
    if (!design)
        return;
    loads.formWidget()->setWindowTitle(linkedLoadsCaption(localText(loads.titleResource()), design->windowTitle()));
    loads.linkCaptionWindow = design;
}

bool loadsCaptionNames(const LoadsForm &loads, const QWidget *design)
{
    return design && loads.linkCaptionWindow == design;
}

void unlinkDesignWindow(ShellState &state, QWidget *window)
{
    auto *design = dynamic_cast<DesignForm *>(window);
    if (!design)
        return;
    showLinkLight(window, kLinkedLight, false);
    showLinkLight(window, kAvgBlockDesignLight, false);
    if (const LoadsKindInfo *kind = loadsKind(design->linkType)) {
        design->zoneFileLinkType = design->linkType;
        design->linkType.clear();
        if (LoadsForm *loads = dynamic_cast<LoadsForm *>(state.window(kind->window).data()))
            cleanupLinks(state, *loads);
    }
    // The window has no link now, whatever it had before.
    showLinkLight(window, kUnlinkedLight, true);
    const bool hadZones = design->zoneNumber > 0;
    design->ReDimZoneList(0);
    design->zoneCount = 0;
    design->zoneNumber = 0;
    // The results shown were those of the zones just dropped.
    if (hadZones)
        design->zonesChanged();
}

void cleanupLinks(ShellState &state, LoadsForm &loads, const QWidget *leaving)
{
    if (!anyLoadsWindowOpen(state))
        return;
    bool anyDesignOpen = false;
    bool stillFeeds = false;
    forEachDesignWindow(state, [&](DesignKind, int, QWidget *window, DesignForm &design) {
        if (window == leaving)
            return;
        anyDesignOpen = true;
        if (design.linkType == loads.formName())
            stillFeeds = true;
    });
    QWidget *window = loads.formWidget();
    window->setWindowTitle(localText(loads.titleResource()));
    loads.linkCaptionWindow = nullptr;
    if (!stillFeeds) {
        showLinkLight(window, kLinkedLight, false);
        showLinkLight(window, kUnlinkedLight, true);
    }
    if (!anyDesignOpen)
        showLinkLight(window, kUnlinkedLight, false);
    showLoadsControls(loads);
    loads.ProjectInfo::clear();
}

void unlinkOrphanedLinks(ShellState &state)
{
    forEachDesignWindow(state, [&state](DesignKind, int, QWidget *window, DesignForm &design) {
        if (orphaned(state, design))
            unlinkDesignWindow(state, window);
    });
}

void loadsWindowClosing(ShellState &state, LoadsForm &loads)
{
    const LoadsKindInfo *kind = loadsKind(loads.formName());
    if (!kind)
        return;
    // Only the one window of the kind is open at a time: this one.
    if (state.window(kind->window) == loads.formWidget() || !state.window(kind->window))
        state.exists(kind->window) = false;
    unlinkOrphanedLinks(state);
}

void linkedSetMetric(ShellState &state, DesignKind kind, int slot, LoadsForm &loads)
{
    QWidget *window = state.designWindow(kind, slot);
    auto *design = dynamic_cast<DesignForm *>(window);
    if (!design || design->MetricCheck() == loads.MetricCheck())
        return;
    if (loadsCaptionNames(loads, window))
        design->setMetricCheck(loads.MetricCheck());
}

void transferCall(const ShellState &state, int windowId)
{
    const std::optional<DesignSlotRef> ref = designSlotForId(windowId);
    if (!ref)
        return;
    if (auto *design = dynamic_cast<DesignForm *>(state.designWindow(ref->kind, ref->slot)))
        design->TransferLoadsVariablesIn();
}

// ---------------------------------------------------------------------------------------
// The main window's commands

int Quenlo::runOptionDialog(OptionDialog &dialog)
{
    if (dialogHooks().optionDialog)
        dialogHooks().optionDialog(dialog);
    else
        dialog.exec();
    return dialog.result();
}

void Quenlo::mnuLink_Click()
{
    ShellState &s = m_state;
    if (!anyLoadsWindowOpen(s))
        return;
    QWidget *active = activeChild();

    // From an unlinked design window towards a loads window.
    if (auto *design = dynamic_cast<DesignForm *>(active)) {
        if (!design->linkType.isEmpty())
            return;
        const LoadsKindInfo *target = nullptr;
        if (s.frmZoneManageWindowExists != s.frmAvgBlockWindowExists) {
            target = loadsKind(QLatin1String(s.frmAvgBlockWindowExists ? kAvgBlockFormName : kZoneManageFormName));
        } else {
            const int kept = s.LinkOption;
            frmLinkOptions dialog(s.LinkOption, this);
            runOptionDialog(dialog);
            if (s.LinkOption != 0 && s.LinkOption != 1) {
                s.LinkOption = kept;
                return;
            }
            target = loadsKind(QLatin1String(s.LinkOption == 0 ? kAvgBlockFormName : kZoneManageFormName));
        }
        LoadsForm *loads = target ? openLoadsWindow(s, *target) : nullptr;
        if (!loads)
            return;
        QWidget *loadsWindow = loads->formWidget();
        design->linkType = QLatin1String(target->formName);
        design->LoadsHome = loadsWindow;
        nameLoadsCaption(*loads, active);
        showLinkLight(active, designLinkLight(design->linkType), true);
        showLinkLight(active, kUnlinkedLight, false);
        showLinkLight(loadsWindow, kUnlinkedLight, false);
        design->TransferLoadsVariablesIn();
        showLinkLight(loadsWindow, kLinkedLight, true);
        loads->InitializeHeatPumpLists();
        return;
    }

    // From a loads window towards the one design window still unlinked.
    auto *loads = dynamic_cast<LoadsForm *>(active);
    const LoadsKindInfo *target = loads ? loadsKind(loads->formName()) : nullptr;
    if (!target || openLoadsWindow(s, *target) != loads)
        return;
    int unlinked = 0;
    QWidget *only = nullptr;
    forEachDesignWindow(s, [&](DesignKind, int, QWidget *window, DesignForm &design) {
        if (design.linkType.isEmpty()) {
            ++unlinked;
            only = window;
        }
    });
    if (unlinked != 1)
        return;
    auto *design = dynamic_cast<DesignForm *>(only);
    design->linkType = QLatin1String(target->formName);
    design->LoadsHome = active;
    nameLoadsCaption(*loads, only);
    showLinkLight(only, designLinkLight(design->linkType), true);
    showLinkLight(active, kLinkedLight, true);
    showLinkLight(only, kUnlinkedLight, false);
    showLinkLight(active, kUnlinkedLight, false);
    loads->InitializeHeatPumpLists();
    // The design window takes the loads when it is next activated.
}

void Quenlo::mnuUnlink_Click()
{
    ShellState &s = m_state;
    QWidget *active = activeChild();

    // Links to closed loads windows end; the active design window is unlinked.
    forEachDesignWindow(s, [&](DesignKind, int, QWidget *window, DesignForm &design) {
        if (orphaned(s, design) || window == active)
            unlinkDesignWindow(s, window);
    });
    if (!anyLoadsWindowOpen(s))
        return;

    // With a loads window active: the one design window linked to it, if only one is.
    auto *activeLoads = dynamic_cast<LoadsForm *>(active);
    const QString activeForm = activeLoads ? activeLoads->formName() : QString();
    struct Count
    {
        int windows = 0;
        std::array<QPointer<QWidget>, 3> byKind; // remembered per kind, the last slot wins
    };
    Count zoneManager;
    Count avgBlock;
    forEachDesignWindow(s, [&](DesignKind kind, int, QWidget *window, DesignForm &design) {
        if (window != active && !activeLoads)
            return;
        if (design.linkType == QLatin1String(kZoneManageFormName) && activeForm != QLatin1String(kAvgBlockFormName)) {
            ++zoneManager.windows;
            zoneManager.byKind[std::size_t(designKindIndex(kind))] = window;
        }
        if (design.linkType == QLatin1String(kAvgBlockFormName) && activeForm != QLatin1String(kZoneManageFormName)) {
            ++avgBlock.windows;
            avgBlock.byKind[std::size_t(designKindIndex(kind))] = window;
        }
    });
    auto unlinkTheOne = [&s](const Count &count, const char *formName) {
        for (const QPointer<QWidget> &window : count.byKind) {
            if (!window)
                continue;
            if (auto *design = dynamic_cast<DesignForm *>(window.data());
                design && design->linkType == QLatin1String(formName))
                unlinkDesignWindow(s, window);
            return;
        }
    };
    if (avgBlock.windows == 1)
        unlinkTheOne(avgBlock, kAvgBlockFormName);
    else if (zoneManager.windows == 1)
        unlinkTheOne(zoneManager, kZoneManageFormName);
}

void Quenlo::BHUnlink(int slot) { unlinkDesignWindow(m_state, m_state.designWindow(DesignKind::Borehole, slot)); }

void Quenlo::SWUnlink(int slot) { unlinkDesignWindow(m_state, m_state.designWindow(DesignKind::SurfaceWater, slot)); }

void Quenlo::HZUnlink(int slot) { unlinkDesignWindow(m_state, m_state.designWindow(DesignKind::Horizontal, slot)); }

void Quenlo::cleanupLinks(LoadsForm &loads, const QWidget *leaving) { quenlo::cleanupLinks(m_state, loads, leaving); }

void Quenlo::LinkedBHSetMetric(int slot, LoadsForm &loads)
{
    linkedSetMetric(m_state, DesignKind::Borehole, slot, loads);
}

void Quenlo::TransferCall(int windowId) { transferCall(m_state, windowId); }

// ---------------------------------------------------------------------------------------
// Loads from the tools

namespace {

// Writes into every selected zone of the loads window; stops at the first refusal, which
// is shown. True when a zone was written.
template <class Write>
bool writeSelectedZones(Quenlo &main, LoadsForm &loads, Write write)
{
    QListWidget *list = loads.LOZoneList();
    if (!list)
        return false;
    bool written = false;
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->isSelected() || i > loads.getUBoundMvarZoneList())
            continue;
        if (const std::optional<QString> refused = write(loads.ZoneList(i))) {
            main.messageBox(*refused, QString(), QMessageBox::Ok, QMessageBox::Warning);
            break;
        }
        written = true;
        loads.displayZone(i);
    }
    if (written)
        loads.setZonesUnsaved(true); // the zones changed: the zone file is not up to date
    return written;
}

} // namespace

void Quenlo::TransferValuesToImport1()
{
    auto *importer = m_state.frmImport1Exists ? dynamic_cast<Import1Form *>(m_state.frmImport1Window.data()) : nullptr;
    if (!importer)
        return;
    importer->tables = monthlyLoadsFromTrane(traneImportTables());
    importer->cmdCoolHeat_Click(0);
}

void Quenlo::TransferValuesFromImport1ToCalc(int mode)
{
    auto *importer = m_state.frmImport1Exists ? dynamic_cast<Import1Form *>(m_state.frmImport1Window.data()) : nullptr;
    auto *calculator = m_state.frmEqvHoursCalcExists
        ? dynamic_cast<EqvHoursCalcForm *>(m_state.frmEqvHoursCalcWindow.data())
        : nullptr;
    if (!importer || !calculator || (mode != 0 && mode != 1))
        return;
    calculator->values = eqvHoursCalcFromImport1(importer->tables, mode);
    calculator->cmdEqvHours_Click(0);
}

void Quenlo::TransferValuesFromImport1ToLoadsModule(LoadsForm &loads)
{
    auto *importer = m_state.frmImport1Exists ? dynamic_cast<Import1Form *>(m_state.frmImport1Window.data()) : nullptr;
    if (!importer)
        return;
    const MonthlyLoadsTables tables = importer->tables;
    writeSelectedZones(*this, loads, [this, &tables](Zone &zone) {
        return transferImport1ToZone(zone, tables, m_state.import1TransferPLFm);
    });
}

void Quenlo::TransferEqvHourCalcValues(LoadsForm &loads)
{
    auto *calculator = m_state.frmEqvHoursCalcExists
        ? dynamic_cast<EqvHoursCalcForm *>(m_state.frmEqvHoursCalcWindow.data())
        : nullptr;
    const int mode = m_state.TransferOption;
    if (!calculator || (mode != 0 && mode != 1))
        return;
    const EqvHoursCalcValues values = calculator->values;
    writeSelectedZones(*this, loads, [this, mode, &values](Zone &zone) {
        return transferEqvHoursToZone(zone, mode, values, m_state.transferPLFm[0]);
    });
}

} // namespace quenlo
