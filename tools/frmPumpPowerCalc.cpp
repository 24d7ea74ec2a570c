#include "tools/frmPumpPowerCalc.h"

#include "platform/numbers.h"
#include "shell/Quenlo.h"
#include "shell/localUi.h"
#include "shell/widgetHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quenlo {

namespace {

// Caption (with what follows it), unit texts English and metric (0: the designed "%"),
// and the start value a box takes back when it is left holding zero (none for the result).
struct PumpPowerRow
{
    int caption;
    const char *captionEnd;
    int englishUnits;
    int metricUnits;
    double restoreOnLeave;
};
constexpr PumpPowerRow kRows[kPumpPowerBoxCount] = {
    {5156, ":", 2606, 2605, 0.0},
    {5157, ":", 3411, 3410, 50.0},
    {3213, "", 3215, 3214, 100.0}, // the text carries its colon
    {5158, ":", 0, 0, 80.0},
};

} // namespace

frmPumpPowerCalc::frmPumpPowerCalc(Quenlo &main, QWidget *parent)
    : CalculatorWindow(main, QStringLiteral("frmPumpPowerCalc"), 5155, QSize(370, 280), {0.05, 0.15})
{
    setParent(parent);
    frame()->setObjectName(QStringLiteral("fraPumpPowerCalc"));
    addResultRows(
        kPumpPowerBoxCount, "lblPumpPowerCalc", "txtPumpPowerCalc", "lblPumpPowerCalcUnits",
        [this](int i) { txtPumpPowerCalc_Change(i); }, [this](int i) { txtPumpPowerCalc_LostFocus(i); });
    m_close = newButton(controlName("cmdPumpPowerCalc", 0), [this] { cmdPumpPowerCalc_Click(0); });
    addButtonRow(m_close, nullptr, {m_close});
    applyLocalFonts(this);

    SettingUnitsScope guard(m_settingValues);
    SetDefaultValues();
    SetCaptions();
    ShowUnits();
    CalculatePumpPower();
}

double &frmPumpPowerCalc::held(int box)
{
    switch (box) {
    case PumpResult:
        return m_pumpPower;
    case PumpHead:
        return m_input.head;
    case PumpFlow:
        return m_input.flow;
    default:
        return m_input.efficiency;
    }
}

double frmPumpPowerCalc::value(int box) const { return const_cast<frmPumpPowerCalc *>(this)->held(box); }

void frmPumpPowerCalc::SetDefaultValues()
{
    m_pumpPower = 1.0;
    m_input = PumpPowerInput{};
}

void frmPumpPowerCalc::SetCaptions()
{
    frame()->setTitle(localText(5159));
    for (int i = 0; i < kPumpPowerBoxCount; ++i)
        boxLabel(i)->setText(localText(kRows[i].caption) + QLatin1String(kRows[i].captionEnd));
    m_close->setText(localText(5126));
    showValue(PumpEfficiency);
}

void frmPumpPowerCalc::showValue(int index)
{
    const double shown = metric() ? pumpPowerToMetric(index, held(index)) : held(index);
    writeBox(box(index), fmt(shown, u"###0.0"));
}

void frmPumpPowerCalc::ShowUnits()
{
    const bool m = metric();
    for (int i = 0; i < PumpEfficiency; ++i) {
        unitLabel(i)->setText(localText(m ? kRows[i].metricUnits : kRows[i].englishUnits));
        showValue(i);
    }
}

void frmPumpPowerCalc::CalculatePumpPower()
{
    const PumpPowerResult result = pumpPower(m_input);
    if (!result.ok()) {
        // The result box keeps what it showed; no infinite power is ever shown.
        showMessage(result.error);
        return;
    }
    m_pumpPower = *result.horsepower;
    showValue(PumpResult);
}

void frmPumpPowerCalc::txtPumpPowerCalc_Change(int index)
{
    const std::optional<EntryOutcome> outcome = takeEntry(index, pumpPowerEntryRule(index), held(index));
    if (!outcome)
        return;
    if (outcome->reset)
        showValue(index);
    CalculatePumpPower();
}

void frmPumpPowerCalc::txtPumpPowerCalc_LostFocus(int index)
{
    if (index != PumpResult && held(index) == 0.0) {
        held(index) = kRows[index].restoreOnLeave;
        showValue(index);
    }
    CalculatePumpPower();
}

void frmPumpPowerCalc::cmdPumpPowerCalc_Click(int index)
{
    if (index == 0)
        closeWindow();
}

} // namespace quenlo
