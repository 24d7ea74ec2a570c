/*
 * Builds and runs the Extra kW page over a record of powers and efficiencies that it edits in
 * place through spans. The constructor sizes every control list from the tower option, lays out
 * the circulation, additional and (with the tower) tower frames, and ties each number box's
 * textChanged to powerChanged or efficiencyChanged and its focus loss, through eventFilter, to
 * powerLostFocus or efficiencyLostFocus, each call wrapped in run(). A typed shaft power or
 * efficiency writes the record and recomputes the input power beside it through
 * calculatePumpInputPower or calculateTowerInputPower, which also mark the results stale.
 * showCaptions and showUnits fill the boxes from the record, and both change handlers return at
 * once under settingUnits.
 */
#include "design/common/pumpPowerPage.h"

#include "engine/units.h"
#include "platform/numbers.h"
#include "shell/Quenlo.h"
#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quenlo {

namespace {

// The "%" label of each efficiency box.
constexpr std::array<std::size_t, 3> kPercentLabel{1, 2, 4};

} // namespace

// Throws std::invalid_argument when the record's spans are shorter than the page needs (7 powers
// and 3 efficiencies with the tower, 3 and 1 without); longer spans are accepted and their extra
// values are left alone.
PumpPowerPage::PumpPowerPage(DesignWindow &window, PumpPowerRecord record, std::function<void()> markStale,
                             PumpPowerPageOptions options)
    : DesignPage(window, QStringLiteral("EKWPage"), std::move(markStale)), m_rec(record), m_tower(options.withTower)
{
    const int frames = m_tower ? 4 : 3;
    const int powers = m_tower ? 7 : 3;
    const int efficiencies = m_tower ? 3 : 1;
    if (static_cast<int>(m_rec.power.size()) < powers || static_cast<int>(m_rec.efficiency.size()) < efficiencies)
        throw std::invalid_argument("pump power page: record too short");

    for (int i = 0; i < frames; ++i)
        EKWFrame.push_back(named(new QGroupBox, controlName("EKWFrame", i)));
    // Power labels: 0 input, 1 shaft, 2 additional, and with the tower 3 for the tower's shaft row
    // and 4 for its input row.
    for (int i = 0; i < (m_tower ? 5 : 3); ++i)
        EKWPumpPowerLabel.push_back(newLabel(controlName("EKWPumpPowerLabel", i), Qt::AlignRight | Qt::AlignVCenter));
    for (int i = 0; i < powers; ++i) {
        EKWPumpPowerText.push_back(newBox(controlName("EKWPumpPowerText", i)));
        EKWPumpPowerUnitsLabel.push_back(newLabel(controlName("EKWPumpPowerUnitsLabel", i)));
    }
    // Without the tower only labels 0 and 1 exist: the caption and the "%" of the single
    // efficiency box.
    for (int i = 0; i < (m_tower ? 5 : 2); ++i)
        EKWPumpEfficiencyLabel.push_back(
            newLabel(controlName("EKWPumpEfficiencyLabel", i), Qt::AlignRight | Qt::AlignVCenter));
    for (int i = 0; i < efficiencies; ++i) {
        EKWPumpEfficiencyText.push_back(
            newBox(m_tower ? controlName("EKWPumpEfficiencyText", i) : QStringLiteral("EKWPumpEfficiencyText")));
        // Efficiency box i takes label 1, 2 or 4 as its "%" sign; without the tower the loop runs
        // once, so only label 1 is needed there.
        QLabel *percent = EKWPumpEfficiencyLabel[kPercentLabel[static_cast<std::size_t>(i)]];
        percent->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        percent->setText(QStringLiteral("%"));
    }
    // The derived input powers are worked out by the page: shown, never typed.
    for (int i : {0, 3, 5})
        if (i < powers) {
            // The i < powers test drops boxes 3 and 5 without the tower, where only three power
            // boxes exist.
            QLineEdit *derived = EKWPumpPowerText[static_cast<std::size_t>(i)];
            derived->setStyleSheet(QStringLiteral("color: #303088"));
            derived->setReadOnly(true);
        }

    QVBoxLayout *v = pageLayout();
    v->addWidget(EKWFrame[0]);
    // Frames 1 to 3 sit inside frame 0 through this inner column, with the calculator button row
    // below them.
    auto *inner = new QVBoxLayout(EKWFrame[0]);

    // The circulation grid reads in the order of the calculation: shaft power (box 1), then
    // efficiency, then the derived input power (box 0) at the bottom.
    auto *circulation = new QGridLayout(EKWFrame[1]);
    circulation->addWidget(EKWPumpPowerLabel[1], 0, 0);
    circulation->addWidget(EKWPumpPowerText[1], 0, 1);
    circulation->addWidget(EKWPumpPowerUnitsLabel[1], 0, 2);
    circulation->addWidget(EKWPumpEfficiencyLabel[0], 1, 0);
    circulation->addWidget(EKWPumpEfficiencyText[0], 1, 1);
    circulation->addWidget(EKWPumpEfficiencyLabel[1], 1, 2);
    circulation->addWidget(EKWPumpPowerLabel[0], 2, 0);
    circulation->addWidget(EKWPumpPowerText[0], 2, 1);
    circulation->addWidget(EKWPumpPowerUnitsLabel[0], 2, 2);
    // Stretching the caption and unit columns keeps the boxes at their own width in the middle of
    // the frame.
    circulation->setColumnStretch(0, 1);
    circulation->setColumnStretch(2, 1);
    inner->addWidget(EKWFrame[1]);

    auto *additional = new QGridLayout(EKWFrame[2]);
    additional->addWidget(EKWPumpPowerLabel[2], 0, 0);
    additional->addWidget(EKWPumpPowerText[2], 0, 1);
    additional->addWidget(EKWPumpPowerUnitsLabel[2], 0, 2);
    additional->setColumnStretch(0, 1);
    additional->setColumnStretch(2, 1);
    inner->addWidget(EKWFrame[2]);

    if (m_tower) {
        for (int i = 0; i < 2; ++i)
            EKWCoolingTowerLabel[i] = newLabel(controlName("EKWCoolingTowerLabel", i), Qt::AlignCenter);
        // Columns 1–2 hold the tower pump and 3–4 the tower fan under the two headings; rows run
        // shaft power, efficiency, input power, so box 4 sits over efficiency 1 over box 3, and
        // box 6 over efficiency 2 over box 5.
        auto *tower = new QGridLayout(EKWFrame[3]);
        tower->addWidget(EKWCoolingTowerLabel[0], 0, 1, 1, 2);
        tower->addWidget(EKWCoolingTowerLabel[1], 0, 3, 1, 2);
        tower->addWidget(EKWPumpPowerLabel[3], 1, 0);
        tower->addWidget(EKWPumpPowerText[4], 1, 1);
        tower->addWidget(EKWPumpPowerUnitsLabel[4], 1, 2);
        tower->addWidget(EKWPumpPowerText[6], 1, 3);
        tower->addWidget(EKWPumpPowerUnitsLabel[6], 1, 4);
        tower->addWidget(EKWPumpEfficiencyLabel[3], 2, 0);
        tower->addWidget(EKWPumpEfficiencyText[1], 2, 1);
        tower->addWidget(EKWPumpEfficiencyLabel[2], 2, 2);
        tower->addWidget(EKWPumpEfficiencyText[2], 2, 3);
        tower->addWidget(EKWPumpEfficiencyLabel[4], 2, 4);
        tower->addWidget(EKWPumpPowerLabel[4], 3, 0);
        tower->addWidget(EKWPumpPowerText[3], 3, 1);
        tower->addWidget(EKWPumpPowerUnitsLabel[3], 3, 2);
        tower->addWidget(EKWPumpPowerText[5], 3, 3);
        tower->addWidget(EKWPumpPowerUnitsLabel[5], 3, 4);
        tower->setColumnStretch(0, 1);
        inner->addWidget(EKWFrame[3]);
    }

    EKWPumpPowerCommand = named(new QPushButton, QStringLiteral("EKWPumpPowerCommand"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(EKWPumpPowerCommand);
    inner->addLayout(buttons);
    v->addStretch(1);

    // The read-only input boxes are connected too; powerChanged exempts them from the range check.
    for (int i = 0; i < powers; ++i) {
        connect(EKWPumpPowerText[std::size_t(i)], &QLineEdit::textChanged, this,
                [this, i] { run([this, i] { powerChanged(i); }); });
        EKWPumpPowerText[std::size_t(i)]->installEventFilter(this);
    }
    for (int i = 0; i < efficiencies; ++i) {
        connect(EKWPumpEfficiencyText[std::size_t(i)], &QLineEdit::textChanged, this,
                [this, i] { run([this, i] { efficiencyChanged(i); }); });
        EKWPumpEfficiencyText[std::size_t(i)]->installEventFilter(this);
    }
    connect(EKWPumpPowerCommand, &QPushButton::clicked, this, [this] {
        run([this] {
            // mainWindow() may give null, in which case the click does nothing.
            if (Quenlo *main = mainWindow())
                main->mnupumpPowerCalc_Click();
        });
    });
}

QString PumpPowerPage::powerShown(int i) const
{
    const double kw = m_rec.power[static_cast<std::size_t>(i)];
    // Only shaft powers in English units are converted, kW divided by kKwPerHorsepower to show hP;
    // every other power, and every power in metric, shows its stored kW; all with one decimal.
    return fmt(isShaftPower(i) && !metric() ? kw / units::kKwPerHorsepower : kw, u"###0.0");
}

void PumpPowerPage::showCaptions()
{
    // Frames 0 and 2 share id 2601; units labels 0 and 2 get 2605 here once and for all, while the
    // shaft power unit labels (1, 4, 6) are set by showUnits for the window's units.
    std::vector<std::pair<QWidget *, int>> captions = {
        {EKWFrame[0], 2601},
        {EKWFrame[1], 2602},
        {EKWFrame[2], 2601},
        {EKWPumpPowerLabel[0], 2607},
        {EKWPumpPowerLabel[1], 2608},
        {EKWPumpPowerLabel[2], 2604},
        {EKWPumpEfficiencyLabel[0], 2609},
        {EKWPumpPowerUnitsLabel[0], 2605},
        {EKWPumpPowerUnitsLabel[2], 2605},
        {EKWPumpPowerCommand, 5155},
    };
    if (m_tower) {
        captions.insert(captions.end(),
                        {
                            {EKWFrame[3], 2140},
                            {EKWPumpPowerLabel[4], 2607},
                            {EKWPumpPowerUnitsLabel[3], 2605},
                            {EKWPumpPowerUnitsLabel[5], 2605},
                            {EKWCoolingTowerLabel[0], 4246},
                            {EKWCoolingTowerLabel[1], 2620},
                        });
        // These two labels are set directly with a colon appended rather than through
        // setControlCaption.
        EKWPumpPowerLabel[3]->setText(localText(4236) + u':');
        EKWPumpEfficiencyLabel[3]->setText(localText(2621) + u':');
    }
    for (const auto &[control, id] : captions)
        setControlCaption(control, localText(id));

    // The derived boxes show the stored input powers too, so that what a file holds is
    // what the page shows.
    for (std::size_t i = 0; i < EKWPumpPowerText.size(); ++i)
        if (!isShaftPower(static_cast<int>(i)))
            writeText(EKWPumpPowerText[i], powerShown(static_cast<int>(i)));
    // Efficiencies show as whole percent.
    for (std::size_t i = 0; i < EKWPumpEfficiencyText.size(); ++i)
        writeText(EKWPumpEfficiencyText[i], fmt(m_rec.efficiency[i], u"#0"));
}

void PumpPowerPage::showUnits()
{
    // The caption id is 2605 in metric and 2606 otherwise; the shaft boxes are rewritten from the
    // stored kW, so a unit switch never changes the record.
    const QString unit = localText(metric() ? 2605 : 2606);
    for (std::size_t i = 0; i < EKWPumpPowerText.size(); ++i) {
        if (!isShaftPower(static_cast<int>(i)))
            continue;
        EKWPumpPowerUnitsLabel[i]->setText(unit);
        writeText(EKWPumpPowerText[i], powerShown(static_cast<int>(i)));
    }
}

void PumpPowerPage::readBackShown()
{
    // As the page shows them: the input and additional powers and the efficiencies, then
    // the shaft powers, each of which gives its input power again.
    for (std::size_t i = 0; i < EKWPumpPowerText.size(); ++i)
        if (!isShaftPower(static_cast<int>(i)))
            readBack(EKWPumpPowerText[i]);
    for (QLineEdit *box : EKWPumpEfficiencyText)
        readBack(box);
    // Efficiencies are read back before the shaft powers so that the input power each shaft power
    // recomputes divides by the efficiency the page shows.
    for (std::size_t i = 0; i < EKWPumpPowerText.size(); ++i)
        if (isShaftPower(static_cast<int>(i)))
            readBack(EKWPumpPowerText[i]);
}

void PumpPowerPage::calculatePumpInputPower()
{
    const double efficiency = m_rec.efficiency[0];
    // Example: shaft 3.0 kW at 75 % gives 3.0 / 0.75 = 4.0 kW, shown "4.0"; an efficiency of 0
    // gives 0 instead of a division by zero.
    m_rec.power[0] = efficiency != 0.0 ? m_rec.power[1] / (efficiency / 100.0) : 0.0;
    proposeText(EKWPumpPowerText[0], powerShown(0));
    markStale();
}

void PumpPowerPage::calculateTowerInputPower(int k)
{
    // k = 0 is the tower pump (input 3, shaft 4, efficiency 1), k = 1 the tower fan (input 5,
    // shaft 6, efficiency 2); the shaft power is always the index after its input.
    const auto input = static_cast<std::size_t>(2 * k + 3);
    const double efficiency = m_rec.efficiency[static_cast<std::size_t>(k + 1)];
    m_rec.power[input] = efficiency != 0.0 ? m_rec.power[input + 1] / (efficiency / 100.0) : 0.0;
    proposeText(EKWPumpPowerText[input], powerShown(static_cast<int>(input)));
    markStale();
}

void PumpPowerPage::recomputeInputPower(int efficiency)
{
    // The efficiency index picks the input power: 0 the circulation pumps, 1 and 2 the tower's k =
    // 0 and k = 1.
    if (efficiency == 0)
        calculatePumpInputPower();
    else
        calculateTowerInputPower(efficiency - 1);
}

void PumpPowerPage::efficiencyChanged(int i)
{
    // Writes made by the page under settingUnits are not entries and change nothing.
    if (settingUnits())
        return;
    double &efficiency = m_rec.efficiency[static_cast<std::size_t>(i)];
    QLineEdit *box = EKWPumpEfficiencyText[static_cast<std::size_t>(i)];
    const ParsedNumber typed = parseNumber(box->text());
    if (typed.status == ParseStatus::NotANumber) {
        efficiency = 0.0; // repaired when the box loses the focus
        return;
    }
    // Any other status that is not ok leaves the stored efficiency as it was.
    if (!typed.ok())
        return;
    efficiency = typed.value;
    // Any value outside 0 to 100, negative ones included, becomes 100: typing 150 stores 100 and
    // puts "100" in the box.
    if (efficiency < 0.0 || efficiency > 100.0) {
        efficiency = 100.0;
        proposeText(box, fmt(100.0, u"#0"));
    }
    // A typed 0 leaves the input power alone until the box loses focus, where efficiencyLostFocus
    // turns it into 100.
    if (efficiency != 0.0)
        recomputeInputPower(i);
    markStale();
}

void PumpPowerPage::efficiencyLostFocus(int i)
{
    double &efficiency = m_rec.efficiency[static_cast<std::size_t>(i)];
    // A zero here comes from an empty, non-number or typed 0 entry and becomes 100 %; the input
    // power is recomputed in every case, so leaving the box always brings the derived value in
    // line.
    if (efficiency == 0.0) {
        efficiency = 100.0;
        proposeText(EKWPumpEfficiencyText[static_cast<std::size_t>(i)], fmt(100.0, u"#0"));
    }
    recomputeInputPower(i);
}

void PumpPowerPage::powerChanged(int i)
{
    // A unit switch or a file shown changes no stored power: the input powers stay as
    // stored too (recomputed here, they would lose what their boxes read back).
    if (settingUnits())
        return;
    double &power = m_rec.power[static_cast<std::size_t>(i)];
    QLineEdit *box = EKWPumpPowerText[static_cast<std::size_t>(i)];
    const ParsedNumber typed = parseNumber(box->text());
    if (typed.status == ParseStatus::NotANumber) {
        power = 0.0;
        return;
    }
    if (!typed.ok())
        return;
    // The record holds kW: a shaft power typed in hP is multiplied by kKwPerHorsepower, so the
    // 10000 limit below applies to the converted kW.
    power = isShaftPower(i) && !metric() ? typed.value * units::kKwPerHorsepower : typed.value;
    // An input power is the page's own (its box takes no typing): it is stored as shown,
    // also above 10000 kW.
    if (!isInputPower(i) && (power < 0.0 || power > 10000.0)) {
        // An out-of-range shaft or additional power falls to 0, shown as "0.0": typing 12000 in a
        // kW box stores 0.
        power = 0.0;
        proposeText(box, fmt(0.0, u"###0.0"));
    }
    // Results go stale before the recomputation; i / 2 - 2 maps box 4 to the tower pump (k = 0)
    // and box 6 to the fan (k = 1).
    markStale();
    // A shaft power gives its input power again.
    if (i == 1 && power >= 0.0)
        calculatePumpInputPower();
    else if ((i == 4 || i == 6) && power >= 0.0)
        calculateTowerInputPower(i / 2 - 2);
}

void PumpPowerPage::powerLostFocus(int i)
{
    // Only a stored 0 is touched: the box is rewritten as "0.0", which also replaces text that did
    // not parse, and a shaft power's input power is recomputed from it.
    if (m_rec.power[static_cast<std::size_t>(i)] != 0.0)
        return;
    proposeText(EKWPumpPowerText[static_cast<std::size_t>(i)], fmt(0.0, u"###0.0"));
    if (i == 1)
        calculatePumpInputPower();
    else if (i == 4 || i == 6)
        calculateTowerInputPower(i / 2 - 2);
}

bool PumpPowerPage::eventFilter(QObject *watched, QEvent *event)
{
    // Focus loss on any power or efficiency box runs its repair; the event is always passed on to
    // DesignPage::eventFilter, whose result is returned.
    if (event->type() == QEvent::FocusOut) {
        for (std::size_t i = 0; i < EKWPumpPowerText.size(); ++i)
            if (watched == EKWPumpPowerText[i])
                run([this, i] { powerLostFocus(static_cast<int>(i)); });
        for (std::size_t i = 0; i < EKWPumpEfficiencyText.size(); ++i)
            if (watched == EKWPumpEfficiencyText[i])
                run([this, i] { efficiencyLostFocus(static_cast<int>(i)); });
    }
    return DesignPage::eventFilter(watched, event);
}

} // namespace quenlo
