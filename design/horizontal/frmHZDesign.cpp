/*
 * Runs the horizontal ground-loop design window: it builds the tabs, keeps every input in m_in
 * (English units), and keeps the tower state and last results beside it. The shared pages get
 * references to m_in fields. The window's own boxes are found in m_boxes by objectName, and
 * inputOfBox and stored tie each box to its field; which field an in-trench box holds depends on
 * the configuration type. Typing goes through boxChanged, leaving a box through boxLeft (repair
 * and trench size checks), and Calculate through calculate, which stores the results and shows
 * them with the tower panel. Writes the window makes itself run under settingUnits so the change
 * handlers ignore them.
 */
#include "design/horizontal/frmHZDesign.h"

#include "design/common/designCore.h"
#include "design/common/designReportInput.h"
#include "design/common/fluidPage.h"
#include "design/common/pipePage.h"
#include "design/common/projectInfoPage.h"
#include "design/common/pumpPowerPage.h"
#include "design/common/resultsFrame.h"
#include "design/common/soilPage.h"
#include "design/common/towerPanel.h"
#include "design/horizontal/hzReport.h"
#include "engine/units.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "reports/ReportPreview.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/localText.h"
#include "shell/localUi.h"
#include "shell/modFun.h"
#include "shell/widgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

// One row of a page's inputs: the box, its caption and its unit labels (English, metric;
// 0 for none).
struct InputRow
{
    // Box objectName; it also keys m_boxes and m_units.
    const char *box;
    const char *caption;
    // Null when the row has no unit label; writeInputs also skips rows whose englishUnits is 0.
    const char *unitsLabel;
    int captionText;
    int englishUnits;
    int metricUnits;
};

// The ground temperature corrections the horizontal Soil page adds to the shared one.
constexpr InputRow kSoilRows[] = {
    {"SOAirTempSwingText", "SOAirTempSwingLabel", "SOSwingdegCLabel", 3312, 2206, 2205},
    {"SODayText_0", "SOSeasonLabel_0", nullptr, 3314, 0, 0},
    {"SODayText_1", "SOSeasonLabel_1", nullptr, 3313, 0, 0},
};
// The trench rows of the Configuration tab. checkTrenchDepth rewrites the _1 box and
// checkTrenchWidth the _2 box.
constexpr InputRow kTrenchRows[] = {
    {"PASeparationText_0", "PASeparationLabel_0", "PASeparationUnitsLabel_0", 5013, 3307, 3306},
    {"PASeparationText_1", "PASeparationLabel_1", "PASeparationUnitsLabel_1", 5014, 3307, 3306},
    {"PASeparationText_2", "PASeparationLabel_2", "PASeparationUnitsLabel_2", 5015, 2417, 5022},
};
// Result rows of the Calculate page: control name and caption text (with its unit kind).
enum class RowUnit { None, Length, Temperature, Power, Flow, TempChange, Cop };
// Only RowUnit::Length changes the caption, which gets the length unit in brackets. Each value's
// format is chosen by row name in showResultValues.
struct ResultRowSpec
{
    const char *name;
    int englishText;
    int metricText;
    RowUnit unit;
};
// Each row holds one value per mode, in label elements [0] (cooling) and [1] (heating), and its
// caption in [2].
constexpr ResultRowSpec kResultRows[] = {
    {"CATotalLengthLabel", 5006, 5006, RowUnit::Length},
    {"CATrenchLengthLabel", 5007, 5007, RowUnit::Length},
    {"CATrenchNumberLabel", 5005, 5005, RowUnit::None},
    {"CATotalPipeLengthLabel", 5008, 5008, RowUnit::Length},
    {"CAPipeLengthPerTrenchLabel", 5009, 5009, RowUnit::Length},
    {"CAUnitInletLabel", 2110, 2109, RowUnit::Temperature},
    {"CAUnitOutletLabel", 2112, 2111, RowUnit::Temperature},
    {"CATotalCapacityLabel", 2123, 2122, RowUnit::Power},
    {"CAPeakLoadLabel", 2114, 2113, RowUnit::Power},
    {"CAPeakDemandLabel", 2115, 2115, RowUnit::None},
    {"CAPumpCOPLabel", 9102, 2116, RowUnit::Cop},
    {"CASystemCOPLabel", 9103, 2118, RowUnit::Cop},
    {"CAFlowRateLabel", 2121, 2120, RowUnit::Flow},
    {"CASoilTempChangeLabel", 2151, 2150, RowUnit::TempChange},
};
// A trench cross-section for one configuration type: soil, the trench and its pipes.
QPixmap configurationPicture(int type, bool selected, bool offset)
{
    // Draws a 64×72 picture with the ground line at y = 10. Types 1, 2 and 4 get a trench 44 px
    // wide; the others get 16 px.
    constexpr int w = 64;
    constexpr int h = 72;
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line = selected ? Qt::black : QColor(150, 150, 150);
    p.setPen(QPen(line, 1.2));
    p.setBrush(selected ? QColor(222, 204, 170) : QColor(236, 230, 220));
    p.drawLine(2, 10, w - 2, 10); // the ground surface
    const bool wide = type == 1 || type == 2 || type == 4;
    const QRectF trench(wide ? 10 : 24, 10, wide ? w - 20 : 16, h - 14);
    p.drawRect(trench);
    p.setBrush(selected ? QColor(40, 70, 160) : QColor(170, 180, 200));
    const double r = 3.5;
    // Straight pipes: type + 1 columns in two layers, 8 and 24 px above the trench bottom. Column
    // c sits at (c+1)/(columns+1) of the width. With the offset, the upper layer shifts by half a
    // column gap: for type 1, 44/6 ≈ 7.3 px.
    if (type <= 2) {
        const int columns = type + 1;
        for (int layer = 0; layer < 2; ++layer) {
            const double shift = offset && layer == 1 ? trench.width() / (2.0 * (columns + 1)) : 0.0;
            for (int c = 0; c < columns; ++c) {
                const double x = trench.left() + trench.width() * (c + 1) / (columns + 1) + shift;
                const double y = trench.bottom() - 8 - layer * 16;
                p.drawEllipse(QPointF(x, y), r, r);
            }
        }
    } else if (type == 3) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(selected ? QColor(40, 70, 160) : QColor(170, 180, 200), 2));
        p.drawEllipse(QPointF(trench.center().x(), trench.bottom() - 20), 5, 18);
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(selected ? QColor(40, 70, 160) : QColor(170, 180, 200), 2));
        p.drawEllipse(QPointF(trench.center().x(), trench.bottom() - 8), trench.width() / 2 - 3, 4);
    }
    return pm;
}

// The spacing diagram: straight pipes [X] and [Y], or the coil's pitch [P] and diameter [D].
QPixmap diagramPicture(bool slinky, bool grey)
{
    // The bracketed letters match the in-trench captions that showConfiguration writes.
    QPixmap pm(120, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(grey ? QColor(150, 150, 150) : Qt::black, 1.2));
    if (slinky) {
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(35 + i * 18, 40), 22, 22);
        p.drawText(QPointF(48, 12), QStringLiteral("[P]"));
        p.drawText(QPointF(2, 44), QStringLiteral("[D]"));
    } else {
        p.drawEllipse(QPointF(60, 18), 6, 6);
        p.drawEllipse(QPointF(40, 58), 6, 6);
        p.drawEllipse(QPointF(80, 58), 6, 6);
        p.drawLine(60, 26, 60, 58);
        p.drawLine(40, 70, 80, 70);
        p.drawText(QPointF(64, 44), QStringLiteral("[Y]"));
        p.drawText(QPointF(52, 80), QStringLiteral("[X]"));
    }
    return pm;
}

// Some texts already end in a colon; rowsFrame collapses the resulting "::".
QString withColon(int id) { return localText(id) + u':'; }

} // namespace

// The shared Soil page with the horizontal window's temperature corrections below it.
class HorizontalSoilPage : public SoilPage
{
public:
    // Reads a leading number for temperatures, replaces conductivity with 0.75 and diffusivity
    // with 0.62, and adds a third button. buildSoilCorrections moves that button into the
    // corrections frame.
    HorizontalSoilPage(DesignWindow &window, SoilRecord record, std::function<void()> markStale)
        : SoilPage(window, record, std::move(markStale), {true, 0.75, 0.62, 3})
    { }
    QVBoxLayout *column() const { return soilColumn(); }
    QPushButton *swingTableCommand() const { return soilCommand(2); }
    // The third button takes its own caption after the base page sets the shared ones.
    void showCaptions() override
    {
        SoilPage::showCaptions();
        soilCommand(2)->setText(localText(5042));
    }
};

// The shared pipe frame inside the Piping tab's outer frame.
class HorizontalPipePage : public PipePage
{
public:
    // The shared pipe frame goes inside an outer frame with a stretch, so it stays at the top of
    // the tab.
    HorizontalPipePage(DesignWindow &window, PipeRecord record, std::function<void()> markStale)
        : PipePage(window, record, std::move(markStale), {Qt::AlignLeft | Qt::AlignVCenter, 80, true, false})
    {
        QGroupBox *outer = newFrame(QStringLiteral("PIFrame_0"));
        outer->setTitle(QStringLiteral("Pipe Size and Thermal Resistance"));
        auto *column = new QVBoxLayout(outer);
        column->addWidget(pipeFrame());
        column->addStretch(1);
        pageLayout()->addWidget(outer);
    }
};

// ====================================================================== lifecycle

frmHZDesign::frmHZDesign(Quenlo *main, QWidget *parent) : DesignWindowOf(main, parent)
{
    // The project file is read before the UI is built but applied only after it, so applyProject
    // can show values in existing controls.
    setObjectName(QStringLiteral("frmHZDesign"));
    QString projectPath;
    const std::optional<HorizontalProject> project = readOpenedProject(projectPath);
    if (m_main) {
        // The id is known before the window links or pulls loads.
        counter = m_main->state().hZ.marker();
        myID = designWindowId(DesignKind::Horizontal, counter);
    }
    setWindowTitle(localText(5001));
    buildUi();
    bool builtInDefaults = false;
    {
        // Loading the defaults happens under settingUnits, so no box handler fires while the
        // values change.
        SettingUnitsScope guard(settingUnits);
        if (project)
            resetToDefaults();
        else
            builtInDefaults = setDesignDefaults();
    }
    setMetricQuietly(m_main && m_main->metricUnits());
    if (m_main) {
        // 6630 x 7200 twips in its cascade; the count does not hold this window yet.
        const int n = cascadeStep(m_main->state().windowCounter - 1);
        // Each cascade step moves the window 300 twips right and down: step 2 places it at 1100,
        // 1100.
        setChildPlacementTwips(this, QRect(500 + 300 * n, 500 + 300 * n, 6630, 7200));
    }
    // One caption per tab in addTab order (buildUi), so the tab count must not exceed seven.
    static constexpr std::array<int, 7> kPageCaptions{2002, 2003, 2004, 3002, 5010, 2007, 2010};
    for (int i = 0; i < HZTabs->count(); ++i)
        HZTabs->setTabText(i, localText(kPageCaptions[std::size_t(i)]));
    if (project) {
        applyProject(*project, projectPath);
    } else {
        showAllPages();
        // Built-in defaults are read back from the boxes, so each stored value equals the text the
        // box shows.
        if (builtInDefaults)
            readBackShownInputs();
        // Run after showAllPages, so the configuration checks and the trench width see the values
        // already shown.
        restoreConfiguration();
        markResultsStale();
    }
    applyLocalFonts(this);
}

// Detaches child windows before the members they use are destroyed.
frmHZDesign::~frmHZDesign() { detachChildren(); }

// Every input, tower setting and result goes back to its type's defaults. The tower's range is
// then derived from cooling: outlet 95 and inlet 85 give 10.
void frmHZDesign::resetToDefaults()
{
    m_in = HorizontalDesignInputs{};
    m_tower = HorizontalTowerState{};
    m_results = HorizontalDesignResults{};
    m_tower.coolingRange = m_results.outletTempByMode[0] - m_in.inletTemp[0];
    resetProject();
}

// Runs entirely under settingUnits. showConfiguration runs before writeInputs so the in-trench
// boxes already stand for the current type when every box is written.
void frmHZDesign::showAllPages()
{
    SettingUnitsScope guard(settingUnits);
    showResultCaptions();
    showResultValues();
    m_pipePage->showCaptions();
    showConfiguration();
    m_fluidPage->showCaptions();
    m_fluidPage->showValues();
    m_soilPage->showCaptions();
    m_soilPage->showValues();
    m_pumpPowerPage->showCaptions();
    m_pumpPowerPage->showUnits();
    writeInputs();
    m_infoPage->showInformation();
}

// Only in-trench boxes that inputOfBox maps are read back. For a coiled loop, _2 maps to nothing
// and is skipped.
void frmHZDesign::readBackShownInputs()
{
    // The tabs in the order the window fills them; on the Configuration tab the boxes the
    // configuration type shows.
    m_fluidPage->readBackShown();
    m_soilPage->readBackShown();
    for (const InputRow &row : kSoilRows)
        readBack(m_boxes.at(QLatin1String(row.box)));
    m_pipePage->readBackShown();
    for (const char *name : {"PATimeText", "PASeparationText_0", "PASeparationText_1", "PASeparationText_2",
                             "PAInTrenchConfigurationText_0", "PAInTrenchConfigurationText_1",
                             "PAInTrenchConfigurationText_2"})
        if (QLineEdit *box = m_boxes.at(QLatin1String(name)); inputOfBox(box))
            readBack(box);
    m_pumpPowerPage->readBackShown();
}

// ====================================================================== files

HorizontalProject frmHZDesign::projectValues() const
{
    // The project carries the link to the loads window along with the inputs, tower state and
    // results.
    HorizontalProject p;
    putProjectLink(p);
    p.inputs = m_in;
    p.tower = m_tower;
    p.results = m_results;
    return p;
}

// The defaults file holds the inputs, the outlet temperatures and the active series, but no tower
// state.
HorizontalDefaults frmHZDesign::defaultsValues() const
{
    HorizontalDefaults d;
    d.inputs = m_in;
    d.outletTempByMode = m_results.outletTempByMode;
    d.activeSeries = activeSeries;
    return d;
}

// The pump's own motor efficiency (element 0) comes from the file, while the tower pump's and
// fan's (1 and 2) stay as they were.
void frmHZDesign::applyDefaults(const HorizontalDefaults &d)
{
    // The trench count, the extra power and the tower's motors are not in the defaults file.
    const int trenches = m_in.trenchCount;
    const ExtraPower power = m_in.pumpPower;
    const std::array<double, 3> motors = m_in.pumpMotorEfficiency;
    m_in = d.inputs;
    m_in.trenchCount = trenches;
    m_in.pumpPower = power;
    m_in.pumpMotorEfficiency[1] = motors[1];
    m_in.pumpMotorEfficiency[2] = motors[2];
    m_results.outletTempByMode = d.outletTempByMode;
    activeSeries = d.activeSeries;
    // The tower's range follows the design conditions read.
    m_tower.coolingRange = m_results.outletTempByMode[0] - m_in.inletTemp[0];
}

// Loads selection and saving are reset, since they belong to the link restored below.
void frmHZDesign::applyProject(const HorizontalProject &p, const QString &path)
{
    takeProjectFile(path, localText(5001));

    m_in = p.inputs;
    m_tower = p.tower;
    m_results = p.results;
    takeProjectLink(p);
    loadsSelectedZone = 0;
    loadsSaveEnabled = false;

    showAllPages();
    restoreConfiguration();
    // The mode whose loop is longer governs. A longer cooling length (mode 0) gives dimMode 1, and
    // the tower panel reads that as cooling governing. Equal lengths change nothing.
    if (m_results.lengthByMode[0] > m_results.lengthByMode[1])
        showGoverningMode(1);
    else if (m_results.lengthByMode[1] > m_results.lengthByMode[0])
        showGoverningMode(0);
    if (relinkProject(p.linkType)) {
        // The capacity is not in the project: it is the pulled zones' sum.
        m_results.totalCapacityByMode = installedCapacityOf(zonesInUse());
        // Only shown again when relinking succeeds; otherwise the capacity from the project stays.
        showResultValues();
    }
    // The results were read with their inputs, so they count as current.
    setCalculateButtonStale(false);
}

// ====================================================================== printing

void frmHZDesign::Print_Click()
{
    // The report input is built only when printing asks, so it uses the values current at that
    // time.
    printReport([this](bool detailed) {
        const HorizontalReportInput in{
            shownControls(*this), projectInfo(), metric(), m_in.groundTemp, m_results.penaltyByMode,
            designReportLink(linkedLoads())};
        return buildHorizontalReport(detailed, in);
    });
}

// ====================================================================== building the pages

void frmHZDesign::buildUi()
{
    // Tabs are added in the order that kPageCaptions follows.
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(metricCheck());
    top->addStretch();
    top->addWidget(newLinkLights());
    layout->addLayout(top);
    HZTabs = named(new QTabWidget, QStringLiteral("HZTabs"));
    layout->addWidget(HZTabs);
    HZTabs->addTab(buildCalculatePage(), QString());
    m_fluidPage = new FluidPage(*this,
                                {m_in.inletTemp, m_in.flowRate, m_in.fluidType, m_in.fluidName, m_in.antifreezePercent,
                                 m_in.fluidSpecificHeat, m_in.fluidDensity},
                                [this] { markResultsStale(); }, {true, false});
    // Design conditions pushed from the Fluid page go to pushDesignConditions with their kind and
    // mode.
    m_fluidPage->setPushHandler([this](FluidPage::Push kind, int mode) { pushDesignConditions(kind, mode); });
    HZTabs->addTab(m_fluidPage, QString());
    m_soilPage = new HorizontalSoilPage(*this, {m_in.groundTemp, m_in.soilConductivity, m_in.soilDiffusivity},
                                        [this] { markResultsStale(); });
    // Inserted before the column's last item, the button row, so the corrections sit above the
    // buttons. m_soilPage must exist first because buildSoilCorrections takes its swing table
    // button.
    m_soilPage->column()->insertWidget(m_soilPage->column()->count() - 1, buildSoilCorrections());
    HZTabs->addTab(m_soilPage, QString());
    m_pipePage = new HorizontalPipePage(
        *this,
        {m_in.pipeSize, m_in.pipeType, m_in.flowRegime, m_in.pipeDiameter, m_in.pipeResistance, m_in.pipeArrangement},
        [this] { markResultsStale(); });
    HZTabs->addTab(m_pipePage, QString());
    HZTabs->addTab(buildConfigurationPage(), QString());
    m_pumpPowerPage
        = new PumpPowerPage(*this, {m_in.pumpPower, m_in.pumpMotorEfficiency}, [this] { markResultsStale(); });
    HZTabs->addTab(m_pumpPowerPage, QString());
    m_infoPage = new ProjectInfoPage(m_info, comments, settingUnits);
    HZTabs->addTab(m_infoPage, QString());

    // Must come after every page is built: only boxes already in m_boxes get the focus filter and
    // the change handler. Each lambda captures its own box.
    for (auto &[name, box] : m_boxes) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, b = box] { runHandler([this, b] { boxChanged(b); }); });
    }
    resize(780, 620);
}

QLineEdit *frmHZDesign::addInputRow(QGridLayout *grid, int row, const QString &boxName, QLabel *&caption,
                                    QLabel *&units)
{
    // Registering the box under its name is what lets inputOfBox, writeInputs and the handlers
    // find it.
    QLineEdit *box = newBox(boxName, 80);
    m_boxes[boxName] = box;
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    // A null unit label leaves column 2 empty.
    if (units)
        grid->addWidget(units, row, 2);
    return box;
}

namespace {

// A page of input rows in one frame; captions are set from the table.
QGroupBox *rowsFrame(const QString &frameName, const QString &title, std::span<const InputRow> rows, QGridLayout *&grid,
                     std::map<QString, QLabel *> &units,
                     const std::function<void(QGridLayout *, int, const InputRow &, QLabel *, QLabel *)> &add)
{
    // Unit labels are keyed by box name, so writeInputs can match them back to their table row.
    QGroupBox *frame = newFrame(frameName);
    frame->setTitle(title);
    grid = new QGridLayout(frame);
    int r = 0;
    for (const InputRow &row : rows) {
        QLabel *caption = newLabel(QLatin1String(row.caption),
                                   withColon(row.captionText).replace(QLatin1String("::"), QLatin1String(":")));
        QLabel *unit = row.unitsLabel ? newLabel(QLatin1String(row.unitsLabel)) : nullptr;
        if (unit)
            units[QLatin1String(row.box)] = unit;
        add(grid, r++, row, caption, unit);
    }
    return frame;
}

} // namespace

QWidget *frmHZDesign::buildCalculatePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_resultsFrame = new ResultsFrame;
    for (const ResultRowSpec &spec : kResultRows)
        m_rows[QLatin1String(spec.name)] = m_resultsFrame->addRow(spec.name);
    m_resultsFrame->setHighlightedRow("CATrenchLengthLabel");
    m_resultsFrame->keepRowColours("CASoilTempChangeLabel");
    CACalculateCommand = named(new QPushButton, QStringLiteral("CACalculateCommand"));
    setCalculateButton(CACalculateCommand, staleColour(), true);
    m_resultsFrame->addWidgetRow(CACalculateCommand);
    connect(CACalculateCommand, &QPushButton::clicked, this, [this] { CACalculateCommand_Click(); });
    layout->addWidget(m_resultsFrame);

    // The context lambda reads the cooling (index 0) results when an up-down moves, not when the
    // panel is built. The slider's Calculate runs as a hybrid run.
    m_towerPanel = new HybridTowerPanel(
        *this, m_tower,
        [this] {
            return TowerContext{m_results.unitCOPByMode[0], m_results.tonHoursByMode[0], m_in.fluidSpecificHeat,
                                m_in.fluidDensity};
        },
        [this] { calculate(true); });
    layout->addWidget(m_towerPanel);
    layout->addStretch(1);
    return page;
}

// The swing box takes grid row 0, the shared caption row 1, and the two day boxes rows 2 and 3 (r
// + 1). The swing table button goes in row 4.
QWidget *frmHZDesign::buildSoilCorrections()
{
    // The swing, then the two days under their common caption, then the swing table button.
    QGridLayout *grid = nullptr;
    QGroupBox *frame
        = rowsFrame(QStringLiteral("SOTempCorrectionsFrame"), localText(3304), kSoilRows, grid, m_units,
                    [this](QGridLayout *g, int r, const InputRow &row, QLabel *caption, QLabel *unit) {
                        addInputRow(g, r == 0 ? 0 : r + 1, QLatin1String(row.box), caption, unit);
                    });
    grid->addWidget(newLabel(QStringLiteral("SOExtremeDayLabel"), localText(3315)), 1, 0, 1, 3);
    grid->addWidget(m_soilPage->swingTableCommand(), 4, 1, 1, 2, Qt::AlignLeft);
    return frame;
}

QWidget *frmHZDesign::buildConfigurationPage()
{
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    // The tab's frames stand inside one frame of the whole arrangement.
    QGroupBox *arrangement = newFrame(QStringLiteral("PAFrame_0"));
    arrangement->setTitle(localText(2501));
    pageLayout->addWidget(arrangement);
    auto *layout = new QVBoxLayout(arrangement);
    QGroupBox *trench = named(new QGroupBox, QStringLiteral("PAFrame_1"));
    trench->setTitle(localText(5011));
    auto *tg = new QGridLayout(trench);
    // The trench count shows in a white boxed label beside its up-down (1 to 1000), not in an
    // editable box.
    tg->addWidget(newLabel(QStringLiteral("PASeparationLabel_3"), withColon(5019)), 0, 0);
    PASeparationCountLabel = newLabel(QStringLiteral("PASeparationLabel_4"), Qt::AlignRight);
    PASeparationCountLabel->setFrameShape(QFrame::Box);
    PASeparationCountLabel->setAutoFillBackground(true);
    tint(PASeparationCountLabel, Qt::white);
    tg->addWidget(PASeparationCountLabel, 0, 1);
    PAConfigurationUpDown[0] = newUpDown(QStringLiteral("PAConfigurationUpDown_0"), 1, 1000);
    tg->addWidget(PAConfigurationUpDown[0], 0, 2);
    int r = 1;
    // Trench rows go in grid rows 1 to 3, and their unit labels are kept in both m_units and
    // PASeparationUnitsLabel.
    for (const InputRow &row : kTrenchRows) {
        QLabel *caption = newLabel(QLatin1String(row.caption), withColon(row.captionText));
        QLabel *unit = newLabel(QLatin1String(row.unitsLabel));
        m_units[QLatin1String(row.box)] = unit;
        PASeparationUnitsLabel[std::size_t(r - 1)] = unit;
        addInputRow(tg, r++, QLatin1String(row.box), caption, unit);
    }
    layout->addWidget(trench);

    QGroupBox *pipes = named(new QGroupBox, QStringLiteral("PAFrame_3"));
    pipes->setTitle(localText(5012));
    auto *pg = new QGridLayout(pipes);
    // Column t holds the picture and radio button of configuration type t.
    for (int t = 0; t <= kLastConfigurationType; ++t) {
        m_configurationPictures[std::size_t(t)] = newLabel(controlName("imgConfiguration", t), Qt::AlignCenter);
        pg->addWidget(m_configurationPictures[std::size_t(t)], 0, t);
        PAConfigurationOption[std::size_t(t)] = named(new QRadioButton, controlName("PAConfigurationOption", t));
        pg->addWidget(PAConfigurationOption[std::size_t(t)], 1, t, Qt::AlignHCenter);
        connect(PAConfigurationOption[std::size_t(t)], &QRadioButton::clicked, this,
                [this, t] { runHandler([this, t] { configurationChosen(t); }); });
    }
    m_diagram = newLabel(QStringLiteral("PADiagramPicture_1"), Qt::AlignCenter);
    pg->addWidget(m_diagram, 2, 0, 4, 2);
    PAOffsetCheck = named(new QCheckBox(localText(5035)), QStringLiteral("PAOffsetCheck"));
    pg->addWidget(PAOffsetCheck, 2, 2, 1, 3);
    // The three in-trench rows go in grid rows 3 to 5. Cell (3,3) also gets the pipe-count label
    // and up-down; showConfiguration shows either box 0 (coiled loops) or the count (straight
    // pipes), never both.
    for (int i = 0; i < 3; ++i) {
        PAInTrenchConfigurationLabel[std::size_t(i)] = newLabel(controlName("PAInTrenchConfigurationLabel", i));
        PAInTrenchConfigurationUnitsLabel[std::size_t(i)]
            = newLabel(controlName("PAInTrenchConfigurationUnitsLabel", i));
        QLineEdit *box = newBox(controlName("PAInTrenchConfigurationText", i), 60);
        m_boxes[box->objectName()] = box;
        pg->addWidget(PAInTrenchConfigurationLabel[std::size_t(i)], 3 + i, 2);
        pg->addWidget(box, 3 + i, 3);
        pg->addWidget(PAInTrenchConfigurationUnitsLabel[std::size_t(i)], 3 + i, 4);
    }
    PAInTrenchConfigurationLabel[3] = newLabel(QStringLiteral("PAInTrenchConfigurationLabel_3"), Qt::AlignRight);
    PAInTrenchConfigurationLabel[3]->setFrameShape(QFrame::Box);
    PAInTrenchConfigurationLabel[3]->setAutoFillBackground(true);
    tint(PAInTrenchConfigurationLabel[3], Qt::white);
    // A range of 1 to 24. showConfiguration later raises the minimum and step to the column count.
    PAConfigurationUpDown[1] = newUpDown(QStringLiteral("PAConfigurationUpDown_1"), 1, 24);
    auto *count = new QHBoxLayout;
    count->addWidget(PAInTrenchConfigurationLabel[3]);
    count->addWidget(PAConfigurationUpDown[1]);
    pg->addLayout(count, 3, 3, 1, 2);
    layout->addWidget(pipes);

    QGroupBox *time = named(new QGroupBox, QStringLiteral("PAFrame_4"));
    time->setTitle(localText(2509));
    auto *timeRow = new QHBoxLayout(time);
    timeRow->addWidget(newLabel(QStringLiteral("PATimeLabel"), localText(2510)));
    QLineEdit *years = newBox(QStringLiteral("PATimeText"), 60);
    m_boxes[years->objectName()] = years;
    timeRow->addWidget(years);
    timeRow->addWidget(newLabel(QStringLiteral("PATimeUnitsLabel"), localText(2511)));
    timeRow->addStretch();
    layout->addWidget(time);
    layout->addStretch();

    connect(PAConfigurationUpDown[0], &QSpinBox::valueChanged, this,
            [this](int v) { runHandler([this, v] { trenchCountChanged(v); }); });
    connect(PAConfigurationUpDown[1], &QSpinBox::valueChanged, this,
            [this](int v) { runHandler([this, v] { pipeCountChanged(v); }); });
    connect(PAOffsetCheck, &QCheckBox::clicked, this,
            [this](bool on) { runHandler([this, on] { offsetClicked(on); }); });
    return page;
}

// ====================================================================== input boxes

std::optional<HZInput> frmHZDesign::inputOfBox(const QLineEdit *box) const
{
    // Straight pipes use _1 for the vertical and _2 for the horizontal separation; coiled loops
    // use _0 for the pitch and _1 for the diameter. The unused box maps to nothing. Every other
    // box is looked up by objectName among all HZInput fields.
    const QString name = box->objectName();
    const bool loops = isSlinky(m_in.configurationType);
    if (name == QLatin1String("PAInTrenchConfigurationText_0"))
        return loops ? std::optional(HZInput::LoopPitch) : std::nullopt;
    if (name == QLatin1String("PAInTrenchConfigurationText_1"))
        return loops ? HZInput::LoopDiameter : HZInput::VerticalSeparation;
    if (name == QLatin1String("PAInTrenchConfigurationText_2"))
        return loops ? std::nullopt : std::optional(HZInput::HorizontalSeparation);
    for (int i = 0; i < kHZInputCount; ++i) {
        const HZInputField &field = hzInputField(HZInput(i));
        if (name == QLatin1String(field.objectName))
            return field.id;
    }
    return std::nullopt;
}

// Returns a reference, so callers write the value straight into m_in. An id with no case throws.
double &frmHZDesign::stored(HZInput id)
{
    switch (id) {
    case HZInput::InletTempCooling:
        return m_in.inletTemp[0];
    case HZInput::InletTempHeating:
        return m_in.inletTemp[1];
    case HZInput::FlowRate:
        return m_in.flowRate;
    case HZInput::AntifreezePercent:
        return m_in.antifreezePercent;
    case HZInput::SpecificHeat:
        return m_in.fluidSpecificHeat;
    case HZInput::Density:
        return m_in.fluidDensity;
    case HZInput::GroundTemp:
        return m_in.groundTemp;
    case HZInput::SoilConductivity:
        return m_in.soilConductivity;
    case HZInput::SoilDiffusivity:
        return m_in.soilDiffusivity;
    case HZInput::AirTempSwing:
        return m_in.airTempSwing;
    case HZInput::WarmestDay:
        return m_in.extremeDay[0];
    case HZInput::ColdestDay:
        return m_in.extremeDay[1];
    case HZInput::OuterDiameter:
        return m_in.pipeDiameter[0];
    case HZInput::InnerDiameter:
        return m_in.pipeDiameter[1];
    case HZInput::PipeResistance:
        return m_in.pipeResistance;
    case HZInput::TrenchSeparation:
        return m_in.trenchLayout[0];
    case HZInput::TrenchDepth:
        return m_in.trenchLayout[1];
    case HZInput::TrenchWidth:
        return m_in.trenchLayout[2];
    case HZInput::VerticalSeparation:
        return m_in.pipeSeparation[0];
    case HZInput::HorizontalSeparation:
        return m_in.pipeSeparation[1];
    case HZInput::LoopPitch:
        return m_in.slinkyLoop[0];
    case HZInput::LoopDiameter:
        return m_in.slinkyLoop[1];
    case HZInput::PredictionTime:
        return m_in.predictionYears;
    case HZInput::PumpEfficiency:
        return m_in.pumpMotorEfficiency[0];
    case HZInput::TowerPumpEfficiency:
        return m_in.pumpMotorEfficiency[1];
    case HZInput::TowerFanEfficiency:
        return m_in.pumpMotorEfficiency[2];
    case HZInput::PumpInputPower:
        return m_in.pumpPower[0];
    case HZInput::PumpShaftPower:
        return m_in.pumpPower[1];
    }
    throw std::logic_error("unknown input");
}

void frmHZDesign::writeInput(QLineEdit *box)
{
    // Boxes with no input are left as they are.
    const std::optional<HZInput> id = inputOfBox(box);
    if (!id)
        return;
    writeText(box, hzShownText(*id, stored(*id), metric()));
}

void frmHZDesign::proposeInput(QLineEdit *box)
{
    // A value the window sets itself: outside settingUnits the box's change rule stores it
    // as shown (a width of 18 in shows "46" cm and is stored as 46 cm, about 18.11 in).
    if (const std::optional<HZInput> id = inputOfBox(box))
        proposeText(box, hzShownText(*id, stored(*id), metric()));
}

// Every box and unit label is written under settingUnits. The in-trench unit labels always take
// the same length unit. The pipe page's values are written last.
void frmHZDesign::writeInputs()
{
    SettingUnitsScope guard(settingUnits);
    for (auto &[name, box] : m_boxes)
        writeInput(box);
    for (auto &[name, label] : m_units) {
        for (std::span<const InputRow> rows :
             {std::span<const InputRow>(kSoilRows), std::span<const InputRow>(kTrenchRows)})
            for (const InputRow &row : rows)
                if (name == QLatin1String(row.box) && row.englishUnits != 0)
                    label->setText(localText(metric() ? row.metricUnits : row.englishUnits));
    }
    for (QLabel *unit : PAInTrenchConfigurationUnitsLabel)
        unit->setText(localText(metric() ? 5022 : 2417));
    m_pipePage->showValues();
}

// Boxes written under settingUnits are ignored.
void frmHZDesign::boxChanged(QLineEdit *box)
{
    if (settingUnits)
        return;
    const std::optional<HZInput> id = inputOfBox(box);
    if (!id)
        return;
    double &value = stored(*id);
    const HZEntry entry = hzReadEntry(*id, box->text(), metric());
    // Text that is not a number stores 0 and returns before markResultsStale. An overflow keeps
    // the stored value.
    switch (entry.status) {
    case HZEntryStatus::NotANumber:
        value = 0.0;
        return;
    case HZEntryStatus::Overflow:
        return;
    case HZEntryStatus::Accepted:
        value = entry.value;
        break;
    case HZEntryStatus::Replaced:
        // A replaced antifreeze percentage for fluid type 0 is not stored, though the results are
        // still marked stale.
        if (*id == HZInput::AntifreezePercent && m_in.fluidType == 0)
            break; // Water keeps its percentage
        value = entry.value;
        proposeText(box, hzReplacedText(*id, value, metric()));
        break;
    }
    markResultsStale();
}

void frmHZDesign::boxLeft(QLineEdit *box)
{
    const std::optional<HZInput> id = inputOfBox(box);
    if (!id)
        return;
    double &value = stored(*id);
    // A repair is stored, written back as the box's own value and marks the results stale.
    if (const std::optional<double> repaired = hzLeaveValue(*id, value, box->text())) {
        value = *repaired;
        proposeInput(box);
        markResultsStale();
    }
    const double x = m_in.pipeSeparation[1];
    const int type = m_in.configurationType;
    const bool offset = m_in.pipeOffset;
    // The width needed depends on the type: a coiled loop needs the loop diameter, one column
    // (type 0 with more than one pipe, or type 1) needs X, and type 2 needs 2X. With offset
    // layers, type 1 needs 1.5X and type 2 needs 2.5X. For type 2 with X = 10 and the offset on,
    // 20 and then 25 are checked, so a width of 22 is raised to 25.
    switch (*id) {
    case HZInput::TrenchWidth:
        if (type == 4)
            checkTrenchWidth({m_in.slinkyLoop[1]});
        if (type == 1 || (type == 0 && m_in.pipesPerTrench != 1))
            checkTrenchWidth({x});
        if (type == 2)
            checkTrenchWidth({2 * x});
        if (offset && type == 1)
            checkTrenchWidth({1.5 * x});
        if (offset && type == 2)
            checkTrenchWidth({2.5 * x});
        break;
    case HZInput::TrenchDepth:
    case HZInput::VerticalSeparation:
        checkTrenchDepth();
        break;
    case HZInput::HorizontalSeparation:
        if (type == 1)
            checkTrenchWidth({offset ? 1.5 * x : x});
        if (type == 2)
            checkTrenchWidth({offset ? 2.5 * x : 2 * x});
        break;
    case HZInput::LoopDiameter:
        checkTrenchWidth({m_in.slinkyLoop[1]});
        break;
    default:
        break;
    }
}

bool frmHZDesign::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // The window's own boxes; the Fluid page handles its boxes (and their Enter) itself.
    if (box && event->type() == QEvent::FocusOut && m_boxes.count(box->objectName())
        && m_boxes.at(box->objectName()) == box)
        runHandler([this, box] { boxLeft(box); });
    return QWidget::eventFilter(watched, event);
}

// ====================================================================== configuration

void frmHZDesign::showConfiguration()
{
    // The pipe-count up-down's minimum and step equal the column count k, so with k = 3 it steps
    // 3, 6, 9. Pipes form layers only when there are more than k; without layers the offset check
    // hides.
    const int type = std::clamp(m_in.configurationType, 0, kLastConfigurationType);
    const bool loops = isSlinky(type);
    const int k = trenchColumnCount(type);
    const int n = m_in.pipesPerTrench;
    {
        const QSignalBlocker b(PAConfigurationOption[std::size_t(type)]);
        PAConfigurationOption[std::size_t(type)]->setChecked(true);
    }
    for (int t = 0; t <= kLastConfigurationType; ++t)
        m_configurationPictures[std::size_t(t)]->setPixmap(
            configurationPicture(t, t == type, t == type && m_in.pipeOffset && t <= 2));
    {
        const QSignalBlocker b0(PAConfigurationUpDown[0]);
        const QSignalBlocker b1(PAConfigurationUpDown[1]);
        PAConfigurationUpDown[0]->setValue(m_in.trenchCount);
        PAConfigurationUpDown[1]->setSingleStep(k);
        PAConfigurationUpDown[1]->setMinimum(k);
        PAConfigurationUpDown[1]->setValue(n);
    }
    PASeparationCountLabel->setText(QString::number(m_in.trenchCount));
    PAInTrenchConfigurationLabel[3]->setText(fmt(n, u"###0"));
    // More than one layer exists only when straight pipes outnumber the columns.
    const bool layers = !loops && n > k;
    {
        const QSignalBlocker b(PAOffsetCheck);
        PAOffsetCheck->setVisible(layers);
        PAOffsetCheck->setChecked(layers && m_in.pipeOffset);
    }
    QLineEdit *box0 = m_boxes.at(QStringLiteral("PAInTrenchConfigurationText_0"));
    QLineEdit *box1 = m_boxes.at(QStringLiteral("PAInTrenchConfigurationText_1"));
    QLineEdit *box2 = m_boxes.at(QStringLiteral("PAInTrenchConfigurationText_2"));
    // A greyed row keeps its box visible but disabled and its captions grey.
    auto rowActive = [this](int row, QLineEdit *box, bool active) {
        box->setEnabled(active);
        const QColor colour = active ? Qt::black : QColor(0x7F, 0x7F, 0x7F);
        setTextColour(PAInTrenchConfigurationLabel[std::size_t(row)], colour);
        setTextColour(PAInTrenchConfigurationUnitsLabel[std::size_t(row)], colour);
    };
    if (loops) {
        PAInTrenchConfigurationLabel[0]->setText(localText(5017) + QStringLiteral(" [P]:"));
        PAInTrenchConfigurationLabel[1]->setText(localText(5018) + QStringLiteral(" [D]:"));
        box0->setVisible(true);
        PAInTrenchConfigurationUnitsLabel[0]->setVisible(true);
        PAInTrenchConfigurationLabel[3]->setVisible(false);
        PAConfigurationUpDown[1]->setVisible(false);
        for (QWidget *w : std::initializer_list<QWidget *>{PAInTrenchConfigurationLabel[2], box2,
                                                           PAInTrenchConfigurationUnitsLabel[2]})
            w->setVisible(false);
        rowActive(0, box0, true);
        rowActive(1, box1, true);
        m_diagram->setObjectName(QStringLiteral("PADiagramPicture_0"));
        m_diagram->setPixmap(diagramPicture(true, false));
    } else {
        PAInTrenchConfigurationLabel[0]->setText(withColon(5020));
        PAInTrenchConfigurationLabel[1]->setText(localText(5016) + QStringLiteral(" [Y]:"));
        PAInTrenchConfigurationLabel[2]->setText(localText(5034) + QStringLiteral(" [X]:"));
        box0->setVisible(false);
        PAInTrenchConfigurationUnitsLabel[0]->setVisible(false);
        PAInTrenchConfigurationLabel[3]->setVisible(true);
        PAConfigurationUpDown[1]->setVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{PAInTrenchConfigurationLabel[2], box2,
                                                           PAInTrenchConfigurationUnitsLabel[2]})
            w->setVisible(true);
        // The vertical separation Y applies only when there are layers.
        rowActive(1, box1, layers);
        // X applies to types 1 and 2, and to type 0 only when offset layers spread the pipes
        // sideways.
        rowActive(2, box2, type != 0 || (layers && m_in.pipeOffset));
        // One pipe in a narrow trench has no spacing, so its diagram greys.
        const bool grey = type == 0 && n <= 1;
        m_diagram->setObjectName(grey ? QStringLiteral("PADiagramPicture_2") : QStringLiteral("PADiagramPicture_1"));
        m_diagram->setPixmap(diagramPicture(false, grey));
    }
    // The in-trench boxes stand for other inputs now: show what they hold.
    SettingUnitsScope guard(settingUnits);
    for (QLineEdit *box : {box0, box1, box2})
        writeInput(box);
}

void frmHZDesign::restoreConfiguration()
{
    // The offset is applied first so its width check runs. configurationChosen with an unchanged
    // type 0 to 2 keeps the offset.
    if (m_in.pipeOffset)
        offsetClicked(true);
    configurationChosen(std::clamp(m_in.configurationType, 0, kLastConfigurationType));
    // A single layer has no offset.
    if (m_in.pipesPerTrench <= trenchColumnCount(m_in.configurationType))
        m_in.pipeOffset = false;
}

void frmHZDesign::configurationChosen(int type)
{
    // Picking the current type again keeps the pipe count and width of types 0 to 2. Types 3 and
    // up always set one pipe and their width.
    const bool changed = type != m_in.configurationType;
    const double widthBefore = m_in.trenchLayout[2];
    if (type <= 2) {
        if (changed) {
            m_in.pipesPerTrench = type + 1;
            m_in.pipeOffset = false;
            // New trench widths: 8 for type 0, X for type 1 and 2X for type 2. With X = 10, type 2
            // gives 20 and three pipes.
            m_in.trenchLayout[2] = type == 0 ? 8.0 : (type == 1 ? m_in.pipeSeparation[1] : 2 * m_in.pipeSeparation[1]);
        }
    } else {
        m_in.pipesPerTrench = 1;
        m_in.pipeOffset = false;
        m_in.trenchLayout[2] = type == 3 ? 8.0 : m_in.slinkyLoop[1];
    }
    m_in.configurationType = type;
    showConfiguration();
    // A width the type sets is the window's own; a width it leaves stays as given.
    if (m_in.trenchLayout[2] != widthBefore)
        proposeInput(m_boxes.at(QStringLiteral("PASeparationText_2")));
    // All boxes and labels are rewritten for the new type under settingUnits.
    writeInputs();
    markResultsStale();
}

void frmHZDesign::trenchCountChanged(int value)
{
    // Values set by showConfiguration under settingUnits are ignored.
    if (settingUnits)
        return;
    m_in.trenchCount = value;
    PASeparationCountLabel->setText(QString::number(value));
    markResultsStale();
}

void frmHZDesign::pipeCountChanged(int value)
{
    if (settingUnits)
        return;
    // At or below the column count there is one layer, so the offset is cleared before the
    // configuration is shown again.
    m_in.pipesPerTrench = value;
    if (value <= trenchColumnCount(m_in.configurationType))
        m_in.pipeOffset = false;
    showConfiguration();
    // Coiled loops have no layers, so their depth is not checked.
    if (!isSlinky(m_in.configurationType))
        checkTrenchDepth();
    markResultsStale();
}

void frmHZDesign::offsetClicked(bool on)
{
    m_in.pipeOffset = on;
    showConfiguration();
    // Only turning the offset on can need a wider trench: X for type 0 with more than one pipe,
    // 1.5X for type 1 and 2.5X for type 2.
    if (on) {
        const double x = m_in.pipeSeparation[1];
        const int type = m_in.configurationType;
        if (type == 0 && m_in.pipesPerTrench != 1)
            checkTrenchWidth({x});
        else if (type == 1)
            checkTrenchWidth({1.5 * x});
        else if (type == 2)
            checkTrenchWidth({2.5 * x});
    }
    markResultsStale();
}

void frmHZDesign::checkTrenchWidth(std::initializer_list<double> required)
{
    // Requirements are checked in the order given. Each one that raises the width warns and
    // rewrites the width box, so a later, larger one warns again.
    for (double width : required) {
        // A width the check set and the box read back (12 in shows "30" cm, about 11.81 in)
        // is wide enough: it is not found too narrow again.
        if (width > m_in.trenchLayout[2] && hzShownValue(HZInput::TrenchWidth, width, metric()) > m_in.trenchLayout[2]) {
            message(localText(5033), QMessageBox::Warning);
            m_in.trenchLayout[2] = width;
            proposeInput(m_boxes.at(QStringLiteral("PASeparationText_2")));
        }
    }
}

void frmHZDesign::checkTrenchDepth()
{
    const int type = m_in.configurationType;
    if (type > 2)
        return;
    // Integer division gives whole layers. With 6 pipes and a column count of 3 there are 2
    // layers, so a vertical separation of 12 needs a depth of (2 − 1) × 12 / 12 = 1.
    const int layers = m_in.pipesPerTrench / trenchColumnCount(type);
    const double depth = (layers - 1) * m_in.pipeSeparation[0] / 12.0;
    // As the width (checkTrenchWidth): a depth the check set, as its box read it back, is deep enough.
    if (depth > m_in.trenchLayout[1] && hzShownValue(HZInput::TrenchDepth, depth, metric()) > m_in.trenchLayout[1]) {
        message(localText(5036), QMessageBox::Warning);
        m_in.trenchLayout[1] = depth;
        proposeInput(m_boxes.at(QStringLiteral("PASeparationText_1")));
    }
}

// ====================================================================== Calculate

void frmHZDesign::CACalculateCommand_Click()
{
    leaveFocusedBox(this); // a value typed and not yet left counts
    // The Calculate button's own run is not a hybrid run, so the tower's share is cleared.
    runHandler([this] { calculate(false); });
}

void frmHZDesign::calculate(bool hybridRun)
{
    // The zones are taken again from the loads window at every Calculate.
    if (LoadsForm *loads = m_main ? linkedLoadsWindow(m_main->state(), *this) : linkedLoads();
        loads && !linkType.isEmpty())
        TransferLoadsVariablesIn();
    // The share is cleared before calculating, so the sizing below runs with no tower.
    if (!hybridRun) {
        // A plain Calculate gives the tower no share; the slider moves without running it.
        m_towerPanel->resetShare();
    }
    const HorizontalCalculateOutcome outcome = calculateHorizontalDesign(m_in, m_tower, zonesInUse(), hybridRun);
    // The loads arrival is animated only when there were zones with a positive load.
    if (!hybridRun && outcome.status != HorizontalCalculateStatus::NoZones
        && outcome.status != HorizontalCalculateStatus::NoPositiveLoad)
        animateLoadsArrival();
    switch (outcome.status) {
    // With no zones or no positive load, the message is shown and the results and button state
    // stay unchanged.
    case HorizontalCalculateStatus::NoZones:
    case HorizontalCalculateStatus::NoPositiveLoad:
        message(localText(2814), QMessageBox::Information);
        return;
    case HorizontalCalculateStatus::Refused:
        // The results shown are not those of the inputs shown.
        markResultsStale();
        message(outcome.refusal, QMessageBox::Warning);
        return;
    // A failed iteration reports its count, and its results are still stored and shown.
    case HorizontalCalculateStatus::IterationFailed:
        message(QStringLiteral("Calculation Failed!!  iterations=") + QString::number(outcome.results.count),
                QMessageBox::NoIcon);
        break;
    case HorizontalCalculateStatus::Sized:
        break;
    }
    m_results = outcome.results;
    // Only some configurations return a new pipe resistance; the stored one changes only then.
    if (outcome.pipeResistanceAfter)
        m_in.pipeResistance = *outcome.pipeResistanceAfter;
    if (outcome.tower)
        m_towerPanel->takeSizing(*outcome.tower);
    // Both the results frame and the tower panel are dimmed from the same governing choice.
    showGoverningMode(m_results.coolingGoverns ? 1 : 0);
    if (outcome.pipeResistanceAfter) {
        // A coiled loop's pipe resistance, computed again from the diameters, is stored as
        // its box shows it, as every computed resistance (the results are current below).
        m_pipePage->showResistance();
    } else {
        // A resistance not computed again is written under settingUnits, so the pipe page keeps
        // its stored value unchanged.
        SettingUnitsScope guard(settingUnits);
        m_pipePage->showResistance();
    }
    showResultCaptions();
    showResultValues();
    setCalculateButtonStale(false);
    // The unsized-mode warning comes after the results show, so the user sees them behind it.
    if (const QString unsized = unsizedTrenchModeMessage(outcome.unsizedLoadedMode); !unsized.isEmpty())
        message(unsized, QMessageBox::Warning);
}

void frmHZDesign::showResultCaptions()
{
    SettingUnitsScope guard(settingUnits);
    m_resultsFrame->showCaptions();
    CACalculateCommand->setText(localText(2002));
}

void frmHZDesign::showResultValues()
{
    SettingUnitsScope guard(settingUnits);
    // Captions are rewritten on each show because they change with the unit system; length rows
    // add their unit in brackets.
    const bool si = metric();
    for (const ResultRowSpec &spec : kResultRows) {
        QString caption = localText(si ? spec.metricText : spec.englishText);
        if (spec.unit == RowUnit::Length)
            caption += QStringLiteral(" (") + localText(si ? 3306 : 3307) + QStringLiteral(")");
        if (!caption.endsWith(u':'))
            caption += u':';
        m_rows.at(QLatin1String(spec.name))[2]->setText(caption);
    }
    for (int mode = 0; mode < 2; ++mode) {
        const HorizontalResultRow row = horizontalResultRow(m_in, m_tower, m_results, mode);
        auto set = [&](const char *name, const QString &text) {
            m_rows.at(QLatin1String(name))[std::size_t(mode)]->setText(text);
        };
        auto length = [&](double ft) { return fmt(si ? ft * units::kMetresPerFoot : ft, u"###0.0"); };
        auto temp = [&](double f) { return fmt(si ? units::toCelsius(f) : f, u"###0.0"); };
        auto power = [&](double kbtuh) { return fmt(si ? kbtuh * units::kKwPerKbtuh : kbtuh, u"###0.0"); };
        set("CATotalLengthLabel", length(row.totalTrenchLength));
        set("CATrenchLengthLabel", m_in.trenchCount == 0 ? QStringLiteral("0.0") : length(row.singleTrenchLength));
        set("CATrenchNumberLabel", fmt(m_in.trenchCount, u"###0"));
        set("CATotalPipeLengthLabel", length(row.totalPipeLength));
        set("CAPipeLengthPerTrenchLabel", length(row.pipePerTrench));
        set("CAUnitInletLabel", temp(row.inletTemp));
        set("CAUnitOutletLabel", temp(row.outletTemp));
        set("CATotalCapacityLabel", power(row.totalCapacity));
        set("CAPeakLoadLabel", power(row.peakLoad));
        set("CAFlowRateLabel", fmt(si ? row.systemFlow * units::kLitresPerGallon : row.systemFlow, u"###0.0"));
        // A temperature difference needs only the 5/9 factor with no offset: +3.6 °F shows as
        // +2.0. A plus sign marks warming.
        const double change = si ? row.groundChange * 5.0 / 9.0 : row.groundChange;
        set("CASoilTempChangeLabel", (change > 0 ? QStringLiteral("+") : QString()) + fmt(change, u"###0.0"));
        set("CAPeakDemandLabel", fmt(row.peakDemand, u"###0.0"));
        // In English units, the cooling COPs are shown multiplied by 3.412 (COP 4.0 shows 13.6);
        // heating and metric show the COP.
        const bool eer = mode == 0 && !si;
        set("CAPumpCOPLabel", fmt(eer ? row.unitCOP * 3.412 : row.unitCOP, u"####0.0"));
        set("CASystemCOPLabel", fmt(eer ? row.systemCOP * 3.412 : row.systemCOP, u"####0.0"));
    }
    // The tower's range minimum is the cooling outlet minus inlet of these results.
    m_towerPanel->showAll(m_results.outletTempByMode[0] - m_in.inletTemp[0]);
}

void frmHZDesign::showGoverningMode(int dimMode)
{
    // dimMode 1 tells the tower panel that cooling governs.
    m_resultsFrame->showGoverning(dimMode);
    m_towerPanel->showGoverning(dimMode == 1);
}

// ====================================================================== units

MetricForm *frmHZDesign::loadsUnits() const
{
    // Returns the linked loads window only while it is shown as LoadsHome's form, and null
    // otherwise.
    LoadsForm *loads = m_main ? linkedLoadsWindow(m_main->state(), *this) : nullptr;
    return loads && LoadsHome == loads->formWidget() ? dynamic_cast<MetricForm *>(loads) : nullptr;
}

void frmHZDesign::showUnits()
{
    // Every page is shown again in the new units. writeInputs comes last, so the window's own
    // boxes and unit labels follow.
    showResultValues();
    m_fluidPage->showValues();
    m_soilPage->showValues();
    m_pumpPowerPage->showUnits();
    writeInputs();
}

} // namespace quenlo
