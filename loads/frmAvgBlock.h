#pragma once
// The average block loads window: the loads of the whole building as one block zone
// (design-day gains by period, full-load hours, days per week), the design entering
// water temperatures and loop flow, and one representative heat pump from the library
// rated at those conditions. A design window linked to it takes the block zone over.
//
// The window implements LoadsForm, so the shared zone operations (loads/modLoads.h), the
// main window and the design windows reach it by member name; its controls carry the
// names those operations address (element i of a control array is "Name_i").
//
// Values are stored in English units; the boxes show and take metric values when
// MetricCheck is set. Every rewrite of an input by the window itself (load, activation,
// unit switch, opening a file, a reset value) happens under settingUnits, so no stored
// value drifts through its rounded display and nothing is marked unsaved by it.

#include "loads_core/frmAvgBlockRating.h"
#include "loads/loadsWindow.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quenlo {

class Quenlo;

class frmAvgBlock : public LoadsWindow
{
    Q_OBJECT
public:
    // main: the main window whose registry the window uses; null for a window standing
    // on its own (tests). The window loads at once (Form_Load).
    explicit frmAvgBlock(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmAvgBlock() override;

    // ---- MetricForm / LoadsForm identity
    QString formName() const override { return QLatin1String(kAvgBlockFormName); }
    int titleResource() const override { return 1030; }
    // The unit switch: every box and unit caption shown again in the new system; the
    // stored values do not change.
    void MetricCheck_Click() override;

    // ---- Lifecycle
    void Form_Load() override;
    void InitializeVariables() override;
    // Runs each time the window becomes the active child window.
    void activated() override;

    // ---- Design conditions
    void SetFluidsTabbedPaneVariables() override;
    void SetFluidsTabbedPaneSwitchVariables() override;
    void SetLoadsTabbedPaneSwitchVariables() override;

    // ---- Heat pump lists and selection
    void InitializeHeatPumpLists() override;
    void SetUpLoadsSeriesList(const QString &mfg) override;
    void showLoadsPumps(int zone) override;
    void displayZone(int i) override;
    void LOSelectCommand_Click() override;
    void LOMfgCombo_Click() override;
    void LOSeriesCombo_Click() override;
    void LOSelectPumpCommand_Click() override;
    void LOCancelCommand_Click() override;

    // ---- Rating, re-rating, details and clearing
    // Rates `units` units of p for zone `zone` and shows it. Fewer than one unit (or more
    // than a 16-bit count) is refused: one unit is rated and the units boxes show 1.
    void SetPumpValues(const std::shared_ptr<pump> &p, int units, int zone) override;
    void LOUpdatePumpsCommand_Click() override;
    void LODetailsCommand_Click() override;
    void LOReturnCommand_Click() override;
    void LOClearPumpsCommand_Click() override;

    // ---- Zone files
    void LOOpenZoneFile(bool fileCheck, const QString &directory, const QString &file) override;
    void LOImportCommand_Click() override;

    // ---- Loads panel buttons
    void LONewCommand_Click();
    void LOClearCommand_Click();

protected:
    // For a window whose hooks (messages, dialogs) a subclass replaces: the subclass calls
    // Form_Load itself once it is constructed.
    struct DeferLoad
    { };
    frmAvgBlock(Quenlo *main, QWidget *parent, DeferLoad);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- building the window
    void buildUi();
    QWidget *buildConditions();
    QWidget *buildFileButtons();
    void connectHandlers();
    // Sizes the window to show everything, captions and the zone included.
    void fitToContents();

    // ---- helpers
    void showSelectedZone();
    void showZoneAndUnits(int zone);
    // Reads series file `file` into row k, showing the reader's message on failure.
    bool readSeries(const QString &file, int k);
    // The pump in row k, column i, or null outside the row's pumps.
    std::shared_ptr<pump> rowPump(int k, int i) const;
    bool rowHoldsSeries(int k, const QString &mfgName, const QString &seriesName) const;
    void readActiveSeriesIntoRow(int k);
    // The number of units a units box holds; 1 (and the box shows "1") for a count below
    // one or beyond a 16-bit whole number.
    int unitsFromBox(QLineEdit *box);

    // ---- design condition handlers
    void inletTempChanged(int i);
    void inletTempConfirmed(int i, bool enterKey);
    void flowRateChanged();
    void flowRateConfirmed(bool enterKey);

    // ---- load entry
    void partLoadEdited() override { m_plfEdited = true; }
    // A new part-load factor rates the block pump again.
    void partLoadLeft(bool rewritten) override;
    void zoneListClicked();

    // An input of the design conditions or a part-load factor was edited since it took
    // the focus: leaving it re-rates and marks the zone unsaved.
    bool m_conditionsEdited = false;
    bool m_plfEdited = false;

    // ---- controls of its own (the panel's are in LoadsPanel)
    QLabel *Picture1 = nullptr;
};

} // namespace quenlo
