#include "Benchmarks/Figure.h"
#include "ornframework/Utilities/Values/Variant.h"

#include <vector>

namespace Orn::Benchmarks {
namespace {

// Ten times as many variants stay below the heap's step (see `Growth`).
constexpr int kItems = 200;

double SecondsToUnpack(int count) {
    Variant array;
    array.SetArray(std::vector<Variant>(count, Variant(1)));
    return Seconds([&] {
        Array<Variant> items;
        benchmark::DoNotOptimize(array.GetArray(items));
    });
}

const Figure kUnpack("Variant: unpack an array, 10x the items", 15, [] { return Growth(kItems, SecondsToUnpack); });

} // namespace
} // namespace Orn::Benchmarks
