#pragma once
// The surface water design window: coils or slinky loops laid in a water body. Its pages
// show and edit a SurfaceWaterDesignInputs record (English units; metric only on screen),
// Calculate runs calculateSurfaceWaterDesign on the zones of the linked loads window, and
// the project and defaults files go through swProjectFile.

#include "design/common/designWindowOf.h"
#include "design/common/fluidPage.h"
#include "design/surfacewater/frmSWDesignCalc.h"
#include "design/surfacewater/swInputs.h"
#include "design/surfacewater/swProjectFile.h"

#include <QColor>

#include <array>
#include <span>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quenlo {

class ProjectInfoPage;
class SurfaceWaterFluidPage;
class PumpPowerPage;

// The surface water records, files and texts the shared design window steps go through.
struct SurfaceWaterWindowTraits
{
    using Inputs = SurfaceWaterDesignInputs;
    using Results = SurfaceWaterDesignResults;
    using Tower = NoTower;
    using Project = SurfaceWaterProject;
    using Defaults = SurfaceWaterDefaults;
    static constexpr auto defaultsPath = &surfaceWaterDefaultsPath;
    static constexpr auto loadProject = &loadSurfaceWaterProject;
    static constexpr auto saveProject = &saveSurfaceWaterProject;
    static constexpr auto loadDefaults = &loadSurfaceWaterDefaults;
    static constexpr auto saveDefaults = &saveSurfaceWaterDefaults;
    static constexpr char kDefaultsNotSaved[] = "New surface water designs keep the defaults they had.";
    static constexpr bool kCheckTakenInletTemps = true;
};

class frmSWDesign : public DesignWindowOf<SurfaceWaterWindowTraits>
{
    Q_OBJECT
public:
    explicit frmSWDesign(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmSWDesign() override;

    DesignKind designKind() const override { return DesignKind::SurfaceWater; }
    void Print_Click() override;

    // ---- files (qnvsw.ini is the defaults file)
    SurfaceWaterProject projectValues() const override;
    SurfaceWaterDefaults defaultsValues() const override;

    void CACalculateCommand_Click();

    static QColor staleColour() { return QColor(0xC9, 0xC9, 0xE8); }
    static QColor notConvergedColour() { return QColor(0xFF, 0xC0, 0xFF); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void activated() override;
    FluidPage &fluidPage() const override;
    void showUnits() override;
    MetricForm *loadsUnits() const override;
    // The linked loads window is open, or held by a window on its own (tests).
    bool loadsWindowThere() const;

private:
    void buildUi();
    QWidget *buildResults();
    QWidget *buildSoilPage();
    QWidget *buildPipingPage();
    QWidget *buildWaterPage();
    QWidget *buildPumpPowerPage();
    // One numeric box of a page with its caption and its unit caption.
    struct BoxRow;
    QLineEdit *addBox(SWInput id);
    void addRows(QGridLayout *grid, std::span<const BoxRow> rows, int first);

    void resetToDefaults() override;
    void applyProject(const SurfaceWaterProject &project, const QString &path) override;
    void applyDefaults(const SurfaceWaterDefaults &defaults) override;
    void showAllPages() override;
    void readBackShownInputs() override;
    void showUnitCaptions();
    void showBoxes();

    double &stored(SWInput id);
    QLineEdit *box(SWInput id) const { return m_boxes[std::size_t(id)]; }
    void writeBox(SWInput id);
    void rewriteBox(SWInput id); // after a replaced entry or one left at 0
    void proposeBox(SWInput id);
    void numericChanged(SWInput id);
    void numericLostFocus(SWInput id);
    void numericEnter(SWInput id);
    void zeroMeansFreezing(SWInput id, double &value);
    void showCorrectedSoilTemps();
    void recomputeSoil();

    void soilTypeChosen(const QString &text);
    void dayChanged(int mode);
    void dayLostFocus(int mode);
    void parallelCircuitsLostFocus(int mode);
    void headerLinesChanged(int header);
    void headerLinesLostFocus(int header);
    void enableBranch(bool on);
    void applyHeaderExclusion();
    void circuitStyleClicked(int style);

    void showResultCaptions();
    void showResultValues();
    void showGoverningMode(int index);

    std::array<bool, 2> m_notConverged{};

    QTabWidget *SWTabs = nullptr;
    QPushButton *CACalculateCommand = nullptr;
    std::array<QLineEdit *, kSWInputCount> m_boxes{};
    std::array<std::array<QLabel *, 3>, kSWResultCount> m_resultLabels{};
    std::array<QLabel *, 3> CATopLabel{};
    std::vector<std::pair<QWidget *, std::array<int, 2>>> m_unitCaptions; // metric, English text
    QComboBox *SOSoilTypeCombo = nullptr;
    QComboBox *WASurfaceWaterTypeCombo = nullptr;
    QComboBox *PILoopPipeSizeCombo = nullptr;
    std::array<QComboBox *, 2> PIHeaderPipeSizeCombo{};
    std::array<QLineEdit *, 2> SODayText{}, SOCorrectedTempText{}, PIParallelLoopsText{}, PIHeaderNumberText{};
    QRadioButton *PICoilOption = nullptr;
    QRadioButton *PISlinkyOption = nullptr;
    ProjectInfoPage *m_infoPage = nullptr;
    PumpPowerPage *m_pumpPage = nullptr;
    SurfaceWaterFluidPage *m_fluidPage = nullptr;
};

} // namespace quenlo
