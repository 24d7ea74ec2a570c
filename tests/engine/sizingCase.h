#pragma once
// The bore field sized by the engine's tests and benchmark: a building whose loads are split
// evenly over its zones, on a 10 × 10 field.

#include "engine/boreholeSizing.h"

#include <vector>

namespace quenlo::test {

struct Loads
{
    double cooling = 120; // kBtu/h in every period
    double heating = 60;
    qint16 coolingHours = 1000;
    qint16 heatingHours = 500;
};

inline std::vector<Zone> zonesFor(const Loads &loads, int count = 1)
{
    std::vector<Zone> zones;
    for (int i = 0; i < count; ++i) {
        Zone z = makeCompleteZone();
        for (int p = 0; p < 4; ++p) {
            z.gains(p, 0) = loads.cooling / count;
            z.gains(p, 1) = loads.heating / count;
        }
        z.days = 7;
        z.hours(0) = loads.coolingHours;
        z.hours(1) = loads.heatingHours;
        z.pump->capacity(0) = loads.cooling * 1.1 / count;
        z.pump->capacity(1) = (loads.heating * 1.1 + 1) / count;
        z.pump->watts(0) = loads.cooling / 12 / count;
        z.pump->watts(1) = loads.heating / 14 / count;
        zones.push_back(z);
    }
    return zones;
}

inline BoreholeSizingInput fieldFor(const std::vector<Zone> &zones, double separation = 20)
{
    BoreholeSizingInput in;
    in.zones = zones;
    in.inletTemp = {85, 50};
    in.flowRate = 3;
    in.fluidDensity = 62.4;
    in.fluidSpecificHeat = 1;
    in.coolingRange = 10;
    in.groundTemp = 60;
    in.soilConductivity = 1.3;
    in.soilDiffusivity = 0.75;
    in.boreholeResistance = 0.2;
    in.boreholeDiameter = 5;
    in.boresPerLoop = 1;
    in.patternRows = {10, 10};
    in.boreSeparation = separation;
    in.predictionYears = 10;
    return in;
}

} // namespace quenlo::test
