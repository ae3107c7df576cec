#include "ornframework/Controls/Panel.h"

namespace Orn {

Result LPanel::Initialize() {
    const Result result = LScrollView::Initialize();
    if (Failed(result) || !GetParent())
        return result;
    return Failed(mHandler.AddHandler(&LPanel::OnSiblingKey, GetParent(), kNidSiblingKey)) ? kFailure : kOk;
}

Result LPanel::OnSiblingKey(const RCPtr<LNotification>& notification) {
    const auto offer = notification->GetParameterAs<LSiblingKeyParam>();
    if (offer && DispatchSiblingKey(LKeyParam::Create(offer->GetKey(), true)) == kEventConsumed)
        offer->Consume();
    return kHandled;
}

void LPanel::HandleKeyEvent(const RCPtr<LKeyParam>& key) {
    const RCPtr<LControl> keepAlive(this);
    if (DispatchSiblingKey(key) != kEventPassedOn)
        return;
    if (const RCPtr<LControl> parent = GetParent()) {
        key->AppendToPath(this);
        parent->HandleKeyEvent(key);
    } else {
        OfferToHotKeys(key->GetKey());
    }
}

RCPtr<LControl> LPanel::GetNextTabChild(const RCPtr<LControl>& child, Direction direction) const {
    RCPtr<LControl> next = LScrollView::GetNextTabChild(child, direction);
    return next && GetParent() && DoesTabWrap(child, next, direction) ? nullptr : next;
}

void LPanel::HandleTabKey(const RCPtr<LKeyParam>& key) {
    if (!key->GetKey().GetModifiers().Has(Modifier::Ctrl) && FocusNextChild(*key, TabWrapping::Allowed))
        return;
    key->AppendToPath(this);
    if (const RCPtr<LControl> parent = GetParent())
        parent->HandleTabKey(key);
}

} // namespace Orn
