#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/TestScrollBars.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Controls/ListParams.h"
#include "ornframework/ObjectBase/Holder.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <gmock/gmock.h>

#include <random>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kRowCount = 5;

class LDropDownOwner : public LControl, public IDropDownListOwner {
public:
    using LControl::LControl;
};

/// Its items "-" cannot be activated.
class LSeparatedList : public LListBox {
public:
    using LListBox::LListBox;

    bool CanActivateItem(int index) const override { return GetItemText(index) != L"-"; }
};

class ListBox : public ToolkitFixture {
protected:
    static SkinControl PlainList() { return ListSkin("list", At(0, 0, 150, kRowCount * kRowHeight)); }

    static SkinControl Window(SkinControl child) {
        return {.name = "main", .attributes = At(0, 0, 300, 300), .children = {{"other", At(200, 0, 50, 20)}, child}};
    }

    void ShowList(int itemCount, const SkinControl& list = PlainList()) {
        Show(Window(list));
        mList = Find<LListBox>("list");
        AppendNumbers(*mList, itemCount);
        mLog.Watch(mList, {kNidSelectionChange, kNidItemActivated, kNidItemDoubleClicked, kNidItemRightClick});
    }

    /// Below a control of 150 by 20 pixels, and at most five rows tall.
    void ShowDropDown(int itemCount) {
        RegisterClass<LDropDownOwner>("Owner");
        const auto list = ListSkin("list", At(0, 20, 150, 40) + R"(ClipToParent="False" YMaxSizeAbs="100")");
        Show(Window({"owner", At(0, 0, 150, 20), "White", "Owner", {}, {list}}));
        mList = Find<LListBox>("owner/list");
        mList->SetDropDownMode(true);
        AppendNumbers(*mList, itemCount);
        mLog.Watch(mList, {kNidSelectionChange, kNidItemActivated});
    }

    Spot Row(int row) const { return mList->GetRowControl(row); }
    int LookOfRow(int row) const { return mList->GetRowControl(row)->GetActiveLookIndex(); }
    std::vector<String> Rows() const { return GetRowTexts(*mList); }
    std::vector<int> Selected() const { return mList->GetSelectedIndices(); }
    std::pair<int, int> Marks() const { return {mList->GetAnchorIndex(), mList->GetCurrentIndex()}; }

    RCPtr<LListBox> mList;
};

// ---- Against a plain vector ----

struct ModelItem {
    String text;
    bool selected = false;
    bool hidden = false;
    bool altLook = false;
};

class ListBoxAndVector : public ListBox {
protected:
    int Below(int bound) { return static_cast<int>(mRandom() % bound); }

    /// Unique, so that only one order is sorted.
    String MakeText() { return String::Format(L"%c%s%d", L"aBcD"[Below(4)], L"xxxxxx" + Below(7), ++mSerial); }

    void Insert(int index) {
        mModel.insert(mModel.begin() + index, {MakeText()});
        EXPECT_EQ(mList->InsertItem(index, LStringWrapper::Create(mModel[index].text)), index);
    }

    void Select(int first, int last, OtherItems others) {
        const auto [low, high] = std::minmax(first, last);
        for (int index = 0; index < std::ssize(mModel); ++index) {
            const bool inRange = index >= low && index <= high && !mModel[index].hidden;
            mModel[index].selected = inRange || (others == OtherItems::Keep && mModel[index].selected);
        }
        mList->SelectRange(first, last, others);
        EXPECT_THAT(mList->GetItemRow(last), testing::AllOf(testing::Ge(0), testing::Lt(kRowCount)));
    }

    void ChangeAtRandom() {
        const int count = static_cast<int>(mModel.size());
        if (count == 0 || Below(count + 8) < 6)
            return Insert(Below(count + 1));
        const int index = Below(count);
        const int other = Below(count);
        ModelItem& item = mModel[index];
        switch (Below(9)) {
        case 0:
        case 1:
            mModel.erase(mModel.begin() + index);
            EXPECT_EQ(mList->RemoveItem(index), count - 1);
            break;
        case 2:
            item.hidden = !item.hidden;
            item.selected = false;
            mList->SetItemHidden(index, item.hidden);
            break;
        case 3: {
            const auto [low, high] = std::minmax(index, other);
            std::sort(mModel.begin() + low, mModel.begin() + high + 1,
                      [](const ModelItem& a, const ModelItem& b) { return a.text.ToLower() < b.text.ToLower(); });
            mList->SortItems(low, high - low + 1);
            break;
        }
        case 4:
            if (!item.hidden && !mModel[other].hidden)
                Select(index, other, Below(2) ? OtherItems::Keep : OtherItems::Unselect);
            break;
        case 5:
            item.selected = false;
            mList->UnselectItem(index);
            break;
        case 6:
            item = {MakeText(), item.selected, item.hidden, !item.altLook};
            mList->SetItem(index, LStringWrapper::Create(item.text), item.selected, item.altLook, false);
            break;
        default:
            TurnWheel(mList, Below(2) ? WheelDirection::Down : WheelDirection::Up);
            MoveTo({250, 250});
        }
    }

    void CheckRecords() {
        ASSERT_EQ(mList->GetItemCount(), std::ssize(mModel));
        std::vector<int> selected;
        int widest = 0;
        for (int index = 0; index < std::ssize(mModel); ++index) {
            ASSERT_EQ(mList->GetItemText(index), mModel[index].text);
            ASSERT_EQ(mList->IsItemHidden(index), mModel[index].hidden);
            if (mModel[index].selected)
                selected.push_back(index);
            widest = std::max(widest, 8 * static_cast<int>(mModel[index].text.GetLength()));
        }
        ASSERT_EQ(Selected(), selected);
        ASSERT_EQ(mList->GetContentWidth(), widest);
        for (const int mark : {mList->GetAnchorIndex(), mList->GetCurrentIndex()})
            ASSERT_TRUE(mark == kNoItem || mList->HasItem(mark));
    }

    void CheckRows() {
        std::vector<int> lines;
        for (int index = 0; index < std::ssize(mModel); ++index) {
            if (!mModel[index].hidden)
                lines.push_back(index);
        }
        const int lineCount = static_cast<int>(lines.size());
        const int topLine = static_cast<int>(mList->GetScrollOffset().y) / kRowHeight;
        ASSERT_LE(topLine, std::max(lineCount - kRowCount, 0));
        ASSERT_EQ(mList->GetClientExtent().height, lineCount * kRowHeight);
        ASSERT_EQ(mList->GetRowCount(), kRowCount);
        for (int row = 0; row < kRowCount; ++row) {
            const int index = topLine + row < lineCount ? lines[topLine + row] : kNoItem;
            const ModelItem item = index == kNoItem ? ModelItem() : mModel[index];
            ASSERT_EQ(Rows()[row], item.text);
            ASSERT_EQ(LookOfRow(row), index == kNoItem ? 6 : 7 * item.selected + 3 * item.altLook);
            ASSERT_EQ(mList->HitTestItem({5, row * kRowHeight}), index);
        }
    }

    std::mt19937 mRandom{7};
    std::vector<ModelItem> mModel;
    int mSerial = 0;
};

TEST_F(ListBoxAndVector, AgreeInRecordsAndRowsAfterRandomChanges) {
    ShowList(0);
    MoveTo({250, 250});
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        if (step % 10 == 0) {
            mList->UpdateInBulk([&] {
                Insert(0);
                mModel.pop_back();
                mList->SetItemCount(static_cast<int>(mModel.size()));
            });
        }
        ChangeAtRandom();
        ASSERT_NO_FATAL_FAILURE(CheckRecords());
        ASSERT_NO_FATAL_FAILURE(CheckRows());
    }
}

// ---- Building ----

TEST_F(ListBox, LoadsItsItemsFromTheStringTableAndLeavesGapsEmpty) {
    LoadStrings("Framework.Control|list", {{"ITEM.3", "three"}, {"ITEM.1", "one"}, {"LABEL", ""}});
    ShowList(0);
    EXPECT_EQ(mList->GetItemCount(), 4);
    EXPECT_THAT(Rows(), ElementsAre(L"", L"one", L"", L"three", L""));
    EXPECT_FALSE(mList->GetChildByName("templateItem"));
    EXPECT_EQ(mList->LoadItemsFromStringTable(nullptr), kInvalidArgument);
}

// One entry must not make a list of any length that its number asks for.
TEST_F(ListBox, AnItemIndexBeyondItsLimitIsLeftOut) {
    constexpr int kOneEntryLimit = LListBox::kItemIndexAllowance + LListBox::kItemsPerEntry;
    LoadStrings("Framework.Control|list", {{"ITEM." + std::to_string(kOneEntryLimit - 1), "last"}});
    ShowList(0);
    EXPECT_EQ(mList->GetItemCount(), kOneEntryLimit);
    EXPECT_EQ(mList->GetItemText(kOneEntryLimit - 1), L"last");

    const auto item = [](int index) { return String(std::wstring_view(L"ITEM." + std::to_wstring(index))); };
    const struct {
        LStringTable::Entries entries;
        int count;
    } cases[] = {
        {{{item(kOneEntryLimit), L"beyond"}}, 0},
        {{{L"ITEM.1600000", L"far"}, {L"ITEM.2147483647", L"farther"}, {L"ITEM.99999999999", L"farthest"}}, 0},
        {{{L"ITEM.1600000", L"far"}, {L"ITEM.2", L"near"}}, 3},
        {{{L"ITEM.-1", L"negative"}, {item(kOneEntryLimit + 3), L"within two"}}, kOneEntryLimit + 4},
    };
    for (const auto& [entries, count] : cases) {
        ASSERT_EQ(mList->LoadItemsFromStringTable(LStringTable::Create(entries)), kOk);
        EXPECT_EQ(mList->GetItemCount(), count) << entries.begin()->first;
    }
}

TEST_F(ListBox, GainsRowsAndScrollsBackWhenItGrows) {
    ShowList(8);
    mList->EnsureVisible(7);
    ASSERT_EQ(mList->GetTopIndex(), 3);
    mList->SetClientHeight(7.5 * kRowHeight);
    EXPECT_THAT(Rows(), ElementsAre(L"1", L"2", L"3", L"4", L"5", L"6", L"7", L""));
    EXPECT_EQ(mList->GetRowControl(7)->GetName(), L"ItemControl8");
}

TEST_F(ListBox, FillsAWindowOnAScreenTallerThanTheFirst) {
    // Beside the first screen, which has the work area. A maximised window leaves a little of it to the task bar.
    constexpr int kTallerScreen = 2 * TestToolkitHost::kWorkArea.height;
    constexpr int kWindowHeight = kTallerScreen - kRowHeight;
    mHost.SetDesktopHeight(kTallerScreen);
    Show({"main", At(0, 0, 300, kWindowHeight), "White", "Framework.Control", {}, {ListSkin("list", Filling())}});
    const auto list = Find<LListBox>("list");
    AppendNumbers(*list, 1'000);
    EXPECT_EQ(list->GetRowCount(), kWindowHeight / kRowHeight);
    EXPECT_EQ(GetRowTexts(*list).back(), String::FromInt(kWindowHeight / kRowHeight - 1));
}

TEST_F(ListBox, FixedRowsGiveTheFirstItemsAndScrollByTheirHeight) {
    LoadStrings("Framework.ListBox|item1", {{"LABEL", "a"}});
    LoadStrings("Framework.ListBox|item2", {{"LABEL", "b"}});
    ShowList(2, {"list",
                 At(0, 0, 150, 60),
                 "White",
                 "Framework.ListBox",
                 {},
                 {{"item1", At(0, 0, 100, 30), "States", "Framework.ListBoxItem"},
                  {"item2", At(0, 30, 100, 30), "States", "Framework.ListBoxItem"}}});
    EXPECT_THAT(Rows(), ElementsAre(L"a", L"b"));
    mList->EnsureVisible(3);
    EXPECT_THAT(GetVisibleTexts(), ElementsAre(L"0", L"1"));

    GetFactory().ReapplySkin(GetRoot());
    Click(Row(1));
    EXPECT_THAT(Selected(), ElementsAre(3));
    EXPECT_EQ(mList->GetItemCount(), 4);
}

TEST_F(ListBox, StopsAtARowWithoutHeight) {
    ShowList(
        3, ListSkin("list", At(0, 0, 150, 100), {"templateItem", At(0, 0, 50, 0), "States", "Framework.ListBoxItem"}));
    EXPECT_EQ(mList->GetRowCount(), 1);
    EXPECT_EQ(mList->GetLineHeight(), 14);
}

TEST_F(ListBox, KeepsItsRecordsWithoutAnyRow) {
    ShowList(3, {"list", At(0, 0, 150, 100), "White", "Framework.ListBox"});
    EXPECT_EQ(mList->SelectItem(2), 2);
    EXPECT_EQ(mList->EnsureVisible(2), kNothingToDo);
    EXPECT_EQ(mList->RemoveItem(0), 2);
    EXPECT_THAT(Selected(), ElementsAre(1));
}

TEST_F(ListBox, MakesItsRowsAnewForAnotherSkin) {
    ShowList(20);
    mList->SelectItem(10);
    const int top = mList->GetTopIndex();
    SkinControl tallRow = RowTemplate();
    tallRow.attributes += R"(YMinSizeAbs="50")";
    LoadSkin(MakeSkin({Window(ListSkin("list", At(0, 0, 150, 100), tallRow))}));
    GetFactory().ReapplySkin(GetRoot());

    ASSERT_EQ(top, 6);
    EXPECT_THAT(Rows(), ElementsAre(L"6", L"7"));
    EXPECT_EQ(mList->GetClientExtent().height, 20 * 50);
    EXPECT_THAT(Selected(), ElementsAre(10));
    Click(Row(1));
    EXPECT_THAT(Selected(), ElementsAre(7));
}

TEST_F(ListBox, WithAnExpandingTemplateIsAsWideAsItsWidestItemAndBar) {
    SkinControl row = RowTemplate();
    row.attributes += R"(TextOverflowXType="Expand")";
    ShowList(3, ListSkin("list", At(0, 0, 150, 100), row));
    constexpr int kMargin = 4;
    EXPECT_EQ(mList->GetSize().width, kMargin + 8);
    AppendItems(*mList, {L"12345", L"", L""});
    EXPECT_EQ(mList->GetSize().width, kMargin + 40 + kBarThickness);
    AppendItems(*mList, {L"far wider than the skin has made the list"});
    EXPECT_EQ(mList->GetSize().width, 150);
    mList->SetItemCount(4);
    EXPECT_EQ(mList->GetSize().width, kMargin + 40);
}

TEST_F(ListBox, ARowThatTakesItsWidthFromTheListIsMeasuredInTheListNarrowedToItsFrame) {
    SkinControl row = RowTemplate();
    row.attributes += R"(TextOverflowXType="Expand")";
    SkinControl list = ListSkin("list", At(0, 0, 150, 100), row);
    list.looks = "Framed";
    ShowList(0, list);
    AppendItems(*mList, {L"12345"});
    const double text = mHost.GetMeasurementRenderer()->MeasureText(L"12345", mList->GetRowControl(0)->GetFont()).width;
    constexpr int kFrame = 10;
    EXPECT_EQ(mList->GetClientRect().width, kFrame + text) << "An empty row is as wide as the frame";
}

TEST_F(ListBox, RowsOfTheContentsWidthAreCentredUntilTheyOverflow) {
    ShowList(
        0, ListSkin("list", At(0, 0, 150, 100), {"templateItem", At(0, 0, 10, 20), "States", "Framework.ListBoxItem"}));
    AppendItems(*mList, {L"12345"});
    EXPECT_EQ(mList->GetItemRect(0), RectD(50, 0, 50, 20));
    AppendItems(*mList, {L"12345678901234567890"});
    EXPECT_EQ(mList->GetItemRect(0), RectD(0, 0, 170, 20));
    EXPECT_EQ(mList->GetClientExtent(), SizeD(170, 40));
}

// ---- Items ----

TEST_F(ListBox, RefusesIndicesThatNameNoItem) {
    ShowList(3);
    for (const int index : {-1, 4})
        EXPECT_EQ(mList->InsertItem(index, nullptr), kInvalidArgument);
    for (const int index : {-1, 3}) {
        EXPECT_EQ(mList->RemoveItem(index), kInvalidArgument);
        EXPECT_EQ(mList->SelectItem(index), kInvalidArgument);
        EXPECT_EQ(mList->EnsureVisible(index), kInvalidArgument);
        EXPECT_EQ(mList->SetItemHidden(index, true), kInvalidArgument);
        EXPECT_EQ(mList->SortItems(index, 1), kInvalidArgument);
        EXPECT_EQ(mList->UnselectItem(index), kNothingToDo);
        EXPECT_FALSE(mList->SetItemBlank(index, true));
        EXPECT_FALSE(mList->HasText(index, L"", LetterCase::Matters));
        EXPECT_EQ(mList->GetItemRect(index), RectD());
    }
    EXPECT_EQ(mList->RemoveAllItems(), kOk);
    EXPECT_EQ(mList->RemoveAllItems(), kNothingToDo);
    EXPECT_EQ(mList->SortAllItems(), kOk);
    EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_F(ListBox, AnchorAndCurrentIndexFollowTheirItems) {
    ShowList(8);
    mList->SelectRange(2, 5, OtherItems::Unselect);
    mList->InsertItem(3, LStringWrapper::Create(L"9"));
    EXPECT_EQ(Marks(), std::pair(2, 6));
    mList->RemoveItem(0);
    EXPECT_EQ(Marks(), std::pair(1, 5));
    mList->SortAllItems();
    EXPECT_EQ(Marks(), std::pair(1, 4));
    mList->RemoveItem(2);
    EXPECT_EQ(Marks(), std::pair(kNoItem, kNoItem));
}

TEST_F(ListBox, UnselectingMovesAnchorAndCurrentIndexToWhatStaysSelected) {
    struct Case {
        int first, last, unselected;
        std::pair<int, int> marks;
    };
    ShowList(10);
    for (const auto& [first, last, unselected, marks] :
         {Case{2, 4, 4, {2, 3}}, Case{4, 2, 2, {4, 3}}, Case{2, 4, 2, {3, 4}}, Case{2, 4, 3, {2, 4}},
          Case{2, 2, 2, {8, 8}}, Case{7, 7, 7, {8, 8}}}) {
        mList->SelectItem(8);
        mList->SelectRange(first, last, OtherItems::Keep);
        mList->UnselectItem(unselected);
        EXPECT_EQ(Marks(), marks) << first << " to " << last << " without " << unselected;
    }
}

TEST_F(ListBox, FindsTheLastMatchButSelectsTheNextOne) {
    ShowList(0);
    AppendItems(*mList, {L"a", L"B", L"A", L"b"});
    mList->SetItemCount(5);
    EXPECT_EQ(mList->FindItemByText(L"a", LetterCase::Ignored), 2);
    EXPECT_EQ(mList->FindItemByText(L"a", LetterCase::Matters), 0);
    EXPECT_EQ(mList->FindItemByText(L"", LetterCase::Matters), kNoItem);
    EXPECT_EQ(mList->SelectItemByText(L"b", 1, LetterCase::Ignored), 3);
    EXPECT_EQ(mList->SelectItemByText(L"b", 3, LetterCase::Ignored), 1);
    EXPECT_THAT(Selected(), ElementsAre(1));
}

TEST_F(ListBox, SortsAfterEveryInsertionWhenAskedTo) {
    ShowList(0);
    mList->SetAutoSort(true);
    AppendItems(*mList, {L"c", L"a", L"B"});
    EXPECT_THAT(Rows(), ElementsAre(L"a", L"B", L"c", L"", L""));
}

TEST_F(ListBox, ABlankRowShowsNoTextUntilItIsNoLongerBlank) {
    ShowList(2);
    mList->SetItemBlank(1, true);
    mList->SelectItem(1);
    EXPECT_EQ(Rows()[1], L"");
    EXPECT_EQ(LookOfRow(1), 13);
    mList->SetItemBlank(1, false);
    EXPECT_EQ(Rows()[1], L"1");
}

TEST_F(ListBox, HidingKeepsTheFirstRowsItemOrTakesTheOneBefore) {
    ShowList(20);
    mList->SetScrollOffset({0, 5.9 * kRowHeight});
    mList->SetItemHidden(1, true);
    EXPECT_EQ(mList->GetTopIndex(), 5);
    mList->SelectItem(5);
    String firstRowWhenUnselected;
    mLog.On(mList, kNidSelectionChange, [&](auto&) { firstRowWhenUnselected = mList->GetRowControl(0)->GetText(); });
    mList->SetItemHidden(5, true);
    EXPECT_EQ(firstRowWhenUnselected, L"5") << "A subscriber hears of the lost selection before the rows move";
    EXPECT_THAT(Rows(), ElementsAre(L"4", L"6", L"7", L"8", L"9"));
    Click(Row(1));
    EXPECT_THAT(Selected(), ElementsAre(6));
}

// ---- Pointer ----

TEST_F(ListBox, AClickSelectsAndOnlyAChangeIsReported) {
    ShowList(3);
    Click(Row(1));
    Click(Row(1), MouseButton::Left, Modifier::Ctrl);
    Click(Row(4));
    EXPECT_THAT(Selected(), ElementsAre(1));
    EXPECT_EQ(mLog.Take(), Lines{"list NID_SELECTION_CHANGE"});
    EXPECT_EQ(GetFocusName(), "list");

    Click(Row(2), MouseButton::Right);
    EXPECT_EQ(mLog.Take(), Lines{"list NID_ITEM_RIGHT_CLICK"});
    EXPECT_EQ(mLog.GetLastParameter<LHolder<int>>()->GetValue(), 2);
    EXPECT_THAT(Selected(), ElementsAre(1));
}

TEST_F(ListBox, AnItemInViewStaysUnderThePointerThroughADoubleClick) {
    ShowList(7);
    DoubleClick(Row(4));
    EXPECT_THAT(Selected(), ElementsAre(4));
    EXPECT_THAT(mLog.Take(), ElementsAre("list NID_SELECTION_CHANGE", "list NID_ITEM_DOUBLE_CLICKED"));
}

TEST_F(ListBox, ShiftExtendsAndCtrlTogglesAMultipleSelection) {
    ShowList(5);
    mList->SetSelectionMode(SelectionMode::Extended);
    Click(Row(1), MouseButton::Left, Modifier::Shift);
    Click(Row(3), MouseButton::Left, Modifier::Shift);
    EXPECT_THAT(Selected(), ElementsAre(1, 2, 3));
    Click(Row(2), MouseButton::Left, Modifier::Ctrl);
    Click(Row(0), MouseButton::Left, Modifier::Ctrl);
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 3));

    Press(Row(3));
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 3));
    Release(Row(3));
    EXPECT_THAT(Selected(), ElementsAre(3));
    PressKey(VirtualKey::Down, Modifier::Shift);
    EXPECT_THAT(Selected(), ElementsAre(3, 4));

    mList->SetSelectionMode(SelectionMode::Toggle);
    Click(Row(0));
    Click(Row(3), MouseButton::Left, Modifier::Shift);
    EXPECT_THAT(Selected(), ElementsAre(0, 4));
}

TEST_F(ListBox, ListAndRowsShowTheirStates) {
    ShowList(3);
    mList->SetItemAltLook(1, true);
    MoveTo(Row(1));
    EXPECT_EQ(LookOfRow(1), 4);
    Press(Row(1));
    EXPECT_EQ(LookOfRow(1), 10);
    MoveTo(Row(1).point + PointI(1, 0));
    EXPECT_EQ(GetColorAt(Row(1)), StateColor(12));
    MoveTo(Row(2));
    EXPECT_EQ(LookOfRow(1), 11);
    Release({250, 250});
    EXPECT_EQ(LookOfRow(1), 10);
    EXPECT_EQ(mList->GetActiveLookIndex(), 2);
    EXPECT_EQ(mList->SetItemRelayedHover(0, true), kOk);
    EXPECT_EQ(LookOfRow(0), 1);

    mList->SetEnabled(false);
    EXPECT_EQ(mList->GetActiveLookIndex(), 1);
    EXPECT_EQ(LookOfRow(0), 6);
    EXPECT_EQ(LookOfRow(1), 13);
}

TEST_F(ListBox, ReportsTheItemThatScrollsUnderThePointer) {
    ShowList(20);
    mLog.Watch(mList, {kNidItemHoverConditionChange});
    MoveTo(Row(2));
    TurnWheel(Row(2), WheelDirection::Down);
    const auto change = mLog.GetLastParameter<LItemConditionsParam>();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->GetIndex(), 3);
    EXPECT_TRUE(change->GetGained().Has(Condition::Hover));
    EXPECT_TRUE(change->IsPointerOver());
    EXPECT_EQ(change->GetLookIndex(), 1);
}

TEST_F(ListBox, ASubscriberMayEmptyTheList) {
    ShowList(5);
    mList->SelectItem(4);
    mLog.On(mList, kNidSelectionChange, [&](auto&) { mList->RemoveAllItems(); });
    EXPECT_EQ(mList->RemoveItem(4), kInvalidArgument);
}

TEST_F(ListBox, ASubscriberMayDestroyTheList) {
    ShowList(5);
    const Spot spot = Row(1);
    mLog.On(mList, kNidSelectionChange, [&](auto&) { std::exchange(mList, nullptr)->Destroy(); });
    DoubleClick(spot);
    EXPECT_FALSE(GetRoot()->GetChildByName("list"));
}

// ---- Keys ----

TEST_F(ListBox, ArrowsPassOverHiddenAndInactiveItems) {
    RegisterClass<LSeparatedList>("Separated");
    ShowList(0, ListSkin("list", At(0, 0, 150, 100), RowTemplate(), "Separated"));
    AppendItems(*mList, {L"-", L"a", L"hidden", L"-", L"b", L"-"});
    mList->SetItemHidden(2, true);
    mList->TakeFocus();

    PressKey(VirtualKey::Up);
    PressKey(VirtualKey::Return);
    EXPECT_THAT(mLog.Take(), IsEmpty());
    for (const auto& [key, index] : {std::pair{VirtualKey::Down, 1},
                                     {VirtualKey::Down, 4},
                                     {VirtualKey::Down, 4},
                                     {VirtualKey::Up, 1},
                                     {VirtualKey::Up, 1}}) {
        PressKey(key);
        EXPECT_THAT(Selected(), ElementsAre(index));
    }
    mLog.Take();
    PressKey(VirtualKey::Return);
    EXPECT_EQ(mLog.Take(), Lines{"list NID_ITEM_ACTIVATED"});
}

TEST_F(ListBox, KeysScrollByLinesAndPages) {
    ShowList(30);
    Click(Row(4));
    for (const auto& [key, top] : {std::pair{VirtualKey::Down, 1},
                                   {VirtualKey::PageDown, 6},
                                   {VirtualKey::End, 25},
                                   {VirtualKey::PageUp, 20},
                                   {VirtualKey::Up, 4},
                                   {VirtualKey::Home, 0}}) {
        PressKey(key);
        EXPECT_EQ(Rows()[0], String::Format(L"%d", top));
    }
    EXPECT_THAT(Selected(), ElementsAre(4));
}

TEST_F(ListBox, KeysScrollRowsThatAreTooWideSideways) {
    const SkinControl row{"templateItem", At(0, 0, 10, kRowHeight), "States", "Framework.ListBoxItem"};
    ShowList(0, {"list", At(0, 0, 150, 100), "White", "Framework.ListBox", {}, WithScrollBars({row})});
    AppendItems(*mList, {L"a text that is far wider than the list"});
    Click({50, 10});
    PressKey(VirtualKey::Right);
    EXPECT_EQ(mList->GetRowControl(0)->GetWindowPosition().x, -15);
    PressKey(VirtualKey::End);
    EXPECT_EQ(mList->GetScrollOffset().x, mList->GetContentWidth() - 150);
    PressKey(VirtualKey::Left);
    EXPECT_EQ(mList->GetScrollOffset().x, mList->GetContentWidth() - 150 - 15);
}

// ---- As a drop-down list ----

TEST_F(ListBox, ADropDownSelectsByHoverAndActivatesOnRelease) {
    ShowDropDown(3);
    EXPECT_EQ(mList->GetSize().height, 3 * kRowHeight);
    MoveTo(Row(2));
    EXPECT_THAT(Selected(), ElementsAre(2));
    Press(Row(2));
    EXPECT_TRUE(mList->IsCaptured());
    MoveTo({250, 250});
    EXPECT_THAT(Selected(), IsEmpty());
    Release(Row(1));
    EXPECT_THAT(Selected(), ElementsAre(1));
    EXPECT_EQ(mLog.Take(), Lines{"list NID_ITEM_ACTIVATED"});
    EXPECT_FALSE(mList->IsVisible());
}

TEST_F(ListBox, ADropDownClosesOnAReleaseOutsideButNotOverItsOwner) {
    ShowDropDown(3);
    Drag(Row(1), Find("owner"));
    EXPECT_TRUE(mList->IsVisible());
    Drag(Row(1), {250, 250});
    EXPECT_FALSE(mList->IsVisible());
    EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_F(ListBox, ARestingPointerTakesADropDownsSelectionOnlyByAClick) {
    ShowDropDown(20);
    mList->TakeFocus();
    const Spot spot = Row(4);
    MoveTo(spot);
    PressKey(VirtualKey::Down);
    for (int step = 0; step < 5; ++step)
        PressKey(VirtualKey::Up);
    EXPECT_THAT(Selected(), ElementsAre(0));
    Click(spot);
    EXPECT_EQ(mList->GetCurrentIndex(), 4);
}

} // namespace
} // namespace Orn::Testing
