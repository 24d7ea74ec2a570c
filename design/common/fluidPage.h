#pragma once
// The Fluid page of a design window (objectName FLPage): the design heat pump inlet
// temperatures, the system flow per ton, the fluid type with its antifreeze percentage,
// and the solution's specific heat and density, with the button of the fluid tables.
//
//   FluidPage(window, record, markStale, options)
//     record     references to the window's own values (English units), see FluidRecord;
//                they must outlive the page.
//     markStale  the window's markResultsStale.
//     options    the few rules in which the design kinds differ (FluidPageOptions).
//   setPushHandler(f)  f(kind, mode) sends a confirmed inlet temperature or flow to the
//                linked loads window (the window knows its link); none: nothing is sent.
//   showCaptions(), showValues()  the captions and the values in the window's units
//                (showValues writes under settingUnits).
//   inletTempLostFocus(mode)  the focus-loss step, also called by the loads transfer.
//
// A window whose Fluid page has more controls derives from FluidPage and adds them to
// solutionLayout() (the Solution Properties frame's grid; rows 0-3 are taken) or to
// pageLayout(), and extends showCaptions/showValues by calling the base first; a window
// whose inlet temperatures follow another rule when left overrides inletTempLostFocus.

#include "design/common/designPage.h"
#include "design/common/pageInputs.h"

#include <QString>

#include <array>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace quenlo {

// The window's fluid values the page shows and writes.
struct FluidRecord
{
    std::array<double, 2> &inletTemp; // °F, 0 cooling, 1 heating
    double &flowRate;                 // gpm per ton
    int &fluidType;                   // 0 water .. 6 calcium chloride, 7 a typed name
    QString &customFluidName;         // the typed name when fluidType is 7
    double &percentAntifreeze;
    double &specificHeat; // Btu/lb·°F
    double &density;      // lb/ft³
};

struct FluidPageOptions
{
    // A temperature left at 0 or 32 is read back by its leading number (Val) rather
    // than as a number in the user's locale.
    bool repairReadsLeadingNumber = false;
    // The flow box rounds every entry to two decimals first.
    bool flowEntryToHundredths = true;
    // What replaces a cooling inlet temperature out of range (heating: 55).
    double coolingInletReplacement = 85.0;
};

class FluidPage : public DesignPage
{
public:
    enum class Push { InletEnter, InletLostFocus, FlowEnter, FlowLostFocus };
    static constexpr int kListedFluidCount = 7; // texts 2224 to 2230, Water first
    static constexpr int kCustomFluid = 7;

    FluidPage(DesignWindow &window, FluidRecord record, std::function<void()> markStale, FluidPageOptions options = {});

    void setPushHandler(std::function<void(Push, int)> push) { m_push = std::move(push); }

    virtual void showCaptions();
    virtual void showValues();
    void readBackShown() override;
    // The fluid's name as the combo shows it (what the files store beside the type).
    static QString fluidName(int fluidType, const QString &customFluidName);

    virtual void inletTempLostFocus(int mode);

protected:
    // The number boxes, in the order of their rules.
    enum Box { InletCooling, InletHeating, FlowRate, SpecificHeat, Density };

    bool eventFilter(QObject *watched, QEvent *event) override;
    QGridLayout *solutionLayout() const { return m_solution; }
    FluidRecord &record() { return m_rec; }
    QPushButton *tablesButton() const { return FLTablesButton; }
    QGroupBox *frame(int index) const { return FLFrame.at(static_cast<std::size_t>(index)); }
    QLineEdit *flowRateBox() const { return FLFlowRateText; }
    const PageNumberRule &rule(Box box) const { return m_rules[static_cast<std::size_t>(box)]; }
    QLineEdit *numberBox(int box) const;
    void writeBox(int box);
    // The box's stored value written as the page's own proposal (read back from the text).
    void proposeBox(int box);
    void push(Push kind, int mode);
    // A row of caption, number box and unit caption in a grid.
    struct BoxRow
    {
        QLabel *label;
        QLineEdit *box;
        QLabel *units;
        void into(QLabel *&l, QLineEdit *&b, QLabel *&u) const { l = label, b = box, u = units; }
    };
    BoxRow addBoxRow(QGridLayout *grid, int row, const QString &label, const QString &box, const QString &units);

private:
    void boxChanged(int box);
    double &stored(int box);
    void repairInletTemp(int mode);
    void inletTempEnter(int mode);
    void repairZero(int box);
    void flowRateEnter();
    void flowRateLostFocus();
    void antifreezeChanged();
    void antifreezeLostFocus();
    void fluidTypeChanged(const QString &text, bool click);
    void fluidTypeLostFocus();
    void showFluidType();

    FluidRecord m_rec;
    bool m_leadingNumber = false;
    std::array<PageNumberRule, 5> m_rules;
    std::function<void(Push, int)> m_push;
    QGridLayout *m_solution = nullptr;

    std::array<QGroupBox *, 4> FLFrame{};
    std::array<QLabel *, 2> FLInletTempLabel{}, FLdegCLabel{};
    std::array<QLineEdit *, 2> FLInletTempText{};
    QLabel *FLFlowRateLabel = nullptr, *FLFlowRateUnitsLabel = nullptr, *FLFluidTypeLabel = nullptr,
           *FLPercentLabel = nullptr, *FLSpecificHeatLabel = nullptr, *FLSpecificHeatUnitsLabel = nullptr,
           *FLDensityLabel = nullptr, *FLDensityUnitsLabel = nullptr;
    QLineEdit *FLFlowRateText = nullptr, *FLPercentAntifreezeText = nullptr, *FLSpecificHeatText = nullptr,
              *FLFluidDensityText = nullptr;
    QComboBox *FLFluidTypeCombo = nullptr;
    QSpinBox *FLPercentAntifreezeUpDown = nullptr;
    QPushButton *FLTablesButton = nullptr;
};

} // namespace quenlo
