#pragma once
// A headless loads window for the shared loads operations: plain widgets named as the
// real windows name their controls, the LoadsForm members, and scripted answers to every
// question and file dialog. It holds every control of both windows, so a test can check
// that the average block variant leaves the zone manager's controls alone.

#include "loads/modLoads.h"
#include "shell/LoadsForm.h"
#include "shell/ShellState.h"
#include "tests/support/prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace quenlo::test {

// The control arrays of the loads panel: name and number of elements.
struct ControlArray
{
    const char *name;
    int first;
    int last;
};

inline const char *const kButtons[]
    = {"LONewCommand",        "LOOpenCommand",       "LOSaveCommand",          "LOPrintCommand",
       "LOClearCommand",      "LOImportCommand",     "LOCopyCommand",          "LORemoveCommand",
       "LORenumberCommand",   "LOSummaryCommand",    "LOAutoSelectAllCommand", "LOUpdatePumpsCommand",
       "LODetailsCommand",    "LOClearPumpsCommand", "LOSelectCommand",        "LOSelectPumpCommand",
       "LOCancelCommand",     "LOReturnCommand",     "LOAutoSelectCommand",    "LOReturnFromSummaryCommand",
       "LOEqvHoursCommand_0", "LOEqvHoursCommand_1"};
inline const char *const kFrames[] = {"LODesignLoadsFrame", "LOSpecificationsFrame", "LODetailsFrame", "LOSelectFrame",
                                      "LOInletAirFrame",    "LOInletWaterFrame",     "LOZoneFrame"};
inline const char *const kLabels[] = {"LONoLoadsEnteredLabel", "LOWorkingZoneLabel", "LOSummaryPicture"};
inline const ControlArray kLabelArrays[] = {{"LOLoadsLabel", 0, 2},          {"LOTimeOfDayLabel", 0, 4},
                                            {"LOGainsLabel", 0, 3},          {"LODaysperWeekLabel", 0, 1},
                                            {"LOPumpNameLabel", 0, 1},       {"LOHeatCoolLabel", 0, 1},
                                            {"LOSpecLabel", 0, 4},           {"LODetailsLabel", 0, 11},
                                            {"LOInletLoadsLabel", 0, 9},     {"LOInletLoadsUnitsLabel", 0, 7},
                                            {"LONumberOfUnitsLabel", 0, 1},  {"LOPeakDemandLabel", 2, 2},
                                            {"LOPeakLoadPeriodLabel", 2, 2}, {"LOPeakLoadLabel", 2, 2},
                                            {"LOTotalCapacityLabel", 2, 2},  {"LOPumpCOPLabel", 2, 2},
                                            {"LOSummaryLabel", 0, 14},       {"LOTopLabel", 0, 1}};
inline const char *const kTexts[] = {"LOPumpNameText", "LOZoneReferenceText", "LODaysperWeekText", "LONominalFlowText"};
inline const ControlArray kTextArrays[]
    = {{"LONumberOfUnitsText", 0, 1}, {"LOHoursText", 0, 1},    {"LOPowerText", 0, 1},
       {"LOCOPText", 0, 1},           {"LOPLFText", 0, 1},      {"LOGainsText", 0, 7},
       {"LOCapacityText", 0, 1},      {"LOFlowRateText", 0, 1}, {"LOInletLoadsTempText", 0, 3},
       {"LOInletLoadsFlowText", 0, 3}};

class FakeLoadsWindow : public QWidget, public LoadsForm
{
public:
    explicit FakeLoadsWindow(const QString &formName) : m_formName(formName)
    {
        setObjectName(formName);
        answerPromptsByWindow<FakeLoadsWindow>();
        auto *layout = new QVBoxLayout(this);
        auto add = [&](QWidget *w, const QString &name) {
            w->setObjectName(name);
            layout->addWidget(w);
        };
        for (const char *name : kButtons)
            add(new QPushButton(this), QLatin1String(name));
        for (const char *name : kFrames)
            add(new QGroupBox(this), QLatin1String(name));
        for (const char *name : kLabels)
            add(new QLabel(this), QLatin1String(name));
        for (const ControlArray &a : kLabelArrays)
            for (int i = a.first; i <= a.last; ++i)
                add(new QLabel(this), controlName(a.name, i));
        for (const char *name : kTexts)
            add(new QLineEdit(this), QLatin1String(name));
        for (const ControlArray &a : kTextArrays)
            for (int i = a.first; i <= a.last; ++i)
                add(new QLineEdit(this), controlName(a.name, i));
        add(new QCheckBox(this), QStringLiteral("LOCustomPumpCheck"));
        m_list = new QListWidget(this);
        add(m_list, QStringLiteral("LOZoneList"));

        // A new window: only New enabled, the zone panel hidden.
        for (const char *name : kButtons)
            button(name)->setEnabled(false);
        button("LONewCommand")->setEnabled(true);
        control("LOZoneFrame")->setVisible(false);

        // The window's own list handling: a selection shows the first selected zone.
        QObject::connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
            const QList<QListWidgetItem *> selected = m_list->selectedItems();
            if (selected.isEmpty())
                return;
            try {
                ShowZone(m_list->row(selected.first()), *this);
                ++listShows;
            } catch (const std::exception &) {
                ++listShowFailures;
            }
        });
        // Change handlers see settingUnits, as the window's own handlers do.
        QObject::connect(lineEdit("LOGainsText_0"), &QLineEdit::textChanged, this,
                         [this] { settingUnitsInChange.push_back(settingUnits); });
    }

    // ---- LoadsForm
    QString formName() const override { return m_formName; }
    void displayZone(int i) override { ShowZone(i, *this); }
    int titleResource() const override { return isZoneManager() ? 1031 : 1030; }
    bool MetricCheck() const override { return m_metric; }
    void setMetricCheck(bool metric) override
    {
        if (metric == m_metric)
            return;
        m_metric = metric;
        MetricCheck_Click();
    }
    void MetricCheck_Click() override { ApplyLoadsUnitLabels(*this); }
    // The window procedures the shared operations call are only recorded.
    void SetFluidsTabbedPaneVariables() override { record("SetFluidsTabbedPaneVariables"); }
    void SetFluidsTabbedPaneSwitchVariables() override { record("SetFluidsTabbedPaneSwitchVariables"); }
    void SetHeatPumpTabbedPaneSwitchVariables() override { record("SetHeatPumpTabbedPaneSwitchVariables"); }
    void SetLoadsTabbedPaneSwitchVariables() override { record("SetLoadsTabbedPaneSwitchVariables"); }
    void InitializeHeatPumpLists() override { record("InitializeHeatPumpLists"); }

    QMessageBox::StandardButton onQuestion(const QString &text, const QString &title, QMessageBox::StandardButtons,
                                           QMessageBox::Icon icon)
    {
        questions << text;
        questionTitles << title;
        questionIcons.push_back(icon);
        // An unscripted question is a test failure: answer Cancel and let the test see it.
        return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
    }
    void onMessage(const QString &text, QMessageBox::Icon) { messages << text; }
    QString chooseZoneFile(ZoneDialogKind kind, const ZoneDialogStart &start) override
    {
        dialogKinds.push_back(kind);
        dialogStarts.push_back(start);
        return dialogPaths.isEmpty() ? QString() : dialogPaths.takeFirst();
    }
    ShellState *shellState() const override { return &shell; }

    // ---- Test access
    QWidget *control(const char *name) const { return loadsControl(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return qobject_cast<QPushButton *>(control(name)); }
    QLineEdit *lineEdit(const char *name) const { return qobject_cast<QLineEdit *>(control(name)); }
    QString caption(const char *name) const { return controlCaption(control(name)); }
    bool enabled(const char *name) const { return control(name)->isEnabled(); }
    bool shown(const char *name) const { return control(name)->isVisibleTo(this); }
    QListWidget *list() const { return m_list; }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < m_list->count(); ++i)
            texts << m_list->item(i)->text();
        return texts;
    }
    int selectedRow() const
    {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        return selected.size() == 1 ? m_list->row(selected.first()) : -1;
    }
    void select(int row) { m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect); }

    mutable ShellState shell;
    QList<QMessageBox::StandardButton> answers;
    QStringList questions;
    QStringList questionTitles;
    std::vector<QMessageBox::Icon> questionIcons;
    QStringList messages;
    QStringList dialogPaths;
    std::vector<ZoneDialogKind> dialogKinds;
    std::vector<ZoneDialogStart> dialogStarts;
    QStringList calls;
    std::vector<bool> settingUnitsInChange;
    int listShows = 0;
    int listShowFailures = 0;

private:
    void record(const char *procedure) { calls << QLatin1String(procedure); }

    QString m_formName;
    bool m_metric = false;
    QListWidget *m_list = nullptr;
};

} // namespace quenlo::test
