#pragma once
// The state the main window shares with every child window: the registry of open child
// windows, the references to the single windows, the results of the small option
// dialogs, the hand-over values of the tools and the flags of the file commands.
//
// Window references are QPointers: they become null when their window is destroyed, so
// none can dangle. Whether a window is open is read from its existence flag.

#include "shell/windowRegistry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace quenlo {

// The windows the main window opens at most once.
enum class SingleWindow { HPEdit, ZoneManage, AvgBlock, DiffusivityCalc, EqvHoursCalc, PumpPowerCalc, Import1 };
inline constexpr std::array<SingleWindow, 7> kSingleWindows{
    SingleWindow::HPEdit,       SingleWindow::ZoneManage,    SingleWindow::AvgBlock, SingleWindow::DiffusivityCalc,
    SingleWindow::EqvHoursCalc, SingleWindow::PumpPowerCalc, SingleWindow::Import1};

// The value an option dialog leaves in its result when the user cancels it.
inline constexpr int kOptionCancelled = 100;

struct ShellState
{
    // --- Design windows, per kind: existence flags for slots 0-50 and newest-slot marker.
    DesignSlots bH;
    DesignSlots sW;
    DesignSlots hZ;
    // The window in each slot (bHWindows, sWWindows, hZWindows); index 0 unused.
    using DesignWindowList = std::array<QPointer<QWidget>, kDesignSlotCount + 1>;
    DesignWindowList bHWindows;
    DesignWindowList sWWindows;
    DesignWindowList hZWindows;

    DesignSlots &designSlots(DesignKind kind);
    const DesignSlots &designSlots(DesignKind kind) const;
    DesignWindowList &windows(DesignKind kind);
    // The open design window of that kind in the slot, or null.
    QWidget *designWindow(DesignKind kind, int slot) const;
    // True when a design window of any kind is open in any slot.
    bool anyDesignWindowOpen() const;
    // The highest slot in use over all three kinds; 0 when none.
    int highestDesignSlot() const;

    // --- Single windows: the last one created, and whether it is open.
    QPointer<QWidget> frmZoneManageWindow;
    QPointer<QWidget> frmAvgBlockWindow;
    QPointer<QWidget> frmHPEditWindow;
    QPointer<QWidget> frmDiffusivityCalcWindow;
    QPointer<QWidget> frmEqvHoursCalcWindow;
    QPointer<QWidget> frmPumpPowerCalcWindow;
    QPointer<QWidget> frmImport1Window;
    bool HPEditWindowExists = false;
    bool frmZoneManageWindowExists = false;
    bool frmAvgBlockWindowExists = false;
    bool frmDiffusivityCalcExists = false;
    bool frmEqvHoursCalcExists = false;
    bool frmPumpPowerCalcExists = false;
    bool frmImport1Exists = false;

    bool &exists(SingleWindow which);
    bool exists(SingleWindow which) const;
    QPointer<QWidget> &window(SingleWindow which);
    bool anySingleWindowOpen() const;

    // Child windows opened through the main window and not yet closed (browser windows
    // are not counted); places new windows in cascade.
    int windowCounter = 0;

    // --- Project files open in design windows, by kind 0-4 (0 borehole, 1 surface water,
    // 2 horizontal; 3 and 4 unused) and slot 0-50. Other indexes throw SubscriptOutOfRange.
    QString &openWindowFiles(int kind, int slot);
    const QString &openWindowFiles(int kind, int slot) const;

    // --- File commands.
    QString MainDirectory;            // the program folder
    QString TempDirectory;            // the folder of the project chosen by File > Open
    QString MainCommonDialogFileName; // the project path File > Open chose
    bool openCall = false;            // File > Open is creating the design window for a project
    bool saveCancelled = false;       // the user cancelled a save of the current save sequence
    int saveSequenceDepth = 0;        // SaveSequence scopes open

    // --- Option dialog results: on entry the preselected option, on return its index
    // (0 or 1), or kOptionCancelled.
    int PrintOption = 0;    // 0 concise, 1 detailed report
    int LinkOption = 0;     // 0 average block loads, 1 zone manager
    int TransferOption = 0; // 0 cooling, 1 heating

    // --- Part-load factors handed over by the tools (index 0 cooling, 1 heating).
    std::array<double, 2> transferPLFm{};
    std::array<double, 2> import1TransferPLFm{};

    // The face of the system GUI font, recorded by the splash screen.
    QString FontFaceName;

    // The start-up state of the registry: every slot free, markers 0, the single-window
    // flags false.
    void clearRegistry();

private:
    std::array<std::array<QString, kDesignSlotCount + 1>, 5> m_openWindowFiles;
};

// One save, closing step or zone-file check, however nested. saveCancelled tells the
// steps inside it that the user cancelled; when the outermost one ends, whatever its
// outcome, the flag is cleared so it cannot silence the next, unrelated question.
class SaveSequence
{
public:
    explicit SaveSequence(ShellState *shell) : m_shell(shell)
    {
        if (m_shell && m_shell->saveSequenceDepth++ == 0)
            m_shell->saveCancelled = false;
    }
    ~SaveSequence()
    {
        if (m_shell && --m_shell->saveSequenceDepth == 0)
            m_shell->saveCancelled = false;
    }
    SaveSequence(const SaveSequence &) = delete;
    SaveSequence &operator=(const SaveSequence &) = delete;

private:
    ShellState *m_shell;
};

} // namespace quenlo
