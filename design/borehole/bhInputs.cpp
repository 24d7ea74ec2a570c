#include "design/borehole/bhInputs.h"

#include "platform/numbers.h"
#include "shell/localText.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace quenlo {

namespace {

using namespace bhUnits;

double fToC(double v) { return toCelsius(v); }
double cToF(double v) { return toFahrenheit(v); }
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
double inToMm(double v) { return toMillimetres(v); }
double mmToIn(double v) { return toInches(v); }

constexpr std::optional<double> kNone = std::nullopt;

// One row per box, in BHInput order.
const std::array<InputField, kBHInputCount> kInputFields{{
    {BHInput::InletTempCooling, "FLInletTempText_0", fToC, cToF, true, 0, 212, 85.0, "###0.0", "###0.0", false},
    {BHInput::InletTempHeating, "FLInletTempText_1", fToC, cToF, true, 0, 212, 55.0, "###0.0", "###0.0", false},
    {BHInput::FlowRate, "FLFlowRateText", flowToMetric, flowFromMetric, true, 0, 212, 3.0, "###0.0", "###0.0", true},
    {BHInput::SpecificHeat, "FLSpecificHeatText", cpToMetric, cpFromMetric, true, 0, 10000, 1.0, "###0.00", "###0.000",
     false},
    {BHInput::Density, "FLFluidDensityText", densityToMetric, densityFromMetric, true, 0, 10000, 62.4, "###0.0",
     "###0.0", false},
    {BHInput::GroundTemp, "SOGroundTempText", fToC, cToF, true, 0, 212, 62.0, "###0.0", "###0.0", false},
    {BHInput::SoilConductivity, "SOThermalConductivityText", conductivityToMetric, conductivityFromMetric, true, 0,
     1000, 1.3, "###0.00", "###0.00", false},
    {BHInput::SoilDiffusivity, "SOThermalDiffusivityText", diffusivityToMetric, diffusivityFromMetric, true, 0, 1000,
     0.75, "###0.00", "###0.000", false},
    {BHInput::PipeResistance, "PIPipeResistanceText", resistanceToMetric, resistanceFromMetric, true, 0, 1000, kNone,
     "###0.000", "###0.000", false},
    {BHInput::OuterDiameter, "PIPipeDiameterText_0", inToMm, mmToIn, true, 0, 1000, kNone, "###0.00", "###0.0", false},
    {BHInput::InnerDiameter, "PIPipeDiameterText_1", inToMm, mmToIn, true, 0, 1000, kNone, "###0.00", "###0.0", false},
    {BHInput::BoreholeDiameter, "PIBoreholeDiameterText", inToMm, mmToIn, false, 0, 0, kNone, "###0.00", "###0.0",
     false},
    {BHInput::GroutConductivity, "PIGroutConductivityText", conductivityToMetric, conductivityFromMetric, true, 0, 10,
     0.85, "###0.00", "###0.00", false},
    // Taken on focus loss: a value of 0 or below, or above 1000, is replaced by the
    // computed resistance (the page checks the lower bound as exclusive).
    {BHInput::BoreholeResistance, "PIThermalResistanceText", resistanceToMetric, resistanceFromMetric, true, 0, 1000,
     kNone, "###0.000", "###0.000", false},
}};

} // namespace

const InputField &inputField(BHInput id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= kInputFields.size())
        throw std::out_of_range("unknown borehole input box");
    return kInputFields[index];
}

namespace {

PageNumberRule ruleOf(const InputField &f)
{
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    return {f.toMetric,
            f.fromMetric,
            f.hasRange ? f.minimum : -kUnbounded,
            f.hasRange ? f.maximum : kUnbounded,
            f.replacement.value_or(0.0),
            f.englishFormat,
            f.metricFormat,
            f.entryToHundredths};
}

} // namespace

QString shownText(BHInput id, double stored, bool metric)
{
    return pageShownText(ruleOf(inputField(id)), stored, metric);
}

Entry readEntry(BHInput id, const QString &text, bool metric)
{
    return pageReadEntry(ruleOf(inputField(id)), text, metric);
}

// ---------------------------------------------------------------- pipes and the borehole

std::array<double, 2> groutShapeCoefficientsFor(int placement)
{
    switch (placement) {
    case 0:
        return {20.100377, -0.94467};
    case 1:
        return {17.44268, -0.605154};
    default:
        return {21.90587, -0.3796};
    }
}

double pipeBundleWidth(double outerDiameter, int configuration)
{
    return 2.0 * outerDiameter * std::sqrt(static_cast<double>(configuration) + 1.0);
}

bool pipesFit(double outerDiameter, int configuration, double boreholeDiameter)
{
    return pipeBundleWidth(outerDiameter, configuration) < boreholeDiameter + 0.05;
}

QString pipeFitMessage(double outerDiameter, int configuration, double boreholeDiameter, bool metric)
{
    const double bundle = pipeBundleWidth(outerDiameter, configuration);
    auto width = [metric](double inches) {
        return metric ? formatNumber(bhUnits::toMillimetres(inches), u"##0.0") : formatNumber(inches, u"##0.00");
    };
    const QString unit = localText(metric ? 2416 : 2417);
    const QString sep = QStringLiteral(":  ");
    return localText(2453) + u'\n' + u'\n' + localText(2423) + sep + width(boreholeDiameter) + u' ' + unit + u'\n'
        + localText(2454) + sep + width(bundle) + u' ' + unit;
}

double boreholeResistanceFor(const BoreholeResistanceInput &in)
{
    if (!(in.outerDiameter > 0.0) || !(in.boreholeDiameter > 0.0) || !(in.groutConductivity > 0.0))
        return 0.0;
    if (pipeBundleWidth(in.outerDiameter, in.configuration) > in.boreholeDiameter + 0.05)
        return 0.0;
    // A double U-tube counts as one pipe √2 times as wide.
    const double s = in.configuration == 0 ? 1.0 : std::sqrt(2.0);
    const double x = in.boreholeDiameter / (s * in.outerDiameter);
    const double shape = in.groutShapeCoefficients[0] * std::pow(x, in.groutShapeCoefficients[1]);
    if (!(shape > 0.0) || !std::isfinite(shape))
        return 0.0;
    const double result = in.pipeResistance + 1.0 / (shape * in.groutConductivity);
    return std::isfinite(result) ? result : 0.0;
}

} // namespace quenlo
