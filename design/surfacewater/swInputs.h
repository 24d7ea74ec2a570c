#pragma once
// The surface water window's input tables without any widget: how each numeric box of
// its Fluid, Soil, Piping, Surface Water and Extra kW tabs converts between the stored
// English value and the text it shows, which entries it accepts and what replaces the
// others; the pipe size rows; the circuit and header line counts; the header length
// exclusion; the pump input power.
//
// Stored values are always English units (°F, gpm, ft, ft², Btu/lb·°F, lb/ft³, kW);
// metric exists only on the screen. A head loss per 100 ft is a ratio (ft of head per
// 100 ft of pipe = m of head per 100 m): it is shown and read unconverted in both systems.

#include "design/surfacewater/frmSWDesignCalc.h"

#include <QString>

#include <array>
#include <optional>

namespace quenlo {

// How a stored value turns into the number a box shows.
enum class SWConversion {
    None,         // the same number in both systems
    Temperature,  // °F / °C
    Difference,   // °F / °C of difference
    Length,       // ft / m
    Flow,         // gpm / L/min (the flow per ton: gpm/ton / (L/min)/3.5 kW)
    SpecificHeat, // Btu/lb·°F / kJ/kg·K, 4.186 both ways
    Density,      // lb/ft³ / kg/m³
    Area,         // ft² / m²
    Horsepower,   // stored kW; shown hp in English units, kW in metric
};

double toShown(SWConversion conversion, double stored, bool metric);
double fromShown(SWConversion conversion, double shown, bool metric);

// The numeric boxes whose entries the tabs check by one rule.
enum class SWInput {
    InletTempCooling,  // FLInletTempText_0
    InletTempHeating,  // FLInletTempText_1
    FlowRate,          // FLFlowRateText
    MinFlowCooling,    // FLMinFlowText_0
    MinFlowHeating,    // FLMinFlowText_1
    SpecificHeat,      // FLSpecificHeatText
    Density,           // FLFluidDensityText
    PercentAntifreeze, // FLPercentAntifreezeText
    GroundTemp,        // SOGroundTempText
    HeaderDepth,       // SOHeaderDepthText
    AirTempSwing,      // SOAirTempSwingText
    WaterTempSummer,   // WALoopTempText_0
    WaterTempWinter,   // WALoopTempText_1
    HeaderWaterTemp0,  // WAHeaderTempText_0 .. _3: primary summer, winter, branch summer, winter
    HeaderWaterTemp1,
    HeaderWaterTemp2,
    HeaderWaterTemp3,
    SurfaceArea,        // WASurfaceAreaText
    CircuitPipeDepth,   // WALoopPipeDepthText
    CircuitLossCooling, // PILoopHeadLossText_0
    CircuitLossHeating, // PILoopHeadLossText_1
    ExtraEqvLength,     // PIExtraEqvLengthText
    HeaderLength0,      // PIHeaderLengthText_0 .. _3: primary in water, in soil, branch in water, in soil
    HeaderLength1,
    HeaderLength2,
    HeaderLength3,
    HeaderLoss0, // PIHeaderHeadLossText_0 .. _3: primary cooling, heating, branch cooling, heating
    HeaderLoss1,
    HeaderLoss2,
    HeaderLoss3,
    RequiredPower,   // EKWPumpPowerText_0
    PumpPower,       // EKWPumpPowerText_1
    AdditionalPower, // EKWPumpPowerText_2
    PumpEfficiency,  // EKWPumpEfficiencyText
};
inline constexpr int kSWInputCount = 34;

struct SWInputField
{
    SWInput id;
    const char *objectName;
    SWConversion conversion;
    double minimum;                // accepted range, English units, both ends included
    std::optional<double> maximum; // empty: no upper bound
    double replacement;            // the stored value an entry outside the range gives
    const char *englishFormat;
    const char *metricFormat;
    bool marksStale; // an accepted entry marks the results stale
    // The inputs' value the box edits.
    double &(*stored)(SurfaceWaterDesignInputs &inputs);
};

const SWInputField &swInputField(SWInput id);

// The text a box shows for a stored value.
QString swShownText(SWInput id, double stored, bool metric);
// The text a box is rewritten with when its entry is replaced or left at 0; the shown
// text except where the rewrite has a format of its own.
QString swRewriteText(SWInput id, double stored, bool metric);

enum class SWEntryStatus {
    Accepted,   // value holds the entry in stored units
    Replaced,   // outside the range: value holds the replacement; the box shows it again
    NotANumber, // the box stores 0 and keeps the text as typed; results not marked stale
    Overflow    // a number too large: the stored value stays as it was
};

struct SWEntry
{
    SWEntryStatus status = SWEntryStatus::NotANumber;
    double value = 0.0; // stored English units
};

// Reads a typed text in the user's locale and converts a metric entry to the stored unit.
SWEntry swReadEntry(SWInput id, const QString &text, bool metric);

// ---------------------------------------------------------------- soil days

// A typed day of the year: its leading number rounded half to even; outside 0..365 the
// day a new window starts from (225 warmest, 34 coldest). replaced tells the box to show it.
struct DayEntry
{
    int day = 0;
    bool replaced = false;
};
DayEntry extremeDayEntry(int mode, const QString &text);

// ---------------------------------------------------------------- piping

struct PipeSizeRow
{
    int textId; // the list's text
    const char *englishText;
    std::optional<double> circuitOutsideDiameter; // in; rows 0..3 only
    double headerWaterFactor;
    double headerSoilFactor;
};
inline constexpr int kDefaultHeaderRow = 3; // a header size text that matches no row

const std::array<PipeSizeRow, kHeaderPipeSizes> &pipeSizeRows();

// A circuit or header size chosen by row (a row the lists do not hold changes nothing for
// circuits and gives row 3 for headers).
void chooseCircuitPipeSize(SurfaceWaterDesignInputs &inputs, int row);
void chooseHeaderPipeSize(SurfaceWaterDesignInputs &inputs, int header, int row);

// A parallel circuit count as typed: the leading number rounded half to even; below 1 it
// is 1 and, like a count beyond the 16-bit range (held at 32767), shown again.
struct CountEntry
{
    int count = 1;
    bool rewrite = false;
};
CountEntry parallelCircuitEntry(const QString &text);

// A header line count as typed: its leading number, not rounded (2.6 lines divide the flow
// by 2.6; only the box shows it whole). The primary header keeps at least 1 line; a branch
// count below 1 is 0, which clears the branch (see clearBranchHeader).
double headerLinesEntry(int header, const QString &text);

// No branch header: its lengths and losses are 0.
void clearBranchHeader(SurfaceWaterDesignInputs &inputs);

// The primary header in water and the branch headers in soil exclude each other; the
// primary in-water length wins when both are above 0.
struct HeaderLengthBoxes
{
    std::array<double, 4> lengths{};
    bool primaryInWaterEnabled = true;       // PIHeaderLengthText_0
    std::optional<bool> branchInSoilEnabled; // PIHeaderLengthText_3; empty: left as it is
};
HeaderLengthBoxes applyHeaderLengthExclusion(const std::array<double, 4> &lengths, double branchLines);

// ---------------------------------------------------------------- pump power

// Required input power of the circulation pumps, kW: 0 for an efficiency of 0. It is shown
// as computed (a value above the box's 10000 kW stays what it is).
double requiredInputPower(double pumpPower, double efficiencyPercent);

} // namespace quenlo
