#pragma once
// The equivalent full-load hours calculator: the hours from twelve monthly totals and the
// peak hourly load, and the part-load factor of the peak month, which it hands to the
// main window (transferPLFm(0)). The monthly loads importer fills it and presses Calculate
// through the main window; a block of monthly values can be pasted into the month boxes.

#include "shell/EqvHoursCalcForm.h"
#include "tools/calculatorWindow.h"
#include "tools_core/calculators.h"

#include <array>

namespace quenlo {

class frmEqvHoursCalc final : public CalculatorWindow, public EqvHoursCalcForm
{
public:
    explicit frmEqvHoursCalc(Quenlo &main, QWidget *parent = nullptr);

    QString formName() const override { return objectName(); }
    bool MetricCheck() const override { return metricCheckValue(); }
    void setMetricCheck(bool on) override { setMetricCheckValue(on); }
    void MetricCheck_Click() override { runUnitSwitch(); }

    // 0 Calculate, 1 Close, 2 Clear; any other index does nothing.
    void cmdEqvHours_Click(int index) override;
    // Pastes a block of lines from the clipboard text into the months from `month` on
    // (what Ctrl+V in a month box does). False when the text holds one line only, which
    // the box takes as typed text.
    bool PasteMonthlyLoads(int month, const QString &text);

protected:
    void ShowUnits() override { ShowEqvHoursUnits(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ResetEqvHours();
    void SetEqvHoursCaptions();
    void ShowEqvHoursUnits();
    void CalculateEqvHours();
    void txtEqvHours_Change(int index);
    void txtEqvHours_LostFocus(int index);
    void txtEqvHours_Enter(int index);
    double &held(int box);
    QString hoursText() const;
    static QString zeroText();

    std::array<QLineEdit *, kEqvHoursBoxCount> m_boxes{};
    std::array<QLabel *, 15> m_labels{};
    std::array<QLabel *, 3> m_units{};
    std::array<QPushButton *, 3> m_buttons{};
};

} // namespace quenlo
