#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <unistd.h>

// Prints the runs as the console reporter does and keeps each run's real and CPU time per
// iteration, by run name, for the comparison lines a benchmark prints after its runs.
class ComparingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal.
    ComparingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0)
            {
                realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTime[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
    }

    std::map<std::string, double> realTime;
    std::map<std::string, double> cpuTime;
};
