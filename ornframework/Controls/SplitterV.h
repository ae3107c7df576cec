#pragma once

#include "ornframework/Controls/SplitterBase.h"

namespace Orn {

/// "Framework.SplitterV": a splitter that moves up and down.
class LSplitterV : public LSplitterBase {
public:
    LSplitterV(const RCPtr<LControl>& parent, const String& name) : LSplitterBase(parent, name, Axis::Y) {}
};

} // namespace Orn
