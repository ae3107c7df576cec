#pragma once

#include "ornframework/Controls/SplitterBase.h"

namespace Orn {

/// "Framework.SplitterH": a splitter that moves left and right.
class LSplitterH : public LSplitterBase {
public:
    LSplitterH(const RCPtr<LControl>& parent, const String& name) : LSplitterBase(parent, name, Axis::X) {}
};

} // namespace Orn
