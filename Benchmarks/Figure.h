#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Orn::Benchmarks {

/// The limit of a figure that is printed for comparison only.
inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

/// One line of the report. Figures are ratios within one run, so they hold on any machine.
/// Define each as a constant at namespace scope:
///
///     const Figure kSort("Sort: 10x the items", 15, [] { return Growth(1000, SecondsToSort); });
struct Figure {
    Figure(std::string name, double limit, std::function<double()> measureRatio);
};

/// Seconds an iteration of a Google Benchmark body: the best of several repetitions.
double SecondsPerIteration(const std::function<void(benchmark::State&)>& body);

/// Seconds a call of `operation`.
template <class Operation> double Seconds(Operation operation) {
    return SecondsPerIteration([&](benchmark::State& state) {
        for (auto _ : state)
            operation();
    });
}

/// Seconds a call of `operation`, with `prepare` run before each call and not counted.
template <class Prepare, class Operation> double Seconds(Prepare prepare, Operation operation) {
    // Not `PauseTiming`: it adds tens of microseconds to each call, which flattens the ratios of short operations.
    using Clock = std::chrono::steady_clock;
    double fastest = std::numeric_limits<double>::infinity();
    SecondsPerIteration([&](benchmark::State& state) {
        std::chrono::duration<double> total{};
        for (auto _ : state) {
            prepare();
            const Clock::time_point start = Clock::now();
            operation();
            total += Clock::now() - start;
        }
        fastest = std::min(fastest, total.count() / static_cast<double>(state.iterations()));
    });
    return fastest;
}

/// How many times longer `secondsOfA` says than `secondsOfB`. How fast this thread runs can halve and come back from
/// one second to the next on a loaded machine (another thread on the same core), so the two are measured in pairs,
/// back to back, each pair meeting one state of the machine, and the median of the pairs' ratios counts. Only for two
/// measurements that leave nothing behind that changes the other.
template <class SecondsOfA, class SecondsOfB> double RatioInTurns(SecondsOfA secondsOfA, SecondsOfB secondsOfB) {
    constexpr int kPairs = 5;
    std::vector<double> ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        const double secondsA = secondsOfA();
        ratios.push_back(secondsA / secondsOfB());
    }
    const auto middle = ratios.begin() + kPairs / 2;
    std::ranges::nth_element(ratios, middle);
    return *middle;
}

/// As `Growth`, for `factor` times the input: where the larger size is the most that the input may be, and a tenth of
/// it would break the rule below.
template <class SecondsFor> double GrowthBy(int factor, int size, SecondsFor secondsFor) {
    return RatioInTurns([&] { return secondsFor(factor * size); }, [&] { return secondsFor(size); });
}

/// How many times longer ten times the input takes. `secondsFor` takes the size of the input.
///
/// Choose `size` large enough that the work on the items, not the fixed cost of a call, decides the time: one item may
/// take at most a quarter of the time that `size` items take. Where the fixed cost rules, the ratio stays near 1
/// whatever each item costs, and the limit checks nothing. A fixed cost of setting up, such as a new container, is
/// better left out of the time with the `Seconds` that prepares.
///
/// Where the work is little more than filling memory, choose `size` so that the larger run allocates and frees no more
/// than about 64 KiB. Beyond that Wine's heap returns the freed pages to the system, and every run pays a page fault
/// for each of them again. That is a step, not growth: a bare malloc, memset and free takes a hundred times longer a
/// byte at 200 KB than at 100 KB. Two sizes above the step do not help, since page faults then hide our own time.
/// Where this rule keeps `size` too small for the first, time less of the fixed cost instead.
template <class SecondsFor> double Growth(int size, SecondsFor secondsFor) {
    return GrowthBy(10, size, secondsFor);
}

/// As `Growth`, and under its rules, for work that passes through other threads. How soon each of them gets a core
/// depends on the rest of the machine, which changes from one second to the next: the fastest call of a size measures
/// the machine as much as the code. So the two sizes take turns, each pair of calls back to back meets one load, and
/// the median of the pairs' ratios counts. `makeOperation` takes the size of the input and gives the operation.
template <class MakeOperation> double GrowthInTurns(int size, int rounds, MakeOperation makeOperation) {
    using Clock = std::chrono::steady_clock;
    const auto secondsOf = [](auto& operation) {
        const Clock::time_point start = Clock::now();
        operation();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    auto small = makeOperation(size);
    auto large = makeOperation(10 * size);
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double largeSeconds = secondsOf(large);
        ratios.push_back(largeSeconds / secondsOf(small));
    }
    const auto middle = ratios.begin() + static_cast<ptrdiff_t>(ratios.size() / 2);
    std::ranges::nth_element(ratios, middle);
    return *middle;
}

} // namespace Orn::Benchmarks
