#include "tools_core/calculators.h"

#include "platform/numbers.h"

#include <QChar>
#include <cmath>
#include <stdexcept>

namespace quenlo {

namespace {

constexpr double kWaterSpecificHeat = 1.0; // Btu/(°F·lbm)
constexpr double kWaterDensity = 62.4;     // lb/ft³

// English to metric factors shared by the entry rules and the display.
constexpr double kFt2PerDayPerM2PerDay = units::kSquareFeetPerSquareMetre;
constexpr double kConductivityFactor = units::kResistanceSi;   // W/(m·K) × this = Btu/(h·ft·°F)
constexpr double kSpecificHeatFactor = units::kSpecificHeatSi; // Btu/(°F·lbm) × this = kJ/(K·kg)
constexpr double kDensityFactor = units::kDensitySi;           // lb/ft³ × this = kg/m³
constexpr double kFeetToMetres = units::kMetresPerFoot;
constexpr double kGpmToLitresPerMinute = units::kLitresPerGallon;

// typed metric × metricToEnglish = stored; max; zero allowed; reset.
const std::array<EntryRule, kDiffusivityBoxCount> kDiffusivityRules{{
    {kFt2PerDayPerM2PerDay, 1000.0, true, 0.75},
    {kConductivityFactor, 1000.0, true, 1.3},
    {1.0 / kSpecificHeatFactor, 10000.0, true, 0.2},
    {1.0 / kDensityFactor, 10000.0, true, 165.0},
    {1.0, 100.0, true, 0.0},
}};

const std::array<EntryRule, kPumpPowerBoxCount> kPumpPowerRules{{
    {1.0 / kHorsepowerToKilowatt, 10000.0, false, 0.0},
    {1.0 / kFeetToMetres, 10000.0, false, 50.0},
    {1.0 / kGpmToLitresPerMinute, 10000.0, false, 0.2},
    {1.0, 100.0, false, 80.0},
}};

template <std::size_t N>
const EntryRule &ruleAt(const std::array<EntryRule, N> &rules, int box)
{
    if (box < 0 || box >= int(N))
        throw std::out_of_range("calculator box index");
    return rules[std::size_t(box)];
}

} // namespace

EntryOutcome applyEntryRule(const EntryRule &rule, double typed, bool metric)
{
    const double value = metric ? typed * rule.metricToEnglish : typed;
    const bool outOfRange
        = !std::isfinite(value) || value > rule.maximum || value < 0.0 || (!rule.zeroAllowed && value == 0.0);
    if (outOfRange)
        return {rule.resetValue, true};
    return {value, false};
}

// ---------------------------------------------------------------- diffusivity

double soilDiffusivity(const SoilSample &soil)
{
    const double dry = 100.0 - soil.moisture;
    const double heatCapacity = (soil.drySpecificHeat * dry + kWaterSpecificHeat * soil.moisture) / 100.0;
    const double density = (soil.dryDensity * dry + kWaterDensity * soil.moisture) / 100.0;
    if (heatCapacity == 0.0 || density == 0.0)
        return 0.0;
    const double result = 24.0 * soil.conductivity / (density * heatCapacity);
    return std::isfinite(result) ? result : 0.0;
}

const EntryRule &diffusivityEntryRule(int box) { return ruleAt(kDiffusivityRules, box); }

double diffusivityToMetric(int box, double english) { return english / diffusivityEntryRule(box).metricToEnglish; }

// ---------------------------------------------------------------- equivalent full-load hours

std::optional<EqvHoursResult> calculateEqvHours(const std::array<double, 13> &monthlyLoads, double fullLoad)
{
    if (!(fullLoad > 0.0))
        return std::nullopt;
    double hours = 0.0;
    for (int month = 1; month <= 12; ++month)
        hours += monthlyLoads[std::size_t(month)] / fullLoad;
    EqvHoursResult r;
    // The box shows whole hours, and the value is what the box shows.
    r.eqvHours = std::round(hours);
    for (int month = 1; month <= 12; ++month)
        if (monthlyLoads[std::size_t(month)] > monthlyLoads[std::size_t(r.peakMonth)])
            r.peakMonth = month;
    r.partLoadFactor
        = monthlyLoads[std::size_t(r.peakMonth)] / (kDaysInMonth[std::size_t(r.peakMonth - 1)] * (fullLoad * 24.0));
    if (!std::isfinite(r.eqvHours) || !std::isfinite(r.partLoadFactor))
        return std::nullopt;
    return r;
}

EqvBoxEntry eqvHoursBoxEntry(int box, const QString &text, bool metric)
{
    if (box < 0 || box >= kEqvHoursBoxCount)
        throw std::out_of_range("equivalent hours box index");
    const ParsedNumber n = parseNumber(text);
    if (n.status == ParseStatus::NotANumber)
        return {0.0, false};
    if (n.status == ParseStatus::Overflow)
        return {std::nullopt, false};
    double value = n.value;
    if (box <= 12 && metric)
        value /= kKiloBtuToKiloWatt;
    const bool isMonth = box >= 1 && box <= 12;
    if (isMonth ? value < 0.0 : value <= 0.0)
        return {0.0, true};
    return {value, false};
}

std::vector<double> parsePastedMonthlyLoads(QStringView text, bool metric)
{
    std::vector<double> values;
    if (!text.contains(QChar(u'\r')) && !text.contains(QChar(u'\n')))
        return values;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size && values.size() < 12) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // Blanks and tabs anywhere in the number are skipped, as the old number reader did.
        QString line = text.mid(start, end - start).toString();
        line.remove(u' ').remove(u'\t');
        double value = Val(line);
        if (metric)
            value /= kKiloBtuToKiloWatt;
        values.push_back(value);
        // One line break: CR LF, CR or LF.
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return values;
}

std::optional<QString> onePastedLine(QStringView text)
{
    QStringView line = text;
    if (line.endsWith(u"\r\n"))
        line.chop(2);
    else if (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
    if (line.contains(u'\r') || line.contains(u'\n'))
        return std::nullopt;
    return line.toString();
}

int applyPastedMonthlyLoads(std::array<double, 13> &monthlyLoads, int firstMonth, const std::vector<double> &values)
{
    if (firstMonth < 1 || firstMonth > 12)
        return 0;
    int set = 0;
    for (std::size_t k = 0; k < values.size() && firstMonth + int(k) <= 12; ++k, ++set)
        monthlyLoads[std::size_t(firstMonth) + k] = values[k];
    return set;
}

// ---------------------------------------------------------------- pump power

PumpPowerResult pumpPower(const PumpPowerInput &in)
{
    if (!(in.efficiency > 0.0))
        return {std::nullopt, QStringLiteral("The pump efficiency must be greater than 0 %.")};
    const double hp = in.head * in.flow / (kGpmFeetPerHorsepower * in.efficiency / 100.0);
    if (!std::isfinite(hp))
        return {std::nullopt, QStringLiteral("The pump power is too large to calculate.")};
    return {hp, QString()};
}

const EntryRule &pumpPowerEntryRule(int box) { return ruleAt(kPumpPowerRules, box); }

double pumpPowerToMetric(int box, double english) { return english / pumpPowerEntryRule(box).metricToEnglish; }

} // namespace quenlo
