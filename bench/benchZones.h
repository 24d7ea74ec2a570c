// Zones of a large building for the benchmarks that read, write and print zone lists.
#pragma once

#include "engine/Zone.h"

namespace quenlo::bench {

// Zone i: every number needs its digits, as typed and computed loads do, and the zone has its
// rated catalogue pump.
inline Zone largeBuildingZone(int i)
{
    Zone z = makeCompleteZone();
    for (int mode = 0; mode < 2; ++mode)
        for (int period = 0; period < 4; ++period)
            z.gains(period, mode) = 12.345 + period + 0.1 * mode + 1e-3 * i;
    z.hours(0) = 1000;
    z.hours(1) = 500;
    z.days = 5;
    z.title = QStringLiteral("Office wing %1").arg(i);
    MiniPump &p = *z.pump;
    for (int mode = 0; mode < 2; ++mode) {
        p.efficiency(mode) = 4.25 + mode;
        p.watts(mode) = 2.3456 + mode;
        p.capacity(mode) = 36.5 + mode;
        p.flowRate(mode) = 9;
        p.plf(mode) = 0.85;
        p.elt(mode) = 67 + 3 * mode;
        p.elf(mode) = 1200;
    }
    p.mfgName = QStringLiteral("Generic");
    p.seriesName = QStringLiteral("GW Water-to-Air");
    p.name = QStringLiteral("GW036");
    p.number = 1;
    p.setNominalFlow(1200);
    return z;
}

} // namespace quenlo::bench
