#include "ornframework/ControlBase/Control/ChildControlList.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ObjectBase/Exception.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace Orn {
namespace {

constexpr std::string_view kGetAt = "Orn::LControl::ChildControlList::GetAt";
// How this file's exception texts name it. The name and the line number in each text are parts of the text, by
// which a user's report is looked up: they point at no place in this file and stay as they are when code moves.
constexpr std::string_view kFile = R"(ControlBase\Control)";

int CountDockedAxes(const LLayoutDescriptor& layout) {
    return int{layout.x.position.isDocked} + int{layout.y.position.isDocked};
}

auto GetPaintKey(const LLayoutDescriptor& layout) {
    return std::tuple(!layout.clipToParent, CountDockedAxes(layout), layout.zOrder);
}

int32_t GetTabKey(const LLayoutDescriptor& layout) {
    return layout.tabStop;
}

template <class GetKey> void SortPositions(std::vector<int>& order, const ControlList& controls, GetKey getKey) {
    order.resize(controls.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int index) { return getKey(*controls[index]->GetLayoutDescriptor()); });
}

/// What the child adds to the count of each of its ancestors.
int32_t CountUnclipped(const LControl& child) {
    return child.GetUnclippedDescendantCount() + (child.ClipsToParent() ? 0 : 1);
}

void RenameReferences(LLayoutDescriptor& layout, const String& oldName, const String& newName) {
    for (String* const name : {&layout.x.position.referenceName, &layout.y.position.referenceName,
                               &layout.x.size.referenceName, &layout.y.size.referenceName}) {
        if (*name == oldName)
            *name = newName;
    }
}

} // namespace

PaintGroup GetPaintGroup(const LControl& control) {
    const LLayoutDescriptor& layout = *control.GetLayoutDescriptor();
    return layout.clipToParent ? static_cast<PaintGroup>(CountDockedAxes(layout)) : PaintGroup::Floating;
}

ChildControlList::ChildControlList(LControl& owner) : mOwner(owner) {}

ChildControlList::~ChildControlList() = default;

const RCPtr<LControl>& ChildControlList::GetAt(int index, ChildOrder order) const {
    if (index < 0 || index >= GetCount())
        Throw<std::runtime_error>({kGetAt, kFile, 3330});
    return mControls[order == ChildOrder::List ? index : GetOrder(order)[index]];
}

const std::vector<int>& ChildControlList::GetOrder(ChildOrder order) const {
    if (order != ChildOrder::Paint && order != ChildOrder::Tab)
        Throw<std::runtime_error>({kGetAt, kFile, 3350});
    if (!mSorted) {
        SortPositions(mPaintOrder, mControls, GetPaintKey);
        SortPositions(mTabOrder, mControls, GetTabKey);
        mSorted = true;
    }
    return order == ChildOrder::Paint ? mPaintOrder : mTabOrder;
}

ControlList ChildControlList::Snapshot(ChildOrder order) const {
    ControlList snapshot;
    snapshot.reserve(mControls.size());
    for (int index = 0; index < GetCount(); ++index)
        snapshot.push_back(GetAt(index, order));
    return snapshot;
}

int ChildControlList::GetStartOf(PaintGroup group) const {
    const std::vector<int>& order = GetOrder(ChildOrder::Paint);
    const auto isBefore = [&](int index) { return GetPaintGroup(*mControls[index]) < group; };
    return static_cast<int>(std::ranges::partition_point(order, isBefore) - order.begin());
}

int ChildControlList::IndexOf(const LControl* child, ChildOrder order) const {
    int index = GetCount() - 1;
    while (index >= 0 && GetAt(index, order) != child)
        --index;
    return index;
}

const RCPtr<LControl>& ChildControlList::Find(const String& name) const {
    const auto found = std::find_if(mControls.rbegin(), mControls.rend(),
                                    [&](const RCPtr<LControl>& child) { return child->GetName() == name; });
    return found == mControls.rend() ? RCPtr<LControl>::Null : *found;
}

Result ChildControlList::Add(LControl* child) {
    if (!child || child->mParent)
        return kInvalidArgument;
    if (Find(child->GetName()))
        return kFailure;

    mControls.emplace_back(child);
    InvalidateOrders();
    child->mParent = RCPtr(&mOwner);
    mOwner.AdjustInternalReferences(1);
    mOwner.AdjustUnclippedDescendants(CountUnclipped(*child));
    return kOk;
}

int ChildControlList::Remove(const LControl* child) {
    const int index = IndexOf(child);
    if (index >= 0)
        RemoveAt(index);
    return index;
}

Result ChildControlList::RemoveAll() {
    if (IsEmpty())
        return kNothingToDo;
    while (!IsEmpty())
        RemoveAt(GetCount() - 1);
    return kOk;
}

void ChildControlList::RemoveAt(int index) {
    const RCPtr<LControl> child = std::move(mControls[index]);
    mControls.erase(mControls.begin() + index);
    InvalidateOrders();
    mOwner.AdjustUnclippedDescendants(-CountUnclipped(*child));

    // The child's reference becomes an ordinary one, which keeps the owner alive through its hook.
    mOwner.AdjustInternalReferences(-1);
    const RCPtr<LControl> owner = std::move(child->mParent);
    owner->OnChildRemoved(child, index);
}

Result ChildControlList::RenameChild(const RCPtr<LControl>& child, const String& name) {
    if (child && child->GetName() == name)
        return kNothingToDo;
    const int index = IndexOf(child.Get());
    if (index < 0)
        return kInvalidArgument;
    if (Find(name))
        return kFailure;

    const String oldName = std::exchange(child->mName, name);
    for (auto sibling = begin() + index + 1; sibling != end(); ++sibling)
        RenameReferences(*(*sibling)->GetLayoutDescriptor(), oldName, name);
    return kOk;
}

} // namespace Orn
