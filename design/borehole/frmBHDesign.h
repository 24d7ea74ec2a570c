#pragma once
// The vertical borehole design window: the designer enters the fluid, soil, pipe and
// borehole data, presses Calculate and reads the required bore length, the fluid
// temperatures, capacities and efficiencies in English or metric units. A slider can
// hand part of the cooling peak to a supplemental cooling tower.
//
// Every value is kept in English units (frmBHDesignCalc.h); the pages convert only what
// they show and what is typed. Code that rewrites inputs does so under settingUnits, so
// no stored value drifts through its rounded display.

#include "design/borehole/bhInputs.h"
#include "design/borehole/bhProjectFile.h"
#include "design/borehole/frmBHDesignCalc.h"
#include "design/common/designWindowOf.h"
#include "design/common/fluidPage.h"
#include "design/common/resultsFrame.h"

#include <QColor>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace quenlo {

struct BoreholeReportInput;

class BoreholePipePage;
class LoadsForm;
class ProjectInfoPage;
class HybridTowerPanel;
class PumpPowerPage;
class SoilPage;
class Quenlo;

// The borehole records, files and texts the shared design window steps go through.
struct BoreholeWindowTraits
{
    using Inputs = BoreholeDesignInputs;
    using Results = BoreholeDesignResults;
    using Tower = HybridTowerState;
    using Project = BoreholeProject;
    using Defaults = BoreholeDefaults;
    static constexpr auto kPenalty = &BoreholeDesignResults::temperaturePenalty;
    static constexpr auto kLength = &BoreholeDesignResults::lengths;
    static constexpr auto defaultsPath = &boreholeDefaultsPath;
    static constexpr auto loadProject = &loadBoreholeProject;
    static constexpr auto saveProject = &saveBoreholeProject;
    static constexpr auto loadDefaults = &loadBoreholeDefaults;
    static constexpr auto saveDefaults = &saveBoreholeDefaults;
    static constexpr char kDefaultsNotSaved[] = "New borehole designs keep the defaults they had.";
    static constexpr bool kCheckTakenInletTemps = true;
};

class frmBHDesign : public DesignWindowOf<BoreholeWindowTraits>
{
    Q_OBJECT
public:
    // main: the main window whose registry and menus the window follows; null for a window
    // standing on its own (tests). The window starts from the defaults of a new design.
    explicit frmBHDesign(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmBHDesign() override;

    // ---- DesignForm
    DesignKind designKind() const override { return DesignKind::Borehole; }
    // Prints the design report the main window's PrintOption names (0 concise, 1
    // detailed); any other option prints nothing.
    void Print_Click() override;

    // ---- files (qnvbh.ini is the defaults file)
    BoreholeProject projectValues() const override;
    BoreholeDefaults defaultsValues() const override;
    // The window's state as the design report prints it.
    BoreholeReportInput reportInput() const;

    // ---- Design values
    bool hybridOn() const;
    // The zones' loads and ton-hours of the last calculateLoadTonHours.
    const LoadTonHours &loadTonHours() const { return m_loadTonHours; }

    // ---- Procedures
    // The Calculate button: sizes the bore field and shows the results.
    void CACalculateCommand_Click();
    void calculateLoadTonHours();
    // The borehole thermal resistance from the pipe, bore and grout inputs.
    void calculateResistance();
    // g: the mode that does not govern (1 when cooling governs, 0 when heating does).
    void showGoverningMode(int g);

    // Colours of the results panel.
    static QColor staleColour() { return QColor(247, 233, 217); }
    static QColor coolingColour() { return ResultsFrame::coolingColour(); }
    static QColor heatingColour() { return ResultsFrame::heatingColour(); }
    static QColor greyColour() { return ResultsFrame::greyColour(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    FluidPage &fluidPage() const override { return *m_fluidPage; }
    // Redisplays every value in the window's unit system; stored values do not change.
    void showUnits() override;

private:
    // ---- building the pages
    void buildUi();
    QWidget *buildCalculatePage();
    QWidget *buildPatternPage();

    // ---- helpers
    std::span<const Zone> activeZones() const;
    void showAllPages() override;
    void readBackShownInputs() override;
    void resetToDefaults() override;
    void applyProject(const BoreholeProject &project, const QString &path) override;
    void applyDefaults(const BoreholeDefaults &defaults) override;
    // The text the fluid type shows (what the files store beside the type's index).
    QString fluidNameShown() const;

    // ---- results panel and the tower (Calculate page)
    void calculate();
    void showResultCaptions();
    void showResultValues();
    TowerContext towerContext() const;

    // ---- pattern page
    void showPatternCaptions();
    void showPatternUnits();
    void patternRowsChanged(int i);
    void patternRowsLostFocus(int i);
    void separationChanged();
    void separationLostFocus();
    void writeSeparation();
    void proposeSeparation();
    void boresPerLoopChanged();
    void boresPerLoopLostFocus();
    void predictionTimeChanged();
    void predictionTimeLostFocus();

    LoadTonHours m_loadTonHours;

    // ---- controls (objectName as the control, element i of an array as Name_i)
    QWidget *BHPicture = nullptr;
    QTabWidget *BHTabs = nullptr;

    // Calculate page
    ResultsFrame *m_resultsFrame = nullptr;
    std::array<QLabel *, 3> CATotalLengthLabel{}, CABoreholeLengthLabel{}, CABoreholeNumberLabel{}, CAUnitInletLabel{},
        CAUnitOutletLabel{}, CATotalCapacityLabel{}, CAPeakLoadLabel{}, CAPeakDemandLabel{}, CAPumpCOPLabel{},
        CASystemCOPLabel{}, CAFlowRateLabel{}, CASoilTempChangeLabel{};
    HybridTowerPanel *m_towerPanel = nullptr;
    QPushButton *CACalculateCommand = nullptr;

    // Fluid and Soil pages (shared with the other design windows)
    FluidPage *m_fluidPage = nullptr;
    SoilPage *m_soilPage = nullptr;

    // U-tube page: the shared pipe frame with the bore, grout and U-tube frames
    BoreholePipePage *m_pipePage = nullptr;

    // Pattern page
    std::array<QGroupBox *, 5> PAFrame{};
    std::array<QLabel *, 2> PARowsLabel{};
    std::array<QLineEdit *, 2> PAPatternRowsText{};
    QLabel *PASeparationLabel = nullptr, *PASeparationUnitsLabel = nullptr, *PABoresPerParallelLoopLabel = nullptr,
           *PATimeLabel = nullptr, *PATimeUnitsLabel = nullptr;
    QLineEdit *PASeparationText = nullptr, *PABoresPerParallelLoopText = nullptr, *PATimeText = nullptr;

    // Extra kW page (shared with the other design windows)
    PumpPowerPage *m_pumpPowerPage = nullptr;

    // Information page
    ProjectInfoPage *m_infoPage = nullptr;
};

} // namespace quenlo
