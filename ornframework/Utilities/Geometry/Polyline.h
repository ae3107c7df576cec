#pragma once

#include "ornframework/Utilities/Geometry/CacheableShape.h"
#include "ornframework/Utilities/Geometry/Point.h"

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace Orn {

/// A run of points with a line width. Every edit sets the changed flag.
template <class T> class PolylineT : public CacheableShape {
public:
    PolylineT() = default;
    PolylineT(std::initializer_list<PointT<T>> points, float lineWidth = 1) : mPoints(points), mLineWidth(lineWidth) {}

    int GetCount() const { return static_cast<int>(mPoints.size()); }

    /// Consecutive (x, y) pairs, valid until the next edit.
    std::span<const PointT<T>> GetPoints() const { return mPoints; }

    void SetPoints(std::vector<PointT<T>> points) {
        mPoints = std::move(points);
        MarkChanged();
    }

    void Add(const PointT<T>& point) {
        mPoints.push_back(point);
        MarkChanged();
    }

    void Clear() {
        mPoints.clear();
        MarkChanged();
    }

    float GetLineWidth() const { return mLineWidth; }

    void SetLineWidth(float lineWidth) {
        mLineWidth = lineWidth;
        MarkChanged();
    }

private:
    std::vector<PointT<T>> mPoints;
    float mLineWidth = 1;
};

} // namespace Orn
