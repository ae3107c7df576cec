#include "Benchmarks/Figure.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"
#include "ornframework/Utilities/Storage/ReuseAllocator.h"

namespace Orn::Benchmarks {
namespace {

// Ten times these stay below the heap's step (see `Growth`): clearing needs two pointers an item, a block about 40
// bytes.
constexpr int kItems = 400;
constexpr int kBlocks = 150;

struct LElement : virtual LRefCountedObject {};

double SecondsToClear(int count) {
    const RCPtr<LElement> element = MakeRC<LElement>();
    RCPtrArray<LElement> array;
    const auto fill = [&] {
        array.SetCount(count);
        for (RCPtr<LElement>& slot : array)
            slot = element;
    };
    return Seconds(fill, [&] { array.Clear(); });
}

double SecondsToFillRecycler(int count) {
    return Seconds([&] {
        ReuseAllocator<int, 1> recycler;
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(recycler.Allocate(sizeof(int)));
    });
}

const Figure kClear("RCPtrArray: clearing 10x the items", 15, [] { return Growth(kItems, SecondsToClear); });

const Figure kFill("ReuseAllocator: 10x the blocks in use", 15, [] { return Growth(kBlocks, SecondsToFillRecycler); });

} // namespace
} // namespace Orn::Benchmarks
