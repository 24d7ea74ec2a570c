// Time of the surface water design window's Calculate without the screen: the zone sums,
// circuits, the approach iteration with the header corrections, the fitted lengths and
// the head losses, on the one-zone golden pond design (coil and slinky).

#include "design/surfacewater/frmSWDesignCalc.h"
#include "tests/design/surfacewater/goldenPond.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quenlo;

void BM_SurfaceWaterWindowCalculate(benchmark::State &state)
{
    const std::vector<Zone> zones{quenlo::test::pondZone()};
    SurfaceWaterDesignInputs in = quenlo::test::newPondInputs();
    in.circuitStyle = int(state.range(0));
    for (auto _ : state) {
        SWCalculateOutcome outcome = calculateSurfaceWaterDesign(in, zones);
        benchmark::DoNotOptimize(outcome);
        if (outcome.status != SWCalculateStatus::Sized) {
            state.SkipWithError("the golden pond design did not size");
            break;
        }
    }
}
BENCHMARK(BM_SurfaceWaterWindowCalculate)->ArgName("slinky")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
