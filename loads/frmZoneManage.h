#pragma once
// The zone manager: the loads window for real buildings. Any number of zones, each with
// its design-day loads by period and mode, hours, days and its own heat pump rated at the
// window's design water conditions; the active heat pump series that automatic selection
// picks from; the zone summary; zone files, load imports and the zone reports.
//
// Tab 0 (Heat Pumps) holds the active series and the design load-side temperatures, tab 1
// (Loads) the zones. The numeric work (rating, selection, update, summary, design water
// rules) is in frmZoneManageRating.h, frmZoneManageSummary.h and frmZoneManageWater.h.
// Values are stored in English units; every rewrite of an input by the window itself
// happens under settingUnits, so showing a zone stores nothing and marks nothing unsaved.

#include "loads/frmZoneManageRating.h"
#include "loads/frmZoneManageWater.h"
#include "loads/loadsWindow.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace quenlo {

class frmZoneManage : public LoadsWindow
{
    Q_OBJECT
public:
    explicit frmZoneManage(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmZoneManage() override;

    QString formName() const override { return QLatin1String(kZoneManageFormName); }
    int titleResource() const override { return 1031; }

    // ---- Lifecycle and units
    void Form_Load() override;
    void InitializeVariables() override;
    void activated() override;
    void MetricCheck_Click() override;
    void SetFluidsTabbedPaneVariables() override;
    void SetFluidsTabbedPaneSwitchVariables() override;

    // ---- Heat pump tab
    void InitializeHeatPumpLists() override;
    void SetHeatPumpTabbedPaneSwitchVariables() override;
    void readPumps(const QString &file, int k) override;
    void HPManufacturerCombo_Click();
    void HPSeriesCombo_Click();

    // ---- Zones, rating and selection
    void displayZone(int i) override;
    void SetPumpValues(const std::shared_ptr<pump> &p, int units, int zone) override;
    int AutoFindBestPump() override;
    void LOAutoSelectCommand_Click() override;
    void LOAutoSelectAllCommand_Click() override;
    void LOUpdatePumpsCommand_Click() override;
    void LOSelectCommand_Click() override;
    void showLoadsPumps(int zone) override;
    void SetUpLoadsSeriesList(const QString &mfg) override;
    void LOMfgCombo_Click() override;
    void LOSeriesCombo_Click() override;
    void LOSelectPumpCommand_Click() override;
    void LOCancelCommand_Click() override;
    void LODetailsCommand_Click() override;
    void LOReturnCommand_Click() override;
    void LOClearPumpsCommand_Click() override;
    // Summary pressed: shows the summary, or hides it when shown (rebuilds it instead
    // while settingUnits is set).
    void LOSummaryCommand_Click();
    void LOReturnFromSummaryCommand_Click();

    // ---- Files, imports, transfers, print
    void LOOpenZoneFile(bool fileCheck, const QString &directory, const QString &file) override;
    void LOImportCommand_Click() override;

protected:
    // For a window whose hooks (messages, dialogs) a subclass replaces: the subclass calls
    // Form_Load itself once it is constructed.
    struct DeferLoad
    { };
    frmZoneManage(Quenlo *main, QWidget *parent, DeferLoad);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildHeatPumpTab();
    QWidget *buildLoadsTab();
    QWidget *buildSummary();
    void connectHandlers();

    // Marks the zones unsaved when there is a zone.
    void markUnsaved();
    void showSelectedZone();
    PumpRatingConditions ratingConditions() const;
    std::vector<std::shared_ptr<PumpList>> manufacturers() const;
    // Manufacturer index of a combo entry (" " + name), or -1.
    int manufacturerOfEntry(const QString &entry) const;
    void FillHeatPumpTabSeries(const QString &entry);
    void FillHeatPumpTabPumps();
    void ApplyHeatPumpTabCaptions();
    void refreshSummaryIfShown();
    // Reopened after a pump was selected: the maker and series last shown, read into row 1
    // again. False when that series is not in the library any more.
    bool showLastSeries(int zone);
    // The maker and series index of the active series in the library, if it is there.
    std::optional<std::pair<int, int>> activeSeriesPlace() const;
    // The active series read into pump row k.
    void readActiveSeriesIntoRow(int k);
    // The eight load-side temperature and flow boxes of the details.
    void setLoadSideBoxesEnabled(bool enabled);
    void selectRow(int i);

    // ---- handlers of typed values (the loads panel's are in LoadsPanel)
    void unitsChanged(int index);
    void loadInletChanged(int k);
    void loadInletLeft(int k);
    void designWaterChangedAt(int i);
    void designWaterFinishedAt(int i, DesignWaterFinish how, bool focusOnPumpList);

    QTabWidget *tabLoads = nullptr;
    // Heat pump tab
    std::array<QGroupBox *, 6> HPFrame{};
    QComboBox *HPManufacturerCombo = nullptr;
    QComboBox *HPSeriesCombo = nullptr;
    QListWidget *HPPumpList = nullptr;
    std::array<QLabel *, 4> HPLoadInletLabel{};
    std::array<QLineEdit *, 4> HPLoadInletText{};
    std::array<QLabel *, 4> HPLoadInletUnitsLabel{};

    // Loads tab (the loads panel's controls are in LoadsPanel)
    QPushButton *LOCopyCommand = nullptr;
    QPushButton *LORemoveCommand = nullptr;
    QPushButton *LORenumberCommand = nullptr;
    QPushButton *LOSummaryCommand = nullptr;
    QPushButton *LOAutoSelectAllCommand = nullptr;
    QPushButton *LOUpdatePumpsCommand = nullptr;

    // Summary
    QWidget *LOSummaryPicture = nullptr;
    std::array<QListWidget *, 2> LOZoneSummaryList{};
    std::array<QLabel *, 15> LOSummaryLabel{};
    std::array<QLabel *, 2> LOTopLabel{};
    std::array<QLabel *, 3> LOTotalCapacityLabel{};
    std::array<QLabel *, 3> LOPeakLoadLabel{};
    std::array<QLabel *, 3> LOPeakDemandLabel{};
    std::array<QLabel *, 3> LOPumpCOPLabel{};
    std::array<QLabel *, 3> LOPeakLoadPeriodLabel{};
    QPushButton *LOReturnFromSummaryCommand = nullptr;
};

} // namespace quenlo
