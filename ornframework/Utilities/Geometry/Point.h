#pragma once

#include <cstdint>

namespace Orn {

/// A position or a displacement. x grows to the right, y downwards.
template <class T> struct PointT {
    T x{};
    T y{};

    constexpr PointT() = default;
    constexpr PointT(T xValue, T yValue) : x(xValue), y(yValue) {}

    /// A plain cast of each coordinate. Rounding.h has the conversions that round and saturate.
    template <class U>
    constexpr explicit PointT(const PointT<U>& other) : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)) {}

    constexpr PointT& operator+=(const PointT& offset) { return *this = *this + offset; }
    constexpr PointT& operator-=(const PointT& offset) { return *this = *this - offset; }

    friend constexpr PointT operator+(const PointT& a, const PointT& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr PointT operator-(const PointT& a, const PointT& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr PointT operator-(const PointT& point) { return {-point.x, -point.y}; }
    friend constexpr PointT operator*(const PointT& point, T factor) { return {point.x * factor, point.y * factor}; }
    friend constexpr PointT operator/(const PointT& point, T divisor) { return {point.x / divisor, point.y / divisor}; }
    friend constexpr bool operator==(const PointT&, const PointT&) = default;
};

template <class T> struct SizeT {
    T width{};
    T height{};

    constexpr SizeT() = default;
    constexpr SizeT(T widthValue, T heightValue) : width(widthValue), height(heightValue) {}

    /// A plain cast of each extent. Rounding.h has the conversions that round and saturate.
    template <class U>
    constexpr explicit SizeT(const SizeT<U>& other)
        : width(static_cast<T>(other.width)), height(static_cast<T>(other.height)) {}

    /// True unless both extents are above 0.
    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }

    friend constexpr SizeT operator+(const SizeT& a, const SizeT& b) {
        return {a.width + b.width, a.height + b.height};
    }
    friend constexpr SizeT operator-(const SizeT& a, const SizeT& b) {
        return {a.width - b.width, a.height - b.height};
    }
    friend constexpr bool operator==(const SizeT&, const SizeT&) = default;
};

using PointI = PointT<int32_t>;
using PointF = PointT<float>;
using PointD = PointT<double>;

using SizeI = SizeT<int32_t>;
using SizeF = SizeT<float>;
using SizeD = SizeT<double>;

} // namespace Orn
