#pragma once

// For code that treats X and Y alike.

#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"
#include "ornframework/Utilities/Geometry/Point.h"

namespace Orn {

template <class T> struct PerAxis {
    T x{};
    T y{};

    constexpr T& operator[](Axis axis) { return axis == Axis::X ? x : y; }
    constexpr const T& operator[](Axis axis) const { return axis == Axis::X ? x : y; }
};

constexpr Axis Across(Axis axis) {
    return axis == Axis::X ? Axis::Y : Axis::X;
}

template <class T> constexpr T& Along(PointT<T>& point, Axis axis) {
    return axis == Axis::X ? point.x : point.y;
}

template <class T> constexpr T Along(const PointT<T>& point, Axis axis) {
    return axis == Axis::X ? point.x : point.y;
}

template <class T> constexpr T& Along(SizeT<T>& size, Axis axis) {
    return axis == Axis::X ? size.width : size.height;
}

template <class T> constexpr T Along(const SizeT<T>& size, Axis axis) {
    return axis == Axis::X ? size.width : size.height;
}

} // namespace Orn
