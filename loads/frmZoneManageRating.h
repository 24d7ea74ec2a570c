#pragma once
// The zone manager's heat pump work without a window: rating one catalogue pump for a
// zone at the window's design conditions, choosing the pump and number of units of a
// series that covers a zone, and re-choosing every zone's pump from its own series when
// the design conditions change.
//
// Every function returns a new pump record for the caller to store; a zone is never left
// half changed, and nothing returned is ever inf or NaN. English units throughout.

#include "engine/DataFile.h"
#include "engine/ModPumpsIO.h"
#include "engine/Zone.h"
#include "engine/pump.h"
#include "loads_core/pumpRating.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quenlo {

// Automatic selection tries one unit, then two, up to this many.
inline constexpr int kMaxAutoSelectUnits = 100;

enum class ZoneRatingError {
    None,
    IncompletePump,   // the pump has no fitted coefficients
    UnitsRange,       // a negative number of units, or one beyond a 16-bit whole number
    NominalFlowRange, // the nominal flow does not fit a 16-bit whole number
    NotFinite,        // a value too large to be represented
    NoPumpFound,      // no pump of the series covers the zone with the most units tried
};

// English text of a failure, for the message the window shows.
QString zoneRatingErrorText(ZoneRatingError error);

struct ZonePumpRating
{
    ZoneRatingError error = ZoneRatingError::None;
    MiniPump pump;      // the zone's pump after the rating (only meaningful when ok())
    RatingModes load{}; // the zone's design load per mode, kBtu/h
    bool ok() const { return error == ZoneRatingError::None; }
};

// Rates `units` units of catalogue pump p for the zone. The zone's own pump supplies only
// the load-side flow a rating without caller flags keeps. Capacity and power are those of
// all units together; efficiency is a COP in both modes; the part-load factor is the design
// load over the capacity, not limited to 1. A division whose divisor is zero (equal rated
// flows, no power, no capacity) gives 0 instead.
ZonePumpRating rateZonePump(const pump &p, int units, const Zone &zone, const PumpRatingConditions &conditions);

// The pumps of a series as the window holds them in row k of its pump table
// (columns 0 .. size(k) - 1).
std::vector<std::shared_ptr<pump>> pumpTableRow(const PumpTable &table, int k);

// What the automatic selection found for a zone.
struct BestPumpChoice
{
    std::optional<int> index; // position in the series; empty when no pump qualifies
    qint16 units = 0;         // the number of units that qualified
    RatingModes elt{};        // the load-side entering temperatures the search used
};

// The smallest number of units (1 .. kMaxAutoSelectUnits) and, for it, the first pump of
// the series whose units' capacity strictly exceeds the zone's design load (at least
// 1 kBtu/h) in both modes. The load-side temperature is the caller's temporary one while
// it hands it over, else the window's default for the type of the series' first pump (the
// zone's own when neither applies). Every pump of the series is tried, however many.
BestPumpChoice findBestZonePump(std::span<const std::shared_ptr<pump>> series, const Zone &zone,
                                const PumpRatingConditions &conditions);

// Auto-Select: the choice of findBestZonePump rated for the zone with the chosen number
// of units. The rating starts from the zone's pump with the search's load-side
// temperatures and no load-side flow (so the pump's nominal flow is used unless the caller
// hands flows over). NoPumpFound when nothing qualifies; the caller keeps the zone as it was.
struct ZoneAutoSelection
{
    std::optional<int> index; // the chosen pump's position in the series
    ZonePumpRating rating;
    bool ok() const { return rating.ok(); }
};
ZoneAutoSelection autoSelectZonePump(std::span<const std::shared_ptr<pump>> series, const Zone &zone,
                                     const PumpRatingConditions &conditions);

// ---------------------------------------------------------------------------------------
// The window's series reader: series file fileName (a plain base name in the pumps folder)
// into row k (0 or 1) of its pump table, through the engine's one series parser. A file
// that ends before its count keeps only the pumps read whole; shortFileNote then says so.

struct ZonePumpsRead
{
    FileOutcome outcome;
    QString shortFileNote; // to show after a read that kept part of a short file
    bool ok() const { return outcome.ok(); }
};
ZonePumpsRead readZonePumps(const QString &fileName, int k, PumpTable &table);

// ---------------------------------------------------------------------------------------
// Update pumps: every catalogue pump chosen again from its own series at the window's
// design conditions, keeping its load-side temperatures (and its load-side flows when the
// same model is chosen again).

// Reads a series file by its FileName (readSeriesFile over seriesFilePath by default).
using SeriesReader = std::function<ReadResult<SeriesFile>(const QString &fileName)>;
ReadResult<SeriesFile> readLibrarySeries(const QString &fileName);

// The series of the library that the manufacturer and series names name (both compared
// exactly); empty when the library no longer holds it.
std::shared_ptr<PumpSeriesInfo> findLibrarySeries(const std::vector<std::shared_ptr<PumpList>> &manufacturers,
                                                  const QString &mfgName, const QString &seriesName);

struct ZonePumpUpdate
{
    bool custom = false;   // a pump typed by hand: left alone, no message
    bool found = false;    // the zone's manufacturer and series are in the library
    bool changed = false;  // the zone's pump was chosen again and rated; pump holds it
    bool samePump = false; // the same model was chosen again
    std::optional<MiniPump> pump;
    QString message; // why the zone was left as it was; empty when changed
};

struct PumpUpdateResult
{
    std::vector<ZonePumpUpdate> zones; // one per zone, in order
    QStringList messages;              // one per zone that was left as it was
    bool anyCatalogue = false;         // a catalogue pump was processed: the zones are unsaved
};

// Works out the update of every zone; the zones themselves are not changed (the window
// stores each changed pump, see applyPumpUpdate). Each series file is read once.
PumpUpdateResult updateZonePumps(std::span<const Zone> zones,
                                 const std::vector<std::shared_ptr<PumpList>> &manufacturers,
                                 const PumpRatingConditions &conditions,
                                 const SeriesReader &readSeries = readLibrarySeries);

// Stores the changed pumps of an update into the zones.
void applyPumpUpdate(std::span<Zone> zones, const PumpUpdateResult &update);

// "Zone <n> pump not found in pump list.  No changes made." (texts 2815 and 2875), n
// counted from 1.
QString pumpNotFoundMessage(int zoneIndex);

} // namespace quenlo
