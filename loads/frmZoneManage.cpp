/*
 * Runs the zone manager window, a tab widget with two pages. The heat pump page holds the
 * manufacturer, series and pump list of pumpTable row 0 and the four load-side temperatures. The
 * loads page holds the design water boxes, the zone list and its buttons, and a zone frame,
 * selection panel, details panel and summary stacked in one place. Widget texts that the window
 * writes itself are set inside SettingUnitsScope guards on settingUnits or settingItems, so the
 * change handlers can tell them from user edits. pumpTable row 1 holds whatever series the
 * selection or details panel browses, and it is read back to the active series after Select,
 * Cancel and Return. The rating flags selectingPump, returningFromDetails and samePumpUpdated are
 * set only around a SetPumpValues call and cleared by scope objects.
 */
#include "loads/frmZoneManage.h"

#include "engine/units.h"
#include "loads/frmZoneManageSummary.h"
#include "loads/modLoads.h"
#include "platform/numbers.h"
#include "shell/QuenloLink.h"
#include "shell/artwork.h"
#include "shell/localUi.h"
#include "shell/modFun.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quenlo {

namespace {

// A load-side temperature entered outside 0–212 °F is replaced by its default from
// kLoadInletDefault.
constexpr double kTempLimit = 212.0;
// The zone pump's load-side temperatures after Clear, °F.
constexpr std::array<double, 2> kClearedLoadTemp{67.0, 70.0};
// The load-side temperature boxes of the heat pump tab: default and replacement, °F.
constexpr std::array<double, 4> kLoadInletDefault{67.0, 70.0, 55.0, 100.0};
// The order matches the boxes array used by designWaterChangedAt, designWaterFinishedAt and
// eventFilter: 0 cooling inlet, 1 heating inlet, 2 flow per ton.
constexpr std::array<DesignWaterBox, 3> kWaterBoxes{DesignWaterBox::CoolingInletTemp, DesignWaterBox::HeatingInletTemp,
                                                    DesignWaterBox::FlowPerTon};

// The zone manager's boxes: unreadable load-side temperatures are marked, part-load
// factors are pump values of their own, and a zero written on leaving is an edit.
constexpr LoadsPanelRules kZonePanelRules{.zoneManager = true,
                                          .loadTempMarker = true,
                                          .plfResetPattern = u"###0.0",
                                          .plfMarksCustom = true,
                                          .zeroRewriteIsEdit = true,
                                          .negativeHoursPattern = u"###0.0"};

// Row 0 of each load-side frame gets the cooling tint and row 1 the heating tint.
const QColor kCoolingTint(224, 224, 255);
const QColor kHeatingTint(255, 208, 208);

// Combo entries are names with one leading space, and every lookup compares entryOf(name) with the
// combo text, so both sides must keep the space.
QString entryOf(const QString &name) { return u' ' + name; }

} // namespace

// =====================================================================================
// Construction and lifecycle

frmZoneManage::frmZoneManage(Quenlo *main, QWidget *parent) : frmZoneManage(main, parent, DeferLoad{}) { Form_Load(); }

// Builds the widgets and connects the handlers without running Form_Load. The public constructor
// delegates here and then calls Form_Load.
frmZoneManage::frmZoneManage(Quenlo *main, QWidget *parent, DeferLoad) : LoadsWindow(main, parent, kZonePanelRules)
{
    setObjectName(formName());
    setWindowTitle(localText(1031));
    buildUi();
    connectHandlers();
}

frmZoneManage::~frmZoneManage() = default;

void frmZoneManage::Form_Load()
{
    // The lists are loaded before the captions and unit texts below are written.
    loadLists();
    {
        // Everything the load step shows is a stored value: nothing is read back.
        const SettingUnitsScope guard(settingUnits);
        // Takes the main window's unit choice, or US units when there is no main window.
        setMetricQuietly(m_main && m_main->metricUnits());
        tabLoads->setTabText(0, localText(2008));
        tabLoads->setTabText(1, localText(2009));
        SetFluidsTabbedPaneVariables();
        SetFluidsTabbedPaneSwitchVariables();
        ApplyHeatPumpTabCaptions();
        SetHeatPumpTabbedPaneSwitchVariables();
        ApplyLoadsCaptions(*this);
        ApplyLoadsUnitLabels(*this);
    }
    disableZoneCommands();
    reserveUnitCaptionWidths();
    // The window is never smaller than 720 × 640 pixels, even when its controls need less.
    resize(sizeHint().expandedTo(QSize(720, 640)));
    if (m_main) {
        // Its own cascade, right of the design windows: 7080 x 7170 twips (or what the
        // controls need).
        const int k = cascadeStep(m_main->state().windowCounter + 1);
        setChildPlacementTwips(this, QRect(1900 + 300 * k, 500 + 300 * k, 7080, 7170));
    }
}

void frmZoneManage::InitializeVariables()
{
    // Besides the interface defaults, the file name is forgotten, so the next save has no file to
    // reuse.
    setInterfaceDefaults();
    FileName.clear();
}

void frmZoneManage::activated()
{
    // The design water boxes are rewritten from stored values under the guard, so their change
    // handlers store nothing.
    const SettingUnitsScope guard(settingUnits);
    SetFluidsTabbedPaneSwitchVariables();
    QWidget *focus = focusWidget();
    // When nothing has focus, or a design water box has it, focus moves to the pump list.
    if (!focus || focus == LOInletTempText[0] || focus == LOInletTempText[1] || focus == FLFlowRateText)
        HPPumpList->setFocus();
}

void frmZoneManage::MetricCheck_Click()
{
    const SettingUnitsScope guard(settingUnits);
    // Every design slot's surface water and borehole windows are switched to this window's units
    // before it redisplays itself.
    if (ShellState *shell = shellState())
        for (int slot = 1; slot <= kDesignSlotCount; ++slot)
            for (DesignKind kind : {DesignKind::SurfaceWater, DesignKind::Borehole})
                linkedSetMetric(*shell, kind, slot, *this);
    SetFluidsTabbedPaneSwitchVariables();
    SetHeatPumpTabbedPaneSwitchVariables();
    ApplyLoadsUnitLabels(*this);
    showSelectedZone();
    refreshSummaryIfShown();
}

void frmZoneManage::SetFluidsTabbedPaneVariables() { LOFlowRateLabel->setText(localText(3213)); }

void frmZoneManage::SetFluidsTabbedPaneSwitchVariables()
{
    // These texts come from the stored temperatures and flow. settingUnits is passed to
    // designWaterChanged, which receives the resulting textChanged signals.
    const SettingUnitsScope guard(settingUnits);
    LOSpecLabel[5]->setText(localText(metric() ? 2109 : 2110));
    LOFlowRateUnitsLabel->setText(localText(metric() ? 2209 : 2210));
    LOInletTempText[0]->setText(designWaterText(DesignWaterBox::CoolingInletTemp, inletTemp(0), metric()));
    LOInletTempText[1]->setText(designWaterText(DesignWaterBox::HeatingInletTemp, inletTemp(1), metric()));
    FLFlowRateText->setText(designWaterText(DesignWaterBox::FlowPerTon, flowRate, metric()));
}

// =====================================================================================
// Building the window

void frmZoneManage::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    tabLoads = named(new QTabWidget, QStringLiteral("tabLoads"));
    tabLoads->addTab(buildHeatPumpTab(), QString());
    tabLoads->addTab(buildLoadsTab(), QString());
    // The loads tab (index 1) is the one shown at first.
    tabLoads->setCurrentIndex(1);
    layout->addWidget(tabLoads);
}

QWidget *frmZoneManage::buildHeatPumpTab()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    // HPFrame[0] wraps the page. Frame 1 holds the maker and series, frame 3 the pump list, and
    // frame 2 the two temperature frames 4 and 5.
    for (int i = 0; i < 6; ++i)
        HPFrame[size_t(i)] = newFrame(controlName("HPFrame", i));
    outer->addWidget(HPFrame[0]);
    auto *all = new QVBoxLayout(HPFrame[0]);

    auto *select = new QVBoxLayout(HPFrame[1]);
    HPManufacturerCombo = named(new QComboBox, QStringLiteral("HPManufacturerCombo"));
    HPSeriesCombo = named(new QComboBox, QStringLiteral("HPSeriesCombo"));
    select->addWidget(HPManufacturerCombo);
    select->addWidget(HPSeriesCombo);
    auto *pumps = new QVBoxLayout(HPFrame[3]);
    HPPumpList = named(new QListWidget, QStringLiteral("HPPumpList"));
    pumps->addWidget(HPPumpList);
    auto *top = new QHBoxLayout;
    top->addWidget(HPFrame[1], 1);
    top->addWidget(HPFrame[3], 1);
    all->addLayout(top, 1);

    auto *temps = new QHBoxLayout(HPFrame[2]);
    for (int f = 0; f <= 1; ++f) {
        QGroupBox *frame = HPFrame[size_t(4 + f)];
        auto *grid = new QGridLayout(frame);
        for (int j = 0; j <= 1; ++j) {
            // Frame 4 holds boxes 0 and 1 (air, read through inletLoadAirTemp), and frame 5 holds
            // boxes 2 and 3 (water). kLoadInletDefault uses the same index k.
            const size_t k = size_t(2 * f + j);
            HPLoadInletLabel[k]
                = newLabel(controlName("HPLoadInletLabel", int(k)), QString(), Qt::AlignRight | Qt::AlignVCenter);
            HPLoadInletText[k] = newBox(controlName("HPLoadInletText", int(k)), 56);
            tint(HPLoadInletText[k], j == 0 ? kCoolingTint : kHeatingTint);
            HPLoadInletUnitsLabel[k] = newLabel(controlName("HPLoadInletUnitsLabel", int(k)));
            grid->addWidget(HPLoadInletLabel[k], j, 0);
            grid->addWidget(HPLoadInletText[k], j, 1);
            grid->addWidget(HPLoadInletUnitsLabel[k], j, 2);
        }
        temps->addWidget(frame);
    }
    all->addWidget(HPFrame[2]);
    return page;
}

QWidget *frmZoneManage::buildLoadsTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(4);
    layout->addLayout(buildConditionsRow());
    layout->addLayout(buildFileButtonsRow(metricCheck()));

    auto *body = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    // The list built here is used through m_zoneList from the next line on.
    buildZoneList()->setFixedWidth(110);
    listColumn->addWidget(m_zoneList, 1);
    auto *buttons = new QGridLayout;
    QStyle *st = QWidget::style();
    const std::pair<QPushButton **, std::pair<const char *, QStyle::StandardPixmap>> zoneButtons[] = {
        {&LONewCommand, {"LONewCommand", QStyle::SP_FileIcon}},
        {&LOCopyCommand, {"LOCopyCommand", QStyle::SP_FileDialogContentsView}},
        {&LORemoveCommand, {"LORemoveCommand", QStyle::SP_TrashIcon}},
        {&LOClearCommand, {"LOClearCommand", QStyle::SP_DialogDiscardButton}},
        {&LORenumberCommand, {"LORenumberCommand", QStyle::SP_BrowserReload}},
        {&LOSummaryCommand, {"LOSummaryCommand", QStyle::SP_FileDialogDetailedView}},
        {&LOAutoSelectAllCommand, {"LOAutoSelectAllCommand", QStyle::SP_DialogYesButton}},
        {&LOUpdatePumpsCommand, {"LOUpdatePumpsCommand", QStyle::SP_DialogApplyButton}},
    };
    int n = 0;
    for (const auto &[button, spec] : zoneButtons) {
        *button = newIconButton(QLatin1String(spec.first), st->standardIcon(spec.second));
        (*button)->setEnabled(n == 0);
        // Eight buttons in three columns take rows 0 to 2.
        buttons->addWidget(*button, n / 3, n % 3);
        ++n;
    }
    listColumn->addLayout(buttons);
    body->addLayout(listColumn);

    // The three widgets share one grid cell. Which one is seen depends on visibility and raise(),
    // so the no-loads label shows while the frames above it are hidden.
    auto *stack = new QGridLayout;
    stack->addWidget(LONoLoadsEnteredLabel, 0, 0);
    stack->addWidget(buildZoneFrame(), 0, 0);
    stack->addWidget(buildSummary(), 0, 0);
    body->addLayout(stack, 1);
    layout->addLayout(body, 1);

    LOZoneFrame->setVisible(false);
    LOSelectFrame->setVisible(false);
    LODetailsFrame->setVisible(false);
    LOSummaryPicture->setVisible(false);
    return page;
}

QWidget *frmZoneManage::buildSummary()
{
    LOSummaryPicture = named(new QWidget, QStringLiteral("LOSummaryPicture"));
    LOSummaryPicture->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(LOSummaryPicture);
    layout->setSpacing(2);
    // The zone lines are columns of fixed widths.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    for (int i = 0; i < 15; ++i) {
        LOSummaryLabel[size_t(i)] = newLabel(controlName("LOSummaryLabel", i));
        LOSummaryLabel[size_t(i)]->setFont(fixed);
    }
    // Labels 3 to 6 are fixed period headings.
    LOSummaryLabel[3]->setText(QStringLiteral("8-12"));
    LOSummaryLabel[4]->setText(QStringLiteral("12-4"));
    LOSummaryLabel[5]->setText(QStringLiteral("4-8"));
    LOSummaryLabel[6]->setText(QStringLiteral("8-8"));
    // The headings sit over the columns of the fixed-width lines.
    auto *head = new QGridLayout;
    head->setHorizontalSpacing(0);
    // Entry i places label i. Label 2 spans four columns (3 to 6) in row 0, and labels 7, 9 and 11
    // sit in row 0 above labels 8, 10 and 12.
    const std::array<int, 15> column{0, 1, 3, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 10, 2};
    const std::array<int, 15> row{1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1};
    const std::array<int, 11> chars{4, 9, 2, 6, 6, 6, 6, 7, 5, 6, 4};
    for (int i = 0; i < 15; ++i)
        head->addWidget(LOSummaryLabel[size_t(i)], row[size_t(i)], column[size_t(i)], 1, i == 2 ? 4 : 1,
                        i == 0 || i == 1 ? Qt::AlignLeft : Qt::AlignRight);
    const QFontMetrics metrics(fixed);
    for (int c = 0; c < 11; ++c)
        head->setColumnMinimumWidth(c, metrics.horizontalAdvance(QString(chars[size_t(c)], u'0')));
    head->setColumnStretch(11, 1);
    layout->addLayout(head);
    // One list per mode, index 0 and 1.
    for (int m = 0; m <= 1; ++m) {
        LOZoneSummaryList[size_t(m)] = named(new QListWidget, controlName("LOZoneSummaryList", m));
        LOZoneSummaryList[size_t(m)]->setFont(fixed);
        layout->addWidget(LOZoneSummaryList[size_t(m)], 1);
    }
    auto *totals = new QGridLayout;
    // The two modes' period texts ("8 p.m. - 8 a.m.") must not read as one run.
    totals->setHorizontalSpacing(3 * QFontMetrics(LOSummaryPicture->font()).averageCharWidth());
    for (int m = 0; m <= 1; ++m) {
        LOTopLabel[size_t(m)] = newLabel(controlName("LOTopLabel", m), QString(), Qt::AlignRight);
        totals->addWidget(LOTopLabel[size_t(m)], 0, m + 1);
    }
    const std::pair<const char *, std::array<QLabel *, 3> *> rows[]
        = {{"LOTotalCapacityLabel", &LOTotalCapacityLabel},
           {"LOPeakLoadLabel", &LOPeakLoadLabel},
           {"LOPeakDemandLabel", &LOPeakDemandLabel},
           {"LOPumpCOPLabel", &LOPumpCOPLabel},
           {"LOPeakLoadPeriodLabel", &LOPeakLoadPeriodLabel}};
    for (int r = 0; r < 5; ++r) {
        for (int k = 0; k < 3; ++k)
            (*rows[r].second)[size_t(k)]
                = newLabel(controlName(rows[r].first, k), QString(), k == 2 ? Qt::AlignLeft : Qt::AlignRight);
        totals->addWidget((*rows[r].second)[2], r + 1, 0);
        totals->addWidget((*rows[r].second)[0], r + 1, 1);
        totals->addWidget((*rows[r].second)[1], r + 1, 2);
    }
    LOReturnFromSummaryCommand = named(new QPushButton, QStringLiteral("LOReturnFromSummaryCommand"));
    // Return sits under the mode 1 column, below the five total rows.
    totals->addWidget(LOReturnFromSummaryCommand, 6, 2);
    totals->setColumnStretch(0, 1);
    layout->addLayout(totals);
    return LOSummaryPicture;
}

void frmZoneManage::connectHandlers()
{
    auto on = [this](auto *sender, auto signal, std::function<void()> handler) {
        // Every handler connected with this helper goes through runHandler.
        connect(sender, signal, this, [this, handler] { runHandler(handler); });
    };
    // Heat pump tab: a user's choice, not the texts the window sets.
    connect(HPManufacturerCombo, &QComboBox::activated, this,
            [this] { runHandler([this] { HPManufacturerCombo_Click(); }); });
    connect(HPSeriesCombo, &QComboBox::activated, this, [this] { runHandler([this] { HPSeriesCombo_Click(); }); });
    for (int k = 0; k < 4; ++k) {
        // textChanged stores each keystroke, and the event filter installed next handles leaving
        // the box.
        on(HPLoadInletText[size_t(k)], &QLineEdit::textChanged, [this, k] { loadInletChanged(k); });
        HPLoadInletText[size_t(k)]->installEventFilter(this);
    }

    on(LOInletTempText[0], &QLineEdit::textChanged, [this] { designWaterChangedAt(0); });
    on(LOInletTempText[1], &QLineEdit::textChanged, [this] { designWaterChangedAt(1); });
    on(FLFlowRateText, &QLineEdit::textChanged, [this] { designWaterChangedAt(2); });
    // The filter gives these three boxes their Enter and leave handling.
    for (QLineEdit *box : {LOInletTempText[0], LOInletTempText[1], FLFlowRateText})
        box->installEventFilter(this);

    on(LONewCommand, &QPushButton::clicked, [this] { NewZone(*this); });
    on(LOCopyCommand, &QPushButton::clicked, [this] { CopyZone(*this); });
    on(LORemoveCommand, &QPushButton::clicked, [this] { RemoveZone(*this); });
    on(LOClearCommand, &QPushButton::clicked, [this] { ClearZonesAsk(*this); });
    on(LORenumberCommand, &QPushButton::clicked, [this] { RenumberZones(*this); });
    on(LOSummaryCommand, &QPushButton::clicked, [this] { LOSummaryCommand_Click(); });
    on(LOReturnFromSummaryCommand, &QPushButton::clicked, [this] { LOReturnFromSummaryCommand_Click(); });
    on(LOAutoSelectAllCommand, &QPushButton::clicked, [this] { LOAutoSelectAllCommand_Click(); });
    on(LOUpdatePumpsCommand, &QPushButton::clicked, [this] { LOUpdatePumpsCommand_Click(); });
    on(m_zoneList, &QListWidget::itemSelectionChanged, [this] { showSelectedZone(); });
    connectPanel();
    for (int i = 0; i <= 1; ++i)
        on(LONumberOfUnitsText[size_t(i)], &QLineEdit::textChanged, [this, i] { unitsChanged(i); });
    // clicked is emitted only for a user's click, so the setChecked(false) in
    // LOClearPumpsCommand_Click does not run customPumpClicked.
    connect(LOCustomPumpCheck, &QCheckBox::clicked, this, [this] { runHandler([this] { customPumpClicked(); }); });
    on(LOAutoSelectCommand, &QPushButton::clicked, [this] { LOAutoSelectCommand_Click(); });
}

bool frmZoneManage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool enter = type == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    // Only focus-out events and Return or Enter key presses are handled here; every other event
    // passes through untouched.
    if (type != QEvent::FocusOut && !enter)
        return QWidget::eventFilter(watched, event);

    const std::array<QLineEdit *, 3> water{LOInletTempText[0], LOInletTempText[1], FLFlowRateText};
    for (int i = 0; i < 3; ++i) {
        if (watched != water[size_t(i)])
            continue;
        // Records whether the application's focus widget is the pump list at the moment the event
        // arrives.
        const bool toPumpList = QApplication::focusWidget() == HPPumpList;
        runHandler([this, i, enter, toPumpList] {
            designWaterFinishedAt(i, enter ? DesignWaterFinish::Enter : DesignWaterFinish::Leave, toPumpList);
        });
        // An Enter key press is swallowed after it has been handled, while a focus-out passes on.
        return enter;
    }
    if (enter)
        return QWidget::eventFilter(watched, event);
    // On focus-out, the heat pump tab boxes run loadInletLeft. Every watched object is then
    // offered to panelBoxLeft.
    for (int k = 0; k < 4; ++k)
        if (watched == HPLoadInletText[size_t(k)])
            runHandler([this, k] { loadInletLeft(k); });
    panelBoxLeft(watched);
    return QWidget::eventFilter(watched, event);
}

// =====================================================================================
// Small helpers

void frmZoneManage::markUnsaved()
{
    // With no zone in the list, nothing is marked for saving.
    if (m_zoneList->count() > 0)
        enableSave();
}

void frmZoneManage::showSelectedZone()
{
    const int i = selectedZone();
    // A selection outside the zone records shows nothing.
    if (i >= 0 && i <= getUBoundMvarZoneList())
        ShowZone(i, *this);
}

void frmZoneManage::displayZone(int i) { ShowZone(i, *this); }

void frmZoneManage::selectRow(int i) { m_zoneList->setCurrentRow(i, QItemSelectionModel::ClearAndSelect); }

PumpRatingConditions frmZoneManage::ratingConditions() const
{
    PumpRatingConditions c;
    c.inletTemp = {inletTemp(0), inletTemp(1)};
    c.flowRate = flowRate;
    c.inletLoadAirTemp = {inletLoadAirTemp(0), inletLoadAirTemp(1)};
    c.inletLoadWaterTemp = {inletLoadWaterTemp(0), inletLoadWaterTemp(1)};
    // This is true while any of the three flags is set. LOSelectPumpCommand_Click and
    // LOReturnCommand_Click set their flags only around their SetPumpValues call, so the temporary
    // inlet values are offered only then.
    c.takeTemporaryInlet = selectingPump || updating || returningFromDetails;
    c.samePumpUpdated = samePumpUpdated;
    c.temporaryInletTemp = {temporaryInletTemp(0), temporaryInletTemp(1)};
    c.temporaryInletFlow = {temporaryInletFlow(0), temporaryInletFlow(1)};
    return c;
}

std::vector<std::shared_ptr<PumpList>> frmZoneManage::manufacturers() const
{
    std::vector<std::shared_ptr<PumpList>> list;
    // The loop is bounded both by the maker count and by the array's upper bound.
    for (int m = 0; m < qnvMfgCount && m <= qnvPumpNames.upperBound(); ++m)
        list.push_back(qnvPumpNames(m));
    return list;
}

int frmZoneManage::manufacturerOfEntry(const QString &entry) const
{
    // Returns the first maker whose spaced name matches, or -1 when none does.
    for (int m = 0; m < qnvMfgCount; ++m)
        if (const PumpList *mfg = manufacturer(m); mfg && mfg->mfgInfo && entryOf(mfg->mfgInfo->mfgName) == entry)
            return m;
    return -1;
}

namespace {
// A negative count loops zero times, and a count above the per-maker maximum is cut to it.
int seriesCountOf(const PumpList &mfg) { return std::clamp<int>(mfg.seriesCount, 0, kMaxSeriesPerManufacturer); }
} // namespace

// =====================================================================================
// Heat pump tab

void frmZoneManage::readPumps(const QString &file, int k)
{
    // The pumps go into pumpTable row k. A read failure and a short-file note both appear as a
    // warning.
    const ZonePumpsRead read = readZonePumps(file, k, pumpTable);
    if (!read.ok())
        showMessage(read.outcome.message, QMessageBox::Warning, applicationTitle());
    else if (!read.shortFileNote.isEmpty())
        showMessage(read.shortFileNote, QMessageBox::Warning, applicationTitle());
}

void frmZoneManage::InitializeHeatPumpLists()
{
    // The series count is reset before the list file is read again.
    qnvTotalSeriesCount = 0;
    const FileOutcome list = ReadPumpListFile(*this);
    if (!list.ok())
        showMessage(list.message, QMessageBox::Warning, applicationTitle());

    const std::optional<std::pair<int, int>> active = activeSeriesPlace();
    // If the saved active series is still in the library, its file fills row 0. Otherwise the
    // first maker's first series is taken, provided a default name exists.
    if (active)
        readPumps(manufacturer(active->first)->seriesInfo(active->second)->FileName, 0);
    else {
        // An empty or missing list leaves the lists empty.
        const QString first = defaultActiveSeries(manufacturers());
        const PumpList *mfg = manufacturer(0);
        if (!first.isEmpty() && mfg && mfg->seriesCount > 0 && mfg->seriesInfo(0)) {
            activeSeries = first;
            readPumps(mfg->seriesInfo(0)->FileName, 0);
        } else {
            // When there is no series to read, row 0 is emptied.
            pumpTable.size(0) = 0;
        }
    }
    // The maker of the active series is shown. When no series matches, maker 0 is shown, and when
    // several match, the last one.
    int shown = 0;
    for (int m = 0; m < qnvMfgCount; ++m) {
        const PumpList *mfg = manufacturer(m);
        if (!mfg || !mfg->mfgInfo)
            continue;
        for (int j = 0; j < seriesCountOf(*mfg); ++j)
            if (mfg->seriesInfo(j) && mfg->mfgInfo->mfgName + mfg->seriesInfo(j)->seriesName == activeSeries)
                shown = m;
    }
    HPManufacturerCombo->clear();
    for (int m = 0; m < qnvMfgCount; ++m)
        if (const PumpList *mfg = manufacturer(m); mfg && mfg->mfgInfo)
            HPManufacturerCombo->addItem(entryOf(mfg->mfgInfo->mfgName));
    HPSeriesCombo->clear();
    if (const PumpList *mfg = manufacturer(shown); mfg && mfg->mfgInfo) {
        HPManufacturerCombo->setCurrentText(entryOf(mfg->mfgInfo->mfgName));
        FillHeatPumpTabSeries(entryOf(mfg->mfgInfo->mfgName));
    }
    // The pump list always shows row 0, whatever the combos ended with.
    FillHeatPumpTabPumps();
}

void frmZoneManage::FillHeatPumpTabSeries(const QString &entry)
{
    // settingItems makes HPSeriesCombo_Click return at once if it is reached while this fill runs.
    const SettingUnitsScope guard(settingItems);
    const int m = manufacturerOfEntry(entry);
    const PumpList *mfg = manufacturer(m);
    if (!mfg)
        return;
    HPSeriesCombo->clear();
    for (int j = 0; j < seriesCountOf(*mfg); ++j)
        if (mfg->seriesInfo(j))
            HPSeriesCombo->addItem(entryOf(mfg->seriesInfo(j)->seriesName));
    // Index 0 is selected first and then replaced by the active series, if this maker holds it.
    if (HPSeriesCombo->count() > 0)
        HPSeriesCombo->setCurrentIndex(0);
    for (int j = 0; j < seriesCountOf(*mfg); ++j)
        if (mfg->seriesInfo(j) && mfg->mfgInfo->mfgName + mfg->seriesInfo(j)->seriesName == activeSeries)
            HPSeriesCombo->setCurrentIndex(j);
}

void frmZoneManage::FillHeatPumpTabPumps()
{
    HPPumpList->clear();
    for (const std::shared_ptr<pump> &p : pumpTableRow(pumpTable, 0))
        HPPumpList->addItem(p ? p->name : QString());
}

void frmZoneManage::HPManufacturerCombo_Click()
{
    const SettingUnitsScope guard(settingItems);
    const QString entry = HPManufacturerCombo->currentText();
    FillHeatPumpTabSeries(entry);
    const PumpList *mfg = manufacturer(manufacturerOfEntry(entry));
    // A maker without a first series changes only the series list; the pumps and the active series
    // stay as they were.
    if (!mfg || mfg->seriesCount < 1 || !mfg->seriesInfo(0))
        return;
    readPumps(mfg->seriesInfo(0)->FileName, 0);
    FillHeatPumpTabPumps();
    // The maker's first series becomes the active one, so index 0 is selected below even when
    // FillHeatPumpTabSeries had selected another series.
    activeSeries = mfg->mfgInfo->mfgName + mfg->seriesInfo(0)->seriesName;
    if (HPSeriesCombo->count() > 0)
        HPSeriesCombo->setCurrentIndex(0);
    markUnsaved();
}

void frmZoneManage::HPSeriesCombo_Click()
{
    if (settingItems)
        return;
    // Looked for under the manufacturer shown only: another maker may have a series of
    // the same name.
    const PumpList *mfg = manufacturer(manufacturerOfEntry(HPManufacturerCombo->currentText()));
    if (!mfg)
        return;
    const QString picked = HPSeriesCombo->currentText();
    for (int j = 0; j < seriesCountOf(*mfg); ++j) {
        const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
        if (!series || entryOf(series->seriesName) != picked)
            continue;
        // Reading the file, refilling the list and recording the active series happen only when
        // the picked entry matches.
        readPumps(series->FileName, 0);
        FillHeatPumpTabPumps();
        activeSeries = mfg->mfgInfo->mfgName + series->seriesName;
        markUnsaved();
        return;
    }
}

void frmZoneManage::ApplyHeatPumpTabCaptions()
{
    const std::array<int, 6> frames{2701, 2702, 2704, 2703, 2705, 2708};
    for (int i = 0; i < 6; ++i)
        HPFrame[size_t(i)]->setTitle(localText(frames[size_t(i)]));
    const std::array<int, 4> labels{2706, 2707, 2203, 2204};
    for (int k = 0; k < 4; ++k)
        HPLoadInletLabel[size_t(k)]->setText(localText(labels[size_t(k)]));
}

void frmZoneManage::SetHeatPumpTabbedPaneSwitchVariables()
{
    // Shown under the guard: the rounded display is never stored back.
    const SettingUnitsScope guard(settingUnits);
    for (int k = 0; k < 4; ++k) {
        HPLoadInletUnitsLabel[size_t(k)]->setText(localText(metric() ? 2205 : 2206));
        // Boxes 0 and 1 show the air temperatures and boxes 2 and 3 the water temperatures.
        const double stored = k < 2 ? inletLoadAirTemp(k) : inletLoadWaterTemp(k - 2);
        HPLoadInletText[size_t(k)]->setText(shownTemperature(stored));
    }
}

void frmZoneManage::loadInletChanged(int k)
{
    if (settingUnits)
        return;
    double &stored = k < 2 ? inletLoadAirTemp(k) : inletLoadWaterTemp(k - 2);
    const ParsedNumber typed = parseNumber(HPLoadInletText[size_t(k)]->text());
    // An overflowing number leaves the stored temperature and the box unchanged, and does not mark
    // the project.
    if (typed.status == ParseStatus::Overflow)
        return;
    if (!typed.ok()) {
        // Text that is not a number stores 0, which loadInletLeft replaces with the default when
        // the box is left.
        stored = 0.0;
        return;
    }
    // A value typed in metric is converted to °F before the range test.
    stored = metric() ? units::toFahrenheit(typed.value) : typed.value;
    // Example: 250 °F typed into box 0 exceeds 212, so 67 °F is stored and the box is rewritten.
    if (stored < 0.0 || stored > kTempLimit) {
        stored = kLoadInletDefault[size_t(k)];
        writeGuarded(HPLoadInletText[size_t(k)], shownTemperature(stored));
    }
    markUnsaved();
}

void frmZoneManage::loadInletLeft(int k)
{
    if (settingUnits)
        return;
    double &stored = k < 2 ? inletLoadAirTemp(k) : inletLoadWaterTemp(k - 2);
    // On leaving, 0 °F or 32 °F (a metric 0) counts as unset and is replaced with the box's
    // default.
    if (stored == 32.0 || stored == 0.0) {
        stored = kLoadInletDefault[size_t(k)];
        writeGuarded(HPLoadInletText[size_t(k)], shownTemperature(stored));
    }
    markUnsaved();
}

// =====================================================================================
// Design water conditions

void frmZoneManage::designWaterChangedAt(int i)
{
    const std::array<QLineEdit *, 3> boxes{LOInletTempText[0], LOInletTempText[1], FLFlowRateText};
    // designWaterChanged makes every decision; this function only applies the stored value, the
    // guarded rewrite and the save mark. Index 2 writes flowRate and the others write
    // inletTemp(i).
    const DesignWaterEdit edit
        = designWaterChanged(kWaterBoxes[size_t(i)], boxes[size_t(i)]->text(), metric(), settingUnits);
    if (edit.stored)
        (i < 2 ? inletTemp(i) : flowRate) = *edit.stored;
    if (edit.rewrite)
        writeGuarded(boxes[size_t(i)], *edit.rewrite);
    if (edit.markUnsaved)
        markUnsaved();
}

void frmZoneManage::designWaterFinishedAt(int i, DesignWaterFinish how, bool focusOnPumpList)
{
    const std::array<QLineEdit *, 3> boxes{LOInletTempText[0], LOInletTempText[1], FLFlowRateText};
    const double stored = i < 2 ? inletTemp(i) : flowRate;
    // Finishing can also update every zone's pump and move focus to the pump list, when
    // designWaterFinished asks for it.
    const DesignWaterEdit edit = designWaterFinished(kWaterBoxes[size_t(i)], how, stored, boxes[size_t(i)]->text(),
                                                     metric(), settingUnits, focusOnPumpList);
    if (edit.stored)
        (i < 2 ? inletTemp(i) : flowRate) = *edit.stored;
    if (edit.rewrite)
        writeGuarded(boxes[size_t(i)], *edit.rewrite);
    if (edit.markUnsaved)
        markUnsaved();
    if (edit.updatePumps)
        LOUpdatePumpsCommand_Click();
    if (edit.focusPumpList)
        HPPumpList->setFocus();
}

// =====================================================================================
// Zone loads and heat pump fields

void frmZoneManage::unitsChanged(int index)
{
    // Counts the window writes itself are ignored here, as is the case with no selected pump.
    if (settingUnits)
        return;
    MiniPump *p = selectedPump();
    if (!p)
        return;
    QLineEdit *box = LONumberOfUnitsText[size_t(index)];
    // Val takes the box text, which is then rounded to a 16-bit count; a count that does not fit
    // is refused.
    const std::optional<qint16> units = roundHalfEvenInt16(Val(box->text()));
    if (!units) {
        // Beyond a 16-bit count: refused, the stored count stays.
        writeGuarded(box, QString::number(p->number));
        return;
    }
    p->number = *units;
    // Example: "0" or "-3" is stored as one unit and the box is rewritten "1".
    if (p->number <= 0) {
        p->number = 1;
        writeGuarded(box, QStringLiteral("1"));
    }
    enableSave();
    // Changing the zone frame's count, box 0, turns the pump into a custom pump. The pump is
    // fetched again after customPumpClicked has run.
    if (index == 0) {
        if (!LOCustomPumpCheck->isChecked())
            customPumpClicked();
        selectedPump()->customPump = 1;
    }
}

// =====================================================================================
// Rating and automatic selection

void frmZoneManage::SetPumpValues(const std::shared_ptr<pump> &p, int units, int zone)
{
    // A null pump or a zone index outside the list does nothing.
    if (!p || zone < 0 || zone > getUBoundMvarZoneList())
        return;
    const ZonePumpRating rating = rateZonePump(*p, units, ZoneList(zone), ratingConditions());
    // When rating fails, a warning is shown and the zone keeps its pump unchanged.
    if (!rating.ok()) {
        showMessage(zoneRatingErrorText(rating.error), QMessageBox::Warning, applicationTitle());
        return;
    }
    ZoneList(zone).pump = rating.pump;
    ShowZone(zone, *this);
    enableSave();
}

int frmZoneManage::AutoFindBestPump()
{
    Zone *zone = selectedZoneRecord();
    // 10000 means that no pump was chosen.
    if (!zone)
        return 10000;
    const std::vector<std::shared_ptr<pump>> series = pumpTableRow(pumpTable, 0);
    const BestPumpChoice choice = findBestZonePump(series, *zone, ratingConditions());
    if (!choice.index)
        return 10000;
    // As a side effect, the selected zone pump's unit count is set to the count the choice needs.
    selectedPump()->number = choice.units;
    return *choice.index;
}

void frmZoneManage::LOAutoSelectCommand_Click()
{
    const int i = selectedZone();
    if (i < 0 || i > getUBoundMvarZoneList())
        return;
    const std::vector<std::shared_ptr<pump>> series = pumpTableRow(pumpTable, 0);
    const ZoneAutoSelection choice = autoSelectZonePump(series, ZoneList(i), ratingConditions());
    if (!choice.ok()) {
        // The zone keeps its pump.
        showMessage(localText(2815) + u' ' + QString::number(i + 1) + QStringLiteral(": ")
                        + zoneRatingErrorText(choice.rating.error),
                    QMessageBox::Warning, applicationTitle());
        return;
    }
    ZoneList(i).pump = choice.rating.pump;
    ShowZone(i, *this);
    enableSave();
}

void frmZoneManage::LOAutoSelectAllCommand_Click()
{
    int last = -1;
    // The last selected row is remembered so that it can be selected again after the loop has
    // moved the selection.
    for (int i = 0; i < m_zoneList->count(); ++i)
        if (m_zoneList->item(i)->isSelected())
            last = i;
    for (int i = 0; i < m_zoneList->count(); ++i) {
        // Selecting each row in turn makes it the zone that LOAutoSelectCommand_Click works on. A
        // zone that fails shows its own warning and the loop goes on.
        selectRow(i);
        LOAutoSelectCommand_Click();
    }
    if (last != -1)
        selectRow(last);
    refreshSummaryIfShown();
}

void frmZoneManage::LOUpdatePumpsCommand_Click()
{
    // zoneNumber counts the zones in use; with none, the update does nothing.
    if (zoneNumber < 1)
        return;
    int last = -1;
    for (int i = 0; i < m_zoneList->count(); ++i)
        if (m_zoneList->item(i)->isSelected())
            last = i;
    const PumpUpdateResult update = updateZonePumps(zonesInUse(), manufacturers(), ratingConditions());
    // The update is computed over the zones in use and applied to the first zoneNumber records of
    // ZoneList.
    applyPumpUpdate(std::span<Zone>(&ZoneList(0), size_t(zoneNumber)), update);
    for (const QString &message : update.messages)
        showMessage(message, QMessageBox::NoIcon, applicationTitle());
    // The project is marked unsaved only when a catalogue pump was among the updated pumps.
    if (update.anyCatalogue)
        enableSave();
    if (last != -1)
        selectRow(last);
    else if (m_zoneList->count() > 0)
        selectRow(m_zoneList->count() - 1);
    showSelectedZone();
    refreshSummaryIfShown();
}

// =====================================================================================
// Summary

void frmZoneManage::refreshSummaryIfShown()
{
    if (LOSummaryPicture->isHidden())
        return;
    // Under the settingUnits guard, LOSummaryCommand_Click rebuilds the summary instead of taking
    // the call as a request to close it.
    const SettingUnitsScope guard(settingUnits);
    LOSummaryCommand_Click();
}

void frmZoneManage::LOSummaryCommand_Click()
{
    // A user's click while the summary is shown closes it.
    if (!settingUnits && !LOSummaryPicture->isHidden()) {
        LOReturnFromSummaryCommand_Click();
        return;
    }
    const std::span<const Zone> zones = zonesInUse();
    const ZoneGainSums gains = SumZoneGains(zones);
    // The pump sums are taken over the period that the gain sums found to peak.
    const ZonePumpSums pumps = SumZonePumps(zones, gains.peakPeriod);
    const ZoneSummaryTexts texts = zoneSummaryTexts(gains, pumps, ZoneSystemCOP(zones), metric());
    const std::array<QStringList, 2> lines = BuildZoneSummaryLines(zones, metric());
    for (int m = 0; m <= 1; ++m) {
        LOZoneSummaryList[size_t(m)]->clear();
        LOZoneSummaryList[size_t(m)]->addItems(lines[size_t(m)]);
        LOTotalCapacityLabel[size_t(m)]->setText(texts.totalCapacity[size_t(m)]);
        LOPeakLoadLabel[size_t(m)]->setText(texts.peakLoad[size_t(m)]);
        LOPeakDemandLabel[size_t(m)]->setText(texts.peakDemand[size_t(m)]);
        LOPumpCOPLabel[size_t(m)]->setText(texts.cop[size_t(m)]);
        LOPeakLoadPeriodLabel[size_t(m)]->setText(texts.peakPeriod[size_t(m)]);
    }
    LOSummaryPicture->setVisible(true);
    LOSummaryPicture->raise();
    // The zone-editing buttons stay disabled while the summary covers the zone, and Return enables
    // them again.
    for (QPushButton *b : {LONewCommand, LOCopyCommand, LORemoveCommand, LORenumberCommand, LOClearCommand})
        b->setEnabled(false);
}

void frmZoneManage::LOReturnFromSummaryCommand_Click()
{
    LOSummaryPicture->setVisible(false);
    for (QPushButton *b : {LONewCommand, LOCopyCommand, LORemoveCommand, LORenumberCommand, LOClearCommand})
        b->setEnabled(true);
}

// =====================================================================================
// Pump selection panel and details

void frmZoneManage::SetUpLoadsSeriesList(const QString &mfg)
{
    // settingItems makes LOSeriesCombo_Click return while the window refills this list.
    const SettingUnitsScope guard(settingItems);
    LOSeriesCombo->clear();
    if (const PumpList *m = manufacturer(manufacturerOfEntry(mfg)))
        for (int j = 0; j < seriesCountOf(*m); ++j)
            if (m->seriesInfo(j))
                LOSeriesCombo->addItem(entryOf(m->seriesInfo(j)->seriesName));
    if (LOSeriesCombo->count() > 0)
        LOSeriesCombo->setCurrentIndex(0);
}

void frmZoneManage::showLoadsPumps(int zone)
{
    LOPumpNameCombo->clear();
    const QString zonePump
        = (zone >= 0 && zone <= getUBoundMvarZoneList() && ZoneList(zone).pump) ? ZoneList(zone).pump->name : QString();
    // The zone pump's entry is selected when its name is found (the last one if repeated);
    // otherwise the first pump is.
    int shown = 0;
    const std::vector<std::shared_ptr<pump>> row = pumpTableRow(pumpTable, 1);
    for (size_t i = 0; i < row.size(); ++i) {
        LOPumpNameCombo->addItem(row[i] ? row[i]->name : QString());
        if (row[i] && row[i]->name == zonePump)
            shown = int(i);
    }
    if (LOPumpNameCombo->count() > 0)
        LOPumpNameCombo->setCurrentIndex(shown);
}

void frmZoneManage::LOSelectCommand_Click()
{
    LOSelectFrame->setVisible(true);
    LOSelectFrame->raise();
    const int i = selectedZone();
    if (i < 0)
        return;
    {
        const SettingUnitsScope guard(settingUnits);
        // The count is written under the guard, so unitsChanged does not store it back. It shows
        // at least 1.
        LONumberOfUnitsText[1]->setText(QString::number(selectedPump()->number > 0 ? selectedPump()->number : 1));
    }
    // After the first Select, the maker and series still in the combos are shown again if that
    // series can still be found.
    if (beenHere && showLastSeries(i))
        return;
    // The first opening (or the series last shown is gone): the active series.
    const std::optional<std::pair<int, int>> active = activeSeriesPlace();
    const int mfgIndex = active ? active->first : -1;
    const int seriesIndex = active ? active->second : -1;
    const SettingUnitsScope guard(settingItems);
    LOMfgCombo->clear();
    for (int m = 0; m < qnvMfgCount; ++m)
        if (const PumpList *mfg = manufacturer(m); mfg && mfg->mfgInfo)
            LOMfgCombo->addItem(entryOf(mfg->mfgInfo->mfgName));
    // With no active series in the library, row 1 is not read here.
    if (mfgIndex < 0) {
        // No active series in the library: the first maker, and row 1 keeps its pumps.
        if (LOMfgCombo->count() > 0) {
            LOMfgCombo->setCurrentIndex(0);
            SetUpLoadsSeriesList(LOMfgCombo->currentText());
        }
        showLoadsPumps(i);
        return;
    }
    const PumpList *mfg = manufacturer(mfgIndex);
    LOMfgCombo->setCurrentIndex(mfgIndex);
    SetUpLoadsSeriesList(entryOf(mfg->mfgInfo->mfgName));
    LOSeriesCombo->setCurrentIndex(seriesIndex);
    // The active series is read into row 1, the row the selection panel lists.
    readPumps(mfg->seriesInfo(seriesIndex)->FileName, 1);
    showLoadsPumps(i);
}

bool frmZoneManage::showLastSeries(int zone)
{
    // The series is looked for only under the maker currently shown in the combo.
    const PumpList *mfg = manufacturer(manufacturerOfEntry(LOMfgCombo->currentText()));
    if (!mfg)
        return false;
    const QString shown = LOSeriesCombo->currentText();
    for (int j = 0; j < seriesCountOf(*mfg); ++j) {
        const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
        if (!series || entryOf(series->seriesName) != shown)
            continue;
        readPumps(series->FileName, 1);
        // Refilling the list resets it to index 0, so the found index is set again afterwards
        // under the guard.
        SetUpLoadsSeriesList(entryOf(mfg->mfgInfo->mfgName));
        {
            const SettingUnitsScope guard(settingItems);
            LOSeriesCombo->setCurrentIndex(j);
        }
        showLoadsPumps(zone);
        return true;
    }
    return false;
}

std::optional<std::pair<int, int>> frmZoneManage::activeSeriesPlace() const
{
    for (int m = 0; m < qnvMfgCount; ++m) {
        const PumpList *mfg = manufacturer(m);
        if (!mfg || !mfg->mfgInfo)
            continue;
        for (int j = 0; j < seriesCountOf(*mfg); ++j)
            if (const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
                series && mfg->mfgInfo->mfgName + series->seriesName == activeSeries)
                return std::pair{m, j};
    }
    return std::nullopt;
}

// Reading the active series back into row k leaves row 1 as it was before the panel browsed
// another series.
void frmZoneManage::readActiveSeriesIntoRow(int k)
{
    if (const std::optional<std::pair<int, int>> active = activeSeriesPlace())
        readPumps(manufacturer(active->first)->seriesInfo(active->second)->FileName, k);
}

void frmZoneManage::setLoadSideBoxesEnabled(bool enabled)
{
    for (size_t k = 0; k < 4; ++k) {
        LOInletLoadsTempText[k]->setEnabled(enabled);
        LOInletLoadsFlowText[k]->setEnabled(enabled);
    }
}

void frmZoneManage::LOMfgCombo_Click()
{
    const int i = selectedZone();
    if (i < 0)
        return;
    SetUpLoadsSeriesList(LOMfgCombo->currentText());
    const PumpList *mfg = manufacturer(manufacturerOfEntry(LOMfgCombo->currentText()));
    // A maker without a first series leaves the pump list as it was.
    if (mfg && mfg->seriesCount > 0 && mfg->seriesInfo(0)) {
        readPumps(mfg->seriesInfo(0)->FileName, 1);
        showLoadsPumps(i);
    }
}

void frmZoneManage::LOSeriesCombo_Click()
{
    const int i = selectedZone();
    const PumpList *mfg = manufacturer(manufacturerOfEntry(LOMfgCombo->currentText()));
    // Fills made by the window itself under settingItems are ignored, so no file is read for them.
    if (i < 0 || settingItems || !mfg)
        return;
    const int j = LOSeriesCombo->currentIndex();
    if (j < 0 || j >= seriesCountOf(*mfg) || !mfg->seriesInfo(j))
        return;
    readPumps(mfg->seriesInfo(j)->FileName, 1);
    showLoadsPumps(i);
}

void frmZoneManage::LOSelectPumpCommand_Click()
{
    LOSelectFrame->setVisible(false);
    // From now on, Select reopens on the last series shown.
    beenHere = true;
    const int i = selectedZone();
    const std::vector<std::shared_ptr<pump>> row = pumpTableRow(pumpTable, 1);
    const int k = LOPumpNameCombo->currentIndex();
    if (i >= 0 && i <= getUBoundMvarZoneList() && k >= 0 && k < int(row.size()) && row[size_t(k)]) {
        const std::shared_ptr<pump> chosen = row[size_t(k)];
        // The name through its own change handling; the count as typed in the selection.
        LOPumpNameText->setText(LOPumpNameCombo->currentText());
        const std::optional<qint16> typed = roundHalfEvenInt16(Val(LONumberOfUnitsText[1]->text()));
        // A count that is missing, refused or below 1 becomes 1. The selection box text is then
        // copied to the zone frame box without running unitsChanged.
        const int units = typed && *typed >= 1 ? *typed : 1;
        writeGuarded(LONumberOfUnitsText[0], LONumberOfUnitsText[1]->text());
        MiniPump &zp = *selectedPump();
        zp.number = qint16(units);
        // The Clear object resets the flag when the block ends, whichever way it is left.
        selectingPump = true;
        struct Clear
        {
            bool &flag;
            ~Clear() { flag = false; }
        } clear{selectingPump};
        // A pump of the zone pump's type keeps the zone's load-side temperatures.
        for (int m = 0; m <= 1; ++m)
            temporaryInletTemp(m) = zp.pumpType == chosen->pumpType && zp.elt(m) > 0.0
                ? zp.elt(m)
                : (chosen->pumpType == 0 ? inletLoadAirTemp(m) : inletLoadWaterTemp(m));
        // temporaryInletTemp and selectingPump must be set before this call, because rating reads
        // them through ratingConditions.
        SetPumpValues(chosen, units, i);
    }
    // Row 1 is read back to the active series whether or not a pump was chosen.
    readActiveSeriesIntoRow(1);
}

void frmZoneManage::LOCancelCommand_Click()
{
    LOSelectFrame->setVisible(false);
    readActiveSeriesIntoRow(1);
}

void frmZoneManage::LODetailsCommand_Click()
{
    LODetailsFrame->setVisible(true);
    LODetailsFrame->raise();
    const MiniPump *zp = selectedZone() >= 0 ? selectedPump() : nullptr;
    // A custom pump, or the absence of a zone pump, leaves the details boxes as they are.
    if (!zp || zp->customPump == 1)
        return;
    if (zp->mfgName.isEmpty() || zp->seriesName.isEmpty()) {
        // A catalogue pump that cannot be found again: its load side cannot be rated.
        setLoadSideBoxesEnabled(false);
        return;
    }
    // The zone pump's own series into row 1, where Return finds the pump.
    if (const std::shared_ptr<PumpSeriesInfo> series
        = findLibrarySeries(manufacturers(), zp->mfgName, zp->seriesName))
        readPumps(series->FileName, 1);
}

void frmZoneManage::LOReturnCommand_Click()
{
    LODetailsFrame->setVisible(false);
    setLoadSideBoxesEnabled(true);
    const int i = selectedZone();
    MiniPump *zp = settingUnits || i < 0 ? nullptr : selectedPump();
    const std::vector<std::shared_ptr<pump>> row = pumpTableRow(pumpTable, 1);
    // A custom pump is never searched for. A catalogue pump must match on name, maker and series
    // in row 1.
    const auto found = !zp || zp->customPump == 1 ? row.end()
                                                   : std::find_if(row.begin(), row.end(), [zp](const auto &p) {
                                                         return p && p->name == zp->name && p->mfgInfo && p->seriesInfo
                                                             && p->mfgInfo->mfgName == zp->mfgName
                                                             && p->seriesInfo->seriesName == zp->seriesName;
                                                     });
    if (found != row.end()) {
        // The pump rated again with the load-side conditions edited in the details.
        returningFromDetails = true;
        // Both flags are reset together by the Clear object once the rating is done.
        samePumpUpdated = true;
        struct Clear
        {
            frmZoneManage &w;
            ~Clear() { w.returningFromDetails = w.samePumpUpdated = false; }
        } clear{*this};
        for (int m = 0; m <= 1; ++m) {
            temporaryInletTemp(m) = zp->elt(m);
            temporaryInletFlow(m) = zp->elf(m);
        }
        // The count comes from the zone frame box. If that is refused or below 1, the stored count
        // is used, and never less than 1.
        const std::optional<qint16> typed = roundHalfEvenInt16(Val(LONumberOfUnitsText[0]->text()));
        SetPumpValues(*found, typed && *typed >= 1 ? *typed : std::max<int>(zp->number, 1), i);
        enableSave();
    }
    readActiveSeriesIntoRow(1);
}

void frmZoneManage::LOClearPumpsCommand_Click()
{
    const int i = selectedZone();
    MiniPump *p = selectedPump();
    if (!p)
        return;
    MiniPump cleared;
    // The pump becomes a custom pump of one unit with the cleared load-side temperatures; its
    // other fields keep their MiniPump defaults.
    cleared.number = 1;
    cleared.customPump = 1;
    cleared.elt(0) = kClearedLoadTemp[0];
    cleared.elt(1) = kClearedLoadTemp[1];
    *p = cleared;
    ShowZone(i, *this);
    // setChecked does not emit clicked, so customPumpClicked does not run here.
    LOCustomPumpCheck->setChecked(false);
    enableSave();
}

// =====================================================================================
// Zone files and import

void frmZoneManage::LOOpenZoneFile(bool fileCheck, const QString &directory, const QString &file)
{
    // Holds the window's previous zone file so it can be restored. The working fields are set
    // before ReadZoneFile, which takes the whole window.
    const KeptZoneFile former(*this);
    workingFileCheck = fileCheck;
    workingZoneDirectory = directory;
    workingZoneFile = file;
    ZoneFileCommandResult read;
    {
        const SettingUnitsScope guard(settingUnits);
        read = ReadZoneFile(*this);
    }
    // A file it could not read, or one without a zone, is not the window's zone file.
    if (!read.done() || m_zoneList->count() == 0)
        former.restore();
    // On success, zone 0 is selected, Print and Import are enabled, and the unit displays are
    // refreshed under the guard.
    if (read.done() && m_zoneList->count() > 0) {
        const SettingUnitsScope guard(settingUnits);
        SelectZone(0, *this);
        LOPrintCommand->setEnabled(true);
        LOImportCommand->setEnabled(true);
        SetFluidsTabbedPaneSwitchVariables();
        SetHeatPumpTabbedPaneSwitchVariables();
    }
    // The hours and days-per-week controls are shown whatever the outcome of the read.
    for (QWidget *w : std::initializer_list<QWidget *>{LOHoursText[0], LOHoursText[1], LODaysperWeekText,
                                                       LOLoadsLabel[1], LODaysperWeekLabel[0], LODaysperWeekLabel[1]})
        w->setVisible(true);
}

void frmZoneManage::LOImportCommand_Click()
{
    ImportTraneLoads(*this);
    // The selected zone is shown again, so that imported loads appear in it.
    showSelectedZone();
}

} // namespace quenlo
