/*
 * Builds and runs the Fluid page, which shows and edits the inlet temperatures, the flow rate, the
 * fluid type with its antifreeze percentage, and the solution's specific heat and density, all
 * held in the window's FluidRecord in English units. The five number boxes share one path: a Box
 * index picks the box's PageNumberRule from m_rules, its record value from stored() and its edit
 * from numberBox(). Typed text goes into the record through takeEntry, and values come back out
 * through writeBox or proposeBox. Focus loss and Enter reach the page through eventFilter, which
 * repairs a value the user has left and, for the inlet temperatures and the flow, hands it to the
 * push handler. Handlers that check settingUnits() change no stored value while it is set; they
 * only make the page match what it shows.
 */
#include "design/common/fluidPage.h"

#include "engine/units.h"
#include "platform/numbers.h"
#include "shell/Quenlo.h"
#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quenlo {

namespace {

// Text number of the first listed fluid name. Adding a fluid type from 0 to 6 gives that fluid's
// name, which is how fluidName, showFluidType and the combo fill all find it.
constexpr int kWaterText = 2224;

// Each pair converts a stored English value to metric and back, and the rules carry both so the
// boxes can show either unit system.
double fToC(double v) { return units::toCelsius(v); }
double cToF(double v) { return units::toFahrenheit(v); }
double flowToMetric(double v) { return v * units::kLitresPerGallon; }
double flowFromMetric(double v) { return v / units::kLitresPerGallon; }
double cpToMetric(double v) { return v * units::kSpecificHeatSi; }
double cpFromMetric(double v) { return v / units::kSpecificHeatSi; }
double densityToMetric(double v) { return v * units::kDensitySi; }
double densityFromMetric(double v) { return v / units::kDensitySi; }

// One rule per number box, in Box order. The fifth field is the replacement value, so only the
// cooling inlet's replacement comes from the options, the heating inlet's stays 55, and only the
// flow rule takes flowEntryToHundredths.
std::array<PageNumberRule, 5> fluidRules(const FluidPageOptions &options)
{
    return {{
        {fToC, cToF, 0, 212, options.coolingInletReplacement, "###0.0", "###0.0", false},
        {fToC, cToF, 0, 212, 55.0, "###0.0", "###0.0", false},
        {flowToMetric, flowFromMetric, 0, 212, 3.0, "###0.0", "###0.0", options.flowEntryToHundredths},
        {cpToMetric, cpFromMetric, 0, 10000, 1.0, "###0.00", "###0.000", false},
        {densityToMetric, densityFromMetric, 0, 10000, 62.4, "###0.0", "###0.0", false},
    }};
}

} // namespace

FluidPage::FluidPage(DesignWindow &window, FluidRecord record, std::function<void()> markStale,
                     FluidPageOptions options)
    : DesignPage(window, QStringLiteral("FLPage"), std::move(markStale)), m_rec(record),
      m_leadingNumber(options.repairReadsLeadingNumber), m_rules(fluidRules(options))
{
    // FLFrame[0] is the only frame placed on the page; frames 1 to 3 are nested inside it, in that
    // order, through inner.
    QVBoxLayout *v = pageLayout();
    for (int i = 0; i < 4; ++i)
        FLFrame[i] = named(new QGroupBox, controlName("FLFrame", i));
    v->addWidget(FLFrame[0]);
    auto *inner = new QVBoxLayout(FLFrame[0]);

    auto *temps = new QGridLayout(FLFrame[1]);
    // Row m is mode m (0 cooling, 1 heating), the same index inletTemp uses.
    for (int m = 0; m < 2; ++m) {
        addBoxRow(temps, m, controlName("FLInletTempLabel", m), controlName("FLInletTempText", m),
                  controlName("FLdegCLabel", m))
            .into(FLInletTempLabel[m], FLInletTempText[m], FLdegCLabel[m]);
    }
    // Columns 0 and 2 share the spare width equally, so the box column keeps its own width between
    // its caption and its units.
    temps->setColumnStretch(0, 1);
    temps->setColumnStretch(2, 1);
    inner->addWidget(FLFrame[1]);

    auto *flow = new QGridLayout(FLFrame[2]);
    addBoxRow(flow, 0, QStringLiteral("FLFlowRateLabel"), QStringLiteral("FLFlowRateText"),
              QStringLiteral("FLFlowRateUnitsLabel"))
        .into(FLFlowRateLabel, FLFlowRateText, FLFlowRateUnitsLabel);
    flow->setColumnStretch(0, 1);
    flow->setColumnStretch(2, 1);
    inner->addWidget(FLFrame[2]);

    // Kept so a derived page can add rows below row 3 through solutionLayout().
    m_solution = new QGridLayout(FLFrame[3]);
    QGridLayout *solution = m_solution;
    FLFluidTypeLabel = newLabel(QStringLiteral("FLFluidTypeLabel"), Qt::AlignRight | Qt::AlignVCenter);
    FLFluidTypeCombo = named(new QComboBox, QStringLiteral("FLFluidTypeCombo"));
    // Editable so that a name outside the list can be typed, while NoInsert keeps typed names out
    // of the list, which stays the listed fluids.
    FLFluidTypeCombo->setEditable(true);
    FLFluidTypeCombo->setInsertPolicy(QComboBox::NoInsert);
    solution->addWidget(FLFluidTypeLabel, 0, 0);
    solution->addWidget(FLFluidTypeCombo, 0, 1, 1, 2);

    auto *percentRow = new QHBoxLayout;
    FLPercentAntifreezeText = newBox(QStringLiteral("FLPercentAntifreezeText"));
    FLPercentAntifreezeText->setMaximumWidth(60);
    // Its 0 to 100 range matches the percentages that antifreezeChanged accepts.
    FLPercentAntifreezeUpDown = newUpDown(QStringLiteral("FLPercentAntifreezeUpDown"), 0, 100);
    FLPercentLabel = newLabel(QStringLiteral("FLPercentLabel"));
    FLPercentLabel->setText(QStringLiteral("%"));
    percentRow->addWidget(FLPercentAntifreezeText);
    percentRow->addWidget(FLPercentAntifreezeUpDown);
    percentRow->addWidget(FLPercentLabel);
    percentRow->addStretch(1);
    solution->addLayout(percentRow, 1, 1, 1, 2);

    addBoxRow(solution, 2, QStringLiteral("FLSpecificHeatLabel"), QStringLiteral("FLSpecificHeatText"),
              QStringLiteral("FLSpecificHeatUnitsLabel"))
        .into(FLSpecificHeatLabel, FLSpecificHeatText, FLSpecificHeatUnitsLabel);
    addBoxRow(solution, 3, QStringLiteral("FLDensityLabel"), QStringLiteral("FLFluidDensityText"),
              QStringLiteral("FLDensityUnitsLabel"))
        .into(FLDensityLabel, FLFluidDensityText, FLDensityUnitsLabel);
    solution->setColumnStretch(0, 1);
    solution->setColumnStretch(2, 1);
    inner->addWidget(FLFrame[3]);

    FLTablesButton = named(new QPushButton, QStringLiteral("FLTablesButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FLTablesButton);
    inner->addLayout(buttons);
    v->addStretch(1);

    // Same order as Box, so the index i passed to boxChanged picks the matching rule and stored
    // value.
    const std::array<QLineEdit *, 5> boxes{FLInletTempText[0], FLInletTempText[1], FLFlowRateText, FLSpecificHeatText,
                                           FLFluidDensityText};
    for (int i = 0; i < 5; ++i) {
        connect(boxes[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { run([this, i] { boxChanged(i); }); });
        boxes[std::size_t(i)]->installEventFilter(this);
    }
    connect(FLPercentAntifreezeText, &QLineEdit::textChanged, this, [this] { run([this] { antifreezeChanged(); }); });
    FLPercentAntifreezeText->installEventFilter(this);
    // The spin box writes its value as text, which fires textChanged and so antifreezeChanged.
    // That handler sets the spin box back only under a QSignalBlocker, so the two never loop.
    connect(FLPercentAntifreezeUpDown, &QSpinBox::valueChanged, this,
            [this](int value) { FLPercentAntifreezeText->setText(QString::number(value)); });
    // Typing arrives with click false and a list pick with click true; fluidTypeChanged stores an
    // unlisted name only when it was typed.
    connect(FLFluidTypeCombo, &QComboBox::editTextChanged, this,
            [this](const QString &text) { run([this, text] { fluidTypeChanged(text, false); }); });
    connect(FLFluidTypeCombo, &QComboBox::activated, this,
            [this](int) { run([this] { fluidTypeChanged(FLFluidTypeCombo->currentText(), true); }); });
    // Both the combo and its line edit are filtered, and eventFilter sends either one to
    // fluidTypeLostFocus. lineEdit() is checked first because it can be null.
    FLFluidTypeCombo->installEventFilter(this);
    if (FLFluidTypeCombo->lineEdit())
        FLFluidTypeCombo->lineEdit()->installEventFilter(this);
    connect(FLTablesButton, &QPushButton::clicked, this, [this] {
        run([this] {
            // The locale's own page: its suffix (string 1101) names the Russian pages "_RU.".
            if (Quenlo *main = mainWindow())
                main->openBrowserWindow(main->localeTablePath(QStringLiteral("FluidTables")));
        });
    });
}

FluidPage::BoxRow FluidPage::addBoxRow(QGridLayout *grid, int row, const QString &label, const QString &box,
                                       const QString &units)
{
    // The caption goes right-aligned in column 0, the box in column 1 and the units caption in
    // column 2; the caller sets the column stretches.
    const BoxRow parts{newLabel(label, Qt::AlignRight | Qt::AlignVCenter), newBox(box), newLabel(units)};
    grid->addWidget(parts.label, row, 0);
    grid->addWidget(parts.box, row, 1);
    grid->addWidget(parts.units, row, 2);
    return parts;
}

QString FluidPage::fluidName(int fluidType, const QString &customFluidName)
{
    // Types 0 to 6 give the localized listed name; any other type, custom or not, returns
    // customFluidName as passed.
    if (fluidType >= 0 && fluidType < kListedFluidCount)
        return localText(kWaterText + fluidType);
    return customFluidName;
}

void FluidPage::showCaptions()
{
    FLFrame[0]->setTitle(localText(2201));
    FLFrame[1]->setTitle(localText(2202));
    FLInletTempLabel[0]->setText(localText(2203));
    FLInletTempLabel[1]->setText(localText(2204));
    FLFrame[2]->setTitle(localText(2207));
    FLFlowRateLabel->setText(localText(3213));
    FLFrame[3]->setTitle(localText(2211));
    FLFluidTypeLabel->setText(localText(2223));

    // In the user's locale, as the box reads it back.
    FLPercentAntifreezeText->setText(QLocale().toString(m_rec.percentAntifreeze));
    // Water takes no percentage, so its controls start disabled. Other types leave the enabled
    // state alone, because fluidTypeChanged sets it.
    if (m_rec.fluidType == 0) {
        FLPercentAntifreezeText->setEnabled(false);
        FLPercentAntifreezeUpDown->setEnabled(false);
    }
    {
        // Filled quietly and left blank, so that showing the stored type below runs the
        // type's own handler.
        const QSignalBlocker block(FLFluidTypeCombo);
        FLFluidTypeCombo->clear();
        for (int i = 0; i < kListedFluidCount; ++i)
            FLFluidTypeCombo->addItem(localText(kWaterText + i));
        FLFluidTypeCombo->setCurrentIndex(-1);
        FLFluidTypeCombo->setEditText(QString());
    }
    showFluidType();

    FLSpecificHeatLabel->setText(localText(2216));
    FLDensityLabel->setText(localText(2219));
    FLTablesButton->setText(localText(2222));
}

void FluidPage::showFluidType()
{
    // A type outside 0 to 6 that is not kCustomFluid leaves the combo blank, as showCaptions left
    // it.
    if (m_rec.fluidType >= 0 && m_rec.fluidType < kListedFluidCount)
        FLFluidTypeCombo->setEditText(localText(kWaterText + m_rec.fluidType));
    else if (m_rec.fluidType == kCustomFluid)
        FLFluidTypeCombo->setEditText(m_rec.customFluidName);
}

void FluidPage::showValues()
{
    // Held across the whole rewrite, so handlers that check settingUnits() treat any change it
    // causes as shown text, not typed text.
    SettingUnitsScope guard(settingUnits());
    const bool m = metric();
    FLdegCLabel[0]->setText(localText(m ? 2205 : 2206));
    FLdegCLabel[1]->setText(localText(m ? 2205 : 2206));
    FLFlowRateUnitsLabel->setText(localText(m ? 2209 : 2210));
    FLSpecificHeatUnitsLabel->setText(localText(m ? 2217 : 2218));
    FLDensityUnitsLabel->setText(localText(m ? 2220 : 2221));
    // Walks every Box value from InletCooling to Density, which relies on the enum being
    // contiguous.
    for (int b = InletCooling; b <= Density; ++b)
        writeBox(b);
}

// Returns a reference into the window's record, so writing through it changes the window's own
// value. Any number past SpecificHeat lands on density.
double &FluidPage::stored(int box)
{
    switch (box) {
    case InletCooling:
        return m_rec.inletTemp[0];
    case InletHeating:
        return m_rec.inletTemp[1];
    case FlowRate:
        return m_rec.flowRate;
    case SpecificHeat:
        return m_rec.specificHeat;
    default:
        return m_rec.density;
    }
}

QLineEdit *FluidPage::numberBox(int box) const
{
    // box must be 0 to 4 in Box order, the numbering derived pages use as well.
    QLineEdit *const edits[]
        = {FLInletTempText[0], FLInletTempText[1], FLFlowRateText, FLSpecificHeatText, FLFluidDensityText};
    return edits[box];
}

void FluidPage::writeBox(int box)
{
    writeText(numberBox(box), pageShownText(m_rules[static_cast<std::size_t>(box)], stored(box), metric()));
}

void FluidPage::proposeBox(int box)
{
    proposeText(numberBox(box), pageShownText(m_rules[static_cast<std::size_t>(box)], stored(box), metric()));
}

void FluidPage::readBackShown()
{
    for (int b = InletCooling; b <= Density; ++b)
        readBack(numberBox(b));
}

void FluidPage::boxChanged(int box) { takeEntry(m_rules[static_cast<std::size_t>(box)], numberBox(box), stored(box)); }

void FluidPage::repairInletTemp(int mode)
{
    // Only a stored 0 or 32 is re-read from the box's text; any other value returns at once and
    // leaves the box untouched.
    double &t = m_rec.inletTemp[static_cast<std::size_t>(mode)];
    if (t != 32.0 && t != 0.0)
        return;
    const double repaired = freezingRepaired(t, FLInletTempText[mode]->text(), m_leadingNumber);
    // Marked stale only when the repair changed the value, but the box is rewritten either way so
    // that it shows the stored value in the current units.
    if (repaired != t)
        markStale();
    t = repaired;
    writeBox(mode == 0 ? InletCooling : InletHeating);
}

// Moving focus to the Tables button makes the box lose focus, so eventFilter then runs
// inletTempLostFocus too. One Enter therefore repairs and pushes twice: InletEnter first, then
// InletLostFocus.
void FluidPage::inletTempEnter(int mode)
{
    // While units are switching there is no repair and no push, but focus still moves and the
    // results still go stale.
    if (!settingUnits()) {
        repairInletTemp(mode);
        push(Push::InletEnter, mode);
    }
    FLTablesButton->setFocus();
    markStale();
}

void FluidPage::inletTempLostFocus(int mode)
{
    if (settingUnits())
        return;
    repairInletTemp(mode);
    push(Push::InletLostFocus, mode);
}

void FluidPage::repairZero(int box)
{
    replaceZero(m_rules[static_cast<std::size_t>(box)], numberBox(box), stored(box));
}

// Like inletTempEnter: the focus move that follows brings flowRateLostFocus, so FlowEnter is
// followed by FlowLostFocus.
void FluidPage::flowRateEnter()
{
    if (!settingUnits()) {
        repairZero(FlowRate);
        push(Push::FlowEnter, 0);
    }
    FLTablesButton->setFocus();
    markStale();
}

void FluidPage::flowRateLostFocus()
{
    if (settingUnits())
        return;
    repairZero(FlowRate);
    push(Push::FlowLostFocus, 0);
}

// With no handler set through setPushHandler, the value goes nowhere.
void FluidPage::push(Push kind, int mode)
{
    if (m_push)
        m_push(kind, mode);
}

void FluidPage::antifreezeChanged()
{
    if (settingUnits()) {
        // The page shows the stored percentage: only the up-down follows it.
        const ParsedNumber shown = parseNumber(FLPercentAntifreezeText->text());
        const QSignalBlocker block(FLPercentAntifreezeUpDown);
        // Text that is not a number shows as 0 on the up-down.
        FLPercentAntifreezeUpDown->setValue(shown.ok() ? wholeNumber(shown.value) : 0);
        return;
    }
    const ParsedNumber typed = parseNumber(FLPercentAntifreezeText->text());
    // Text that is not a number stores 0 and returns before markStale; antifreezeLostFocus later
    // shows it as "0".
    if (!typed.ok()) {
        m_rec.percentAntifreeze = 0.0;
        return;
    }
    // For example, 35 stores 35.0 and sets the up-down to 35 without firing its signal.
    if (typed.value >= 0.0 && typed.value <= 100.0) {
        m_rec.percentAntifreeze = typed.value;
        const QSignalBlocker block(FLPercentAntifreezeUpDown);
        FLPercentAntifreezeUpDown->setValue(wholeNumber(typed.value));
    } else if (m_rec.fluidType != 0) {
        m_rec.percentAntifreeze = 20.0;
        proposeText(FLPercentAntifreezeText, fmt(20.0, u"###0")); // the up-down follows it
    }
    markStale();
}

void FluidPage::antifreezeLostFocus()
{
    // An emptied box becomes 20, the same default an out-of-range entry gets.
    if (FLPercentAntifreezeText->text().isEmpty()) {
        m_rec.percentAntifreeze = 20.0;
        FLPercentAntifreezeText->setText(fmt(20.0, u"###0"));
    }
    // A stored 0, left by text such as "abc", is shown as "0".
    if (m_rec.percentAntifreeze == 0.0)
        FLPercentAntifreezeText->setText(QStringLiteral("0"));
}

void FluidPage::fluidTypeChanged(const QString &text, bool click)
{
    if (settingUnits()) {
        // The page shows the stored type: its properties stay as stored.
        const bool water = m_rec.fluidType == 0;
        FLPercentAntifreezeText->setEnabled(!water);
        FLPercentAntifreezeUpDown->setEnabled(!water);
        return;
    }
    // Enabled first; only water disables them again below.
    FLPercentAntifreezeText->setEnabled(true);
    FLPercentAntifreezeUpDown->setEnabled(true);
    // Matched by exact text against the localized names, so a typed name that differs in case or
    // spacing counts as unlisted.
    int listed = -1;
    for (int i = 0; i < kListedFluidCount; ++i) {
        if (text == localText(kWaterText + i)) {
            listed = i;
            break;
        }
    }
    // Water fixes its own properties, 1.0 and 62.4, the same values the specific heat and density
    // rules hold as replacements; the percentage becomes 100 only on a list pick.
    if (listed == 0) {
        m_rec.fluidType = 0;
        FLPercentAntifreezeText->setText(QStringLiteral("100"));
        if (click)
            m_rec.percentAntifreeze = 100.0;
        FLPercentAntifreezeText->setEnabled(false);
        FLPercentAntifreezeUpDown->setEnabled(false);
        m_rec.specificHeat = 1.0;
        m_rec.density = 62.4;
    } else if (listed > 0) {
        m_rec.fluidType = listed;
    } else if (!click) {
        m_rec.fluidType = kCustomFluid;
        m_rec.customFluidName = text;
    }
    if (listed == 0) {
        // Water's own properties are proposed: stored as their boxes read them back.
        proposeBox(SpecificHeat);
        proposeBox(Density);
    }
    // Rewrites every box and unit caption, so the new properties show in the current units.
    showValues();
    markStale();
}

void FluidPage::fluidTypeLostFocus()
{
    // A listed type clears the custom name, so only kCustomFluid keeps typed text.
    m_rec.customFluidName = m_rec.fluidType == kCustomFluid ? FLFluidTypeCombo->currentText() : QString();
}

bool FluidPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Built on each focus-out. The combo's line edit entry can be null, which the object check
        // below skips.
        const std::pair<QObject *, std::function<void()>> lostFocus[] = {
            {FLInletTempText[0], [this] { inletTempLostFocus(0); }},
            {FLInletTempText[1], [this] { inletTempLostFocus(1); }},
            {FLFlowRateText, [this] { flowRateLostFocus(); }},
            {FLSpecificHeatText, [this] { repairZero(SpecificHeat); }},
            {FLFluidDensityText, [this] { repairZero(Density); }},
            {FLPercentAntifreezeText, [this] { antifreezeLostFocus(); }},
            {FLFluidTypeCombo, [this] { fluidTypeLostFocus(); }},
            {FLFluidTypeCombo->lineEdit(), [this] { fluidTypeLostFocus(); }},
        };
        for (const auto &[object, handler] : lostFocus) {
            if (object && object == watched) {
                run(handler);
                break;
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter in an inlet or flow box is consumed here and never reaches the base filter; other
        // boxes and keys fall through to it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == FLInletTempText[0] || watched == FLInletTempText[1]) {
                const int mode = watched == FLInletTempText[0] ? 0 : 1;
                run([this, mode] { inletTempEnter(mode); });
                return true;
            }
            if (watched == FLFlowRateText) {
                run([this] { flowRateEnter(); });
                return true;
            }
        }
    }
    return DesignPage::eventFilter(watched, event);
}

} // namespace quenlo
