// Time of the borehole design window's Calculate without the screen: the checks, the
// sizing and the results it keeps, on the one-zone golden design of a new window (6 × 4
// bores), with the button and with a quarter of the cooling peak on the tower.

#include "design/borehole/bhInputs.h"
#include "design/borehole/frmBHDesignCalc.h"
#include "tests/design/borehole/goldenDesign.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quenlo;
using quenlo::test::newWindowInputs;
using quenlo::test::officeZone;

void BM_BoreholeWindowCalculate(benchmark::State &state)
{
    const std::vector<Zone> zones{officeZone()};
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
