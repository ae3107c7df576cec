#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/TestScrollBars.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Controls/MultiColumnListBox.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

/// Tells how its initialisation went.
class LProbedTable : public LMultiColumnListBox {
public:
    using LMultiColumnListBox::LMultiColumnListBox;

    Result initializeResult = kNothingToDo;

protected:
    Result Initialize() override { return initializeResult = LMultiColumnListBox::Initialize(); }
};

class MultiColumnListBox : public ToolkitFixture {
protected:
    using Indices = std::vector<int>;

    /// Five rows show below the headers.
    static SkinControl MakeTable(const Indices& columns = {1, 2, 3}, int headerCount = 3) {
        return TableSkin("table", At(0, 0, 260, 6 * kRowHeight), columns, headerCount);
    }

    void ShowTable(int rowCount, const SkinControl& table = MakeTable()) {
        Show({.name = "main", .attributes = At(0, 0, 300, 300), .children = {table}});
        mTable = Find<LMultiColumnListBox>("table");
        for (int column = 0; column < mTable->GetColumnCount(); ++column)
            AppendNumbers(*Column(column), rowCount);
        mLog.Watch(mTable, {kNidSelectionChange, kNidItemActivated, kNidItemDoubleClicked});
    }

    RCPtr<LListBox> Column(int column) const { return mTable->GetColumn(column); }
    RCPtr<LListBoxItem> Cell(int column, int row) const { return Column(column)->GetRowControl(row); }
    void ClickHeader(int column) { Click(Find(String::Format(L"table/buttonColumnHeader%d", column + 1))); }

    template <class Question> auto AskColumns(Question question) const {
        std::vector<decltype(question(*Column(0)))> answers;
        for (int column = 0; column < mTable->GetColumnCount(); ++column)
            answers.push_back(question(*Column(column)));
        return answers;
    }

    std::vector<Indices> GetSelections() const { return AskColumns(std::mem_fn(&LListBox::GetSelectedIndices)); }
    Indices GetTopIndices() const { return AskColumns(std::mem_fn(&LListBox::GetTopIndex)); }

    /// Of each column, the row controls that look hovered.
    std::vector<Indices> GetHoveredRows() const {
        return AskColumns([](const LListBox& column) {
            Indices rows;
            for (int row = 0; row < column.GetRowCount(); ++row) {
                if (column.GetRowControl(row)->GetConditions().Has(Condition::Hover))
                    rows.push_back(row);
            }
            return rows;
        });
    }

    /// As in "a1 b2": the cells of each row in one word.
    String DescribeCells() const {
        String cells;
        for (int row = 0; Column(0) && row < Column(0)->GetItemCount(); ++row) {
            cells += row == 0 ? L"" : L" ";
            for (int column = 0; column < mTable->GetColumnCount(); ++column)
                cells += mTable->GetCellText(column, row);
        }
        return cells;
    }

    RCPtr<LMultiColumnListBox> mTable;
};

TEST_F(MultiColumnListBox, AClickInAnyColumnSelectsTheRowAndTheKeysGoOnFromThere) {
    ShowTable(10);
    Click(Cell(1, 3));
    Click(Cell(2, 1));
    EXPECT_THAT(GetSelections(), Each(Indices{1}));
    EXPECT_EQ(mLog.Take(), Lines(2, "table NID_SELECTION_CHANGE"));
    EXPECT_EQ(GetFocusName(), "listboxNoScroll1");

    PressKey(VirtualKey::Down);
    PressKey(VirtualKey::Return);
    DoubleClick(Cell(1, 2));
    EXPECT_THAT(GetSelections(), Each(Indices{2}));
    EXPECT_EQ(mLog.Take(),
              (Lines{"table NID_SELECTION_CHANGE", "table NID_ITEM_ACTIVATED", "table NID_ITEM_DOUBLE_CLICKED"}));
}

TEST_F(MultiColumnListBox, ALongRangeIsSelectedEverywhereAndLeavesTheColumnsInStep) {
    ShowTable(20);
    for (int column = 0; column < 3; ++column)
        Column(column)->SetSelectionMode(SelectionMode::Extended);
    Click(Cell(0, 2));
    mTable->SetScrollOffset({0, 6 * kRowHeight});
    Click(Cell(0, 2), MouseButton::Left, Modifier::Shift);
    EXPECT_THAT(GetSelections(), Each(Indices{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_THAT(GetTopIndices(), Each(6));

    Click(Cell(2, 1), MouseButton::Left, Modifier::Ctrl);
    EXPECT_THAT(GetSelections(), Each(Indices{2, 3, 4, 5, 6, 8}));
}

TEST_F(MultiColumnListBox, UnlinkedColumnsHoldTheSelectionInTurn) {
    ShowTable(5);
    mTable->SetRowLink(false);
    Click(Cell(0, 1));
    Click(Cell(1, 3));
    EXPECT_THAT(GetSelections(), ElementsAre(IsEmpty(), Indices{3}, IsEmpty()));
    EXPECT_THAT(GetHoveredRows(), ElementsAre(IsEmpty(), Indices{3}, IsEmpty()));
    EXPECT_EQ(mLog.Take(), Lines(2, "table NID_SELECTION_CHANGE"));
}

TEST_F(MultiColumnListBox, KeysWheelAndBarScrollAllColumnsUnderTheHeaders) {
    ShowTable(15);
    const RCPtr<LScrollbar> bar = mTable->GetScrollBar(Axis::Y);
    EXPECT_EQ(mTable->GetClientExtent(), SizeD(3 * kColumnWidth, 15 * kRowHeight));
    Click(Cell(0, 4));
    PressKey(VirtualKey::Down);
    EXPECT_THAT(GetTopIndices(), Each(1));
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.1);

    TurnWheel(Cell(2, 0), WheelDirection::Down);
    EXPECT_THAT(GetTopIndices(), Each(2));
    Drag(Find("table/vBar/channel/thumb"), {255, 290});
    EXPECT_THAT(GetTopIndices(), Each(10));
    EXPECT_EQ(Find("table/buttonColumnHeader2")->GetWindowPosition(), PointD(kColumnWidth, 0));
    EXPECT_EQ(Cell(1, 0)->GetWindowPosition(), PointD(kColumnWidth, kRowHeight));

    for (int column = 0; column < 3; ++column)
        Column(column)->SetItemCount(3);
    EXPECT_THAT(GetTopIndices(), Each(0));
    EXPECT_FALSE(mTable->IsScrollBarShown(Axis::Y));
}

TEST_F(MultiColumnListBox, TheExtentFollowsTheLastColumn) {
    ShowTable(10);
    EXPECT_FALSE(mTable->IsScrollBarShown(Axis::X));
    Column(2)->SetClientWidth(200);
    EXPECT_EQ(mTable->GetClientExtent().width, 2 * kColumnWidth + 200);
    EXPECT_EQ(mTable->GetContentRect(), RectD(0, kRowHeight, 260 - kBarThickness, 5 * kRowHeight - kBarThickness));
    EXPECT_TRUE(mTable->IsScrollBarShown(Axis::X));
}

TEST_F(MultiColumnListBox, HoverCoversTheRowAlsoWhileItScrolls) {
    ShowTable(15);
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        MoveTo(Cell(column, 2));
        EXPECT_THAT(GetHoveredRows(), Each(Indices{2}));
        TurnWheel(Cell(column, 2), WheelDirection::Down);
        EXPECT_THAT(GetHoveredRows(), Each(Indices{2}));
        Column(0)->EnsureVisible(0);
        EXPECT_THAT(GetHoveredRows(), Each(Indices{2}));
    }
    MoveTo({290, 290});
    EXPECT_THAT(GetHoveredRows(), Each(IsEmpty()));
}

TEST_F(MultiColumnListBox, ARowThatWasLeftWhileEmptyComesBackWithoutHover) {
    ShowTable(5);
    MoveTo(Cell(1, 2));
    for (int column = 0; column < 3; ++column)
        Column(column)->RemoveAllItems();
    MoveTo({290, 290});
    for (int column = 0; column < 3; ++column)
        AppendNumbers(*Column(column), 5);
    EXPECT_THAT(GetHoveredRows(), Each(IsEmpty()));
}

TEST_F(MultiColumnListBox, EachHeaderSortsUpAndThenDown) {
    ShowTable(0, MakeTable({1, 2}, 2));
    AppendItems(*Column(0), {L"b", L"D", L"a", L"C"});
    AppendItems(*Column(1), {L"3", L"1", L"2", L"4"});
    Column(0)->SetItemAltLook(1, true);
    Click(Cell(1, 0));
    Column(1)->SetItemSelectedValue(3, 1);
    mLog.Take();

    ClickHeader(0);
    EXPECT_EQ(DescribeCells(), L"a2 b3 C4 D1");
    EXPECT_THAT(GetSelections(), Each(Indices{1}));
    EXPECT_TRUE(Cell(0, 3)->HasAltLook() && Cell(1, 3)->HasAltLook() && !Cell(0, 1)->HasAltLook());
    ClickHeader(1);
    EXPECT_EQ(DescribeCells(), L"D1 a2 b3 C4");
    ClickHeader(0);
    EXPECT_EQ(DescribeCells(), L"D1 C4 b3 a2");
    EXPECT_THAT(GetRowTexts(*Column(1)), ElementsAre(L"1", L"4", L"3", L"2", L""));
    EXPECT_THAT(mLog.Take(), IsEmpty());

    Click(Cell(0, 0));
    EXPECT_THAT(GetSelections(), Each(Indices{0}));
}

TEST_F(MultiColumnListBox, SortingDropsCellsThatMovePastTheEndOfAShortColumn) {
    ShowTable(0, MakeTable({1, 2}, 2));
    AppendItems(*Column(0), {L"c", L"b", L"a"});
    AppendItems(*Column(1), {L"1", L"2"});
    ClickHeader(0);
    EXPECT_EQ(DescribeCells(), L"a b2 c");
    EXPECT_EQ(Column(1)->GetItemCount(), 2);
    EXPECT_EQ(mTable->GetCellText(2, 0), L"");
}

TEST_F(MultiColumnListBox, ASortRaisesWhenAColumnNoLongerReportsItsSelection) {
    ShowTable(0);
    for (int column = 0; column < 3; ++column)
        AppendItems(*Column(column), {L"c", L"b", L"a"});
    mTable->RemoveHandler(Column(1), kNidSelectionChange);
    EXPECT_EQ(ThrownText<FailedResultException>([&] { mTable->PerformSort(0); }),
              R"(Failed Result : OrnRESULT = 80004005 : Orn::LMultiColumnListBox::PerformSort : )"
              R"(Controls\MultiColumnListBox : Line 708)");
    EXPECT_EQ(DescribeCells(), L"ccc bbb aaa");
}

TEST_F(MultiColumnListBox, AnIncompleteSkinLeavesTheTableUsable) {
    struct Case {
        Indices columns;
        int headerCount;
        Result result;
        const wchar_t* sorted;
    };
    RegisterClass<LProbedTable>(L"Test.Table");
    for (const Case& test : {Case{{1, 2, 4}, 2, kOk, L"11 00"}, Case{{1, 2}, 1, kFailure, L"11 00"},
                             Case{{1}, 2, kFailure, L"0 1"}, Case{{2}, 1, kFailure, L""}}) {
        SkinControl table = MakeTable(test.columns, test.headerCount);
        table.className = "Test.Table";
        ShowTable(2, table);
        EXPECT_EQ(Find<LProbedTable>("table")->initializeResult, test.result);
        ClickHeader(test.headerCount - 1);
        ClickHeader(test.headerCount - 1);
        EXPECT_EQ(DescribeCells(), test.sorted);
    }
}

TEST_F(MultiColumnListBox, KeepsWorkingAfterARebuild) {
    ShowTable(15);
    mTable->SetScrollOffset({0, 3 * kRowHeight});
    mTable->CreateFromDescriptor(mTable->GetDescriptor());
    mTable->SetScrollOffset({0, 7 * kRowHeight});
    EXPECT_EQ(Cell(1, 0)->GetWindowPosition(), PointD(kColumnWidth, kRowHeight));
    Click(Cell(1, 0));
    EXPECT_THAT(GetSelections(), Each(Indices{7}));
    EXPECT_EQ(GetFocusName(), "listboxNoScroll1");
}

TEST_F(MultiColumnListBox, ASubscriberMayDestroyTheTable) {
    ShowTable(5);
    mLog.On(mTable, kNidSelectionChange, [&](const auto&) { std::exchange(mTable, nullptr)->Destroy(); });
    Click(Cell(1, 1));
    EXPECT_TRUE(GetRoot()->GetChildren().IsEmpty());
}

} // namespace
} // namespace Orn::Testing
