#pragma once
// What every design window does alike: it is a DesignForm widget inside the main window;
// its handlers run under a guard that turns an error into a message; it rewrites its own
// inputs under settingUnits; its activation does not re-enter; it shows the link lights,
// switches units on MetricCheck, and asks its closing step before it closes. A window
// derives from DesignWindow and writes only its pages, its Calculate and its files.

#include "shell/DesignForm.h"
#include "shell/widgetHelpers.h"

#include <QColor>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quenlo {

namespace report {
struct Document;
}
class Quenlo;

class DesignWindow : public QWidget, public DesignForm
{
    // The shared pages run their handlers under the window's guard and unit system.
    friend class DesignPage;

public:
    // ---- DesignForm
    bool MetricCheck() const override;
    // Sets MetricCheck; a change runs MetricCheck_Click.
    void setMetricCheck(bool metric) override;
    // The re-entry guard around activated().
    void Form_Activate() final;

    // True while the window writes its own inputs; every input handler then does nothing.
    bool settingUnits = false;

    // The results shown are not those of the present inputs (the Calculate button says so).
    bool resultsStale() const { return m_stale; }
    void markResultsStale() { setCalculateButtonStale(true); }

protected:
    // main: the main window whose registry, menus and dialogs the window follows; null for
    // a window standing on its own (tests).
    explicit DesignWindow(Quenlo *main, QWidget *parent = nullptr);
    // Detaches the pages from their boxes again, for a window whose own destructor did not.
    ~DesignWindow() override;

    // What the window does each time it becomes the active child window.
    virtual void activated() = 0;
    // The closing step: false keeps the window open.
    virtual bool closingStep() = 0;
    // Runs the closing step under the handler guard; an error keeps the window open.
    void closeEvent(QCloseEvent *event) override;

    Quenlo *mainWindow() const;
    bool metric() const { return MetricCheck(); }
    // The main window is opening a project into this window (its openCall).
    bool openCall() const;

    // ---- messages and the handler guard (through the main window's message boxes, or the
    // prompt hook for a window on its own)
    void message(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);
    QMessageBox::StandardButton ask(const QString &text, const QString &title, QMessageBox::StandardButtons buttons,
                                    QMessageBox::Icon icon);
    void runHandler(const std::function<void()> &handler);

    // ---- controls the base owns
    // The "Metric On/Off" check box (objectName MetricCheck); its toggle runs
    // MetricCheck_Click under the guard. Set its start state with setMetricQuietly.
    QCheckBox *metricCheck() const { return m_metricCheck; }
    void setMetricQuietly(bool metric);
    // The row of link lights imgLinkLight_0..8.
    QWidget *newLinkLights();
    void showLinkLight(int index, bool on);
    // The Calculate button: it wears staleColour while the results are stale (filling its
    // background from then on when fillBackground is set).
    void setCalculateButton(QPushButton *button, const QColor &staleColour, bool fillBackground = false);
    void setCalculateButtonStale(bool stale);
    // Raises the MDI frame of a window above the others, without activating it.
    void raiseWindow(QWidget *window) const;
    // Writing a box, by the rule of the kit's pages (designPage.h): writeText keeps the
    // stored value as given (under settingUnits); proposeText writes a value the window
    // sets itself, so the box's change rule stores what reads back from the text (also
    // when the box already showed it); readBack does that for the text a box shows (a
    // new window's defaults).
    void writeText(QLineEdit *edit, const QString &text) { setTextGuarded(settingUnits, edit, text); }
    void proposeText(QLineEdit *edit, const QString &text) { setTextProposed(settingUnits, edit, text); }
    void readBack(QLineEdit *edit) { readBackShownText(settingUnits, edit); }
    // The Print command: the report the main window's print option chose (1 detailed, 0
    // concise; any other prints nothing) in a preview; a report that fails says so.
    void printReport(const std::function<report::Document(bool detailed)> &build);
    // Shows a failed file step's reason; returns ok.
    bool reportFileStep(bool ok, const QString &error);
    // The Pipe Tables button: the locale's pipe table page in the browser window.
    void openPipeTables();
    // For the destructor: the controls go after the window's own state and must not call
    // back into it.
    void detachChildren();

    QPointer<Quenlo> m_main;

private:
    QCheckBox *m_metricCheck = nullptr;
    std::array<QLabel *, 9> m_linkLights{};
    bool m_activating = false;
    QPushButton *m_calculateButton = nullptr;
    QColor m_staleColour;
    bool m_fillStaleBackground = false;
    bool m_stale = true;
};

} // namespace quenlo
