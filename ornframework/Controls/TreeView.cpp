#include "ornframework/Controls/TreeView.h"

#include "ornframework/Controls/Button.h"

#include <algorithm>

namespace Orn {

/// A record keeps its address for life, so no insertion or move has to visit the nodes that it shifts.
struct LTreeView::Node : CheckedListRecord {
    /// The descendants come along.
    void AttachTo(Node* newParent) {
        CountInAncestors(-(descendantCount + 1));
        parent = newParent;
        CountInAncestors(descendantCount + 1);
    }

    void CountInAncestors(int change) const {
        for (Node* ancestor = parent; ancestor; ancestor = ancestor->parent)
            ancestor->descendantCount += change;
    }

    bool HasCollapsedAncestor() const {
        const Node* ancestor = parent;
        while (ancestor && ancestor->IsChecked())
            ancestor = ancestor->parent;
        return ancestor != nullptr;
    }

    Node* parent = nullptr;
    int descendantCount = 0;
    /// May be out of date; see `GetIndexOf`.
    mutable int index = 0;
};

// ---- Records ----

std::unique_ptr<ListRecord> LTreeView::CreateItemRecord() const {
    return std::make_unique<Node>();
}

LTreeView::Node& LTreeView::GetNode(int index) {
    return static_cast<Node&>(GetItemRecord(index));
}

const LTreeView::Node& LTreeView::GetNode(int index) const {
    return static_cast<const Node&>(GetItemRecord(index));
}

int LTreeView::GetIndexOf(const Node& node) const {
    for (; node.index >= mNumberedCount || &GetNode(node.index) != &node; ++mNumberedCount)
        GetNode(mNumberedCount).index = mNumberedCount;
    return node.index;
}

void LTreeView::ForgetIndicesFrom(int index) {
    mNumberedCount = std::min(mNumberedCount, index);
}

Result LTreeView::InsertItemRecord(int index) {
    Node* const parent = HasItem(index) ? GetNode(index).parent : nullptr;
    if (const Result result = LCheckedListBox::InsertItemRecord(index); Failed(result))
        return result;
    ForgetIndicesFrom(index);
    GetNode(index).AttachTo(parent);
    SetItemRecordHidden(index, GetNode(index).HasCollapsedAncestor());
    return kOk;
}

// From the last descendant back, so that only leaves are erased and the tree is whole after each step.
Result LTreeView::EraseItemRecord(int index) {
    if (!HasItem(index))
        return kInvalidArgument;
    for (int leaf = kNoItem; leaf != index && HasItem(index);) {
        leaf = GetBranchEnd(index) - 1;
        GetNode(leaf).AttachTo(nullptr);
        ForgetIndicesFrom(leaf);
        LCheckedListBox::EraseItemRecord(leaf);
    }
    return kOk;
}

Result LTreeView::SwapItems(int a, int b) {
    ForgetIndicesFrom(std::min(a, b));
    return LCheckedListBox::SwapItems(a, b);
}

Result LTreeView::RemoveItem(int index) {
    const RCPtr<LControl> keepAlive(this);
    const Result result = LCheckedListBox::RemoveItem(index);
    // The node before it may have lost its only child, and with that its check box.
    RefreshRow(index - 1);
    return result;
}

// ---- Relations ----

int LTreeView::GetParent(int index) const {
    const Node* const parent = HasItem(index) ? GetNode(index).parent : nullptr;
    return parent ? GetIndexOf(*parent) : kNoItem;
}

int LTreeView::GetDepth(int index) const {
    if (!HasItem(index))
        return 0;
    int depth = 0;
    for (const Node* ancestor = GetNode(index).parent; ancestor; ancestor = ancestor->parent)
        ++depth;
    return depth;
}

int LTreeView::GetDescendantCount(int index) const {
    return HasItem(index) ? GetNode(index).descendantCount : 0;
}

bool LTreeView::IsAncestor(int ancestor, int index) const {
    return ancestor < index && index < GetBranchEnd(ancestor);
}

// ---- Attaching ----

int LTreeView::SetParent(int index, int parent) {
    parent = std::max(parent, kNoItem);
    if (!CanSetParent(index, parent))
        return index;

    const RCPtr<LControl> keepAlive(this);
    const int branchSize = GetBranchEnd(index) - index;
    const int newIndex = MoveBranch(index, parent);
    const int newParent = parent > index ? parent - branchSize : parent;
    // A parent that has gained its first child or lost its last stands just before the branch's new or old place.
    RefreshRowsFrom(std::min(index, newIndex) - 1);
    if (!Expand(newParent))
        UpdateVisibility(newIndex, branchSize);
    return newIndex;
}

bool LTreeView::CanSetParent(int index, int parent) const {
    if (!HasItem(index) || index == 0 || parent >= GetItemCount() || parent == index || IsAncestor(index, parent))
        return false;
    return GetNode(index).parent != (parent == kNoItem ? nullptr : &GetNode(parent));
}

// Answers the node's new index.
int LTreeView::MoveBranch(int index, int parent) {
    int predecessor = parent;
    if (parent == kNoItem) {
        for (predecessor = index; GetParent(predecessor) != kNoItem;)
            predecessor = GetParent(predecessor);
    }
    const int place = GetBranchEnd(predecessor);
    const int branchSize = GetBranchEnd(index) - index;
    const int newIndex = place > index ? place - branchSize : place;

    GetNode(index).AttachTo(parent == kNoItem ? nullptr : &GetNode(parent));
    MoveItemRecords(index, branchSize, newIndex);
    ForgetIndicesFrom(std::min(index, newIndex));
    return newIndex;
}

// ---- Expanding and collapsing ----

// False when the node stays as it was.
bool LTreeView::Expand(int index) {
    if (!HasItem(index) || IsItemChecked(index))
        return false;

    const RCPtr<LCheckedListBoxItem> row = GetRowControl(GetItemRow(index));
    if (const RCPtr<LButton> checkBox = row ? row->GetCheckBox() : nullptr) {
        if (!IsAutoCheck())
            return false;
        // During a bulk update the row may still show another node, whose box is checked already.
        RefreshRow(index);
        checkBox->SetChecked(true);
    } else {
        SetItemChecked(index, true);
        UpdateDescendantVisibility(index);
    }
    return true;
}

void LTreeView::OnCheckBoxUsed(int index) {
    UpdateDescendantVisibility(index);
    SelectRange(index, index, IsMultiSelect() ? OtherItems::Keep : OtherItems::Unselect);
}

void LTreeView::UpdateDescendantVisibility(int index) {
    if (const int count = GetDescendantCount(index); count != 0)
        UpdateVisibility(index + 1, count);
}

void LTreeView::UpdateVisibility(int first, int count) {
    SetItemsHidden(first, count, [this](int index) { return GetNode(index).HasCollapsedAncestor(); });
}

// ---- Rows ----

void LTreeView::ShowItemInRow(LListBoxItem& row, int index) {
    LCheckedListBox::ShowItemInRow(row, index);
    if (auto* const treeRow = dynamic_cast<LTreeViewItem*>(&row))
        treeRow->SetIndentLevel(GetDepth(index));
}

double LTreeView::GetRowIndent(const LListBoxItem& row) const {
    return row.GetLayoutDescriptor()->x.position.absolute;
}

} // namespace Orn
