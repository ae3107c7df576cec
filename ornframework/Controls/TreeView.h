#pragma once

#include "ornframework/Controls/CheckedListBox.h"
#include "ornframework/Controls/TreeViewItem.h"

namespace Orn {

/// "Framework.TreeView": a hierarchy shown as indented rows, each an `LTreeViewItem`.
///
/// The items are the nodes in depth-first order, so a node is followed directly by its descendants. A checked node is
/// expanded, and a node below a collapsed one is hidden. Build a tree by appending an item and giving it a parent:
///
///     tree.SetParent(tree.InsertItem(tree.GetItemCount(), item), parent);
///
/// An item that is inserted before another becomes its sibling. Removing a node removes its descendants.
class LTreeView : public LCheckedListBox {
public:
    using LCheckedListBox::GetParent;
    using LCheckedListBox::LCheckedListBox;
    using LCheckedListBox::SetParent;

    /// Moves the node, with its descendants, behind the present descendants of `parent`, and answers its new index.
    /// With a negative parent it becomes the top-level node after the one that it was under.
    ///
    /// A collapsed parent that has no row is expanded in silence. One that has a row is expanded as if by a click,
    /// so it is selected and kNidItemCheckChange is raised, or without auto-check it stays collapsed.
    ///
    /// Nothing changes for the first node, for its present parent, for a parent among its own descendants, or when
    /// either does not exist.
    int SetParent(int index, int parent);

    /// kNoItem for a top-level node, and when there is no such node.
    int GetParent(int index) const;

    // Both answer 0 when there is no such node.
    int GetDepth(int index) const;
    int GetDescendantCount(int index) const;

    /// No node is its own ancestor.
    bool IsAncestor(int ancestor, int index) const;

    /// Hides each descendant that lies below a collapsed node and shows the others. After `SetItemChecked`, this
    /// completes an expansion or a collapse.
    void UpdateDescendantVisibility(int index);

    /// Null when there is no such row.
    RCPtr<LTreeViewItem> GetTreeRowControl(int row) const { return GetRowControl<LTreeViewItem>(row); }

    Result RemoveItem(int index) override;

    /// A tree cannot be sorted, in part or as a whole.
    Result SortItems(int /*first*/, int /*count*/) override { return kNotImplemented; }

protected:
    std::unique_ptr<ListRecord> CreateItemRecord() const override;
    Result InsertItemRecord(int index) override;
    Result EraseItemRecord(int index) override;

    /// Each node keeps its parent, so only siblings without descendants can be exchanged.
    Result SwapItems(int a, int b) override;

    void ShowItemInRow(LListBoxItem& row, int index) override;
    double GetRowIndent(const LListBoxItem& row) const override;
    bool HasCheckBox(int index) const override { return GetDescendantCount(index) != 0; }
    void OnCheckBoxUsed(int index) override;
    void OnIdleHook() override { EndIdleProcessing(); }

private:
    struct Node;

    Node& GetNode(int index);
    const Node& GetNode(int index) const;
    int GetIndexOf(const Node& node) const;
    void ForgetIndicesFrom(int index);

    /// The index after the node's last descendant.
    int GetBranchEnd(int index) const { return index + 1 + GetDescendantCount(index); }
    bool CanSetParent(int index, int parent) const;
    int MoveBranch(int index, int parent);
    bool Expand(int index);
    void UpdateVisibility(int first, int count);

    /// So many nodes, from the first on, know their index. The others are numbered when one of them is asked for.
    mutable int mNumberedCount = 0;
};

} // namespace Orn
