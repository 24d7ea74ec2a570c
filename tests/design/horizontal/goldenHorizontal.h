#pragma once
// The golden horizontal design the tests and the benchmark share: one house zone in a new
// window with its default inputs (one straight pipe 6 ft down in one trench).

#include "design/horizontal/frmHZDesignCalc.h"
#include "engine/Zone.h"

namespace quenlo::test {

// One house: design-day loads by period (8-12, 12-4, 4-8, 8-8), peaks 36 kBtu/h cooling
// (noon to 4 p.m.) and 30 kBtu/h heating (night), seven days a week.
inline Zone houseZone(double coolingScale = 1.0, double heatingScale = 1.0)
{
    Zone z = makeCompleteZone();
    const double cooling[] = {30, 36, 33, 12};
    const double heating[] = {24, 18, 20, 30};
    for (int p = 0; p < 4; ++p) {
        z.gains(p, 0) = cooling[p] * coolingScale;
        z.gains(p, 1) = heating[p] * heatingScale;
    }
    z.days = 7;
    z.hours(0) = 1000;
    z.hours(1) = 1500;
    z.pump->capacity(0) = 42;
    z.pump->capacity(1) = 36;
    z.pump->watts(0) = 3.0;
    z.pump->watts(1) = 2.8;
    return z;
}

} // namespace quenlo::test
