// Time of one complete borehole sizing: the zone sums, ground resistances, fluid
// temperatures and the alternation of penalty and lengths until they settle, on a
// 10 × 10 field. The building's loads are split evenly over the zones, so every zone
// count sizes the same field in the same number of passes and only the sums grow.

#include "engine/boreholeSizing.h"
#include "tests/engine/sizingCase.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quenlo;
using namespace quenlo::test;

void BM_BoreholeSizing(benchmark::State &state)
{
    const std::vector<Zone> zones = zonesFor({}, static_cast<int>(state.range(0)));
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
