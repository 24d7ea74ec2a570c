#pragma once
// The Soil page of the borehole and horizontal design windows (objectName SOPage): the
// undisturbed ground temperature, the soil's thermal conductivity and diffusivity, and
// the buttons of the soil tables and the diffusivity calculator.
//
//   SoilPage(window, record, markStale, options)
//     record     references to the window's own values (English units), see SoilRecord;
//                they must outlive the page.
//     markStale  the window's markResultsStale.
//     options    the replacement values and the number of SOSoilCommand buttons, in
//                which the design kinds differ (SoilPageOptions).
//   showCaptions(), showValues()  the captions and the values in the window's units
//                (showValues writes under settingUnits).
//
// A window with more soil inputs (the horizontal temperature corrections) derives from
// SoilPage, adds its frames to soilColumn() (the column inside SOFrame_0, above the
// buttons) and extends showCaptions/showValues by calling the base first.

#include "design/common/designPage.h"
#include "design/common/pageInputs.h"

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace quenlo {

// The window's soil values the page shows and writes.
struct SoilRecord
{
    double &groundTemp;       // °F
    double &soilConductivity; // Btu/h·ft·°F
    double &soilDiffusivity;  // ft²/day
};

struct SoilPageOptions
{
    // A temperature left at 0 or 32 is read back by its leading number (Val) rather
    // than as a number in the user's locale.
    bool repairReadsLeadingNumber = false;
    // What replaces a conductivity or diffusivity out of range, or one left at 0.
    double conductivityReplacement = 1.3;
    double diffusivityReplacement = 0.75;
    // SOSoilCommand_0 soil tables, _1 diffusivity calculator, _2 (when there are three)
    // the soil tables again (the swing temperature table).
    int commandCount = 2;
};

class SoilPage : public DesignPage
{
public:
    SoilPage(DesignWindow &window, SoilRecord record, std::function<void()> markStale, SoilPageOptions options = {});

    virtual void showCaptions();
    virtual void showValues();
    void readBackShown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The column inside SOFrame_0: the two frames, then the row of buttons.
    QVBoxLayout *soilColumn() const { return m_column; }
    QPushButton *soilCommand(int index) const { return SOSoilCommand.at(static_cast<std::size_t>(index)); }
    SoilRecord &record() { return m_rec; }

private:
    void boxChanged(int box);
    QLineEdit *numberBox(int box) const;
    void writeBox(int box);
    double &stored(int box);
    void groundTempLostFocus();
    void zeroLostFocus(int box);
    void commandClicked(int index);

    SoilRecord m_rec;
    bool m_leadingNumber = false;
    std::array<PageNumberRule, 3> m_rules;
    QVBoxLayout *m_column = nullptr;

    std::array<QGroupBox *, 3> SOFrame{};
    QLabel *SOGroundTempLabel = nullptr, *SOGroundTempUnitsLabel = nullptr, *SOThermalConductivityLabel = nullptr,
           *SOThermalConductivityUnitsLabel = nullptr, *SOThermalDiffusivityLabel = nullptr,
           *SOThermalDiffusivityUnitsLabel = nullptr;
    QLineEdit *SOGroundTempText = nullptr, *SOThermalConductivityText = nullptr, *SOThermalDiffusivityText = nullptr;
    std::vector<QPushButton *> SOSoilCommand;
};

} // namespace quenlo
