#pragma once
// The golden borehole design the tests and the benchmark share: one office zone in a new
// window with its default inputs.

#include "design/borehole/bhInputs.h"
#include "design/borehole/frmBHDesignCalc.h"
#include "tests/design/designDayZone.h"

#include <cmath>

namespace quenlo::test {

// One office zone: design-day loads by period (8-12, 12-4, 4-8, 8-8), peaks 180 kBtu/h
// cooling (noon to 4 p.m.) and 126 kBtu/h heating (night), five days a week.
inline Zone officeZone(double coolingScale = 1.0, double heatingScale = 1.0)
{
    return designDayZone({{144, 180, 162, 36}, {90, 60, 75, 126}, 5, {1200, 900}, {216, 168}, {16.2, 13.8}},
                         coolingScale, heatingScale);
}

// The inputs of a new window: the defaults with the resistances worked out from the
// default pipe, bore and grout (pipe 0.1058, stored as its box shows it, 0.106; borehole
// 0.2271 h·ft·°F/Btu).
inline BoreholeDesignInputs newWindowInputs()
{
    BoreholeDesignInputs in;
    in.pipeResistance = std::round(*pipeResistanceFor(0, 0, 1.9, 1.55) * 1000.0) / 1000.0;
    in.boreholeResistance = boreholeResistanceFor(
        {in.pipeResistance, 1.9, 0, groutShapeCoefficientsFor(1), in.boreholeDiameter, in.groutConductivity});
    return in;
}

} // namespace quenlo::test
