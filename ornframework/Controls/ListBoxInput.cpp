// What the pointer and the keys do to a list box.

#include "ornframework/Controls/ListBox.h"
#include "ornframework/Controls/ListParams.h"
#include "ornframework/Controls/PressCode.h"
#include "ornframework/ObjectBase/Holder.h"

namespace Orn {

// ---- Presses on a row ----

int LListBox::GetSenderRecord(const RCPtr<LNotificationDistributor>& sender) const {
    return GetRowControlRecord(RCPtr<LControl>(sender));
}

Result LListBox::OnRowMouseDown(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>& notification) {
    const auto press = notification->GetParameterAs<LMouseButtonParam>();
    const int index = GetSenderRecord(sender);
    if (mDropDownMode || !press || !HasItem(index))
        return kHandled;

    if (press->GetButton() == MouseButton::Right && !press->IsDoubleClick())
        Dispatch(kNidItemRightClick, MakeRC<LHolder<int>>(index));

    // A press on part of a multiple selection may be the start of a drag, so it counts only at its release.
    if (press->GetButton() == MouseButton::Left && !(IsMultiSelect() && IsItemSelected(index))) {
        mPressHasSelected = true;
        SelectByPress(index, *press);
    }
    return kHandled;
}

Result LListBox::OnRowMouseUp(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification) {
    const auto release = notification->GetParameterAs<LMouseButtonParam>();
    if (mDropDownMode || !release || release->GetButton() != MouseButton::Left)
        return kHandled;
    const int index = GetSenderRecord(sender);
    if (!std::exchange(mPressHasSelected, false) && IsMultiSelect() && IsItemSelected(index))
        SelectByPress(index, *release);
    return kHandled;
}

void LListBox::SelectByPress(int index, const LMouseButtonParam& press) {
    const RCPtr<LControl> keepAlive(this);
    const bool isExtended = mSelectionMode == SelectionMode::Extended;
    const bool ctrl = isExtended && press.GetModifiers().Has(Modifier::Ctrl);
    const bool shift = isExtended && press.GetModifiers().Has(Modifier::Shift);

    if (ctrl && shift) {
        mAnchorIndex = mCurrentIndex = index;
        SelectRange(index, index, OtherItems::Keep);
    } else if (shift) {
        ExtendSelectionTo(index, OtherItems::Unselect);
    } else if (!ctrl && mSelectionMode != SelectionMode::Toggle) {
        SelectItem(index);
    } else if (IsItemSelected(index)) {
        UnselectItem(index);
    } else {
        SelectRange(index, index, OtherItems::Keep);
    }

    if (press.IsDoubleClick())
        Dispatch(kNidItemDoubleClicked);
}

void LListBox::ExtendSelectionTo(int index, OtherItems others) {
    SelectRange(HasItem(mAnchorIndex) ? mAnchorIndex : index, index, others);
    // A range that was selected already leaves the current index where it was.
    if (IsItemSelected(index))
        mCurrentIndex = index;
}

// ---- Conditions of a row ----

Result LListBox::OnRowHoverChange(const RCPtr<LNotificationDistributor>& sender,
                                  const RCPtr<LNotification>& notification) {
    return RelayRowConditions(sender, notification, kNidItemHoverConditionChange);
}

Result LListBox::OnRowDragChange(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& notification) {
    return RelayRowConditions(sender, notification, kNidItemLeftDragConditionChange);
}

Result LListBox::RelayRowConditions(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification, NotificationId id) {
    const RCPtr<LControl> row(sender);
    const auto record = notification->GetParameterAs<LConditionsParam>();
    if (!row || !record || !row->IsEnabled())
        return kHandled;

    // The row reuses its record, and selecting may change its conditions again.
    const auto change =
        LConditionsParam::Create(record->GetOldConditions(), record->GetConditions(), record->GetAnchor());
    const RCPtr<LControl> keepAlive(this);
    const int index = GetRowControlRecord(row);
    const bool entered = id == kNidItemHoverConditionChange && change->GetGained().Has(Condition::Hover);
    if (entered && mDropDownMode && !mScrollingItself)
        SelectItem(index);
    Dispatch(id, MakeRC<LItemConditionsParam>(*change, index, row->GetActiveLookIndex(), row->IsPointerOver()));
    return kHandled;
}

// ---- The pointer of a drop-down list, which holds the capture itself ----

void LListBox::OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) {
    if (!mDropDownMode || mScrollingItself || !IsCaptured() || !GetConditions().Has(Condition::LeftDrag))
        return;
    const int index = HitTestItem(param->GetPoint());
    if (index == kNoItem)
        UnselectAll();
    else if (CanActivateItem(index))
        SelectItem(index);
}

void LListBox::OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param) {
    const RCPtr<LControl> parent = GetParent();
    if (!mDropDownMode || !parent)
        return;

    if (const int index = HitTestItem(param->GetPoint()); index != kNoItem) {
        // Subscribers go by the current index, which the keys may have moved away from under a resting pointer.
        if (CanActivateItem(index))
            SelectItem(index);
        ActivateItem(index);
        return;
    }
    const bool overParent = parent->GetBounds().Contains(PointD(param->GetPoint() + GetOffsetTo(*parent)));
    if (!overParent && dynamic_cast<const IDropDownListOwner*>(parent.Get()))
        SetVisible(false);
}

// ---- Keys ----

Result LListBox::PreviewKey(const RCPtr<LKeyParam>& key) {
    using enum VirtualKey;
    const RCPtr<LControl> keepAlive(this);
    const bool shift = key->GetKey().GetModifiers().Has(Modifier::Shift);
    switch (key->GetKey().GetCode()) {
    case PressCode(Up):
    case PressCode(Up, Modifier::Shift):
        MoveSelection(Direction::Backward, shift);
        break;
    case PressCode(Down):
    case PressCode(Down, Modifier::Shift):
        MoveSelection(Direction::Forward, shift);
        break;
    case PressCode(Left):
    case PressCode(Right):
        PassKeyToBar(Axis::X, key);
        break;
    case PressCode(PageUp):
    case PressCode(PageDown):
        PassKeyToBar(Axis::Y, key);
        break;
    case PressCode(Home):
    case PressCode(End):
        PassKeyToBar(Axis::X, key);
        PassKeyToBar(Axis::Y, key);
        break;
    case PressCode(Return):
        ActivateItem(mCurrentIndex);
        break;
    default:
        return kEventPassedOn;
    }
    return kEventConsumed;
}

void LListBox::MoveSelection(Direction direction, bool extend) {
    const int step = direction == Direction::Forward ? 1 : -1;
    int index = mCurrentIndex + step;
    while (HasItem(index) && (IsItemHidden(index) || !CanActivateItem(index)))
        index += step;
    if (!HasItem(index))
        return;
    if (extend && IsMultiSelect())
        ExtendSelectionTo(index, OtherItems::Keep);
    else
        SelectItem(index);
}

void LListBox::PassKeyToBar(Axis axis, const RCPtr<LKeyParam>& key) {
    if (const RCPtr<LScrollbar> bar = GetScrollBar(axis))
        bar->HandleNavigationKey(key->GetKey());
}

} // namespace Orn
