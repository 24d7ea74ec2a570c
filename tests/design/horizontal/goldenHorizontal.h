#pragma once
// The golden horizontal design the tests and the benchmark share: one house zone in a new
// window with its default inputs (one straight pipe 6 ft down in one trench).

#include "design/horizontal/frmHZDesignCalc.h"
#include "tests/design/designDayZone.h"

namespace quenlo::test {

// One house: design-day loads by period (8-12, 12-4, 4-8, 8-8), peaks 36 kBtu/h cooling
// (noon to 4 p.m.) and 30 kBtu/h heating (night), seven days a week.
inline Zone houseZone(double coolingScale = 1.0, double heatingScale = 1.0)
{
    return designDayZone({{30, 36, 33, 12}, {24, 18, 20, 30}, 7, {1000, 1500}, {42, 36}, {3.0, 2.8}}, coolingScale,
                         heatingScale);
}

} // namespace quenlo::test
