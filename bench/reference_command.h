// Timing of an outside program used as a reference (ffmpeg encoding the same
// pictures): the command runs once an iteration, as the iteration's time.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace bench {

// The mean seconds of one run of `command`, or 0 when it never completed (the
// benchmark is then marked as failed).
inline double time_reference_command(benchmark::State& state, const std::string& command) {
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            break;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++runs;
    }
    return runs > 0 ? total / double(runs) : 0.0;
}

}  // namespace bench
