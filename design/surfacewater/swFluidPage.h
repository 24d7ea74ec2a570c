#pragma once
// The surface water window's Fluid page: the shared Fluid page with the minimum flow of
// one circuit per mode (FLFrame_4, inside the solution frame), inlet temperatures that are
// kept on the right side of the surface water when left, and a flow rate shown in red
// below 2.9 gpm per ton.
//
//   SurfaceWaterFluidPage(window, record, extra, markStale)
//     record  the fluid values every design window has (FluidRecord).
//     extra   the surface water window's own values, see SurfaceWaterFluidRecord; they
//             must outlive the page.

#include "design/common/fluidPage.h"
#include "engine/modCalculations.h"

namespace quenlo {

struct SurfaceWaterFluidRecord
{
    ModePair &minflowRate;     // least flow of one circuit, gpm, per mode
    const ModePair &waterTemp; // surface water at the circuits, summer and winter, °F
    const bool &transferring;  // set while the linked loads window's values come in
};

class SurfaceWaterFluidPage : public FluidPage
{
public:
    SurfaceWaterFluidPage(DesignWindow &window, FluidRecord record, SurfaceWaterFluidRecord extra,
                          std::function<void()> markStale);

    void showCaptions() override;
    void showValues() override;
    void readBackShown() override;
    // The inlet moves 0.2 °F to the water's right side (messages 1210, 1211); while the
    // loads window's values come in, only a corrected inlet goes back to it.
    void inletTempLostFocus(int mode) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void minFlowLostFocus(int mode);
    void showFlowColour();

    SurfaceWaterFluidRecord m_extra;
    QGroupBox *FLFrame_4 = nullptr;
    std::array<QLabel *, 2> FLMinFlowLabel{}, FLMinFlowUnitsLabel{};
    std::array<QLineEdit *, 2> FLMinFlowText{};
};

} // namespace quenlo
