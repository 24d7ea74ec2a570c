#pragma once
// The U-tube page of the borehole design window (objectName PIPage): the shared pipe frame
// inside PIFrame_0, with the borehole's own frames around it: the borehole resistance
// (PIFrame_1), the U-tube configuration (PIFrame_6), the radial placement (PIFrame_3), the
// bore diameter (PIFrame_4) and the grout (PIFrame_5).
//
//   BoreholePipePage(window, inputs, markStale)
//     inputs     the window's design inputs (English units); they must outlive the page.
//     markStale  the window's markResultsStale.
//
// Every change of a pipe, bore or grout input computes the borehole resistance again
// (calculateResistance); the pipes must fit in the bore, or the page says so and undoes the
// choice. While a project is being opened both resistances keep their stored values.

#include "design/borehole/bhInputs.h"
#include "design/borehole/frmBHDesignCalc.h"
#include "design/common/pipePage.h"

#include <array>

class QRadioButton;

namespace quenlo {

class BoreholePipePage : public PipePage
{
public:
    BoreholePipePage(DesignWindow &window, BoreholeDesignInputs &inputs, std::function<void()> markStale);

    // Captions, lists and the configuration and placement options (whose handlers run, so
    // stored pipes that do not fit the bore are reported and a double U-tube falls back to
    // a single one).
    void showCaptions() override;
    void showValues() override;
    void readBackShown() override;
    // The borehole resistance from the pipe, bore and grout inputs, shown in its box.
    void calculateResistance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool resistanceLocked() const override { return openCall(); }
    bool pipesFitWhileTyping() const override;
    bool pipesTooWide() const override;
    bool chosenSizeFits() override { return pipesFitInBorehole(); }
    void pipeResistanceChanged() override { calculateResistance(); }

private:
    // True when the pipes fit; otherwise says so and returns false.
    bool pipesFitInBorehole();
    QLineEdit *box(BHInput id) const;
    double &stored(BHInput id);
    void writeBox(BHInput id);
    void proposeBox(BHInput id);
    void applyPipeOptions();
    void boreholeDiameterChanged();
    void groutConductivityChanged();
    void boreholeResistanceLostFocus();
    void boreholeDiameterLostFocus();
    void groutConductivityLostFocus();
    void placementClicked(int index);
    void configurationClicked(int index);
    void afterOptionClicked();

    BoreholeDesignInputs &m_in;

    // PIFrame_2 is the shared pipe frame.
    std::array<QGroupBox *, 7> PIFrame{};
    QLabel *PIThermalResistanceLabel = nullptr, *PIThermalResistanceUnitsLabel = nullptr,
           *PIBoreholeDiameterLabel = nullptr, *PIBoreholeDiameterUnitsLabel = nullptr,
           *PIGroutConductivityLabel = nullptr, *PIGroutThermalConductivityUnitsLabel = nullptr;
    QLineEdit *PIThermalResistanceText = nullptr, *PIBoreholeDiameterText = nullptr, *PIGroutConductivityText = nullptr;
    std::array<QRadioButton *, 2> PIConfigurationOption{};
    std::array<QRadioButton *, 3> PIPlacementOption{};
    std::array<QLabel *, 5> imgBore{};
};

} // namespace quenlo
