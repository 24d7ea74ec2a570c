/*
 * Drives the optional cooling tower frame of a design window's Calculate page and keeps the
 * window's HybridTowerState in step with it. The state is stored in English units; showValues
 * converts it for display, and upDownChanged converts each step back before passing it to
 * condenserCapacityChanged, coolingRangeChanged or towerFlowChanged, then shows the state they
 * return. A slider move stores the share and runs the window's Calculate with m_running set. Every
 * value the panel writes to its own controls goes through a QSignalBlocker or the settingUnits
 * scope, so the change handlers react only to the user.
 */
#include "design/common/towerPanel.h"

#include "design/common/resultsFrame.h"
#include "engine/units.h"
#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace quenlo {

namespace {

// Indexes both kRows and m_rows. The first three rows also index m_upDowns; Hours has no up-down.
enum Row { Capacity, Range, Flow, Hours };

// Per row: the label objectName stem, the up-down's objectName (null for none), the up-down's
// maximum, and the caption text ids for English and metric.
struct RowSpec
{
    const char *name;
    const char *upDown;
    int maximum;
    int englishCaption;
    int metricCaption;
};

constexpr RowSpec kRows[] = {
    {"CACondenserCapacityLabel", "CACondenserCapacityUpDown", 10000, 2143, 2142},
    {"CACoolingTowerRangeLabel", "CACoolingRangeUpDown", 50, 2147, 2146},
    {"CACoolingTowerFlowRateLabel", "CACoolingTowerFlowRateUpDown", 100000, 2145, 2144},
    {"CACoolingTowerHoursLabel", nullptr, 0, 2148, 2148},
};

} // namespace

HybridTowerPanel::HybridTowerPanel(DesignWindow &window, HybridTowerState &tower, std::function<TowerContext()> context,
                                   std::function<void()> calculate)
    : DesignPage(window, QStringLiteral("CAHybridPanel"), {}), m_tower(tower), m_context(std::move(context)),
      m_calculate(std::move(calculate))
{
    // With no margins, the frame lines up with the results frame above it on the page.
    pageLayout()->setContentsMargins(0, 0, 0, 0);
    CAHybridFrame = named(new QGroupBox, QStringLiteral("CAHybridFrame"));
    pageLayout()->addWidget(CAHybridFrame);
    auto *h = new QGridLayout(CAHybridFrame);
    h->setVerticalSpacing(2);
    // Element 1 is the slider's caption on the left; element 0 is the percentage on the right,
    // sized so that "100 %" fits.
    CAPercentHybridLabel[1] = newLabel(controlName("CAPercentHybridLabel", 1));
    CAPercentHybridLabel[0] = newLabel(controlName("CAPercentHybridLabel", 0), Qt::AlignRight | Qt::AlignVCenter);
    CAPercentHybridLabel[0]->setMinimumWidth(40);
    CAHybridSlider = named(new QSlider(Qt::Horizontal), controlName("CAHybridSlider", 0));
    CAHybridSlider->setRange(0, 100);
    CAHybridSlider->setTracking(false); // one calculation when the slider is let go
    CAHybridSlider->setPageStep(5);
    h->addWidget(CAPercentHybridLabel[1], 0, 0);
    h->addWidget(CAHybridSlider, 0, 1);
    // Spanning columns 2 and 3 puts the percentage above both the value column and the up-down
    // column of the rows below.
    h->addWidget(CAPercentHybridLabel[0], 0, 2, 1, 2);
    // Grid row 0 holds the slider, so table row r goes in grid row r + 1. The caption spans
    // columns 0 and 1, the value sits in column 2 and the up-down in column 3.
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        auto &labels = m_rows[r];
        labels[2] = newLabel(controlName(kRows[r].name, 2), Qt::AlignRight | Qt::AlignVCenter);
        labels[0] = newLabel(controlName(kRows[r].name, 0), Qt::AlignRight | Qt::AlignVCenter);
        labels[0]->setMinimumWidth(60);
        const int row = static_cast<int>(r) + 1;
        h->addWidget(labels[2], row, 0, 1, 2);
        h->addWidget(labels[0], row, 2);
        if (kRows[r].upDown) {
            QSpinBox *upDown = newUpDown(QString::fromLatin1(kRows[r].upDown), 0, kRows[r].maximum);
            m_upDowns[r] = upDown;
            h->addWidget(upDown, row, 3);
            // The row index is captured by value, so each up-down reports its own row to
            // upDownChanged.
            const int which = static_cast<int>(r);
            connect(upDown, &QSpinBox::valueChanged, this,
                    [this, which](int value) { run([this, which, value] { upDownChanged(which, value); }); });
        }
    }
    // Only the slider's column stretches, so widening the window widens the slider.
    h->setColumnStretch(1, 1);
    connect(CAHybridSlider, &QSlider::valueChanged, this,
            [this](int value) { run([this, value] { sliderChanged(value); }); });
}

// Order matters: the slider is set under a blocker and the settingUnits scope so it starts no
// Calculate. The minimums are set before showValues, so the values written next are not raised to
// a minimum left over from the other unit system.
void HybridTowerPanel::showAll(double coolingRise)
{
    const bool m = metric();
    CAHybridFrame->setTitle(localText(2140));
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        m_rows[r][2]->setText(localText(m ? kRows[r].metricCaption : kRows[r].englishCaption) + u':');
    {
        SettingUnitsScope guard(settingUnits());
        const QSignalBlocker block(CAHybridSlider);
        CAHybridSlider->setValue(m_tower.hybridPercent);
        CAPercentHybridLabel[0]->setText(QString::number(m_tower.hybridPercent) + QStringLiteral(" %"));
        CAPercentHybridLabel[1]->setText(localText(2141));
    }
    // The smallest settings first, in the units about to show, so no value is clamped by
    // the other unit system's limit.
    const double rise = m ? units::toKelvinDifference(coolingRise) : coolingRise;
    // A negative rise (outlet below inlet) gives a minimum of 0. For example, a rise of 10 °F
    // shows as about 5.6 K in metric before it is made a whole number.
    setUpDownMinimum(m_upDowns[Range], std::max(rise, 0.0));
    setUpDownMinimum(m_upDowns[Capacity], m_tower.condenserCapacitySetting * (m ? units::kKwPerKbtuh : 1.0));
    showValues();
}

// Capacity is shown in kW or kBtu/h, flow in litres or gallons, and range in K or °F difference.
// Hours have no metric form.
void HybridTowerPanel::showValues()
{
    const bool m = metric();
    const double capacity = m_tower.condenserCapacity * (m ? units::kKwPerKbtuh : 1.0);
    const double flow = m_tower.towerFlowRate * (m ? units::kLitresPerGallon : 1.0);
    const double range = m ? units::toKelvinDifference(m_tower.coolingRange) : m_tower.coolingRange;
    m_rows[Capacity][0]->setText(fmt(capacity, u"###0.0"));
    m_rows[Flow][0]->setText(fmt(flow, u"###0.0"));
    m_rows[Range][0]->setText(fmt(range, u"###0.0"));
    m_rows[Hours][0]->setText(fmt(m_tower.towerHours, u"####0"));

    // The next click of an up-down steps from the value its label shows.
    const double shown[] = {capacity, range, flow};
    // The shown array follows the Row order, so shown[r] matches m_upDowns[r].
    for (std::size_t r = 0; r < m_upDowns.size(); ++r) {
        const QSignalBlocker block(m_upDowns[r]);
        m_upDowns[r]->setValue(wholeNumber(shown[r]));
    }
}

// Only stores the sizing; the caller shows it later. The capacity's minimum is raised only when
// the sizing says it limits the control.
void HybridTowerPanel::takeSizing(const HybridTowerSizing &sizing)
{
    m_tower.condenserCapacity = sizing.condenserCapacity;
    m_tower.towerHours = sizing.towerHours;
    m_tower.condenserCapacitySetting = sizing.condenserCapacityLimit;
    m_tower.towerFlowRate = sizing.towerFlow;
    if (sizing.limitsControl)
        setUpDownMinimum(m_upDowns[Capacity], m_tower.condenserCapacitySetting * (metric() ? units::kKwPerKbtuh : 1.0));
}

// Clears the share and the tower's values in the state itself, not only on screen, so the
// following Calculate sees no tower.
void HybridTowerPanel::resetShare()
{
    m_tower.hybridPercent = 0;
    {
        const QSignalBlocker block(CAHybridSlider);
        CAHybridSlider->setValue(0);
    }
    CAPercentHybridLabel[0]->setText(QStringLiteral("0 %"));
    // No share, no tower: its values and the capacity's smallest setting go with the share,
    // the minimum first so the up-down can take the value 0.
    m_tower.condenserCapacitySetting = 0;
    m_tower.condenserCapacity = 0;
    m_tower.towerFlowRate = 0;
    m_tower.towerHours = 0;
    setUpDownMinimum(m_upDowns[Capacity], 0);
    SettingUnitsScope guard(settingUnits());
    showValues();
}

// While a slider's Calculate runs, a heating-governs result keeps the controls enabled, so the
// user can move the share back.
void HybridTowerPanel::showGoverning(bool cooling)
{
    if (!cooling && m_running)
        return;
    CAHybridSlider->setEnabled(cooling);
    const QColor colour = cooling ? QColor(Qt::black) : ResultsFrame::greyColour();
    setTextColour(CAHybridFrame, colour);
    for (QLabel *label : CAPercentHybridLabel)
        setTextColour(label, colour);
    for (const auto &labels : m_rows) {
        setTextColour(labels[0], colour);
        setTextColour(labels[2], colour);
    }
}

// Ignores changes made under settingUnits.
void HybridTowerPanel::sliderChanged(int value)
{
    if (settingUnits())
        return;
    // A second change while m_running is set only restores the stored share; it neither stores a
    // new share nor calculates again.
    if (m_running) {
        // The running calculation moved the slider: only put the share back.
        const QSignalBlocker block(CAHybridSlider);
        CAHybridSlider->setValue(m_tower.hybridPercent);
        return;
    }
    m_tower.hybridPercent = value;
    CAPercentHybridLabel[0]->setText(QString::number(value) + QStringLiteral(" %"));
    m_running = true;
    // Clears m_running on every exit from this function, including an exception thrown by
    // m_calculate.
    struct Off
    {
        bool &flag;
        ~Off() { flag = false; }
    } off{m_running};
    m_calculate();
}

// The value label shows the up-down's number at once, before the state is recomputed and
// showValues rewrites it with formatting.
void HybridTowerPanel::upDownChanged(int which, int value)
{
    if (settingUnits())
        return;
    const bool m = metric();
    m_rows[static_cast<std::size_t>(which)][0]->setText(QString::number(value));
    // The context is read at each step, so it reflects the latest Calculate.
    const TowerContext ctx = m_context();
    switch (which) {
    case Capacity:
        // The capacity's minimum is set again from the sized setting before the step is applied,
        // so the up-down cannot go below it.
        setUpDownMinimum(m_upDowns[Capacity], m_tower.condenserCapacitySetting * (m ? units::kKwPerKbtuh : 1.0));
        m_tower = condenserCapacityChanged(m_tower, ctx, m ? value / units::kKwPerKbtuh : value);
        break;
    case Range:
        m_tower = coolingRangeChanged(m_tower, ctx, m ? units::toFahrenheitDifference(value) : value);
        break;
    // Only the Flow row reaches this case, because Hours has no up-down connected.
    default:
        m_tower = towerFlowChanged(m_tower, ctx, m ? value / units::kLitresPerGallon : value);
        break;
    }
    showValues();
}

// The minimum is made a whole number and capped at the maximum, so a setting above the range
// cannot push the minimum past the maximum. For example, a sized capacity of 12000 gives a minimum
// of 10000 on the capacity up-down.
void HybridTowerPanel::setUpDownMinimum(QSpinBox *upDown, double minimum)
{
    SettingUnitsScope guard(settingUnits());
    const QSignalBlocker block(upDown);
    upDown->setMinimum(std::min(wholeNumber(minimum), upDown->maximum()));
}

} // namespace quenlo
