// Time of the borehole design window's Calculate without the screen: the checks, the
// sizing and the results it keeps, on the one-zone golden design of a new window (6 × 4
// bores), with the button and with a quarter of the cooling peak on the tower.

#include "design/borehole/bhInputs.h"
#include "design/borehole/frmBHDesignCalc.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quenlo;

std::vector<Zone> officeZone()
{
    Zone z = makeCompleteZone();
    const double cooling[] = {144, 180, 162, 36};
    const double heating[] = {90, 60, 75, 126};
    for (int p = 0; p < 4; ++p) {
        z.gains(p, 0) = cooling[p];
        z.gains(p, 1) = heating[p];
    }
    z.days = 5;
    z.hours(0) = 1200;
    z.hours(1) = 900;
    z.pump->capacity(0) = 216;
    z.pump->capacity(1) = 168;
    z.pump->watts(0) = 16.2;
    z.pump->watts(1) = 13.8;
    return {z};
}

BoreholeDesignInputs newWindowInputs()
{
    BoreholeDesignInputs in;
    in.pipeResistance = *pipeResistanceFor(0, 0, 1.9, 1.55);
    in.boreholeResistance = boreholeResistanceFor(
        {in.pipeResistance, 1.9, 0, groutShapeCoefficientsFor(1), in.boreholeDiameter, in.groutConductivity});
    return in;
}

void BM_BoreholeWindowCalculate(benchmark::State &state)
{
    const std::vector<Zone> zones = officeZone();
    const BoreholeDesignInputs in = newWindowInputs();
    HybridTowerState tower;
    const bool hybrid = state.range(0) != 0;
    tower.hybridPercent = hybrid ? 25 : 0;
    int passes = 0;
    for (auto _ : state) {
        CalculateOutcome outcome = calculateBoreholeDesign(in, tower, zones, hybrid);
        benchmark::DoNotOptimize(outcome);
        if (outcome.status != CalculateStatus::Sized) {
            state.SkipWithError("the golden design did not size");
            break;
        }
        passes = outcome.results.count;
    }
    state.counters["passes"] = passes;
}
BENCHMARK(BM_BoreholeWindowCalculate)->ArgName("tower25")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
