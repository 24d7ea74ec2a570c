#pragma once
// The zone manager's summary without a window: the building's block loads by period, its
// peak load and peak period, the capacity and peak demand of the zones' pumps, the system
// efficiency, the texts of the totals and the fixed-width line of each zone (shown in a
// fixed-pitch font so that the columns align).
//
// Values in English units (kBtu/h, kW, COP); metric display shows loads and capacities in
// kW and the cooling efficiency as a COP, English display the cooling efficiency as an EER.

#include "engine/Zone.h"
#include "loads_core/pumpRating.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

namespace quenlo {

inline constexpr double kKwPerKBtuh = 0.2931;

using PeriodLoads = std::array<double, 4>; // by period: 8-12, 12-4, 4-8, 8-8

struct ZoneGainSums
{
    std::array<PeriodLoads, 2> blockLoad{}; // [mode][period], kBtu/h
    RatingModes peakLoad{};                 // largest block load of each mode (0 when none is positive)
    std::array<int, 2> peakPeriod{};        // its period; the earlier of equal ones, 0 when none is positive
};
ZoneGainSums SumZoneGains(std::span<const Zone> zones);

struct ZonePumpSums
{
    RatingModes totalCapacity{}; // sum of the zones' pump capacities, kBtu/h
    RatingModes peakDemand{};    // power drawn at the block peak period, kW
};
// Each zone draws its pump's power times its own load in the peak period over its pump's
// capacity (a zone whose pump has no capacity draws nothing).
ZonePumpSums SumZonePumps(std::span<const Zone> zones, const std::array<int, 2> &peakPeriod);

// Total capacity in kW over total power, per mode; 0 for a mode without power.
RatingModes ZoneSystemCOP(std::span<const Zone> zones);

// The line of each zone per mode ([0] cooling, [1] heating), 61 characters when every
// field fits: position, pump name, units, the four period loads, capacity, power,
// efficiency, part-load factor.
std::array<QStringList, 2> BuildZoneSummaryLines(std::span<const Zone> zones, bool metric,
                                                 const QLocale &locale = QLocale());

// The texts of the totals, per mode.
struct ZoneSummaryTexts
{
    std::array<QString, 2> totalCapacity;
    std::array<QString, 2> peakLoad;
    std::array<QString, 2> peakDemand;
    std::array<QString, 2> cop;        // the cooling one an EER in English units
    std::array<QString, 2> peakPeriod; // "8 a.m. - Noon" ... (texts 2824 to 2827)
};
ZoneSummaryTexts zoneSummaryTexts(const ZoneGainSums &gains, const ZonePumpSums &pumps, const RatingModes &cop,
                                  bool metric, const QLocale &locale = QLocale());

} // namespace quenlo
