#pragma once
// The horizontal design window: a ground loop of pipes laid in a row of parallel trenches,
// straight or as coiled loops. The designer enters the fluid, soil, piping, trench and pump
// power data, presses Calculate and reads the trench and pipe lengths, the fluid
// temperatures, capacities and efficiencies in English or metric units. A slider can hand
// part of the cooling peak to a supplemental cooling tower.
//
// Every value is kept in English units (frmHZDesignCalc.h); the pages convert only what
// they show and what is typed. Code that rewrites inputs does so under settingUnits, so no
// stored value drifts through its rounded display.

#include "design/common/linkedDesignWindow.h"
#include "design/horizontal/frmHZDesignCalc.h"
#include "design/horizontal/hzInputs.h"
#include "design/horizontal/hzProjectFile.h"

#include <QColor>

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace quenlo {

class FluidPage;
class HorizontalSoilPage;
class PipePage;
class HybridTowerPanel;
class ResultsFrame;
class ProjectInfoPage;
class PumpPowerPage;
class Quenlo;

class frmHZDesign : public LinkedDesignWindow
{
    Q_OBJECT
public:
    // main: the main window whose registry and menus the window follows; null for a window
    // standing on its own (tests). A window the main window opens a project into reads that
    // project; any other starts from the defaults (and the defaults file).
    explicit frmHZDesign(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmHZDesign() override;

    // ---- DesignForm
    DesignKind designKind() const override { return DesignKind::Horizontal; }
    bool saveQNVFile(const QString &path) override;
    bool saveINIFile() override;
    // Shows the concise or detailed report the print options chose; a failed print says so.
    void Print_Click() override;

    // Reads a project file into the window (and links it again to the project's loads
    // window); a file that cannot be read whole changes nothing and is reported.
    bool readProjectFile(const QString &path);
    // Reads qnvhz.ini over the design inputs; false, reported, when it cannot be read whole.
    bool readINIFile();
    HorizontalProject projectValues() const;
    HorizontalDefaults defaultsValues() const;

    // ---- values
    const HorizontalDesignInputs &inputs() const { return m_in; }
    // Takes a whole set of inputs (a test), shows them and marks the results stale.
    void setInputs(const HorizontalDesignInputs &inputs);
    const HorizontalTowerState &tower() const { return m_tower; }
    const HorizontalDesignResults &results() const { return m_results; }

    double inletTemp(int mode) const { return m_in.inletTemp.at(std::size_t(mode)); }
    double GetTemperaturePenalty(int i) const { return m_results.penaltyByMode.at(std::size_t(i)); }
    double GetL(int i) const { return m_results.lengthByMode.at(std::size_t(i)); }
    double GetGroundTemp() const { return m_in.groundTemp; }

    // ---- procedures
    void setDesignDefaults();
    void CACalculateCommand_Click();

    static QColor staleColour() { return QColor(233, 191, 169); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void takeDesignConditions(const LinkedConditions &conditions) override;
    LinkedConditions designConditions() const override { return {m_in.inletTemp, m_in.flowRate}; }
    void showUnits() override;
    MetricForm *loadsUnits() const override;

private:
    // ---- pages
    void buildUi();
    QWidget *buildCalculatePage();
    QWidget *buildSoilCorrections();
    QWidget *buildConfigurationPage();
    // A label, box and unit label row for an input box on a grid.
    QLineEdit *addInputRow(QGridLayout *grid, int row, const QString &boxName, QLabel *&caption, QLabel *&units);

    void resetToDefaults();
    void applyProject(const HorizontalProject &project, const QString &path);
    void showAllPages();

    // ---- the input boxes
    // The input a box stands for now (the in-trench boxes change with the configuration).
    std::optional<HZInput> inputOfBox(const QLineEdit *box) const;
    double &stored(HZInput id);
    void writeInput(QLineEdit *box);
    void writeInputs();
    void boxChanged(QLineEdit *box);
    void boxLeft(QLineEdit *box);
    void pushDesignConditions();

    // ---- result panel and tower
    void calculate(bool hybridRun);
    void showResultCaptions();
    void showResultValues();
    void showGoverningMode(int dimMode);

    // ---- tabs
    void showConfiguration();
    void configurationChosen(int type);
    void trenchCountChanged(int value);
    void pipeCountChanged(int value);
    void offsetClicked(bool on);
    // The width and depth rules of the trench (each adjustment told once).
    void checkTrenchWidth(std::initializer_list<double> required);
    void checkTrenchDepth();

    HorizontalDesignInputs m_in;
    HorizontalTowerState m_tower;
    HorizontalDesignResults m_results;

    // Input boxes by objectName.
    std::map<QString, QLineEdit *> m_boxes;

    QTabWidget *HZTabs = nullptr;
    // Calculate page
    ResultsFrame *m_resultsFrame = nullptr;
    std::map<QString, std::array<QLabel *, 3>> m_rows; // result rows by control name
    QPushButton *CACalculateCommand = nullptr;
    HybridTowerPanel *m_towerPanel = nullptr;
    FluidPage *m_fluidPage = nullptr;
    HorizontalSoilPage *m_soilPage = nullptr;
    // Piping page
    PipePage *m_pipePage = nullptr;
    // Configuration page
    std::array<QRadioButton *, 5> PAConfigurationOption{};
    std::array<QLabel *, 5> m_configurationPictures{};
    QLabel *m_diagram = nullptr;
    std::array<QSpinBox *, 2> PAConfigurationUpDown{};
    std::array<QLabel *, 4> PAInTrenchConfigurationLabel{};
    std::array<QLabel *, 3> PAInTrenchConfigurationUnitsLabel{};
    std::array<QLabel *, 3> PASeparationUnitsLabel{};
    QLabel *PASeparationCountLabel = nullptr; // PASeparationLabel_4
    QCheckBox *PAOffsetCheck = nullptr;
    // Unit labels by box
    std::map<QString, QLabel *> m_units;

    ProjectInfoPage *m_infoPage = nullptr;
    PumpPowerPage *m_pumpPowerPage = nullptr;
};

} // namespace quenlo
