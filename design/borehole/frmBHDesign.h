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
#include "design/borehole/frmBHDesignCalc.h"
#include "shell/DesignForm.h"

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
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace quenlo {

class Quenlo;

class frmBHDesign : public QWidget, public DesignForm {
    Q_OBJECT
public:
    // main: the main window whose registry and menus the window follows; null for a window
    // standing on its own (tests). The window starts from the defaults of a new design.
    explicit frmBHDesign(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmBHDesign() override;

    // ---- DesignForm
    DesignKind designKind() const override { return DesignKind::Borehole; }
    bool MetricCheck() const override;
    void setMetricCheck(bool metric) override;
    // Redisplays every value in the window's unit system and keeps a linked loads window
    // in the same system. Stored values and the stale state do not change.
    void MetricCheck_Click() override;
    bool saveQNVFile(const QString &path) override;
    bool saveINIFile() override;
    void Print_Click() override;

    // ---- Members the zone operations, the loads windows and the files reach by name
    // True while the window writes its own inputs; every input handler then does nothing.
    bool settingUnits = false;
    int style = 0;
    QString workingZoneFile;
    QString workingZoneDirectory;
    bool workingFileCheck = false;
    bool zoneSaveCancelled = false;
    bool settingItems = false;
    bool beenHere = false;
    bool insideChange = false;
    bool updating = false;
    bool samePumpUpdated = false;
    bool returningFromDetails = false;
    bool selectingPump = false;
    ModePair temporaryInletFlow{};
    int LOPrintOption = 0;
    QString comments;

    // Replaces the zones (zoneNumber and zoneCount follow) and marks the results stale.
    void setZones(std::vector<Zone> zones);

    // ---- Design values
    const BoreholeDesignInputs &inputs() const { return m_in; }
    // Takes a whole set of inputs (a file reader, a test), shows them on every page and
    // marks the results stale.
    void setInputs(const BoreholeDesignInputs &inputs);
    const HybridTowerState &tower() const { return m_tower; }
    const BoreholeDesignResults &results() const { return m_results; }
    bool hybridOn() const { return m_hybridOn; }

    double inletTemp(int mode) const;
    double flowRate() const { return m_in.flowRate; }
    double GetTemperaturePenalty(int i) const;
    double GetL(int i) const;
    double GetGroundTemp() const { return m_in.groundTemp; }
    // The zones' loads and ton-hours of the last calculateLoadTonHours.
    const LoadTonHours &loadTonHours() const { return m_loadTonHours; }

    // ---- Procedures
    void setDesignDefaults();
    // The Calculate button: sizes the bore field and shows the results.
    void CACalculateCommand_Click();
    void calculateLoadTonHours();
    // The borehole thermal resistance from the pipe, bore and grout inputs.
    void calculateResistance();
    void markResultsStale();
    bool resultsStale() const { return m_stale; }
    // g: the mode that does not govern (1 when cooling governs, 0 when heating does).
    void showGoverningMode(int g);
    // What the window does each time it becomes the active child window.
    void Form_Activate();

    // Colours of the results panel.
    static QColor staleColour() { return QColor(247, 233, 217); }
    static QColor coolingColour() { return QColor(48, 48, 136); }
    static QColor heatingColour() { return QColor(187, 80, 80); }
    static QColor greyColour() { return QColor(0x77, 0x77, 0x77); }

    // Every message box of the window goes through this handler when one is set (tests
    // record the messages instead of blocking on them); empty restores the real boxes.
    using MessageHandler = std::function<void(const QString &text, QMessageBox::Icon icon)>;
    static void setMessageHandler(MessageHandler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Sets settingUnits for its lifetime and puts back the value it found.
    class SettingUnitsScope {
    public:
        explicit SettingUnitsScope(frmBHDesign &w) : m_w(w), m_was(w.settingUnits) { w.settingUnits = true; }
        ~SettingUnitsScope() { m_w.settingUnits = m_was; }
        SettingUnitsScope(const SettingUnitsScope &) = delete;
        SettingUnitsScope &operator=(const SettingUnitsScope &) = delete;

    private:
        frmBHDesign &m_w;
        bool m_was;
    };

    // ---- building the pages
    void buildUi();
    QWidget *buildCalculatePage();
    QWidget *buildFluidPage();
    QWidget *buildSoilPage();
    QWidget *buildPipePage();
    QWidget *buildEmptyPage(const char *name);

    // ---- helpers
    bool metric() const { return MetricCheck(); }
    bool openCall() const;
    bool linkedLoadsOpen() const;
    std::span<const Zone> activeZones() const;
    void message(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);
    void runHandler(const std::function<void()> &handler);
    void setCalculateButtonStale(bool stale);
    void setTextColour(QWidget *w, const QColor &colour);
    QLineEdit *box(BHInput id) const;
    double &stored(BHInput id);
    void writeBox(BHInput id);
    void writeText(QLineEdit *edit, const QString &text);

    // ---- results panel and the tower (Calculate page)
    void calculate();
    void resetHybridShare();
    void showResultCaptions();
    void showResultValues();
    void showTowerValues();
    TowerContext towerContext() const;
    void hybridSliderChanged(int value);
    void condenserCapacityUpDownChanged(int value);
    void coolingRangeUpDownChanged(int value);
    void towerFlowUpDownChanged(int value);
    void setUpDownMinimum(QSpinBox *upDown, double minimum);

    // ---- fluid page
    void showFluidCaptions();
    void showFluidValues();
    void showFluidType();
    void numericBoxChanged(BHInput id);
    void inletTempEnter(int mode);
    void inletTempLostFocus(int mode);
    void repairInletTemp(int mode);
    void flowRateEnter();
    void flowRateLostFocus();
    void repairFlowRate();
    enum class Push { InletEnter, InletLostFocus, FlowEnter, FlowLostFocus };
    void pushDesignConditions(Push kind, int mode);
    void specificHeatLostFocus();
    void densityLostFocus();
    void antifreezeChanged();
    void antifreezeLostFocus();
    void fluidTypeChanged(const QString &text, bool click);
    void fluidTypeLostFocus();
    void fluidTablesClicked();

    // ---- soil page
    void showSoilCaptions();
    void showSoilValues();
    void groundTempLostFocus();
    void soilConductivityLostFocus();
    void soilDiffusivityLostFocus();
    void soilCommandClicked(int index);

    // ---- U-tube page
    void showPipeCaptions();
    void showPipeUnits();
    void applyPipeOptions();
    bool pipesFitInBorehole();
    void updatePipeResistance();
    void writeDiameters();
    void pipeResistanceChanged();
    void pipeDiameterChanged(int i);
    void boreholeDiameterChanged();
    void groutConductivityChanged();
    void boreholeResistanceLostFocus();
    void pipeResistanceLostFocus();
    void pipeDiameterLostFocus(int i);
    void boreholeDiameterLostFocus();
    void groutConductivityLostFocus();
    void pipeSizeClicked(int index);
    void pipeTypeClicked(int combo, int index);
    void placementClicked(int index);
    void configurationClicked(int index);
    void pipeTablesClicked();

    // ---- link
    void showLinkLight(int index, bool on);

    QPointer<Quenlo> m_main;
    BoreholeDesignInputs m_in;
    HybridTowerState m_tower;
    BoreholeDesignResults m_results;
    LoadTonHours m_loadTonHours;
    PipeSizeTable m_pipeSizeTable{};
    bool m_hybridOn = false;
    // True while the loads window's design conditions are being taken over: the fluid page
    // then pushes nothing back.
    bool transferringLoads = false;
    bool m_stale = true;
    bool m_activating = false;
    bool m_activationHooked = false;

    // ---- controls (objectName as the control, element i of an array as Name_i)
    QWidget *BHPicture = nullptr;
    QTabWidget *BHTabs = nullptr;

    // Calculate page
    QGroupBox *CATitleFrame = nullptr;
    std::array<QLabel *, 2> CATopLabel{};
    std::array<QLabel *, 3> CATotalLengthLabel{}, CABoreholeLengthLabel{}, CABoreholeNumberLabel{}, CAUnitInletLabel{},
        CAUnitOutletLabel{}, CATotalCapacityLabel{}, CAPeakLoadLabel{}, CAPeakDemandLabel{}, CAPumpCOPLabel{},
        CASystemCOPLabel{}, CAFlowRateLabel{}, CASoilTempChangeLabel{};
    std::array<QLabel *, 3> CACondenserCapacityLabel{}, CACoolingTowerFlowRateLabel{}, CACoolingTowerRangeLabel{},
        CACoolingTowerHoursLabel{};
    std::array<QLabel *, 2> CAPercentHybridLabel{};
    QGroupBox *CAHybridFrame = nullptr;
    QSlider *CAHybridSlider = nullptr;
    QSpinBox *CACondenserCapacityUpDown = nullptr;
    QSpinBox *CACoolingRangeUpDown = nullptr;
    QSpinBox *CACoolingTowerFlowRateUpDown = nullptr;
    QPushButton *CACalculateCommand = nullptr;
    QCheckBox *m_metricCheck = nullptr;
    std::array<QLabel *, 9> imgLinkLight{};

    // Fluid page
    std::array<QGroupBox *, 4> FLFrame{};
    std::array<QLabel *, 2> FLInletTempLabel{}, FLdegCLabel{};
    std::array<QLineEdit *, 2> FLInletTempText{};
    QLabel *FLFlowRateLabel = nullptr, *FLFlowRateUnitsLabel = nullptr, *FLFluidTypeLabel = nullptr,
           *FLPercentLabel = nullptr, *FLSpecificHeatLabel = nullptr, *FLSpecificHeatUnitsLabel = nullptr,
           *FLDensityLabel = nullptr, *FLDensityUnitsLabel = nullptr;
    QLineEdit *FLFlowRateText = nullptr, *FLPercentAntifreezeText = nullptr, *FLSpecificHeatText = nullptr,
              *FLFluidDensityText = nullptr;
    QComboBox *FLFluidTypeCombo = nullptr;
    QSpinBox *FLPercentAntifreezeUpDown = nullptr;
    QPushButton *FLTablesButton = nullptr;

    // Soil page
    std::array<QGroupBox *, 3> SOFrame{};
    QLabel *SOGroundTempLabel = nullptr, *SOGroundTempUnitsLabel = nullptr, *SOThermalConductivityLabel = nullptr,
           *SOThermalConductivityUnitsLabel = nullptr, *SOThermalDiffusivityLabel = nullptr,
           *SOThermalDiffusivityUnitsLabel = nullptr;
    QLineEdit *SOGroundTempText = nullptr, *SOThermalConductivityText = nullptr, *SOThermalDiffusivityText = nullptr;
    std::array<QPushButton *, 2> SOSoilCommand{};

    // U-tube page
    std::array<QGroupBox *, 7> PIFrame{};
    QLabel *PIThermalResistanceLabel = nullptr, *PIThermalResistanceUnitsLabel = nullptr,
           *PIPipeResistanceUnitsLabel = nullptr, *PIBoreholeDiameterLabel = nullptr,
           *PIBoreholeDiameterUnitsLabel = nullptr, *PIGroutConductivityLabel = nullptr,
           *PIGroutThermalConductivityUnitsLabel = nullptr;
    QLineEdit *PIThermalResistanceText = nullptr, *PIPipeResistanceText = nullptr, *PIBoreholeDiameterText = nullptr,
              *PIGroutConductivityText = nullptr;
    std::array<QLabel *, 4> PIPipeResistanceLabel{};
    std::array<QComboBox *, 2> PIPipeResistanceCombo{};
    QComboBox *PIPipeDiameterCombo = nullptr;
    std::array<QLabel *, 2> PIPipeDiameterLabel{}, PIPipeDiameterUnitsLabel{};
    std::array<QLineEdit *, 2> PIPipeDiameterText{};
    QPushButton *PIPipeTablesCommand = nullptr;
    std::array<QRadioButton *, 2> PIConfigurationOption{};
    std::array<QRadioButton *, 3> PIPlacementOption{};
    std::array<QLabel *, 5> imgBore{};

    static MessageHandler s_messageHandler;
};

} // namespace quenlo
