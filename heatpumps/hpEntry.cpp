#include "heatpumps/hpEntry.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <limits>

namespace quenlo {

namespace {

constexpr double kNoBound = std::numeric_limits<double>::infinity();
using units::kLitresPerGallon;
constexpr double kLitresPerSecondPerCfm = units::kLpsPerCfm;

using F = EntryField;
using C = EntryConversion;

// clang-format off
constexpr std::array<EntryFieldInfo, kEntryFieldCount> kFields{{
    // field, objectName, last index, conversion, low, high, only -1, reset, format, test input
    {F::CoolingFlowRate, "CoolingFlowRateText", 1, C::WaterFlow, -kNoBound, kNoBound, true, 0, "###0.0", false},
    {F::HeatingFlowRate, "HeatingFlowRateText", 1, C::WaterFlow, -kNoBound, kNoBound, true, 0, "###0.0", false},
    {F::CoolingEWT, "CoolingEWTText", 2, C::Temperature, 0, 212, false, 90, "###0.0", false},
    {F::HeatingEWT, "HeatingEWTText", 2, C::Temperature, 0, 212, false, 50, "###0.0", false},
    {F::CoolingFR1Capacity, "CoolingFR1CapacityText", 2, C::Capacity, 0, kNoBound, false, 0, "###0.0", false},
    {F::CoolingFR2Capacity, "CoolingFR2CapacityText", 2, C::Capacity, 0, kNoBound, false, 0, "###0.0", false},
    {F::HeatingFR1Capacity, "HeatingFR1CapacityText", 2, C::Capacity, 0, kNoBound, false, 0, "###0.0", false},
    {F::HeatingFR2Capacity, "HeatingFR2CapacityText", 2, C::Capacity, 0, kNoBound, false, 0, "###0.0", false},
    {F::CoolingFR1Power, "CoolingFR1PowerText", 2, C::None, 0, kNoBound, false, 0, "###0.00", false},
    {F::CoolingFR2Power, "CoolingFR2PowerText", 2, C::None, 0, kNoBound, false, 0, "###0.00", false},
    {F::HeatingFR1Power, "HeatingFR1PowerText", 2, C::None, 0, kNoBound, false, 0, "###0.00", false},
    {F::HeatingFR2Power, "HeatingFR2PowerText", 2, C::None, 0, kNoBound, false, 0, "###0.00", false},
    {F::CoolingELT, "CoolingELTText", 4, C::LoadTemperature, 0, 212, false, 0, "###0.0", false},
    {F::HeatingELT, "HeatingELTText", 4, C::LoadTemperature, 0, 212, false, 0, "###0.0", false},
    {F::CoolingCorrectionsCapacityFactor, "CoolingCorrectionsCapacityFactorText", 9, C::None, 0, kNoBound, false, 1, "###0.000", false},
    {F::CoolingCorrectionsPowerFactor, "CoolingCorrectionsPowerFactorText", 9, C::None, 0, kNoBound, false, 1, "###0.000", false},
    {F::HeatingCorrectionsCapacityFactor, "HeatingCorrectionsCapacityFactorText", 9, C::None, 0, kNoBound, false, 1, "###0.000", false},
    {F::HeatingCorrectionsPowerFactor, "HeatingCorrectionsPowerFactorText", 9, C::None, 0, kNoBound, false, 1, "###0.000", false},
    {F::NominalFlow, "NominalFlowText", 0, C::LoadFlowByType, 0, 1000000, false, 0, "###0", false},
    {F::CoolingPercentNominal, "CoolingPercentNominalText", 4, C::None, 0, 10000, false, 100, "###0", false},
    {F::HeatingPercentNominal, "HeatingPercentNominalText", 4, C::None, 0, 10000, false, 100, "###0", false},
    {F::TestSourceEWT, "TestSourceEWTText", 1, C::Temperature, 0, 212, false, 55, "###0.0", true},
    {F::TestSourceFlow, "TestSourceFlowText", 1, C::WaterFlow, 0, kNoBound, false, 1, "###0.0", true},
    {F::TestLoadELT, "TestLoadELTText", 1, C::Temperature, 0, 212, false, 68, "###0.0", true},
    {F::TestLoadFlow, "TestLoadFlowText", 1, C::LoadFlowByType, 0, 1000000, false, 0, "###0", true},
}};
// clang-format on

bool indexInRange(EntryField field, int index) { return index >= 0 && index <= entryFieldInfo(field).lastIndex; }

int modeOf(EntryField field)
{
    switch (field) {
    case F::HeatingFlowRate:
    case F::HeatingEWT:
    case F::HeatingFR1Capacity:
    case F::HeatingFR2Capacity:
    case F::HeatingFR1Power:
    case F::HeatingFR2Power:
    case F::HeatingELT:
    case F::HeatingCorrectionsCapacityFactor:
    case F::HeatingCorrectionsPowerFactor:
    case F::HeatingPercentNominal:
        return 1;
    default:
        return 0;
    }
}

HeatMode *ratingOf(pump &p, int row, int point, int mode)
{
    auto &r = p.ewt(row);
    if (!r || !r->flowRate(point))
        return nullptr;
    return r->flowRate(point)->HeatMode(mode).get();
}

} // namespace

const EntryFieldInfo &entryFieldInfo(EntryField field) { return kFields[size_t(field)]; }

double *entryTarget(pump &p, EntryField field, int index)
{
    if (!indexInRange(field, index) || entryFieldInfo(field).testInput)
        return nullptr;
    const int mode = modeOf(field);
    const int ewtRow = mode == 0 ? index + 3 : index; // the mode's rows of the rating table
    switch (field) {
    case F::CoolingFlowRate:
    case F::HeatingFlowRate:
        return p.ewt(3) && p.ewt(3)->flowRate(index) ? &p.ewt(3)->flowRate(index)->flowRate : nullptr;
    case F::CoolingEWT:
    case F::HeatingEWT:
        return p.ewt(ewtRow) ? &p.ewt(ewtRow)->temperature : nullptr;
    case F::CoolingFR1Capacity:
    case F::CoolingFR2Capacity:
    case F::HeatingFR1Capacity:
    case F::HeatingFR2Capacity: {
        const int point = (field == F::CoolingFR2Capacity || field == F::HeatingFR2Capacity) ? 1 : 0;
        HeatMode *h = ratingOf(p, ewtRow, point, mode);
        return h ? &h->capacity : nullptr;
    }
    case F::CoolingFR1Power:
    case F::CoolingFR2Power:
    case F::HeatingFR1Power:
    case F::HeatingFR2Power: {
        const int point = (field == F::CoolingFR2Power || field == F::HeatingFR2Power) ? 1 : 0;
        HeatMode *h = ratingOf(p, ewtRow, point, mode);
        return h ? &h->watts : nullptr;
    }
    case F::CoolingELT:
    case F::HeatingELT:
        return p.eat(index) ? &p.eat(index)->temperature(mode) : nullptr;
    case F::CoolingCorrectionsCapacityFactor:
    case F::HeatingCorrectionsCapacityFactor:
    case F::CoolingCorrectionsPowerFactor:
    case F::HeatingCorrectionsPowerFactor: {
        const bool capacity
            = field == F::CoolingCorrectionsCapacityFactor || field == F::HeatingCorrectionsCapacityFactor;
        if (index < 5) {
            auto &row = p.eat(index);
            return row ? &(capacity ? row->capacityCorrection(mode) : row->wattsCorrection(mode)) : nullptr;
        }
        auto &row = p.elf(index - 5);
        return row ? &(capacity ? row->capacityCorrection(mode) : row->wattsCorrection(mode)) : nullptr;
    }
    case F::NominalFlow:
        return &p.nominalFlow;
    case F::CoolingPercentNominal:
    case F::HeatingPercentNominal:
        return p.elf(index) ? &p.elf(index)->percent(mode) : nullptr;
    default:
        return nullptr;
    }
}

double *entryTestTarget(TestInputs &test, EntryField field, int index)
{
    if (!indexInRange(field, index))
        return nullptr;
    switch (field) {
    case F::TestSourceEWT:
        return &test.sourceEWT[size_t(index)];
    case F::TestSourceFlow:
        return &test.sourceFlow[size_t(index)];
    case F::TestLoadELT:
        return &test.loadELT[size_t(index)];
    case F::TestLoadFlow:
        return &test.loadFlow[size_t(index)];
    default:
        return nullptr;
    }
}

double toStoredUnit(EntryConversion conversion, double shown, bool metric, qint16 pumpType)
{
    if (!metric)
        return shown;
    switch (conversion) {
    case C::None:
        return shown;
    case C::Temperature:
        return (shown * 9) / 5 + 32;
    case C::LoadTemperature:
        return shown == 0 ? 0 : (shown * 9) / 5 + 32;
    case C::Capacity:
        return shown / kKwPerKbtuh;
    case C::WaterFlow:
        return shown / kLitresPerGallon;
    case C::LoadFlowByType:
        return shown / (pumpType == 0 ? kLitresPerSecondPerCfm : kLitresPerGallon);
    }
    return shown;
}

double toShownUnit(EntryConversion conversion, double stored, bool metric, qint16 pumpType)
{
    if (!metric)
        return stored;
    switch (conversion) {
    case C::None:
        return stored;
    case C::Temperature:
        return ((stored - 32) * 5) / 9;
    case C::LoadTemperature:
        return stored == 0 ? 0 : ((stored - 32) * 5) / 9;
    case C::Capacity:
        return stored * kKwPerKbtuh;
    case C::WaterFlow:
        return stored * kLitresPerGallon;
    case C::LoadFlowByType:
        return stored * (pumpType == 0 ? kLitresPerSecondPerCfm : kLitresPerGallon);
    }
    return stored;
}

std::optional<double> valueToStore(const QString &text, EntryField field, bool metric, qint16 pumpType,
                                   const QLocale &locale)
{
    const ParsedNumber parsed = parseNumber(text, locale);
    if (parsed.status == ParseStatus::NotANumber)
        return kTypeErrorMarker;
    if (!parsed.ok())
        return std::nullopt;
    const double stored = toStoredUnit(entryFieldInfo(field).conversion, parsed.value, metric, pumpType);
    if (!std::isfinite(stored))
        return std::nullopt;
    return stored;
}

std::optional<double> rejectedReset(EntryField field, double stored)
{
    const EntryFieldInfo &info = entryFieldInfo(field);
    const bool rejected
        = info.rejectsOnlyMarker ? stored == kTypeErrorMarker : (stored < info.low || stored > info.high);
    if (!rejected)
        return std::nullopt;
    return info.resetValue;
}

QString entryFormat(EntryField field, qint16 pumpType)
{
    if (field == F::NominalFlow || field == F::TestLoadFlow)
        return pumpType == 0 ? QStringLiteral("###0") : QStringLiteral("###0.0");
    return QString::fromLatin1(entryFieldInfo(field).format);
}

QString entryText(EntryField field, double stored, bool metric, qint16 pumpType, const QLocale &locale)
{
    const double shown = toShownUnit(entryFieldInfo(field).conversion, stored, metric, pumpType);
    return formatNumber(shown, entryFormat(field, pumpType), locale);
}

QString resetText(EntryField field, bool metric, qint16 pumpType, const QLocale &locale)
{
    const EntryFieldInfo &info = entryFieldInfo(field);
    // The typed-0 exception of a load temperature is for typing only: a reset of 0 °F is
    // written as the Celsius it is.
    const EntryConversion conversion = info.conversion == C::LoadTemperature ? C::Temperature : info.conversion;
    const double shown = toShownUnit(conversion, info.resetValue, metric, pumpType);
    return formatNumber(shown, QString::fromLatin1(info.format), locale);
}

unsigned staleMarksOnLeave(EntryField field, int index, const pump &p)
{
    switch (field) {
    case F::CoolingFlowRate:
    case F::HeatingFlowRate:
        return ratedFlow2(p) != 0.0 ? (MarkSourceCooling | MarkSourceHeating) : NoMark;
    case F::CoolingEWT:
    case F::CoolingFR1Capacity:
    case F::CoolingFR2Capacity:
    case F::CoolingFR1Power:
    case F::CoolingFR2Power:
        return MarkSourceCooling;
    case F::HeatingEWT:
    case F::HeatingFR1Capacity:
    case F::HeatingFR2Capacity:
    case F::HeatingFR1Power:
    case F::HeatingFR2Power:
        return MarkSourceHeating;
    case F::CoolingELT:
    case F::HeatingELT:
        return MarkLoadTemperature;
    case F::CoolingCorrectionsCapacityFactor:
    case F::CoolingCorrectionsPowerFactor:
    case F::HeatingCorrectionsCapacityFactor:
    case F::HeatingCorrectionsPowerFactor:
        return index < 5 ? MarkLoadTemperature : MarkLoadFlow;
    case F::NominalFlow:
    case F::CoolingPercentNominal:
    case F::HeatingPercentNominal:
        return MarkLoadFlow;
    case F::TestSourceEWT:
    case F::TestSourceFlow:
    case F::TestLoadELT:
    case F::TestLoadFlow:
        return MarkTest;
    }
    return NoMark;
}

bool leavingMarksUnsaved(EntryField field) { return !entryFieldInfo(field).testInput; }

std::optional<int> testFlowModeOf(EntryField field)
{
    if (field == F::CoolingFlowRate)
        return 1;
    if (field == F::HeatingFlowRate)
        return 0;
    return std::nullopt;
}

std::optional<int> testEWTModeOf(EntryField field, int index)
{
    if (index != 1)
        return std::nullopt;
    if (field == F::CoolingEWT)
        return 0;
    if (field == F::HeatingEWT)
        return 1;
    return std::nullopt;
}

std::optional<RowReset> rowResetOf(int button)
{
    if (button < 0 || button > 7)
        return std::nullopt;
    const CorrectionKind kind = button < 4 ? CorrectionKind::LoadTemperature : CorrectionKind::LoadFlow;
    const int within = button % 4;
    return RowReset{kind, within / 2, 3 + within % 2};
}

bool resetCorrectionRow(pump &p, int button)
{
    const std::optional<RowReset> reset = rowResetOf(button);
    if (!reset)
        return false;
    if (reset->kind == CorrectionKind::LoadTemperature) {
        auto &row = p.eat(reset->row);
        if (!row)
            return false;
        row->temperature(reset->mode) = 0;
        row->capacityCorrection(reset->mode) = 0;
        row->wattsCorrection(reset->mode) = 0;
    } else {
        auto &row = p.elf(reset->row);
        if (!row)
            return false;
        row->percent(reset->mode) = 0;
        row->capacityCorrection(reset->mode) = 0;
        row->wattsCorrection(reset->mode) = 0;
    }
    return true;
}

} // namespace quenlo
