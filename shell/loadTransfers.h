#pragma once
// The arithmetic of the load transfers between windows, free of widgets: the zones a
// link copies from one window to another, the caption a loads window takes when it feeds
// a design window, and the peak, hours and part-load factor that the monthly loads
// importer and the equivalent-hours calculator write into a zone.
//
// Values cross in the stored English units; nothing here converts units.

#include "engine/FixedArray.h"
#include "engine/Zone.h"
#include "loads_core/DynamicArray.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace quenlo {

struct TraneImportTables;

// ---------------------------------------------------------------------------------------
// Captions

// What follows the first "-" of a design window's caption, without the blanks around it;
// the whole caption when it holds no "-".
QString designCaptionTail(const QString &designCaption);
// The caption of a loads window that feeds a design window: its plain title, " - " and
// the tail of the design window's caption ("Zone Manager - North").
QString linkedLoadsCaption(const QString &loadsTitle, const QString &designCaption);

// ---------------------------------------------------------------------------------------
// Zones crossing a link

// A new zone with a new pump holding the values a link copies from `source` (the loads,
// hours, days, title and the pump's values of both modes), named "Zone <number>". A
// source without a pump gives an empty pump.
Zone transferredZone(const Zone &source, int number);
// True when a and b agree, exactly, on every value a link copies (the names aside).
bool sameTransferredValues(const Zone &a, const Zone &b);
// Zones 0..count - 1 of `source` as a fresh table 0..count (the last entry a spare, empty
// zone), named Zone 1 .. Zone count in order. Throws SubscriptOutOfRange, before anything
// is made, when `source` holds fewer zones.
std::vector<Zone> transferredZoneTable(const DynamicArray<Zone> &source, int count);
// True when the zones a pull brings (source 0..count - 1) differ from those the window
// holds (held 0..heldCount - 1): always when the window holds none or another number.
bool transferredZonesDiffer(const DynamicArray<Zone> &held, int heldCount, const DynamicArray<Zone> &source, int count);

// ---------------------------------------------------------------------------------------
// Loads from the tools into a zone

// Writes a design-day peak into one mode of a zone: the peak P (kBtu/h) in the peak period
// (cooling "Noon - 4 p.m.", heating "8 a.m. - Noon"), the other three periods sharing the
// rest of the day so the daily mean is P x F, the hours rounded to a whole number (halves
// to even), and 7 days a week. The part-load factor F is held by the caller: above 1 it
// becomes 1; below the peak period's share of the week (days x 4 / 168 = 1/6) it becomes
// that share, and the other periods 0. On a refusal (hours beyond a 16-bit whole number,
// a value that is not a finite number) the zone and F stay as they were and the message
// says why.
std::optional<QString> writePeakIntoZone(Zone &zone, int mode, double peak, double hours, double &plf);

// The monthly loads importer's tables. Month 0 (January) to 11, mode 0 cooling, 1 heating.
struct MonthlyLoadsTables
{
    FixedArray2<double, 12, 2> totalLoads; // monthly total, thousands of Btu
    FixedArray2<double, 12, 2> peakLoads;  // monthly peak, Btu/h
    FixedArray<double, 2> yearTotal;       // thousands of Btu
    FixedArray<double, 2> peakMax;         // annual peak, Btu/h
    FixedArray<double, 2> eqvHours;        // equivalent full-load hours

    friend bool operator==(const MonthlyLoadsTables &, const MonthlyLoadsTables &) = default;
};
// The tables of the last Trane import as the importer takes them, unconverted.
MonthlyLoadsTables monthlyLoadsFromTrane(const TraneImportTables &imported);

// The equivalent-hours calculator's values.
struct EqvHoursCalcValues
{
    std::array<double, 13> monthlyLoads{}; // months 1 to 12, thousands of Btu; element 0 unused
    double fullLoad = 0.0;                 // the peak hourly load, kBtu/h
    double eqvHours = 0.0;

    friend bool operator==(const EqvHoursCalcValues &, const EqvHoursCalcValues &) = default;
};
// One mode of the importer as the calculator takes it: the twelve monthly totals, the
// annual peak in kBtu/h and the hours.
EqvHoursCalcValues eqvHoursCalcFromImport1(const MonthlyLoadsTables &tables, int mode);

// The importer's annual peaks (in kBtu/h) and hours into both modes of a zone, with the
// part-load factors of each mode (plf[mode], held by the caller). A refusal in either mode
// leaves the zone and both factors as they were.
std::optional<QString> transferImport1ToZone(Zone &zone, const MonthlyLoadsTables &tables, std::array<double, 2> &plf);
// The calculator's peak and hours into one mode of a zone; the other mode stays.
std::optional<QString> transferEqvHoursToZone(Zone &zone, int mode, const EqvHoursCalcValues &values, double &plf);

} // namespace quenlo
