#pragma once
// The Extra kW page of a design window (objectName EKWPage): the circulation pumps' shaft
// power and motor efficiency with the input power that follows, an additional power, and
// (where the window has a hybrid cooling tower) the tower pump's and fan's powers and
// motor efficiencies; the button opens the pump power calculator.
//
//   PumpPowerPage(window, record, markStale, options)
//     record     the window's own values, see PumpPowerRecord; they must outlive the page.
//     markStale  the window's markResultsStale.
//     options    withTower: the cooling tower frame (borehole, horizontal); without it
//                (surface water) the page has three powers and one efficiency box,
//                named EKWPumpEfficiencyText without an index.
//   showCaptions(), showUnits()  the captions and fixed-unit values; the shaft powers in
//                the window's units (both write under settingUnits).
//
// Powers are stored in kW, efficiencies in percent; shaft powers (1, 4, 6) show in hP in
// English units. Input powers 0, 3, 5 are derived: shaft power / (efficiency / 100), 0 for
// an efficiency of 0, stored as their boxes show them (5 hP at 85 % shows and stores 4.4).
// A unit switch or a file shown leaves every stored power as it was.

#include "design/common/designPage.h"

#include <array>
#include <span>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace quenlo {

struct PumpPowerRecord
{
    // 0 circulation input, 1 circulation shaft, 2 additional, 3 tower pump input, 4 tower
    // pump shaft, 5 tower fan input, 6 tower fan shaft (kW); 7 values with the tower, 3
    // without.
    std::span<double> power;
    // 0 circulation pumps, 1 tower pump, 2 tower fan (%); 3 values with the tower, 1
    // without.
    std::span<double> efficiency;
};

struct PumpPowerPageOptions
{
    bool withTower = true;
};

class PumpPowerPage : public DesignPage
{
public:
    PumpPowerPage(DesignWindow &window, PumpPowerRecord record, std::function<void()> markStale,
                  PumpPowerPageOptions options = {});

    virtual void showCaptions();
    virtual void showUnits();
    void readBackShown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    PumpPowerRecord &record() { return m_rec; }

private:
    static bool isShaftPower(int i) { return i == 1 || i == 4 || i == 6; }
    static bool isInputPower(int i) { return i == 0 || i == 3 || i == 5; }
    QString powerShown(int i) const;
    void calculatePumpInputPower();
    void calculateTowerInputPower(int k);
    void recomputeInputPower(int efficiency);
    void efficiencyChanged(int i);
    void efficiencyLostFocus(int i);
    void powerChanged(int i);
    void powerLostFocus(int i);

    PumpPowerRecord m_rec;
    bool m_tower = true;

    std::vector<QGroupBox *> EKWFrame;
    std::vector<QLabel *> EKWPumpPowerLabel;
    std::vector<QLineEdit *> EKWPumpPowerText;
    std::vector<QLabel *> EKWPumpPowerUnitsLabel;
    // 0 "Pump Motor Efficiency:", 3 "Motor Efficiency:"; 1, 2, 4 the "%" of the boxes.
    std::vector<QLabel *> EKWPumpEfficiencyLabel;
    std::vector<QLineEdit *> EKWPumpEfficiencyText;
    std::array<QLabel *, 2> EKWCoolingTowerLabel{};
    QPushButton *EKWPumpPowerCommand = nullptr;
};

} // namespace quenlo
