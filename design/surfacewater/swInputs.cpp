#include "design/surfacewater/swInputs.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <cmath>
#include <stdexcept>

namespace quenlo {

namespace {

constexpr double kNoMax = -1.0; // marks "no upper bound" in the table below
constexpr int kLargestCount = 32767;

struct Row
{
    SWInput id;
    const char *objectName;
    SWConversion conversion;
    double minimum;
    double maximum;
    double replacement;
    const char *englishFormat;
    const char *metricFormat;
    bool marksStale;
};

using C = SWConversion;

// One row per box, in SWInput order.
constexpr std::array<Row, kSWInputCount> kRows{{
    {SWInput::InletTempCooling, "FLInletTempText_0", C::Temperature, 0, 212, 55, "###0.0", "###0.0", true},
    {SWInput::InletTempHeating, "FLInletTempText_1", C::Temperature, 0, 212, 55, "###0.0", "###0.0", true},
    {SWInput::FlowRate, "FLFlowRateText", C::Flow, 0, 212, 3.0, "###0.0", "###0.0", true},
    {SWInput::MinFlowCooling, "FLMinFlowText_0", C::Flow, 0, 212, 3.0, "###0.0", "###0.0", true},
    {SWInput::MinFlowHeating, "FLMinFlowText_1", C::Flow, 0, 212, 3.0, "###0.0", "###0.0", true},
    {SWInput::SpecificHeat, "FLSpecificHeatText", C::SpecificHeat, 0, 10000, 1.0, "###0.00", "###0.000", true},
    {SWInput::Density, "FLFluidDensityText", C::Density, 0, 10000, 62.4, "###0.0", "###0.0", true},
    {SWInput::PercentAntifreeze, "FLPercentAntifreezeText", C::None, 0, 100, 20, "###0", "###0", true},
    {SWInput::GroundTemp, "SOGroundTempText", C::Temperature, 0, 212, 62, "###0.0", "###0.0", true},
    {SWInput::HeaderDepth, "SOHeaderDepthText", C::Length, 0, kNoMax, 0, "###0.0", "###0.00", true},
    {SWInput::AirTempSwing, "SOAirTempSwingText", C::Difference, 0, 212, 22, "###0.0", "###0.0", true},
    {SWInput::WaterTempSummer, "WALoopTempText_0", C::Temperature, 0, 212, 46, "###0.0", "###0.0", true},
    {SWInput::WaterTempWinter, "WALoopTempText_1", C::Temperature, 0, 212, 39.2, "###0.0", "###0.0", true},
    {SWInput::HeaderWaterTemp0, "WAHeaderTempText_0", C::Temperature, 0, 212, 70, "###0.0", "###0.0", true},
    {SWInput::HeaderWaterTemp1, "WAHeaderTempText_1", C::Temperature, 0, 212, 35, "###0.0", "###0.0", true},
    {SWInput::HeaderWaterTemp2, "WAHeaderTempText_2", C::Temperature, 0, 212, 70, "###0.0", "###0.0", true},
    {SWInput::HeaderWaterTemp3, "WAHeaderTempText_3", C::Temperature, 0, 212, 35, "###0.0", "###0.0", true},
    // Reference values: no calculation reads them, so they leave the results alone.
    {SWInput::SurfaceArea, "WASurfaceAreaText", C::Area, 0, kNoMax, 0, "######0", "######0.0", false},
    {SWInput::CircuitPipeDepth, "WALoopPipeDepthText", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", false},
    {SWInput::CircuitLossCooling, "PILoopHeadLossText_0", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true},
    {SWInput::CircuitLossHeating, "PILoopHeadLossText_1", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true},
    {SWInput::ExtraEqvLength, "PIExtraEqvLengthText", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true},
    {SWInput::HeaderLength0, "PIHeaderLengthText_0", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true},
    {SWInput::HeaderLength1, "PIHeaderLengthText_1", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true},
    {SWInput::HeaderLength2, "PIHeaderLengthText_2", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true},
    {SWInput::HeaderLength3, "PIHeaderLengthText_3", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true},
    {SWInput::HeaderLoss0, "PIHeaderHeadLossText_0", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true},
    {SWInput::HeaderLoss1, "PIHeaderHeadLossText_1", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true},
    {SWInput::HeaderLoss2, "PIHeaderHeadLossText_2", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true},
    {SWInput::HeaderLoss3, "PIHeaderHeadLossText_3", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true},
    {SWInput::RequiredPower, "EKWPumpPowerText_0", C::None, 0, 10000, 0, "###0.0", "###0.0", true},
    {SWInput::PumpPower, "EKWPumpPowerText_1", C::Horsepower, 0, 10000, 0, "###0.0", "###0.0", true},
    {SWInput::AdditionalPower, "EKWPumpPowerText_2", C::None, 0, 10000, 0, "###0.0", "###0.0", true},
    {SWInput::PumpEfficiency, "EKWPumpEfficiencyText", C::None, 0, 100, 100, "#0", "#0", true},
}};

std::array<SWInputField, kSWInputCount> makeFields()
{
    std::array<SWInputField, kSWInputCount> fields{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row &r = kRows[i];
        fields[i] = {r.id,
                     r.objectName,
                     r.conversion,
                     r.minimum,
                     r.maximum == kNoMax ? std::nullopt : std::optional<double>(r.maximum),
                     r.replacement,
                     r.englishFormat,
                     r.metricFormat,
                     r.marksStale};
    }
    return fields;
}

const std::array<PipeSizeRow, kHeaderPipeSizes> kPipeRows{{
    {2418, "3/4 in. ( 20 mm )", 1.05, 0.008, 0.0014},
    {2419, "1 in. ( 25 mm )", 1.315, 0.009, 0.0015},
    {2420, "1 1/4 in. ( 32 mm )", 1.66, 0.01, 0.0016},
    {2421, "1 1/2 in. ( 37.5 mm )", 1.9, 0.011, 0.0017},
    {3415, "2 in. ( 50 mm )", std::nullopt, 0.013, 0.0018},
    {3416, "3 in. ( 75 mm )", std::nullopt, 0.015, 0.002},
    {3417, "4 in. ( 100 mm )", std::nullopt, 0.019, 0.0022},
    {3418, "6 in. ( 150 mm )", std::nullopt, 0.025, 0.0026},
}};

} // namespace

double toShown(SWConversion c, double v, bool metric)
{
    using namespace units;
    if (c == C::Horsepower)
        return metric ? v : v / kKwPerHorsepower;
    if (!metric)
        return v;
    switch (c) {
    case C::None:
        return v;
    case C::Temperature:
        return toCelsius(v);
    case C::Difference:
        return toKelvinDifference(v);
    case C::Length:
        return v * kMetresPerFoot;
    case C::Flow:
        return v * kLitresPerGallon;
    case C::SpecificHeat:
        return v * kSpecificHeatSi;
    case C::Density:
        return v * kDensitySi;
    case C::Area:
        return v * kSquareMetresPerSquareFootSw;
    case C::Horsepower:
        break;
    }
    return v;
}

double fromShown(SWConversion c, double v, bool metric)
{
    using namespace units;
    if (c == C::Horsepower)
        return metric ? v : v * kKwPerHorsepower;
    if (!metric)
        return v;
    switch (c) {
    case C::None:
        return v;
    case C::Temperature:
        return toFahrenheit(v);
    case C::Difference:
        return toFahrenheitDifference(v);
    case C::Length:
        return v / kMetresPerFoot;
    case C::Flow:
        return v / kLitresPerGallon;
    case C::SpecificHeat:
        return v / kSpecificHeatSi;
    case C::Density:
        return v / kDensitySi;
    case C::Area:
        return v / kSquareMetresPerSquareFootSw;
    case C::Horsepower:
        break;
    }
    return v;
}

const SWInputField &swInputField(SWInput id)
{
    static const std::array<SWInputField, kSWInputCount> fields = makeFields();
    const auto index = static_cast<std::size_t>(id);
    if (index >= fields.size())
        throw std::out_of_range("unknown surface water input box");
    return fields[index];
}

QString swShownText(SWInput id, double stored, bool metric)
{
    const SWInputField &f = swInputField(id);
    return formatNumber(toShown(f.conversion, stored, metric),
                        QString::fromLatin1(metric ? f.metricFormat : f.englishFormat));
}

SWEntry swReadEntry(SWInput id, const QString &text, bool metric)
{
    const SWInputField &f = swInputField(id);
    const ParsedNumber parsed = parseNumber(text);
    if (parsed.status == ParseStatus::NotANumber)
        return {SWEntryStatus::NotANumber, 0.0};
    if (parsed.status == ParseStatus::Overflow)
        return {SWEntryStatus::Overflow, 0.0};
    const double value = fromShown(f.conversion, parsed.value, metric);
    if (!std::isfinite(value))
        return {SWEntryStatus::Overflow, 0.0};
    if (value < f.minimum || (f.maximum && value > *f.maximum))
        return {SWEntryStatus::Replaced, f.replacement};
    return {SWEntryStatus::Accepted, value};
}

// ---------------------------------------------------------------- soil days

DayEntry extremeDayEntry(int mode, const QString &text)
{
    const std::optional<qint16> day = roundHalfEvenInt16(Val(text));
    if (!day || *day < 0 || *day > 365)
        return {mode == 0 ? 225 : 34, true};
    return {*day, false};
}

// ---------------------------------------------------------------- piping

const std::array<PipeSizeRow, kHeaderPipeSizes> &pipeSizeRows() { return kPipeRows; }

void chooseCircuitPipeSize(SurfaceWaterDesignInputs &in, int row)
{
    if (row < 0 || row >= kCircuitPipeSizes)
        return;
    in.circuitPipeSize = row;
    in.circuitPipeDiameter = *kPipeRows[row].circuitOutsideDiameter;
}

void chooseHeaderPipeSize(SurfaceWaterDesignInputs &in, int header, int row)
{
    if (row < 0 || row >= kHeaderPipeSizes)
        row = kDefaultHeaderRow;
    in.headerPipeSize[header] = row;
    in.headerWaterFactor[header] = kPipeRows[row].headerWaterFactor;
    in.headerSoilFactor[header] = kPipeRows[row].headerSoilFactor;
}

CountEntry parallelCircuitEntry(const QString &text)
{
    const double typed = Val(text);
    const std::optional<qint16> count = roundHalfEvenInt16(typed);
    if (!count)
        return {typed > 0 ? kLargestCount : 1, true};
    if (*count < 1)
        return {1, true};
    return {*count, false};
}

int wholeHeaderLines(double lines)
{
    if (!(lines >= 1.0))
        return 0;
    const double shown = std::round(lines);
    return shown > kLargestCount ? kLargestCount : int(shown);
}

int headerLinesEntry(int header, const QString &text)
{
    const int lines = wholeHeaderLines(Val(text));
    return header == 0 && lines < 1 ? 1 : lines;
}

void clearBranchHeader(SurfaceWaterDesignInputs &in)
{
    in.headerLines[1] = 0;
    for (int i = 2; i < 4; ++i) {
        in.headerLossPer100[i] = 0.0;
        in.headerLength[i] = 0.0;
    }
}

HeaderLengthBoxes applyHeaderLengthExclusion(const std::array<double, 4> &lengths, int branchLines)
{
    HeaderLengthBoxes b;
    b.lengths = lengths;
    if (b.lengths[0] <= 0.0) {
        if (branchLines > 0)
            b.branchInSoilEnabled = true;
    } else {
        b.lengths[3] = 0.0;
        b.branchInSoilEnabled = false;
    }
    if (b.lengths[3] <= 0.0) {
        b.primaryInWaterEnabled = true;
    } else {
        b.lengths[0] = 0.0;
        b.primaryInWaterEnabled = false;
    }
    return b;
}

// ---------------------------------------------------------------- pump power

double requiredInputPower(double pumpPower, double efficiencyPercent)
{
    if (efficiencyPercent == 0.0)
        return 0.0;
    return pumpPower / (efficiencyPercent / 100.0);
}

} // namespace quenlo
