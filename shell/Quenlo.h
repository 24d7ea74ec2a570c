#pragma once
// The main window: the program's start-up object. It owns the menus, the toolbar, the
// registry of child windows and every child window, which live in its MDI area.

#include "shell/ShellState.h"
#include "shell/windowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace quenlo {

class LoadsForm;
class OptionDialog;
class frmBrowser;
class frmSplash;

class Quenlo : public QMainWindow
{
    Q_OBJECT
public:
    // Runs the whole start-up: binds the locale library, sets the title, every menu
    // caption and toolbar tooltip, the default unit system, shows the splash screen and
    // clears the registry.
    explicit Quenlo(QWidget *parent = nullptr);
    ~Quenlo() override;

    // The program's main window (the first one created that still exists), or null.
    static Quenlo *instance();

    ShellState &state() { return m_state; }
    const ShellState &state() const { return m_state; }
    QMdiArea *mdiArea() const { return m_mdi; }
    QToolBar *toolbar() const { return m_toolbar; }
    // The splash screen while it is showing; null once it has closed or been released.
    frmSplash *splash() const;
    QString helpFile() const { return m_helpFile; }

    // The active child window (the widget inside the active MDI window), or null.
    QWidget *activeChild() const;
    // The open child windows, oldest first.
    QList<QWidget *> childWindows() const;
    QMdiSubWindow *subWindowOf(const QWidget *child) const;

    // True while the Units menu has Metric checked.
    bool metricUnits() const { return m_metricUnits; }

    // --- File menu
    // New Borehole, New Horizontal, New Surface Water: a new design window in the next
    // slot of its kind. Returns the window, or null when none was created (all 50 slots
    // of the kind in use).
    QWidget *newDesignWindow(DesignKind kind);
    QWidget *NewBorehole_Click() { return newDesignWindow(DesignKind::Borehole); }
    QWidget *NewHorizontal_Click() { return newDesignWindow(DesignKind::Horizontal); }
    QWidget *NewSurfaceWater_Click() { return newDesignWindow(DesignKind::SurfaceWater); }
    // Open: a project file into a new design window of the kind its second line names.
    void mnuFileOpen_Click();
    // Save and Save As act on the active child window when it is a design window.
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuFilePrintSetup_Click();
    // Save and Save As of one design window (the File commands pass the active one; a
    // design window that is closing passes itself). True when the project was written;
    // state().saveCancelled tells a caller that must not go on.
    bool saveProject(QWidget *window);
    bool saveProjectAs(QWidget *window);
    // Closes every child window, each through its own closing steps, then the main
    // window; a child that refuses to close stops it.
    void mnuFileExit_Click();

    // --- View menu
    void mnuShowToolbar_Click();

    // --- Units menu: switches the active child window only.
    void Metric_Click();
    void English_Click();

    // --- Single windows: opens the window, or, when it is open, only repaints it.
    QWidget *openSingleWindow(SingleWindow which);
    QWidget *mnuZoneManage_Click() { return openSingleWindow(SingleWindow::ZoneManage); }
    QWidget *mnuAvgBlock_Click() { return openSingleWindow(SingleWindow::AvgBlock); }
    QWidget *mnuDiffCalc_Click() { return openSingleWindow(SingleWindow::DiffusivityCalc); }
    QWidget *mnuEqvHours_Click() { return openSingleWindow(SingleWindow::EqvHoursCalc); }
    QWidget *mnupumpPowerCalc_Click() { return openSingleWindow(SingleWindow::PumpPowerCalc); }
    QWidget *EditAdd_Click() { return openSingleWindow(SingleWindow::HPEdit); }
    // The importer, told which load file it is for ("" and 0 from the menu).
    QWidget *Import1_Click(const QString &importfileName, int fileType);
    QWidget *mnuMonthlyLoadsImport_Click() { return Import1_Click(QString(), 0); }

    // --- Loads menu: linking (QuenloLink.h has the steps)
    // Links the active design window, when it is unlinked, to the open loads window (asking
    // which one when both are open), and pulls the loads; or links the active loads window
    // to the one design window that is unlinked, which pulls the loads when next activated.
    // Does nothing, silently, in every other case.
    void mnuLink_Click();
    // Ends the links to loads windows that are closed, and the link of the active design
    // window; with a loads window active, the link of the one design window linked to it
    // (nothing when several are).
    void mnuUnlink_Click();
    // Undoes the link of the borehole window of that slot.
    void BHUnlink(int slot);
    // The same for the surface water window of that slot.
    void SWUnlink(int slot);
    // Undoes the link of the horizontal window of that slot.
    void HZUnlink(int slot);
    // Resets a loads window after a link to it ended (`leaving`: a design window that is
    // closing, no longer counted).
    void cleanupLinks(LoadsForm &loads, const QWidget *leaving = nullptr);
    // The borehole window of that slot follows the loads window's unit system when the
    // loads window's caption names it.
    void LinkedBHSetMetric(int slot, LoadsForm &loads);

    // --- Transfers of loads between windows
    // The design window with that id pulls its loads again; an id of no open window does
    // nothing.
    void TransferCall(int windowId);
    // The tables of the last Trane import into the monthly loads importer, which shows them.
    void TransferValuesToImport1();
    // The importer's annual peaks and hours into both modes of the selected zones of a
    // loads window, with the importer's part-load factors (import1TransferPLFm).
    void TransferValuesFromImport1ToLoadsModule(LoadsForm &loads);
    // One mode of the importer into the equivalent-hours calculator, which calculates.
    void TransferValuesFromImport1ToCalc(int mode);
    // The calculator's peak and hours into the mode TransferOption names of the selected
    // zones of a loads window, with its part-load factor (transferPLFm(0)).
    void TransferEqvHourCalcValues(LoadsForm &loads);

    // --- Tables menu: each opens one more browser window on a reference page.
    frmBrowser *Conversions_Click();
    frmBrowser *FluidProperties_Click();
    frmBrowser *PipeProperties_Click();
    frmBrowser *SoilProperties_Click();
    // The page address: program folder, texts 1100 and 1102, the page, "Metric" when
    // the page has a metric variant and Metric is checked, ".html".
    QString referenceTablePath(const QString &page, bool hasMetricVariant) const;
    // The same page of the locale: text 1101 (".", or "_RU." and the like) and "html" in
    // place of ".html"; the design windows' table buttons open these.
    QString localeTablePath(const QString &page) const;
    // A browser child window on a local page.
    frmBrowser *openBrowserWindow(const QString &path);

    // --- Help menu
    // Opens the contents of the help pages.
    void mnuHelp_Click();
    // F1: the help page of the active child window (named after its form name), or of the
    // main window when none is active.
    void helpForActiveWindow();
    // The help window on a page, made when there is none and brought forward; contents is
    // the page its Contents button opens.
    frmBrowser *openHelpWindow(const QString &page, const QString &contents);
    void closeHelpWindow();
    frmBrowser *helpWindow() const;
    void mnuAbout_Click();

    // The font character set of the user's locale.
    int LocalCharSet() const;

    // --- Toolbar: runs the command of the button with that tag.
    void tbrMain_ButtonClick(const QString &tag);

    // --- Registry upkeep
    // Clears the registry entry of a child window: its slot or flag, its open-file entry
    // and its count. Runs when the window closes or is destroyed; running it again does
    // nothing.
    void releaseChild(const QObject *child);
    // Save, Save As, Print, Print Setup and toolbar buttons 7 and 8 together.
    void setProjectCommandsEnabled(bool enabled);
    // Makes the commands and the Units menu match the active child window: the project
    // commands enabled for a design window and disabled otherwise, the unit check from
    // the window's own MetricCheck.
    void syncCommandsToActiveChild();
    // Hides and releases the splash screen when it is still showing.
    void hideSplash();
    // Runs a command, showing the text of any error instead of letting it escape.
    void runCommand(const std::function<void()> &command);

    // --- Dialogs of the project commands. Each goes through its hook when one is set
    // (tests answer without a screen); an empty hook shows the real dialog. Message boxes
    // go through the one prompt hook (shell/prompts.h).
    struct DialogHooks
    {
        // The project file dialog of Open (saving false) or Save As (saving true), starting
        // at startPath (a folder, or a folder and a proposed name): the path chosen, empty
        // when the user cancelled.
        std::function<QString(bool saving, const QString &startPath)> projectFile;
        // The project report options dialog, opened on `preselected`: 0 concise, 1 detailed,
        // kOptionCancelled.
        std::function<int(int preselected)> printOptions;
        // The printer setup dialog.
        std::function<void()> printSetup;
        // The link or transfer option dialog, loaded and preset: the hook answers it as the
        // user would (its Select or Cancel button, or its close box) instead of showing it.
        std::function<void(OptionDialog &dialog)> optionDialog;
    };
    static DialogHooks &dialogHooks();
    QString chooseProjectFile(bool saving, const QString &startPath);
    // A message box through prompt(); empty title: the main window's title.
    QMessageBox::StandardButton messageBox(const QString &text, const QString &title,
                                           QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                           QWidget *parent = nullptr);
    int chooseReportOption(int preselected);
    // Shows a link or transfer option dialog modally (or hands it to the hook); it has
    // written its answer into its result member when this returns.
    int runOptionDialog(OptionDialog &dialog);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct ChildRecord
    {
        enum class Group { Design, Single, Browser } group = Group::Browser;
        DesignKind kind = DesignKind::Borehole;
        int slot = 0;
        SingleWindow single = SingleWindow::HPEdit;
    };

    void createMenus();
    void createToolbar();
    void loadStep();
    void placeSplash();
    void applyUnitsChecks();
    void resetCounterWhenIdle();
    void updateWindowMenu();
    void showCommandError(const QString &text);
    // The zone-file question before a save: true when the save may go ahead.
    bool zoneQuestionAllowsSave(QWidget *window);
    // Writes the project file, then the defaults file; false (saveCancelled set) when the
    // project file could not be written.
    bool writeProjectFiles(QWidget *window, const QString &path);
    // True when a design window other than `except` has the file `path` open.
    bool openElsewhere(const QString &path, const QWidget *except) const;
    QMdiSubWindow *addChildWindow(QWidget *child, const ChildRecord &record);
    QAction *addCommand(QMenu *menu, const char *name, int resource, const QKeySequence &key,
                        const std::function<void()> &handler);
    QMenu *addMenu(const char *name, int resource);

    ShellState m_state;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolbar = nullptr;
    QMenu *m_windowMenu = nullptr;
    QPointer<frmSplash> m_splash;
    QPointer<QWidget> m_helpWindow; // the help window (a frmBrowser) while it is open
    QString m_helpFile;
    bool m_metricUnits = false;
    bool m_destroying = false;
    // The caption of each menu item and menu, by text id, in the order they are set.
    std::vector<std::pair<QObject *, int>> m_captions;
    QHash<const QObject *, ChildRecord> m_children;
};

} // namespace quenlo
