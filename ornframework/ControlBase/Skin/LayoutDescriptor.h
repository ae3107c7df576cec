#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <array>

namespace Orn {

enum class Axis { X, Y };

inline constexpr std::array kAxes{Axis::X, Axis::Y};

constexpr bool IsValid(Axis axis) {
    return axis == Axis::X || axis == Axis::Y;
}

/// For a control without a parent, Parent is the screen and Client the window's client area.
enum class PositionReference { Parent, Client, Named };
enum class SizeReference { Parent, Client, Self, Named };
enum class LimitReference { Self, Named };

/// Wrap is for the X axis only.
enum class TextOverflow { Clip, Expand, Wrap };

/// Puts the control's anchor point at `relative` times the reference's extent plus `absolute`.
struct PositionPlacement {
    /// 0 is the control's near edge, 1 its far edge.
    float anchor = 0;
    PositionReference reference = PositionReference::Client;
    /// A sibling, for PositionReference::Named.
    String referenceName{};
    float relative = 0;
    double absolute = 0;
    /// The control stays in place when its parent scrolls.
    bool isDocked = false;

    bool operator==(const PositionPlacement&) const = default;
};

/// With SizeReference::Self, `absolute` is the extent. Otherwise the values place the edge that the control reaches.
struct SizePlacement {
    SizeReference reference = SizeReference::Self;
    /// A sibling, for SizeReference::Named.
    String referenceName{};
    float relative = 0;
    double absolute = 0;

    bool operator==(const SizePlacement&) const = default;
};

/// A minimum or a maximum. With LimitReference::Self, `absolute` is the extent, and 0 sets no limit.
struct SizeLimit {
    LimitReference reference = LimitReference::Self;
    /// A child or "Children", for LimitReference::Named.
    String referenceName{};
    float relative = 0;
    double absolute = 0;

    bool operator==(const SizeLimit&) const = default;
};

struct AxisLayout {
    PositionPlacement position{};
    SizePlacement size{};
    SizeLimit minimum{};
    SizeLimit maximum{};
    TextOverflow textOverflow = TextOverflow::Clip;
};

/// Where a control goes. The skin's own is shared, so a control changes only its `Copy`.
struct LLayoutDescriptor : virtual LRefCountedObject {
    static constexpr double kDefaultWidth = 16;
    static constexpr double kDefaultHeight = 40;

    static RCPtr<LLayoutDescriptor> Create();
    RCPtr<LLayoutDescriptor> Copy() const;

    AxisLayout& Along(Axis axis) { return axis == Axis::X ? x : y; }
    const AxisLayout& Along(Axis axis) const { return axis == Axis::X ? x : y; }

    /// All four answer kInvalidArgument, and do nothing, for a value that is neither axis.
    Result GetPlacement(Axis axis, PositionPlacement& position, SizePlacement& size) const;
    Result SetPlacement(Axis axis, const PositionPlacement& position, const SizePlacement& size);
    Result GetSizeLimits(Axis axis, SizeLimit& minimum, SizeLimit& maximum) const;
    Result SetSizeLimits(Axis axis, const SizeLimit& minimum, const SizeLimit& maximum);

    /// A control that is not clipped floats above the whole window.
    bool clipToParent = true;
    int32_t zOrder = 0;
    /// Negative for a control that takes no focus.
    int32_t tabStop = 0;
    /// Siblings are made, and so laid out, in ascending order.
    int32_t layoutOrder = 0;
    bool isVisible = true;
    bool isEnabled = true;
    AxisLayout x{.size = {.absolute = kDefaultWidth}};
    AxisLayout y{.size = {.absolute = kDefaultHeight}};
    String textDecoration;
};

} // namespace Orn
