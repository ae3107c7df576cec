#pragma once

#include "ornframework/ControlBase/Skin/VisualPartDescriptor.h"

#include <optional>

namespace Orn {

/// How a part lies along one axis of a look. It is docked to each edge that has an offset: it stretches between
/// two, keeps its extent beside one, and is centred with none.
struct AxisDocking {
    /// From the look's left or top edge.
    std::optional<int32_t> nearOffset{};
    /// From the look's right or bottom edge, so negative inwards.
    std::optional<int32_t> farOffset{};
    /// In place of the part's natural extent.
    std::optional<int32_t> extent{};
};

/// A visual part and its place in a look.
struct LDockedPart : virtual LRefCountedObject {
    LDockedPart(RCPtr<LVisualPartDescriptor> partDescriptor, const AxisDocking& alongX, const AxisDocking& alongY)
        : part(std::move(partDescriptor)), horizontal(alongX), vertical(alongY) {}

    RCPtr<LVisualPart> GetVisualPart() const { return part->GetVisualPart(); }

    /// The part's rectangle in a look of `lookSize`. Offsets that cross give a negative extent.
    RectI Place(const SizeI& lookSize, const SizeI& naturalSize) const;

    /// Never null.
    RCPtr<LVisualPartDescriptor> part;
    AxisDocking horizontal;
    AxisDocking vertical;
};

} // namespace Orn
