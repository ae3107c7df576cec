#pragma once

#include "ornframework/Controls/CheckedListBoxItem.h"

namespace Orn {

class LMenuItemDescriptor;

/// "Framework.MenuListBoxItem": a row of a popup menu.
///
/// Children, any of which a skin may leave out: "checkBox", with the looks 0 unchecked, 7 checked, and 8 checked in
/// the highlighted row; "hotKeyLabel"; "arrow", which shows for a sub-menu; "separator", which shows for a separator.
class LMenuListBoxItem : public LCheckedListBoxItem {
public:
    using LCheckedListBoxItem::LCheckedListBoxItem;

    /// Shows all but the entry's text, which the list sets. Null for an empty row.
    void ShowEntry(const LMenuItemDescriptor* entry);

private:
    void ShowChild(const String& name, bool show);
};

} // namespace Orn
