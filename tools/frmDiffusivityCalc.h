#pragma once
// The soil thermal diffusivity calculator: diffusivity from conductivity, dry specific
// heat, dry density and moisture, in English or metric units. The result is only shown.

#include "shell/MetricForm.h"
#include "tools/calculatorWindow.h"
#include "tools_core/calculators.h"

#include <array>

namespace quenlo {

class frmDiffusivityCalc final : public CalculatorWindow, public MetricForm
{
public:
    explicit frmDiffusivityCalc(Quenlo &main, QWidget *parent = nullptr);

    QString formName() const override { return objectName(); }
    bool MetricCheck() const override { return metricCheckValue(); }
    void setMetricCheck(bool on) override { setMetricCheckValue(on); }
    void MetricCheck_Click() override { runUnitSwitch(); }

    // The values held, in English units: 0 diffusivity (ft²/day), 1 conductivity,
    // 2 dry specific heat, 3 dry density, 4 moisture (%).
    double value(int box) const;
    // Close (0) or Check Soil Tables (1).
    void cmdDiffCalc_Click(int index);

protected:
    void ShowUnits() override;

private:
    double &held(int box);
    void SetDefaultValues();
    void SetCaptions();
    void CalculateDiffusivity();
    void txtDiffCalc_Change(int index);
    void txtDiffCalc_LostFocus(int index);
    // Box i rewritten after a reset, in the units shown.
    void showResetValue(int index);

    double m_diffusivity = 0.0;
    SoilSample m_soil;
    std::array<QPushButton *, 2> m_buttons{};
};

} // namespace quenlo
