#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

namespace Orn {

RCPtr<LMenuDescriptor> LMenuDescriptor::Create() {
    return MakeRC<LMenuDescriptor>();
}

LMenuDescriptor::LMenuDescriptor() = default;
LMenuDescriptor::~LMenuDescriptor() = default;

Result LMenuDescriptor::ReleaseInternalReferences() {
    return RemoveAllItems();
}

uint32_t LMenuDescriptor::GetItemCount() const {
    return mItems.GetCount();
}

const RCPtr<LMenuItemDescriptor>& LMenuDescriptor::GetItem(uint32_t index) const {
    return mItems.GetAtOrNull(index);
}

Result LMenuDescriptor::GetItemState(uint32_t index, LMenuItemState& state) const {
    const RCPtr<LMenuItemDescriptor>& item = GetItem(index);
    state = item ? LMenuItemState{item->enabled, item->checked, item->text} : LMenuItemState{};
    return item ? kOk : kInvalidArgument;
}

Result LMenuDescriptor::InsertItem(uint32_t index, const RCPtr<LMenuItemDescriptor>& item) {
    if (!item)
        return kInvalidArgument;
    // The argument may be one of the slots that the insertion moves.
    LMenuDescriptor& inserted = *item;
    const Result result = mItems.InsertItem(index, item);
    if (Succeeded(result))
        inserted.SetParent(this);
    return result;
}

Result LMenuDescriptor::InsertItem(uint32_t index, const String& text, const String& notificationName, bool enabled,
                                   bool checked) {
    return InsertItem(index, LMenuItemDescriptor::Create(text, notificationName, enabled, checked));
}

Result LMenuDescriptor::InsertSeparator(uint32_t index) {
    return InsertItem(index, LMenuItemDescriptor::CreateSeparator());
}

Result LMenuDescriptor::RemoveAllItems() {
    RCPtr<LMenuItemDescriptor> item;
    while (Succeeded(mItems.RemoveLast(item))) {
        if (item->mParent == this)
            item->SetParent(nullptr);
    }
    return kOk;
}

RCPtr<LMenuDescriptor> LMenuDescriptor::CreateDeepCopy() const {
    RCPtr<LMenuDescriptor> copy = Create();
    copy->AppendCopiesOfItems(*this);
    return copy;
}

void LMenuDescriptor::AppendCopiesOfItems(const LMenuDescriptor& source) {
    for (const RCPtr<LMenuItemDescriptor>& item : source.mItems)
        InsertItem(GetItemCount(), item->CreateDeepCopy());
}

void LMenuDescriptor::SetParent(LMenuDescriptor* parent) {
    const RCPtr<LMenuDescriptor> oldParent = std::exchange(mParent, RCPtr(parent));
    if (mParent)
        mParent->AdjustInternalReferences(1);
    if (oldParent)
        oldParent->AdjustInternalReferences(-1);
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::Create(const String& text, const String& notificationName, bool enabled,
                                                       bool checked) {
    RCPtr<LMenuItemDescriptor> item = MakeRC<LMenuItemDescriptor>();
    item->text = text;
    item->notificationName = notificationName;
    item->enabled = enabled;
    item->checked = checked;
    return item;
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::CreateSeparator() {
    RCPtr<LMenuItemDescriptor> item = MakeRC<LMenuItemDescriptor>();
    item->separator = true;
    return item;
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::CreateDeepCopy() const {
    RCPtr<LMenuItemDescriptor> copy = Create(text, notificationName, enabled, checked);
    copy->separator = separator;
    copy->helpText = helpText;
    copy->hotKeyText = hotKeyText;
    copy->AppendCopiesOfItems(*this);
    return copy;
}

} // namespace Orn
