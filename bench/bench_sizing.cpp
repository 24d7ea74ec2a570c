// Time of one complete borehole sizing: the zone sums, ground resistances, fluid
// temperatures and the alternation of penalty and lengths until they settle, on a
// 10 × 10 field. The building's loads are split evenly over the zones, so every zone
// count sizes the same field in the same number of passes and only the sums grow.

#include "engine/boreholeSizing.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quenlo;

std::vector<Zone> buildingOf(int zoneCount)
{
    constexpr double cooling = 120; // kBtu/h, the whole building, every period
    constexpr double heating = 60;
    std::vector<Zone> zones;
    zones.reserve(static_cast<std::size_t>(zoneCount));
    for (int i = 0; i < zoneCount; ++i) {
        Zone z = makeCompleteZone();
        for (int p = 0; p < 4; ++p) {
            z.gains(p, 0) = cooling / zoneCount;
            z.gains(p, 1) = heating / zoneCount;
        }
        z.days = 7;
        z.hours(0) = 1000;
        z.hours(1) = 500;
        z.pump->capacity(0) = cooling * 1.1 / zoneCount;
        z.pump->capacity(1) = (heating * 1.1 + 1) / zoneCount;
        z.pump->watts(0) = cooling / 12 / zoneCount;
        z.pump->watts(1) = heating / 14 / zoneCount;
        zones.push_back(z);
    }
    return zones;
}

BoreholeSizingInput fieldFor(const std::vector<Zone> &zones)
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
    in.boreSeparation = 20;
    in.predictionYears = 10;
    return in;
}

void BM_BoreholeSizing(benchmark::State &state)
{
    const std::vector<Zone> zones = buildingOf(static_cast<int>(state.range(0)));
    const BoreholeSizingInput in = fieldFor(zones);
    int passes = 0;
    for (auto _ : state) {
        auto result = sizeBorehole(in);
        benchmark::DoNotOptimize(result);
        if (!result || result->status != BoreholeSizingStatus::Sized) {
            state.SkipWithError("the benchmark field did not size");
            break;
        }
        passes = result->count;
    }
    state.counters["passes"] = passes;
    state.counters["zones"] = static_cast<double>(zones.size());
}
BENCHMARK(BM_BoreholeSizing)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kNanosecond);

} // namespace
