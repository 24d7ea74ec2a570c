#pragma once
// The horizontal window's input tables without any widget: how each number box of the
// fluid, soil, piping, configuration and extra kW tabs converts between the stored English
// value and the text it shows, which entries it accepts, what replaces an entry outside its
// range and what leaving the box repairs.
//
// Stored values are always English units (°F, gpm per ton, Btu/lb·°F, lb/ft³, Btu/h·ft·°F,
// ft²/day, in, h·ft·°F/Btu, ft, years, %, kW); metric exists only on the screen. Every box
// reads and shows in the window's own unit system (its metric check box).

#include <QString>

#include <optional>

namespace quenlo {

enum class HZInput {
    InletTempCooling,     // FLInletTempText_0
    InletTempHeating,     // FLInletTempText_1
    FlowRate,             // FLFlowRateText
    AntifreezePercent,    // FLPercentAntifreezeText
    SpecificHeat,         // FLSpecificHeatText
    Density,              // FLFluidDensityText
    GroundTemp,           // SOGroundTempText
    SoilConductivity,     // SOThermalConductivityText
    SoilDiffusivity,      // SOThermalDiffusivityText
    AirTempSwing,         // SOAirTempSwingText
    WarmestDay,           // SODayText_0
    ColdestDay,           // SODayText_1
    OuterDiameter,        // PIPipeDiameterText_0
    InnerDiameter,        // PIPipeDiameterText_1
    PipeResistance,       // PIPipeResistanceText
    TrenchSeparation,     // PASeparationText_0
    TrenchDepth,          // PASeparationText_1
    TrenchWidth,          // PASeparationText_2
    VerticalSeparation,   // PAInTrenchConfigurationText_1, straight pipes
    HorizontalSeparation, // PAInTrenchConfigurationText_2, straight pipes
    LoopPitch,            // PAInTrenchConfigurationText_0, loops
    LoopDiameter,         // PAInTrenchConfigurationText_1, loops
    PredictionTime,       // PATimeText
    PumpEfficiency,       // EKWPumpEfficiencyText_0
    TowerPumpEfficiency,  // EKWPumpEfficiencyText_1
    TowerFanEfficiency,   // EKWPumpEfficiencyText_2
    PumpInputPower,       // EKWPumpPowerText_0 (also _2, _3, _5: kW in both systems)
    PumpShaftPower,       // EKWPumpPowerText_1 (also _4, _6: hP in English)
};
inline constexpr int kHZInputCount = 28;

// How one box shows and reads its value.
struct HZInputField
{
    HZInput id;
    const char *objectName;
    double (*toMetric)(double stored);  // stored English value -> metric display value
    double (*fromMetric)(double shown); // metric entry -> stored English value
    double (*toEnglish)(double stored); // stored value -> English display value (kW -> hP)
    double (*fromEnglish)(double shown);
    double minimum; // accepted stored values, both ends included
    double maximum;
    // The stored value that replaces an entry outside the range; empty where the tab computes
    // the replacement itself (pipe diameters from the pipe table, the pipe resistance).
    std::optional<double> replacement;
    const char *englishFormat;
    const char *metricFormat;
    bool leadingNumber; // the day boxes read the number the text begins with, "." always
};

const HZInputField &hzInputField(HZInput id);

// The text a box shows for a stored value.
QString hzShownText(HZInput id, double stored, bool metric);

// The value a box showing a stored value reads back as (the stored value itself when its
// text would not be accepted): what the window stores when it writes that value itself.
double hzShownValue(HZInput id, double stored, bool metric);

// The text a box is rewritten with when an entry out of range was replaced: as
// hzShownText, except that the spacings between straight pipes show whole inches ("12").
QString hzReplacedText(HZInput id, double stored, bool metric);

enum class HZEntryStatus {
    Accepted,   // value holds the entry in stored units
    Replaced,   // the entry was outside the range: value holds the replacement (or, where the
                // tab computes it, the entry itself) and the box is rewritten from it
    NotANumber, // the box stores 0 and leaves the text as typed, results not marked
    Overflow    // a number too large: the stored value stays as it was
};

struct HZEntry
{
    HZEntryStatus status = HZEntryStatus::NotANumber;
    double value = 0.0; // stored English units
};

// Reads a typed text in the user's locale (the day boxes: its leading number) and converts
// a metric entry to the stored unit.
HZEntry hzReadEntry(HZInput id, const QString &text, bool metric);

// What leaving a box makes of its stored value (the text is the box's text, read for its
// leading number by the temperature boxes); empty when the value stays. The loop boxes also
// keep the pitch and diameter inside the correlation's 10 to 56 in.
std::optional<double> hzLeaveValue(HZInput id, double stored, const QString &text);

} // namespace quenlo
