#include "Benchmarks/Figure.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Geometry/Region.h"

#include <random>
#include <vector>

namespace Orn::Benchmarks {
namespace {

// Controls of ordinary sizes, scattered over a window.
std::vector<EdgeRect> OverlappingRects() {
    std::mt19937 random(1);
    const auto below = [&](int32_t limit) { return static_cast<int32_t>(random() % limit); };
    std::vector<EdgeRect> rects(200);
    for (EdgeRect& rect : rects)
        rect = EdgeRect::FromRect({below(800), below(600), 20 + below(150), 20 + below(100)});
    return rects;
}

double SecondsWithRegion(const std::vector<EdgeRect>& rects) {
    return Seconds([&] {
        LRegion region;
        for (const EdgeRect& rect : rects)
            region.AddRect(rect);
        benchmark::DoNotOptimize(region);
    });
}

double SecondsWithCombineRgn(const std::vector<EdgeRect>& rects) {
    return Seconds([&] {
        const HRGN region = CreateRectRgn(0, 0, 0, 0);
        const HRGN added = CreateRectRgn(0, 0, 0, 0);
        for (const EdgeRect& rect : rects) {
            SetRectRgn(added, rect.left, rect.top, rect.right, rect.bottom);
            CombineRgn(region, region, added, RGN_OR);
        }
        DeleteObject(added);
        DeleteObject(region);
    });
}

const Figure kAddRects("Region: 200 overlapping rectangles, against CombineRgn", 2, [] {
    const std::vector<EdgeRect> rects = OverlappingRects();
    return RatioInTurns([&] { return SecondsWithRegion(rects); }, [&] { return SecondsWithCombineRgn(rects); });
});

} // namespace
} // namespace Orn::Benchmarks
