#pragma once

#include "ornframework/ControlBase/Skin/DockedPart.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"

#include <optional>

namespace Orn {

/// A coordinate as a share of the look's extent plus pixels.
struct RelativeEdge {
    float relative = 0;
    int32_t absolute = 0;

    float At(float extent) const { return relative * extent + static_cast<float>(absolute); }
};

/// Where a look puts its text, and in which colour.
struct TextProperties {
    RelativeEdge left{};
    RelativeEdge right{};
    RelativeEdge top{};
    RelativeEdge bottom{};
    /// The share of the free room that goes before the text: 0 start, 0.5 centre, 1 end.
    float horizontalAlignment = 0;
    float verticalAlignment = 0;
    RCPtr<LVisualPartDescriptor> foregroundPart{};
};

/// One appearance of a control, such as "pressed".
struct LLookDescriptor : virtual LRefCountedObject {
    explicit LLookDescriptor(String lookName) : name(std::move(lookName)) {}

    /// The area inside the client part's offsets, cut to `size`; all of `size` without a client part.
    RectI GetClientRect(const SizeI& size) const;

    /// The box of the text in a look of that size; all zero without text properties.
    RectF GetTextRect(const SizeF& size) const;

    String name;
    /// May be null.
    RCPtr<LDockedPart> clientPart;
    /// In drawing order.
    RCPtrArray<LDockedPart> nonClientParts;
    std::optional<TextProperties> textProperties;
};

} // namespace Orn
