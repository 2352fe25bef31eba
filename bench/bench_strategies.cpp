// farmrisk-script --strategies without its files: the four routine strategies over all 82
// code-word seasons, the table and the summary, on one thread and on one thread per core, so the
// two wall times are taken in one run.

#include <benchmark/benchmark.h>

#include <sstream>
#include <thread>

#include "app/runner/strategies.h"

namespace {

void BM_StrategiesOverEverySeason(benchmark::State& state) {
    StrategiesRun run;
    run.jobs = static_cast<int>(state.range(0));  // 0: one thread per core
    RunnerOptions options;
    options.dataPath = FARMRISK_DATA_DIR;
    for (auto _ : state) {
        std::ostringstream out, errors;
        if (RunStrategies(run, options, out, errors) != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["threads"] =
        run.jobs > 0 ? run.jobs : static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_StrategiesOverEverySeason)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
