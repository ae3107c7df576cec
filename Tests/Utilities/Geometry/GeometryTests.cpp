#include "ornframework/Utilities/Geometry/ColorRectList.h"
#include "ornframework/Utilities/Geometry/Polyline.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orn::Testing {
namespace {

TEST(Rect, OwnsItsNearEdgesButNotItsFarOnes) {
    const RectI rect(10, 20, 5, 5);
    EXPECT_TRUE(rect.Contains(PointI(10, 20)));
    EXPECT_FALSE(rect.Contains(PointI(15, 20)));
    EXPECT_FALSE(rect.Contains(PointI(10, 25)));
    EXPECT_TRUE(rect.Contains(rect));
    EXPECT_FALSE(rect.Intersects(rect.MovedBy({5, 0})));
    EXPECT_TRUE(rect.Intersects(rect.MovedBy({4, -4})));
}

TEST(Rect, DisjointRectanglesShareNothingEvenOnceNormalized) {
    const RectD rect(0, 0, 10, 10);
    EXPECT_EQ(rect.Intersection({5, -5, 10, 10}), RectD(5, 0, 5, 5));
    EXPECT_TRUE(rect.Intersection({20, 20, 10, 10}).Normalized().IsEmpty());
}

TEST(Rect, UnionIgnoresAnEmptyRectangle) {
    const RectI rect(10, 10, 5, 5);
    EXPECT_EQ(rect.Union({0, 12, 2, 8}), RectI(0, 10, 15, 10));
    EXPECT_EQ(rect.Union({}), rect);
    EXPECT_EQ(RectI().Union(rect), rect);
}

TEST(Rounding, TakesHalvesAwayFromZeroAndSaturates) {
    const std::pair<double, int32_t> cases[] = {{2.5, 3},           {-2.5, -3},       {0.49999, 0},
                                                {-0.49999, 0},      {3e9, INT32_MAX}, {-3e9, INT32_MIN},
                                                {1e300, INT32_MAX}, {NAN, INT32_MIN}, {-INFINITY, INT32_MIN}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundToIntRect({value, value, value, value}), RectI(rounded, rounded, rounded, rounded)) << value;
    EXPECT_EQ(RoundPointToInt(PointF(2147483648.0f, -1.5f)), PointI(INT32_MAX, -2));
    EXPECT_EQ(RoundToNearest(-5000000000.5), -5000000001.0);
    EXPECT_EQ(AddRoundedOffset({10, INT32_MAX}, {-0.5, 0.5}), PointI(9, INT32_MIN));
}

TEST(Rounding, SnappingFloorsEdgesButForgivesRoundingErrors) {
    const std::pair<RectD, RectD> cases[] = {{{10.7, 5.2, -3.0, 2.5}, {7, 5, 3, 2}},
                                             {{-0.5, -3, 1, -1.25}, {-1, -5, 1, 2}},
                                             {{std::nextafter(3.0, 0.0), 2.999, 1, 1}, {3, 2, 1, 1}}};
    for (auto [rect, snapped] : cases) {
        SnapRectToIntegers(rect);
        EXPECT_EQ(rect, snapped);
    }
}

TEST(CacheableShape, ReportsEachEditOnceAndACopyAsNew) {
    PolylineT<float> line{{0, 0}, {1, 1}};
    EXPECT_TRUE(line.TakeChanged());
    EXPECT_FALSE(line.TakeChanged());

    const PolylineT<float> copy = line;
    EXPECT_TRUE(copy.TakeChanged());
    line = copy;
    EXPECT_TRUE(line.TakeChanged());
    line.SetLineWidth(2);
    EXPECT_TRUE(line.TakeChanged());

    ColorRectListT<float> rects;
    EXPECT_TRUE(rects.TakeChanged());
    rects.Add({0, 0, 1, 1}, 0xFF00FF00);
    EXPECT_TRUE(rects.TakeChanged());
}

} // namespace
} // namespace Orn::Testing
