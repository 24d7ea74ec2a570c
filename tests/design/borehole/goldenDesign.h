#pragma once
// The golden borehole design the tests and the benchmark share: one office zone in a new
// window with its default inputs.

#include "design/borehole/bhInputs.h"
#include "design/borehole/frmBHDesignCalc.h"
#include "engine/Zone.h"

namespace quenlo::test {

// One office zone: design-day loads by period (8-12, 12-4, 4-8, 8-8), peaks 180 kBtu/h
// cooling (noon to 4 p.m.) and 126 kBtu/h heating (night), five days a week.
inline Zone officeZone(double coolingScale = 1.0, double heatingScale = 1.0)
{
    Zone z = makeCompleteZone();
    const double cooling[] = {144, 180, 162, 36};
    const double heating[] = {90, 60, 75, 126};
    for (int p = 0; p < 4; ++p) {
        z.gains(p, 0) = cooling[p] * coolingScale;
        z.gains(p, 1) = heating[p] * heatingScale;
    }
    z.days = 5;
    z.hours(0) = 1200;
    z.hours(1) = 900;
    z.pump->capacity(0) = 216;
    z.pump->capacity(1) = 168;
    z.pump->watts(0) = 16.2;
    z.pump->watts(1) = 13.8;
    return z;
}

// The inputs of a new window: the defaults with the resistances worked out from the
// default pipe, bore and grout (pipe 0.1058, borehole 0.2269 h·ft·°F/Btu).
inline BoreholeDesignInputs newWindowInputs()
{
    BoreholeDesignInputs in;
    in.pipeResistance = *pipeResistanceFor(0, 0, 1.9, 1.55);
    in.boreholeResistance = boreholeResistanceFor(
        {in.pipeResistance, 1.9, 0, groutShapeCoefficientsFor(1), in.boreholeDiameter, in.groutConductivity});
    return in;
}

} // namespace quenlo::test
