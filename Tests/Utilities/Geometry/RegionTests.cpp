#include "ornframework/Utilities/Geometry/Region.h"

#include "ornframework/Utilities/Storage/Array.h"

#include <gmock/gmock.h>

#include <bitset>
#include <random>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int kSide = 24;
using Pixels = std::bitset<kSide * kSide>;

Pixels Paint(const EdgeRect& rect) {
    Pixels pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.set(y * kSide + x);
    return pixels;
}

Pixels Paint(const LRegion& region) {
    Pixels pixels;
    for (const EdgeRect& rect : region) {
        const Pixels own = Paint(rect);
        EXPECT_TRUE(own.any()) << "an empty rectangle";
        EXPECT_TRUE((pixels & own).none()) << "an overlap";
        pixels |= own;
    }
    return pixels;
}

LRegion RegionOf(std::initializer_list<EdgeRect> rects) {
    LRegion region;
    for (const EdgeRect& rect : rects)
        region.AddRect(rect);
    return region;
}

std::vector<EdgeRect> RectsOf(const LRegion& region) {
    return {region.begin(), region.end()};
}

TEST(Region, AgreesWithABitmapOverRandomOperations) {
    std::mt19937 random(7);
    const auto coordinate = [&] { return static_cast<int32_t>(random() % (kSide + 1)); };
    const auto anyRect = [&] { return EdgeRect{coordinate(), coordinate(), coordinate(), coordinate()}; };
    LRegion region;
    Pixels model;
    for (int step = 0; step < 4000; ++step) {
        const EdgeRect rect = anyRect();
        const LRegion other = RegionOf({anyRect(), anyRect(), anyRect(), anyRect()});
        LRegion removed;
        switch (random() % 12) {
        case 0:
            region.Subtract(rect, &removed);
            ASSERT_EQ(Paint(removed), model & Paint(rect));
            model &= ~Paint(rect);
            break;
        case 1:
            region.SubtractRegion(other);
            model &= ~Paint(other);
            break;
        case 2:
            region.Intersect(other);
            model &= Paint(other);
            break;
        case 3:
            region.Normalize();
            break;
        case 4:
            ASSERT_TRUE(rect.IsEmpty() || region.Intersects(rect) == (model & Paint(rect)).any());
            break;
        default:
            region.AddRect(rect);
            model |= Paint(rect);
        }
        ASSERT_EQ(Paint(region), model) << "step " << step;
    }
}

TEST(Region, ListsTheNewestRectangleFirstThenWhatWasCutAroundIt) {
    const LRegion region = RegionOf({{0, 0, 10, 10}, {5, 5, 15, 15}, {3, 0, 3, 9}});
    Array<RectI> rects{{1, 1, 1, 1}};
    region.ToRectArray(rects);
    EXPECT_THAT(rects, ElementsAre(RectI(5, 5, 10, 10), RectI(0, 5, 5, 5), RectI(0, 0, 10, 5)));

    EdgeRect bounds;
    EXPECT_TRUE(region.GetBounds(bounds));
    EXPECT_EQ(bounds, (EdgeRect{0, 0, 15, 15}));
    EXPECT_FALSE(LRegion().GetBounds(bounds));
    EXPECT_EQ(bounds, EdgeRect());

    LRegion doubled = RegionOf({{0, 0, 1, 1}});
    doubled.AddRegion(region);
    EXPECT_THAT(RectsOf(doubled), ElementsAre(EdgeRect{0, 0, 10, 5}, EdgeRect{0, 5, 5, 10}, EdgeRect{5, 5, 15, 15},
                                              EdgeRect{0, 0, 1, 1}));
}

TEST(Region, NormalizeMergesNeighboursAndOrdersByBottomEdge) {
    const std::pair<LRegion, std::vector<EdgeRect>> cases[] = {
        {RegionOf({{0, 0, 10, 10}, {10, 0, 20, 10}}), {{0, 0, 20, 10}}},
        {RegionOf({{0, 0, 10, 10}, {0, 10, 10, 20}}), {{0, 0, 10, 20}}},
        {RegionOf({{0, 0, 20, 20}, {5, 5, 9, 9}, {7, 1, 12, 19}}), {{0, 0, 20, 20}}},
        {RegionOf({{0, 0, 5, 30}, {10, 10, 15, 20}}), {{10, 10, 15, 20}, {0, 0, 5, 30}}},
        {RegionOf({{0, 0, 5, 5}, {0, 6, 5, 9}}), {{0, 0, 5, 5}, {0, 6, 5, 9}}}};
    for (auto [region, normalized] : cases) {
        region.Normalize();
        EXPECT_THAT(RectsOf(region), ElementsAreArray(normalized));
    }
}

TEST(Region, MayBeItsOwnOperand) {
    LRegion region = RegionOf({{0, 0, 10, 10}, {5, 5, 15, 15}});
    const Pixels before = Paint(region);
    region.Intersect(region);
    EXPECT_EQ(Paint(region), before);
    region.SubtractRegion(region);
    EXPECT_TRUE(region.IsEmpty());
}

TEST(Region, TouchTestMovesClipsAndRounds) {
    const LRegion region = RegionOf({{-10, -10, 10, 10}});
    EXPECT_FALSE(region.IntersectsRect({-8, -8, 5, 5}));
    EXPECT_TRUE(region.IntersectsRect({-8, -8, 5, 5}, {4, 4}));
    EXPECT_TRUE(region.IntersectsRect({9.4, 0, 5, 5}));
    EXPECT_FALSE(region.IntersectsRect({9.5, 0, 5, 5}));
    EXPECT_TRUE(region.IntersectsRect({-5e15, -5e15, 1e16, 1e16}));
    EXPECT_FALSE(region.IntersectsRect({5, 5, 0, 1}));
}

TEST(Region, TakesFractionalAndHugeRectangles) {
    LRegion region;
    region.AddDoubleRect({-1.7, 2.5, 3.4, 1.5});
    region.Offset(1, -3);
    EXPECT_THAT(RectsOf(region), ElementsAre(EdgeRect{0, 0, 3, 2}));

    region.AddRect(RectI(0, 0, INT32_MAX, INT32_MAX));
    region.Offset(5, 0);
    EXPECT_THAT(RectsOf(region), ElementsAre(EdgeRect{5, 0, INT32_MAX, INT32_MAX}));
}

TEST(Region, GrowsBeyondThePoolAndGivesEveryNodeBack) {
    const size_t liveBefore = RegionNodePool::GetUsage().liveCount;
    constexpr int kCount = RegionNodePool::kSlotCount + 100;
    LRegion region;
    for (int x = 0; x < kCount; ++x)
        region.AddRect(RectI(x, 0, 1, 1));
    EXPECT_EQ(region.GetRectCount(), kCount);

    region.Normalize();
    EXPECT_THAT(RectsOf(region), ElementsAre(EdgeRect{0, 0, kCount, 1}));
    region.Clear();
    EXPECT_EQ(RegionNodePool::GetUsage().liveCount, liveBefore);
    EXPECT_GE(RegionNodePool::GetUsage().highestLiveCount, size_t{kCount});
}

} // namespace
} // namespace Orn::Testing
