#include "loads/frmAvgBlock.h"

#include "engine/units.h"
#include "loads/modLoads.h"
#include "platform/numbers.h"
#include "shell/DesignForm.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/artwork.h"
#include "shell/frmTransferOptions.h"
#include "shell/localUi.h"
#include "shell/modFun.h"
#include "shell/widgetHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

constexpr double kLpmPerGpm = units::kLitresPerGallon;
// The highest design entering water temperature and loop flow a box accepts (°F, gpm per ton).
constexpr double kConditionLimit = 212.0;
constexpr double kDefaultFlowRate = 3.0;
constexpr std::array<double, 2> kInletTempReset{85.0, 55.0};
// The zone pump's load-side temperatures after Clear, °F.
constexpr std::array<double, 2> kClearedLoadTemp{67.0, 70.0};


// The block window's boxes keep the reset and zero texts of its own loads entry.
constexpr LoadsPanelRules kBlockPanelRules{.zoneManager = false,
                                           .loadTempMarker = false,
                                           .plfResetPattern = u"###0.00",
                                           .plfMarksCustom = false,
                                           .zeroRewriteIsEdit = false,
                                           .negativeHoursPattern = u"###0"};

// The combo box entry of a manufacturer or a series: a blank and the name.
QString entryOf(const QString &name) { return u' ' + name; }

} // namespace

// =====================================================================================
// Construction and lifecycle

frmAvgBlock::frmAvgBlock(Quenlo *main, QWidget *parent) : frmAvgBlock(main, parent, DeferLoad{}) { Form_Load(); }

frmAvgBlock::frmAvgBlock(Quenlo *main, QWidget *parent, DeferLoad) : LoadsWindow(main, parent, kBlockPanelRules)
{
    setObjectName(formName());
    setWindowTitle(localText(1030));
    buildUi();
    connectHandlers();
}

frmAvgBlock::~frmAvgBlock() = default;

void frmAvgBlock::Form_Load()
{
    loadLists();
    {
        const SettingUnitsScope guard(settingUnits);
        metricCheck()->setChecked(m_main && m_main->metricUnits());
        SetFluidsTabbedPaneVariables();
        SetFluidsTabbedPaneSwitchVariables();
        ApplyLoadsCaptions(*this);
        SetLoadsTabbedPaneSwitchVariables();
    }
    fitToContents();
    if (m_main) {
        // Its own cascade, right of the design windows: 5970 x 7170 twips.
        const int k = cascadeStep(m_main->state().windowCounter + 1);
        setChildPlacementTwips(this, QRect(3000 + 300 * k, 500 + 300 * k, 5970, 7170));
    }
    // No zone yet: nothing to save, print or import into.
    disableZoneCommands();
}

void frmAvgBlock::InitializeVariables() { setInterfaceDefaults(); }

void frmAvgBlock::activated()
{
    // A linked design window may have changed the design conditions meanwhile.
    const SettingUnitsScope guard(settingUnits);
    SetFluidsTabbedPaneSwitchVariables();
    QWidget *focus = focusWidget();
    if (!focus || focus == LOInletTempText[0] || focus == LOInletTempText[1] || focus == FLFlowRateText) {
        if (LOPrintCommand->isEnabled())
            LOPrintCommand->setFocus();
    }
}

// =====================================================================================
// Building the window

void frmAvgBlock::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(buildConditions());
    layout->addWidget(buildFileButtons());

    auto *zoneRow = new QHBoxLayout;
    buildZoneList()->setFixedHeight(24);
    LONewCommand = newIconButton(QStringLiteral("LONewCommand"), QWidget::style()->standardIcon(QStyle::SP_FileIcon));
    LOClearCommand = newIconButton(QStringLiteral("LOClearCommand"),
                                   QWidget::style()->standardIcon(QStyle::SP_DialogDiscardButton));
    zoneRow->addWidget(m_zoneList, 1);
    zoneRow->addWidget(LONewCommand);
    zoneRow->addWidget(LOClearCommand);
    layout->addLayout(zoneRow);

    // The zone frame covers the "no loads" note while there is a zone.
    auto *stack = new QGridLayout;
    stack->addWidget(LONoLoadsEnteredLabel, 0, 0);
    stack->addWidget(buildZoneFrame(), 0, 0);
    layout->addLayout(stack, 1);

    LOZoneFrame->setVisible(false);
    LOSelectFrame->setVisible(false);
    LODetailsFrame->setVisible(false);
    LOClearCommand->setEnabled(false);
}

QWidget *frmAvgBlock::buildConditions()
{
    auto *panel = new QWidget;
    QGridLayout *grid = buildConditionsRow();
    grid->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(grid);
    return panel;
}

QWidget *frmAvgBlock::buildFileButtons()
{
    auto *panel = new QWidget;
    Picture1 = newLabel(QStringLiteral("Picture1"));
    QHBoxLayout *row = buildFileButtonsRow(metricCheck(), Picture1);
    row->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(row);
    return panel;
}

void frmAvgBlock::fitToContents()
{
    reserveUnitCaptionWidths();

    // The window is as large as it is with the zone shown, so nothing is cut off when the
    // zone appears.
    const bool zoneShown = !LOZoneFrame->isHidden();
    LOZoneFrame->setVisible(true);
    layout()->activate();
    const QSize full = sizeHint();
    LOZoneFrame->setVisible(zoneShown);
    setMinimumSize(full);
    resize(full);
}

void frmAvgBlock::connectHandlers()
{
    auto on = [this](auto *sender, auto signal, std::function<void()> handler) {
        connect(sender, signal, this, [this, handler] { runHandler(handler); });
    };

    for (int i = 0; i <= 1; ++i)
        on(LOInletTempText[size_t(i)], &QLineEdit::textChanged, [this, i] { inletTempChanged(i); });
    on(FLFlowRateText, &QLineEdit::textChanged, [this] { flowRateChanged(); });

    on(LONewCommand, &QPushButton::clicked, [this] { LONewCommand_Click(); });
    on(LOClearCommand, &QPushButton::clicked, [this] { LOClearCommand_Click(); });
    on(m_zoneList, &QListWidget::itemSelectionChanged, [this] { zoneListClicked(); });
    connectPanel();
    connect(LOCustomPumpCheck, &QCheckBox::toggled, this, [this] { runHandler([this] { customPumpClicked(); }); });

    // Leaving a box and Enter.
    for (QLineEdit *box : {LOInletTempText[0], LOInletTempText[1], FLFlowRateText})
        box->installEventFilter(this);
}

bool frmAvgBlock::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);

    int conditionBox = -1; // 0, 1 the inlet temperatures, 2 the flow
    for (int i = 0; i <= 1; ++i)
        if (watched == LOInletTempText[size_t(i)])
            conditionBox = i;
    if (watched == FLFlowRateText)
        conditionBox = 2;
    const bool plfBox = watched == LOPLFText[0] || watched == LOPLFText[1];

    if (type == QEvent::FocusIn) {
        if (conditionBox >= 0)
            m_conditionsEdited = false;
        if (plfBox)
            m_plfEdited = false;
        return QWidget::eventFilter(watched, event);
    }

    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QWidget::eventFilter(watched, event);
        if (conditionBox == 2) {
            runHandler([this] { flowRateConfirmed(true); });
            return true;
        }
        if (conditionBox >= 0) {
            runHandler([this, conditionBox] { inletTempConfirmed(conditionBox, true); });
            return true;
        }
        if (plfBox) {
            m_plfEdited = false;
            runHandler([this] { LOUpdatePumpsCommand_Click(); });
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

    // Focus out.
    if (conditionBox == 2)
        runHandler([this] { flowRateConfirmed(false); });
    else if (conditionBox >= 0)
        runHandler([this, conditionBox] { inletTempConfirmed(conditionBox, false); });
    panelBoxLeft(watched);
    return QWidget::eventFilter(watched, event);
}

// =====================================================================================
// Small helpers

void frmAvgBlock::showZoneAndUnits(int zone)
{
    ShowZone(zone, *this);
    const Zone &z = ZoneList(zone);
    writeGuarded(LONumberOfUnitsText[0], QString::number(z.pump ? z.pump->number : 0));
}

void frmAvgBlock::showSelectedZone()
{
    const int i = selectedZone();
    if (i >= 0)
        showZoneAndUnits(i);
}

void frmAvgBlock::zoneListClicked() { showSelectedZone(); }

bool frmAvgBlock::readSeries(const QString &file, int k)
{
    const FileOutcome read = ReadPumpSeriesFile(file, k, *this);
    if (!read.ok())
        showMessage(read.message, QMessageBox::Warning, applicationTitle());
    return read.ok();
}

std::shared_ptr<pump> frmAvgBlock::rowPump(int k, int i) const
{
    if (i < 0 || i >= pumpTable.size(k) || i > pumpTable.columnUpperBound())
        return nullptr;
    return pumpTable(k, i);
}

bool frmAvgBlock::rowHoldsSeries(int k, const QString &mfgName, const QString &seriesName) const
{
    const std::shared_ptr<pump> first = rowPump(k, 0);
    return first && first->mfgInfo && first->seriesInfo && first->mfgInfo->mfgName == mfgName
        && first->seriesInfo->seriesName == seriesName;
}

void frmAvgBlock::readActiveSeriesIntoRow(int k)
{
    for (int m = 0; m < qnvMfgCount; ++m) {
        const PumpList *mfg = manufacturer(m);
        if (!mfg || !mfg->mfgInfo)
            continue;
        for (int j = 0; j < std::min<int>(mfg->seriesCount, kMaxSeriesPerManufacturer); ++j) {
            const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
            if (series && mfg->mfgInfo->mfgName + series->seriesName == activeSeries) {
                readSeries(series->FileName, k);
                return;
            }
        }
    }
}

int frmAvgBlock::unitsFromBox(QLineEdit *box)
{
    const std::optional<qint16> units = roundHalfEvenInt16(Val(box->text()));
    if (units && *units >= 1)
        return *units;
    writeGuarded(box, QStringLiteral("1"));
    return 1;
}

// =====================================================================================
// Design conditions and the unit switch

void frmAvgBlock::SetFluidsTabbedPaneVariables() { LOFlowRateLabel->setText(localText(3213)); }

void frmAvgBlock::SetFluidsTabbedPaneSwitchVariables()
{
    // Written under the guard whoever calls: the shown, rounded values are never read back.
    const SettingUnitsScope guard(settingUnits);
    LOSpecLabel[5]->setText(localText(metric() ? 2109 : 2110));
    LOFlowRateUnitsLabel->setText(localText(metric() ? 2209 : 2210));
    for (int i = 0; i <= 1; ++i)
        LOInletTempText[size_t(i)]->setText(shownTemperature(inletTemp(i)));
    FLFlowRateText->setText(fmt(metric() ? flowRate * kLpmPerGpm : flowRate, u"###0.0"));
}

void frmAvgBlock::SetLoadsTabbedPaneSwitchVariables() { ApplyLoadsUnitLabels(*this); }

void frmAvgBlock::MetricCheck_Click()
{
    const SettingUnitsScope guard(settingUnits);
    // The design window whose zones the window shows follows its unit system.
    if (ShellState *shell = shellState())
        for (int slot = 1; slot <= kDesignSlotCount; ++slot)
            for (DesignKind kind : {DesignKind::SurfaceWater, DesignKind::Borehole, DesignKind::Horizontal})
                linkedSetMetric(*shell, kind, slot, *this);
    SetFluidsTabbedPaneSwitchVariables();
    SetLoadsTabbedPaneSwitchVariables();
    showSelectedZone();
}

void frmAvgBlock::inletTempChanged(int i)
{
    if (settingUnits)
        return;
    const ParsedNumber typed = parseNumber(LOInletTempText[size_t(i)]->text());
    if (typed.status == ParseStatus::Overflow)
        return;
    m_conditionsEdited = true;
    if (!typed.ok()) {
        inletTemp(i) = 0.0;
        return;
    }
    inletTemp(i) = metric() ? units::toFahrenheit(typed.value) : typed.value;
    if (inletTemp(i) < 0.0 || inletTemp(i) > kConditionLimit) {
        inletTemp(i) = kInletTempReset[size_t(i)];
        writeGuarded(LOInletTempText[size_t(i)], shownTemperature(inletTemp(i)));
    }
}

void frmAvgBlock::inletTempConfirmed(int i, bool enterKey)
{
    if (!settingUnits) {
        bool repaired = false;
        if (inletTemp(i) == 32.0 || inletTemp(i) == 0.0) {
            const ParsedNumber typed = parseNumber(LOInletTempText[size_t(i)]->text());
            if (!typed.ok() || typed.value == 0.0) {
                inletTemp(i) = 32.0;
                repaired = true;
            }
            writeGuarded(LOInletTempText[size_t(i)], shownTemperature(inletTemp(i)));
        }
        // Passing through the box without editing it re-rates nothing and marks nothing.
        if (repaired || m_conditionsEdited) {
            m_conditionsEdited = false;
            enableSave();
            LOUpdatePumpsCommand_Click();
        }
    }
    if (enterKey)
        LOPumpNameText->setFocus();
}

void frmAvgBlock::flowRateChanged()
{
    if (settingUnits)
        return;
    const ParsedNumber typed = parseNumber(FLFlowRateText->text());
    if (typed.status == ParseStatus::Overflow)
        return;
    m_conditionsEdited = true;
    if (!typed.ok()) {
        flowRate = 0.0;
        return;
    }
    flowRate = metric() ? typed.value / kLpmPerGpm : typed.value;
    if (flowRate < 0.0 || flowRate > kConditionLimit) {
        flowRate = kDefaultFlowRate;
        writeGuarded(FLFlowRateText, fmt(metric() ? flowRate * kLpmPerGpm : flowRate, u"###0.0"));
    }
}

void frmAvgBlock::flowRateConfirmed(bool enterKey)
{
    if (!settingUnits) {
        bool repaired = false;
        if (flowRate == 0.0) {
            flowRate = kDefaultFlowRate;
            writeGuarded(FLFlowRateText, fmt(metric() ? flowRate * kLpmPerGpm : flowRate, u"###0.0"));
            repaired = true;
        }
        if (repaired || m_conditionsEdited) {
            m_conditionsEdited = false;
            enableSave();
            LOUpdatePumpsCommand_Click();
        }
    }
    if (enterKey)
        LOPumpNameText->setFocus();
}

// =====================================================================================
// Block load entry

void frmAvgBlock::partLoadLeft(bool rewritten)
{
    if (rewritten)
        m_plfEdited = true;
    if (m_plfEdited) {
        m_plfEdited = false;
        LOUpdatePumpsCommand_Click();
    }
}

void frmAvgBlock::LONewCommand_Click() { NewZone(*this); }

void frmAvgBlock::LOClearCommand_Click() { ClearZonesAsk(*this); }

// =====================================================================================
// Heat pump lists and selection

void frmAvgBlock::InitializeHeatPumpLists()
{
    qnvTotalSeriesCount = 0;
    const FileOutcome list = ReadPumpListFile(*this);
    if (!list.ok())
        showMessage(list.message, QMessageBox::Warning, applicationTitle());

    std::vector<std::shared_ptr<PumpList>> manufacturers(qnvPumpNames.begin(), qnvPumpNames.end());
    manufacturers.resize(size_t(std::clamp(qnvMfgCount, 0, int(manufacturers.size()))));
    const QString firstSeries = defaultActiveSeries(manufacturers);
    const ShellState *shell = shellState();
    if (!(shell && shell->openCall) && activeSeries.isEmpty())
        activeSeries = firstSeries;

    // The active series into row 0; the first series of the list when it is not there.
    int mfgIndex = -1;
    int seriesIndex = -1;
    for (int k = 0; k < qnvMfgCount && mfgIndex < 0; ++k) {
        const PumpList *mfg = manufacturer(k);
        if (!mfg || !mfg->mfgInfo)
            continue;
        for (int j = 0; j < std::min<int>(mfg->seriesCount, kMaxSeriesPerManufacturer); ++j) {
            const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
            if (series && mfg->mfgInfo->mfgName + series->seriesName == activeSeries) {
                readSeries(series->FileName, 0);
                mfgIndex = k;
                seriesIndex = j;
                break;
            }
        }
    }
    if (mfgIndex < 0 && !firstSeries.isEmpty()) {
        activeSeries = firstSeries;
        const PumpList *first = manufacturer(0);
        readSeries(first->seriesInfo(0)->FileName, 0);
        mfgIndex = 0;
        seriesIndex = 0;
    }

    const bool wasSettingItems = settingItems;
    settingItems = true;
    LOMfgCombo->clear();
    for (int k = 0; k < qnvMfgCount; ++k)
        if (const PumpList *mfg = manufacturer(k); mfg && mfg->mfgInfo)
            LOMfgCombo->addItem(entryOf(mfg->mfgInfo->mfgName));
    settingItems = wasSettingItems;
    if (mfgIndex < 0) {
        // No manufacturer with a series: nothing to choose from.
        LOSeriesCombo->clear();
        LOPumpNameCombo->clear();
        return;
    }
    LOMfgCombo->setCurrentIndex(mfgIndex);
    SetUpLoadsSeriesList(LOMfgCombo->currentText());
    LOSeriesCombo->setCurrentIndex(seriesIndex);
}

void frmAvgBlock::SetUpLoadsSeriesList(const QString &mfg)
{
    settingItems = true;
    LOSeriesCombo->clear();
    for (int k = 0; k < qnvMfgCount; ++k) {
        const PumpList *m = manufacturer(k);
        if (!m || !m->mfgInfo || entryOf(m->mfgInfo->mfgName) != mfg)
            continue;
        for (int j = 0; j < std::min<int>(m->seriesCount, kMaxSeriesPerManufacturer); ++j)
            if (const std::shared_ptr<PumpSeriesInfo> &series = m->seriesInfo(j))
                LOSeriesCombo->addItem(entryOf(series->seriesName));
        break;
    }
    if (LOSeriesCombo->count() > 0)
        LOSeriesCombo->setCurrentIndex(0);
    settingItems = false;
}

void frmAvgBlock::displayZone(int i) { ShowZone(i, *this); }

void frmAvgBlock::showLoadsPumps(int zone)
{
    LOPumpNameCombo->clear();
    const QString zonePump
        = (zone >= 0 && zone <= getUBoundMvarZoneList() && ZoneList(zone).pump) ? ZoneList(zone).pump->name : QString();
    int shown = 0;
    for (int i = 0; i < pumpTable.size(1); ++i) {
        const std::shared_ptr<pump> p = rowPump(1, i);
        if (!p)
            break;
        LOPumpNameCombo->addItem(p->name);
        if (p->name == zonePump)
            shown = i;
    }
    if (LOPumpNameCombo->count() > 0)
        LOPumpNameCombo->setCurrentIndex(shown);
}

void frmAvgBlock::LOSelectCommand_Click()
{
    LOSelectFrame->setVisible(true);
    LOSelectFrame->raise();
    const int i = selectedZone();
    if (i < 0)
        return;
    if (beenHere) {
        // Back on the manufacturer and series last shown.
        const int k = LOMfgCombo->currentIndex();
        const PumpList *mfg = manufacturer(k);
        if (!mfg || !mfg->mfgInfo || entryOf(mfg->mfgInfo->mfgName) != LOMfgCombo->currentText())
            return;
        for (int j = 0; j < std::min<int>(mfg->seriesCount, kMaxSeriesPerManufacturer); ++j) {
            const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
            if (!series || entryOf(series->seriesName) != LOSeriesCombo->currentText())
                continue;
            readSeries(series->FileName, 1);
            SetUpLoadsSeriesList(entryOf(mfg->mfgInfo->mfgName));
            LOSeriesCombo->setCurrentIndex(j);
            showLoadsPumps(i);
            return;
        }
        return;
    }
    // The first time: on the active series.
    LOMfgCombo->clear();
    for (int k = 0; k < qnvMfgCount; ++k)
        if (const PumpList *mfg = manufacturer(k); mfg && mfg->mfgInfo)
            LOMfgCombo->addItem(entryOf(mfg->mfgInfo->mfgName));
    int mfgIndex = 0;
    int seriesIndex = 0;
    bool found = false;
    for (int k = 0; k < qnvMfgCount && !found; ++k) {
        const PumpList *mfg = manufacturer(k);
        if (!mfg || !mfg->mfgInfo)
            continue;
        for (int j = 0; j < std::min<int>(mfg->seriesCount, kMaxSeriesPerManufacturer); ++j) {
            const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
            if (series && mfg->mfgInfo->mfgName + series->seriesName == activeSeries) {
                readSeries(series->FileName, 1);
                SetUpLoadsSeriesList(entryOf(mfg->mfgInfo->mfgName));
                mfgIndex = k;
                seriesIndex = j;
                found = true;
                break;
            }
        }
    }
    if (LOMfgCombo->count() > mfgIndex)
        LOMfgCombo->setCurrentIndex(mfgIndex);
    if (LOSeriesCombo->count() > seriesIndex)
        LOSeriesCombo->setCurrentIndex(seriesIndex);
    showLoadsPumps(i);
}

void frmAvgBlock::LOMfgCombo_Click()
{
    settingItems = true;
    const int i = selectedZone();
    if (i >= 0) {
        SetUpLoadsSeriesList(LOMfgCombo->currentText());
        settingItems = true;
        const PumpList *mfg = manufacturer(LOMfgCombo->currentIndex());
        if (mfg && mfg->mfgInfo && mfg->seriesCount > 0 && mfg->seriesInfo(0)) {
            readSeries(mfg->seriesInfo(0)->FileName, 1);
            showLoadsPumps(i);
        }
    }
    settingItems = false;
}

void frmAvgBlock::LOSeriesCombo_Click()
{
    const int i = selectedZone();
    if (i < 0)
        return;
    // The series is looked for under the manufacturer shown only: another manufacturer
    // may have a series of the same name.
    const PumpList *mfg = manufacturer(LOMfgCombo->currentIndex());
    if (!mfg || !mfg->mfgInfo)
        return;
    const QString picked = LOSeriesCombo->currentText();
    for (int j = 0; j < std::min<int>(mfg->seriesCount, kMaxSeriesPerManufacturer); ++j) {
        const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
        if (!series || entryOf(series->seriesName) != picked)
            continue;
        readSeries(series->FileName, 1);
        showLoadsPumps(i);
        activeSeries = mfg->mfgInfo->mfgName + series->seriesName;
        return;
    }
}

void frmAvgBlock::LOSelectPumpCommand_Click()
{
    LOSelectFrame->setVisible(false);
    beenHere = true;
    const int i = selectedZone();
    if (i < 0 || i > getUBoundMvarZoneList())
        return;
    LOPumpNameText->setText(LOPumpNameCombo->currentText());
    LONumberOfUnitsText[0]->setText(LONumberOfUnitsText[1]->text());
    const int units = unitsFromBox(LONumberOfUnitsText[1]);
    MiniPump &zonePump = *selectedPump();
    zonePump.number = qint16(units);

    const std::shared_ptr<pump> chosen = rowPump(1, LOPumpNameCombo->currentIndex());
    if (!chosen || chosen->name != LOPumpNameCombo->currentText())
        return;
    selectingPump = true;
    struct Clear
    {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{selectingPump};
    for (int m = 0; m <= 1; ++m) {
        if (zonePump.pumpType == chosen->pumpType)
            temporaryInletTemp(m) = zonePump.elt(m);
        else
            temporaryInletTemp(m) = chosen->pumpType == 0 ? inletLoadAirTemp(m) : inletLoadWaterTemp(m);
    }
    zonePump.plf(0) = 1.0;
    zonePump.plf(1) = 1.0;
    SetPumpValues(chosen, units, i);
}

void frmAvgBlock::LOCancelCommand_Click()
{
    LOSelectFrame->setVisible(false);
    readActiveSeriesIntoRow(1);
}

// =====================================================================================
// Rating

void frmAvgBlock::SetPumpValues(const std::shared_ptr<pump> &p, int units, int zone)
{
    if (!p || zone < 0 || zone > getUBoundMvarZoneList())
        return;
    if (units < 1 || units > 32767) {
        // A count the zone cannot hold: one unit is rated, and the boxes say so.
        units = 1;
        for (QLineEdit *box : LONumberOfUnitsText)
            writeGuarded(box, QStringLiteral("1"));
    }
    Zone &z = ZoneList(zone);
    BlockRatingConditions conditions;
    conditions.inletTemp = {inletTemp(0), inletTemp(1)};
    conditions.flowRate = flowRate;
    conditions.inletLoadAirTemp = {inletLoadAirTemp(0), inletLoadAirTemp(1)};
    conditions.inletLoadWaterTemp = {inletLoadWaterTemp(0), inletLoadWaterTemp(1)};
    conditions.takeTemporaryInlet = selectingPump || updating || returningFromDetails;
    conditions.samePumpUpdated = samePumpUpdated;
    conditions.temporaryInletTemp = {temporaryInletTemp(0), temporaryInletTemp(1)};
    conditions.temporaryInletFlow = {temporaryInletFlow(0), temporaryInletFlow(1)};

    const BlockRating rating = rateBlockPump(*p, units, z, conditions);
    if (!rating.ok()) {
        showMessage(blockRatingErrorText(rating.error), QMessageBox::Warning, applicationTitle());
        return;
    }
    z.pump = rating.pump;
    showZoneAndUnits(zone);
    enableSave();
    for (int m = 0; m <= 1; ++m) {
        if (rating.zeroRatedPower[size_t(m)] && rating.peak[size_t(m)] > 0.0) {
            showMessage(QStringLiteral("The rated power of %1 is zero at the design conditions: its %2 efficiency "
                                       "and power are shown as 0.")
                            .arg(p->name, localText(m == 0 ? 2839 : 2840).toLower()),
                        QMessageBox::Warning, applicationTitle());
            break;
        }
    }
}

void frmAvgBlock::LOUpdatePumpsCommand_Click()
{
    const QString zoneText = localText(2815);
    const QString notFoundText = localText(2875);
    int last = -1;
    for (int i = 0; i < m_zoneList->count(); ++i)
        if (m_zoneList->item(i)->isSelected())
            last = i;

    for (int i = 0; i < m_zoneList->count(); ++i) {
        m_zoneList->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        if (i > getUBoundMvarZoneList() || !ZoneList(i).pump || ZoneList(i).pump->customPump == 1)
            continue;
        const MiniPump &zonePump = *ZoneList(i).pump;

        // The zone's own series into row 0, from its own manufacturer.
        bool inRow = rowHoldsSeries(0, zonePump.mfgName, zonePump.seriesName);
        for (int k = 0; k < qnvMfgCount && !inRow; ++k) {
            const PumpList *mfg = manufacturer(k);
            if (!mfg || !mfg->mfgInfo || mfg->mfgInfo->mfgName != zonePump.mfgName)
                continue;
            for (int j = 0; j < std::min<int>(mfg->seriesCount, kMaxSeriesPerManufacturer); ++j) {
                const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
                if (series && series->seriesName == zonePump.seriesName) {
                    readSeries(series->FileName, 0);
                    inRow = rowHoldsSeries(0, zonePump.mfgName, zonePump.seriesName);
                    break;
                }
            }
        }
        int found = -1;
        for (int n = 0; inRow && n < pumpTable.size(0); ++n) {
            const std::shared_ptr<pump> p = rowPump(0, n);
            if (p && p->name == zonePump.name) {
                found = n;
                break;
            }
        }
        if (found >= 0) {
            updating = true;
            samePumpUpdated = true;
            struct Clear
            {
                frmAvgBlock &w;
                ~Clear() { w.updating = w.samePumpUpdated = false; }
            } clear{*this};
            // The rating reads the load-side temperatures the zone already has.
            for (int m = 0; m <= 1; ++m) {
                temporaryInletTemp(m) = zonePump.elt(m);
                temporaryInletFlow(m) = zonePump.elf(m);
            }
            SetPumpValues(rowPump(0, found), zonePump.number, i);
        } else {
            // A pump no longer in its series is left as it was.
            showMessage(zoneText + u' ' + QString::number(i) + u' ' + notFoundText, QMessageBox::NoIcon,
                        applicationTitle());
        }
        enableSave();
    }
    if (last != -1)
        m_zoneList->setCurrentRow(last, QItemSelectionModel::ClearAndSelect);
}

void frmAvgBlock::LODetailsCommand_Click()
{
    LODetailsFrame->setVisible(true);
    LODetailsFrame->raise();
    MiniPump *p = selectedPump();
    if (!p || p->customPump == 1)
        return;
    if (p->mfgName.isEmpty() || p->seriesName.isEmpty()) {
        for (QLineEdit *box : LOInletLoadsTempText)
            box->setEnabled(false);
        return;
    }
    for (int k = 0; k < qnvMfgCount; ++k) {
        const PumpList *mfg = manufacturer(k);
        if (!mfg || !mfg->mfgInfo || mfg->mfgInfo->mfgName != p->mfgName)
            continue;
        for (int j = 0; j < std::min<int>(mfg->seriesCount, kMaxSeriesPerManufacturer); ++j) {
            const std::shared_ptr<PumpSeriesInfo> &series = mfg->seriesInfo(j);
            if (series && series->seriesName == p->seriesName) {
                readSeries(series->FileName, 1);
                return;
            }
        }
    }
}

void frmAvgBlock::LOReturnCommand_Click()
{
    LODetailsFrame->setVisible(false);
    for (QLineEdit *box : LOInletLoadsTempText)
        box->setEnabled(true);
    const int i = selectedZone();
    MiniPump *zonePump = selectedPump();
    if (!settingUnits && zonePump && zonePump->customPump != 1
        && rowHoldsSeries(1, zonePump->mfgName, zonePump->seriesName)) {
        for (int n = 0; n < pumpTable.size(1); ++n) {
            const std::shared_ptr<pump> p = rowPump(1, n);
            if (!p || p->name != zonePump->name)
                continue;
            returningFromDetails = true;
            samePumpUpdated = true;
            struct Clear
            {
                frmAvgBlock &w;
                ~Clear() { w.returningFromDetails = w.samePumpUpdated = false; }
            } clear{*this};
            // The rating takes the load-side temperatures edited in the view.
            for (int m = 0; m <= 1; ++m) {
                temporaryInletTemp(m) = zonePump->elt(m);
                temporaryInletFlow(m) = zonePump->elf(m);
            }
            SetPumpValues(p, unitsFromBox(LONumberOfUnitsText[0]), i);
            enableSave();
            break;
        }
    }
    readActiveSeriesIntoRow(1);
}

void frmAvgBlock::LOClearPumpsCommand_Click()
{
    MiniPump *p = selectedPump();
    if (!p)
        return;
    p->mfgName.clear();
    p->seriesName.clear();
    p->name.clear();
    LOPumpNameText->setText(QString());
    p = selectedPump();
    p->pumpType = 0;
    p->number = 1;
    p->customPump = 1;
    writeGuarded(LONumberOfUnitsText[0], QStringLiteral("1"));
    LOCustomPumpCheck->setChecked(false);

    struct Row
    {
        std::array<QLineEdit *, 2> *boxes;
        FixedArray<double, 3> MiniPump::*field;
        const char16_t *zero;
    };
    const Row rows[] = {{&LOCapacityText, &MiniPump::capacity, u"###0.0"},
                        {&LOPowerText, &MiniPump::watts, u"###0.00"},
                        {&LOCOPText, &MiniPump::efficiency, u"###0.0"},
                        {&LOFlowRateText, &MiniPump::flowRate, u"###0.0"},
                        {&LOPLFText, &MiniPump::plf, u"###0.00"}};
    for (const Row &row : rows) {
        for (int m = 0; m <= 1; ++m) {
            (selectedPump()->*row.field)(m) = 0.0;
            (*row.boxes)[size_t(m)]->setText(fmt(0.0, row.zero));
        }
    }
    p = selectedPump();
    p->elt(0) = kClearedLoadTemp[0];
    p->elt(1) = kClearedLoadTemp[1];
    p->elf(0) = 0.0;
    p->elf(1) = 0.0;
    enableSave();
}

// =====================================================================================
// Zone files

void frmAvgBlock::LOOpenZoneFile(bool fileCheck, const QString &directory, const QString &file)
{
    const KeptZoneFile former(*this);
    workingFileCheck = fileCheck;
    workingZoneDirectory = directory;
    workingZoneFile = file;
    ZoneFileCommandResult read;
    {
        // What the reader writes into the boxes is the file's, not an edit.
        const SettingUnitsScope guard(settingUnits);
        read = ReadZoneFile(*this);
    }
    // A file it could not read, or one without a zone, is not the window's zone file.
    if (!read.done() || m_zoneList->count() == 0)
        former.restore();
    if (read.done() && m_zoneList->count() > 0) {
        const SettingUnitsScope guard(settingUnits);
        SelectZone(0, *this);
        LONewCommand->setEnabled(false);
        LOPrintCommand->setEnabled(true);
        LOImportCommand->setEnabled(true);
        SetFluidsTabbedPaneSwitchVariables();

        // The window keeps the file's first zone only.
        const int inFile = m_zoneList->count();
        zoneCount = 1;
        zoneNumber = 1;
        m_zoneList->clear();
        m_zoneList->addItem(ZoneList(0).name);
        ReDimPreserveZoneList(1);
        ZoneList(1) = Zone{};
        m_zoneList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        if (inFile > 1) {
            // Saved back under its name, the file would lose its other zones.
            showMessage(QStringLiteral("%1 holds %2 zones; this window keeps only the first. Save it under "
                                       "another name to keep the file's other zones.")
                            .arg(workingZoneFile)
                            .arg(inFile),
                        QMessageBox::Information);
        }
    }
    for (QWidget *w : std::initializer_list<QWidget *>{LOHoursText[0], LOHoursText[1], LODaysperWeekText,
                                                       LOLoadsLabel[1], LODaysperWeekLabel[0], LODaysperWeekLabel[1]})
        w->setVisible(true);
}

void frmAvgBlock::LOImportCommand_Click()
{
    ImportTraneLoads(*this);
    showSelectedZone();
}

} // namespace quenlo
