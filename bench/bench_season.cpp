// A whole season played headless from a script: about 330 trading days with some 20 positions.

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/runner/runner.h"

namespace {

const char* kSeason = R"(seed 4
login kernel 7853
answer yes
bank borrow 25000
answer yes
bank deposit 40000
answer yes no
order sell futures 5 "Dec 85"
answer yes no
order buy puts 5 "Dec 85" 2.60
next 40
answer yes no
order buy futures 3 "Dec 85"
answer yes no
order sell calls 2 "Dec 85" @5
next 40
answer yes no
order buy futures 2 "Dec 85"
answer yes no
order buy puts 3 "Dec 85" @3
next 60
contract "Mar 86"
next 100
contract "Jul 86"
next 95
)";

void BM_ScriptedSeason(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream transcript, errors;
        const int status = RunScriptText(kSeason, RunnerOptions{}, transcript, errors);
        if (status != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(transcript.str().size());
    }
}
BENCHMARK(BM_ScriptedSeason)->Unit(benchmark::kMillisecond);

}  // namespace
