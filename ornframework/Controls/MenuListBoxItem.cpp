#include "ornframework/Controls/MenuListBoxItem.h"

#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/Controls/StateLooks.h"

namespace Orn {

void LMenuListBoxItem::ShowEntry(const LMenuItemDescriptor* entry) {
    SetEnabled(entry && entry->enabled && !entry->separator);
    ShowChild(L"separator", entry && entry->separator);
    ShowChild(L"arrow", entry && entry->HasSubMenu());
    if (const RCPtr<LControl> label = GetChildByName(L"hotKeyLabel"))
        label->SetText(entry ? entry->hotKeyText : String());

    const bool checked = entry && entry->checked;
    SetCheckBoxLook(Orn::GetLookIndex(checked && IsSelected() ? StateLook::Hover : StateLook::Normal, checked));
}

void LMenuListBoxItem::ShowChild(const String& name, bool show) {
    if (const RCPtr<LControl> child = GetChildByName(name))
        child->SetVisible(show);
}

} // namespace Orn
