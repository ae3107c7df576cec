#include "Benchmarks/Figure.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"

namespace Orn::Benchmarks {
namespace {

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

const Figure kClear("RCPtrArray: clearing 10x the items", 15, [] { return Growth(2000, SecondsToClear); });

} // namespace
} // namespace Orn::Benchmarks
