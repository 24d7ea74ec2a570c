#pragma once
// The zone list that all five loads and design windows declare alike: the zones, the
// working copy of the zone being edited, and the two counts. Loads windows get it through
// LoadsForm, design windows through DesignForm. Header only, so the shell can use it
// without linking the loads library.

#include "engine/Zone.h"
#include "loads_core/DynamicArray.h"

#include <span>

namespace quenlo {

struct ZoneListMembers
{
    // The running number that names new zones: Zone N with N = zoneCount + 1. Back to 0
    // when the list is emptied; renumbering leaves it alone.
    int zoneCount = 0;
    // The number of zones in use: ZoneList(0) .. ZoneList(zoneNumber - 1).
    int zoneNumber = 0;

    // The zones, each with its own pump. The table may hold one spare entry past the
    // zones in use; a spare entry holds an empty zone without a pump.
    DynamicArray<Zone> ZoneList;
    // The working copy of the zone being edited (made when a zone is selected).
    DynamicArray<Zone> zoneTemp;

    // ZoneList becomes a fresh table of indexes 0..n (all empty).
    void ReDimZoneList(int n) { ZoneList.reDim(n); }
    // ZoneList resized to 0..n, keeping the zones that remain inside.
    void ReDimPreserveZoneList(int n) { ZoneList.reDimPreserve(n); }
    // The upper bound of ZoneList; -1 before it was first dimensioned.
    int getUBoundMvarZoneList() const { return ZoneList.upperBound(); }
    void ReDimZoneTemp(int n) { zoneTemp.reDim(n); }
    void ReDimPreserveZoneTemp(int n) { zoneTemp.reDimPreserve(n); }

    // The zones the calculations sum: 0..zoneNumber - 1, never past the table.
    std::span<const Zone> zonesInUse() const { return ZoneList.first(zoneNumber); }

protected:
    ZoneListMembers() = default;
    ~ZoneListMembers() = default;
};

} // namespace quenlo
