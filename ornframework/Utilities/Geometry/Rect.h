#pragma once

#include "ornframework/Utilities/Geometry/Point.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Orn {

/// An origin and a size. The left and top edges belong to the rectangle, the right and bottom ones do not.
/// No operation changes the rectangle itself; each returns a new one.
template <class T> struct RectT {
    T x{};
    T y{};
    T width{};
    T height{};

    constexpr RectT() = default;
    constexpr RectT(T xValue, T yValue, T widthValue, T heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    constexpr RectT(const PointT<T>& origin, const SizeT<T>& size)
        : RectT(origin.x, origin.y, size.width, size.height) {}

    /// At (0, 0).
    constexpr explicit RectT(const SizeT<T>& size) : width(size.width), height(size.height) {}

    /// A plain cast of each component. Rounding.h has the conversions that round and saturate.
    template <class U>
    constexpr explicit RectT(const RectT<U>& other) : RectT(PointT<T>(other.Origin()), SizeT<T>(other.Size())) {}

    static constexpr RectT FromEdges(T left, T top, T right, T bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr T Left() const { return x; }
    constexpr T Top() const { return y; }
    constexpr T Right() const { return x + width; }
    constexpr T Bottom() const { return y + height; }
    constexpr PointT<T> Origin() const { return {x, y}; }
    constexpr PointT<T> BottomRight() const { return {Right(), Bottom()}; }
    constexpr PointT<T> Center() const { return {x + width / 2, y + height / 2}; }
    constexpr SizeT<T> Size() const { return {width, height}; }

    /// True unless both extents are above 0.
    constexpr bool IsEmpty() const { return Size().IsEmpty(); }

    /// True when both extents are above the machine epsilon, which is more than a rounding error leaves over.
    constexpr bool HasArea() const {
        return width > std::numeric_limits<T>::epsilon() && height > std::numeric_limits<T>::epsilon();
    }

    constexpr bool Contains(const PointT<T>& point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }

    /// True when no edge of `other` lies outside.
    constexpr bool Contains(const RectT& other) const {
        return other.x >= x && other.Right() <= Right() && other.y >= y && other.Bottom() <= Bottom();
    }

    /// Rectangles that only touch do not intersect.
    constexpr bool Intersects(const RectT& other) const { return !Intersection(other).IsEmpty(); }

    /// The common area. Along an axis on which the two do not meet, the extent is 0, never negative.
    [[nodiscard]] constexpr RectT Intersection(const RectT& other) const {
        const T left = std::max(x, other.x);
        const T top = std::max(y, other.y);
        const T right = std::min(Right(), other.Right());
        const T bottom = std::min(Bottom(), other.Bottom());
        return FromEdges(left, top, std::max(left, right), std::max(top, bottom));
    }

    /// The smallest rectangle around both. An empty rectangle adds nothing.
    [[nodiscard]] constexpr RectT Union(const RectT& other) const {
        if (other.IsEmpty())
            return *this;
        if (IsEmpty())
            return other;
        return FromEdges(std::min(x, other.x), std::min(y, other.y), std::max(Right(), other.Right()),
                         std::max(Bottom(), other.Bottom()));
    }

    [[nodiscard]] constexpr RectT MovedBy(const PointT<T>& offset) const { return {Origin() + offset, Size()}; }
    [[nodiscard]] constexpr RectT MovedTo(const PointT<T>& origin) const { return {origin, Size()}; }
    [[nodiscard]] constexpr RectT WithSize(const SizeT<T>& size) const { return {Origin(), size}; }

    /// Origin and size multiplied, axis by axis.
    [[nodiscard]] constexpr RectT Scaled(const PointT<T>& scale) const {
        return {x * scale.x, y * scale.y, width * scale.x, height * scale.y};
    }

    /// Each edge moved inwards, or outwards by a negative amount. The extents may come out negative.
    [[nodiscard]] constexpr RectT Inset(T left, T top, T right, T bottom) const {
        return {x + left, y + top, width - left - right, height - top - bottom};
    }
    [[nodiscard]] constexpr RectT Inset(T horizontal, T vertical) const {
        return Inset(horizontal, vertical, horizontal, vertical);
    }

    /// The same edges, with a negative extent flipped: the origin moves to the other edge.
    [[nodiscard]] constexpr RectT Normalized() const {
        return {width < 0 ? Right() : x, height < 0 ? Bottom() : y, width < 0 ? -width : width,
                height < 0 ? -height : height};
    }

    friend constexpr bool operator==(const RectT&, const RectT&) = default;
};

using RectI = RectT<int32_t>;
using RectF = RectT<float>;
using RectD = RectT<double>;

/// An integer rectangle by its edges, as regions and the operating system keep it.
struct EdgeRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    /// An edge beyond the 32-bit range is held at the end of the range.
    static constexpr EdgeRect FromRect(const RectI& rect) {
        return {rect.x, rect.y, Saturate(int64_t{rect.x} + rect.width), Saturate(int64_t{rect.y} + rect.height)};
    }

    constexpr int32_t Width() const { return Saturate(int64_t{right} - left); }
    constexpr int32_t Height() const { return Saturate(int64_t{bottom} - top); }
    constexpr RectI ToRect() const { return {left, top, Width(), Height()}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    [[nodiscard]] constexpr EdgeRect MovedBy(const PointI& offset) const {
        return {Saturate(int64_t{left} + offset.x), Saturate(int64_t{top} + offset.y),
                Saturate(int64_t{right} + offset.x), Saturate(int64_t{bottom} + offset.y)};
    }

    friend constexpr bool operator==(const EdgeRect&, const EdgeRect&) = default;

private:
    static constexpr int32_t Saturate(int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
};

} // namespace Orn
