// Time per frame of the presenter against the straightforward form, SDL's
// SoftStretch and a bare read-and-write of the touched bytes, in one run,
// followed by each one's time as a multiple of the presenter's.
#include "present_forms.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

static void run_form(benchmark::State &state, void (*frame)())
{
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(present_bench.display->pixels);
        benchmark::ClobberMemory();
    }
}

// Keeps each run's time per frame for the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns_per_frame;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                ns_per_frame[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

int main(int argc, char **argv)
{
    present_bench_open();
    for (int i = 0; i < PRESENT_FORM_COUNT; i++)
        benchmark::RegisterBenchmark(PRESENT_FORMS[i].name, run_form, PRESENT_FORMS[i].frame)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double presenter = reporter.ns_per_frame["presenter"];
    if (presenter <= 0)
        return 0;
    std::printf("\nTime per frame as a multiple of the presenter's:\n");
    for (int i = 0; i < PRESENT_FORM_COUNT; i++) {
        auto it = reporter.ns_per_frame.find(PRESENT_FORMS[i].name);
        if (it != reporter.ns_per_frame.end())
            std::printf("  %-16s %8.1f us  %6.2fx\n", it->first.c_str(), it->second, it->second / presenter);
    }
    return 0;
}
