/*
 * The surface-water design window: it builds a result column and six tabs, holds the typed inputs
 * in m_in and the last calculation in m_results, and hands Calculate and Print to engine and
 * report functions. Every control signal is wrapped in runHandler. A numeric box writes m_in
 * through swReadEntry on each text change; eventFilter routes focus loss and Enter to the
 * per-field checks and rewrites. Writes made by code run under SettingUnitsScope, so the
 * textChanged handlers return at once and do not replace stored values with their rounded texts. A
 * change that affects the answer calls markResultsStale, and a successful Calculate or an opened
 * project clears it.
 */
#include "design/surfacewater/frmSWDesign.h"

#include "design/common/designReportInput.h"
#include "design/common/projectInfoPage.h"
#include "design/common/pumpPowerPage.h"
#include "design/surfacewater/swFluidPage.h"
#include "design/surfacewater/swReport.h"
#include "engine/units.h"
#include "platform/numbers.h"
#include "reports/ReportPreview.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/localText.h"
#include "shell/localUi.h"
#include "shell/widgetHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace quenlo {

namespace {

constexpr int kNoLoadInformation = 2814;
constexpr int kFirstSoilText = 3309;      // Dry, Average, Wet
constexpr int kFirstWaterBodyText = 3508; // Lake .. River
constexpr int kSurfaceWaterTitle = 3001;

// Colours the Parts give as Windows BGR values.
QColor bgr(unsigned value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Sets both WindowText (labels, radio buttons) and Text (line edits), so one call colours either
// kind of widget.
void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

bool isSoilInput(SWInput id)
{
    // These three feed correctedSoilTemps, so a change to any of them recomputes the corrected
    // soil temperatures shown on the soil page.
    return id == SWInput::GroundTemp || id == SWInput::HeaderDepth || id == SWInput::AirTempSwing;
}

// Offset from the first enumerator of a pair, so WaterTempSummer gives 0 and WaterTempWinter gives
// 1. This relies on the two enumerators being consecutive.
int modeOf(SWInput id, SWInput first) { return int(id) - int(first); }

} // namespace

// ====================================================================== lifecycle

frmSWDesign::frmSWDesign(Quenlo *main, QWidget *parent)
    : DesignWindowOf(
        main, parent,
        LinkStyle{.hideLoadsHoursAndDays = true,
                  .nameLoadsFile = true,
                  .keepZonesWhenBothLoadsOpen = true,
                  .fluidPageGuardsInletPush = true})
{
    setObjectName(QStringLiteral("frmSWDesign"));
    QString projectPath;
    // Gives a project, and fills projectPath, only when the window is opened on a saved project;
    // otherwise the window starts from defaults.
    const std::optional<SurfaceWaterProject> project = readOpenedProject(projectPath);
    // Without a main window, counter and myID keep the values they already have.
    if (m_main) {
        counter = m_main->state().sW.marker();
        myID = designWindowId(DesignKind::SurfaceWater, counter);
    }
    setWindowTitle(localText(kSurfaceWaterTitle));
    buildUi();
    bool builtInDefaults = false;
    {
        // Defaults are set under the guard, so any box writes they cause skip the change handlers.
        SettingUnitsScope guard(settingUnits);
        // An opened project has all its values replaced in applyProject, so it only needs the
        // reset. A new design takes its defaults, and setDesignDefaults reports whether they were
        // the built-in ones.
        if (project)
            resetToDefaults();
        else
            builtInDefaults = setDesignDefaults();
    }
    setMetricQuietly(m_main && m_main->metricUnits());
    static constexpr std::array<int, 6> kPageCaptions{2003, 2004, 3002, 3003, 2007, 2010};
    // kPageCaptions holds one caption per tab, in the order buildUi adds the six pages.
    for (int i = 0; i < SWTabs->count(); ++i)
        SWTabs->setTabText(i, localText(kPageCaptions[std::size_t(i)]));

    if (project) {
        applyProject(*project, projectPath);
    } else {
        // A new design shows the soil of its soil type and the pump power its efficiency gives.
        m_in = withSoilShown(m_in);
        // Pump power for mode 0 is derived from the value in slot 1 and the pump efficiency.
        m_in.extraKW[0] = requiredInputPower(m_in.extraKW[1], m_in.pumpEfficiency);
        showAllPages();
        // After built-in defaults, the shown texts are read back into the inputs in the order of
        // the tabs.
        if (builtInDefaults)
            readBackShownInputs();
        // A new design has no results for its inputs yet, so Calculate starts stale.
        markResultsStale();
    }
    applyLocalFonts(this);
}

frmSWDesign::~frmSWDesign() { detachChildren(); }

void frmSWDesign::resetToDefaults()
{
    // Clears the inputs, the results, the not-converged flags and the project together, so no
    // stale flag survives into the next design.
    m_in = SurfaceWaterDesignInputs{};
    m_results = SurfaceWaterDesignResults{};
    m_notConverged = {};
    resetProject();
}

void frmSWDesign::activated()
{
    // The menus follow this window before the link is taken.
    if (m_main)
        m_main->syncCommandsToActiveChild();
    LinkedDesignWindow::activated();
}

MetricForm *frmSWDesign::loadsUnits() const
{
    // Null unless the loads window is there; dynamic_cast also gives null when LoadsHome is not a
    // MetricForm.
    return loadsWindowThere() ? dynamic_cast<MetricForm *>(LoadsHome.data()) : nullptr;
}

void frmSWDesign::showUnits()
{
    // Redraws everything that carries a unit, including the two shared pages, after the unit
    // system changes.
    showResultValues();
    showUnitCaptions();
    showBoxes();
    m_fluidPage->showValues();
    m_pumpPage->showUnits();
}

void frmSWDesign::Print_Click()
{
    // printReport calls the builder with the concise or detailed choice. The input is taken from
    // the shown controls at that moment, so the report matches what the window shows.
    printReport([this](bool detailed) {
        const SurfaceWaterReportInput in{
            shownControls(*this), projectInfo(), metric(),
            designReportLink(linkedLoads())};
        return buildSurfaceWaterReport(detailed, in);
    });
}

// ====================================================================== files

SurfaceWaterProject frmSWDesign::projectValues() const
{
    SurfaceWaterProject p;
    putProjectLink(p);
    p.inputs = m_in;
    // Only the results a project file keeps are taken from m_results.
    p.results = savedResultsOf(m_results);
    return p;
}

SurfaceWaterDefaults frmSWDesign::defaultsValues() const
{
    SurfaceWaterDefaults d;
    d.inputs = m_in;
    // Besides the inputs, the defaults keep the unit outlet temperature and the active series.
    d.unitOutletTemp = m_results.unitOutletTemp;
    d.activeSeries = activeSeries;
    return d;
}

void frmSWDesign::applyDefaults(const SurfaceWaterDefaults &d)
{
    m_in = d.inputs;
    m_results.unitOutletTemp = d.unitOutletTemp;
    activeSeries = d.activeSeries;
}

void frmSWDesign::applyProject(const SurfaceWaterProject &p, const QString &path)
{
    takeProjectFile(path, localText(kSurfaceWaterTitle));

    m_in = p.inputs;
    // The results are cleared first, and then only the saved fields are copied back. Every other
    // field stays default until calculateCircuitFlows below or the next Calculate.
    m_results = SurfaceWaterDesignResults{};
    const SurfaceWaterSavedResults &r = p.results;
    m_results.unitOutletTemp = r.unitOutletTemp;
    m_results.peakLoad = r.peakLoad;
    m_results.unitPower = r.unitPower;
    m_results.unitCOP = r.unitCOP;
    m_results.systemCOP = r.systemCOP;
    m_results.systemFlow = r.systemFlow;
    m_results.totalLength = r.totalLength;
    m_results.maxParallelCircuits = r.maxParallelCircuits;
    m_results.approachTemp = r.approachTemp;
    m_results.circuitHeadLoss = r.circuitHeadLoss;
    m_results.headerHeadLoss = r.headerHeadLoss;
    // The circuit counts come from the inputs rather than from the saved results.
    m_results.parallelCircuits = m_in.parallelCircuits;
    // The file keeps the loop flow, not its split over headers and circuits.
    calculateCircuitFlows(m_in.headerLines, m_results);
    m_notConverged = {};

    // The old link is dropped before the project's own link is taken.
    resetLink();
    takeProjectLink(p);

    showAllPages();
    // The governing-mode colours follow the saved results.
    showGoverningMode(m_results.nonGoverningColumn());
    // When relinking succeeds, the capacity is rebuilt from the zones in use and the result values
    // are redrawn.
    if (relinkProject(p.linkType)) {
        // The capacity is not in the project: it is the pulled zones' sum.
        m_results.totalCapacity = installedCapacityOf(zonesInUse());
        showResultValues();
    }
    // The results are those of the project as saved.
    setCalculateButtonStale(false);
}

// ====================================================================== building the window

void frmSWDesign::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    // A row holds the result column on the left at stretch 0 and the tabs with the bottom bar on
    // the right at stretch 1.
    auto *picture = named(new QWidget, QStringLiteral("SWPicture"));
    outer->addWidget(picture);
    auto *row = new QHBoxLayout(picture);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildResults(), 0);
    auto *right = new QVBoxLayout;
    SWTabs = named(new QTabWidget, QStringLiteral("SWTabs"));
    // The fluid page gets the fluid fields of m_in, the minimum flow, the water temperatures and
    // the transfer flag, plus a callback that marks the results stale.
    m_fluidPage
        = new SurfaceWaterFluidPage(*this,
                                    {m_in.inletTemp, m_in.flowRate, m_in.fluidType, m_in.fluidName,
                                     m_in.percentAntifreeze, m_in.specificHeat, m_in.fluidDensity},
                                    {m_in.minflowRate, m_in.waterTemp, transferringLoads}, [this] { markResultsStale(); });
    // Pushes from the fluid page go to pushDesignConditions with their kind and mode.
    m_fluidPage->setPushHandler([this](FluidPage::Push kind, int mode) { pushDesignConditions(kind, mode); });
    SWTabs->addTab(m_fluidPage, QString());
    SWTabs->addTab(buildSoilPage(), QString());
    SWTabs->addTab(buildPipingPage(), QString());
    SWTabs->addTab(buildWaterPage(), QString());
    SWTabs->addTab(buildPumpPowerPage(), QString());
    // The info page shares m_info, the comments and the settingUnits guard with the window.
    m_infoPage = new ProjectInfoPage(m_info, comments, settingUnits);
    SWTabs->addTab(m_infoPage, QString());
    right->addWidget(SWTabs, 1);
    auto *bottom = new QHBoxLayout;
    // The bottom bar has the metric check on the left and the link lights on the right.
    bottom->addWidget(metricCheck());
    bottom->addStretch(1);
    bottom->addWidget(newLinkLights());
    right->addLayout(bottom);
    row->addLayout(right, 1);
}

QWidget *frmSWDesign::buildResults()
{
    auto *frame = named(new QGroupBox, QStringLiteral("CATitleFrame"));
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    for (int c = 0; c < 3; ++c) {
        // The caption column (c == 2) goes to grid column 0, left-aligned; the two mode columns go
        // to grid columns 1 and 2, right-aligned.
        CATopLabel[std::size_t(c)] = newLabel(controlName("CATopLabel", c), c == 2 ? Qt::AlignLeft : Qt::AlignRight);
        grid->addWidget(CATopLabel[std::size_t(c)], 0, c == 2 ? 0 : c + 1);
    }
    for (int i = 0; i < kSWResultCount; ++i) {
        // One grid row per result, below the heads, so result i sits at row i + 1.
        const SWResultRow &r = resultRow(SWResult(i));
        for (int c = 0; c < 3; ++c) {
            QLabel *label = newLabel(controlName(r.label, c), c == 2 ? Qt::AlignLeft : Qt::AlignRight);
            // Only the value labels get a minimum width, so short numbers do not narrow their
            // columns.
            if (c != 2)
                label->setMinimumWidth(64);
            m_resultLabels[std::size_t(i)][std::size_t(c)] = label;
            grid->addWidget(label, i + 1, c == 2 ? 0 : c + 1);
        }
    }
    CACalculateCommand = named(new QPushButton, QStringLiteral("CACalculateCommand"));
    // The button starts in the stale colour, as nothing has been calculated yet.
    setCalculateButton(CACalculateCommand, staleColour());
    CACalculateCommand->setAutoFillBackground(true);
    connect(CACalculateCommand, &QPushButton::clicked, this,
            [this] { runHandler([this] { CACalculateCommand_Click(); }); });
    // The button spans all three columns under the last result, and the row after it takes the
    // spare height.
    grid->addWidget(CACalculateCommand, kSWResultCount + 1, 0, 1, 3);
    grid->setRowStretch(kSWResultCount + 2, 1);
    return frame;
}

QLineEdit *frmSWDesign::addBox(SWInput id)
{
    // m_boxes is where eventFilter looks a box up by id. Each text change goes to numericChanged
    // for that id.
    QLineEdit *edit = newBox(QLatin1String(swInputField(id).objectName));
    m_boxes[std::size_t(id)] = edit;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, id] { runHandler([this, id] { numericChanged(id); }); });
    return edit;
}

namespace {

// A frame holding rows of caption, box and unit caption.
QGroupBox *newRowsFrame(const QString &name, int caption, QGridLayout *&grid)
{
    // Returns the frame and sets grid, through the reference, to the frame's new layout.
    auto *frame = newFrame(name);
    frame->setTitle(localText(caption));
    grid = new QGridLayout(frame);
    return frame;
}

} // namespace

struct frmSWDesign::BoxRow
{
    // One caption, box and unit row: the input, the label's object name, its caption text, and the
    // unit label's name with its metric and English text ids.
    SWInput id;
    const char *label;
    int caption;
    const char *unit; // null: no unit caption
    int metricUnit;
    int englishUnit;
};

void frmSWDesign::addRows(QGridLayout *grid, std::span<const BoxRow> rows, int first)
{
    // Rows go from grid row `first` downward. Each unit caption is kept in m_unitCaptions with its
    // two text ids, so showUnitCaptions can switch it.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const BoxRow &b = rows[r];
        const int at = int(r) + first;
        grid->addWidget(newLabel(QLatin1String(b.label), localText(b.caption)), at, 0);
        grid->addWidget(addBox(b.id), at, 1);
        if (b.unit) {
            QLabel *unit = newLabel(QLatin1String(b.unit));
            m_unitCaptions.push_back({unit, {b.metricUnit, b.englishUnit}});
            grid->addWidget(unit, at, 2);
        }
    }
}

QWidget *frmSWDesign::buildSoilPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    QGridLayout *grid = nullptr;
    auto *title = newRowsFrame(QStringLiteral("SOTitleFrame"), 2301, grid);
    outer->addWidget(title);
    QGridLayout *inner = nullptr;
    // inner is reused: each newRowsFrame call points it at the layout of the frame just made.
    grid->addWidget(newRowsFrame(QStringLiteral("SOGroundTempFrame"), 2302, inner), 0, 0);
    static constexpr BoxRow kGround[]
        = {{SWInput::GroundTemp, "SOGroundTempLabel", 2303, "SOGroundTempUnitsLabel", 2205, 2206}};
    addRows(inner, kGround, 0);

    grid->addWidget(newRowsFrame(QStringLiteral("SOTempCorrectionsFrame"), 3304, inner), 1, 0);
    static constexpr BoxRow kCorrections[] = {
        {SWInput::HeaderDepth, "SOHeaderDepthLabel", 3305, "SOHeaderDepthUnitsLabel", 3306, 3307},
        {SWInput::AirTempSwing, "SOAirTempSwingLabel", 3312, "SOSwingdegCLabel", 2205, 2206},
    };
    addRows(inner, kCorrections, 0);
    // The soil type combo goes in row 2, under the two correction rows that addRows placed in rows
    // 0 and 1.
    inner->addWidget(newLabel(QStringLiteral("SOSoilTypeLabel"), localText(3308)), 2, 0);
    SOSoilTypeCombo = named(new QComboBox, QStringLiteral("SOSoilTypeCombo"));
    // Items follow the text ids from kFirstSoilText, so a combo row is a soil type index.
    for (int i = 0; i < kSoilTypes; ++i)
        SOSoilTypeCombo->addItem(localText(kFirstSoilText + i));
    // The chosen text, not the row, is passed on; soilTypeChosen maps it back to a type by
    // comparing texts.
    connect(SOSoilTypeCombo, &QComboBox::textActivated, this,
            [this](const QString &text) { runHandler([this, text] { soilTypeChosen(text); }); });
    inner->addWidget(SOSoilTypeCombo, 2, 1, 1, 2);
    inner->addWidget(newLabel(QStringLiteral("SOSeasonLabel_1"), localText(3313)), 3, 1);
    inner->addWidget(newLabel(QStringLiteral("SOSeasonLabel_0"), localText(3314)), 3, 2);
    inner->addWidget(newLabel(QStringLiteral("SOExtremeDayLabel"), localText(3315)), 4, 0);
    auto *corrected = newLabel(QStringLiteral("SOCorrectedTempLabel"));
    // The corrected-temperature caption switches between its metric and English texts like a unit
    // caption.
    m_unitCaptions.push_back({corrected, {3316, 3317}});
    inner->addWidget(corrected, 5, 0);
    for (int m = 0; m < 2; ++m) {
        // The winter column comes first, as the coldest day is the phase origin.
        const int column = m == 1 ? 1 : 2;
        SODayText[std::size_t(m)] = newBox(controlName("SODayText", m));
        SODayText[std::size_t(m)]->installEventFilter(this);
        connect(SODayText[std::size_t(m)], &QLineEdit::textChanged, this,
                [this, m] { runHandler([this, m] { dayChanged(m); }); });
        inner->addWidget(SODayText[std::size_t(m)], 4, column);
        SOCorrectedTempText[std::size_t(m)] = newBox(controlName("SOCorrectedTempText", m));
        // Read-only: showCorrectedSoilTemps writes these boxes from m_in.correctedSoilTemp.
        SOCorrectedTempText[std::size_t(m)]->setReadOnly(true);
        inner->addWidget(SOCorrectedTempText[std::size_t(m)], 5, column);
    }
    auto *tables = named(new QPushButton(localText(2311)), QStringLiteral("SOSoilCommand_0"));
    connect(tables, &QPushButton::clicked, this, [this] {
        runHandler([this] {
            // The soil tables button does nothing when there is no main window.
            if (m_main)
                m_main->SoilProperties_Click();
        });
    });
    grid->addWidget(tables, 2, 0);
    outer->addStretch(1);
    return page;
}

QWidget *frmSWDesign::buildPipingPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *tabs = named(new QTabWidget, QStringLiteral("PIPipeParametersSSTab"));
    outer->addWidget(tabs);

    // Circuit page.
    auto *circuit = new QWidget;
    auto *cv = new QVBoxLayout(circuit);
    QGridLayout *grid = nullptr;
    cv->addWidget(newRowsFrame(QStringLiteral("PILoopParametersFrame"), 3402, grid));
    grid->addWidget(newLabel(QStringLiteral("PILoopPipeSizeLabel"), localText(3403)), 0, 0);
    PILoopPipeSizeCombo = named(new QComboBox, QStringLiteral("PILoopPipeSizeCombo"));
    // The circuit combo lists only the first kCircuitPipeSizes rows of pipeSizeRows; the header
    // combos list every row.
    for (int i = 0; i < kCircuitPipeSizes; ++i)
        PILoopPipeSizeCombo->addItem(localText(pipeSizeRows()[std::size_t(i)].textId));
    connect(PILoopPipeSizeCombo, &QComboBox::activated, this, [this](int row) {
        runHandler([this, row] {
            // The row goes straight into m_in through chooseCircuitPipeSize, and the results
            // become stale.
            chooseCircuitPipeSize(m_in, row);
            markResultsStale();
        });
    });
    grid->addWidget(PILoopPipeSizeCombo, 0, 1, 1, 2);

    QGridLayout *counts = nullptr;
    grid->addWidget(newRowsFrame(QStringLiteral("PINumberOfParallelLoopsFrame"), 3404, counts), 1, 0);
    QGridLayout *style = nullptr;
    auto *styleFrame = newRowsFrame(QStringLiteral("PILoopStyleFrame"), 3405, style);
    grid->addWidget(styleFrame, 1, 1);
    for (int m = 0; m < 2; ++m) {
        counts->addWidget(newLabel(controlName("PIParallelLoopsLabel", m), localText(2203 + m)), m, 0);
        // These boxes have no textChanged handler: their counts are read only when they lose
        // focus, in parallelCircuitsLostFocus.
        PIParallelLoopsText[std::size_t(m)] = newBox(controlName("PIParallelLoopsText", m));
        PIParallelLoopsText[std::size_t(m)]->installEventFilter(this);
        counts->addWidget(PIParallelLoopsText[std::size_t(m)], m, 1);
    }
    // Both buttons are laid out in the style frame, so it is their common parent and Qt's
    // auto-exclusivity keeps one of them checked.
    PICoilOption = named(new QRadioButton(localText(3406)), QStringLiteral("PICoilOption"));
    PISlinkyOption = named(new QRadioButton(localText(3407)), QStringLiteral("PISlinkyOption"));
    style->addWidget(PICoilOption, 0, 0);
    style->addWidget(PISlinkyOption, 1, 0);
    connect(PICoilOption, &QRadioButton::clicked, this, [this] { runHandler([this] { circuitStyleClicked(0); }); });
    connect(PISlinkyOption, &QRadioButton::clicked, this, [this] { runHandler([this] { circuitStyleClicked(1); }); });

    QGridLayout *loss = nullptr;
    auto *lossFrame = newRowsFrame(QStringLiteral("PIHeadLossFrame"), 3409, loss);
    // The loss frame's title is switched by unit like a unit caption, and gives the two circuit
    // losses their heading.
    m_unitCaptions.push_back({lossFrame, {3408, 3409}});
    grid->addWidget(lossFrame, 2, 0, 1, 2);
    static constexpr BoxRow kLoss[] = {
        {SWInput::CircuitLossCooling, "PILoopHeadLossLabel_0", 2203, "PILoopHeadLossUnitsLabel_0", 3410, 3411},
        {SWInput::CircuitLossHeating, "PILoopHeadLossLabel_1", 2204, "PILoopHeadLossUnitsLabel_1", 3410, 3411},
    };
    addRows(loss, kLoss, 0);
    static constexpr BoxRow kExtra[]
        = {{SWInput::ExtraEqvLength, "PIExtraEqvLengthLabel", 3412, "PIExtraEqvLengthUnitsLabel", 3306, 3307}};
    auto *extra = new QGridLayout;
    addRows(extra, kExtra, 0);
    grid->addLayout(extra, 3, 0, 1, 2);
    cv->addStretch(1);
    tabs->addTab(circuit, localText(9119));

    // Header page.
    auto *header = new QWidget;
    auto *hv = new QVBoxLayout(header);
    QGridLayout *headers = nullptr;
    hv->addWidget(newRowsFrame(QStringLiteral("PIHeaderParametersFrame"), 3413, headers));
    for (int k = 0; k < 2; ++k) {
        QGridLayout *h = nullptr;
        // Header k = 0 and k = 1 each get a pipe size, a number of lines, two lengths and two
        // losses.
        headers->addWidget(newRowsFrame(controlName("PIHeaderFrame", k), 3424 + k, h), 0, k);
        h->addWidget(newLabel(controlName("PIHeaderPipeLabel", k), localText(2438)), 0, 0);
        auto *combo = named(new QComboBox, controlName("PIHeaderPipeSizeCombo", k));
        for (const PipeSizeRow &r : pipeSizeRows())
            combo->addItem(localText(r.textId));
        connect(combo, &QComboBox::activated, this, [this, k](int row) {
            runHandler([this, k, row] {
                chooseHeaderPipeSize(m_in, k, row);
                markResultsStale();
            });
        });
        PIHeaderPipeSizeCombo[std::size_t(k)] = combo;
        h->addWidget(combo, 0, 1, 1, 2);
        h->addWidget(newLabel(controlName("PINumberOfHeadersLabel", k), localText(3414)), 1, 0);
        PIHeaderNumberText[std::size_t(k)] = newBox(controlName("PIHeaderNumberText", k));
        PIHeaderNumberText[std::size_t(k)]->installEventFilter(this);
        connect(PIHeaderNumberText[std::size_t(k)], &QLineEdit::textChanged, this,
                [this, k] { runHandler([this, k] { headerLinesChanged(k); }); });
        h->addWidget(PIHeaderNumberText[std::size_t(k)], 1, 1);

        QGridLayout *lengths = nullptr;
        h->addWidget(newRowsFrame(controlName("PIHeaderLengthFrame", k), k == 0 ? 3419 : 3426, lengths), 2, 0, 1, 3);
        // Header k uses enumerators HeaderLength0 + 2k and + 2k + 1, so header 1 gets
        // HeaderLength2 and 3. This relies on the four being consecutive.
        const BoxRow lengthRows[] = {
            {SWInput(int(SWInput::HeaderLength0) + 2 * k), k == 0 ? "PIHeaderLengthLabel_0" : "PIHeaderLengthLabel_2",
             3420, k == 0 ? "PIHeaderLengthUnitsLabel_0" : "PIHeaderLengthUnitsLabel_2", 3306, 3307},
            {SWInput(int(SWInput::HeaderLength0) + 2 * k + 1),
             k == 0 ? "PIHeaderLengthLabel_1" : "PIHeaderLengthLabel_3", 3421,
             k == 0 ? "PIHeaderLengthUnitsLabel_1" : "PIHeaderLengthUnitsLabel_3", 3306, 3307},
        };
        addRows(lengths, lengthRows, 0);
        QGridLayout *losses = nullptr;
        auto *lossesFrame = newRowsFrame(controlName("PIHeaderHeadLossFrame", k), 3423, losses);
        m_unitCaptions.push_back({lossesFrame, {3422, 3423}});
        h->addWidget(lossesFrame, 3, 0, 1, 3);
        // The losses follow the same rule from HeaderLoss0.
        const BoxRow lossRows[] = {
            {SWInput(int(SWInput::HeaderLoss0) + 2 * k), k == 0 ? "PIHeaderHeadLossLabel_0" : "PIHeaderHeadLossLabel_2",
             2203, k == 0 ? "PIHeaderHeadLossUnitsLabel_0" : "PIHeaderHeadLossUnitsLabel_2", 3410, 3411},
            {SWInput(int(SWInput::HeaderLoss0) + 2 * k + 1),
             k == 0 ? "PIHeaderHeadLossLabel_1" : "PIHeaderHeadLossLabel_3", 2204,
             k == 0 ? "PIHeaderHeadLossUnitsLabel_1" : "PIHeaderHeadLossUnitsLabel_3", 3410, 3411},
        };
        addRows(losses, lossRows, 0);
    }
    hv->addStretch(1);
    tabs->addTab(header, localText(9120));
    return page;
}

QWidget *frmSWDesign::buildWaterPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    QGridLayout *grid = nullptr;
    outer->addWidget(newRowsFrame(QStringLiteral("WATitleFrame"), 3501, grid));
    QGridLayout *loop = nullptr;
    grid->addWidget(newRowsFrame(QStringLiteral("WALoopTempFrame"), 3502, loop), 0, 0, 1, 2);
    static constexpr BoxRow kLoop[] = {
        {SWInput::WaterTempSummer, "WALoopTempLabel_0", 3503, "WALoopTempUnitsLabel_0", 2205, 2206},
        {SWInput::WaterTempWinter, "WALoopTempLabel_1", 3504, "WALoopTempUnitsLabel_1", 2205, 2206},
    };
    addRows(loop, kLoop, 0);
    QGridLayout *headers = nullptr;
    grid->addWidget(newRowsFrame(QStringLiteral("WAHeaderTempFrame"), 3505, headers), 1, 0, 1, 2);
    // One pair of summer and winter rows per header, indexed by k below.
    static constexpr BoxRow kHeaders[2][2] = {
        {{SWInput::HeaderWaterTemp0, "WAHeaderTempLabel_0", 3503, "WAHeaderTempUnitsLabel_0", 2205, 2206},
         {SWInput::HeaderWaterTemp1, "WAHeaderTempLabel_1", 3504, "WAHeaderTempUnitsLabel_1", 2205, 2206}},
        {{SWInput::HeaderWaterTemp2, "WAHeaderTempLabel_2", 3503, "WAHeaderTempUnitsLabel_2", 2205, 2206},
         {SWInput::HeaderWaterTemp3, "WAHeaderTempLabel_3", 3504, "WAHeaderTempUnitsLabel_3", 2205, 2206}},
    };
    for (int k = 0; k < 2; ++k) {
        QGridLayout *h = nullptr;
        headers->addWidget(newRowsFrame(controlName("WAHeaderFrame", k), 3424 + k, h), 0, k);
        addRows(h, kHeaders[k], 0);
    }
    QGridLayout *details = nullptr;
    grid->addWidget(newRowsFrame(QStringLiteral("WADetailsFrame"), 3506, details), 2, 0, 1, 2);
    details->addWidget(newLabel(QStringLiteral("WASurfaceWaterTypeLabel"), localText(3507)), 0, 0);
    WASurfaceWaterTypeCombo = named(new QComboBox, QStringLiteral("WASurfaceWaterTypeCombo"));
    for (int i = 0; i < kSurfaceWaterTypes; ++i)
        WASurfaceWaterTypeCombo->addItem(localText(kFirstWaterBodyText + i));
    // The water body is for reference: choosing one leaves the results as they are.
    connect(WASurfaceWaterTypeCombo, &QComboBox::activated, this,
            [this](int row) { runHandler([this, row] { m_in.surfaceWaterType = row; }); });
    details->addWidget(WASurfaceWaterTypeCombo, 0, 1, 1, 2);
    static constexpr BoxRow kDetails[] = {
        {SWInput::SurfaceArea, "WASurfaceAreaLabel", 3513, "WASurfaceAreaUnitsLabel", 3514, 3515},
        {SWInput::CircuitPipeDepth, "WALoopPipeDepthLabel", 3516, "WALoopPipeDepthUnitsLabel", 3306, 3307},
    };
    // The detail rows start at grid row 1, under the water body combo in row 0.
    addRows(details, kDetails, 1);
    outer->addStretch(1);
    return page;
}

QWidget *frmSWDesign::buildPumpPowerPage()
{
    // Three powers and one efficiency: the shared page without the cooling tower.
    m_pumpPage = new PumpPowerPage(
        *this, {std::span<double>(m_in.extraKW), std::span<double>(&m_in.pumpEfficiency, 1)},
        [this] { markResultsStale(); }, PumpPowerPageOptions{false});
    return m_pumpPage;
}

// ====================================================================== showing the inputs

void frmSWDesign::showAllPages()
{
    // Written under the guard: the inputs keep their stored values, not their rounded texts.
    SettingUnitsScope guard(settingUnits);
    showResultCaptions();
    showResultValues();
    showUnitCaptions();
    showBoxes();
    m_fluidPage->showCaptions();
    m_fluidPage->showValues();
    // A combo is set only for an index in range; otherwise it keeps its current row.
    if (m_in.soilType >= 0 && m_in.soilType < kSoilTypes)
        SOSoilTypeCombo->setCurrentIndex(m_in.soilType);
    if (m_in.surfaceWaterType >= 0 && m_in.surfaceWaterType < kSurfaceWaterTypes)
        WASurfaceWaterTypeCombo->setCurrentIndex(m_in.surfaceWaterType);
    if (m_in.circuitPipeSize >= 0 && m_in.circuitPipeSize < kCircuitPipeSizes)
        PILoopPipeSizeCombo->setCurrentIndex(m_in.circuitPipeSize);
    for (int k = 0; k < 2; ++k) {
        const int row = m_in.headerPipeSize[std::size_t(k)];
        // An out-of-range header pipe size falls back to kDefaultHeaderRow.
        PIHeaderPipeSizeCombo[std::size_t(k)]->setCurrentIndex(row >= 0 && row < kHeaderPipeSizes ? row
                                                                                                  : kDefaultHeaderRow);
    }
    (m_in.circuitStyle == 0 ? PICoilOption : PISlinkyOption)->setChecked(true);
    // The style that is not chosen is drawn in the muted colour.
    setTextColour(PICoilOption, m_in.circuitStyle == 0 ? Qt::black : bgr(0x666666));
    setTextColour(PISlinkyOption, m_in.circuitStyle == 0 ? bgr(0x666666) : Qt::black);
    // A branch line count below 1 is stored as 0, so the branch header counts as absent. This
    // changes m_in while the pages are shown.
    if (m_in.headerLines[1] < 1)
        m_in.headerLines[1] = 0;
    // The branch controls follow that count. The length exclusion is applied only when the branch
    // exists.
    enableBranch(m_in.headerLines[1] >= 1);
    if (m_in.headerLines[1] >= 1)
        applyHeaderExclusion();
    m_pumpPage->showCaptions();
    m_pumpPage->showUnits();
    m_infoPage->showInformation();
}

void frmSWDesign::readBackShownInputs()
{
    // The tabs in the order the window fills them: Fluid, Soil (the days first), Piping,
    // Surface Water, Extra kW.
    using enum SWInput;
    // The parallel circuit and header line boxes are not read back here.
    m_fluidPage->readBackShown();
    for (QLineEdit *day : SODayText)
        readBack(day);
    for (SWInput id : {GroundTemp, HeaderDepth, AirTempSwing, CircuitLossCooling, CircuitLossHeating, ExtraEqvLength,
                       HeaderLength0, HeaderLength1, HeaderLength2, HeaderLength3, HeaderLoss0, HeaderLoss1,
                       HeaderLoss2, HeaderLoss3, WaterTempSummer, WaterTempWinter, HeaderWaterTemp0,
                       HeaderWaterTemp1, HeaderWaterTemp2, HeaderWaterTemp3, SurfaceArea, CircuitPipeDepth})
        readBack(box(id));
    m_pumpPage->readBackShown();
}

void frmSWDesign::showUnitCaptions()
{
    for (const auto &[widget, ids] : m_unitCaptions)
        setControlCaption(widget, localText(metric() ? ids[0] : ids[1]));
}

void frmSWDesign::showBoxes()
{
    SettingUnitsScope guard(settingUnits);
    // Writes every input that has a box. The loop also covers ids whose boxes live elsewhere, so
    // the box check is needed.
    for (int i = 0; i < kSWInputCount; ++i)
        if (box(SWInput(i))) // the fluid values and pump powers live on shared pages
            writeBox(SWInput(i));
    for (int m = 0; m < 2; ++m) {
        // Days, circuit counts and header lines are shown as whole numbers.
        writeText(SODayText[std::size_t(m)], fmt(m_in.extremeDay[std::size_t(m)], u"###0"));
        writeText(PIParallelLoopsText[std::size_t(m)], fmt(m_in.parallelCircuits[std::size_t(m)], u"###0"));
        writeText(PIHeaderNumberText[std::size_t(m)], fmt(m_in.headerLines[std::size_t(m)], u"###0"));
    }
    showCorrectedSoilTemps();
}

void frmSWDesign::writeBox(SWInput id) { writeText(box(id), swShownText(id, stored(id), metric())); }

// Gives the same text as writeBox but through proposeText; numericLostFocus uses it for a
// temperature that the inlet check put in.
void frmSWDesign::proposeBox(SWInput id) { proposeText(box(id), swShownText(id, stored(id), metric())); }

void frmSWDesign::rewriteBox(SWInput id)
{
    // A replacement or repair is the window's own value: stored as its box reads it back.
    proposeText(box(id), swRewriteText(id, stored(id), metric()));
}

void frmSWDesign::showCorrectedSoilTemps()
{
    for (int m : {1, 0}) {
        const double t = m_in.correctedSoilTemp[std::size_t(m)];
        // Stored in °F, shown in °C for metric, with one decimal.
        writeText(SOCorrectedTempText[std::size_t(m)], fmt(metric() ? units::toCelsius(t) : t, u"###0.0"));
    }
}

void frmSWDesign::recomputeSoil()
{
    // The corrected temperatures change only when correctedSoilTemps gives a value; otherwise the
    // old ones are shown again.
    if (const auto temps = correctedSoilTemps(m_in))
        m_in.correctedSoilTemp = *temps;
    showCorrectedSoilTemps();
}

// ====================================================================== the numeric boxes

double &frmSWDesign::stored(SWInput id) { return swInputField(id).stored(m_in); }

void frmSWDesign::numericChanged(SWInput id)
{
    // Code-made writes return here, so they never parse a box back into m_in.
    if (settingUnits)
        return;
    // The text is read in the shown unit system and converted to the stored unit.
    const SWEntry entry = swReadEntry(id, box(id)->text(), metric());
    double &value = stored(id);
    switch (entry.status) {
    case SWEntryStatus::NotANumber:
        value = 0.0; // the box keeps what was typed; leaving it puts a usable value back
        return;
    // An overflowing entry leaves the stored value as it was.
    case SWEntryStatus::Overflow:
        return;
    case SWEntryStatus::Replaced:
        value = entry.value;
        // A replaced value is stored first, so rewriteBox shows the replacement and not the typed
        // text.
        rewriteBox(id);
        break;
    case SWEntryStatus::Accepted:
        value = entry.value;
        break;
    }
    if (isSoilInput(id))
        recomputeSoil();
    // Only fields marked marksStale mark the results stale, so some edits leave Calculate as it
    // is.
    if (swInputField(id).marksStale)
        markResultsStale();
}

void frmSWDesign::zeroMeansFreezing(SWInput id, double &value)
{
    // freezingRepaired sees both the stored value and the typed text, so a zero can be told apart
    // from an empty box.
    value = freezingRepaired(value, box(id)->text(), true);
}

void frmSWDesign::numericLostFocus(SWInput id)
{
    double &value = stored(id);
    switch (id) {
    case SWInput::GroundTemp:
    case SWInput::WaterTempSummer:
    case SWInput::WaterTempWinter:
    case SWInput::HeaderWaterTemp0:
    case SWInput::HeaderWaterTemp1:
    case SWInput::HeaderWaterTemp2:
    case SWInput::HeaderWaterTemp3: {
        bool checked = false;
        // Only the two loop water temperatures are checked against the inlet temperature; the
        // header water temperatures and the ground temperature skip this check.
        if (id == SWInput::WaterTempSummer || id == SWInput::WaterTempWinter) {
            const int mode = modeOf(id, SWInput::WaterTempSummer);
            const TemperatureCheck check = checkWaterAgainstInlet(mode, m_in.inletTemp, m_in.waterTemp);
            if (check.message != 0) {
                message(localText(check.message), QMessageBox::Warning);
                // A failed check warns and puts the check's value into m_in before the freezing
                // repair runs.
                value = check.value;
                checked = true;
            }
        }
        // Every temperature in this group gets the freezing repair on leaving, whether or not it
        // was checked.
        zeroMeansFreezing(id, value);
        // The temperature the check puts in is the window's own; a typed one stays as typed.
        if (checked)
            proposeBox(id);
        else
            writeBox(id);
        if (id == SWInput::GroundTemp)
            recomputeSoil();
        return;
    }
    case SWInput::HeaderLength0:
    case SWInput::HeaderLength1:
    case SWInput::HeaderLength2:
    case SWInput::HeaderLength3:
        // Leaving a header length only re-applies the exclusion, which marks the results stale
        // only if a length changed.
        applyHeaderExclusion();
        return;
    default:
        // Any other field whose value is zero when left gets the window's own text put back.
        if (value == 0.0)
            rewriteBox(id);
        if (isSoilInput(id))
            recomputeSoil();
        return;
    }
}

void frmSWDesign::numericEnter(SWInput id)
{
    // Enter reacts only in the four header length boxes; there it re-applies the exclusion and
    // always marks the results stale.
    if (id == SWInput::HeaderLength0 || id == SWInput::HeaderLength1 || id == SWInput::HeaderLength2
        || id == SWInput::HeaderLength3) {
        applyHeaderExclusion();
        markResultsStale();
    }
}

// ====================================================================== the other controls

void frmSWDesign::soilTypeChosen(const QString &text)
{
    // The chosen text is matched against each soil type's text; text that matches no type changes
    // nothing.
    for (int i = 0; i < kSoilTypes; ++i)
        if (text == localText(kFirstSoilText + i)) {
            m_in.soilType = i;
            // Choosing a soil type also replaces the soil diffusivity, so the corrected
            // temperatures and the results must be redone.
            m_in.soilDiffusivity = *soilDiffusivityFor(i);
            recomputeSoil();
            markResultsStale();
            return;
        }
}

void frmSWDesign::dayChanged(int mode)
{
    if (settingUnits)
        return;
    // extremeDayEntry gives the day to store and whether the box must show it instead of the typed
    // text.
    const DayEntry entry = extremeDayEntry(mode, SODayText[std::size_t(mode)]->text());
    m_in.extremeDay[std::size_t(mode)] = entry.day;
    if (entry.replaced) {
        // The replacement is written under the guard, so this handler is not re-entered by its own
        // write.
        SettingUnitsScope guard(settingUnits);
        writeText(SODayText[std::size_t(mode)], fmt(entry.day, u"###0"));
    }
    recomputeSoil();
    markResultsStale();
}

void frmSWDesign::dayLostFocus(int mode)
{
    int &day = m_in.extremeDay[std::size_t(mode)];
    // Only a day of 0 is replaced on leaving; the fixed day depends on the mode.
    if (day != 0)
        return;
    day = mode == 0 ? 225 : 34;
    SettingUnitsScope guard(settingUnits);
    writeText(SODayText[std::size_t(mode)], fmt(day, u"###0"));
    recomputeSoil();
}

void frmSWDesign::parallelCircuitsLostFocus(int mode)
{
    const CountEntry entry = parallelCircuitEntry(PIParallelLoopsText[std::size_t(mode)]->text());
    m_in.parallelCircuits[std::size_t(mode)] = entry.count;
    // The box is rewritten only when parallelCircuitEntry asks for it; the results are marked
    // stale either way.
    if (entry.rewrite)
        writeText(PIParallelLoopsText[std::size_t(mode)], fmt(entry.count, u"###0"));
    markResultsStale();
}

void frmSWDesign::headerLinesChanged(int header)
{
    if (settingUnits)
        return;
    // This reads the stored branch line count, which only headerLinesLostFocus updates, not the
    // text being typed. The branch's soil length box is enabled only while the first header length
    // is zero or less.
    if (header == 1 && m_in.headerLines[1] > 0) {
        enableBranch(true);
        box(SWInput::HeaderLength3)->setEnabled(m_in.headerLength[0] <= 0.0);
    }
    markResultsStale();
}

void frmSWDesign::headerLinesLostFocus(int header)
{
    const double lines = headerLinesEntry(header, PIHeaderNumberText[std::size_t(header)]->text());
    m_in.headerLines[std::size_t(header)] = lines;
    if (header == 1) {
        // A branch with at least one line enables its controls and re-applies the exclusion. Fewer
        // lines clear the branch inputs, disable and zero its boxes, and enable HeaderLength0
        // again.
        if (lines >= 1) {
            enableBranch(true);
            applyHeaderExclusion();
        } else {
            clearBranchHeader(m_in);
            enableBranch(false);
            SettingUnitsScope guard(settingUnits);
            for (SWInput id :
                 {SWInput::HeaderLength2, SWInput::HeaderLength3, SWInput::HeaderLoss2, SWInput::HeaderLoss3})
                writeText(box(id), QStringLiteral("0.0"));
            box(SWInput::HeaderLength0)->setEnabled(true);
        }
    }
    SettingUnitsScope guard(settingUnits);
    // The parsed count is written back as a whole number for either header.
    writeText(PIHeaderNumberText[std::size_t(header)], fmt(lines, u"###0"));
}

void frmSWDesign::enableBranch(bool on)
{
    // Turns the branch header's pipe size, its two lengths and its two losses on or off together.
    PIHeaderPipeSizeCombo[1]->setEnabled(on);
    for (SWInput id : {SWInput::HeaderLength2, SWInput::HeaderLength3, SWInput::HeaderLoss2, SWInput::HeaderLoss3})
        box(id)->setEnabled(on);
}

void frmSWDesign::applyHeaderExclusion()
{
    // applyHeaderLengthExclusion returns the adjusted lengths and which boxes may be edited.
    // HeaderLength3 changes only when the optional flag is set; otherwise it keeps its state.
    const HeaderLengthBoxes boxes = applyHeaderLengthExclusion(m_in.headerLength, m_in.headerLines[1]);
    const bool changed = boxes.lengths != m_in.headerLength;
    m_in.headerLength = boxes.lengths;
    box(SWInput::HeaderLength0)->setEnabled(boxes.primaryInWaterEnabled);
    if (boxes.branchInSoilEnabled)
        box(SWInput::HeaderLength3)->setEnabled(*boxes.branchInSoilEnabled);
    SettingUnitsScope guard(settingUnits);
    // Each length that is now zero shows "0.0", written under the guard, so the write does not
    // parse back into m_in.
    for (int i = 0; i < 4; ++i)
        if (m_in.headerLength[std::size_t(i)] == 0.0)
            writeText(box(SWInput(int(SWInput::HeaderLength0) + i)), QStringLiteral("0.0"));
    // The results become stale only when the exclusion changed a length.
    if (changed)
        markResultsStale();
}

void frmSWDesign::circuitStyleClicked(int style)
{
    m_in.circuitStyle = style;
    // The same colouring as showAllPages, so the unchosen style stays muted.
    setTextColour(PICoilOption, style == 0 ? Qt::black : bgr(0x666666));
    setTextColour(PISlinkyOption, style == 0 ? bgr(0x666666) : Qt::black);
    markResultsStale();
}

bool frmSWDesign::eventFilter(QObject *watched, QEvent *event)
{
    const bool focusOut = event->type() == QEvent::FocusOut;
    const bool enter = event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    // Only focus loss and Return/Enter key presses are handled here; every other event goes
    // straight to the base class.
    if (!focusOut && !enter)
        return LinkedDesignWindow::eventFilter(watched, event);
    for (int i = 0; i < kSWInputCount; ++i)
        if (watched == m_boxes[std::size_t(i)]) {
            runHandler([this, i, focusOut] {
                if (focusOut)
                    numericLostFocus(SWInput(i));
                else
                    numericEnter(SWInput(i));
            });
            // Returning false lets the box still receive its focus or key event.
            return false;
        }
    for (int m = 0; m < 2; ++m) {
        // Day and parallel-circuit boxes react only to focus loss; a header number box reacts to
        // both focus loss and Enter.
        if (focusOut && watched == SODayText[std::size_t(m)])
            runHandler([this, m] { dayLostFocus(m); });
        if (focusOut && watched == PIParallelLoopsText[std::size_t(m)])
            runHandler([this, m] { parallelCircuitsLostFocus(m); });
        if (watched == PIHeaderNumberText[std::size_t(m)])
            runHandler([this, m] { headerLinesLostFocus(m); });
    }
    return LinkedDesignWindow::eventFilter(watched, event);
}

// ====================================================================== link conditions

bool frmSWDesign::loadsWindowThere() const { return LoadsHome && (!m_main || linkedLoadsOpen()); }

FluidPage &frmSWDesign::fluidPage() const { return *m_fluidPage; }

// ====================================================================== Calculate and results

void frmSWDesign::CACalculateCommand_Click()
{
    leaveFocusedBox(this); // a value typed and not yet left counts
    // A linked design pulls the loads variables in before calculating.
    if (!linkType.isEmpty() && LoadsHome)
        TransferLoadsVariablesIn();
    const SWCalculateOutcome outcome = calculateSurfaceWaterDesign(m_in, zonesInUse());
    // Without load information, only the message is shown; the arrival animation is skipped and
    // nothing changes.
    if (outcome.status == SWCalculateStatus::NoLoadInformation) {
        message(localText(kNoLoadInformation), QMessageBox::Information);
        return;
    }
    animateLoadsArrival();
    // A refused calculation keeps the old results but marks them stale and shows the refusal text.
    if (outcome.status == SWCalculateStatus::Refused) {
        // The results shown are not those of the inputs shown.
        markResultsStale();
        message(outcome.refusal, QMessageBox::Warning);
        return;
    }
    m_results = outcome.results;
    // The calculation may change the circuit counts, so they are copied back into the inputs. Only
    // the boxes the outcome flags are rewritten.
    m_in.parallelCircuits = m_results.parallelCircuits;
    for (int m = 0; m < 2; ++m) {
        // A mode whose approach did not converge is remembered so showGoverningMode can give it
        // its own colour.
        m_notConverged[std::size_t(m)] = !m_results.approachConverged[std::size_t(m)];
        if (outcome.rewriteParallelCircuits[std::size_t(m)]) {
            SettingUnitsScope guard(settingUnits);
            writeText(PIParallelLoopsText[std::size_t(m)], fmt(m_in.parallelCircuits[std::size_t(m)], u"###0"));
        }
    }
    showGoverningMode(m_results.nonGoverningColumn());
    showResultCaptions();
    showResultValues();
    setCalculateButtonStale(false);
}

void frmSWDesign::showResultCaptions()
{
    // Found by the object name buildResults gave the frame.
    findChild<QGroupBox *>(QStringLiteral("CATitleFrame"))->setTitle(localText(3101));
    CATopLabel[0]->setText(localText(2102));
    CATopLabel[1]->setText(localText(2103));
    CACalculateCommand->setText(localText(2002));
}

void frmSWDesign::showResultValues()
{
    for (int i = 0; i < kSWResultCount; ++i) {
        const SWResultRow &r = resultRow(SWResult(i));
        auto &labels = m_resultLabels[std::size_t(i)];
        // A metric caption of 0 means one caption serves both unit systems.
        const int caption = r.metricCaption == 0 ? r.englishCaption : (metric() ? r.metricCaption : r.englishCaption);
        labels[2]->setText(localText(caption));
        const QString pattern = QLatin1String(r.format);
        for (int m = 0; m < 2; ++m)
            labels[std::size_t(m)]->setText(fmt(shownResult(SWResult(i), m, m_results, m_in, metric()), pattern));
    }
    // The heating column's efficiencies are always COP.
    m_resultLabels[std::size_t(SWResult::PumpEfficiency)][1]->setText(fmt(m_results.unitCOP[1], u"####0.0"));
    m_resultLabels[std::size_t(SWResult::SystemEfficiency)][1]->setText(fmt(m_results.systemCOP[1], u"####0.0"));
}

void frmSWDesign::showGoverningMode(int index)
{
    // index is the non-governing column (0 or 1). For example, index 1 greys column 1, makes
    // column 0 govern, and picks the cooling colours.
    const bool coolingGoverns = index == 1;
    const int governing = 1 - index;
    const QColor grey = bgr(0x777777);
    struct Key
    {
        int row; // -1 the column heads
        unsigned cooling;
        unsigned heating;
    };
    static constexpr Key kKeys[] = {
        {-1, 0x883030, 0x5050BB},
        {int(SWResult::CircuitLength), 0xFF0000, 0x883030},
        {int(SWResult::MaxParallelCircuits), 0xFF, 0xFF},
        {int(SWResult::ParallelCircuits), 0x883030, 0xFF0000},
        {int(SWResult::TotalLoss), 0x800080, 0x800080},
    };
    // First, every caption is black, the non-governing column is muted and the governing column is
    // black.
    for (int i = 0; i < kSWResultCount; ++i) {
        auto &labels = m_resultLabels[std::size_t(i)];
        setTextColour(labels[2], Qt::black);
        setTextColour(labels[std::size_t(index)], grey);
        setTextColour(labels[std::size_t(governing)], Qt::black);
    }
    // Then the column heads (row −1 maps to CATopLabel) and the key result rows take the governing
    // mode's colours.
    for (const Key &key : kKeys) {
        QLabel *const *labels = key.row < 0 ? CATopLabel.data() : m_resultLabels[std::size_t(key.row)].data();
        setTextColour(labels[index], grey);
        setTextColour(labels[governing], bgr(coolingGoverns ? key.cooling : key.heating));
    }
    // An approach found without convergence keeps its own colour where it governs.
    if (m_notConverged[std::size_t(governing)])
        setTextColour(m_resultLabels[std::size_t(SWResult::ApproachTemp)][std::size_t(governing)],
                      notConvergedColour());
}

} // namespace quenlo
