#pragma once
// The circulation pump power calculator: shaft power from head, flow and efficiency, in
// horsepower or kilowatts. The result is only shown.

#include "shell/MetricForm.h"
#include "tools/calculatorWindow.h"
#include "tools_core/calculators.h"

#include <array>

namespace quenlo {

class frmPumpPowerCalc final : public CalculatorWindow, public MetricForm
{
public:
    explicit frmPumpPowerCalc(Quenlo &main, QWidget *parent = nullptr);

    QString formName() const override { return objectName(); }
    bool MetricCheck() const override { return metricCheckValue(); }
    void setMetricCheck(bool on) override { setMetricCheckValue(on); }
    void MetricCheck_Click() override { runUnitSwitch(); }

    // The values held, in English units: 0 power (hp), 1 head (ft), 2 flow (gpm),
    // 3 efficiency (%).
    double value(int box) const;
    // Close (0).
    void cmdPumpPowerCalc_Click(int index);

protected:
    void ShowUnits() override;

private:
    double &held(int box);
    void SetDefaultValues();
    void SetCaptions();
    void CalculatePumpPower();
    void txtPumpPowerCalc_Change(int index);
    void txtPumpPowerCalc_LostFocus(int index);
    void showValue(int index);

    double m_pumpPower = 1.0;
    PumpPowerInput m_input;
    QPushButton *m_close = nullptr;
};

} // namespace quenlo
