// Time of the horizontal design window's Calculate without the screen: the checks, the
// trench field, the sizing and the loop correction, on the one-zone golden house of a new
// window, as a straight trench and as coiled loops standing in the trench.

#include "design/horizontal/frmHZDesignCalc.h"
#include "tests/design/horizontal/goldenHorizontal.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quenlo;

void BM_HorizontalWindowCalculate(benchmark::State &state)
{
    const std::vector<Zone> zones{quenlo::test::houseZone()};
    HorizontalDesignInputs in;
    in.configurationType = static_cast<int>(state.range(0));
    const HorizontalTowerState tower;
    int passes = 0;
    for (auto _ : state) {
        HorizontalCalculateOutcome outcome = calculateHorizontalDesign(in, tower, zones, false);
        benchmark::DoNotOptimize(outcome);
        if (outcome.status != HorizontalCalculateStatus::Sized) {
            state.SkipWithError("the golden design did not size");
            break;
        }
        passes = outcome.results.count;
    }
    state.counters["passes"] = passes;
}
BENCHMARK(BM_HorizontalWindowCalculate)->ArgName("type")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
