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

#include "design/common/designWindowOf.h"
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

// The horizontal records, files and texts the shared design window steps go through.
struct HorizontalWindowTraits
{
    using Inputs = HorizontalDesignInputs;
    using Results = HorizontalDesignResults;
    using Tower = HorizontalTowerState;
    using Project = HorizontalProject;
    using Defaults = HorizontalDefaults;
    static constexpr auto kPenalty = &HorizontalDesignResults::penaltyByMode;
    static constexpr auto kLength = &HorizontalDesignResults::lengthByMode;
    static constexpr auto defaultsPath = &horizontalDefaultsPath;
    static constexpr auto loadProject = &loadHorizontalProject;
    static constexpr auto saveProject = &saveHorizontalProject;
    static constexpr auto loadDefaults = &loadHorizontalDefaults;
    static constexpr auto saveDefaults = &saveHorizontalDefaults;
    static constexpr char kDefaultsNotSaved[] = "";
    static constexpr bool kCheckTakenInletTemps = false;
};

class frmHZDesign : public DesignWindowOf<HorizontalWindowTraits>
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
    // Shows the concise or detailed report the print options chose; a failed print says so.
    void Print_Click() override;

    // ---- files (qnvhz.ini is the defaults file)
    HorizontalProject projectValues() const override;
    HorizontalDefaults defaultsValues() const override;

    // ---- procedures
    void CACalculateCommand_Click();

    static QColor staleColour() { return QColor(233, 191, 169); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    FluidPage &fluidPage() const override { return *m_fluidPage; }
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

    void resetToDefaults() override;
    void applyProject(const HorizontalProject &project, const QString &path) override;
    void applyDefaults(const HorizontalDefaults &defaults) override;
    void showAllPages() override;
    void readBackShownInputs() override;

    // ---- the input boxes
    // The input a box stands for now (the in-trench boxes change with the configuration).
    std::optional<HZInput> inputOfBox(const QLineEdit *box) const;
    double &stored(HZInput id);
    void writeInput(QLineEdit *box);
    void proposeInput(QLineEdit *box);
    void writeInputs();
    void boxChanged(QLineEdit *box);
    void boxLeft(QLineEdit *box);

    // ---- result panel and tower
    void calculate(bool hybridRun);
    void showResultCaptions();
    void showResultValues();
    void showGoverningMode(int dimMode);

    // ---- tabs
    void showConfiguration();
    // At load: the stored offset turned on as a click would (with its width checks), then
    // the stored type chosen again (a coiled loop's trench width follows its type).
    void restoreConfiguration();
    void configurationChosen(int type);
    void trenchCountChanged(int value);
    void pipeCountChanged(int value);
    void offsetClicked(bool on);
    // The width and depth rules of the trench (each adjustment told once).
    void checkTrenchWidth(std::initializer_list<double> required);
    void checkTrenchDepth();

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
