#include "design/borehole/frmBHDesign.h"

#include "design/borehole/bhReport.h"
#include "design/borehole/boreholePipePage.h"
#include "design/common/designReportInput.h"
#include "design/common/fluidPage.h"
#include "design/common/projectInfoPage.h"
#include "design/common/pumpPowerPage.h"
#include "design/common/soilPage.h"
#include "design/common/towerPanel.h"
#include "engine/ModLoadsIO.h"
#include "loads/modLoads.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "reports/ReportPreview.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/loadTransfers.h"
#include "shell/localUi.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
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

using namespace bhUnits;

constexpr int kNoLoadInformation = 2814;

} // namespace

// ====================================================================== lifecycle

frmBHDesign::frmBHDesign(Quenlo *main, QWidget *parent) : DesignWindowOf(main, parent)
{
    setObjectName(QStringLiteral("frmBHDesign"));
    QString projectPath;
    const std::optional<BoreholeProject> project = readOpenedProject(projectPath);
    if (m_main) {
        // The main window has reserved this window's slot; the project's loads window
        // needs the window's id before the window is registered.
        counter = m_main->state().bH.marker();
        myID = designWindowId(DesignKind::Borehole, counter);
    }

    setWindowTitle(localText(2001));
    buildUi();

    bool builtInDefaults = false;
    {
        SettingUnitsScope guard(settingUnits);
        if (project)
            resetToDefaults(); // an opened project does not take the defaults file
        else
            builtInDefaults = setDesignDefaults();
    }

    setMetricQuietly(m_main && m_main->metricUnits());
    if (m_main) {
        // 6630 x 7170 twips in its cascade; the count does not hold this window yet.
        const int n = cascadeStep(m_main->state().windowCounter - 1);
        setChildPlacementTwips(this, QRect(500 + 300 * n, 500 + 300 * n, 6630, 7170));
    }

    static constexpr std::array<int, 7> kPageCaptions{2002, 2003, 2004, 2005, 2006, 2007, 2010};
    for (int i = 0; i < BHTabs->count() && i < static_cast<int>(kPageCaptions.size()); ++i)
        BHTabs->setTabText(i, localText(kPageCaptions[static_cast<std::size_t>(i)]));

    if (project) {
        applyProject(*project, projectPath);
    } else {
        showAllPages();
        if (builtInDefaults)
            readBackShownInputs();
        // A new design shows the resistances of its pipe, bore and grout inputs, also when
        // they come from the defaults file: its resistances belong to the design last saved.
        m_pipePage->updatePipeResistance();
        m_pipePage->calculateResistance();
        markResultsStale();
    }
    applyLocalFonts(this);
}

frmBHDesign::~frmBHDesign() { detachChildren(); }

std::span<const Zone> frmBHDesign::activeZones() const { return zonesInUse(); }

void frmBHDesign::resetToDefaults()
{
    m_in = BoreholeDesignInputs{};
    m_tower = HybridTowerState{};
    m_results = BoreholeDesignResults{};
    m_loadTonHours = LoadTonHours{};
    m_tower.coolingRange = m_results.outletTemp[0] - m_in.inletTemp[0];
    m_in.groutShapeCoefficients = groutShapeCoefficientsFor(m_in.pipePlacement);
    resetProject();
}

// ====================================================================== project and defaults files

QString frmBHDesign::fluidNameShown() const { return FluidPage::fluidName(m_in.fluidType, m_in.customFluidName); }

BoreholeProject frmBHDesign::projectValues() const
{
    BoreholeProject p;
    putProjectLink(p);
    p.inputs = m_in;
    p.fluidName = fluidNameShown();
    p.outletTemp = m_results.outletTemp;
    p.peakLoad = m_results.peakLoad;
    p.unitPower = m_results.unitPower;
    p.unitCOP = m_results.unitCOP;
    p.systemCOP = m_results.systemCOP;
    p.systemFlow = m_results.systemFlow;
    p.lengths = m_results.lengths;
    p.temperaturePenalty = m_results.temperaturePenalty;
    p.annualGroundLoad = m_results.annualGroundLoad;
    p.tower = m_tower;
    return p;
}

BoreholeDefaults frmBHDesign::defaultsValues() const
{
    BoreholeDefaults d;
    d.inputs = m_in;
    d.outletTemp = m_results.outletTemp;
    d.fluidName = fluidNameShown();
    d.activeSeries = activeSeries;
    return d;
}

void frmBHDesign::applyDefaults(const BoreholeDefaults &d)
{
    m_in = d.inputs;
    m_results.outletTemp = d.outletTemp;
    activeSeries = d.activeSeries;
    // The tower's range follows the design conditions read.
    m_tower.coolingRange = m_results.outletTemp[0] - m_in.inletTemp[0];
}

void frmBHDesign::applyProject(const BoreholeProject &p, const QString &path)
{
    takeProjectFile(path, localText(2001));

    m_in = p.inputs;
    m_results = BoreholeDesignResults{};
    m_results.outletTemp = p.outletTemp;
    m_results.peakLoad = p.peakLoad;
    m_results.unitPower = p.unitPower;
    m_results.unitCOP = p.unitCOP;
    m_results.systemCOP = p.systemCOP;
    m_results.systemFlow = p.systemFlow;
    m_results.lengths = p.lengths;
    m_results.temperaturePenalty = p.temperaturePenalty;
    m_results.annualGroundLoad = p.annualGroundLoad;
    m_loadTonHours = LoadTonHours{};
    m_tower = p.tower;

    takeProjectLink(p);

    showAllPages();
    if (m_results.lengths[0] > m_results.lengths[1])
        showGoverningMode(1);
    else if (m_results.lengths[1] > m_results.lengths[0])
        showGoverningMode(0);
    if (relinkProject(p.linkType)) {
        // The capacity is not in the project: it is the pulled zones' sum.
        m_results.totalCapacity = installedCapacityOf(activeZones());
        showResultValues();
    }
    // The results are those of the project as saved.
    setCalculateButtonStale(false);
}

void frmBHDesign::showAllPages()
{
    // Written under the guard: the inputs keep their stored values, not their rounded texts.
    SettingUnitsScope guard(settingUnits);
    showResultCaptions();
    showResultValues();
    m_fluidPage->showCaptions();
    m_fluidPage->showValues();
    m_soilPage->showCaptions();
    m_soilPage->showValues();
    m_pipePage->showCaptions();
    m_pipePage->showValues();
    showPatternCaptions();
    showPatternUnits();
    m_pumpPowerPage->showCaptions();
    m_pumpPowerPage->showUnits();
    m_infoPage->showInformation();
}

void frmBHDesign::readBackShownInputs()
{
    m_fluidPage->readBackShown();
    m_soilPage->readBackShown();
    m_pipePage->readBackShown();
    for (QLineEdit *box : {PAPatternRowsText[0], PAPatternRowsText[1], PABoresPerParallelLoopText, PATimeText,
                           PASeparationText})
        readBack(box);
    m_pumpPowerPage->readBackShown();
}

// ====================================================================== printing

void frmBHDesign::Print_Click()
{
    printReport([this](bool detailed) { return buildBoreholeReport(detailed, reportInput()); });
}

BoreholeReportInput frmBHDesign::reportInput() const
{
    return {m_in,
            m_results,
            m_tower,
            projectInfo(),
            metric(),
            fluidNameShown(),
            designReportLink(linkedLoads()),
            findChild<QLineEdit *>(QStringLiteral("FLPercentAntifreezeText"))->text()};
}

// ====================================================================== building the pages

void frmBHDesign::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BHPicture = named(new QWidget, QStringLiteral("BHPicture"));
    outer->addWidget(BHPicture);
    auto *pictureLayout = new QVBoxLayout(BHPicture);
    pictureLayout->setContentsMargins(4, 4, 4, 4);
    BHTabs = named(new QTabWidget, QStringLiteral("BHTabs"));
    pictureLayout->addWidget(BHTabs);

    BHTabs->addTab(buildCalculatePage(), QString());
    m_fluidPage = new FluidPage(*this,
                                {m_in.inletTemp, m_in.flowRate, m_in.fluidType, m_in.customFluidName,
                                 m_in.percentAntifreeze, m_in.fluidSpecificHeat, m_in.fluidDensity},
                                [this] { markResultsStale(); });
    m_fluidPage->setPushHandler([this](FluidPage::Push kind, int mode) { pushDesignConditions(kind, mode); });
    BHTabs->addTab(m_fluidPage, QString());
    m_soilPage = new SoilPage(*this, {m_in.groundTemp, m_in.soilConductivity, m_in.soilDiffusivity},
                              [this] { markResultsStale(); });
    BHTabs->addTab(m_soilPage, QString());
    m_pipePage = new BoreholePipePage(*this, m_in, [this] { markResultsStale(); });
    BHTabs->addTab(m_pipePage, QString());
    BHTabs->addTab(buildPatternPage(), QString());
    m_pumpPowerPage
        = new PumpPowerPage(*this, {m_in.extraPower, m_in.pumpMotorEfficiency}, [this] { markResultsStale(); });
    BHTabs->addTab(m_pumpPowerPage, QString());
    m_infoPage = new ProjectInfoPage(m_info, comments, settingUnits);
    BHTabs->addTab(m_infoPage, QString());
}

QWidget *frmBHDesign::buildCalculatePage()
{
    auto *page = named(new QWidget, QStringLiteral("CAPage"));
    auto *v = new QVBoxLayout(page);

    m_resultsFrame = new ResultsFrame;
    struct Row
    {
        std::array<QLabel *, 3> *labels;
        const char *name;
    };
    const Row rows[] = {
        {&CATotalLengthLabel, "CATotalLengthLabel"},
        {&CABoreholeLengthLabel, "CABoreholeLengthLabel"},
        {&CABoreholeNumberLabel, "CABoreholeNumberLabel"},
        {&CASoilTempChangeLabel, "CASoilTempChangeLabel"},
        {&CAUnitInletLabel, "CAUnitInletLabel"},
        {&CAUnitOutletLabel, "CAUnitOutletLabel"},
        {&CAPeakLoadLabel, "CAPeakLoadLabel"},
        {&CATotalCapacityLabel, "CATotalCapacityLabel"},
        {&CAPeakDemandLabel, "CAPeakDemandLabel"},
        {&CAPumpCOPLabel, "CAPumpCOPLabel"},
        {&CASystemCOPLabel, "CASystemCOPLabel"},
        {&CAFlowRateLabel, "CAFlowRateLabel"},
    };
    for (const Row &row : rows)
        *row.labels = m_resultsFrame->addRow(row.name);
    m_resultsFrame->setHighlightedRow("CABoreholeLengthLabel");
    // The main answer stands out.
    for (QLabel *l :
         {CATotalLengthLabel[0], CATotalLengthLabel[1], CABoreholeLengthLabel[0], CABoreholeLengthLabel[1]}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    v->addWidget(m_resultsFrame);

    m_towerPanel = new HybridTowerPanel(
        *this, m_tower, [this] { return towerContext(); }, [this] { calculate(); });
    v->addWidget(m_towerPanel);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(newLinkLights());
    bottom->addStretch(1);
    bottom->addWidget(metricCheck());
    CACalculateCommand = named(new QPushButton, QStringLiteral("CACalculateCommand"));
    setCalculateButton(CACalculateCommand, staleColour());
    CACalculateCommand->setMinimumWidth(110);
    bottom->addWidget(CACalculateCommand);
    v->addLayout(bottom);
    v->addStretch(1);

    connect(CACalculateCommand, &QPushButton::clicked, this, [this] { CACalculateCommand_Click(); });
    return page;
}

QWidget *frmBHDesign::buildPatternPage()
{
    auto *page = named(new QWidget, QStringLiteral("PAPage"));
    auto *v = new QVBoxLayout(page);
    for (int i = 0; i < 5; ++i)
        PAFrame[i] = named(new QGroupBox, controlName("PAFrame", i));
    v->addWidget(PAFrame[0]);
    auto *inner = new QVBoxLayout(PAFrame[0]);

    auto *grid = new QGridLayout(PAFrame[1]);
    for (int i = 0; i < 2; ++i) {
        PARowsLabel[i] = newLabel(controlName("PARowsLabel", i), Qt::AlignRight | Qt::AlignVCenter);
        PAPatternRowsText[i] = newBox(controlName("PAPatternRowsText", i));
        grid->addWidget(PARowsLabel[i], i, 0);
        grid->addWidget(PAPatternRowsText[i], i, 1);
        connect(PAPatternRowsText[i], &QLineEdit::textChanged, this,
                [this, i] { runHandler([this, i] { patternRowsChanged(i); }); });
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    inner->addWidget(PAFrame[1]);

    auto *separation = new QGridLayout(PAFrame[2]);
    PASeparationLabel = newLabel(QStringLiteral("PASeparationLabel"), Qt::AlignRight | Qt::AlignVCenter);
    PASeparationText = newBox(QStringLiteral("PASeparationText"));
    PASeparationUnitsLabel = newLabel(QStringLiteral("PASeparationUnitsLabel"));
    separation->addWidget(PASeparationLabel, 0, 0);
    separation->addWidget(PASeparationText, 0, 1);
    separation->addWidget(PASeparationUnitsLabel, 0, 2);
    separation->setColumnStretch(0, 1);
    separation->setColumnStretch(2, 1);
    inner->addWidget(PAFrame[2]);

    auto *loops = new QGridLayout(PAFrame[3]);
    PABoresPerParallelLoopLabel
        = newLabel(QStringLiteral("PABoresPerParallelLoopLabel"), Qt::AlignRight | Qt::AlignVCenter);
    PABoresPerParallelLoopText = newBox(QStringLiteral("PABoresPerParallelLoopText"));
    loops->addWidget(PABoresPerParallelLoopLabel, 0, 0);
    loops->addWidget(PABoresPerParallelLoopText, 0, 1);
    loops->setColumnStretch(0, 1);
    loops->setColumnStretch(2, 1);
    inner->addWidget(PAFrame[3]);

    auto *time = new QGridLayout(PAFrame[4]);
    PATimeLabel = newLabel(QStringLiteral("PATimeLabel"), Qt::AlignRight | Qt::AlignVCenter);
    PATimeText = newBox(QStringLiteral("PATimeText"));
    PATimeUnitsLabel = newLabel(QStringLiteral("PATimeUnitsLabel"));
    time->addWidget(PATimeLabel, 0, 0);
    time->addWidget(PATimeText, 0, 1);
    time->addWidget(PATimeUnitsLabel, 0, 2);
    time->setColumnStretch(0, 1);
    time->setColumnStretch(2, 1);
    inner->addWidget(PAFrame[4]);
    v->addStretch(1);

    connect(PASeparationText, &QLineEdit::textChanged, this, [this] { runHandler([this] { separationChanged(); }); });
    connect(PABoresPerParallelLoopText, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { boresPerLoopChanged(); }); });
    connect(PATimeText, &QLineEdit::textChanged, this, [this] { runHandler([this] { predictionTimeChanged(); }); });
    for (QLineEdit *edit :
         {PAPatternRowsText[0], PAPatternRowsText[1], PASeparationText, PABoresPerParallelLoopText, PATimeText})
        edit->installEventFilter(this);
    return page;
}

// ====================================================================== bore pattern page

void frmBHDesign::showPatternCaptions()
{
    const std::pair<QWidget *, int> captions[] = {
        {PAFrame[0], 2501}, {PAFrame[1], 2502},        {PARowsLabel[0], 2503},   {PARowsLabel[1], 2504},
        {PAFrame[2], 2505}, {PASeparationLabel, 2506}, {PAFrame[3], 2507},       {PABoresPerParallelLoopLabel, 2508},
        {PAFrame[4], 2509}, {PATimeLabel, 2510},       {PATimeUnitsLabel, 2511},
    };
    for (const auto &[control, id] : captions) {
        if (auto *frame = qobject_cast<QGroupBox *>(control))
            frame->setTitle(localText(id));
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(localText(id));
    }
    writeText(PAPatternRowsText[0], fmt(m_in.patternRows[0], u"###0"));
    writeText(PAPatternRowsText[1], fmt(m_in.patternRows[1], u"###0"));
    writeText(PABoresPerParallelLoopText, fmt(m_in.boresPerLoop, u"###0"));
    writeText(PATimeText, fmt(m_in.predictionYears, u"###0.0"));
}

void frmBHDesign::showPatternUnits()
{
    PASeparationUnitsLabel->setText(localText(metric() ? 3306 : 3307));
    writeSeparation();
}

void frmBHDesign::writeSeparation()
{
    writeText(PASeparationText, fmt(m_in.boreSeparation * (metric() ? kMetresPerFoot : 1.0), u"###0.0"));
}

void frmBHDesign::proposeSeparation()
{
    // The window's 20 ft is stored as its box reads it back (6.1 m in metric).
    proposeText(PASeparationText, fmt(m_in.boreSeparation * (metric() ? kMetresPerFoot : 1.0), u"###0.0"));
}

void frmBHDesign::patternRowsChanged(int i)
{
    if (settingUnits)
        return;
    double &rows = m_in.patternRows[static_cast<std::size_t>(i)];
    rows = Val(PAPatternRowsText[i]->text());
    if (rows < 0.0) {
        rows = 1.0;
        writeText(PAPatternRowsText[i], QStringLiteral("1"));
    }
    markResultsStale();
}

void frmBHDesign::patternRowsLostFocus(int i)
{
    double &rows = m_in.patternRows[static_cast<std::size_t>(i)];
    if (rows != 0.0)
        return;
    rows = 1.0;
    writeText(PAPatternRowsText[i], QStringLiteral("1"));
}

void frmBHDesign::separationChanged()
{
    if (settingUnits)
        return;
    const ParsedNumber typed = parseNumber(PASeparationText->text());
    if (typed.status == ParseStatus::NotANumber) {
        m_in.boreSeparation = 0.0; // repaired when the box loses the focus
        return;
    }
    if (!typed.ok())
        return;
    const double feet = metric() ? typed.value / kMetresPerFoot : typed.value;
    if (feet > 100.0 || feet < 0.0) {
        m_in.boreSeparation = 20.0;
        proposeSeparation();
    } else {
        m_in.boreSeparation = feet;
    }
    markResultsStale();
}

void frmBHDesign::separationLostFocus()
{
    if (m_in.boreSeparation != 0.0)
        return;
    m_in.boreSeparation = 20.0;
    proposeSeparation();
}

void frmBHDesign::boresPerLoopChanged()
{
    if (settingUnits)
        return;
    const auto typed = roundHalfEvenInt16(Val(PABoresPerParallelLoopText->text()));
    if (!typed)
        return; // too large for the count: the stored value stays
    int bores = *typed;
    if (bores > 3 || bores < 0) {
        bores = 1;
        writeText(PABoresPerParallelLoopText, QStringLiteral("1"));
    }
    m_in.boresPerLoop = bores;
    markResultsStale();
}

void frmBHDesign::boresPerLoopLostFocus()
{
    if (m_in.boresPerLoop != 0)
        return;
    m_in.boresPerLoop = 1;
    writeText(PABoresPerParallelLoopText, QStringLiteral("1"));
}

void frmBHDesign::predictionTimeChanged()
{
    if (settingUnits)
        return;
    const ParsedNumber typed = parseNumber(PATimeText->text());
    if (typed.status == ParseStatus::NotANumber) {
        m_in.predictionYears = 0.0;
        return;
    }
    if (!typed.ok())
        return;
    if (typed.value < 0.0 || typed.value > 100.0) {
        m_in.predictionYears = 10.0;
        writeText(PATimeText, fmt(10.0, u"###0.0"));
    } else {
        m_in.predictionYears = typed.value;
    }
    markResultsStale();
}

void frmBHDesign::predictionTimeLostFocus()
{
    if (m_in.predictionYears != 0.0)
        return;
    m_in.predictionYears = 10.0;
    writeText(PATimeText, fmt(10.0, u"###0.0"));
}

// ====================================================================== information page

// ====================================================================== events

bool frmBHDesign::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const std::pair<QObject *, std::function<void()>> lostFocus[] = {
            {PAPatternRowsText[0], [this] { patternRowsLostFocus(0); }},
            {PAPatternRowsText[1], [this] { patternRowsLostFocus(1); }},
            {PASeparationText, [this] { separationLostFocus(); }},
            {PABoresPerParallelLoopText, [this] { boresPerLoopLostFocus(); }},
            {PATimeText, [this] { predictionTimeLostFocus(); }},
        };
        for (const auto &[object, handler] : lostFocus) {
            if (object && object == watched) {
                runHandler(handler);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ====================================================================== Calculate

void frmBHDesign::CACalculateCommand_Click()
{
    leaveFocusedBox(this); // a value typed and not yet left counts
    runHandler([this] { calculate(); });
}

void frmBHDesign::calculate()
{
    if (linkedLoadsOpen())
        TransferLoadsVariablesIn();

    const CalculateOutcome outcome = calculateBoreholeDesign(m_in, m_tower, activeZones(), m_towerPanel->running());
    switch (outcome.status) {
    case CalculateStatus::NoZones:
        message(localText(kNoLoadInformation), QMessageBox::Information);
        m_towerPanel->resetShare();
        return;
    case CalculateStatus::NoPositiveLoad:
        message(localText(kNoLoadInformation), QMessageBox::Information);
        return;
    case CalculateStatus::Refused:
        // The results shown are not those of the inputs shown.
        markResultsStale();
        message(outcome.refusal, QMessageBox::Warning);
        return;
    case CalculateStatus::Sized:
    case CalculateStatus::IterationFailed:
        break;
    }

    // The button's Calculate shows the loads coming over from the linked loads window.
    if (!m_towerPanel->running())
        animateLoadsArrival();

    // The button always sizes the field without a tower (the share did not enter this run).
    if (!m_towerPanel->running())
        m_towerPanel->resetShare();

    m_results = outcome.results;
    calculateLoadTonHours();
    if (outcome.tower)
        m_towerPanel->takeSizing(*outcome.tower);

    if (outcome.status == CalculateStatus::IterationFailed)
        message(calculationFailedMessage(m_results.count));
    if (outcome.unsizedLoadedMode[0] || outcome.unsizedLoadedMode[1])
        message(unsizedModeMessage(outcome.unsizedLoadedMode), QMessageBox::Warning);

    showGoverningMode(m_results.lengths[0] > m_results.lengths[1] ? 1 : 0);
    showResultCaptions();
    showResultValues();
    setCalculateButtonStale(false);
}

void frmBHDesign::calculateLoadTonHours()
{
    const auto tonHours = sumLoadTonHours(activeZones());
    if (tonHours)
        m_loadTonHours = *tonHours;
}

// ====================================================================== results panel

void frmBHDesign::showResultCaptions()
{
    m_resultsFrame->showCaptions();
    CABoreholeNumberLabel[2]->setText(localText(2106));
    CAPeakDemandLabel[2]->setText(localText(2115));
    CASystemCOPLabel[2]->setText(localText(2118));
    CACalculateCommand->setText(localText(2002));

    const ExtraPower &extra = m_in.extraPower;
    const double bores = m_in.patternRows[0] * m_in.patternRows[1];
    for (int m = 0; m < 2; ++m) {
        double demand = m_results.unitPower[m] + extra[0] + extra[2];
        if (m == 0 && m_tower.hybridPercent != 0)
            demand += extra[3] + extra[5];
        CAPeakDemandLabel[m]->setText(fmt(demand, u"###0.0"));
        CABoreholeNumberLabel[m]->setText(fmt(bores, u"###0"));
    }
    CAPumpCOPLabel[1]->setText(fmt(m_results.unitCOP[1], u"####0.0"));
    CASystemCOPLabel[1]->setText(fmt(m_results.systemCOP[1], u"####0.0"));
}

void frmBHDesign::showResultValues()
{
    const bool m = metric();
    struct Caption
    {
        QLabel *label;
        int english;
        int metric;
        bool colon;
    };
    const Caption captions[] = {
        {CATotalLengthLabel[2], 2105, 2104, false},   {CABoreholeLengthLabel[2], 2108, 2107, false},
        {CAUnitInletLabel[2], 2110, 2109, false},     {CAUnitOutletLabel[2], 2112, 2111, false},
        {CATotalCapacityLabel[2], 2123, 2122, false}, {CAPeakLoadLabel[2], 2114, 2113, false},
        {CAPumpCOPLabel[2], 9102, 2116, false},       {CASystemCOPLabel[2], 9103, 2118, false},
        {CAFlowRateLabel[2], 2121, 2120, false},      {CASoilTempChangeLabel[2], 2151, 2150, true},
    };
    for (const Caption &c : captions)
        c.label->setText(localText(m ? c.metric : c.english) + (c.colon ? QStringLiteral(":") : QString()));

    const double length = m ? kMetresPerFoot : 1.0;
    const double power = m ? kKwPerKbtuh : 1.0;
    const double flow = m ? kLitresPerGallon : 1.0;
    auto temperature = [m](double f) { return m ? toCelsius(f) : f; };
    const double bores = m_in.patternRows[0] * m_in.patternRows[1];
    for (int mode = 0; mode < 2; ++mode) {
        const double total = m_results.lengths[mode];
        CATotalLengthLabel[mode]->setText(fmt(total * length, u"###0.0"));
        CABoreholeLengthLabel[mode]->setText(m_in.patternRows[0] != 0 && m_in.patternRows[1] != 0
                                                 ? fmt(total / bores * length, u"###0.0")
                                                 : QStringLiteral("0.0"));
        CAUnitInletLabel[mode]->setText(fmt(temperature(m_in.inletTemp[mode]), u"###0.0"));
        CAUnitOutletLabel[mode]->setText(fmt(temperature(m_results.outletTemp[mode]), u"###0.0"));
        CATotalCapacityLabel[mode]->setText(fmt(m_results.totalCapacity[mode] * power, u"###0.0"));
        CAPeakLoadLabel[mode]->setText(fmt(m_results.peakLoad[mode] * power, u"###0.0"));
        CAFlowRateLabel[mode]->setText(fmt(m_results.systemFlow[mode] * flow, u"###0.0"));
        CASoilTempChangeLabel[mode]->setText(groundChangeText(m_results.temperaturePenalty[mode], m));
    }
    // Cooling efficiency: an EER in English units, a COP in metric.
    const double efficiency = m ? 1.0 : kEerPerCop;
    CAPumpCOPLabel[0]->setText(fmt(m_results.unitCOP[0] * efficiency, u"####0.0"));
    CASystemCOPLabel[0]->setText(fmt(m_results.systemCOP[0] * efficiency, u"####0.0"));
    m_towerPanel->showAll(m_results.outletTemp[0] - m_in.inletTemp[0]);
}

void frmBHDesign::showGoverningMode(int g)
{
    m_resultsFrame->showGoverning(g);
    m_towerPanel->showGoverning(g == 1);
}

// ====================================================================== unit switch

void frmBHDesign::showUnits()
{
    showResultValues();
    m_fluidPage->showValues();
    m_soilPage->showValues();
    m_pipePage->showValues();
    showPatternUnits();
    m_pumpPowerPage->showUnits();
}

// ====================================================================== hybrid cooling tower

bool frmBHDesign::hybridOn() const { return m_towerPanel->running(); }

TowerContext frmBHDesign::towerContext() const
{
    return {m_results.unitCOP[0], m_results.annualTonHours[0], m_in.fluidSpecificHeat, m_in.fluidDensity};
}

// ====================================================================== U-tube page

void frmBHDesign::calculateResistance() { m_pipePage->calculateResistance(); }

} // namespace quenlo
