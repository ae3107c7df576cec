#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <string>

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
    return SecondsPerIteration([&](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
            operation();
        }
    });
}

/// How many times longer ten times the input takes. `secondsFor` takes the size of the input.
template <class SecondsFor> double Growth(int size, SecondsFor secondsFor) {
    return secondsFor(10 * size) / secondsFor(size);
}

} // namespace Orn::Benchmarks
