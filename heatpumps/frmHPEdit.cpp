#include "heatpumps/frmHPEdit.h"

#include "engine/ModPumpsIO.h"
#include "shell/Quenlo.h"
#include "shell/localText.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quenlo {

namespace {

using F = EntryField;

QString blank(int textId) { return QLatin1Char(' ') + localText(textId); }

// The source-side boxes of a mode, in the columns of its table.
struct SourceFields
{
    F flow, ewt, fr1Capacity, fr1Power, fr2Capacity, fr2Power;
};
constexpr std::array<SourceFields, 2> kSourceFields{{
    {F::CoolingFlowRate, F::CoolingEWT, F::CoolingFR1Capacity, F::CoolingFR1Power, F::CoolingFR2Capacity,
     F::CoolingFR2Power},
    {F::HeatingFlowRate, F::HeatingEWT, F::HeatingFR1Capacity, F::HeatingFR1Power, F::HeatingFR2Capacity,
     F::HeatingFR2Power},
}};

// The correction boxes of a mode.
struct CorrectionFields
{
    F elt, percent, capacity, power;
};
constexpr std::array<CorrectionFields, 2> kCorrectionFields{{
    {F::CoolingELT, F::CoolingPercentNominal, F::CoolingCorrectionsCapacityFactor, F::CoolingCorrectionsPowerFactor},
    {F::HeatingELT, F::HeatingPercentNominal, F::HeatingCorrectionsCapacityFactor, F::HeatingCorrectionsPowerFactor},
}};

// Unit captions by system: {objectName, metric text, English text, bracketed}.
struct UnitLabel
{
    const char *name;
    int index;
    int metricText;
    int englishText;
    bool bracketed;
};
// clang-format off
constexpr UnitLabel kUnitLabels[] = {
    {"FlowRateUnitsLabel", 0, 3214, 3215, false}, {"FlowRateUnitsLabel", 1, 3214, 3215, false},
    {"FlowRateUnitsLabel", 2, 3214, 3215, false}, {"FlowRateUnitsLabel", 3, 3214, 3215, false},
    {"FlowRateUnitsLabel", 4, 3214, 3215, true},
    {"EWTUnitsLabel", 0, 4231, 4232, false}, {"EWTUnitsLabel", 1, 4231, 4232, false},
    {"EWTUnitsLabel", 2, 4231, 4232, false},
    {"ELTUnitsLabel", 0, 4231, 4232, false}, {"ELTUnitsLabel", 1, 4231, 4232, false},
    {"ELTUnitsLabel", 2, 4231, 4232, false},
    {"CapacityUnitsLabel", 0, 4234, 4235, false}, {"CapacityUnitsLabel", 1, 4234, 4235, false},
    {"CapacityUnitsLabel", 2, 4234, 4235, false}, {"CapacityUnitsLabel", 3, 4234, 4235, false},
    {"CapacityUnitsLabel", 4, 4234, 4235, false},
};
// clang-format on

// Tooltips of the pump list buttons.
constexpr std::pair<const char *, int> kTooltips[] = {
    {"NewCommand", 4201},     {"CopyCommand", 4202},       {"RemoveCommand", 4203},
    {"ReorderCommand", 4204}, {"ClearCommand", 4205},      {"SummaryCommand", 4206},
    {"SaveCommand", 4207},    {"EditSeriesCommand", 4208}, {"DeleteSeriesCommand", 4209},
};

constexpr int kTabCaptions[] = {4220, 2839, 2840, 4251, 4252, 4260};

constexpr double kCopToEer = kEerPerCop;

} // namespace

// ---------------------------------------------------------------------------------------
// Building

frmHPEdit::frmHPEdit(Quenlo *main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(formName());
    setWindowTitle(localText(4001));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildSelectors());
    m_panels = named(new QStackedWidget, QStringLiteral("Panels"));
    m_panels->addWidget(buildNoInfoPanel());
    m_panels->addWidget(buildInfoPanel());
    m_panels->addWidget(buildDataPanel());
    layout->addWidget(m_panels, 1);

    SettingUnitsScope filling(m_updatingForm);
    m_current = {0, 0};
    FillManufacturerCombos();
    SetPumpInfoFrameVariables();
    SetFormCaptions();
    SetUnitLabels();
    showPanel(QStringLiteral("NoInfoPicture"));
    enableListCommands(false);
    setUnsaved(false);
    // The pump pages stay hidden until a series is open: the window opens large enough for
    // them, so no page is squeezed when they appear.
    const bool pagesHidden = m_tabs->isHidden();
    m_tabs->setHidden(false);
    resize(sizeHint());
    m_tabs->setHidden(pagesHidden);
    if (m_main) {
        // 7620 x 7320 twips in the design windows' cascade (or what the pump pages need);
        // the count does not hold this window yet.
        const int n = cascadeStep(m_main->state().windowCounter - 1);
        setChildPlacementTwips(this, QRect(500 + 300 * n, 500 + 300 * n, 7620, 7320));
    }
}

frmHPEdit::~frmHPEdit() = default;

QWidget *frmHPEdit::buildSelectors()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    m_mfgCombo = named(new QComboBox, QStringLiteral("MfgCombo"));
    m_seriesCombo = named(new QComboBox, QStringLiteral("SeriesCombo"));
    m_mfgCombo->setMinimumWidth(240);
    m_seriesCombo->setMinimumWidth(200);
    m_metricCheck = named(new QCheckBox(QStringLiteral("Metric")), QStringLiteral("MetricCheck"));
    h->addWidget(m_mfgCombo);
    h->addWidget(m_seriesCombo);
    h->addStretch();
    h->addWidget(m_metricCheck);
    connect(m_mfgCombo, &QComboBox::activated, this, [this] { runHandler([this] { MfgCombo_Click(); }); });
    connect(m_seriesCombo, &QComboBox::activated, this, [this] { runHandler([this] { SeriesCombo_Click(); }); });
    connect(m_metricCheck, &QCheckBox::toggled, this, [this] { runHandler([this] { MetricCheck_Click(); }); });
    return row;
}

QWidget *frmHPEdit::buildNoInfoPanel()
{
    auto *panel = named(new QWidget, QStringLiteral("NoInfoPicture"));
    auto *v = new QVBoxLayout(panel);
    v->addStretch();
    v->addWidget(newLabel(QStringLiteral("NoPumpInfoLabel"), Qt::AlignCenter));
    v->addStretch();
    return panel;
}

QWidget *frmHPEdit::buildInfoPanel()
{
    auto *panel = named(new QWidget, QStringLiteral("PumpInfoPicture"));
    auto *outer = new QVBoxLayout(panel);
    auto *frame = named(new QGroupBox, QStringLiteral("PumpInfoFrame"));
    outer->addWidget(frame);
    outer->addStretch();
    auto *v = new QVBoxLayout(frame);
    m_selectMfgCombo = named(new QComboBox, QStringLiteral("SelectMfgCombo"));
    v->addWidget(m_selectMfgCombo);
    connect(m_selectMfgCombo, &QComboBox::activated, this, [this] { runHandler([this] { SelectMfgCombo_Click(); }); });

    m_insideInfo = named(new QWidget, QStringLiteral("InsidePumpInfoPicture"));
    v->addWidget(m_insideInfo);
    auto *inside = new QVBoxLayout(m_insideInfo);
    inside->setContentsMargins(0, 0, 0, 0);

    auto *address = named(new QGroupBox, QStringLiteral("ManufacturerAddressFrame"));
    auto *ag = new QGridLayout(address);
    for (int i = 0; i < 5; ++i) {
        ag->addWidget(newLabel(controlName("ManufacturerAddressLabel", i)), i, 0);
        m_addressText[size_t(i)] = named(new QLineEdit, controlName("ManufacturerAddressText", i));
        ag->addWidget(m_addressText[size_t(i)], i, 1);
    }
    inside->addWidget(address);

    auto *series = named(new QGroupBox, QStringLiteral("SeriesInfoFrame"));
    auto *sg = new QGridLayout(series);
    for (int i = 0; i < 3; ++i)
        sg->addWidget(newLabel(controlName("SeriesInfoLabel", i)), i, 0);
    for (int i = 0; i < 2; ++i) {
        m_seriesText[size_t(i)] = named(new QLineEdit, controlName("SeriesInfoText", i));
        m_seriesText[size_t(i)]->installEventFilter(this);
        sg->addWidget(m_seriesText[size_t(i)], i, 1);
    }
    m_datePicker = named(new QDateEdit, QStringLiteral("SeriesInfoDTPicker"));
    m_datePicker->setCalendarPopup(true);
    sg->addWidget(m_datePicker, 2, 1);
    inside->addWidget(series);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commandButton(QStringLiteral("ProceedCommand"), {}, [this] { ProceedCommand_Click(); }));
    buttons->addWidget(commandButton(QStringLiteral("CancelCommand"), {}, [this] { CancelCommand_Click(); }));
    inside->addLayout(buttons);
    return panel;
}

QPushButton *frmHPEdit::commandButton(const QString &name, const QString &text, const std::function<void()> &onClick)
{
    auto *button = named(new QPushButton(text), name);
    connect(button, &QPushButton::clicked, this, [this, onClick] { runHandler(onClick); });
    return button;
}

QWidget *frmHPEdit::buildDataPanel()
{
    auto *panel = named(new QWidget, QStringLiteral("PumpDataPicture"));
    auto *h = new QHBoxLayout(panel);
    auto *left = new QVBoxLayout;
    m_pumpNames = named(new QListWidget, QStringLiteral("PumpNamesList"));
    m_pumpNames->setMaximumWidth(200);
    connect(m_pumpNames, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_selecting && row >= 0)
            runHandler([this] { PumpNamesList_Click(); });
    });
    left->addWidget(m_pumpNames, 1);
    auto *grid = new QGridLayout;
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"NewCommand", [this] { NewCommand_Click(); }},
        {"CopyCommand", [this] { CopyCommand_Click(); }},
        {"RemoveCommand", [this] { RemoveCommand_Click(); }},
        {"ReorderCommand", [this] { ReorderCommand_Click(); }},
        {"ClearCommand", [this] { ClearCommand_Click(); }},
        {"SummaryCommand", [] {}},
        {"SaveCommand", [this] { SaveCommand_Click(); }},
        {"EditSeriesCommand", [this] { EditSeriesCommand_Click(); }},
        {"DeleteSeriesCommand", [this] { DeleteSeriesCommand_Click(); }},
        {"ExitCommand", [this] { ExitCommand_Click(); }},
    };
    const char *labels[] = {"New", "Copy", "Remove", "Reorder", "Clear", "Summary", "Save", "Edit", "Delete", "Exit"};
    int k = 0;
    for (const auto &[name, handler] : commands) {
        QPushButton *b = commandButton(QString::fromLatin1(name), QString::fromLatin1(labels[k]), handler);
        grid->addWidget(b, k / 2, k % 2);
        if (b->objectName() == QLatin1String("SaveCommand"))
            m_saveCommand = b;
        ++k;
    }
    left->addLayout(grid);
    h->addLayout(left);

    auto *right = new QVBoxLayout;
    m_noPumpsLabel = newLabel(QStringLiteral("PumpDataNoPumpsLabel"), Qt::AlignCenter);
    right->addWidget(m_noPumpsLabel);
    m_tabs = named(new QTabWidget, QStringLiteral("PumpDataTabs"));
    m_tabs->addTab(buildGeneralTab(), {});
    m_tabs->addTab(buildSourceTab(0), {});
    m_tabs->addTab(buildSourceTab(1), {});
    m_tabs->addTab(buildCorrectionTab(0), {});
    m_tabs->addTab(buildCorrectionTab(1), {});
    m_tabs->addTab(buildTestTab(), {});
    right->addWidget(m_tabs, 1);
    h->addLayout(right, 1);
    return panel;
}

QLabel *frmHPEdit::caption(const char *name, int index, int textId)
{
    const QString objectName = index < 0 ? QString::fromLatin1(name) : controlName(name, index);
    return newLabel(objectName, textId ? localText(textId) : QString());
}

QLineEdit *frmHPEdit::entryBox(EntryField field, int index)
{
    const EntryFieldInfo &info = entryFieldInfo(field);
    const QString name
        = info.lastIndex == 0 ? QString::fromLatin1(info.objectName) : controlName(info.objectName, index);
    QLineEdit *edit = newBox(name, 70);
    m_entryBoxes.insert(edit, {field, index});
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this,
            [this, field, index] { runHandler([this, field, index] { entryChanged(field, index); }); });
    return edit;
}

QLineEdit *frmHPEdit::coefficientBox(const char *name, int index)
{
    QLineEdit *edit = newBox(controlName(name, index), 100);
    edit->setReadOnly(true);
    return edit;
}

QWidget *frmHPEdit::buildGeneralTab()
{
    auto *frame = named(new QGroupBox, controlName("PumpTabsFrame", 0));
    auto *v = new QVBoxLayout(frame);
    auto *model = named(new QGroupBox(localText(4223)), QStringLiteral("PumpModelFrame"));
    auto *mv = new QVBoxLayout(model);
    auto *name = named(new QLineEdit, QStringLiteral("PumpModelText"));
    mv->addWidget(name);
    connect(name, &QLineEdit::textChanged, this, [this] { runHandler([this] { PumpModelText_Change(); }); });
    v->addWidget(model);
    auto *type = named(new QGroupBox(localText(4224)), QStringLiteral("PumpTypeFrame"));
    auto *tv = new QVBoxLayout(type);
    for (int i = 0; i < 2; ++i) {
        m_typeOption[size_t(i)]
            = named(new QRadioButton(localText(i == 0 ? 2862 : 2863)), controlName("PumpTypeOption", i));
        tv->addWidget(m_typeOption[size_t(i)]);
        connect(m_typeOption[size_t(i)], &QRadioButton::clicked, this,
                [this] { runHandler([this] { PumpTypeOption_Click(); }); });
    }
    // Water to air until a pump says otherwise, so showing one marks nothing.
    m_typeOption[0]->setChecked(true);
    v->addWidget(type);
    v->addStretch();
    return frame;
}

QWidget *frmHPEdit::buildSourceTab(int mode)
{
    const SourceFields &f = kSourceFields[size_t(mode)];
    auto *frame = named(new QGroupBox, controlName("PumpTabsFrame", 1 + mode));
    auto *g = new QGridLayout(frame);
    const int unit0 = 2 * mode; // FlowRateUnitsLabel, CapacityUnitsLabel and FlowRateLabel of this tab
    // Flow rates 1 and 2.
    for (int j = 0; j < 2; ++j) {
        g->addWidget(caption("FlowRateLabel", unit0 + j, 4228 + j), 0, 1 + 2 * j, 1, 2);
        auto *cell = new QHBoxLayout;
        cell->addWidget(entryBox(f.flow, j));
        cell->addWidget(caption("FlowRateUnitsLabel", unit0 + j, 0));
        g->addLayout(cell, 1, 1 + 2 * j, 1, 2);
    }
    // The column heads of the rating table.
    g->addWidget(caption("EWTLabel", mode, 4230), 2, 0);
    g->addWidget(caption("EWTUnitsLabel", mode, 0), 3, 0);
    for (int j = 0; j < 2; ++j) {
        g->addWidget(caption("CapacityLabel", unit0 + j, 4233), 2, 1 + 2 * j);
        g->addWidget(caption("CapacityUnitsLabel", unit0 + j, 0), 3, 1 + 2 * j);
        g->addWidget(caption("PowerLabel", unit0 + j, 4236), 2, 2 + 2 * j);
        g->addWidget(caption("PowerUnitsLabel", unit0 + j, 4234), 3, 2 + 2 * j);
    }
    for (int r = 0; r < 3; ++r) {
        g->addWidget(entryBox(f.ewt, r), 4 + r, 0);
        g->addWidget(entryBox(f.fr1Capacity, r), 4 + r, 1);
        g->addWidget(entryBox(f.fr1Power, r), 4 + r, 2);
        g->addWidget(entryBox(f.fr2Capacity, r), 4 + r, 3);
        g->addWidget(entryBox(f.fr2Power, r), 4 + r, 4);
    }
    const char *prefix = mode == 0 ? "Cooling" : "Heating";
    g->addWidget(caption("CoefficientsLabel", mode * 4, 4237), 7, 0);
    for (int t = 0; t < 3; ++t) {
        g->addWidget(coefficientBox((QByteArray(prefix) + "CoefficientsCapacityText").constData(), t), 8 + t, 1, 1, 2);
        g->addWidget(coefficientBox((QByteArray(prefix) + "CoefficientsPowerText").constData(), t), 8 + t, 3, 1, 2);
    }
    g->addWidget(caption("FlowCfLabel", mode, 4238), 11, 0);
    for (int k = 0; k < 2; ++k) {
        QLineEdit *factor = newBox(controlName((QByteArray(prefix) + "FlowFactorText").constData(), k), 70);
        factor->setReadOnly(true);
        g->addWidget(factor, 11, 1 + 2 * k);
    }
    m_sourceCalculate[size_t(mode)] = commandButton(controlName("CalculateCoefficientsCommand", mode), localText(4239),
                                                    [this, mode] { CalculateCoefficientsCommand_Click(mode); });
    g->addWidget(m_sourceCalculate[size_t(mode)], 12, 1, 1, 4);
    g->setRowStretch(13, 1);
    return frame;
}

QWidget *frmHPEdit::buildCorrectionTab(int kind)
{
    // The load temperature table (kind 0) uses factor boxes 0..4 and coefficient boxes
    // 0..3; the load flow table (kind 1) boxes 5..9 and 4..7, under its nominal flow row.
    const bool flow = kind == 1;
    auto *frame = named(new QGroupBox, controlName("CorrectionsFrame", kind));
    auto *g = new QGridLayout(frame);
    if (flow) {
        auto *nominal = new QHBoxLayout;
        nominal->addWidget(newLabel(controlName("NominalFlowRateLabel", 0), localText(4247) + QLatin1Char(':')));
        nominal->addWidget(entryBox(F::NominalFlow, 0));
        nominal->addWidget(caption("NominalFlowRateLabel", 1, 0));
        nominal->addStretch();
        g->addLayout(nominal, 0, 0, 1, 9);
    }
    const int top = flow ? 1 : 0;
    const int factorBase = flow ? 5 : 0;
    const int labelBase = flow ? 2 : 0;
    for (int mode = 0; mode < 2; ++mode) {
        const CorrectionFields &f = kCorrectionFields[size_t(mode)];
        const int c = mode * 5;
        g->addWidget(caption(mode == 0 ? "CorrectionsCoolingLabel" : "CorrectionsHeatingLabel", kind, 4241 + mode), top,
                     c, 1, 4);
        if (flow) {
            g->addWidget(caption("PercentLabel", mode * 2, 4248), top + 1, c);
            g->addWidget(caption("PercentLabel", mode * 2 + 1, 4249), top + 2, c);
        } else {
            g->addWidget(caption("ELTLabel", mode, 0), top + 1, c);
            g->addWidget(caption("ELTUnitsLabel", mode, 0), top + 2, c);
        }
        const char *capName
            = mode == 0 ? "CoolingCorrectionsCapacityFactorLabel" : "HeatingCorrectionsCapacityFactorLabel";
        const char *powName = mode == 0 ? "CoolingCorrectionsPowerFactorLabel" : "HeatingCorrectionsPowerFactorLabel";
        g->addWidget(caption(capName, labelBase, 4233), top + 1, c + 1);
        g->addWidget(caption(capName, labelBase + 1, 4245), top + 2, c + 1);
        g->addWidget(caption(powName, labelBase, 4236), top + 1, c + 2);
        g->addWidget(caption(powName, labelBase + 1, 4245), top + 2, c + 2);
        for (int r = 0; r < 5; ++r) {
            const int row = top + 3 + r;
            g->addWidget(entryBox(flow ? f.percent : f.elt, r), row, c);
            g->addWidget(entryBox(f.capacity, factorBase + r), row, c + 1);
            g->addWidget(entryBox(f.power, factorBase + r), row, c + 2);
            if (r >= 3) {
                const int button = kind * 4 + mode * 2 + (r - 3);
                auto *zap = commandButton(controlName("cmdZeroZap", button), QStringLiteral("0"),
                                          [this, button] { cmdZeroZap_Click(button); });
                zap->setFixedWidth(28);
                g->addWidget(zap, row, c + 3);
            }
        }
        const QByteArray side = mode == 0 ? "Cooling" : "Heating";
        g->addWidget(caption("CoefficientsLabel", 1 + 2 * kind + mode, 4237), top + 8, c);
        for (int t = 0; t < 4; ++t) {
            const int index = kind * 4 + t;
            g->addWidget(coefficientBox((side + "CorrectionsCapacityCoefficientsText").constData(), index), top + 9 + t,
                         c, 1, 2);
            g->addWidget(coefficientBox((side + "CorrectionsPowerCoefficientsText").constData(), index), top + 9 + t,
                         c + 2, 1, 2);
        }
    }
    m_loadCalculate[size_t(kind)] = commandButton(controlName("CoefficientsCalculateCommand", kind), localText(4239),
                                                  [this, kind] { CoefficientsCalculateCommand_Click(kind); });
    g->addWidget(m_loadCalculate[size_t(kind)], top + 13, 0, 1, 9);
    g->setRowStretch(top + 14, 1);
    return frame;
}

QWidget *frmHPEdit::buildTestTab()
{
    auto *frame = named(new QGroupBox, controlName("PumpTabsFrame", 3));
    auto *g = new QGridLayout(frame);
    g->addWidget(newLabel(QStringLiteral("TestCoolingHead"), localText(2839)), 0, 2);
    g->addWidget(newLabel(QStringLiteral("TestHeatingHead"), localText(2840)), 0, 3);
    g->addWidget(caption("SourceLoadLabel", 0, 4261), 1, 0);
    g->addWidget(caption("EWTLabel", 2, 4230), 2, 0);
    g->addWidget(caption("EWTUnitsLabel", 2, 0), 2, 1);
    g->addWidget(caption("FlowRateLabel", 4, 9212), 3, 0);
    g->addWidget(caption("FlowRateUnitsLabel", 4, 0), 3, 1);
    g->addWidget(caption("SourceLoadLabel", 1, 4262), 4, 0);
    auto *elt = new QHBoxLayout;
    elt->addWidget(caption("ELTLabel", 2, 0));
    elt->addWidget(caption("ELTLabel", 3, 0));
    g->addLayout(elt, 5, 0);
    g->addWidget(caption("ELTUnitsLabel", 2, 0), 5, 1);
    g->addWidget(caption("FlowRateLabel", 5, 9212), 6, 0);
    g->addWidget(caption("NominalFlowRateLabel", 2, 0), 6, 1);
    for (int m = 0; m < 2; ++m) {
        g->addWidget(entryBox(F::TestSourceEWT, m), 2, 2 + m);
        g->addWidget(entryBox(F::TestSourceFlow, m), 3, 2 + m);
        g->addWidget(entryBox(F::TestLoadELT, m), 5, 2 + m);
        g->addWidget(entryBox(F::TestLoadFlow, m), 6, 2 + m);
    }
    m_testCommand = commandButton(QStringLiteral("TestCommand"), localText(4260), [this] { TestCommand_Click(); });
    g->addWidget(m_testCommand, 7, 2, 1, 2);
    g->addWidget(caption("SourceLoadLabel", 2, 4263), 8, 0);
    g->addWidget(caption("CapacityLabel", 6, 4233), 9, 0);
    g->addWidget(caption("CapacityUnitsLabel", 4, 0), 9, 1);
    g->addWidget(caption("PowerLabel", 6, 4236), 10, 0);
    g->addWidget(caption("PowerUnitsLabel", 2, 4234), 10, 1);
    auto *cop = new QHBoxLayout;
    cop->addWidget(caption("COPLabel", 0, 0));
    cop->addWidget(caption("COPLabel", 1, 0));
    cop->addStretch();
    g->addLayout(cop, 11, 0, 1, 2);
    for (int m = 0; m < 2; ++m) {
        g->addWidget(newLabel(controlName("TestCapacityLabel", m), Qt::AlignRight | Qt::AlignVCenter), 9, 2 + m);
        g->addWidget(newLabel(controlName("TestPowerLabel", m), Qt::AlignRight | Qt::AlignVCenter), 10, 2 + m);
        g->addWidget(newLabel(controlName("TestCOPLabel", m), Qt::AlignRight | Qt::AlignVCenter), 11, 2 + m);
    }
    g->setRowStretch(12, 1);
    g->setColumnStretch(4, 1);
    return frame;
}

void frmHPEdit::SetFormCaptions()
{
    for (const auto &[name, id] : kTooltips)
        ctl<QWidget>(QString::fromLatin1(name))->setToolTip(localText(id));
    m_noPumpsLabel->setText(localText(4105));
    ctl<QLabel>(QStringLiteral("NoPumpInfoLabel"))->setText(localText(4105));
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, localText(kTabCaptions[i]));
    const int frames[] = {4222, 4225, 4226, 4260};
    for (int i = 0; i < 4; ++i)
        ctl<QGroupBox>(controlName("PumpTabsFrame", i))->setTitle(localText(frames[i]));
    ctl<QGroupBox>(controlName("CorrectionsFrame", 0))->setTitle(localText(4240));
    ctl<QGroupBox>(controlName("CorrectionsFrame", 1))->setTitle(localText(4250));
}

void frmHPEdit::SetPumpInfoFrameVariables()
{
    ctl<QGroupBox>(QStringLiteral("PumpInfoFrame"))->setTitle(localText(4106));
    ctl<QGroupBox>(QStringLiteral("ManufacturerAddressFrame"))->setTitle(localText(4109));
    for (int i = 0; i < 5; ++i)
        ctl<QLabel>(controlName("ManufacturerAddressLabel", i))->setText(localText(4110 + i));
    ctl<QGroupBox>(QStringLiteral("SeriesInfoFrame"))->setTitle(localText(4115));
    for (int i = 0; i < 3; ++i)
        ctl<QLabel>(controlName("SeriesInfoLabel", i))->setText(localText(4116 + i));
    ctl<QPushButton>(QStringLiteral("ProceedCommand"))->setText(localText(4119));
    ctl<QPushButton>(QStringLiteral("CancelCommand"))->setText(localText(2861));
}

void frmHPEdit::SetUnitLabels()
{
    const bool metric = MetricCheck();
    for (const UnitLabel &u : kUnitLabels) {
        const QString text = localText(metric ? u.metricText : u.englishText);
        ctl<QLabel>(controlName(u.name, u.index))
            ->setText(u.bracketed ? QStringLiteral("( ") + text + QStringLiteral(" )") : text);
    }
    const pump *p = selectedPump();
    setTypeLabels(p ? p->pumpType : qint16(0));
    ctl<QLabel>(controlName("COPLabel", 0))->setText(metric ? localText(2844) : localText(4264) + QLatin1Char('/'));
    ctl<QLabel>(controlName("COPLabel", 1))->setText(metric ? QString() : localText(2844));
}

void frmHPEdit::setTypeLabels(qint16 type)
{
    const PumpTypeInfo &info = pumpTypeInfo(type);
    for (int k = 0; k < 4; ++k)
        ctl<QLabel>(controlName("ELTLabel", k))->setText(localText(info.loadTemperatureCaptions[size_t(k)]));
    const QString unit = localText(MetricCheck() ? info.metricFlowUnit : info.englishFlowUnit);
    ctl<QLabel>(controlName("NominalFlowRateLabel", 1))->setText(unit);
    ctl<QLabel>(controlName("NominalFlowRateLabel", 2))->setText(QStringLiteral("( ") + unit + QStringLiteral(" )"));
}

// ---------------------------------------------------------------------------------------
// Helpers

template <class W>
W *frmHPEdit::ctl(const QString &name) const
{
    W *w = findChild<W *>(name);
    if (!w)
        throw std::logic_error("frmHPEdit has no control " + name.toStdString());
    return w;
}

QLineEdit *frmHPEdit::box(EntryField field, int index) const
{
    const EntryFieldInfo &info = entryFieldInfo(field);
    return ctl<QLineEdit>(info.lastIndex == 0 ? QString::fromLatin1(info.objectName)
                                              : controlName(info.objectName, index));
}

int frmHPEdit::selectedIndex() const
{
    const int row = m_pumpNames ? m_pumpNames->currentRow() : -1;
    return row >= 0 && row < int(m_series.pumps.size()) ? row : -1;
}

pump *frmHPEdit::selectedPump() const
{
    const int i = selectedIndex();
    return i < 0 ? nullptr : m_series.pumps[size_t(i)].get();
}

void frmHPEdit::runHandler(const std::function<void()> &handler)
{
    runGuarded(handler, [this](const QString &text) { message(text, QMessageBox::Critical); });
}

void frmHPEdit::message(const QString &text, int icon)
{
    prompt(text, QString(), QMessageBox::Ok, QMessageBox::Icon(icon), this);
}

bool frmHPEdit::MetricCheck() const { return m_metricCheck->isChecked(); }

void frmHPEdit::setMetricCheck(bool metric)
{
    if (metric != MetricCheck())
        m_metricCheck->setChecked(metric); // runs MetricCheck_Click
}

bool frmHPEdit::unsaved() const { return m_saveCommand->isEnabled(); }

void frmHPEdit::setUnsaved(bool on) { m_saveCommand->setEnabled(on); }

void frmHPEdit::setStale(QPushButton *button, bool stale)
{
    button->setProperty("stale", stale);
    button->setStyleSheet(stale ? QStringLiteral("background-color: rgb(255, 0, 0);") : QString());
}

bool frmHPEdit::isStale(const QPushButton *button) const { return button->property("stale").toBool(); }

QString frmHPEdit::panelInFront() const { return m_panels->currentWidget()->objectName(); }

void frmHPEdit::showPanel(const QString &name, bool insideInfo)
{
    m_panels->setCurrentWidget(ctl<QWidget>(name));
    m_insideInfo->setVisible(insideInfo);
}

void frmHPEdit::enableListCommands(bool on)
{
    for (const char *name : {"CopyCommand", "RemoveCommand", "ReorderCommand", "ClearCommand"})
        ctl<QPushButton>(QString::fromLatin1(name))->setEnabled(on);
    m_tabs->setVisible(on);
    m_noPumpsLabel->setVisible(!on);
}

// ---------------------------------------------------------------------------------------
// Units

void frmHPEdit::MetricCheck_Click()
{
    SettingUnitsScope switching(m_unitSwitching);
    std::array<bool, 4> stale{};
    const std::array<QPushButton *, 4> buttons{m_sourceCalculate[0], m_sourceCalculate[1], m_loadCalculate[0],
                                               m_loadCalculate[1]};
    for (size_t k = 0; k < 4; ++k)
        stale[k] = isStale(buttons[k]);
    SetUnitLabels();
    if (selectedIndex() >= 0)
        ShowPump(selectedIndex());
    for (size_t k = 0; k < 4; ++k)
        if (stale[k])
            setStale(buttons[k], true);
}

// ---------------------------------------------------------------------------------------
// Manufacturers and series

void frmHPEdit::FillManufacturerCombos()
{
    PumpEditorLibrary read;
    read.totalSeriesCount = 0;
    const FileOutcome outcome = ReadPumpList(read);
    // A list that is there but unreadable (damaged) is kept: writing the library shown,
    // which lacks its manufacturers, would lose them.
    m_listUnreadable = outcome.status != FileOutcome::Ok && FileExists(pumpListPath()) ? outcome.message : QString();
    if (outcome.status == FileOutcome::Ok) {
        m_library = std::move(read);
        m_stamps.remember(pumpListPath());
    } else
        message(outcome.message, QMessageBox::Warning);
    rebuildManufacturerSelectors();
    m_seriesCombo->clear();
    m_seriesCombo->setPlaceholderText(blank(4103));
}

void frmHPEdit::rebuildManufacturerSelectors()
{
    const QSignalBlocker a(m_mfgCombo), b(m_selectMfgCombo);
    m_mfgCombo->clear();
    m_mfgCombo->addItems(manufacturerComboEntries(m_library, localText(4101), localText(4102)));
    m_mfgCombo->setCurrentIndex(0);
    m_selectMfgCombo->clear();
    m_selectMfgCombo->addItems(manufacturerComboEntries(m_library, localText(4107), localText(4108)));
    m_selectMfgCombo->setCurrentIndex(0);
}

void frmHPEdit::FillSeriesCombo(const QString &mfgText)
{
    SettingUnitsScope filling(m_updatingForm);
    const QSignalBlocker block(m_seriesCombo);
    m_seriesCombo->clear();
    const int i = findManufacturerEntry(m_library, mfgText);
    if (i >= 0) {
        const PumpList &maker = *m_library.mfgList[size_t(i)];
        m_seriesCombo->addItem(blank(4104));
        for (int j = 0; j < maker.seriesCount; ++j)
            m_seriesCombo->addItem(QLatin1Char(' ')
                                   + (maker.seriesInfo(j) ? maker.seriesInfo(j)->seriesName : QString()));
        m_seriesCombo->setCurrentIndex(0);
        showPanel(QStringLiteral("NoInfoPicture"));
        return;
    }
    m_seriesCombo->setPlaceholderText(blank(4103));
    if (mfgText == blank(4102)) {
        showPanel(QStringLiteral("PumpInfoPicture"));
        const QSignalBlocker blockSelect(m_selectMfgCombo);
        m_selectMfgCombo->setCurrentIndex(0);
        m_selectMfgCombo->setEnabled(true);
    } else if (mfgText == blank(4101)) {
        showPanel(QStringLiteral("NoInfoPicture"));
    }
}

bool frmHPEdit::askToSave()
{
    const auto answer = prompt(localText(4523), localText(1205),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, this);
    if (answer == QMessageBox::Yes)
        return saveSeries();
    return answer == QMessageBox::No;
}

void frmHPEdit::MfgCombo_Click()
{
    if (panelInFront() == QLatin1String("PumpDataPicture") && unsaved() && !askToSave())
        return;
    if (m_updatingForm)
        return;
    const QString text = m_mfgCombo->currentText();
    FillSeriesCombo(text);
    const int i = findManufacturerEntry(m_library, text);
    if (i < 0)
        return;
    m_current[0] = qint16(i);
    // Its first series is read out of sight; a maker without series has nothing to read.
    const PumpList &maker = *m_library.mfgList[size_t(i)];
    if (maker.seriesCount > 0 && maker.seriesInfo(0))
        loadSeries(maker.seriesInfo(0)->FileName);
}

void frmHPEdit::SeriesCombo_Click()
{
    if (panelInFront() == QLatin1String("PumpDataPicture") && unsaved() && !askToSave())
        return;
    if (m_updatingForm)
        return;
    const int maker = m_current[0];
    const int j = findSeriesEntry(m_library, maker, m_seriesCombo->currentText());
    if (j < 0) {
        showPanel(QStringLiteral("NoInfoPicture"));
        return;
    }
    m_current = {qint16(maker), qint16(j)};
    if (!loadSeries(m_library.mfgList[size_t(maker)]->seriesInfo(j)->FileName)) {
        const QSignalBlocker block(m_seriesCombo);
        m_seriesCombo->setCurrentIndex(0);
        showPanel(QStringLiteral("NoInfoPicture"));
        setUnsaved(false);
        return;
    }
    showPanel(QStringLiteral("PumpDataPicture"));
}

bool frmHPEdit::loadSeries(const QString &fileName, bool *missing)
{
    const QString path = seriesFilePath(fileName);
    if (path.isEmpty()) {
        message(seriesNameRefusedMessage(fileName), QMessageBox::Warning);
        return false;
    }
    ReadResult<SeriesFile> read = readSeriesFile(path);
    if (missing)
        *missing = read.outcome.status == FileOutcome::Missing;
    if (!read.ok()) {
        message(read.outcome.message, QMessageBox::Warning);
        return false;
    }
    m_stamps.remember(path);
    showPumpList(read.value->pumps);
    setUnsaved(false);
    return true;
}

void frmHPEdit::showPumpList(const std::vector<std::shared_ptr<pump>> &pumps)
{
    m_series.pumps = pumps;
    m_series.pumpCounter = int(pumps.size());
    {
        const QSignalBlocker block(m_pumpNames);
        m_pumpNames->clear();
        for (const auto &p : pumps)
            m_pumpNames->addItem(p->name);
    }
    enableListCommands(!pumps.empty());
    if (!pumps.empty()) {
        selectPump(0);
        // A series read afresh opens on its first page, whatever page the last one was left on.
        m_tabs->setCurrentIndex(0);
    }
}

void frmHPEdit::SelectMfgCombo_Click()
{
    const QString t = m_selectMfgCombo->currentText();
    ctl<QPushButton>(QStringLiteral("ProceedCommand"))->setText(localText(4119));
    if (t == blank(4107)) {
        m_insideInfo->hide();
        return;
    }
    if (t == blank(4108)) {
        for (QLineEdit *e : m_addressText) {
            e->setReadOnly(false);
            e->clear();
        }
        for (QLineEdit *e : m_seriesText)
            e->clear();
        m_datePicker->setDate(QDate::currentDate());
        m_insideInfo->show();
        m_addressText[0]->setFocus();
        m_infoMode = InfoFrameMode::NewManufacturer;
        return;
    }
    const int i = findManufacturerEntry(m_library, t);
    if (i < 0)
        return;
    m_selectedMfg = i;
    m_infoMode = InfoFrameMode::NewSeries;
    // Its first series goes into the pump screen behind the frame, dropping unsaved edits
    // of the set shown before; a missing file is reported and the frame carries on.
    const PumpList &maker = *m_library.mfgList[size_t(i)];
    if (maker.seriesCount > 0 && maker.seriesInfo(0))
        loadSeries(maker.seriesInfo(0)->FileName);
    setUnsaved(false);
    const PumpManufacturerInfo &info = *maker.mfgInfo;
    const QString fields[] = {info.mfgName, info.addressLine1, info.addressLine2, info.country, info.phone};
    for (size_t k = 0; k < 5; ++k) {
        m_addressText[k]->setReadOnly(true);
        m_addressText[k]->setText(fields[k]);
    }
    for (QLineEdit *e : m_seriesText)
        e->clear();
    m_datePicker->setDate(QDate::currentDate());
    m_insideInfo->show();
    m_seriesText[0]->setFocus();
}

void frmHPEdit::FillPumpInfoFrame()
{
    SettingUnitsScope filling(m_updatingForm);
    const PumpList &maker = *m_library.mfgList.at(size_t(m_current[0]));
    const PumpManufacturerInfo &info = *maker.mfgInfo;
    const QString fields[] = {info.mfgName, info.addressLine1, info.addressLine2, info.country, info.phone};
    for (size_t k = 0; k < 5; ++k)
        m_addressText[k]->setText(fields[k]);
    const PumpSeriesInfo &series = *maker.seriesInfo(m_current[1]);
    m_seriesText[0]->setText(series.seriesName);
    m_seriesText[1]->setText(series.FileName);
    m_datePicker->setDate(series.currentDate);
}

void frmHPEdit::SeriesInfoText_LostFocus(int index)
{
    if (index == 1)
        m_seriesText[1]->setText(cutSeriesFileName(m_seriesText[1]->text()));
}

void frmHPEdit::ProceedCommand_Click()
{
    SeriesInfoText_LostFocus(1);
    if (!m_listUnreadable.isEmpty()) {
        message(m_listUnreadable, QMessageBox::Warning);
        return;
    }
    SeriesEntry entry;
    entry.manufacturer = {m_addressText[0]->text(), m_addressText[1]->text(), m_addressText[2]->text(),
                          m_addressText[3]->text(), m_addressText[4]->text()};
    entry.seriesName = m_seriesText[0]->text();
    entry.fileName = m_seriesText[1]->text();
    entry.date = m_datePicker->date();
    const EntryRefusal refusal = validateSeriesEntry(m_library, m_infoMode, entry, m_current, m_selectedMfg);
    if (refusal.refused()) {
        message(refusal.text(), QMessageBox::Warning);
        return;
    }
    // Every change rewrites the pump list; an edit also the series file it names.
    const QString seriesPath = m_infoMode == InfoFrameMode::EditSeries ? seriesFilePath(entry.fileName) : QString();
    if (!mayReplaceLibraryFiles({pumpListPath(), seriesPath}))
        return;
    LibraryChange change;
    switch (m_infoMode) {
    case InfoFrameMode::NewManufacturer:
        change = AddManufacturer(m_library, entry);
        break;
    case InfoFrameMode::NewSeries:
        change = AddSeries(m_library, m_selectedMfg, entry);
        break;
    case InfoFrameMode::EditSeries:
        change = SaveSeriesInfo(m_library, m_current, entry, m_series.pumps);
        break;
    }
    if (!change.ok) {
        message(change.message, QMessageBox::Warning);
        return;
    }
    m_library = std::move(change.library);
    m_current = change.current;
    m_stamps.remember(pumpListPath());
    if (const QString written = seriesFilePath(entry.fileName); !written.isEmpty())
        m_stamps.remember(written);
    ctl<QPushButton>(QStringLiteral("NewCommand"))->setEnabled(true);
    if (m_infoMode == InfoFrameMode::EditSeries) {
        m_selectMfgCombo->setEnabled(true);
        setUnsaved(false); // the pumps went to the series file
    } else if (change.tookOverFile) {
        showPumpList(change.pumps);
        setUnsaved(false);
        m_infoMode = InfoFrameMode::EditSeries;
    }

    // The selectors follow the current series.
    rebuildManufacturerSelectors();
    const PumpList &maker = *m_library.mfgList[size_t(m_current[0])];
    const QString mfgEntry = QLatin1Char(' ') + maker.mfgInfo->mfgName;
    {
        const QSignalBlocker block(m_mfgCombo);
        m_mfgCombo->setCurrentIndex(m_mfgCombo->findText(mfgEntry, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    FillSeriesCombo(mfgEntry);
    {
        const QSignalBlocker block(m_seriesCombo);
        const QString seriesEntry = QLatin1Char(' ') + maker.seriesInfo(m_current[1])->seriesName;
        m_seriesCombo->setCurrentIndex(m_seriesCombo->findText(seriesEntry, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }

    if (m_infoMode != InfoFrameMode::EditSeries) {
        // A new series without pumps.
        showPumpList({});
        m_series.pumpCounter = 0;
        setUnsaved(false);
    }
    showPanel(QStringLiteral("PumpDataPicture"));
    enableListCommands(!m_series.pumps.empty());
}

void frmHPEdit::CancelCommand_Click()
{
    if (m_infoMode == InfoFrameMode::EditSeries) {
        showPanel(QStringLiteral("PumpDataPicture"));
        return;
    }
    showPanel(QStringLiteral("NoInfoPicture"));
    FillManufacturerCombos();
}

void frmHPEdit::EditSeriesCommand_Click()
{
    if (m_current[0] >= manufacturerCount(m_library))
        return;
    for (QLineEdit *e : m_addressText)
        e->setReadOnly(false);
    FillPumpInfoFrame();
    const QString entry = QLatin1Char(' ') + m_library.mfgList[size_t(m_current[0])]->mfgInfo->mfgName;
    const int found = m_selectMfgCombo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        const QSignalBlocker block(m_selectMfgCombo);
        m_selectMfgCombo->setCurrentIndex(found);
    }
    m_selectMfgCombo->setEnabled(false);
    showPanel(QStringLiteral("PumpInfoPicture"), true);
    m_infoMode = InfoFrameMode::EditSeries;
    ctl<QPushButton>(QStringLiteral("ProceedCommand"))->setText(localText(2868));
}

void frmHPEdit::DeleteSeriesCommand_Click()
{
    // No is the default: Enter must not delete a series.
    if (prompt(localText(4517), localText(4518), QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, this,
               QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!m_listUnreadable.isEmpty()) {
        message(m_listUnreadable, QMessageBox::Warning);
        return;
    }
    if (!mayReplaceLibraryFiles({pumpListPath()}))
        return;
    LibraryChange change = DeleteSeries(m_library, m_current);
    if (!change.ok) {
        message(change.message, QMessageBox::Warning);
        return;
    }
    m_library = std::move(change.library);
    m_stamps.remember(pumpListPath());
    showPanel(QStringLiteral("NoInfoPicture"));
    showPumpList({});
    // The deleted series' pumps are gone from the editor: nothing is left to save.
    setUnsaved(false);
    rebuildManufacturerSelectors();
    m_seriesCombo->clear();
    m_seriesCombo->setPlaceholderText(blank(4103));
    m_current = {0, 0};
}

void frmHPEdit::ExitCommand_Click()
{
    if (unsaved()) {
        const auto answer
            = prompt(localText(4523), localText(1205), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                     QMessageBox::Question, this);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes && !saveSeries())
            return;
        setUnsaved(false);
    }
    showPanel(QStringLiteral("NoInfoPicture"));
    FillManufacturerCombos();
}

// ---------------------------------------------------------------------------------------
// The pump list

void frmHPEdit::selectPump(int i)
{
    {
        SettingUnitsScope selecting(m_selecting);
        m_pumpNames->setCurrentRow(i);
    }
    PumpNamesList_Click();
}

void frmHPEdit::PumpNamesList_Click()
{
    const pump *p = selectedPump();
    if (!p)
        return;
    m_test = initialTestValues(*p);
    m_results = {};
    ShowPump(selectedIndex());
}

void frmHPEdit::NewCommand_Click()
{
    PumpManufacturerInfo maker;
    PumpSeriesInfo series;
    if (m_current[0] < manufacturerCount(m_library)) {
        const PumpList &list = *m_library.mfgList[size_t(m_current[0])];
        maker = *list.mfgInfo;
        if (m_current[1] < list.seriesCount && list.seriesInfo(m_current[1]))
            series = *list.seriesInfo(m_current[1]);
    }
    const int n = newPump(m_series, maker, series, localText(kTextPump));
    setUnsaved(true);
    enableListCommands(true);
    m_pumpNames->addItem(m_series.pumps[size_t(n)]->name);
    selectPump(n);
}

void frmHPEdit::CopyCommand_Click()
{
    const int n = copyPump(m_series, selectedIndex(), localText(kTextCopy));
    if (n < 0)
        return;
    setUnsaved(true);
    m_pumpNames->addItem(m_series.pumps[size_t(n)]->name);
    selectPump(n);
    CalculateCoefficientsCommand_Click(0);
    CalculateCoefficientsCommand_Click(1);
    CoefficientsCalculateCommand_Click(0);
    CoefficientsCalculateCommand_Click(1);
}

void frmHPEdit::RemoveCommand_Click()
{
    const int idx = selectedIndex();
    if (idx < 0)
        return;
    if (prompt(localText(4521), localText(4522), QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, this)
        != QMessageBox::Yes)
        return;
    const int next = removePump(m_series, idx);
    setUnsaved(true);
    {
        const QSignalBlocker block(m_pumpNames);
        delete m_pumpNames->takeItem(idx);
    }
    if (next < 0) {
        enableListCommands(false);
        return;
    }
    selectPump(next);
}

void frmHPEdit::ReorderCommand_Click()
{
    if (m_series.pumps.empty())
        return;
    setUnsaved(true);
    reorderPumps(m_series);
    {
        const QSignalBlocker block(m_pumpNames);
        m_pumpNames->clear();
        for (const auto &p : m_series.pumps)
            m_pumpNames->addItem(p->name);
    }
    selectPump(0);
}

void frmHPEdit::ClearCommand_Click()
{
    if (prompt(localText(4519), localText(4520), QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, this)
        != QMessageBox::Yes)
        return;
    clearPumps(m_series);
    {
        const QSignalBlocker block(m_pumpNames);
        m_pumpNames->clear();
    }
    enableListCommands(false);
    setUnsaved(true);
}

bool frmHPEdit::saveSeries()
{
    if (m_current[0] >= manufacturerCount(m_library)
        || m_current[1] >= m_library.mfgList[size_t(m_current[0])]->seriesCount) {
        message(QStringLiteral("There is no series to save the pumps to."), QMessageBox::Warning);
        return false;
    }
    const QString fileName = m_library.mfgList[size_t(m_current[0])]->seriesInfo(m_current[1])->FileName;
    if (!mayReplaceLibraryFiles({seriesFilePath(fileName)}))
        return false;
    const FileOutcome outcome = writePumps(fileName, m_library, m_current, m_series.pumps, int(m_series.pumps.size()));
    if (outcome.status != FileOutcome::Ok) {
        message(outcome.message, QMessageBox::Warning);
        return false;
    }
    m_stamps.remember(seriesFilePath(fileName));
    setUnsaved(false);
    return true;
}

bool frmHPEdit::mayReplaceLibraryFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        if (!path.isEmpty() && !mayReplaceFile(m_stamps, path, this))
            return false;
    return true;
}

void frmHPEdit::SaveCommand_Click() { saveSeries(); }

void frmHPEdit::closeEvent(QCloseEvent *event)
{
    bool keepOpen = false;
    runHandler([this, &keepOpen] {
        if (!unsaved())
            return;
        const auto answer
            = prompt(localText(4523), localText(1205), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                     QMessageBox::Question, this);
        // A failed save keeps the window and its pumps.
        keepOpen = answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !saveSeries());
    });
    if (keepOpen) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------------------------------
// Naming and type

void frmHPEdit::PumpModelText_Change()
{
    if (m_updatingForm)
        return;
    pump *p = selectedPump();
    if (!p)
        return;
    p->name = ctl<QLineEdit>(QStringLiteral("PumpModelText"))->text();
    QListWidgetItem *item = m_pumpNames->item(selectedIndex());
    if (item && item->text() != p->name)
        item->setText(p->name);
    setUnsaved(true);
}

void frmHPEdit::PumpTypeOption_Click()
{
    pump *p = selectedPump();
    if (!p)
        return;
    const qint16 type = m_typeOption[0]->isChecked() ? 0 : 1;
    setTypeLabels(type);
    p->pumpType = type;
    m_test.loadELT = pumpTypeInfo(type).testLoadELT;
    const bool metric = MetricCheck();
    // Written through the boxes' own entry handling: the values take the shown rounding.
    box(F::NominalFlow, 0)->setText(entryText(F::NominalFlow, p->nominalFlow, metric, type));
    for (int m = 0; m < 2; ++m)
        box(F::TestLoadELT, m)->setText(entryText(F::TestLoadELT, m_test.loadELT[size_t(m)], metric, type));
    setUnsaved(true);
}

void frmHPEdit::cmdZeroZap_Click(int index)
{
    pump *p = selectedPump();
    const auto reset = rowResetOf(index);
    if (!p || !reset || !resetCorrectionRow(*p, index))
        return;
    const CorrectionFields &f = kCorrectionFields[size_t(reset->mode)];
    const bool temperature = reset->kind == CorrectionKind::LoadTemperature;
    const int factorIndex = temperature ? reset->row : 5 + reset->row;
    const QString zero = fmt(0.0, u"###0.0");
    box(temperature ? f.elt : f.percent, reset->row)->setText(zero);
    box(f.capacity, factorIndex)->setText(zero);
    box(f.power, factorIndex)->setText(zero);
    QPushButton *fit = m_loadCalculate[temperature ? 0 : 1];
    setStale(fit, true);
    fit->setFocus();
}

// ---------------------------------------------------------------------------------------
// Showing a pump

QString frmHPEdit::shownText(EntryField field, double stored) const
{
    const pump *p = selectedPump();
    const qint16 type = p ? p->pumpType : qint16(0);
    const bool metric = MetricCheck();
    if (field == F::CoolingPercentNominal || field == F::HeatingPercentNominal)
        return fmt(stored, stored == 0.0 ? u"###0" : u"###0.0");
    if ((field == F::CoolingELT || field == F::HeatingELT) && metric && stored == 0.0)
        return fmt(0.0, u"###0.0");
    return entryText(field, stored, metric, type);
}

void frmHPEdit::ShowPump(int i)
{
    if (i < 0 || i >= int(m_series.pumps.size()))
        return;
    SettingUnitsScope filling(m_updatingForm);
    pump &p = *m_series.pumps[size_t(i)];
    for (QPushButton *b :
         {m_sourceCalculate[0], m_sourceCalculate[1], m_loadCalculate[0], m_loadCalculate[1], m_testCommand})
        setStale(b, false);
    ctl<QLineEdit>(QStringLiteral("PumpModelText"))->setText(p.name);
    // A pump of the other type brings its type's consequences: its captions and units, its
    // own test load temperatures, and Save. Nothing typed is stored while the form fills.
    QRadioButton *typeOption = m_typeOption[p.pumpType == 0 ? 0 : 1];
    const bool typeChanges = !typeOption->isChecked();
    typeOption->setChecked(true);
    if (typeChanges && i == selectedIndex())
        PumpTypeOption_Click();
    setTypeLabels(p.pumpType);
    for (int f = 0; f < kEntryFieldCount; ++f) {
        const EntryField field = EntryField(f);
        const EntryFieldInfo &info = entryFieldInfo(field);
        for (int idx = 0; idx <= info.lastIndex; ++idx) {
            const double *value = info.testInput ? entryTestTarget(m_test, field, idx) : entryTarget(p, field, idx);
            if (value)
                box(field, idx)->setText(shownText(field, *value));
        }
    }
    showFlowFactors(0);
    showFlowFactors(1);
    showTestResults();
    showCoefficients();
}

void frmHPEdit::showFlowFactors(int mode)
{
    const pump *p = selectedPump();
    if (!p)
        return;
    const char *name = mode == 0 ? "CoolingFlowFactorText" : "HeatingFlowFactorText";
    for (int k = 0; k < 2; ++k)
        ctl<QLineEdit>(controlName(name, k))->setText(fmt(p->flowCf(k, mode), u"###0.00"));
}

void frmHPEdit::showCoefficients()
{
    const pump *p = selectedPump();
    if (!p)
        return;
    m_coefficients = coefficientView(*p, MetricCheck());
    const auto &tables = coefficientTables();
    for (int k = 0; k < kCoefficientTables; ++k) {
        const CoefficientTable &table = tables[size_t(k)];
        for (int t = 0; t < table.terms; ++t)
            ctl<QLineEdit>(controlName(table.objectName, table.firstIndex + t))
                ->setText(fmt(m_coefficients[size_t(k)][size_t(t)], QString::fromLatin1(coefficientFormat(k, t))));
    }
}

void frmHPEdit::showTestResults()
{
    const bool metric = MetricCheck();
    for (int m = 0; m < 2; ++m) {
        const size_t mi = size_t(m);
        const double capacity = metric ? m_results.capacity[mi] * kKwPerKbtuh : m_results.capacity[mi];
        ctl<QLabel>(controlName("TestCapacityLabel", m))->setText(fmt(capacity, u"###0.0"));
        ctl<QLabel>(controlName("TestPowerLabel", m))->setText(fmt(m_results.power[mi], u"###0.00"));
        // English units show the cooling efficiency as an EER.
        const double efficiency = (m == 0 && !metric) ? m_results.cop[mi] * kCopToEer : m_results.cop[mi];
        ctl<QLabel>(controlName("TestCOPLabel", m))->setText(fmt(efficiency, u"###0.0"));
    }
}

// ---------------------------------------------------------------------------------------
// Fits and the test

void frmHPEdit::CalculateCoefficientsCommand_Click(int mode)
{
    pump *p = selectedPump();
    if (!p)
        return;
    if (!calculateSourceCoefficients(*p, mode)) {
        message(QString::fromLatin1(kFittingErrorText), QMessageBox::NoIcon);
        return;
    }
    showCoefficients();
    showFlowFactors(mode);
    setUnsaved(true);
    setStale(m_sourceCalculate[size_t(mode)], false);
}

void frmHPEdit::CoefficientsCalculateCommand_Click(int kind)
{
    pump *p = selectedPump();
    if (!p)
        return;
    QPushButton *button = m_loadCalculate[size_t(kind)];
    setStale(button, false);
    const CorrectionFitReport report = fitLoadCorrections(*p, CorrectionKind(kind));
    if (report.warningId)
        prompt(localText(report.warningId), localText(kTextWarningTitle), QMessageBox::Ok, QMessageBox::Warning, this);
    if (report.fittingError)
        message(QString::fromLatin1(kFittingErrorText), QMessageBox::NoIcon);
    if (!report.allFitted)
        setStale(button, true);
    showCoefficients();
    setUnsaved(true);
}

void frmHPEdit::TestCommand_Click()
{
    const pump *p = selectedPump();
    if (!p)
        return;
    m_results = calculateTestPerformance(*p, m_test);
    showTestResults();
}

// ---------------------------------------------------------------------------------------
// Entry

void frmHPEdit::entryChanged(EntryField field, int index)
{
    if (m_updatingForm || m_unitSwitching)
        return;
    const EntryFieldInfo &info = entryFieldInfo(field);
    pump *p = selectedPump();
    const bool metric = MetricCheck();
    if (!info.testInput && !p)
        return;
    // A metric test load flow needs the pump's type to convert.
    if (field == F::TestLoadFlow && metric && !p)
        return;
    double *target = info.testInput ? entryTestTarget(m_test, field, index) : entryTarget(*p, field, index);
    if (!target)
        return;
    const auto value = valueToStore(box(field, index)->text(), field, metric, p ? p->pumpType : qint16(0));
    if (!value)
        return;
    *target = *value;
    if (field == F::HeatingCorrectionsPowerFactor && *value != kTypeErrorMarker)
        setUnsaved(true);
}

void frmHPEdit::entryLeft(EntryField field, int index)
{
    if (m_updatingForm || m_unitSwitching)
        return;
    const EntryFieldInfo &info = entryFieldInfo(field);
    pump *p = selectedPump();
    if (!info.testInput && !p)
        return;
    double *target = info.testInput ? entryTestTarget(m_test, field, index) : entryTarget(*p, field, index);
    if (!target)
        return;
    const bool metric = MetricCheck();
    const qint16 type = p ? p->pumpType : qint16(0);
    if (const auto reset = rejectedReset(field, *target)) {
        *target = *reset;
        box(field, index)->setText(resetText(field, metric, type));
    }

    // Follow-ups.
    if (p && (field == F::CoolingFlowRate || field == F::HeatingFlowRate)) {
        const F other = field == F::CoolingFlowRate ? F::HeatingFlowRate : F::CoolingFlowRate;
        box(other, index)->setText(box(field, index)->text());
    }
    if (const auto mode = testFlowModeOf(field); mode && p) {
        m_test.sourceFlow[size_t(*mode)] = defaultTestSourceFlow(*p);
        box(F::TestSourceFlow, *mode)
            ->setText(entryText(F::TestSourceFlow, m_test.sourceFlow[size_t(*mode)], metric, type));
    }
    if (const auto mode = testEWTModeOf(field, index)) {
        m_test.sourceEWT[size_t(*mode)] = *target;
        box(F::TestSourceEWT, *mode)->setText(box(field, index)->text());
    }
    if (field == F::NominalFlow && p) {
        for (int m = 0; m < 2; ++m) {
            m_test.loadFlow[size_t(m)] = p->nominalFlow;
            box(F::TestLoadFlow, m)->setText(entryText(F::TestLoadFlow, p->nominalFlow, metric, type));
        }
    }

    const unsigned marks = info.testInput ? unsigned(MarkTest) : staleMarksOnLeave(field, index, *p);
    const std::pair<unsigned, QPushButton *> buttons[] = {
        {MarkSourceCooling, m_sourceCalculate[0]},
        {MarkSourceHeating, m_sourceCalculate[1]},
        {MarkLoadTemperature, m_loadCalculate[0]},
        {MarkLoadFlow, m_loadCalculate[1]},
        {MarkTest, m_testCommand},
    };
    for (const auto &[mark, button] : buttons)
        if (marks & mark)
            setStale(button, true);
    if (leavingMarksUnsaved(field))
        setUnsaved(true);
}

bool frmHPEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto it = m_entryBoxes.constFind(watched);
        if (it != m_entryBoxes.constEnd()) {
            const EntryBox entry = it.value();
            runHandler([this, entry] { entryLeft(entry.field, entry.index); });
        } else if (watched == m_seriesText[1] || watched == m_seriesText[0]) {
            runHandler([this] { SeriesInfoText_LostFocus(1); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlo
