#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Text/StringFwd.h"

#include <vector>

namespace Orn {

class LControl;

using ControlList = std::vector<RCPtr<LControl>>;

/// In every order, children that are otherwise equal keep their list order.
enum class ChildOrder {
    /// As they were added.
    List,
    /// Back to front: the clipped before the floating, then by the number of docked axes, then by Z order.
    Paint,
    /// By tab stop.
    Tab,
};

/// The runs of the paint order.
enum class PaintGroup { Undocked, DockedOnOneAxis, DockedOnBothAxes, Floating };

PaintGroup GetPaintGroup(const LControl& control);

/// The children of one control. Their names are unique. Each child holds an internal reference on the owner.
class ChildControlList {
public:
    explicit ChildControlList(LControl& owner);
    ChildControlList(const ChildControlList&) = delete;
    ChildControlList& operator=(const ChildControlList&) = delete;
    ~ChildControlList();

    int GetCount() const { return static_cast<int>(mControls.size()); }
    bool IsEmpty() const { return mControls.empty(); }

    /// Valid until the list changes. Raises a "Runtime Error" for an index outside the list or an unknown order.
    const RCPtr<LControl>& GetAt(int index, ChildOrder order = ChildOrder::List) const;

    /// In list order, for walks that call nothing that could change the list.
    ControlList::const_iterator begin() const { return mControls.begin(); }
    ControlList::const_iterator end() const { return mControls.end(); }

    /// For all other walks.
    ControlList Snapshot(ChildOrder order = ChildOrder::List) const;

    /// Where the group begins, or would begin, in the paint order.
    int GetStartOf(PaintGroup group) const;

    /// -1 when it is not a child.
    int IndexOf(const LControl* child, ChildOrder order = ChildOrder::List) const;

    /// Valid until the list changes; null when no child has the name.
    const RCPtr<LControl>& Find(const String& name) const;

    /// Takes a control that has no parent. kFailure when its name is taken, kInvalidArgument for null.
    Result Add(LControl* child);

    /// Answers the child's former index, or -1. The owner hears of it through `OnChildRemoved`.
    int Remove(const LControl* child);

    /// From the last to the first. kNothingToDo when the list is empty.
    Result RemoveAll();

    /// Later siblings that are placed against the old name follow. kNothingToDo when the child has that name,
    /// kFailure when another has, kInvalidArgument when it is not a child.
    Result RenameChild(const RCPtr<LControl>& child, const String& name);

    /// To be called when a child's clipping, docking, Z order or tab stop has changed.
    void InvalidateOrders() { mSorted = false; }

private:
    const std::vector<int>& GetOrder(ChildOrder order) const;
    void RemoveAt(int index);

    LControl& mOwner;
    ControlList mControls;

    // Positions in mControls, sorted when they are next asked for.
    mutable std::vector<int> mPaintOrder;
    mutable std::vector<int> mTabOrder;
    mutable bool mSorted = true;
};

} // namespace Orn
