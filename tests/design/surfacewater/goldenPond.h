#pragma once
// The golden surface water design the tests and the benchmark share: one zone of a
// small building in a new window with its default inputs (a 1 in. coil, one primary
// header 50 ft in water and 50 ft in soil, water at 46 / 39.2 °F).

#include "design/surfacewater/frmSWDesignCalc.h"
#include "tests/design/designDayZone.h"

namespace quenlo::test {

// Design-day loads by period (8-12, 12-4, 4-8, 8-8): peaks 60 kBtu/h cooling (noon to
// 4 p.m.) and 48 kBtu/h heating (night), five days a week.
inline Zone pondZone(double coolingScale = 1.0, double heatingScale = 1.0)
{
    return designDayZone({{48, 60, 54, 12}, {30, 20, 25, 48}, 5, {1200, 900}, {72, 56}, {5.4, 4.6}}, coolingScale,
                         heatingScale);
}

// A new window's inputs as its Soil tab leaves them: average soil (0.6 ft²/day) and the
// soil temperatures at header depth worked out from the default soil inputs.
inline SurfaceWaterDesignInputs newPondInputs() { return withSoilShown(SurfaceWaterDesignInputs{}); }

} // namespace quenlo::test
