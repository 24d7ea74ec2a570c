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
#include "design/common/fluidPage.h"
#include "design/common/linkedDesignWindow.h"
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

class frmBHDesign : public LinkedDesignWindow
{
    Q_OBJECT
public:
    // main: the main window whose registry and menus the window follows; null for a window
    // standing on its own (tests). The window starts from the defaults of a new design.
    explicit frmBHDesign(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmBHDesign() override;

    // ---- DesignForm
    DesignKind designKind() const override { return DesignKind::Borehole; }
    // Writes the project file (atomically); false, with the reason shown, when it failed.
    bool saveQNVFile(const QString &path) override;
    // Writes the program folder's qnvbh.ini from the design inputs; false, with the
    // reason shown, when it failed.
    bool saveINIFile() override;
    // Prints the design report the main window's PrintOption names (0 concise, 1
    // detailed); any other option prints nothing.
    void Print_Click() override;

    // Reads a project file into the window and links it again to the loads window the
    // project names (re-opening its zone file there). A file that cannot be read whole
    // changes nothing: the error is shown and false returned.
    bool readProjectFile(const QString &path);
    // Reads the program folder's qnvbh.ini over the design inputs; false, with the error
    // shown and nothing changed, when it cannot be read whole.
    bool readINIFile();
    // The project and defaults files' values for the window's present state.
    BoreholeProject projectValues() const;
    BoreholeDefaults defaultsValues() const;
    // The window's state as the design report prints it.
    BoreholeReportInput reportInput() const;

    // ---- Design values
    const BoreholeDesignInputs &inputs() const { return m_in; }
    // Takes a whole set of inputs (a file reader, a test), shows them on every page and
    // marks the results stale.
    void setInputs(const BoreholeDesignInputs &inputs);
    const HybridTowerState &tower() const { return m_tower; }
    const BoreholeDesignResults &results() const { return m_results; }
    bool hybridOn() const;

    double inletTemp(int mode) const;
    double flowRate() const { return m_in.flowRate; }
    double GetTemperaturePenalty(int i) const;
    double GetL(int i) const;
    double GetGroundTemp() const { return m_in.groundTemp; }
    // The zones' loads and ton-hours of the last calculateLoadTonHours.
    const LoadTonHours &loadTonHours() const { return m_loadTonHours; }

    // ---- Procedures
    // Every input and result of a new design; then the defaults file's design inputs when
    // the program folder holds one.
    void setDesignDefaults();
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
    void takeDesignConditions(const LinkedConditions &conditions) override;
    LinkedConditions designConditions() const override { return {m_in.inletTemp, m_in.flowRate}; }
    // Redisplays every value in the window's unit system; stored values do not change.
    void showUnits() override;

private:
    // ---- building the pages
    void buildUi();
    QWidget *buildCalculatePage();
    QWidget *buildPatternPage();

    // ---- helpers
    std::span<const Zone> activeZones() const;
    // Every page's captions and values, under the guard.
    void showAllPages();
    // The defaults of a new window without the defaults file.
    void resetToDefaults();
    // Takes a project read from `path`: names the window after the file, shows every
    // page and links the window again to the project's loads window.
    void applyProject(const BoreholeProject &project, const QString &path);
    // The text the fluid type shows (what the files store beside the type's index).
    QString fluidNameShown() const;

    // ---- results panel and the tower (Calculate page)
    void calculate();
    void showResultCaptions();
    void showResultValues();
    TowerContext towerContext() const;

    // ---- fluid page (the shared page; the window pushes its conditions to its loads window)
    using Push = FluidPage::Push;
    void pushDesignConditions(Push kind, int mode);

    // ---- pattern page
    void showPatternCaptions();
    void showPatternUnits();
    void patternRowsChanged(int i);
    void patternRowsLostFocus(int i);
    void separationChanged();
    void separationLostFocus();
    void writeSeparation();
    void boresPerLoopChanged();
    void boresPerLoopLostFocus();
    void predictionTimeChanged();
    void predictionTimeLostFocus();

    BoreholeDesignInputs m_in;
    HybridTowerState m_tower;
    BoreholeDesignResults m_results;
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
