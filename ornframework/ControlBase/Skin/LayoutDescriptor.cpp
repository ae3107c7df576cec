#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"

namespace Orn {

RCPtr<LLayoutDescriptor> LLayoutDescriptor::Create() {
    return MakeRC<LLayoutDescriptor>();
}

RCPtr<LLayoutDescriptor> LLayoutDescriptor::Copy() const {
    return MakeRC<LLayoutDescriptor>(*this);
}

Result LLayoutDescriptor::GetPlacement(Axis axis, PositionPlacement& position, SizePlacement& size) const {
    if (!IsValid(axis))
        return kInvalidArgument;
    position = Along(axis).position;
    size = Along(axis).size;
    return kOk;
}

Result LLayoutDescriptor::SetPlacement(Axis axis, const PositionPlacement& position, const SizePlacement& size) {
    if (!IsValid(axis))
        return kInvalidArgument;
    Along(axis).position = position;
    Along(axis).size = size;
    return kOk;
}

Result LLayoutDescriptor::GetSizeLimits(Axis axis, SizeLimit& minimum, SizeLimit& maximum) const {
    if (!IsValid(axis))
        return kInvalidArgument;
    minimum = Along(axis).minimum;
    maximum = Along(axis).maximum;
    return kOk;
}

Result LLayoutDescriptor::SetSizeLimits(Axis axis, const SizeLimit& minimum, const SizeLimit& maximum) {
    if (!IsValid(axis))
        return kInvalidArgument;
    Along(axis).minimum = minimum;
    Along(axis).maximum = maximum;
    return kOk;
}

} // namespace Orn
