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

using units::kEerPerCop;
constexpr double kKwPerKBtuh = units::kKwPerKbtuh;
constexpr double kLpmPerGpm = units::kLitresPerGallon;
// The highest design entering water temperature and loop flow a box accepts (°F, gpm per ton).
constexpr double kConditionLimit = 212.0;
constexpr double kDefaultFlowRate = 3.0;
constexpr std::array<double, 2> kInletTempReset{85.0, 55.0};
// What a load-side temperature outside 0..212 °F becomes, and the zone pump's defaults
// after Clear, °F.
constexpr double kLoadTempReset = 67.0;
constexpr std::array<double, 2> kClearedLoadTemp{67.0, 70.0};

const QColor kCoolingTint(224, 224, 255);
const QColor kHeatingTint(255, 208, 208);
const QColor kCoolingPlfTint(240, 240, 255);
const QColor kHeatingPlfTint(255, 240, 240);

QPushButton *newIconButton(const QString &name, const QIcon &icon)
{
    auto *button = named(new QPushButton, name);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(30, 28);
    return button;
}

// The combo box entry of a manufacturer or a series: a blank and the name.
QString entryOf(const QString &name) { return u' ' + name; }

} // namespace

// =====================================================================================
// Construction and lifecycle

frmAvgBlock::frmAvgBlock(Quenlo *main, QWidget *parent) : frmAvgBlock(main, parent, DeferLoad{}) { Form_Load(); }

frmAvgBlock::frmAvgBlock(Quenlo *main, QWidget *parent, DeferLoad) : LoadsWindow(main, parent)
{
    setObjectName(formName());
    setWindowTitle(localText(1030));
    buildUi();
    connectHandlers();
}

frmAvgBlock::~frmAvgBlock() = default;

void frmAvgBlock::Form_Load()
{
    {
        const SettingUnitsScope guard(settingUnits);
        InitializeHeatPumpLists();
        InitializeVariables();
    }
    applyLocalFonts(this);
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
    LOSaveCommand->setEnabled(false);
    LOPrintCommand->setEnabled(false);
    LOImportCommand->setEnabled(false);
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

void frmAvgBlock::TransferCall(int id)
{
    if (id == designLinkID)
        return;
    // The design window designLinkID takes the loads again, before design `id` pushes its own.
    if (m_main)
        m_main->TransferCall(designLinkID);
    else if (const ShellState *shell = shellState())
        transferCall(*shell, designLinkID);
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
    m_zoneList = named(new QListWidget, QStringLiteral("LOZoneList"));
    m_zoneList->setFixedHeight(24);
    m_zoneList->setSelectionMode(QAbstractItemView::SingleSelection);
    LONewCommand = newIconButton(QStringLiteral("LONewCommand"), QWidget::style()->standardIcon(QStyle::SP_FileIcon));
    LOClearCommand = newIconButton(QStringLiteral("LOClearCommand"),
                                   QWidget::style()->standardIcon(QStyle::SP_DialogDiscardButton));
    zoneRow->addWidget(m_zoneList, 1);
    zoneRow->addWidget(LONewCommand);
    zoneRow->addWidget(LOClearCommand);
    layout->addLayout(zoneRow);

    // The zone frame covers the "no loads" note while there is a zone.
    auto *stack = new QGridLayout;
    LONoLoadsEnteredLabel = newLabel(QStringLiteral("LONoLoadsEnteredLabel"), QString(), Qt::AlignCenter);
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
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    LOSpecLabel[5] = newLabel(controlName("LOSpecLabel", 5));
    for (int i = 0; i <= 1; ++i) {
        LOInletTempText[size_t(i)] = newBox(controlName("LOInletTempText", i), 56);
        tint(LOInletTempText[size_t(i)], i == 0 ? kCoolingTint : kHeatingTint);
    }
    LOFlowRateLabel = newLabel(QStringLiteral("LOFlowRateLabel"), QString(), Qt::AlignRight | Qt::AlignVCenter);
    FLFlowRateText = newBox(QStringLiteral("FLFlowRateText"), 56);
    LOFlowRateUnitsLabel = newLabel(QStringLiteral("LOFlowRateUnitsLabel"));
    grid->addWidget(LOSpecLabel[5], 0, 0);
    grid->addWidget(LOInletTempText[0], 0, 1);
    grid->addWidget(LOInletTempText[1], 0, 2);
    grid->addWidget(LOFlowRateLabel, 0, 3);
    grid->addWidget(FLFlowRateText, 0, 4);
    grid->addWidget(LOFlowRateUnitsLabel, 0, 5);
    grid->setColumnStretch(3, 1);
    return panel;
}

QWidget *frmAvgBlock::buildFileButtons()
{
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    LOOpenCommand
        = newIconButton(QStringLiteral("LOOpenCommand"), QWidget::style()->standardIcon(QStyle::SP_DialogOpenButton));
    LOSaveCommand
        = newIconButton(QStringLiteral("LOSaveCommand"), QWidget::style()->standardIcon(QStyle::SP_DialogSaveButton));
    LOImportCommand
        = newIconButton(QStringLiteral("LOImportCommand"), QWidget::style()->standardIcon(QStyle::SP_ArrowDown));
    LOPrintCommand
        = newIconButton(QStringLiteral("LOPrintCommand"), QIcon(toolbarPicture(5))); // the main toolbar's Print picture
    LOWorkingZoneLabel = newLabel(QStringLiteral("LOWorkingZoneLabel"));
    QWidget *lights = newLinkLightRow(imgLinkLight);
    Picture1 = newLabel(QStringLiteral("Picture1"));
    for (QPushButton *b : {LOOpenCommand, LOSaveCommand, LOImportCommand, LOPrintCommand})
        row->addWidget(b);
    row->addWidget(LOWorkingZoneLabel, 1);
    row->addWidget(lights);
    row->addWidget(Picture1);
    row->addWidget(metricCheck());
    return panel;
}

QGroupBox *frmAvgBlock::buildZoneFrame()
{
    LOZoneFrame = newFrame(QStringLiteral("LOZoneFrame"));
    auto *layout = new QVBoxLayout(LOZoneFrame);

    auto *reference = new QHBoxLayout;
    LOLoadsLabel[0] = newLabel(controlName("LOLoadsLabel", 0));
    LOZoneReferenceText = named(new QLineEdit, QStringLiteral("LOZoneReferenceText"));
    reference->addWidget(LOLoadsLabel[0]);
    reference->addWidget(LOZoneReferenceText, 1);
    layout->addLayout(reference);

    LODesignLoadsFrame = named(new QGroupBox, QStringLiteral("LODesignLoadsFrame"));
    auto *grid = new QGridLayout(LODesignLoadsFrame);
    LOTimeOfDayLabel[0] = newLabel(controlName("LOTimeOfDayLabel", 0));
    grid->addWidget(LOTimeOfDayLabel[0], 0, 0);
    for (int k = 0; k < 4; ++k)
        LOGainsLabel[size_t(k)] = newLabel(controlName("LOGainsLabel", k), QString(), Qt::AlignCenter);
    grid->addWidget(LOGainsLabel[0], 0, 1);
    grid->addWidget(LOGainsLabel[1], 0, 2);
    grid->addWidget(LOGainsLabel[2], 1, 1);
    grid->addWidget(LOGainsLabel[3], 1, 2);
    for (int period = 0; period < 4; ++period) {
        LOTimeOfDayLabel[size_t(period + 1)] = newLabel(controlName("LOTimeOfDayLabel", period + 1));
        grid->addWidget(LOTimeOfDayLabel[size_t(period + 1)], period + 2, 0);
        for (int mode = 0; mode <= 1; ++mode) {
            const int k = period + 4 * mode;
            LOGainsText[size_t(k)] = newBox(controlName("LOGainsText", k), 72);
            tint(LOGainsText[size_t(k)], mode == 0 ? kCoolingTint : kHeatingTint);
            grid->addWidget(LOGainsText[size_t(k)], period + 2, mode + 1, Qt::AlignCenter);
        }
    }
    LOLoadsLabel[1] = newLabel(controlName("LOLoadsLabel", 1));
    grid->addWidget(LOLoadsLabel[1], 6, 0, 1, 4);
    for (int mode = 0; mode <= 1; ++mode) {
        LOHoursText[size_t(mode)] = newBox(controlName("LOHoursText", mode), 72);
        tint(LOHoursText[size_t(mode)], mode == 0 ? kCoolingTint : kHeatingTint);
        grid->addWidget(LOHoursText[size_t(mode)], 7, mode + 1, Qt::AlignCenter);
    }
    auto *days = new QHBoxLayout;
    LODaysperWeekLabel[0] = newLabel(controlName("LODaysperWeekLabel", 0));
    LODaysperWeekText = newBox(QStringLiteral("LODaysperWeekText"), 48);
    LODaysperWeekLabel[1] = newLabel(controlName("LODaysperWeekLabel", 1));
    days->addWidget(LODaysperWeekLabel[0]);
    days->addWidget(LODaysperWeekText);
    days->addWidget(LODaysperWeekLabel[1]);
    days->addStretch(1);
    grid->addLayout(days, 8, 0, 1, 3);
    for (int i = 0; i <= 1; ++i) {
        LOEqvHoursCommand[size_t(i)] = named(new QPushButton, controlName("LOEqvHoursCommand", i));
        grid->addWidget(LOEqvHoursCommand[size_t(i)], 7 + i, 3);
    }
    grid->setColumnStretch(0, 1);
    // Its caption repeats the frame's title; the frame carries it here.
    LOLoadsLabel[2] = newLabel(controlName("LOLoadsLabel", 2));
    LOLoadsLabel[2]->setVisible(false);
    grid->addWidget(LOLoadsLabel[2], 9, 0);
    layout->addWidget(LODesignLoadsFrame);

    // The pump area: the specifications frame, covered by the selection screen or the
    // details view while one of them is shown.
    auto *pumps = new QGridLayout;
    pumps->addWidget(buildSpecificationsFrame(), 0, 0);
    pumps->addWidget(buildSelectFrame(), 0, 0);
    pumps->addWidget(buildDetailsFrame(), 0, 0);
    layout->addLayout(pumps);
    layout->addStretch(1);
    return LOZoneFrame;
}

QGroupBox *frmAvgBlock::buildSpecificationsFrame()
{
    LOSpecificationsFrame = newFrame(QStringLiteral("LOSpecificationsFrame"));
    auto *grid = new QGridLayout(LOSpecificationsFrame);
    LOPumpNameLabel[0] = newLabel(controlName("LOPumpNameLabel", 0));
    LOPumpNameText = named(new QLineEdit, QStringLiteral("LOPumpNameText"));
    LONumberOfUnitsLabel[0]
        = newLabel(controlName("LONumberOfUnitsLabel", 0), QStringLiteral("Units:"), Qt::AlignRight | Qt::AlignVCenter);
    LONumberOfUnitsText[0] = newBox(controlName("LONumberOfUnitsText", 0), 48);
    grid->addWidget(LOPumpNameLabel[0], 0, 0);
    grid->addWidget(LOPumpNameText, 0, 1, 1, 2);
    grid->addWidget(LONumberOfUnitsLabel[0], 0, 3);
    grid->addWidget(LONumberOfUnitsText[0], 0, 4);
    for (int mode = 0; mode <= 1; ++mode) {
        LOHeatCoolLabel[size_t(mode)] = newLabel(controlName("LOHeatCoolLabel", mode), QString(), Qt::AlignCenter);
        grid->addWidget(LOHeatCoolLabel[size_t(mode)], 1, mode + 1);
    }
    struct Row
    {
        const char *name;
        std::array<QLineEdit *, 2> *boxes;
        bool partLoad;
    };
    const Row rows[] = {{"LOCapacityText", &LOCapacityText, false},
                        {"LOPowerText", &LOPowerText, false},
                        {"LOCOPText", &LOCOPText, false},
                        {"LOFlowRateText", &LOFlowRateText, false},
                        {"LOPLFText", &LOPLFText, true}};
    for (int r = 0; r < 5; ++r) {
        LOSpecLabel[size_t(r)] = newLabel(controlName("LOSpecLabel", r));
        grid->addWidget(LOSpecLabel[size_t(r)], r + 2, 0);
        for (int mode = 0; mode <= 1; ++mode) {
            QLineEdit *box = newBox(controlName(rows[r].name, mode), 72);
            (*rows[r].boxes)[size_t(mode)] = box;
            tint(box,
                 rows[r].partLoad ? (mode == 0 ? kCoolingPlfTint : kHeatingPlfTint)
                                  : (mode == 0 ? kCoolingTint : kHeatingTint));
            grid->addWidget(box, r + 2, mode + 1, Qt::AlignCenter);
        }
    }
    LOSelectCommand = named(new QPushButton, QStringLiteral("LOSelectCommand"));
    LODetailsCommand = named(new QPushButton, QStringLiteral("LODetailsCommand"));
    LOClearPumpsCommand = named(new QPushButton, QStringLiteral("LOClearPumpsCommand"));
    LOCustomPumpCheck = named(new QCheckBox, QStringLiteral("LOCustomPumpCheck"));
    grid->addWidget(LOSelectCommand, 2, 3, 1, 2);
    grid->addWidget(LODetailsCommand, 3, 3, 1, 2);
    grid->addWidget(LOClearPumpsCommand, 4, 3, 1, 2);
    grid->addWidget(LOCustomPumpCheck, 6, 3, 1, 2);
    grid->setColumnStretch(0, 1);
    return LOSpecificationsFrame;
}

QGroupBox *frmAvgBlock::buildSelectFrame()
{
    LOSelectFrame = newFrame(QStringLiteral("LOSelectFrame"));
    auto *grid = new QGridLayout(LOSelectFrame);
    LOMfgCombo = named(new QComboBox, QStringLiteral("LOMfgCombo"));
    LOSeriesCombo = named(new QComboBox, QStringLiteral("LOSeriesCombo"));
    LOPumpNameLabel[1] = newLabel(controlName("LOPumpNameLabel", 1));
    LOPumpNameCombo = named(new QComboBox, QStringLiteral("LOPumpNameCombo"));
    LONumberOfUnitsLabel[1] = newLabel(controlName("LONumberOfUnitsLabel", 1), QStringLiteral("Number of Units:"));
    LONumberOfUnitsText[1] = newBox(controlName("LONumberOfUnitsText", 1), 48);
    LONumberOfUnitsText[1]->setText(QStringLiteral("1.0"));
    LOSelectPumpCommand = named(new QPushButton, QStringLiteral("LOSelectPumpCommand"));
    LOCancelCommand = named(new QPushButton, QStringLiteral("LOCancelCommand"));
    grid->addWidget(LOMfgCombo, 0, 0, 1, 3);
    grid->addWidget(LOSeriesCombo, 1, 0, 1, 3);
    grid->addWidget(LOPumpNameLabel[1], 2, 0);
    grid->addWidget(LOPumpNameCombo, 2, 1, 1, 2);
    grid->addWidget(LONumberOfUnitsLabel[1], 3, 0);
    grid->addWidget(LONumberOfUnitsText[1], 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(LOSelectPumpCommand);
    buttons->addWidget(LOCancelCommand);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(5, 1);
    return LOSelectFrame;
}

QGroupBox *frmAvgBlock::buildDetailsFrame()
{
    LODetailsFrame = newFrame(QStringLiteral("LODetailsFrame"));
    auto *grid = new QGridLayout(LODetailsFrame);
    for (int i : {0, 1, 2, 3, 4, 5, 8, 10})
        LODetailsLabel[size_t(i)] = newLabel(controlName("LODetailsLabel", i));
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(LODetailsLabel[size_t(2 * row)], row, 0);
        grid->addWidget(LODetailsLabel[size_t(2 * row + 1)], row, 1);
    }
    // The two load-side frames take the same place; the pump type shows one of them.
    auto loadFrame = [this](const char *frameName, int first, int caption) {
        QGroupBox *frame = newFrame(QLatin1String(frameName));
        auto *g = new QGridLayout(frame);
        g->addWidget(LODetailsLabel[size_t(caption)], 0, 0);
        for (int j = 0; j <= 1; ++j) {
            const int i = first + j;
            LOInletLoadsLabel[size_t(i)]
                = newLabel(controlName("LOInletLoadsLabel", i), QString(), Qt::AlignRight | Qt::AlignVCenter);
            LOInletLoadsTempText[size_t(i)] = newBox(controlName("LOInletLoadsTempText", i), 56);
            tint(LOInletLoadsTempText[size_t(i)], j == 0 ? kCoolingTint : kHeatingTint);
            LOInletLoadsUnitsLabel[size_t(i)] = newLabel(controlName("LOInletLoadsUnitsLabel", i));
            g->addWidget(LOInletLoadsLabel[size_t(i)], 0, 1 + 3 * j);
            g->addWidget(LOInletLoadsTempText[size_t(i)], 0, 2 + 3 * j);
            g->addWidget(LOInletLoadsUnitsLabel[size_t(i)], 0, 3 + 3 * j);
        }
        g->setColumnStretch(7, 1);
        return frame;
    };
    LOInletWaterFrame = loadFrame("LOInletWaterFrame", 0, 8);
    LOInletAirFrame = loadFrame("LOInletAirFrame", 2, 10);
    grid->addWidget(LOInletWaterFrame, 3, 0, 1, 2);
    grid->addWidget(LOInletAirFrame, 3, 0, 1, 2);
    LOReturnCommand = named(new QPushButton, QStringLiteral("LOReturnCommand"));
    grid->addWidget(LOReturnCommand, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    return LODetailsFrame;
}

void frmAvgBlock::fitToContents()
{
    // Room for the longer unit caption of each label, whichever system is shown.
    auto reserve = [](QLabel *label, const QStringList &texts) {
        int width = 0;
        for (const QString &t : texts)
            width = std::max(width, label->fontMetrics().horizontalAdvance(t));
        label->setMinimumWidth(width + 4);
    };
    for (const LoadsUnitLabel &row : loadsUnitLabelTable())
        if (auto *label = findChild<QLabel *>(QLatin1String(row.control)); label && !row.zoneManagerOnly)
            reserve(label, {loadsText(row.english), loadsText(row.metric)});
    reserve(LOSpecLabel[5], {localText(2109), localText(2110)});
    reserve(LOFlowRateUnitsLabel, {localText(2209), localText(2210)});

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

    on(LOOpenCommand, &QPushButton::clicked, [this] { LOOpenCommand_Click(); });
    on(LOSaveCommand, &QPushButton::clicked, [this] { LOSaveCommand_Click(); });
    on(LOImportCommand, &QPushButton::clicked, [this] { LOImportCommand_Click(); });
    on(LOPrintCommand, &QPushButton::clicked, [this] { LOPrintCommand_Click(); });
    on(LONewCommand, &QPushButton::clicked, [this] { LONewCommand_Click(); });
    on(LOClearCommand, &QPushButton::clicked, [this] { LOClearCommand_Click(); });
    for (int i = 0; i <= 1; ++i)
        on(LOEqvHoursCommand[size_t(i)], &QPushButton::clicked, [this, i] { LOEqvHoursCommand_Click(i); });
    on(m_zoneList, &QListWidget::itemSelectionChanged, [this] { zoneListClicked(); });

    on(LOZoneReferenceText, &QLineEdit::textChanged, [this] { referenceChanged(); });
    on(LOPumpNameText, &QLineEdit::textChanged, [this] { pumpNameChanged(); });
    for (int mode = 0; mode <= 1; ++mode)
        on(LOHoursText[size_t(mode)], &QLineEdit::textChanged, [this, mode] { hoursChanged(mode); });

    const std::pair<Box, int> numeric[] = {{Box::Gains, 8}, {Box::Days, 1}, {Box::Capacity, 2}, {Box::Power, 2},
                                           {Box::COP, 2},   {Box::Flow, 2}, {Box::PLF, 2},      {Box::LoadTemp, 4}};
    for (const auto &[kind, count] : numeric)
        for (int i = 0; i < count; ++i)
            on(boxOf(kind, i), &QLineEdit::textChanged, [this, kind = kind, i] { numericBoxChanged(kind, i); });

    connect(LOCustomPumpCheck, &QCheckBox::toggled, this, [this] { runHandler([this] { customPumpClicked(); }); });
    on(LOSelectCommand, &QPushButton::clicked, [this] { LOSelectCommand_Click(); });
    on(LODetailsCommand, &QPushButton::clicked, [this] { LODetailsCommand_Click(); });
    on(LOClearPumpsCommand, &QPushButton::clicked, [this] { LOClearPumpsCommand_Click(); });
    on(LOSelectPumpCommand, &QPushButton::clicked, [this] { LOSelectPumpCommand_Click(); });
    on(LOCancelCommand, &QPushButton::clicked, [this] { LOCancelCommand_Click(); });
    on(LOReturnCommand, &QPushButton::clicked, [this] { LOReturnCommand_Click(); });
    // A pick by the user; the entries and texts the window sets itself are no pick.
    connect(LOMfgCombo, &QComboBox::activated, this, [this] { runHandler([this] { LOMfgCombo_Click(); }); });
    connect(LOSeriesCombo, &QComboBox::activated, this, [this] { runHandler([this] { LOSeriesCombo_Click(); }); });

    // Leaving a box and Enter.
    for (QLineEdit *box : {LOInletTempText[0], LOInletTempText[1], FLFlowRateText, LOHoursText[0], LOHoursText[1],
                           LOPLFText[0], LOPLFText[1]})
        box->installEventFilter(this);
    for (const auto &[kind, count] : numeric)
        for (int i = 0; i < count; ++i)
            boxOf(kind, i)->installEventFilter(this);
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
    for (int mode = 0; mode <= 1; ++mode)
        if (watched == LOHoursText[size_t(mode)])
            runHandler([this, mode] { hoursLeft(mode); });
    const std::pair<Box, int> numeric[] = {{Box::Gains, 8}, {Box::Days, 1}, {Box::Capacity, 2}, {Box::Power, 2},
                                           {Box::COP, 2},   {Box::Flow, 2}, {Box::PLF, 2},      {Box::LoadTemp, 4}};
    for (const auto &[kind, count] : numeric)
        for (int i = 0; i < count; ++i)
            if (watched == boxOf(kind, i))
                runHandler([this, kind = kind, i] { numericBoxLeft(kind, i); });
    return QWidget::eventFilter(watched, event);
}

// =====================================================================================
// Small helpers

void frmAvgBlock::enableSave() { LOSaveCommand->setEnabled(true); }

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

QString frmAvgBlock::shownTemperature(double fahrenheit) const
{
    return fmt(metric() ? units::toCelsius(fahrenheit) : fahrenheit, u"###0.0");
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
    inletTemp(i) = metric() ? typed.value * 9.0 / 5.0 + 32.0 : typed.value;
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

QLineEdit *frmAvgBlock::boxOf(Box kind, int index) const
{
    switch (kind) {
    case Box::Gains:
        return LOGainsText[size_t(index)];
    case Box::Days:
        return LODaysperWeekText;
    case Box::Capacity:
        return LOCapacityText[size_t(index)];
    case Box::Power:
        return LOPowerText[size_t(index)];
    case Box::COP:
        return LOCOPText[size_t(index)];
    case Box::Flow:
        return LOFlowRateText[size_t(index)];
    case Box::PLF:
        return LOPLFText[size_t(index)];
    case Box::LoadTemp:
        return LOInletLoadsTempText[size_t(index)];
    }
    return nullptr;
}

double *frmAvgBlock::memberOf(Box kind, int index)
{
    Zone *selected = selectedZoneRecord();
    if (!selected)
        return nullptr;
    Zone &zone = *selected;
    if (kind == Box::Gains)
        return &zone.gains(index % 4, index / 4);
    if (kind == Box::Days)
        return &zone.days;
    MiniPump &p = *selectedPump();
    switch (kind) {
    case Box::Capacity:
        return &p.capacity(index);
    case Box::Power:
        return &p.watts(index);
    case Box::COP:
        return &p.efficiency(index);
    case Box::Flow:
        return &p.flowRate(index);
    case Box::PLF:
        return &p.plf(index);
    case Box::LoadTemp:
        return &p.elt(index % 2);
    case Box::Gains:
    case Box::Days:
        break;
    }
    return nullptr;
}

void frmAvgBlock::numericBoxChanged(Box kind, int index)
{
    // Every box ignores what the window writes itself; a days value shown with one decimal
    // would otherwise replace the one stored.
    if (settingUnits)
        return;
    double *member = memberOf(kind, index);
    if (!member)
        return;
    QLineEdit *box = boxOf(kind, index);
    const ParsedNumber typed = parseNumber(box->text());
    if (typed.status == ParseStatus::Overflow)
        return;
    if (kind == Box::PLF)
        m_plfEdited = true;
    if (!typed.ok()) {
        *member = kind == Box::Days ? -1.0 : 0.0;
        return;
    }

    const bool isMetric = metric();
    double value = typed.value;
    switch (kind) {
    case Box::Gains:
    case Box::Capacity:
        value = isMetric ? value / kKwPerKBtuh : value;
        break;
    case Box::Flow:
        value = isMetric ? value / kLpmPerGpm : value;
        break;
    case Box::COP:
        value = (index == 0 && !isMetric) ? value / kEerPerCop : value;
        break;
    case Box::LoadTemp:
        value = isMetric ? value * 9.0 / 5.0 + 32.0 : value;
        break;
    case Box::Days:
    case Box::Power:
    case Box::PLF:
        break;
    }
    *member = value;

    // A value outside the box's range is replaced at once by its reset value.
    std::optional<std::pair<double, QString>> reset;
    switch (kind) {
    case Box::Days:
        if (value < 0.0 || value > 7.0)
            reset = {7.0, fmt(7.0, u"###0.0")};
        break;
    case Box::PLF:
        if (value < 0.0)
            reset = {0.0, fmt(0.0, u"###0.00")};
        else if (value > 1.0)
            reset = {1.0, fmt(1.0, u"###0.00")};
        break;
    case Box::LoadTemp:
        if (value < 0.0 || value > kConditionLimit)
            reset = {kLoadTempReset, shownTemperature(kLoadTempReset)};
        break;
    case Box::Gains:
    case Box::Capacity:
    case Box::Power:
    case Box::COP:
    case Box::Flow:
        if (value < 0.0)
            reset = {0.0, fmt(0.0, u"###0.0")};
        break;
    }
    if (reset) {
        *member = reset->first;
        writeGuarded(box, reset->second);
    }
    enableSave();
    if (kind == Box::Capacity || kind == Box::Power || kind == Box::COP || kind == Box::Flow)
        markCustom();
}

void frmAvgBlock::numericBoxLeft(Box kind, int index)
{
    if (kind == Box::PLF) {
        const double *member = settingUnits ? nullptr : memberOf(kind, index);
        if (member && *member == 0.0 && LOPLFText[size_t(index)]->text() != fmt(0.0, u"###0.00")) {
            writeGuarded(LOPLFText[size_t(index)], fmt(0.0, u"###0.00"));
            m_plfEdited = true;
        }
        // A new part-load factor rates the block pump again.
        if (m_plfEdited) {
            m_plfEdited = false;
            LOUpdatePumpsCommand_Click();
        }
        return;
    }
    if (settingUnits)
        return;
    const double *member = memberOf(kind, index);
    if (!member)
        return;
    QLineEdit *box = boxOf(kind, index);
    switch (kind) {
    case Box::Days:
        if (*member == -1.0) {
            ZoneList(selectedZone()).days = 7.0;
            writeGuarded(box, fmt(7.0, u"###0.0"));
        }
        return;
    case Box::LoadTemp:
        writeGuarded(box, shownTemperature(*member));
        return;
    case Box::Gains:
        // An empty or unreadable box shows the zero it stored; that is an edit.
        if (*member == 0.0 && box->text() != fmt(0.0, u"###0.0")) {
            writeGuarded(box, fmt(0.0, u"###0.0"));
            enableSave();
        }
        return;
    case Box::Power:
        if (*member == 0.0)
            writeGuarded(box, fmt(0.0, u"###0.00"));
        return;
    case Box::Capacity:
    case Box::COP:
    case Box::Flow:
        if (*member == 0.0)
            writeGuarded(box, fmt(0.0, u"###0.0"));
        return;
    case Box::PLF:
        break;
    }
}

void frmAvgBlock::referenceChanged()
{
    if (settingUnits || selectedZone() < 0 || selectedZone() > getUBoundMvarZoneList())
        return;
    ZoneList(selectedZone()).title = LOZoneReferenceText->text();
    enableSave();
}

void frmAvgBlock::pumpNameChanged()
{
    if (settingUnits)
        return;
    MiniPump *p = selectedPump();
    if (!p)
        return;
    p->name = LOPumpNameText->text();
    enableSave();
}

void frmAvgBlock::hoursChanged(int mode)
{
    if (settingUnits)
        return;
    Zone *selected = selectedZoneRecord();
    if (!selected)
        return;
    Zone &zone = *selected;
    QLineEdit *box = LOHoursText[size_t(mode)];
    const std::optional<qint16> hours = roundHalfEvenInt16(Val(box->text()));
    if (!hours) {
        // Beyond a whole number of hours the zone can hold: the stored value stays.
        writeGuarded(box, fmt(zone.hours(mode), u"###0"));
        return;
    }
    zone.hours(mode) = *hours;
    if (zone.hours(mode) < 0) {
        zone.hours(mode) = 0;
        writeGuarded(box, QStringLiteral("0"));
    }
    enableSave();
}

void frmAvgBlock::hoursLeft(int mode)
{
    if (settingUnits)
        return;
    const Zone *zone = selectedZoneRecord();
    if (zone && zone->hours(mode) == 0)
        writeGuarded(LOHoursText[size_t(mode)], QStringLiteral("0"));
}

void frmAvgBlock::markCustom()
{
    // Setting the check runs its own handling when it was clear.
    LOCustomPumpCheck->setChecked(true);
    if (MiniPump *p = selectedPump())
        p->customPump = 1;
}

void frmAvgBlock::customPumpClicked()
{
    if (settingUnits)
        return;
    MiniPump *p = selectedPump();
    if (!p)
        return;
    // The check cannot be cleared by a click: only taking or clearing a pump clears it.
    LOCustomPumpCheck->setChecked(true);
    p->customPump = 1;
    p->mfgName.clear();
    p->seriesName.clear();
    LODetailsLabel[1]->setText(localText(2864));
    LODetailsLabel[3]->clear();
    LOInletAirFrame->setVisible(false);
    LOInletWaterFrame->setVisible(false);
    LODetailsLabel[5]->clear();
    enableSave();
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

void frmAvgBlock::LOOpenCommand_Click()
{
    if (CheckForSave())
        return;
    LOOpenZoneFile(workingFileCheck, workingZoneDirectory, workingZoneFile);
}

void frmAvgBlock::LOOpenZoneFile(bool fileCheck, const QString &directory, const QString &file)
{
    workingFileCheck = fileCheck;
    workingZoneDirectory = directory;
    workingZoneFile = file;
    ZoneFileCommandResult read;
    {
        // What the reader writes into the boxes is the file's, not an edit.
        const SettingUnitsScope guard(settingUnits);
        read = ReadZoneFile(*this);
    }
    // A file it could not read is not the window's zone file.
    if (read.status == ZoneFileCommandResult::Failed)
        workingFileCheck = false;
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

void frmAvgBlock::LOSaveCommand_Click() { WriteZoneFile(*this); }

void frmAvgBlock::LOImportCommand_Click()
{
    ImportTraneLoads(*this);
    showSelectedZone();
}

bool frmAvgBlock::CheckForSave()
{
    // A Yes whose save is then cancelled or fails keeps the window and its zone.
    return SaveZonesQuery(*this);
}

int frmAvgBlock::checkZoneFile() { return askZoneFileSave(); }

// =====================================================================================
// Equivalent hours, transfers and printing

void frmAvgBlock::LOEqvHoursCommand_Click(int index) { eqvHoursCommand(index); }

void frmAvgBlock::LOPrintCommand_Click() { printZones(); }

} // namespace quenlo
