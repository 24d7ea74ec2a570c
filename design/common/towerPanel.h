#pragma once
// The optional cooling tower of a design window's Calculate page (frame CAHybridFrame):
// the slider that hands a share of the cooling peak to the tower (CAHybridSlider_0), the
// condenser capacity, cooling range and tower flow with their up-downs, and the tower's
// annual hours.
//
//   HybridTowerPanel(window, tower, context, calculate)
//     tower      the window's tower settings (English units); they must outlive the panel.
//     context    what the up-downs read from the last Calculate (designCore.h).
//     calculate  the window's Calculate; the slider runs it with running() true.
//
// Values show in the window's unit system; the up-downs step from the value shown and
// never below the sized capacity or the design's own cooling range.

#include "design/common/designCore.h"
#include "design/common/designPage.h"

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace quenlo {

class HybridTowerPanel : public DesignPage
{
public:
    HybridTowerPanel(DesignWindow &window, HybridTowerState &tower, std::function<TowerContext()> context,
                     std::function<void()> calculate);

    // A Calculate started by the slider is running.
    bool running() const { return m_running; }
    // The captions, the slider's share, the values and the up-downs' smallest settings;
    // coolingRise: the design's cooling outlet minus inlet (°F difference).
    void showAll(double coolingRise);
    // The values and the up-downs' positions.
    void showValues();
    // The tower sized by a slider's Calculate.
    void takeSizing(const HybridTowerSizing &sizing);
    // The button's Calculate: no share, no tower (the slider moves without a Calculate).
    void resetShare();
    // Cooling governs: the tower can take a share. Otherwise the controls grey out, except
    // during a slider's Calculate, so that the share can be moved back.
    void showGoverning(bool cooling);

private:
    void sliderChanged(int value);
    void upDownChanged(int which, int value);
    void setUpDownMinimum(QSpinBox *upDown, double minimum);

    HybridTowerState &m_tower;
    std::function<TowerContext()> m_context;
    std::function<void()> m_calculate;
    bool m_running = false;

    QGroupBox *CAHybridFrame = nullptr;
    QSlider *CAHybridSlider = nullptr;
    std::array<QLabel *, 2> CAPercentHybridLabel{};
    // Rows: 0 condenser capacity, 1 cooling range, 2 tower flow, 3 hours; value in element
    // 0, caption in element 2 (objectNames ..._0 and ..._2).
    std::array<std::array<QLabel *, 3>, 4> m_rows{};
    // Up-downs of rows 0 to 2.
    std::array<QSpinBox *, 3> m_upDowns{};
};

} // namespace quenlo
