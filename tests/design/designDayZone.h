#pragma once
// The one-zone loads the golden designs of every kind are built from: design-day gains by
// period (8-12, 12-4, 4-8, 8-8), scaled by mode, with the zone's days, full-load hours and
// one heat pump.

#include "engine/Zone.h"

#include <array>

namespace quenlo::test {

struct DesignDayLoads
{
    std::array<double, 4> cooling; // kBtu/h by period
    std::array<double, 4> heating;
    double days;                    // a week
    std::array<double, 2> hours;    // full-load hours by mode
    std::array<double, 2> capacity; // the heat pump's, kBtu/h by mode
    std::array<double, 2> watts;    // the heat pump's, kW by mode
};

inline Zone designDayZone(const DesignDayLoads &loads, double coolingScale, double heatingScale)
{
    Zone z = makeCompleteZone();
    for (int p = 0; p < 4; ++p) {
        z.gains(p, 0) = loads.cooling[p] * coolingScale;
        z.gains(p, 1) = loads.heating[p] * heatingScale;
    }
    z.days = loads.days;
    for (int m = 0; m < 2; ++m) {
        z.hours(m) = loads.hours[m];
        z.pump->capacity(m) = loads.capacity[m];
        z.pump->watts(m) = loads.watts[m];
    }
    return z;
}

} // namespace quenlo::test
