/*
 * Builds the soil page: ground temperature, thermal conductivity and thermal diffusivity boxes
 * over a record the page edits in place, plus one or more buttons that call into the main window.
 * Each box has a rule in m_rules, indexed by the Box enum, and the shared DesignPage helpers do
 * the work: pageShownText and writeText to show a stored value in the window's units, takeEntry on
 * each text change, replaceZero or freezingRepaired on focus loss. stored() and numberBox() map a
 * Box index to its record field and its line edit, so all three boxes go through the same path.
 */
#include "design/common/soilPage.h"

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

// The number boxes in the order of m_rules.
enum Box { GroundTemp, Conductivity, Diffusivity };

// Each pair converts one box between its stored value and metric and must stay the other's
// inverse, or a value shown in metric and read back would drift; the conductivity and diffusivity
// pairs divide and multiply by the same constant.
double fToC(double v) { return units::toCelsius(v); }
double cToF(double v) { return units::toFahrenheit(v); }
double conductivityToMetric(double v) { return v / units::kResistanceSi; }
double conductivityFromMetric(double v) { return v * units::kResistanceSi; }
double diffusivityToMetric(double v) { return v / units::kSquareFeetPerSquareMetre; }
double diffusivityFromMetric(double v) { return v * units::kSquareFeetPerSquareMetre; }

} // namespace

// The rules follow the Box order; the slot that takes the options' conductivity and diffusivity
// replacements holds a fixed 62.0 for the ground temperature.
SoilPage::SoilPage(DesignWindow &window, SoilRecord record, std::function<void()> markStale, SoilPageOptions options)
    : DesignPage(window, QStringLiteral("SOPage"), std::move(markStale)),
      m_rec(record), m_rules{{
                         {fToC, cToF, 0, 212, 62.0, "###0.0", "###0.0", false},
                         {conductivityToMetric, conductivityFromMetric, 0, 1000, options.conductivityReplacement,
                          "###0.00", "###0.00", false},
                         {diffusivityToMetric, diffusivityFromMetric, 0, 1000, options.diffusivityReplacement,
                          "###0.00", "###0.000", false},
                     }}
{
    QVBoxLayout *v = pageLayout();
    for (int i = 0; i < 3; ++i)
        SOFrame[i] = named(new QGroupBox, controlName("SOFrame", i));
    v->addWidget(SOFrame[0]);
    auto *inner = new QVBoxLayout(SOFrame[0]);
    // m_column holds the two property frames inside frame 0; the button row goes under it in the
    // same inner layout.
    m_column = new QVBoxLayout;
    inner->addLayout(m_column);

    auto *temp = new QGridLayout(SOFrame[1]);
    SOGroundTempLabel = newLabel(QStringLiteral("SOGroundTempLabel"), Qt::AlignRight | Qt::AlignVCenter);
    SOGroundTempText = newBox(QStringLiteral("SOGroundTempText"));
    SOGroundTempUnitsLabel = newLabel(QStringLiteral("SOGroundTempUnitsLabel"));
    temp->addWidget(SOGroundTempLabel, 0, 0);
    temp->addWidget(SOGroundTempText, 0, 1);
    temp->addWidget(SOGroundTempUnitsLabel, 0, 2);
    temp->setColumnStretch(0, 1);
    temp->setColumnStretch(2, 1);
    m_column->addWidget(SOFrame[1]);

    auto *props = new QGridLayout(SOFrame[2]);
    SOThermalConductivityLabel
        = newLabel(QStringLiteral("SOThermalConductivityLabel"), Qt::AlignRight | Qt::AlignVCenter);
    SOThermalConductivityText = newBox(QStringLiteral("SOThermalConductivityText"));
    SOThermalConductivityUnitsLabel = newLabel(QStringLiteral("SOThermalConductivityUnitsLabel"));
    SOThermalDiffusivityLabel
        = newLabel(QStringLiteral("SOThermalDiffusivityLabel"), Qt::AlignRight | Qt::AlignVCenter);
    SOThermalDiffusivityText = newBox(QStringLiteral("SOThermalDiffusivityText"));
    SOThermalDiffusivityUnitsLabel = newLabel(QStringLiteral("SOThermalDiffusivityUnitsLabel"));
    props->addWidget(SOThermalConductivityLabel, 0, 0);
    props->addWidget(SOThermalConductivityText, 0, 1);
    props->addWidget(SOThermalConductivityUnitsLabel, 0, 2);
    props->addWidget(SOThermalDiffusivityLabel, 1, 0);
    props->addWidget(SOThermalDiffusivityText, 1, 1);
    props->addWidget(SOThermalDiffusivityUnitsLabel, 1, 2);
    props->setColumnStretch(0, 1);
    props->setColumnStretch(2, 1);
    m_column->addWidget(SOFrame[2]);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // At least one button is made even for a commandCount of 0 or less, since showCaptions always
    // captions SOSoilCommand[0]; each button passes its index to commandClicked.
    for (int i = 0; i < std::max(options.commandCount, 1); ++i) {
        auto *command = named(new QPushButton, controlName("SOSoilCommand", i));
        SOSoilCommand.push_back(command);
        buttons->addWidget(command);
        connect(command, &QPushButton::clicked, this, [this, i] { run([this, i] { commandClicked(i); }); });
    }
    inner->addLayout(buttons);
    v->addStretch(1);

    // The array order matches the Box enum, so index i is both the rule index and the handler
    // argument.
    const std::array<QLineEdit *, 3> boxes{SOGroundTempText, SOThermalConductivityText, SOThermalDiffusivityText};
    for (int i = 0; i < 3; ++i) {
        connect(boxes[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { run([this, i] { boxChanged(i); }); });
        boxes[std::size_t(i)]->installEventFilter(this);
    }
}

void SoilPage::showCaptions()
{
    SOFrame[0]->setTitle(localText(2301));
    SOFrame[1]->setTitle(localText(2302));
    SOGroundTempLabel->setText(localText(2303));
    SOFrame[2]->setTitle(localText(2304));
    // Both property captions get a colon appended to their text; the second button is captioned
    // only when it exists.
    SOThermalConductivityLabel->setText(localText(2445) + u':');
    SOSoilCommand[0]->setText(localText(2311));
    if (SOSoilCommand.size() > 1)
        SOSoilCommand[1]->setText(localText(1037));
    SOThermalDiffusivityLabel->setText(localText(5139) + u':');
}

void SoilPage::showValues()
{
    // Shown and read in the window's own unit system.
    SettingUnitsScope guard(settingUnits());
    // SettingUnitsScope keeps settingUnits set until return, covering the unit labels and all
    // three box writes.
    const bool m = metric();
    // Each unit label takes the metric id or the English id, e.g. 2205 or 2206 for the ground
    // temperature.
    SOGroundTempUnitsLabel->setText(localText(m ? 2205 : 2206));
    SOThermalConductivityUnitsLabel->setText(localText(m ? 2306 : 2428));
    SOThermalDiffusivityUnitsLabel->setText(localText(m ? 2309 : 2310));
    for (int b = GroundTemp; b <= Diffusivity; ++b)
        writeBox(b);
}

double &SoilPage::stored(int box)
{
    switch (box) {
    case GroundTemp:
        return m_rec.groundTemp;
    case Conductivity:
        return m_rec.soilConductivity;
    // Any box other than GroundTemp and Conductivity falls to the diffusivity field; the reference
    // points into the record, so writes through it change the window's values.
    default:
        return m_rec.soilDiffusivity;
    }
}

QLineEdit *SoilPage::numberBox(int box) const
{
    QLineEdit *const edits[] = {SOGroundTempText, SOThermalConductivityText, SOThermalDiffusivityText};
    // No range check: box must be 0, 1 or 2.
    return edits[box];
}

void SoilPage::writeBox(int box)
{
    writeText(numberBox(box), pageShownText(m_rules[static_cast<std::size_t>(box)], stored(box), metric()));
}

void SoilPage::readBackShown()
{
    for (int b = GroundTemp; b <= Diffusivity; ++b)
        readBack(numberBox(b));
}

// Each text change hands takeEntry the box's rule, its edit and its record field by reference.
void SoilPage::boxChanged(int box) { takeEntry(m_rules[static_cast<std::size_t>(box)], numberBox(box), stored(box)); }

void SoilPage::groundTempLostFocus()
{
    double &t = m_rec.groundTemp;
    // Only a stored 32 or 0 is looked at again; any other temperature stays and its box is not
    // rewritten.
    if (t != 32.0 && t != 0.0)
        return;
    // freezingRepaired also gets the box text and m_leadingNumber; the results go stale only if it
    // changes the value, but the box is rewritten either way.
    const double repaired = freezingRepaired(t, SOGroundTempText->text(), m_leadingNumber);
    if (repaired != t)
        markStale();
    t = repaired;
    writeBox(GroundTemp);
}

void SoilPage::zeroLostFocus(int box)
{
    // Conductivity and diffusivity use the common zero repair with their own rule.
    replaceZero(m_rules[static_cast<std::size_t>(box)], numberBox(box), stored(box));
}

void SoilPage::commandClicked(int index)
{
    Quenlo *main = mainWindow();
    if (!main)
        return;
    // Buttons 0 and 2 both call SoilProperties_Click and button 1 calls mnuDiffCalc_Click; any
    // other index does nothing.
    if (index == 0 || index == 2)
        main->SoilProperties_Click();
    else if (index == 1)
        main->mnuDiffCalc_Click();
}

bool SoilPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Ground temperature has its own freezing repair, the other two share zeroLostFocus; the
        // event is always passed on to DesignPage::eventFilter.
        if (watched == SOGroundTempText)
            run([this] { groundTempLostFocus(); });
        else if (watched == SOThermalConductivityText)
            run([this] { zeroLostFocus(Conductivity); });
        else if (watched == SOThermalDiffusivityText)
            run([this] { zeroLostFocus(Diffusivity); });
    }
    return DesignPage::eventFilter(watched, event);
}

} // namespace quenlo
