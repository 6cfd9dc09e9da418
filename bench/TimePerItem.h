#pragma once
#include <benchmark/benchmark.h>

namespace bench {

// Reports the time per item under the name, for a benchmark that handles the items in every iteration.
inline void ReportTimePerItem(benchmark::State& state, const char* name, double itemsPerIteration) {
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * itemsPerIteration,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
