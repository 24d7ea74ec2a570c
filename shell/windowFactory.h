#pragma once
// How the main window creates its child windows without knowing their classes: each
// window library registers a factory for the kinds it builds (registerLoadsWindows(),
// registerBoreholeWindows(), ... called by the program's main and by the tests that need
// the real windows). A kind nobody registered gets its stand-in (placeholderWindows.h).
//
// Every factory returns a new window without a parent; the main window puts it in the
// MDI area. A design window's constructor may read counter (its registry slot) and the
// main window's openCall, which are set when it is created.

#include <functional>

class QWidget;

namespace quenlo {

class Quenlo;
class frmBrowser;

enum class WindowKind {
    BHDesign,
    SWDesign,
    HZDesign,
    ZoneManage,
    AvgBlock,
    HPEdit,
    DiffusivityCalc,
    EqvHoursCalc,
    PumpPowerCalc,
    Import1,
};

// counter: the design window's registry slot (0 for the single windows).
using WindowFactory = std::function<QWidget *(Quenlo &main, int counter)>;

// Makes factory the one that creates windows of that kind; an empty factory puts the
// stand-in back.
void registerWindowFactory(WindowKind kind, WindowFactory factory);
// A new window of that kind: the registered factory's, else the stand-in.
QWidget *newWindow(WindowKind kind, Quenlo &main, int counter = 0);

inline QWidget *newBHDesignWindow(Quenlo &main, int counter) { return newWindow(WindowKind::BHDesign, main, counter); }
inline QWidget *newSWDesignWindow(Quenlo &main, int counter) { return newWindow(WindowKind::SWDesign, main, counter); }
inline QWidget *newHZDesignWindow(Quenlo &main, int counter) { return newWindow(WindowKind::HZDesign, main, counter); }
inline QWidget *newZoneManageWindow(Quenlo &main) { return newWindow(WindowKind::ZoneManage, main); }
inline QWidget *newAvgBlockWindow(Quenlo &main) { return newWindow(WindowKind::AvgBlock, main); }
inline QWidget *newHPEditWindow(Quenlo &main) { return newWindow(WindowKind::HPEdit, main); }
inline QWidget *newDiffusivityCalcWindow(Quenlo &main) { return newWindow(WindowKind::DiffusivityCalc, main); }
inline QWidget *newEqvHoursCalcWindow(Quenlo &main) { return newWindow(WindowKind::EqvHoursCalc, main); }
inline QWidget *newPumpPowerCalcWindow(Quenlo &main) { return newWindow(WindowKind::PumpPowerCalc, main); }
inline QWidget *newImport1Window(Quenlo &main) { return newWindow(WindowKind::Import1, main); }
frmBrowser *newBrowserWindow(Quenlo &main);

// The project report option dialog of File > Print, which the reports library registers
// (registerReportDialogs()): shown over parent with `preselected` chosen, it returns 0
// concise, 1 detailed or kOptionCancelled. Until one is registered nothing can be chosen,
// and askReportOption answers kOptionCancelled.
using ReportOptionDialog = std::function<int(QWidget *parent, int preselected)>;
void registerReportOptionDialog(ReportOptionDialog dialog);
int askReportOption(QWidget *parent, int preselected);

} // namespace quenlo
