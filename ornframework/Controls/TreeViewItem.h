#pragma once

#include "ornframework/Controls/CheckedListBoxItem.h"

namespace Orn {

/// "Framework.TreeViewItem": a row of a tree view. Its "checkBox" expands and collapses the node.
class LTreeViewItem : public LCheckedListBoxItem {
public:
    using LCheckedListBoxItem::LCheckedListBoxItem;

    /// Moves the row to the right by one width of its check box for each level. Answers as `SetPlacement` does.
    Result SetIndentLevel(int level);
};

} // namespace Orn
