#include "Tests/Support/Toolkit/MenuExtent.h"

#include <algorithm>

namespace Orn::Testing {

MenuExtent MeasureMenu(const LMenuDescriptor& menu) {
    MenuExtent extent;
    for (const RCPtr<LMenuItemDescriptor>& item : menu.GetItems()) {
        const MenuExtent inner = MeasureMenu(*item);
        extent.entries += 1 + inner.entries;
        if (item->HasSubMenu())
            extent.depth = std::max(extent.depth, 1 + inner.depth);
    }
    return extent;
}

} // namespace Orn::Testing
