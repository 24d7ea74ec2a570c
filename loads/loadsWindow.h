#pragma once
// What every loads window (the average block window, the zone manager) does alike: it is
// a LoadsForm widget inside the main window; its handlers run under a guard that turns an
// error into a message; its activation does not re-enter; it switches units on its
// MetricCheck; and it closes only after the zone save question, unlinking the design
// windows it fed. A loads window derives from LoadsWindow and writes its own panel.

#include "shell/LoadsForm.h"
#include "shell/widgetHelpers.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace quenlo {

class Quenlo;

class LoadsWindow : public QWidget, public LoadsForm
{
public:
    bool MetricCheck() const override;
    // Sets MetricCheck; a change runs MetricCheck_Click.
    void setMetricCheck(bool metric) override;
    // The re-entry guard around activated().
    void Form_Activate() final;
    // The first selected item of the zone list, or -1.
    int selectedZone() const;

protected:
    // main: the main window whose registry the window uses; null for a window standing on
    // its own (tests).
    explicit LoadsWindow(Quenlo *main, QWidget *parent = nullptr);

    // What the window does each time it becomes the active child window.
    virtual void activated() = 0;
    // CheckForSave under the guard; a window that closes unlinks its design windows.
    void closeEvent(QCloseEvent *event) override;

    bool metric() const { return MetricCheck(); }
    void runHandler(const std::function<void()> &handler);
    // The selected zone, or null; its pump, made when it has none.
    Zone *selectedZoneRecord();
    MiniPump *selectedPump();
    // Writes a text into one of the window's own inputs without its change handling.
    void writeGuarded(QLineEdit *box, const QString &text) { setTextGuarded(settingUnits, box, text); }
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
