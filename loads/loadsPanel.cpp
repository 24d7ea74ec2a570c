#include "loads/loadsPanel.h"

#include "engine/units.h"
#include "platform/numbers.h"
#include "shell/LoadsForm.h"
#include "shell/artwork.h"
#include "shell/localText.h"
#include "shell/modFun.h"
#include "shell/widgetHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace quenlo {

namespace {

constexpr double kLpmPerGpm = units::kLitresPerGallon;
constexpr double kLpsPerCfm = 0.4719474;
// Load-side temperatures outside 0..212 °F become 67 °F; load-side flows beyond this are refused.
constexpr double kTempLimit = 212.0;
constexpr double kLoadTempReset = 67.0;
constexpr double kLoadFlowLimit = 1000000.0;

const QColor kCoolingTint(224, 224, 255);
const QColor kHeatingTint(255, 208, 208);
const QColor kCoolingPlfTint(240, 240, 255);
const QColor kHeatingPlfTint(255, 240, 240);

const QColor &modeTint(int mode) { return mode == 0 ? kCoolingTint : kHeatingTint; }

// The stored member a number box writes.
double *memberOf(LoadsBox kind, int index, Zone &zone, MiniPump *pump)
{
    if (kind == LoadsBox::Gains)
        return &zone.gains(index % 4, index / 4);
    if (kind == LoadsBox::Days)
        return &zone.days;
    if (!pump)
        return nullptr;
    const int mode = index % 2;
    switch (kind) {
    case LoadsBox::LoadTemp:
        return &pump->elt(mode);
    case LoadsBox::Capacity:
        return &pump->capacity(mode);
    case LoadsBox::Power:
        return &pump->watts(mode);
    case LoadsBox::COP:
        return &pump->efficiency(mode);
    case LoadsBox::Flow:
        return &pump->flowRate(mode);
    case LoadsBox::PLF:
        return &pump->plf(mode);
    case LoadsBox::LoadFlow:
        return &pump->elf(mode);
    case LoadsBox::Gains:
    case LoadsBox::Days:
        break;
    }
    return nullptr;
}

bool isPumpValue(LoadsBox kind)
{
    return kind == LoadsBox::Capacity || kind == LoadsBox::Power || kind == LoadsBox::COP || kind == LoadsBox::Flow;
}

} // namespace

QPushButton *LoadsPanel::newIconButton(const QString &name, const QIcon &icon)
{
    auto *button = named(new QPushButton, name);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(30, 28);
    return button;
}

LoadsPanel::LoadsPanel(LoadsForm &form, const LoadsPanelRules &rules) : m_form(form), m_rules(rules) { }

// =====================================================================================
// Building

QGridLayout *LoadsPanel::buildConditionsRow()
{
    auto *grid = new QGridLayout;
    LOSpecLabel[5] = newLabel(controlName("LOSpecLabel", 5));
    for (int i = 0; i <= 1; ++i) {
        LOInletTempText[size_t(i)] = newBox(controlName("LOInletTempText", i), 56);
        tint(LOInletTempText[size_t(i)], modeTint(i));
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
    return grid;
}

QHBoxLayout *LoadsPanel::buildFileButtonsRow(QCheckBox *metricCheck, QWidget *extra)
{
    auto *row = new QHBoxLayout;
    auto icon = [](QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); };
    LOOpenCommand = newIconButton(QStringLiteral("LOOpenCommand"), icon(QStyle::SP_DialogOpenButton));
    LOSaveCommand = newIconButton(QStringLiteral("LOSaveCommand"), icon(QStyle::SP_DialogSaveButton));
    LOImportCommand = newIconButton(QStringLiteral("LOImportCommand"), icon(QStyle::SP_ArrowDown));
    // The main toolbar's Print picture.
    LOPrintCommand = newIconButton(QStringLiteral("LOPrintCommand"), QIcon(toolbarPicture(5)));
    LOWorkingZoneLabel = newLabel(QStringLiteral("LOWorkingZoneLabel"));
    for (QPushButton *b : {LOOpenCommand, LOSaveCommand, LOImportCommand, LOPrintCommand})
        row->addWidget(b);
    row->addWidget(LOWorkingZoneLabel, 1);
    row->addWidget(newLinkLightRow(imgLinkLight));
    if (extra)
        row->addWidget(extra);
    row->addWidget(metricCheck);
    return row;
}

QListWidget *LoadsPanel::buildZoneList()
{
    m_zoneList = named(new QListWidget, QStringLiteral("LOZoneList"));
    m_zoneList->setSelectionMode(QAbstractItemView::SingleSelection);
    LONoLoadsEnteredLabel = newLabel(QStringLiteral("LONoLoadsEnteredLabel"), QString(), Qt::AlignCenter);
    return m_zoneList;
}

QGroupBox *LoadsPanel::buildZoneFrame()
{
    const bool zm = m_rules.zoneManager;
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
    if (zm)
        grid->setVerticalSpacing(2);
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
            tint(LOGainsText[size_t(k)], modeTint(mode));
            grid->addWidget(LOGainsText[size_t(k)], period + 2, mode + 1, Qt::AlignCenter);
        }
    }
    // The zone manager puts the hours beside their caption; the block window under it.
    const int hoursRow = zm ? 6 : 7;
    LOLoadsLabel[1] = newLabel(controlName("LOLoadsLabel", 1));
    grid->addWidget(LOLoadsLabel[1], 6, 0, 1, zm ? 1 : 4);
    for (int mode = 0; mode <= 1; ++mode) {
        LOHoursText[size_t(mode)] = newBox(controlName("LOHoursText", mode), 72);
        tint(LOHoursText[size_t(mode)], modeTint(mode));
        grid->addWidget(LOHoursText[size_t(mode)], hoursRow, mode + 1, Qt::AlignCenter);
    }
    auto *days = new QHBoxLayout;
    LODaysperWeekLabel[0] = newLabel(controlName("LODaysperWeekLabel", 0));
    LODaysperWeekText = newBox(QStringLiteral("LODaysperWeekText"), 48);
    LODaysperWeekLabel[1] = newLabel(controlName("LODaysperWeekLabel", 1));
    days->addWidget(LODaysperWeekLabel[0]);
    days->addWidget(LODaysperWeekText);
    days->addWidget(LODaysperWeekLabel[1]);
    days->addStretch(1);
    grid->addLayout(days, hoursRow + 1, 0, 1, 3);
    for (int i = 0; i <= 1; ++i) {
        LOEqvHoursCommand[size_t(i)] = named(new QPushButton, controlName("LOEqvHoursCommand", i));
        grid->addWidget(LOEqvHoursCommand[size_t(i)], hoursRow + i, 3);
    }
    grid->setColumnStretch(0, 1);
    // Its caption repeats the frame's title; the frame carries it here.
    LOLoadsLabel[2] = newLabel(controlName("LOLoadsLabel", 2));
    LOLoadsLabel[2]->setVisible(false);
    grid->addWidget(LOLoadsLabel[2], hoursRow + 2, 0);
    layout->addWidget(LODesignLoadsFrame);

    // The pump area: the specifications frame, covered by the selection screen or the
    // details view while one of them is shown.
    auto *pumps = new QGridLayout;
    pumps->addWidget(buildSpecificationsFrame(), 0, 0);
    pumps->addWidget(buildSelectFrame(), 0, 0);
    pumps->addWidget(zm ? buildDetailsFrame() : buildBlockDetailsFrame(), 0, 0);
    layout->addLayout(pumps);
    layout->addStretch(1);
    return LOZoneFrame;
}

QGroupBox *LoadsPanel::buildSpecificationsFrame()
{
    const bool zm = m_rules.zoneManager;
    LOSpecificationsFrame = newFrame(QStringLiteral("LOSpecificationsFrame"));
    auto *grid = new QGridLayout(LOSpecificationsFrame);
    if (zm)
        grid->setVerticalSpacing(2);
    LOPumpNameLabel[0] = newLabel(controlName("LOPumpNameLabel", 0));
    LOPumpNameText = named(new QLineEdit, QStringLiteral("LOPumpNameText"));
    LONumberOfUnitsLabel[0] = newLabel(controlName("LONumberOfUnitsLabel", 0),
                                       zm ? QString() : QStringLiteral("Units:"), Qt::AlignRight | Qt::AlignVCenter);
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
            // The block window shows its part-load factors paler.
            tint(box, rows[r].partLoad && !zm ? (mode == 0 ? kCoolingPlfTint : kHeatingPlfTint) : modeTint(mode));
            grid->addWidget(box, r + 2, mode + 1, Qt::AlignCenter);
        }
    }
    LOSelectCommand = named(new QPushButton, QStringLiteral("LOSelectCommand"));
    LODetailsCommand = named(new QPushButton, QStringLiteral("LODetailsCommand"));
    LOClearPumpsCommand = named(new QPushButton, QStringLiteral("LOClearPumpsCommand"));
    LOCustomPumpCheck = named(new QCheckBox, QStringLiteral("LOCustomPumpCheck"));
    std::vector<QPushButton *> buttons{LOSelectCommand, LODetailsCommand, LOClearPumpsCommand};
    if (zm) {
        LOAutoSelectCommand = named(new QPushButton, QStringLiteral("LOAutoSelectCommand"));
        buttons.insert(buttons.begin() + 1, LOAutoSelectCommand);
    }
    for (size_t b = 0; b < buttons.size(); ++b)
        grid->addWidget(buttons[b], int(b) + 2, 3, 1, 2);
    grid->addWidget(LOCustomPumpCheck, 6, 3, 1, 2);
    grid->setColumnStretch(0, 1);
    return LOSpecificationsFrame;
}

QGroupBox *LoadsPanel::buildSelectFrame()
{
    const bool zm = m_rules.zoneManager;
    LOSelectFrame = newFrame(QStringLiteral("LOSelectFrame"));
    auto *grid = new QGridLayout(LOSelectFrame);
    LOMfgCombo = named(new QComboBox, QStringLiteral("LOMfgCombo"));
    LOSeriesCombo = named(new QComboBox, QStringLiteral("LOSeriesCombo"));
    LOPumpNameLabel[1] = newLabel(controlName("LOPumpNameLabel", 1));
    LOPumpNameCombo = named(new QComboBox, QStringLiteral("LOPumpNameCombo"));
    LONumberOfUnitsLabel[1]
        = newLabel(controlName("LONumberOfUnitsLabel", 1), zm ? QString() : QStringLiteral("Number of Units:"));
    LONumberOfUnitsText[1] = newBox(controlName("LONumberOfUnitsText", 1), 48);
    if (!zm)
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

QGroupBox *LoadsPanel::buildBlockDetailsFrame()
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
            tint(LOInletLoadsTempText[size_t(i)], modeTint(j));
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

QGroupBox *LoadsPanel::buildDetailsFrame()
{
    LODetailsFrame = newFrame(QStringLiteral("LODetailsFrame"));
    auto *grid = new QGridLayout(LODetailsFrame);
    for (int i = 0; i < 12; ++i)
        LODetailsLabel[size_t(i)] = newLabel(controlName("LODetailsLabel", i));
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(LODetailsLabel[size_t(2 * row)], row, 0);
        grid->addWidget(LODetailsLabel[size_t(2 * row + 1)], row, 1, 1, 3);
    }
    LONominalFlowText = newBox(QStringLiteral("LONominalFlowText"), 56);
    LONominalFlowText->setReadOnly(true);
    grid->addWidget(LODetailsLabel[6], 3, 0);
    grid->addWidget(LONominalFlowText, 3, 1);
    grid->addWidget(LODetailsLabel[7], 3, 2);
    // Water frame: temperatures 0, 1 and flows 0, 1; air frame: temperatures 2, 3 and flows 2, 3.
    auto loadFrame
        = [this](const char *frameName, int first, int caption, int flowCaption, int labelBase, int unitBase) {
              QGroupBox *frame = newFrame(QLatin1String(frameName));
              auto *g = new QGridLayout(frame);
              g->addWidget(LODetailsLabel[size_t(caption)], 0, 0);
              g->addWidget(LODetailsLabel[size_t(flowCaption)], 1, 0);
              for (int j = 0; j <= 1; ++j) {
                  const int i = first + j;
                  LOInletLoadsLabel[size_t(i)]
                      = newLabel(controlName("LOInletLoadsLabel", i), QString(), Qt::AlignRight | Qt::AlignVCenter);
                  LOInletLoadsTempText[size_t(i)] = newBox(controlName("LOInletLoadsTempText", i), 56);
                  LOInletLoadsUnitsLabel[size_t(i)] = newLabel(controlName("LOInletLoadsUnitsLabel", i));
                  LOInletLoadsLabel[size_t(labelBase + j)] = newLabel(controlName("LOInletLoadsLabel", labelBase + j),
                                                                      QString(), Qt::AlignRight | Qt::AlignVCenter);
                  LOInletLoadsFlowText[size_t(i)] = newBox(controlName("LOInletLoadsFlowText", i), 56);
                  LOInletLoadsUnitsLabel[size_t(unitBase + j)]
                      = newLabel(controlName("LOInletLoadsUnitsLabel", unitBase + j));
                  g->addWidget(LOInletLoadsLabel[size_t(i)], 0, 1 + 3 * j);
                  g->addWidget(LOInletLoadsTempText[size_t(i)], 0, 2 + 3 * j);
                  g->addWidget(LOInletLoadsUnitsLabel[size_t(i)], 0, 3 + 3 * j);
                  g->addWidget(LOInletLoadsLabel[size_t(labelBase + j)], 1, 1 + 3 * j);
                  g->addWidget(LOInletLoadsFlowText[size_t(i)], 1, 2 + 3 * j);
                  g->addWidget(LOInletLoadsUnitsLabel[size_t(unitBase + j)], 1, 3 + 3 * j);
              }
              g->setColumnStretch(7, 1);
              return frame;
          };
    LOInletWaterFrame = loadFrame("LOInletWaterFrame", 0, 8, 9, 6, 4);
    LOInletAirFrame = loadFrame("LOInletAirFrame", 2, 10, 11, 8, 6);
    // Never shown, but owned by the frame like every other control.
    LOInletLoadsLabel[4] = newLabel(controlName("LOInletLoadsLabel", 4));
    LOInletLoadsLabel[5] = newLabel(controlName("LOInletLoadsLabel", 5));
    LOInletLoadsLabel[4]->setParent(LODetailsFrame);
    LOInletLoadsLabel[5]->setParent(LODetailsFrame);
    LOInletLoadsLabel[4]->setVisible(false);
    LOInletLoadsLabel[5]->setVisible(false);
    grid->addWidget(LOInletWaterFrame, 4, 0, 1, 4);
    grid->addWidget(LOInletAirFrame, 4, 0, 1, 4);
    LOReturnCommand = named(new QPushButton, QStringLiteral("LOReturnCommand"));
    grid->addWidget(LOReturnCommand, 5, 3, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    return LODetailsFrame;
}

// =====================================================================================
// Boxes

QLineEdit *LoadsPanel::boxOf(LoadsBox kind, int index) const
{
    switch (kind) {
    case LoadsBox::Gains:
        return LOGainsText[size_t(index)];
    case LoadsBox::Days:
        return LODaysperWeekText;
    case LoadsBox::LoadTemp:
        return LOInletLoadsTempText[size_t(index)];
    case LoadsBox::Capacity:
        return LOCapacityText[size_t(index)];
    case LoadsBox::Power:
        return LOPowerText[size_t(index)];
    case LoadsBox::COP:
        return LOCOPText[size_t(index)];
    case LoadsBox::Flow:
        return LOFlowRateText[size_t(index)];
    case LoadsBox::PLF:
        return LOPLFText[size_t(index)];
    case LoadsBox::LoadFlow:
        return LOInletLoadsFlowText[size_t(index)];
    }
    return nullptr;
}

std::array<std::pair<LoadsBox, int>, 9> LoadsPanel::numericBoxes() const
{
    return {{{LoadsBox::Gains, 8},
             {LoadsBox::Days, 1},
             {LoadsBox::LoadTemp, 4},
             {LoadsBox::Capacity, 2},
             {LoadsBox::Power, 2},
             {LoadsBox::COP, 2},
             {LoadsBox::Flow, 2},
             {LoadsBox::PLF, 2},
             {LoadsBox::LoadFlow, m_rules.zoneManager ? 4 : 0}}};
}

bool LoadsPanel::dispatchBoxLeft(const QObject *watched, const std::function<void(const std::function<void()> &)> &run)
{
    for (int mode = 0; mode <= 1; ++mode)
        if (watched == LOHoursText[size_t(mode)]) {
            run([this, mode] { hoursLeft(mode); });
            return true;
        }
    for (const auto &[kind, count] : numericBoxes())
        for (int i = 0; i < count; ++i)
            if (watched == boxOf(kind, i)) {
                run([this, k = kind, i] { numericBoxLeft(k, i); });
                return true;
            }
    return false;
}

// =====================================================================================
// Selected zone

Zone *LoadsPanel::selectedZoneRecord() const
{
    for (int i = 0; m_zoneList && i < m_zoneList->count(); ++i)
        if (m_zoneList->item(i)->isSelected())
            return i <= m_form.getUBoundMvarZoneList() ? &m_form.ZoneList(i) : nullptr;
    return nullptr;
}

MiniPump *LoadsPanel::selectedPump() const
{
    Zone *zone = selectedZoneRecord();
    if (!zone)
        return nullptr;
    if (!zone->pump)
        zone->pump.emplace();
    return &*zone->pump;
}

bool LoadsPanel::metric() const { return m_form.MetricCheck(); }

void LoadsPanel::enableSave() { LOSaveCommand->setEnabled(true); }

void LoadsPanel::writeGuarded(QLineEdit *box, const QString &text) { setTextGuarded(m_form.settingUnits, box, text); }

QString LoadsPanel::shownTemperature(double fahrenheit) const
{
    return fmt(metric() ? units::toCelsius(fahrenheit) : fahrenheit, u"###0.0");
}

// =====================================================================================
// Typed values

void LoadsPanel::numericBoxChanged(LoadsBox kind, int index)
{
    // Every box ignores what the window writes itself; a days value shown with one decimal
    // would otherwise replace the one stored.
    if (m_form.settingUnits)
        return;
    Zone *zone = selectedZoneRecord();
    if (!zone)
        return;
    MiniPump *pump = kind == LoadsBox::Gains || kind == LoadsBox::Days ? nullptr : selectedPump();
    double *member = memberOf(kind, index, *zone, pump);
    QLineEdit *box = boxOf(kind, index);
    const ParsedNumber typed = parseNumber(box->text());
    if (typed.status == ParseStatus::Overflow)
        return;
    if (kind == LoadsBox::PLF)
        partLoadEdited();
    if (!typed.ok()) {
        // Not a number: a marker the box's leaving replaces, or 0.
        const bool marker = kind == LoadsBox::Days || kind == LoadsBox::LoadFlow
            || (kind == LoadsBox::LoadTemp && m_rules.loadTempMarker);
        *member = marker ? -1.0 : 0.0;
        return;
    }

    const bool isMetric = metric();
    const int mode = index % 2;
    double value = typed.value;
    // A value outside the box's range is replaced at once by its reset value.
    std::optional<std::pair<double, QString>> reset;
    const std::pair<double, QString> zero{0.0, fmt(0.0, u"###0.0")};
    switch (kind) {
    case LoadsBox::Gains:
    case LoadsBox::Capacity:
        value = isMetric ? value / units::kKwPerKbtuh : value;
        if (value < 0.0)
            reset = zero;
        break;
    case LoadsBox::Days:
        if (value < 0.0 || value > 7.0)
            reset = {7.0, fmt(7.0, u"###0.0")};
        break;
    case LoadsBox::LoadTemp:
        value = isMetric ? units::toFahrenheit(value) : value;
        if (value < 0.0 || value > kTempLimit)
            reset = {kLoadTempReset, shownTemperature(kLoadTempReset)};
        break;
    case LoadsBox::Power:
        if (value < 0.0)
            reset = zero;
        break;
    case LoadsBox::COP:
        value = (mode == 0 && !isMetric) ? value / units::kEerPerCop : value;
        if (value < 0.0)
            reset = zero;
        break;
    case LoadsBox::Flow:
        value = isMetric ? value / kLpmPerGpm : value;
        if (value < 0.0)
            reset = zero;
        break;
    case LoadsBox::PLF:
        if (value < 0.0)
            reset = {0.0, fmt(0.0, m_rules.plfResetPattern)};
        else if (value > 1.0)
            reset = {1.0, fmt(1.0, m_rules.plfResetPattern)};
        break;
    case LoadsBox::LoadFlow:
        if (isMetric)
            value = pump->pumpType == 0 ? value / kLpsPerCfm : value / kLpmPerGpm;
        if (value < 0.0 || value > kLoadFlowLimit)
            reset = {0.0, fmt(0.0, pump->pumpType == 0 ? u"###0" : u"###0.0")};
        break;
    }
    *member = value;
    if (reset) {
        *member = reset->first;
        writeGuarded(box, reset->second);
    }
    enableSave();
    if (isPumpValue(kind) || (kind == LoadsBox::PLF && m_rules.plfMarksCustom))
        markCustom();
}

void LoadsPanel::numericBoxLeft(LoadsBox kind, int index)
{
    Zone *zone = selectedZoneRecord();
    QLineEdit *box = boxOf(kind, index);
    const int mode = index % 2;
    if (kind == LoadsBox::PLF) {
        bool rewritten = false;
        const QString zero = fmt(0.0, u"###0.00");
        if (!m_form.settingUnits && zone && selectedPump()->plf(mode) == 0.0 && box->text() != zero) {
            if (m_rules.zeroRewriteIsEdit) {
                box->setText(zero);
            } else {
                writeGuarded(box, zero);
                rewritten = true;
            }
        }
        partLoadLeft(rewritten);
        return;
    }
    if ((m_form.settingUnits && kind != LoadsBox::LoadFlow) || !zone)
        return;
    switch (kind) {
    case LoadsBox::Gains:
        // An empty or unreadable box shows the zero it stored; that is an edit.
        if (zone->gains(index % 4, index / 4) == 0.0 && box->text() != fmt(0.0, u"###0.0")) {
            writeGuarded(box, fmt(0.0, u"###0.0"));
            enableSave();
        }
        return;
    case LoadsBox::Days:
        if (zone->days == -1.0) {
            zone->days = 7.0;
            writeGuarded(box, fmt(7.0, u"###0.0"));
        }
        return;
    case LoadsBox::LoadTemp: {
        MiniPump &p = *selectedPump();
        if (p.elt(mode) == -1.0)
            p.elt(mode) = 0.0;
        writeGuarded(box, shownTemperature(p.elt(mode)));
        return;
    }
    case LoadsBox::LoadFlow: {
        MiniPump &p = *selectedPump();
        if (p.elf(mode) == -1.0) {
            p.elf(mode) = p.nominalFlow();
            const bool air = p.pumpType == 0;
            const double shown = metric() ? p.elf(mode) * (air ? kLpsPerCfm : kLpmPerGpm) : p.elf(mode);
            writeGuarded(box, fmt(shown, air ? u"###0" : u"###0.0"));
        }
        return;
    }
    case LoadsBox::Capacity:
    case LoadsBox::COP:
    case LoadsBox::Flow:
    case LoadsBox::Power: {
        const double value = *memberOf(kind, index, *zone, selectedPump());
        const QString zero = fmt(0.0, kind == LoadsBox::Power ? u"###0.00" : u"###0.0");
        if (value != 0.0)
            return;
        // In the zone manager the rewritten zero is an edit of its own: it marks the pump custom.
        if (!m_rules.zeroRewriteIsEdit)
            writeGuarded(box, zero);
        else if (box->text() != zero)
            box->setText(zero);
        return;
    }
    case LoadsBox::PLF:
        break;
    }
}

void LoadsPanel::referenceChanged()
{
    Zone *zone = m_form.settingUnits ? nullptr : selectedZoneRecord();
    if (!zone)
        return;
    zone->title = LOZoneReferenceText->text();
    enableSave();
}

void LoadsPanel::pumpNameChanged()
{
    MiniPump *p = m_form.settingUnits ? nullptr : selectedPump();
    if (!p)
        return;
    p->name = LOPumpNameText->text();
    enableSave();
}

void LoadsPanel::hoursChanged(int mode)
{
    Zone *zone = m_form.settingUnits ? nullptr : selectedZoneRecord();
    if (!zone)
        return;
    QLineEdit *box = LOHoursText[size_t(mode)];
    const std::optional<qint16> hours = roundHalfEvenInt16(Val(box->text()));
    if (!hours) {
        // Beyond a whole number of hours the zone can hold: the stored value stays.
        writeGuarded(box, fmt(zone->hours(mode), u"###0"));
        return;
    }
    zone->hours(mode) = *hours;
    if (zone->hours(mode) < 0) {
        zone->hours(mode) = 0;
        writeGuarded(box, fmt(0.0, m_rules.negativeHoursPattern));
    }
    enableSave();
}

void LoadsPanel::hoursLeft(int mode)
{
    const Zone *zone = m_form.settingUnits ? nullptr : selectedZoneRecord();
    if (zone && zone->hours(mode) == 0)
        writeGuarded(LOHoursText[size_t(mode)], QStringLiteral("0"));
}

void LoadsPanel::markCustom()
{
    if (!LOCustomPumpCheck->isChecked())
        customPumpClicked();
    if (MiniPump *p = selectedPump())
        p->customPump = 1;
}

void LoadsPanel::customPumpClicked()
{
    MiniPump *p = m_form.settingUnits ? nullptr : selectedPump();
    if (!p)
        return;
    // The check cannot be cleared by a click: only taking or clearing a pump clears it.
    LOCustomPumpCheck->setChecked(true);
    p->customPump = 1;
    p->mfgName.clear();
    p->seriesName.clear();
    LODetailsLabel[1]->setText(localText(2864));
    for (size_t label : {3, 5, 7})
        if (LODetailsLabel[label])
            LODetailsLabel[label]->clear();
    LOInletAirFrame->setVisible(false);
    LOInletWaterFrame->setVisible(false);
    enableSave();
}

} // namespace quenlo
