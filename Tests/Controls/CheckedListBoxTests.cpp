#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/CheckedListBox.h"
#include "ornframework/Controls/ListParams.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CheckedListBox : public ToolkitFixture {
protected:
    void ShowList(int itemCount, SkinControl row = CheckedRowTemplate()) {
        const auto list = ListSkin("list", At(0, 0, 150, 100), std::move(row), "Framework.CheckedListBox");
        Show({.name = "main", .attributes = At(0, 0, 300, 300), .children = {list}});
        FindList(itemCount);
    }

    void FindList(int itemCount) {
        mList = Find<LCheckedListBox>("list");
        AppendNumbers(*mList, itemCount);
        mLog.Watch(mList, {kNidSelectionChange, kNidItemCheckChange, kNidItemCheckBoxClicked});
    }

    RCPtr<LButton> Box(int row) const { return mList->GetRowControl(row)->GetCheckBox(); }

    std::vector<int> CheckedRows() const {
        std::vector<int> rows;
        for (int row = 0; row < mList->GetRowCount(); ++row) {
            if (Box(row)->IsChecked())
                rows.push_back(row);
        }
        return rows;
    }

    String DescribeLastParameter() const { return mLog.GetLastParameter<LIndexedDataWithValueParam>()->ToString(); }

    RCPtr<LCheckedListBox> mList;
};

TEST_F(CheckedListBox, AClickTogglesTheItemOfTheRow) {
    ShowList(20);
    mList->EnsureVisible(10);
    Click(Box(1));
    EXPECT_TRUE(mList->IsItemChecked(7));
    EXPECT_EQ(mList->GetCheckedCount(), 1);
    EXPECT_EQ(mLog.Take(), Lines{"list NID_ITEM_CHECK_CHANGE"});
    EXPECT_EQ(DescribeLastParameter(), L"LIndexedDataParam: Index = 7, Data =  Value = 1.000000");
    EXPECT_EQ(GetFocusName(), "list");

    Click(Box(1));
    EXPECT_EQ(mList->GetCheckedCount(), 0);
    EXPECT_EQ(mLog.Take(), Lines{"list NID_ITEM_CHECK_CHANGE"});
}

TEST_F(CheckedListBox, RowsMadeWithTheListHearTheirCheckBoxes) {
    LoadStrings("Framework.Control|list", {{"ITEM.0", "first"}});
    ShowList(0);
    Click(Box(0));
    EXPECT_TRUE(mList->IsItemChecked(0));
    EXPECT_FALSE(Box(1)->IsVisible());
}

TEST_F(CheckedListBox, WithoutAutoCheckAClickIsOnlyReported) {
    ShowList(3);
    mList->SetItemChecked(2, true);
    mList->SetAutoCheck(false);
    Click(Box(2));
    EXPECT_EQ(mLog.Take(), Lines{"list NID_ITEM_CHECKBOX_CLICKED"});
    EXPECT_EQ(DescribeLastParameter(), L"LIndexedDataParam: Index = 2, Data =  Value = 1.000000");
    EXPECT_THAT(CheckedRows(), ElementsAre(2));

    mList->SetAutoCheck(true);
    Click(Box(2));
    EXPECT_EQ(mLog.Take(), Lines{"list NID_ITEM_CHECK_CHANGE"});
}

TEST_F(CheckedListBox, ChecksGoWithTheirItemsAndRaiseNothing) {
    ShowList(12);
    for (const int index : {1, 2, 11, 12})
        mList->SetItemChecked(index, true);
    EXPECT_EQ(mList->GetCheckedCount(), 3);
    TurnWheel(mList, WheelDirection::Down);
    EXPECT_THAT(CheckedRows(), ElementsAre(0, 1));
    mList->SortAllItems();
    EXPECT_THAT(GetRowTexts(*mList), ElementsAre(L"1", L"10", L"11", L"2", L"3"));
    EXPECT_THAT(CheckedRows(), ElementsAre(0, 2, 3));

    mList->RemoveItem(1);
    EXPECT_EQ(mList->GetCheckedCount(), 2);
    mList->SetItemCount(3);
    EXPECT_EQ(mList->GetCheckedCount(), 1);
    EXPECT_THAT(CheckedRows(), ElementsAre(2));
    EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_F(CheckedListBox, ARowIsHoveredWhileItsCheckBoxIs) {
    ShowList(3);
    MoveTo(Box(1));
    EXPECT_EQ(mList->GetRowControl(1)->GetActiveLookIndex(), 1);
    MoveTo({250, 250});
    EXPECT_EQ(mList->GetRowControl(1)->GetActiveLookIndex(), 0);
}

TEST_F(CheckedListBox, AClickThroughBoxSelectsTheRowAndCanMirrorItsLook) {
    ShowList(3);
    mList->SetCheckBoxClickThrough(true);
    mList->SetMirrorLookOnCheckBox(true);
    Click(Box(1));
    EXPECT_EQ(mLog.Take(), Lines{"list NID_SELECTION_CHANGE"});
    EXPECT_EQ(Box(1)->GetActiveLookIndex(), 8);
}

TEST_F(CheckedListBox, KeepsChecksInItsRecordsWithoutCheckBoxes) {
    ShowList(3, RowTemplate("Framework.CheckedListBoxItem"));
    mList->SetItemChecked(1, true);
    EXPECT_TRUE(mList->IsItemChecked(1));
    EXPECT_EQ(mList->GetRowControl(1)->SetCheckBoxLook(7), kNothingToDo);
}

} // namespace
} // namespace Orn::Testing
