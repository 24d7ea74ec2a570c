#pragma once
// Records of a load zone and the heat pump that serves it.
//
// Plain data holders: public members under the names the zone files and windows use;
// array fields are FixedArray / FixedArray2 members read and written with call syntax,
// `zone.gains(period, mode)`, and an index outside the bounds throws SubscriptOutOfRange.
// Mode index 0 is cooling, 1 heating. Periods: 0 "8 a.m. - Noon", 1 "Noon - 4 p.m.",
// 2 "4 p.m. - 8 p.m.", 3 "8 p.m. - 8 a.m.".
//
// A zone owns its pump: Zone::pump is held by value, so every copy of a zone (copy
// construction, assignment, copyZone) makes a new MiniPump too; nothing is shared
// between zones or windows.

#include "engine/FixedArray.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace quenlo {

// The heat pump chosen for a zone, reduced to its design values. Arrays by mode (0 To 2).
class MiniPump
{
public:
    qint16 customPump = 0; // 0 catalogue pump rated at the design conditions, 1 typed by the user
    qint16 number = 0;     // identical units serving the zone

    // Nominal load-side flow, a whole number: CFM when pumpType is 0, gpm otherwise.
    // A fractional value is rounded to the nearest whole number, an exact half to the
    // even neighbour (7.5 -> 8, 6.5 -> 6); a value outside the 16-bit range (or not a
    // number) throws NumberOverflow and nothing is stored.
    qint16 nominalFlow() const { return nominalFlow_; }
    void setNominalFlow(double value);

    qint16 pumpType = 0; // 0 water to air, 1 water to water
    QString name;        // "(Select)" while no pump is chosen
    QString mfgName;
    QString seriesName;
    FixedArray<double, 3> efficiency; // COP at design conditions
    FixedArray<double, 3> watts;      // power of all units together, kW
    FixedArray<double, 3> capacity;   // capacity of all units together, kBtu/h
    FixedArray<double, 3> flowRate;   // source-side flow at design conditions, gpm
    FixedArray<double, 3> plf;        // part-load factor
    FixedArray<double, 3> elt;        // entering load-side temperature, °F
    FixedArray<double, 3> elf;        // entering load-side flow: CFM (pumpType 0) or gpm

    friend bool operator==(const MiniPump &, const MiniPump &) = default;

private:
    qint16 nominalFlow_ = 0;
};

// One load zone.
class Zone
{
public:
    FixedArray2<double, 5, 3> gains; // design-day load by (period, mode), kBtu/h
    double days = 0.0;               // days occupied per week
    FixedArray<qint16, 3> hours;     // annual equivalent full-load hours by mode
    QString name;                    // "Zone" and the zone's number; not stored in the zone file
    QString title;                   // the user's reference label
    std::optional<MiniPump> pump;    // the zone's own heat pump; empty until one is attached

    friend bool operator==(const Zone &, const Zone &) = default;
};

// A new zone with a new, empty MiniPump attached (what every creator of a zone makes).
Zone makeCompleteZone();

// Copies made field by field into new records; equivalent to copy construction, named
// so that the zone-list operations and transfers say what they do.
Zone copyZone(const Zone &source);
MiniPump copyMiniPump(const MiniPump &source);

} // namespace quenlo
