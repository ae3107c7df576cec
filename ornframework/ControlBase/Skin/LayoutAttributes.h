#pragma once

#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"
#include "ornframework/ControlBase/Skin/XmlAttributes.h"

namespace Orn {

/// The layout that the attributes of a SubControl element give.
RCPtr<LLayoutDescriptor> ReadLayout(const XmlAttributes& attributes, bool isTopLevel);

} // namespace Orn
