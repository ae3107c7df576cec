#include "ornframework/ControlBase/Skin/DockedPart.h"

#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

// In doubles, because the sum of a skin's offsets may leave the 32-bit range.
struct Span {
    double start;
    double extent;
};

Span PlaceAlong(const AxisDocking& docking, double room, int32_t naturalExtent) {
    const double extent = docking.extent.value_or(naturalExtent);
    const double nearEdge = docking.nearOffset.value_or(0);
    const double farEdge = room + docking.farOffset.value_or(0);
    if (docking.nearOffset)
        return {nearEdge, docking.farOffset ? farEdge - nearEdge : extent};
    return {docking.farOffset ? farEdge - extent : (room - extent) / 2, extent};
}

} // namespace

RectI LDockedPart::Place(const SizeI& lookSize, const SizeI& naturalSize) const {
    const Span x = PlaceAlong(horizontal, lookSize.width, naturalSize.width);
    const Span y = PlaceAlong(vertical, lookSize.height, naturalSize.height);
    return {TruncateToInt(x.start), TruncateToInt(y.start), TruncateToInt(x.extent), TruncateToInt(y.extent)};
}

} // namespace Orn
