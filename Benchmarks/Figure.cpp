#include "Benchmarks/Figure.h"

#include "ornframework/ObjectBase/NoDestructor.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <regex>
#include <vector>

namespace Orn::Benchmarks {
namespace {

constexpr int kRepetitions = 5;
// Short enough that both sides of a ratio in turns (see `RatioInTurns`) meet one state of the machine.
constexpr double kSecondsPerRepetition = 0.03;

struct Entry {
    std::string name;
    double limit;
    std::function<double()> measureRatio;
};

std::vector<Entry>& Entries() {
    static NoDestructor<std::vector<Entry>> entries;
    return *entries;
}

/// Keeps the fastest repetition: other work on the machine can only add time.
class FastestRun : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                mSeconds = std::min(mSeconds, run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    double GetSeconds() const { return mSeconds; }

private:
    double mSeconds = std::numeric_limits<double>::infinity();
};

/// A figure that cannot be measured is reported, and fails, without keeping the others from being measured.
std::optional<double> Measure(const Entry& entry) {
    try {
        return entry.measureRatio();
    } catch (const std::exception& error) {
        std::printf("%-76s failed: %s\n", entry.name.c_str(), error.what());
        std::fflush(stdout);
        return std::nullopt;
    }
}

bool MeasureAndPrint(const Entry& entry) {
    const std::optional<double> measured = Measure(entry);
    if (!measured)
        return false;
    const double ratio = *measured;
    const bool withinLimit = ratio <= entry.limit;
    std::printf("%-76s %9.3f", entry.name.c_str(), ratio);
    if (entry.limit != kNoLimit)
        std::printf("  limit %-5g %s", entry.limit, withinLimit ? "ok" : "over");
    std::printf("\n");
    std::fflush(stdout);
    return withinLimit;
}

} // namespace

Figure::Figure(std::string name, double limit, std::function<double()> measureRatio) {
    Entries().push_back({std::move(name), limit, std::move(measureRatio)});
}

double SecondsPerIteration(const std::function<void(benchmark::State&)>& body) {
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("figure", [&](benchmark::State& state) { body(state); })
        ->UseRealTime()
        ->MinTime(kSecondsPerRepetition)
        ->Repetitions(kRepetitions);
    FastestRun reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, "figure");
    return reporter.GetSeconds();
}

} // namespace Orn::Benchmarks

/// The one optional argument is a pattern that picks figures by name.
int main(int argumentCount, char** arguments) {
    const std::regex pattern(argumentCount > 1 ? arguments[1] : "", std::regex::icase);
    bool allWithinLimits = true;
    for (const auto& entry : Orn::Benchmarks::Entries()) {
        if (std::regex_search(entry.name, pattern))
            allWithinLimits &= Orn::Benchmarks::MeasureAndPrint(entry);
    }
    return allWithinLimits ? 0 : 1;
}
