#pragma once

#include "ornframework/Utilities/Geometry/Point.h"
#include "ornframework/Utilities/Geometry/Rect.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

namespace Orn {

/// 2^52, the bound of layout coordinates. Every double of this magnitude or more is a whole number.
inline constexpr double kMaxCoordinate = 4503599627370496.0;

/// 2^23, the same bound for floats.
inline constexpr float kMaxFloatCoordinate = 8388608.0f;

constexpr float ClampFloatCoordinate(float value) {
    return std::clamp(value, -kMaxFloatCoordinate, kMaxFloatCoordinate);
}

/// Equal but for a rounding error. The tolerance is absolute, so large values must be exactly equal.
template <std::floating_point T> constexpr bool IsNearlyEqual(T a, T b) {
    constexpr T kTolerance = 10 * std::numeric_limits<T>::epsilon();
    return a - b < kTolerance && b - a < kTolerance;
}

/// The whole part, towards zero. Infinities and NaN pass through.
constexpr double Truncate(double value) {
    const bool mayHaveFraction = value > -kMaxCoordinate && value < kMaxCoordinate;
    return mayHaveFraction ? static_cast<double>(static_cast<int64_t>(value)) : value;
}

/// The nearest whole number, halves away from zero: 2.5 gives 3, -2.5 gives -3.
constexpr double RoundToNearest(double value) {
    return Truncate(value < 0 ? value - 0.5 : value + 0.5);
}

/// Towards zero, held within the 32-bit range. NaN gives the lowest value.
constexpr int32_t TruncateToInt(double value) {
    if (value > INT32_MAX)
        return INT32_MAX;
    return value >= INT32_MIN ? static_cast<int32_t>(value) : INT32_MIN;
}

/// Halves away from zero, held within the 32-bit range. NaN gives the lowest value.
constexpr int32_t RoundToInt(double value) {
    return TruncateToInt(RoundToNearest(value));
}

template <std::floating_point T = double> constexpr PointI RoundPointToInt(const PointT<T>& point) {
    return {RoundToInt(point.x), RoundToInt(point.y)};
}

template <std::floating_point T = double> constexpr SizeI RoundSizeToInt(const SizeT<T>& size) {
    return {RoundToInt(size.width), RoundToInt(size.height)};
}

/// Rounds origin and size, so the far edges may differ by one from the rounded edges.
template <std::floating_point T = double> constexpr RectI RoundToIntRect(const RectT<T>& rect) {
    return {RoundPointToInt(rect.Origin()), RoundSizeToInt(rect.Size())};
}

/// Rounds each of the four edges.
constexpr EdgeRect RoundEdgesToInt(const RectD& rect) {
    return {RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.Right()), RoundToInt(rect.Bottom())};
}

constexpr PointD ToDoublePoint(const PointI& point) {
    return PointD(point);
}

constexpr SizeD ToDoubleSize(const SizeI& size) {
    return SizeD(size);
}

constexpr RectD ToDoubleRect(const RectI& rect) {
    return RectD(rect);
}

/// Held within the 32-bit range.
constexpr PointI AddSaturated(const PointI& a, const PointI& b) {
    return RoundPointToInt(PointD(a) + PointD(b));
}

/// The offset is rounded first. The sum wraps around at the ends of the 32-bit range.
constexpr PointI AddRoundedOffset(const PointI& point, const PointD& offset) {
    return PointI(PointT<uint32_t>(point) + PointT<uint32_t>(RoundPointToInt(offset)));
}

/// The floor, except that a value which a rounding error left just below a whole number gives that number.
constexpr double SnapToInteger(double value) {
    const double slack = value * std::numeric_limits<double>::epsilon();
    return Truncate(value < 0 ? value - (slack + 1) : value + slack);
}

/// Flips a negative width or height, then moves each edge with SnapToInteger.
constexpr void SnapRectToIntegers(RectD& rect) {
    const RectD upright = rect.Normalized();
    rect = RectD::FromEdges(SnapToInteger(upright.x), SnapToInteger(upright.y), SnapToInteger(upright.Right()),
                            SnapToInteger(upright.Bottom()));
}

} // namespace Orn
