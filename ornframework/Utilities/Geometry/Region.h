#pragma once

#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Geometry/RegionNodePool.h"

#include <forward_list>

namespace Orn {

template <class T> class Array;

/// An area made of integer rectangles that do not overlap, the newest first. A plain value: copy, move and
/// iterate it like a container. It has no lock.
class LRegion {
public:
    using RectList = std::forward_list<EdgeRect, RegionNodePool::Allocator<EdgeRect>>;

    LRegion() = default;
    explicit LRegion(const RectI& rect) { AddRect(rect); }

    bool IsEmpty() const { return mRects.empty(); }
    int GetRectCount() const;
    RectList::const_iterator begin() const { return mRects.begin(); }
    RectList::const_iterator end() const { return mRects.end(); }

    /// Replaces the array's content by the rectangles, in list order.
    void ToRectArray(Array<RectI>& rects) const;

    /// False, with all edges 0, for an empty region.
    bool GetBounds(EdgeRect& bounds) const;

    bool Intersects(const EdgeRect& rect) const;

    /// Whether the part of the moved rectangle that lies at coordinates of 0 and above overlaps the region,
    /// once its edges are rounded.
    bool IntersectsRect(const RectD& rect, const PointD& offset = {}) const;

    /// An empty rectangle is ignored.
    void AddRect(EdgeRect rect);
    void AddRect(const RectI& rect) { AddRect(EdgeRect::FromRect(rect)); }

    /// Adds 0.5 to origin and size and truncates them, so -1.7 becomes -1.
    void AddDoubleRect(const RectD& rect);

    /// Takes the other's rectangles as they are: overlaps with this region's own are not removed.
    void AddRegion(const LRegion& other);

    /// `removed`, when given, is another region; it receives the pieces that were cut away.
    void Subtract(EdgeRect rect, LRegion* removed = nullptr);
    void Subtract(const RectI& rect, LRegion* removed = nullptr) { Subtract(EdgeRect::FromRect(rect), removed); }
    void SubtractRegion(const LRegion& other, LRegion* removed = nullptr);

    void Intersect(const LRegion& other);
    void Offset(int32_t dx, int32_t dy);
    void Clear() { mRects.clear(); }

    /// Keeps the area but merges neighbours, first side by side and then downwards. The rectangles end up
    /// ordered by their bottom edges, then from left to right.
    void Normalize();

private:
    RectList mRects;
};

} // namespace Orn
