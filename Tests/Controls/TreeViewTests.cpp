#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/ListParams.h"
#include "ornframework/Controls/TreeView.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <gmock/gmock.h>

#include <random>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kCheckBoxWidth = 16;

class TreeView : public ToolkitFixture {
protected:
    /// Six rows tall.
    static SkinControl MakeTree() { return TreeSkin("tree", At(0, 0, 200, 6 * kRowHeight)); }

    void ShowTree(const SkinControl& tree = MakeTree()) {
        Show({.name = "main", .attributes = At(0, 0, 300, 300), .children = {tree}});
        mTree = Find<LTreeView>("tree");
        mLog.Watch(mTree, {kNidSelectionChange, kNidItemCheckChange, kNidItemCheckBoxClicked});
    }

    int Add(const String& text, int parent = kNoItem) {
        return mTree->SetParent(mTree->InsertItem(mTree->GetItemCount(), LStringWrapper::Create(text)), parent);
    }

    /// a (b (c), d), e (f): all expanded, and nothing selected.
    void ShowFamily(const SkinControl& tree = MakeTree()) {
        ShowTree(tree);
        const int a = Add(L"a");
        Add(L"c", Add(L"b", a));
        Add(L"d", a);
        Add(L"f", Add(L"e"));
        mTree->UnselectAll();
        mLog.Take();
    }

    RCPtr<LButton> Box(int index) const { return mTree->GetTreeRowControl(mTree->GetItemRow(index))->GetCheckBox(); }

    /// The rows that show an item: a dot for each level of indentation, the text, and + or - for a box that shows.
    std::string DescribeRows() const {
        std::string rows;
        for (int row = 0; row < mTree->GetRowCount() && mTree->GetRowControl(row)->IsEnabled(); ++row) {
            const RCPtr<LTreeViewItem> control = mTree->GetTreeRowControl(row);
            const RCPtr<LButton> box = control->GetCheckBox();
            const double indent = control->GetPosition().x - mLeftEdge;
            rows += (row == 0 ? "" : " ") + std::string(static_cast<size_t>(indent / kCheckBoxWidth), '.');
            rows += control->GetText().ToNarrow().GetText();
            rows += !box->IsVisible() ? "" : box->IsChecked() ? "-" : "+";
        }
        return rows;
    }

    std::pair<int, double> GetLastIndexAndValue() const {
        const auto param = mLog.GetLastParameter<LIndexedDataWithValueParam>();
        return {param->GetIndex(), param->GetValue()};
    }

    RCPtr<LTreeView> mTree;
    double mLeftEdge = 0;
};

TEST_F(TreeView, AClickOnTheBoxCollapsesOrExpandsAndSelects) {
    ShowFamily();
    EXPECT_EQ(DescribeRows(), "a- .b- ..c .d e- .f");

    Click(Box(1));
    EXPECT_EQ(DescribeRows(), "a- .b+ .d e- .f");
    EXPECT_THAT(mTree->GetSelectedIndices(), ElementsAre(1));
    EXPECT_EQ(mLog.Take(), (Lines{"tree NID_SELECTION_CHANGE", "tree NID_ITEM_CHECK_CHANGE"}));
    EXPECT_EQ(GetLastIndexAndValue(), std::pair(1, 0.0));

    Click(Box(0));
    EXPECT_EQ(DescribeRows(), "a+ e- .f");
    EXPECT_EQ(mTree->GetClientExtent().height, 3 * kRowHeight);
    Click(Box(0));
    EXPECT_EQ(DescribeRows(), "a- .b+ .d e- .f");
    EXPECT_EQ(GetLastIndexAndValue(), std::pair(0, 1.0));
}

TEST_F(TreeView, TheArrowKeysPassOverWhatIsCollapsed) {
    ShowFamily();
    Click(Box(0));
    PressKey(VirtualKey::Down);
    EXPECT_THAT(mTree->GetSelectedIndices(), ElementsAre(4));
    PressKey(VirtualKey::Up);
    EXPECT_THAT(mTree->GetSelectedIndices(), ElementsAre(0));
}

TEST_F(TreeView, AFirstChildExpandsItsParentAloudOnlyInView) {
    LoadStrings("Framework.Control|tree", {{"ITEM.0", "a"}, {"ITEM.9", "z"}});
    ShowTree();
    EXPECT_EQ(Add(L"far", 9), 10);
    EXPECT_TRUE(mTree->IsItemChecked(9));
    EXPECT_THAT(mLog.Take(), IsEmpty());

    // This row was made while the tree was being initialised.
    EXPECT_EQ(Add(L"near", 0), 1);
    EXPECT_EQ(mLog.Take(), (Lines{"tree NID_SELECTION_CHANGE", "tree NID_ITEM_CHECK_CHANGE"}));
    EXPECT_EQ(GetLastIndexAndValue(), std::pair(0, 1.0));
    EXPECT_EQ(mTree->GetParent(11), 10);
}

TEST_F(TreeView, ANewChildExpandsItsParentAlsoInABulkUpdate) {
    ShowFamily();
    Click(Box(1));
    mTree->UpdateInBulk([&] {
        // This moves "b" to the row that still shows the expanded "e".
        for (const wchar_t* text : {L"y", L"x"})
            mTree->InsertItem(0, LStringWrapper::Create(text));
        Add(L"g", 3);
    });
    EXPECT_EQ(DescribeRows(), "x y a- .b- ..c ..g");
}

TEST_F(TreeView, WithoutAutoCheckTheApplicationExpands) {
    ShowTree();
    mTree->SetAutoCheck(false);
    const int a = Add(L"a");
    Add(L"b", a);
    Add(L"c", a);
    Click(Box(a));
    EXPECT_EQ(DescribeRows(), "a+");
    EXPECT_EQ(mLog.Take(), (Lines{"tree NID_SELECTION_CHANGE", "tree NID_ITEM_CHECKBOX_CLICKED"}));

    mTree->SetItemChecked(a, true);
    mTree->UpdateDescendantVisibility(a);
    EXPECT_EQ(DescribeRows(), "a- .b .c");
}

TEST_F(TreeView, RemovingABranchKeepsCountsAndMarksRight) {
    ShowFamily();
    mTree->SelectItem(5);
    EXPECT_EQ(mTree->RemoveItem(1), 4);
    EXPECT_EQ(mTree->GetCheckedCount(), 2);
    EXPECT_EQ(mTree->GetAnchorIndex(), 3);
    EXPECT_EQ(mTree->GetCurrentIndex(), 3);
    mTree->RemoveItem(1);
    EXPECT_EQ(DescribeRows(), "a e- .f");

    mLog.Take();
    mTree->RemoveItem(1);
    EXPECT_EQ(mTree->GetSelectedCount(), 0);
    EXPECT_EQ(mTree->GetCurrentIndex(), kNoItem);
    EXPECT_EQ(mLog.Take(), Lines{"tree NID_SELECTION_CHANGE"});
}

TEST_F(TreeView, RefusesSortsAndImpossibleParents) {
    ShowFamily();
    EXPECT_EQ(mTree->SortAllItems(), kNotImplemented);
    EXPECT_EQ(mTree->SortItems(1, 3), kNotImplemented);
    EXPECT_EQ(mTree->RemoveItem(6), kInvalidArgument);
    for (const auto& [index, parent] : {std::pair(0, 4), {1, 1}, {1, 0}, {1, 2}, {4, -7}, {1, 6}, {6, 0}, {-1, 0}})
        EXPECT_EQ(mTree->SetParent(index, parent), index);
    EXPECT_EQ(DescribeRows(), "a- .b- ..c .d e- .f");

    for (const int absent : {-1, 6}) {
        EXPECT_EQ(mTree->GetParent(absent), kNoItem);
        EXPECT_EQ(mTree->GetDepth(absent), 0);
        EXPECT_EQ(mTree->GetDescendantCount(absent), 0);
        EXPECT_FALSE(mTree->IsAncestor(absent, 5) || mTree->IsAncestor(4, absent));
    }
}

TEST_F(TreeView, RowsThatTheListPlacesKeepTheirIndentation) {
    SkinControl tree = MakeTree();
    tree.children.back().attributes = "XSizeAbs='40' YSizeAbs='20'";
    ShowFamily(tree);
    mTree->UpdateRowLayout();
    mLeftEdge = mTree->GetRowControl(0)->GetPosition().x;
    EXPECT_EQ(DescribeRows(), "a- .b- ..c .d e- .f");
}

TEST_F(TreeView, ASubscriberMayEmptyOrDestroyTheTreeDuringACollapse) {
    ShowFamily();
    mTree->SelectItem(2);
    mLog.On(mTree, kNidSelectionChange, [&](const auto&) { mTree->RemoveAllItems(); });
    mLog.On(mTree, kNidItemCheckChange, [&](const auto&) { std::exchange(mTree, nullptr)->Destroy(); });
    Click(Box(0));
    EXPECT_TRUE(GetRoot()->GetChildren().IsEmpty());
}

/// The nodes in depth-first order. Their depths say all about the shape.
struct PlainTree {
    struct Node {
        std::string text;
        int depth = 0;
        bool expanded = false;
        bool selected = false;
    };

    int Count() const { return static_cast<int>(nodes.size()); }

    int End(int index) const {
        int end = index + 1;
        while (end < Count() && nodes[end].depth > nodes[index].depth)
            ++end;
        return end;
    }

    int Parent(int index) const {
        int parent = index - 1;
        while (parent >= 0 && nodes[parent].depth >= nodes[index].depth)
            --parent;
        return parent;
    }

    bool IsHidden(int index) const {
        const int parent = Parent(index);
        return parent != kNoItem && (!nodes[parent].expanded || IsHidden(parent));
    }

    void Insert(int index, const std::string& text) {
        nodes.insert(nodes.begin() + index, {text, index < Count() ? nodes[index].depth : 0});
    }

    void Remove(int index) { nodes.erase(nodes.begin() + index, nodes.begin() + End(index)); }

    void Select(int index) {
        for (int other = 0; other < Count(); ++other)
            nodes[other].selected = other == index;
    }

    int SetParent(int index, int parent) {
        if (index == 0 || parent == Parent(index) || (parent >= index && parent < End(index)))
            return index;
        int root = index;
        while (nodes[root].depth > 0)
            --root;
        std::vector branch(nodes.begin() + index, nodes.begin() + End(index));
        Remove(index);
        if (parent > index)
            parent -= static_cast<int>(branch.size());

        const int shift = (parent == kNoItem ? 0 : nodes[parent].depth + 1) - branch.front().depth;
        for (Node& node : branch)
            node.depth += shift;
        const int place = End(parent == kNoItem ? root : parent);
        nodes.insert(nodes.begin() + place, branch.begin(), branch.end());
        if (parent != kNoItem)
            nodes[parent].expanded = true;
        return place;
    }

    std::string DescribeRows(int first, int rowCount) const {
        std::string rows;
        for (int index = first; index < Count() && rowCount > 0; ++index) {
            if (IsHidden(index))
                continue;
            const Node& node = nodes[index];
            rows += (rows.empty() ? "" : " ") + std::string(node.depth, '.') + node.text;
            rows += End(index) == index + 1 ? "" : node.expanded ? "-" : "+";
            --rowCount;
        }
        return rows;
    }

    std::vector<Node> nodes;
};

class TreeViewAgainstModel : public TreeView {
protected:
    int Below(int limit) { return static_cast<int>(mRandom() % static_cast<uint32_t>(limit)); }

    void ChangeBoth(int step) {
        const int action = mModel.Count() == 0 ? 0 : Below(16);
        const int index = Below(mModel.Count() + (action < 5 ? 1 : 0));
        if (action < 5) {
            mModel.Insert(index, std::to_string(step));
            mTree->InsertItem(index, LStringWrapper::Create(String::Format(L"%d", step)));
        } else if (action < 10) {
            SetParent(index, Below(mModel.Count() + 1) - 1);
        } else if (action < 13) {
            Toggle(index);
        } else if (action == 13) {
            mModel.Remove(index);
            mTree->RemoveItem(index);
        } else if (!mModel.IsHidden(index)) {
            mModel.Select(index);
            mTree->SelectItem(index);
        }
    }

    void SetParent(int index, int parent) {
        mLog.Take();
        const int newIndex = mModel.SetParent(index, parent);
        EXPECT_EQ(mTree->SetParent(index, parent), newIndex);
        if (std::ranges::count(mLog.Take(), "tree NID_ITEM_CHECK_CHANGE") != 0)
            mModel.Select(mModel.Parent(newIndex));
        for (int node = 0; node < mModel.Count(); ++node)
            mModel.nodes[node].selected &= !mModel.IsHidden(node);
    }

    void Toggle(int index) {
        if (mModel.IsHidden(index) || mModel.End(index) == index + 1)
            return;
        mModel.nodes[index].expanded ^= true;
        mModel.Select(index);
        mTree->EnsureVisible(index);
        Click(Box(index));
    }

    void ExpectSameNode(int index) const {
        const PlainTree::Node& node = mModel.nodes[index];
        EXPECT_EQ(mTree->GetItemText(index).ToNarrow().GetText(), node.text);
        EXPECT_EQ(mTree->GetParent(index), mModel.Parent(index));
        EXPECT_EQ(mTree->GetDepth(index), node.depth);
        EXPECT_EQ(mTree->GetDescendantCount(index), mModel.End(index) - index - 1);
        EXPECT_EQ(mTree->IsAncestor(0, index), index > 0 && index < mModel.End(0));
        EXPECT_EQ(mTree->IsItemChecked(index), node.expanded);
        EXPECT_EQ(mTree->IsItemHidden(index), mModel.IsHidden(index));
        EXPECT_EQ(mTree->IsItemSelected(index), node.selected);
        EXPECT_EQ(mTree->GetCurrentIndex() == index, node.selected);
    }

    std::mt19937 mRandom{7};
    PlainTree mModel;
};

TEST_F(TreeViewAgainstModel, AgreesOverRandomChanges) {
    ShowTree(TreeSkin("tree", At(0, 0, 300, 6 * kRowHeight)));
    for (int step = 0; step < 2000 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        ChangeBoth(step);
        ASSERT_EQ(mTree->GetItemCount(), mModel.Count());
        int lineCount = 0;
        for (int index = mModel.Count() - 1; index >= 0; --index) {
            ExpectSameNode(index);
            lineCount += mModel.IsHidden(index) ? 0 : 1;
        }
        EXPECT_EQ(mTree->GetCheckedCount(), std::ranges::count(mModel.nodes, true, &PlainTree::Node::expanded));
        EXPECT_EQ(mTree->GetSelectedCount(), std::ranges::count(mModel.nodes, true, &PlainTree::Node::selected));
        EXPECT_EQ(mTree->GetClientExtent().height, lineCount * kRowHeight);
        EXPECT_EQ(DescribeRows(), mModel.DescribeRows(mTree->GetTopIndex(), mTree->GetRowCount()));
    }
}

} // namespace
} // namespace Orn::Testing
