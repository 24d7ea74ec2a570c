#pragma once
// What every loads window (the average block window, the zone manager) does alike: it is
// a LoadsForm widget inside the main window; its handlers run under a guard that turns an
// error into a message; its activation does not re-enter; it switches units on its
// MetricCheck; and it closes only after the zone save question, unlinking the design
// windows it fed. Its loads panel (loads/loadsPanel.h) is built and handled here for both.

#include "loads/loadsPanel.h"
#include "shell/LoadsForm.h"
#include "shell/widgetHelpers.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace quenlo {

class Quenlo;

class LoadsWindow : public QWidget, public LoadsForm, protected LoadsPanel
{
public:
    bool MetricCheck() const override;
    // Sets MetricCheck; a change runs MetricCheck_Click.
    void setMetricCheck(bool metric) override;
    // The re-entry guard around activated().
    void Form_Activate() final;
    // The design window designLinkID takes the loads again before design `id` pushes its own.
    void TransferCall(int id) override;
    int checkZoneFile() override { return askZoneFileSave(); }
    // The zone save question; a Yes whose save is then cancelled or fails keeps the window
    // and its zones.
    bool CheckForSave() override;
    void LOSaveCommand_Click() override;
    // The first selected item of the zone list, or -1.
    int selectedZone() const;
    // The Open button: the closing save question, then the Open dialog.
    void LOOpenCommand_Click();
    void LOEqvHoursCommand_Click(int index) { eqvHoursCommand(index); }
    void LOPrintCommand_Click() { printZones(); }

protected:
    // main: the main window whose registry the window uses; null for a window standing on
    // its own (tests).
    LoadsWindow(Quenlo *main, QWidget *parent, const LoadsPanelRules &rules);

    // The first steps of Form_Load: the heat pump lists and the start values, then the
    // locale's fonts.
    void loadLists();
    // Nothing to save, print or import into before there is a zone.
    void disableZoneCommands();
    // Room for the longer unit caption of each unit label, whichever system is shown, so a
    // switch of units cuts none of them.
    void reserveUnitCaptionWidths();
    // What the window does each time it becomes the active child window.
    virtual void activated() = 0;
    // CheckForSave under the guard; a window that closes unlinks its design windows.
    void closeEvent(QCloseEvent *event) override;

    bool metric() const { return MetricCheck(); }
    void runHandler(const std::function<void()> &handler);
    // Connects what the panel's controls do alike in both windows (the file, equivalent
    // hours and pump buttons, the makers' and series lists, the typed boxes and their
    // leaving), each under the handler guard; the window's event filter hands focus-out to
    // panelBoxLeft.
    void connectPanel();
    // Runs the leaving of an hours or number box; false when `watched` is none of them.
    bool panelBoxLeft(const QObject *watched);
    using LoadsPanel::selectedPump;
    using LoadsPanel::selectedZoneRecord;
    using LoadsPanel::writeGuarded;
    // The "Metric On/Off" check box (objectName MetricCheck); its toggle runs
    // MetricCheck_Click under the guard.
    QCheckBox *metricCheck() const { return m_metricCheck; }
    // Sets the check box without running the unit switch (the start state).
    void setMetricQuietly(bool metric);

    // The project save's zone question (checkZoneFile): kAnswerNo with nothing unsaved,
    // kAnswerYes after Yes (a save then cancelled or failed marks the save cancelled),
    // kAnswerCancel after Cancel.
    int askZoneFileSave();
    // The equivalent-hours buttons: 0 opens the calculator; 1 takes the values of the
    // calculator or of the monthly importer, asking for the source when both are open and
    // for the mode when the calculator gives them.
    void eqvHoursCommand(int index);
    // Print: the zone report chosen in the report options dialog, of the zones in use.
    void printZones();

    QPointer<Quenlo> m_main;

private:
    QCheckBox *m_metricCheck = nullptr;
    bool m_activating = false;
};

} // namespace quenlo
