#pragma once
// The arithmetic of the three calculator windows (soil diffusivity, equivalent full-load
// hours, pump power), kept free of widgets so it can be tested on its own. Values are
// held in English units; metric is only a conversion at the boxes.

#include "engine/units.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace quenlo {

// ---------------------------------------------------------------- typed entries

// How a calculator box takes a typed number: the factor from the metric unit shown to
// the stored English unit, the accepted range and the value put back when it is left.
struct EntryRule
{
    double metricToEnglish = 1.0; // stored = typed × this when metric is shown
    double maximum = 0.0;         // above it is out of range
    bool zeroAllowed = true;      // false: zero is out of range as well as below it
    double resetValue = 0.0;
};

struct EntryOutcome
{
    double value = 0.0; // stored, English units
    bool reset = false; // the entry was out of range; the box must be rewritten
};

EntryOutcome applyEntryRule(const EntryRule &rule, double typed, bool metric);

// ---------------------------------------------------------------- diffusivity

// Rows of the diffusivity calculator, by box index.
enum DiffusivityBox { DiffResult = 0, DiffConductivity, DiffDrySpecificHeat, DiffDryDensity, DiffMoisture };
inline constexpr int kDiffusivityBoxCount = 5;

struct SoilSample
{
    double conductivity = 1.3;    // Btu/(h·ft·°F)
    double drySpecificHeat = 0.2; // Btu/(°F·lbm)
    double dryDensity = 100.0;    // lb/ft³
    double moisture = 0.0;        // % of the mass
};

// Thermal diffusivity in ft²/day of the moist soil: water counted at 1.0 Btu/(°F·lbm)
// and 62.4 lb/ft³ by its share of the mass. 0 when heat capacity or density is 0.
double soilDiffusivity(const SoilSample &soil);

const EntryRule &diffusivityEntryRule(int box);

// English value -> metric shown: ft²/day to m²/day, Btu/(h·ft·°F) to W/(m·K),
// Btu/(°F·lbm) to kJ/(K·kg), lb/ft³ to kg/m³; moisture has no unit.
double diffusivityToMetric(int box, double english);

// ---------------------------------------------------------------- equivalent full-load hours

inline constexpr std::array<int, 12> kDaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// kW to kBtu/h, kWh to kBtu: metric shown = English × this.
inline constexpr double kKiloBtuToKiloWatt = units::kKwPerKbtuh;

struct EqvHoursResult
{
    double eqvHours = 0.0;       // whole hours, as the box shows them
    int peakMonth = 1;           // 1 January .. 12 December; the first of equal months
    double partLoadFactor = 0.0; // the peak month's average hourly load over the peak
};

// Hours = Σ monthly totals / peak, rounded to whole hours. Empty when the peak is not
// above zero: then no hours and no part-load factor. monthlyLoads[1..12] in kBtu,
// element 0 unused; fullLoad in kBtu/h.
std::optional<EqvHoursResult> calculateEqvHours(const std::array<double, 13> &monthlyLoads, double fullLoad);

// Box indexes: 0 peak, 1..12 months, 13 hours.
inline constexpr int kEqvHoursBoxCount = 14;

struct EqvBoxEntry
{
    std::optional<double> value; // the new stored value (English); empty: keep the old one
    bool showZero = false;       // rewrite the box as zero
};
// The rule every change of an equivalent-hours box runs, on the typed text in the
// user's locale. Text that is no number gives 0 and keeps the text; a number too
// large keeps the old value; a peak or hours of zero and below, or a negative month,
// gives 0 and a box rewritten as zero.
EqvBoxEntry eqvHoursBoxEntry(int box, const QString &text, bool metric);

// The monthly values of a pasted block of lines, at most twelve, in the unit shown and
// converted to kBtu. Lines end in CR LF, LF or CR; a last line without an end counts.
// Each line is read by the leading-number rule ("." decimal sign, blanks skipped,
// 0 without a number). A text without any line break gives nothing: the box's own
// paste handles a single value.
std::vector<double> parsePastedMonthlyLoads(QStringView text, bool metric);

// The line of a pasted text that holds one line, its line end (CR LF, LF or CR) taken off;
// nothing when it holds more. Such a paste is typed into the box, as it stands.
std::optional<QString> onePastedLine(QStringView text);

// Puts the pasted values into the months from firstMonth (1..12) on; values that
// would fall after December are dropped. Returns the number of months set.
int applyPastedMonthlyLoads(std::array<double, 13> &monthlyLoads, int firstMonth, const std::vector<double> &values);

// ---------------------------------------------------------------- pump power

enum PumpPowerBox { PumpResult = 0, PumpHead, PumpFlow, PumpEfficiency };
inline constexpr int kPumpPowerBoxCount = 4;
inline constexpr double kHorsepowerToKilowatt = units::kKwPerHorsepower;
// Water horsepower: gpm × ft of head per hp at 100 % efficiency.
inline constexpr double kGpmFeetPerHorsepower = 3960.0;

struct PumpPowerInput
{
    double head = 50.0;       // ft of head
    double flow = 100.0;      // gpm
    double efficiency = 80.0; // %
};

struct PumpPowerResult
{
    std::optional<double> horsepower; // empty when refused
    QString error;                    // why it was refused
    bool ok() const { return horsepower.has_value(); }
};

// Shaft power in hp = head × flow / (3960 × efficiency / 100). An efficiency of zero or
// below, or a result that is not finite, is refused with a message.
PumpPowerResult pumpPower(const PumpPowerInput &in);

const EntryRule &pumpPowerEntryRule(int box);

// English value -> metric shown: hp to kW, ft to m, gpm to L/min; efficiency has no unit.
double pumpPowerToMetric(int box, double english);

} // namespace quenlo
