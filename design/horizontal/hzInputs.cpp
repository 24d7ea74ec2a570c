#include "design/horizontal/hzInputs.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace quenlo {

namespace {

using namespace units;

double same(double v) { return v; }
double flowToMetric(double v) { return v * kLitresPerGallon; }
double flowFromMetric(double v) { return v / kLitresPerGallon; }
double cpToMetric(double v) { return v * kSpecificHeatSi; }
double cpFromMetric(double v) { return v / kSpecificHeatSi; }
double densityToMetric(double v) { return v * kDensitySi; }
double densityFromMetric(double v) { return v / kDensitySi; }
double conductivityToMetric(double v) { return v / kResistanceSi; }
double conductivityFromMetric(double v) { return v * kResistanceSi; }
double diffusivityToMetric(double v) { return v / kSquareFeetPerSquareMetre; }
double diffusivityFromMetric(double v) { return v * kSquareFeetPerSquareMetre; }
double resistanceToMetric(double v) { return v * kResistanceSi; }
double resistanceFromMetric(double v) { return v / kResistanceSi; }
double inToCm(double v) { return v * 100.0 / 12.0 * kMetresPerFoot; }
double cmToIn(double v) { return v * 12.0 / (100.0 * kMetresPerFoot); }
double ftToM(double v) { return v * kMetresPerFoot; }
double mToFt(double v) { return v / kMetresPerFoot; }
double kwToHp(double v) { return v / kKwPerHorsepower; }
double hpToKw(double v) { return v * kKwPerHorsepower; }

constexpr std::optional<double> kComputed = std::nullopt;

// One row per box, in HZInput order.
const std::array<HZInputField, kHZInputCount> kFields{{
    {HZInput::InletTempCooling, "FLInletTempText_0", toCelsius, toFahrenheit, same, same, 0, 212, 85.0, "###0.0",
     "###0.0", false},
    {HZInput::InletTempHeating, "FLInletTempText_1", toCelsius, toFahrenheit, same, same, 0, 212, 55.0, "###0.0",
     "###0.0", false},
    {HZInput::FlowRate, "FLFlowRateText", flowToMetric, flowFromMetric, same, same, 0, 212, 3.0, "###0.0", "###0.0",
     false},
    // For Water the tab keeps the value of an entry out of range instead of taking 20.
    {HZInput::AntifreezePercent, "FLPercentAntifreezeText", same, same, same, same, 0, 100, 20.0, "###0", "###0",
     false},
    {HZInput::SpecificHeat, "FLSpecificHeatText", cpToMetric, cpFromMetric, same, same, 0, 10000, 1.0, "###0.00",
     "###0.000", false},
    {HZInput::Density, "FLFluidDensityText", densityToMetric, densityFromMetric, same, same, 0, 10000, 62.4, "###0.0",
     "###0.0", false},
    {HZInput::GroundTemp, "SOGroundTempText", toCelsius, toFahrenheit, same, same, 0, 212, 62.0, "###0.0", "###0.0",
     false},
    {HZInput::SoilConductivity, "SOThermalConductivityText", conductivityToMetric, conductivityFromMetric, same, same,
     0, 1000, 0.75, "###0.00", "###0.00", false},
    {HZInput::SoilDiffusivity, "SOThermalDiffusivityText", diffusivityToMetric, diffusivityFromMetric, same, same, 0,
     1000, 0.62, "###0.00", "###0.000", false},
    {HZInput::AirTempSwing, "SOAirTempSwingText", toKelvinDifference, toFahrenheitDifference, same, same, 0, 212, 22.0,
     "###0.0", "###0.0", false},
    {HZInput::WarmestDay, "SODayText_0", same, same, same, same, 0, 365, 225.0, "###0", "###0", true},
    {HZInput::ColdestDay, "SODayText_1", same, same, same, same, 0, 365, 34.0, "###0", "###0", true},
    {HZInput::OuterDiameter, "PIPipeDiameterText_0", toMillimetres, toInches, same, same, 0, 1000, kComputed, "###0.00",
     "###0.0", false},
    {HZInput::InnerDiameter, "PIPipeDiameterText_1", toMillimetres, toInches, same, same, 0, 1000, kComputed, "###0.00",
     "###0.0", false},
    {HZInput::PipeResistance, "PIPipeResistanceText", resistanceToMetric, resistanceFromMetric, same, same, 0, 1000,
     kComputed, "###0.000", "###0.000", false},
    {HZInput::TrenchSeparation, "PASeparationText_0", ftToM, mToFt, same, same, 0, 1000, 15.0, "###0.0", "###0.0",
     false},
    {HZInput::TrenchDepth, "PASeparationText_1", ftToM, mToFt, same, same, 0, 1000, 6.0, "###0.0", "###0.0", false},
    {HZInput::TrenchWidth, "PASeparationText_2", inToCm, cmToIn, same, same, 0, 1000, 8.0, "###0.0", "###0", false},
    {HZInput::VerticalSeparation, "PAInTrenchConfigurationText_1", inToCm, cmToIn, same, same, 0, 1000, 12.0, "###0.0",
     "###0", false},
    {HZInput::HorizontalSeparation, "PAInTrenchConfigurationText_2", inToCm, cmToIn, same, same, 0, 1000, 12.0,
     "###0.0", "###0", false},
    {HZInput::LoopPitch, "PAInTrenchConfigurationText_0", inToCm, cmToIn, same, same, 0, 100, 18.0, "###0.0", "###0",
     false},
    {HZInput::LoopDiameter, "PAInTrenchConfigurationText_1", inToCm, cmToIn, same, same, 0, 100, 36.0, "###0.0", "###0",
     false},
    {HZInput::PredictionTime, "PATimeText", same, same, same, same, 0, 100, 10.0, "###0.0", "###0.0", false},
    {HZInput::PumpEfficiency, "EKWPumpEfficiencyText_0", same, same, same, same, 0, 100, 100.0, "#0", "#0", false},
    {HZInput::TowerPumpEfficiency, "EKWPumpEfficiencyText_1", same, same, same, same, 0, 100, 100.0, "#0", "#0", false},
    {HZInput::TowerFanEfficiency, "EKWPumpEfficiencyText_2", same, same, same, same, 0, 100, 100.0, "#0", "#0", false},
    {HZInput::PumpInputPower, "EKWPumpPowerText_0", same, same, same, same, 0, 10000, 0.0, "###0.0", "###0.0", false},
    {HZInput::PumpShaftPower, "EKWPumpPowerText_1", same, same, kwToHp, hpToKw, 0, 10000, 0.0, "###0.0", "###0.0",
     false},
}};

// Leaving a box with this stored value puts the second in its place.
struct LeaveRepair
{
    HZInput id;
    double value;
};
constexpr LeaveRepair kZeroRepairs[] = {
    {HZInput::FlowRate, 3.0},
    {HZInput::SpecificHeat, 1.0},
    {HZInput::Density, 62.4},
    {HZInput::SoilConductivity, 0.75},
    {HZInput::SoilDiffusivity, 0.62},
    {HZInput::WarmestDay, 225.0},
    {HZInput::ColdestDay, 34.0},
    {HZInput::TrenchSeparation, 15.0},
    {HZInput::TrenchDepth, 6.0},
    {HZInput::VerticalSeparation, 12.0},
    {HZInput::HorizontalSeparation, 12.0},
    {HZInput::PredictionTime, 10.0},
    {HZInput::PumpEfficiency, 100.0},
    {HZInput::TowerPumpEfficiency, 100.0},
    {HZInput::TowerFanEfficiency, 100.0},
};

// Boxes whose replacement is shown in English units with another pattern than their values.
struct ReplacedFormat
{
    HZInput id;
    const char *englishFormat;
};
constexpr ReplacedFormat kReplacedFormats[] = {
    {HZInput::VerticalSeparation, "###0"},
    {HZInput::HorizontalSeparation, "###0"},
};

} // namespace

const HZInputField &hzInputField(HZInput id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= kFields.size())
        throw std::out_of_range("unknown horizontal input box");
    return kFields[index];
}

QString hzShownText(HZInput id, double stored, bool metric)
{
    const HZInputField &f = hzInputField(id);
    return metric ? formatNumber(f.toMetric(stored), QString::fromLatin1(f.metricFormat))
                  : formatNumber(f.toEnglish(stored), QString::fromLatin1(f.englishFormat));
}

double hzShownValue(HZInput id, double stored, bool metric)
{
    const HZEntry shown = hzReadEntry(id, hzShownText(id, stored, metric), metric);
    return shown.status == HZEntryStatus::Accepted ? shown.value : stored;
}

QString hzReplacedText(HZInput id, double stored, bool metric)
{
    if (!metric) {
        for (const ReplacedFormat &r : kReplacedFormats) {
            if (r.id == id)
                return formatNumber(hzInputField(id).toEnglish(stored), QString::fromLatin1(r.englishFormat));
        }
    }
    return hzShownText(id, stored, metric);
}

HZEntry hzReadEntry(HZInput id, const QString &text, bool metric)
{
    const HZInputField &f = hzInputField(id);
    double typed = 0.0;
    if (f.leadingNumber) {
        typed = Val(text);
    } else {
        const ParsedNumber parsed = parseNumber(text);
        if (parsed.status == ParseStatus::NotANumber)
            return {HZEntryStatus::NotANumber, 0.0};
        if (parsed.status == ParseStatus::Overflow)
            return {HZEntryStatus::Overflow, 0.0};
        typed = parsed.value;
    }
    const double value = metric ? f.fromMetric(typed) : f.fromEnglish(typed);
    if (!std::isfinite(value))
        return {HZEntryStatus::Overflow, 0.0};
    if (value < f.minimum || value > f.maximum)
        return {HZEntryStatus::Replaced, f.replacement.value_or(value)};
    return {HZEntryStatus::Accepted, value};
}

std::optional<double> hzLeaveValue(HZInput id, double stored, const QString &text)
{
    switch (id) {
    case HZInput::InletTempCooling:
    case HZInput::InletTempHeating:
    case HZInput::GroundTemp:
        // An emptied or zero box means freezing, not 0 °F; a typed 0 °C (32 °F) stays.
        if ((stored == 0.0 || stored == 32.0) && Val(text) == 0.0)
            return 32.0;
        return std::nullopt;
    case HZInput::AntifreezePercent:
        if (text.trimmed().isEmpty())
            return 20.0;
        return std::nullopt;
    case HZInput::LoopPitch:
    case HZInput::LoopDiameter: {
        const double v = stored == 0.0 ? 20.0 : stored;
        const double kept = v > 56.0 ? 56.0 : (v < 10.0 ? 10.0 : v);
        if (kept == stored)
            return std::nullopt;
        return kept;
    }
    default:
        break;
    }
    for (const LeaveRepair &r : kZeroRepairs) {
        if (r.id == id && stored == 0.0)
            return r.value;
    }
    return std::nullopt;
}

} // namespace quenlo
