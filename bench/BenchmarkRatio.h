#pragma once
// Shared by the benchmarks that measure the runtime against a bare-library baseline in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Log.h"

namespace bench {

// Keeps each case's time (the median when the case repeats) so the ratio can follow the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Time {
        double value;
        const char* unit;
    };
    std::map<std::string, Time> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            Time time{run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
            if (run.aggregate_name == "median")
                times[name] = time;
            else if (run.run_type == Run::RT_Iteration)
                times.emplace(name, time);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the registered benchmarks and prints "what: ratio R (goal < G)" for measured over baseline. The
// repetitions of all cases run interleaved in a shuffled order, so a slow spell on the machine spreads over
// both sides instead of falling on one.
inline int RunAndReportRatio(int argc, char** argv, const std::string& measured, const std::string& baseline,
                             const char* what, double goal) {
    rt::Log::SetEcho(false);
    std::vector<char*> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), interleave);  // a later flag still wins
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto a = reporter.times.find(measured), b = reporter.times.find(baseline);
    if (a != reporter.times.end() && b != reporter.times.end() && b->second.value > 0)
        std::printf("%s: %s %.4g %s, %s %.4g %s, ratio %.3f (goal < %.3g)\n", what, measured.c_str(),
                    a->second.value, a->second.unit, baseline.c_str(), b->second.value, b->second.unit,
                    a->second.value / b->second.value, goal);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
