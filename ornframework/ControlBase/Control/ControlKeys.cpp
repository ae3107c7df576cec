#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/System/GlobalHotKeyManager.h"
#include "ornframework/Utilities/Text/StringTable.h"

#include <algorithm>
#include <ranges>

namespace Orn {
namespace {

constexpr const wchar_t* kLocalShortcutPrefix = L"LHK";

Direction GetTabDirection(const LKeyParam& tab) {
    return tab.GetKey().GetModifiers().Has(Modifier::Shift) ? Direction::Backward : Direction::Forward;
}

/// The Tab that stands for Ctrl+Tab one level up. Not being from the window, it wraps round in no container.
RCPtr<LKeyParam> CreateLeavingTab(Direction direction) {
    const uint32_t shift = direction == Direction::Backward ? KeyCode::kShiftBit : 0;
    return LKeyParam::Create(KeyCode::FromWords(static_cast<uint32_t>(VirtualKey::Tab) | shift), /*fromWindow=*/false);
}

} // namespace

void LControl::OnKeyEvent(const RCPtr<LKeyParam>& key) {
    if (!key || !AcceptsInput())
        return;
    const RCPtr<LControl> self(this);

    const auto offer = LSiblingKeyParam::Create(key->GetKey(), self);
    SendNotificationToReceiver(self, kNidSiblingKey, offer);
    if (offer->IsConsumed() || PreviewKey(key) != kEventPassedOn)
        return;

    if (key->GetKey().IsPressOf(VirtualKey::Tab)) {
        if (!mWantsTab)
            PassTabUp(key);
        return;
    }
    key->AppendToPath(this);
    if (const RCPtr<LControl> parent = mParent)
        parent->HandleKeyEvent(key);
    else
        OfferToHotKeys(key->GetKey());
}

void LControl::HandleKeyEvent(const RCPtr<LKeyParam>& key) {
    const RCPtr<LControl> keepAlive(this);
    if (DispatchSiblingKey(key) == kEventPassedOn)
        OfferToHotKeys(key->GetKey());
}

void LControl::OfferToHotKeys(const KeyCode& key) const {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (!window || window->GetHotKeyManager().HandleKey(key) == kEventPassedOn)
        GetToolkitHost().GetHotKeyManager().HandleKey(key);
}

// ---- Sibling keys ----

Result LControl::DispatchSiblingKey(const RCPtr<LKeyParam>& key) {
    const RCPtr<LNotificationClientPool> pool = FindClientPool(kNidSiblingKey);
    if (!pool || pool->GetCount() == 0)
        return kEventPassedOn;
    const RCPtr<LControl> self(this);
    const RCPtr<LControl> origin = key->GetOrigin<LControl>();

    // By identity, since the indices shift when a receiver leaves the pool during the delivery.
    std::vector<RCPtr<LNotificationClient>> receivers;
    for (const int index : OrderSiblingKeyReceivers(key, *pool))
        receivers.push_back(pool->GetClient(index));

    const auto offer = LSiblingKeyParam::Create(key->GetKey(), origin);
    const auto notification = LNotification::Create(kNidSiblingKey, offer);
    for (const RCPtr<LNotificationClient>& receiver : receivers | std::views::reverse) {
        const int index = pool->FindClient(receiver);
        if (index < 0 || receiver == origin)
            continue;
        pool->DeliverToClient(self, index, notification);
        if (offer->IsConsumed())
            return kEventConsumed;
    }
    return kEventPassedOn;
}

std::vector<int> LControl::OrderSiblingKeyReceivers(const RCPtr<LKeyParam>& key,
                                                    const LNotificationClientPool& subscribers) const {
    struct Receiver {
        int index;
        /// The place in the tab order. Those that are no children come before all that are.
        int rank;
        bool focusable;
    };

    std::vector<Receiver> receivers;
    int strangerRank = INT32_MIN;
    for (int index = 0; index < subscribers.GetCount(); ++index) {
        const RCPtr<LControl> control(subscribers.GetClient(index));
        const int place = mChildren.IndexOf(control.Get(), ChildOrder::Tab);
        receivers.push_back({index, place >= 0 ? place : strangerRank++, control && !control->mNotFocusable});
    }
    std::ranges::sort(receivers, {}, &Receiver::rank);

    // The focusable ones are turned so that those up to the origin come last, and thus get the key first.
    const int originPlace = mChildren.IndexOf(key->GetOrigin<LControl>().Get(), ChildOrder::Tab);
    const auto firstFocusable = std::ranges::find_if(receivers, &Receiver::focusable);
    const auto afterOrigin =
        std::ranges::upper_bound(firstFocusable, receivers.end(), originPlace, {}, &Receiver::rank);
    std::rotate(firstFocusable, afterOrigin, receivers.end());

    std::vector<int> order(receivers.size());
    std::ranges::transform(receivers, order.begin(), &Receiver::index);
    return order;
}

// ---- Local shortcuts ----

void LControl::InitializeLocalShortcuts() {
    if (const RCPtr<LStringTable> strings = GetStringTable())
        mLocalShortcuts = GetToolkitHost().GetControlFactory().GetShortcuts(*strings, kLocalShortcutPrefix);
    if (!mParent || !mLocalShortcuts || !mLocalShortcuts->HasAnyShortcut())
        return;
    mHandler.AddHandler(&LControl::OnLocalShortcutKey, mParent, kNidSiblingKey);
    mHandler.AddHandler(&LControl::OnLocalShortcutKey, kNidSiblingKey);
}

Result LControl::OnLocalShortcutKey(const RCPtr<LNotification>& notification) {
    const auto offer = notification->GetParameterAs<LSiblingKeyParam>();
    if (!offer || !AcceptsInput())
        return kHandled;
    if (const NotificationId id =
            mLocalShortcuts ? mLocalShortcuts->FindShortcutName(offer->GetKey()) : NotificationId()) {
        offer->Consume();
        SendNotificationToReceiver(RCPtr<LControl>(this), id, offer);
    }
    return kHandled;
}

bool LControl::HasLocalShortcut(NotificationId id) const {
    return mLocalShortcuts && mLocalShortcuts->HasShortcut(id);
}

Array<KeyCode> LControl::GetLocalShortcut(NotificationId id) const {
    return mLocalShortcuts ? mLocalShortcuts->GetShortcutKeys(id) : Array<KeyCode>();
}

// ---- Tab ----

RCPtr<LControl> LControl::GetNextTabChild(const RCPtr<LControl>& child, Direction direction) const {
    const int start = mChildren.IndexOf(child.Get(), ChildOrder::Tab);
    if (start < 0)
        return nullptr;
    const int count = mChildren.GetCount();
    if (count == 1)
        return child->AcceptsInput() ? child : nullptr;

    const int step = direction == Direction::Forward ? 1 : count - 1;
    for (int place = (start + step) % count; place != start; place = (place + step) % count) {
        const RCPtr<LControl>& candidate = mChildren.GetAt(place, ChildOrder::Tab);
        if (candidate->AcceptsInput())
            return candidate;
    }
    return nullptr;
}

void LControl::HandleTabKey(const RCPtr<LKeyParam>& key) {
    if (key->GetKey().GetModifiers().Has(Modifier::Ctrl))
        PassTabUp(CreateLeavingTab(GetTabDirection(*key)));
    else if (key->IsFromWindow())
        FocusNextChild(*key, TabWrapping::Allowed);
    else if (!FocusNextChild(*key, TabWrapping::Refused))
        PassTabUp(key);
}

bool LControl::FocusNextChild(const LKeyParam& tab, TabWrapping wrapping) {
    const Direction direction = GetTabDirection(tab);
    RCPtr<LControl> anchor = tab.GetOrigin<LControl>();
    for (RCPtr<LControl> candidate = GetNextTabChild(anchor, direction); candidate && candidate != anchor;
         candidate = GetNextTabChild(candidate, direction)) {
        if (wrapping == TabWrapping::Refused && DoesTabWrap(anchor, candidate, direction))
            break;
        if (candidate->AcceptsFocus()) {
            candidate->TakeFocus(direction);
            return true;
        }
        // The walk would never come back to such an anchor.
        if (!anchor->AcceptsInput())
            anchor = candidate;
    }
    return false;
}

bool LControl::DoesTabWrap(const RCPtr<LControl>& from, const RCPtr<LControl>& to, Direction direction) const {
    const int distance = GetChildIndex(to, ChildOrder::Tab) - GetChildIndex(from, ChildOrder::Tab);
    return direction == Direction::Forward ? distance <= 0 : distance >= 0;
}

void LControl::PassTabUp(const RCPtr<LKeyParam>& key) {
    key->AppendToPath(this);
    if (const RCPtr<LControl> parent = mParent)
        parent->HandleTabKey(key);
    else if (const RCPtr<LRootWindow> window = mRootWindow)
        window->CycleFocus(key);
}

} // namespace Orn
