#pragma once
// One function per child window class: the only place that names the class the main
// window creates. A window that is still a stand-in (placeholderWindows.h) is replaced
// by changing the body of its function to create the real class.
//
// Every function returns a new window without a parent; the main window puts it in the
// MDI area. A design window's constructor may read counter (its registry slot) and the
// main window's openCall, which are set when it is created.

class QWidget;

namespace quenlo {

class Quenlo;
class frmBrowser;

QWidget *newBHDesignWindow(Quenlo &main, int counter);
QWidget *newSWDesignWindow(Quenlo &main, int counter);
QWidget *newHZDesignWindow(Quenlo &main, int counter);
QWidget *newZoneManageWindow(Quenlo &main);
QWidget *newAvgBlockWindow(Quenlo &main);
QWidget *newHPEditWindow(Quenlo &main);
QWidget *newDiffusivityCalcWindow(Quenlo &main);
QWidget *newEqvHoursCalcWindow(Quenlo &main);
QWidget *newPumpPowerCalcWindow(Quenlo &main);
QWidget *newImport1Window(Quenlo &main);
frmBrowser *newBrowserWindow(Quenlo &main);

} // namespace quenlo
