#pragma once

#include "ornframework/Utilities/Geometry/CacheableShape.h"
#include "ornframework/Utilities/Geometry/Rect.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Orn {

/// Rectangles with one 0xAARRGGBB colour each and a common scale. Every edit sets the changed flag.
template <class T> class ColorRectListT : public CacheableShape {
public:
    int GetCount() const { return static_cast<int>(mRects.size()); }

    /// Parallel arrays, valid until the next edit.
    std::span<const RectT<T>> GetRects() const { return mRects; }
    std::span<const uint32_t> GetColors() const { return mColors; }

    void Add(const RectT<T>& rect, uint32_t argb) {
        mRects.push_back(rect);
        mColors.push_back(argb);
        MarkChanged();
    }

    void Clear() {
        mRects.clear();
        mColors.clear();
        MarkChanged();
    }

    const PointT<T>& GetScale() const { return mScale; }

    void SetScale(const PointT<T>& scale) {
        mScale = scale;
        MarkChanged();
    }

private:
    std::vector<RectT<T>> mRects;
    std::vector<uint32_t> mColors;
    PointT<T> mScale{1, 1};
};

} // namespace Orn
