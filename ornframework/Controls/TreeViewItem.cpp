#include "ornframework/Controls/TreeViewItem.h"

#include "ornframework/Controls/Button.h"

namespace Orn {

Result LTreeViewItem::SetIndentLevel(int level) {
    const RCPtr<LButton> checkBox = GetCheckBox();
    AxisLayout across = GetLayoutDescriptor()->x;
    across.position.absolute = checkBox ? level * checkBox->GetSize().width : 0;
    return SetPlacement(Axis::X, across.position, across.size);
}

} // namespace Orn
