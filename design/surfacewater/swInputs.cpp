/*
 * Holds the surface water window's per-box input rules as constant tables and applies them without
 * any widget. kFields gives each SWInput box its conversion, accepted range, replacement, formats
 * and an accessor for the stored inputs value, and is looked up by the enum's value. kConversions
 * turns a stored English value into the shown number and back, depending on the metric flag.
 * swReadEntry parses text, converts it to stored units and only then checks the range, so the
 * limits in kFields are compared in English units. The other free functions cover the soil day,
 * pipe size rows, circuit and header counts, the header length exclusion and the pump input power,
 * each working only on the values passed in.
 */
#include "design/surfacewater/swInputs.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <cmath>
#include <stdexcept>

namespace quenlo {

namespace {

// The largest qint16; a parallel circuit count typed beyond the 16-bit range is held here.
constexpr int kLargestCount = 32767;

using C = SWConversion;
using In = SurfaceWaterDesignInputs;
// An empty maximum: swReadEntry then checks only the lower bound.
constexpr std::nullopt_t kNoMax = std::nullopt;

// The stored value of a box: a member of the inputs, or element I of one.
template <auto Member>
double &member(In &in)
{
    // Each instantiation is a plain function with no captures, so its address fits
    // SWInputField::stored and kFields can stay constexpr.
    return in.*Member;
}
template <auto Member, std::size_t I>
double &element(In &in)
{
    // Same as member, for one slot of an array member such as the per-mode inletTemp.
    return (in.*Member)[I];
}

// One row per box, in SWInput order.
using enum SWInput;
// swInputField indexes this table by the enum's numeric value, so a row inserted out of order
// makes every later box use the wrong limits, formats and stored value.
constexpr std::array<SWInputField, kSWInputCount> kFields{{
    {InletTempCooling, "FLInletTempText_0", C::Temperature, 0, 212, 55, "###0.0", "###0.0", true,
     &element<&In::inletTemp, 0>},
    {InletTempHeating, "FLInletTempText_1", C::Temperature, 0, 212, 55, "###0.0", "###0.0", true,
     &element<&In::inletTemp, 1>},
    {FlowRate, "FLFlowRateText", C::Flow, 0, 212, 3.0, "###0.0", "###0.0", true, &member<&In::flowRate>},
    {MinFlowCooling, "FLMinFlowText_0", C::Flow, 0, 212, 3.0, "###0.0", "###0.0", true, &element<&In::minflowRate, 0>},
    {MinFlowHeating, "FLMinFlowText_1", C::Flow, 0, 212, 3.0, "###0.0", "###0.0", true, &element<&In::minflowRate, 1>},
    {SpecificHeat, "FLSpecificHeatText", C::SpecificHeat, 0, 10000, 1.0, "###0.00", "###0.000", true,
     &member<&In::specificHeat>},
    {Density, "FLFluidDensityText", C::Density, 0, 10000, 62.4, "###0.0", "###0.0", true, &member<&In::fluidDensity>},
    {PercentAntifreeze, "FLPercentAntifreezeText", C::None, 0, 100, 20, "###0", "###0", true,
     &member<&In::percentAntifreeze>},
    {GroundTemp, "SOGroundTempText", C::Temperature, 0, 212, 62, "###0.0", "###0.0", true, &member<&In::groundTemp>},
    {HeaderDepth, "SOHeaderDepthText", C::Length, 0, kNoMax, 0, "###0.0", "###0.00", true, &member<&In::headerDepth>},
    {AirTempSwing, "SOAirTempSwingText", C::Difference, 0, 212, 22, "###0.0", "###0.0", true,
     &member<&In::airTempSwing>},
    {WaterTempSummer, "WALoopTempText_0", C::Temperature, 0, 212, 46, "###0.0", "###0.0", true,
     &element<&In::waterTemp, 0>},
    {WaterTempWinter, "WALoopTempText_1", C::Temperature, 0, 212, 39.2, "###0.0", "###0.0", true,
     &element<&In::waterTemp, 1>},
    {HeaderWaterTemp0, "WAHeaderTempText_0", C::Temperature, 0, 212, 70, "###0.0", "###0.0", true,
     &element<&In::headerWaterTemp, 0>},
    {HeaderWaterTemp1, "WAHeaderTempText_1", C::Temperature, 0, 212, 35, "###0.0", "###0.0", true,
     &element<&In::headerWaterTemp, 1>},
    {HeaderWaterTemp2, "WAHeaderTempText_2", C::Temperature, 0, 212, 70, "###0.0", "###0.0", true,
     &element<&In::headerWaterTemp, 2>},
    {HeaderWaterTemp3, "WAHeaderTempText_3", C::Temperature, 0, 212, 35, "###0.0", "###0.0", true,
     &element<&In::headerWaterTemp, 3>},
    // Reference values: no calculation reads them, so they leave the results alone.
    {SurfaceArea, "WASurfaceAreaText", C::Area, 0, kNoMax, 0, "######0", "######0.0", false, &member<&In::surfaceArea>},
    {CircuitPipeDepth, "WALoopPipeDepthText", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", false,
     &member<&In::circuitPipeDepth>},
    {CircuitLossCooling, "PILoopHeadLossText_0", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true,
     &element<&In::circuitLossPer100, 0>},
    {CircuitLossHeating, "PILoopHeadLossText_1", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true,
     &element<&In::circuitLossPer100, 1>},
    {ExtraEqvLength, "PIExtraEqvLengthText", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true,
     &member<&In::extraEqvLength>},
    {HeaderLength0, "PIHeaderLengthText_0", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true,
     &element<&In::headerLength, 0>},
    {HeaderLength1, "PIHeaderLengthText_1", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true,
     &element<&In::headerLength, 1>},
    {HeaderLength2, "PIHeaderLengthText_2", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true,
     &element<&In::headerLength, 2>},
    {HeaderLength3, "PIHeaderLengthText_3", C::Length, 0, kNoMax, 0, "###0.0", "###0.0", true,
     &element<&In::headerLength, 3>},
    {HeaderLoss0, "PIHeaderHeadLossText_0", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true,
     &element<&In::headerLossPer100, 0>},
    {HeaderLoss1, "PIHeaderHeadLossText_1", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true,
     &element<&In::headerLossPer100, 1>},
    {HeaderLoss2, "PIHeaderHeadLossText_2", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true,
     &element<&In::headerLossPer100, 2>},
    {HeaderLoss3, "PIHeaderHeadLossText_3", C::None, 0, kNoMax, 0, "###0.0", "###0.00", true,
     &element<&In::headerLossPer100, 3>},
    {RequiredPower, "EKWPumpPowerText_0", C::None, 0, 10000, 0, "###0.0", "###0.0", true, &element<&In::extraKW, 0>},
    {PumpPower, "EKWPumpPowerText_1", C::Horsepower, 0, 10000, 0, "###0.0", "###0.0", true, &element<&In::extraKW, 1>},
    {AdditionalPower, "EKWPumpPowerText_2", C::None, 0, 10000, 0, "###0.0", "###0.0", true, &element<&In::extraKW, 2>},
    {PumpEfficiency, "EKWPumpEfficiencyText", C::None, 0, 100, 100, "#0", "#0", true, &member<&In::pumpEfficiency>},
}};

// Each conversion both ways, and the unit system in which it applies (the other shows the
// stored number).
struct Conversion
{
    bool inEnglish;
    double (*toShown)(double);
    double (*fromShown)(double);
};

// Identity conversion for SWConversion::None, where both systems show the stored number.
constexpr double same(double v) { return v; }

// One row per SWConversion, in its order.
constexpr std::array<Conversion, 9> kConversions{{
    {false, same, same},
    {false, units::toCelsius, units::toFahrenheit},
    {false, units::toKelvinDifference, units::toFahrenheitDifference},
    {false, [](double v) { return v * units::kMetresPerFoot; }, [](double v) { return v / units::kMetresPerFoot; }},
    {false, [](double v) { return v * units::kLitresPerGallon; }, [](double v) { return v / units::kLitresPerGallon; }},
    {false, [](double v) { return v * units::kSpecificHeatSi; }, [](double v) { return v / units::kSpecificHeatSi; }},
    {false, [](double v) { return v * units::kDensitySi; }, [](double v) { return v / units::kDensitySi; }},
    {false, [](double v) { return v * units::kSquareMetresPerSquareFootSw; },
     [](double v) { return v / units::kSquareMetresPerSquareFootSw; }},
    // The pump power is stored in kW and shown in hp in English units.
    {true, [](double v) { return v / units::kKwPerHorsepower; }, [](double v) { return v * units::kKwPerHorsepower; }},
}};

// at() throws std::out_of_range for a value past the nine rows.
const Conversion &conversionOf(SWConversion c) { return kConversions.at(std::size_t(c)); }

// Indexed by the row number the pipe size lists use; only rows 0..3 carry a circuit outside
// diameter, while every row carries the two header factors.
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

// The conversion runs when metric differs from inEnglish. Example: Horsepower has inEnglish true,
// so with metric false the stored kW is divided by kKwPerHorsepower to show hp, and with metric
// true the stored kW is shown unchanged. Every other row converts only in metric.
double toShown(SWConversion c, double v, bool metric)
{
    const Conversion &k = conversionOf(c);
    return metric != k.inEnglish ? k.toShown(v) : v;
}

// The inverse of toShown under the same metric-versus-inEnglish test, so a number shown and read
// back returns to the stored unit.
double fromShown(SWConversion c, double v, bool metric)
{
    const Conversion &k = conversionOf(c);
    return metric != k.inEnglish ? k.fromShown(v) : v;
}

// Throws std::out_of_range for an enum value with no row, rather than reading past the table.
const SWInputField &swInputField(SWInput id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= kFields.size())
        throw std::out_of_range("unknown surface water input box");
    return kFields[index];
}

QString swShownText(SWInput id, double stored, bool metric)
{
    const SWInputField &f = swInputField(id);
    return formatNumber(toShown(f.conversion, stored, metric),
                        QString::fromLatin1(metric ? f.metricFormat : f.englishFormat));
}

// Only SurfaceArea differs: swShownText would give "######0" in English units, this gives one
// decimal in both systems.
QString swRewriteText(SWInput id, double stored, bool metric)
{
    // The surface area shows whole square feet, but a rejected or emptied entry is put
    // back with one decimal in both systems.
    if (id == SWInput::SurfaceArea)
        return formatNumber(toShown(swInputField(id).conversion, stored, metric), QStringLiteral("###0.0"));
    return swShownText(id, stored, metric);
}

SWEntry swReadEntry(SWInput id, const QString &text, bool metric)
{
    const SWInputField &f = swInputField(id);
    // The number is parsed before conversion; a NotANumber or Overflow parse never reaches the
    // range check.
    const ParsedNumber parsed = parseNumber(text);
    if (parsed.status == ParseStatus::NotANumber)
        return {SWEntryStatus::NotANumber, 0.0};
    if (parsed.status == ParseStatus::Overflow)
        return {SWEntryStatus::Overflow, 0.0};
    const double value = fromShown(f.conversion, parsed.value, metric);
    // A finite shown number can still convert to infinity, for example a huge metric value
    // multiplied by a factor; that is treated like a parse overflow, so the stored value is left
    // as it was.
    if (!std::isfinite(value))
        return {SWEntryStatus::Overflow, 0.0};
    // Both ends are inclusive in stored English units. Example: FlowRate typed as 250 in English
    // units exceeds 212, so the result is Replaced with 3.0 and the box shows 3.0 again.
    if (value < f.minimum || (f.maximum && value > *f.maximum))
        return {SWEntryStatus::Replaced, f.replacement};
    return {SWEntryStatus::Accepted, value};
}

// ---------------------------------------------------------------- soil days

DayEntry extremeDayEntry(int mode, const QString &text)
{
    // Rounded half to even, so "225.5" gives 226 and "224.5" gives 224; an empty optional means
    // the value did not fit in 16 bits.
    const std::optional<qint16> day = roundHalfEvenInt16(Val(text));
    if (!day || *day < 0 || *day > 365)
        return {mode == 0 ? 225 : 34, true};
    return {*day, false};
}

// ---------------------------------------------------------------- piping

const std::array<PipeSizeRow, kHeaderPipeSizes> &pipeSizeRows() { return kPipeRows; }

void chooseCircuitPipeSize(SurfaceWaterDesignInputs &in, int row)
{
    // An out-of-range row leaves both the size and the diameter untouched; valid rows are assumed
    // to have a circuit outside diameter.
    if (row < 0 || row >= kCircuitPipeSizes)
        return;
    in.circuitPipeSize = row;
    in.circuitPipeDiameter = *kPipeRows[row].circuitOutsideDiameter;
}

void chooseHeaderPipeSize(SurfaceWaterDesignInputs &in, int header, int row)
{
    // Unlike the circuit choice, a header row outside the list is replaced by kDefaultHeaderRow
    // and still applied.
    if (row < 0 || row >= kHeaderPipeSizes)
        row = kDefaultHeaderRow;
    in.headerPipeSize[header] = row;
    // The size row and its two factors are written together, so the water and soil factors always
    // match the chosen row.
    in.headerWaterFactor[header] = kPipeRows[row].headerWaterFactor;
    in.headerSoilFactor[header] = kPipeRows[row].headerSoilFactor;
}

CountEntry parallelCircuitEntry(const QString &text)
{
    const double typed = Val(text);
    const std::optional<qint16> count = roundHalfEvenInt16(typed);
    // A value too large for qint16 is held at kLargestCount if positive and at 1 otherwise, and
    // both cases ask for a rewrite.
    if (!count)
        return {typed > 0 ? kLargestCount : 1, true};
    // Example: "0.4" rounds to 0, so the count becomes 1 with rewrite set; "2.5" rounds to 2 and
    // is accepted as typed.
    if (*count < 1)
        return {1, true};
    return {*count, false};
}

double headerLinesEntry(int header, const QString &text)
{
    const double lines = Val(text);
    // Kept fractional: "2.6" returns 2.6. Below 1, header 0 gets 1.0 and any other header gets
    // 0.0.
    if (lines >= 1.0)
        return lines;
    return header == 0 ? 1.0 : 0.0;
}

void clearBranchHeader(SurfaceWaterDesignInputs &in)
{
    // Slot 1 of headerLines is the branch count; slots 2 and 3 of the loss and length arrays are
    // the branch's.
    in.headerLines[1] = 0;
    for (int i = 2; i < 4; ++i) {
        in.headerLossPer100[i] = 0.0;
        in.headerLength[i] = 0.0;
    }
}

HeaderLengthBoxes applyHeaderLengthExclusion(const std::array<double, 4> &lengths, double branchLines)
{
    HeaderLengthBoxes b;
    b.lengths = lengths;
    // Step one: a primary in-water length above 0 zeroes the branch in-soil length and disables
    // its box. Otherwise that box is enabled only when branch lines exist, and is left as it is
    // when there are none.
    if (b.lengths[0] <= 0.0) {
        if (branchLines > 0)
            b.branchInSoilEnabled = true;
    } else {
        b.lengths[3] = 0.0;
        b.branchInSoilEnabled = false;
    }
    // Step two reads lengths[3] after step one, so when both lengths are above 0 the branch was
    // already zeroed and the primary stays. Example: {50,0,0,30} gives {50,0,0,0} with the primary
    // enabled; {0,0,0,30} with one branch line disables the primary and keeps 30.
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
    // Guards against division by zero. Example: 7.5 kW at 75 % gives 7.5 / 0.75 = 10 kW.
    if (efficiencyPercent == 0.0)
        return 0.0;
    return pumpPower / (efficiencyPercent / 100.0);
}

} // namespace quenlo
