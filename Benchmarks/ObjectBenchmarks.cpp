#include "Benchmarks/Figure.h"
#include "ornframework/ObjectBase/RCPtr.h"

#include <memory>

namespace Orn::Benchmarks {
namespace {

struct LPlain : virtual LRefCountedObject {};

template <class Pointer> double SecondsToCopy(const Pointer& pointer) {
    return Seconds([&] {
        Pointer copy = pointer;
        benchmark::DoNotOptimize(copy);
    });
}

const Figure kCopy("RCPtr: copy and release, against std::shared_ptr", 1.5, [] {
    return RatioInTurns([] { return SecondsToCopy(MakeRC<LPlain>()); },
                        [] { return SecondsToCopy(std::make_shared<int>()); });
});

} // namespace
} // namespace Orn::Benchmarks
