#pragma once
// The rating of the average block window's heat pump: one catalogue pump rated at the
// design entering water temperature and loop flow, then sized to the block's peak loads.
//
// Plain arithmetic on records, no window: the window gathers its design conditions and
// flags into BlockRatingConditions, calls rateBlockPump and stores the record it gets
// back. English units throughout (kBtu/h, kW, °F, gpm; 12 kBtu/h to the ton, 3.412 kBtu/h
// to the kW). Nothing returned is ever inf or NaN: a rating that cannot be worked out
// comes back as an error and the caller keeps the record it had.

#include "engine/Zone.h"
#include "engine/pump.h"
#include "loads_core/pumpRating.h"

#include <QString>

#include <array>

namespace quenlo {

// The design conditions and caller flags are those every loads window rates with.
using BlockRatingConditions = PumpRatingConditions;

enum class BlockRatingError {
    None,
    IncompletePump,   // the pump has no fitted coefficients
    TooFewUnits,      // fewer than one unit
    NominalFlowRange, // the nominal flow does not fit a 16-bit whole number
    NotFinite,        // a value too large to be represented
};

// English text of a failure, for the message the window shows.
QString blockRatingErrorText(BlockRatingError error);

struct BlockRating
{
    BlockRatingError error = BlockRatingError::None;
    // The zone's pump record after the rating (only meaningful when ok()).
    MiniPump pump;
    // The working values of the rating, for display and tests.
    RatingModes peak{};          // the block's peak load per mode, kBtu/h
    RatingModes ratedCapacity{}; // capacity of the units at the design conditions, kBtu/h
    RatingModes ratedPower{};    // their power, kW
    double capacityRatio = 1.0;  // rated cooling over rated heating capacity (1 when not positive)
    int governingMode = 0;       // the mode whose peak sizes the record
    // A mode with rated source flows whose rated power came out zero or below: its
    // efficiency (and so its power) could not be worked out and is stored as 0.
    std::array<bool, 2> zeroRatedPower{};

    bool ok() const { return error == BlockRatingError::None; }
};

// Rates `units` units of catalogue pump p for the block zone and sizes the record to the
// zone's peaks. The zone's own pump record supplies the part-load factors and load-side
// values the rating starts from (an empty one when the zone has none). The other mode's
// power is its capacity over its efficiency; a mode whose source flow difference was not
// worked out takes no flow adjustment of its own; every division is guarded.
BlockRating rateBlockPump(const pump &p, int units, const Zone &zone, const BlockRatingConditions &conditions);

} // namespace quenlo
