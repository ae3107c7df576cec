#include "ornframework/Controls/ComboBox.h"

#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/CheckedComboBox.h"
#include "ornframework/Controls/CheckedListBox.h"
#include "ornframework/Controls/TextBox.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn::Testing {
namespace {

using enum VirtualKey;

/// In a window 300 high, before a button.
class ComboBox : public ToolkitFixture {
protected:
    static SkinControl MakeCombo(int y = 10, const SkinControl& row = RowTemplate()) {
        const SkinControl list =
            ListSkin("listBox", At(0, 0, 16, 40) + R"(ClipToParent="False" IsVisible="False" )", row);
        return {"combo", At(10, y, 120, 20), "States", "Framework.ComboBox", {}, {list}};
    }

    void ShowCombo(const SkinControl& combo = MakeCombo()) {
        LoadStrings("Framework.Panel|combo", {{"ITEM.0", "one"}, {"ITEM.1", "two"}, {"ITEM.2", "three"}});
        Show({.name = "main",
              .attributes = At(0, 0, 300, 300),
              .className = "Framework.Panel",
              .children = {combo, {"button", At(200, 10, 50, 20) + R"(TabStop="1")", "States", "Framework.Button"}}});
        mCombo = Find<LComboBox>("combo");
        mList = mCombo->GetListBox();
        mLog.Watch(mCombo, {kNidSelectionChange});
    }

    Spot Row(int row) const { return {mList, {60, row * kRowHeight + kRowHeight / 2}}; }
    Result Insert(int index, const String& text) { return mCombo->InsertItem(index, LStringWrapper::Create(text)); }

    void ExpectChosen(int index, const String& text) {
        EXPECT_FALSE(mCombo->IsDropDownOpen());
        EXPECT_EQ(mCombo->GetSelectedIndex(), index);
        EXPECT_EQ(mCombo->GetText(), text);
        EXPECT_EQ(mLog.Take(), Lines{"combo NID_SELECTION_CHANGE"});
    }

    RCPtr<LComboBox> mCombo;
    RCPtr<LListBox> mList;
};

TEST_F(ComboBox, AClickOpensItAndAnotherChooses) {
    ShowCombo();
    EXPECT_EQ(GetVisibleTexts(), std::vector<String>{L"one"});
    mLog.Watch(mCombo, {kNidDropDownOpening});
    Click(mCombo);
    EXPECT_EQ(mLog.Take(), Lines{"combo NID_DROPDOWN_OPENING"});
    EXPECT_EQ(GetVisibleTexts(), (std::vector<String>{L"one", L"one", L"two", L"three"}));
    EXPECT_EQ(mList->GetSelectedIndices(), std::vector{0});
    EXPECT_EQ(GetColorAt(mCombo), StateColor(5));

    MoveTo(Row(1));
    EXPECT_EQ(GetColorAt(mCombo), StateColor(4));
    EXPECT_EQ(mCombo->GetText(), L"one");
    Click(Row(2));
    ExpectChosen(2, L"three");
    EXPECT_EQ(GetFocusName(), "combo");
    EXPECT_EQ(GetColorAt(mCombo), StateColor(1));
}

TEST_F(ComboBox, OnePressCanBeDraggedToAnItem) {
    ShowCombo();
    Press(mCombo);
    MoveTo(Row(2));
    EXPECT_EQ(mList->GetSelectedIndices(), std::vector{2});
    Release(Row(1));
    ExpectChosen(1, L"two");
}

TEST_F(ComboBox, WorksByKeyboardAlone) {
    ShowCombo();
    PressKey(Down, Modifier::Shift);
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    for (const VirtualKey key : {Down, Down, Down, Down, Up, Return})
        PressKey(key);
    ExpectChosen(1, L"two");

    // The highlight starts from the chosen item, wherever it was left.
    for (const VirtualKey key : {Return, Up, Escape, Return, Down, Return})
        PressKey(key);
    ExpectChosen(2, L"three");
    PressKey(Tab);
    EXPECT_EQ(GetFocusName(), "button");
    EXPECT_EQ(GetColorAt(mCombo), StateColor(0));
}

TEST_F(ComboBox, EveryWayOfLeavingClosesItUnchanged) {
    ShowCombo();
    FakeWindow* const window = &GetWindow();
    const std::pair<std::function<void()>, std::string> ways[] = {
        {[&] { Click(mCombo); }, "combo"},
        {[&] { Click(mCombo, MouseButton::Right); }, "combo"},
        {[&] {
             Click({250, 250});
         },
         "combo"},
        {[&] {
             Drag(Row(1), {250, 250});
         },
         "combo"},
        {[&] { PressKey(Escape); }, "combo"},
        {[&] { PressKey(Tab); }, "button"},
        {[&] { Click(Find("button")); }, "button"},
        {[&] { mHost.Activate(nullptr), mHost.Activate(window); }, "combo"},
        {[&] { mCombo->SetEnabled(false), mCombo->SetEnabled(true); }, "button"},
        {[&] { mCombo->SetVisible(false), mCombo->SetVisible(true); }, "button"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(&way - ways);
        Click(mCombo);
        ASSERT_TRUE(mCombo->IsDropDownOpen());
        MoveTo(Row(1));
        way.first();
        EXPECT_FALSE(mCombo->IsDropDownOpen());
        EXPECT_EQ(GetFocusName(), way.second);
    }
    EXPECT_EQ(mCombo->GetSelectedIndex(), 0);
    EXPECT_EQ(mLog.Take(), Lines{});
}

TEST_F(ComboBox, TheListOpensWhereThereIsRoom) {
    struct Case {
        int y;
        int items;
        std::string listAttributes;
        double top;
        double height;
    };
    const Case cases[] = {
        {10, 3, "", 30, 60},
        {10, 0, "", 30, kRowHeight},
        {10, 50, "", 30, 265},
        {215, 3, "", 235, 60},
        {216, 3, "", 156, 60},
        {277, 50, "", 5, 272},
        {10, 50, R"(YMaxSizeAbs="80")", 30, 80},
        {225, 2, R"(YMaxSizeAbs="80")", 185, 40},
        {10, 3, R"(YMinSizeToControl="Children" YMinSizeRel="1" YMinSizeAbs="5")", 30, 60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        SkinControl combo = MakeCombo(test.y);
        combo.children[0].attributes += test.listAttributes;
        ShowCombo(combo);
        mCombo->SetItemCount(test.items);
        Click(mCombo);
        EXPECT_EQ(RectD(mList->GetWindowPosition(), mList->GetSize()), RectD(10, test.top, 120, test.height));
    }
}

TEST_F(ComboBox, AFramedListShowsAllItemsAndFollowsChangesWhileOpen) {
    SkinControl combo = MakeCombo();
    combo.children[0].looks = "Framed";
    ShowCombo(combo);
    Click(mCombo);
    EXPECT_EQ(mList->GetClientRect().height, 3 * kRowHeight);
    mCombo->SetItemCount(0);
    for (int index = 0; index < 30; ++index)
        Insert(index, L"item");
    EXPECT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mList->GetWindowPosition().y + mList->GetSize().height, 295);
}

TEST_F(ComboBox, ScrollingItsListDoesNotRepaintInSlivers) {
    ShowCombo();
    mCombo->SetItemCount(50);
    Click(mCombo);
    Paint();
    mList->SetScrollOffset({0, kRowHeight});
    EXPECT_LE(Paint().GetRectCount(), 2);
}

TEST_F(ComboBox, TheSelectionFollowsTheItems) {
    ShowCombo();
    mCombo->SetSelectedIndex(2);
    ExpectChosen(2, L"three");
    EXPECT_EQ(Insert(0, L"zero"), 0);
    EXPECT_EQ(mCombo->GetSelectedIndex(), 3);
    EXPECT_EQ(Insert(9, L"nine"), kInvalidArgument);
    EXPECT_EQ(mCombo->InsertItem(0, nullptr), kInvalidArgument);
    EXPECT_EQ(mCombo->RemoveItem(-1), kInvalidArgument);
    EXPECT_EQ(mCombo->SetSelectedIndex(3), 3);

    mCombo->RemoveItem(0);
    EXPECT_EQ(mCombo->GetSelectedIndex(), kNoItem);
    EXPECT_EQ(mLog.Take(), Lines{});
    Insert(1, L"three");
    ExpectChosen(1, L"three");
    mCombo->SetItemCount(1);
    EXPECT_EQ(mCombo->GetSelectedIndex(), kNoItem);
}

TEST_F(ComboBox, ATextMeansTheFirstItemThatHasIt) {
    SkinControl combo = MakeCombo();
    combo.createParams = {{"INITIAL_SELECTED_INDEX", "5"}};
    ShowCombo(combo);
    EXPECT_EQ(mCombo->GetSelectedIndex(), kNoItem);
    Insert(3, L"two");
    mCombo->ApplyText(L"TWO");
    ExpectChosen(1, L"two");

    mCombo->SetSelectedIndex(3);
    Click(mCombo);
    EXPECT_EQ(mList->GetSelectedIndices(), std::vector{1});
    mCombo->ApplyText(L"four");
    EXPECT_EQ(mCombo->GetSelectedIndex(), kNoItem);
}

TEST_F(ComboBox, ASkinChangeClosesItAndKeepsTheChoice) {
    ShowCombo();
    mCombo->SetSelectedIndex(1);
    Click(mCombo);
    GetFactory().ReapplySkin(GetRoot());
    ExpectChosen(1, L"two");
    Click(mCombo);
    Click(Row(2));
    ExpectChosen(2, L"three");
}

TEST_F(ComboBox, ASubscriberMayDestroyIt) {
    ShowCombo();
    Click(mCombo);
    const Spot row = Row(1);
    mLog.On(mCombo, kNidSelectionChange, [&](auto&) { Find("combo")->Destroy(); });
    mCombo = nullptr;
    mList = nullptr;
    Click(row);
    EXPECT_EQ(GetFocusName(), "button");
}

TEST_F(ComboBox, ASubscriberMayDestroyItAsItOpens) {
    ShowCombo();
    const Spot face = mCombo;
    mLog.On(mCombo, kNidDropDownOpening, [&](auto&) { Find("combo")->Destroy(); });
    mCombo = nullptr;
    mList = nullptr;
    Click(face);
    EXPECT_EQ(GetFocusName(), "button");
}

TEST_F(ComboBox, ItsTextBoxChoosesByTypingAndShowsWhatIsChosen) {
    SkinControl combo = MakeCombo();
    combo.children.push_back({"textBox", At(0, 0, 100, 20), "States", "Framework.TextBox"});
    ShowCombo(combo);
    Type(L"TWO");
    mLog.Watch(mCombo, {kNidTextBoxValidating, kNidTextBoxValidated, kNidTextBoxTextChange});
    PressKey(Return);
    EXPECT_EQ(mLog.Take(), (Lines{"combo NID_TEXTBOX_VALIDATING", "combo NID_TEXTBOX_TEXT_CHANGE",
                                  "combo NID_SELECTION_CHANGE", "combo NID_TEXTBOX_VALIDATED"}));

    const Spot arrow(mCombo, {110, 10});
    Click(arrow);
    Click(Row(2));
    EXPECT_EQ(mCombo->GetTextBox()->GetText(), L"three");
    EXPECT_EQ(GetFocusName(), "textBox");

    Click(arrow);
    Click(mCombo->GetTextBox());
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    PressKey(Tab);
    EXPECT_EQ(GetFocusName(), "button");
    EXPECT_EQ(mCombo->GetSelectedIndex(), 2);
}

class CheckedComboBox : public ComboBox {
protected:
    static SkinControl MakeCheckedCombo() {
        SkinControl combo = MakeCombo(10, CheckedRowTemplate());
        combo.className = "Framework.CheckedComboBox";
        combo.children[0].className = "Framework.CheckedListBox";
        combo.children.push_back({"checkBox", At(0, 0, 16, 16) + R"(TabStop="-1")", "States", "Framework.Button"});
        return combo;
    }
};

TEST_F(CheckedComboBox, TheFaceShowsWhatIsChecked) {
    ShowCombo(MakeCheckedCombo());
    const auto checkBox = Find<LButton>("combo/checkBox");
    mLog.Watch(mCombo, {kNidItemCheckChange});
    Click(mCombo);
    Click({mList, {8, kRowHeight + 8}});
    EXPECT_EQ(mLog.Take(), Lines{"combo NID_ITEM_CHECK_CHANGE"});
    EXPECT_EQ(GetColorAt(mCombo), StateColor(11));

    Click(Row(1));
    EXPECT_TRUE(checkBox->IsChecked());
    mCombo->SetSelectedIndex(0);
    EXPECT_FALSE(checkBox->IsChecked());
    EXPECT_EQ(GetColorAt(mCombo), StateColor(8));
    mCombo->RemoveItem(1);
    EXPECT_EQ(GetColorAt(mCombo), StateColor(1));
}

TEST_F(CheckedComboBox, TheCheckBoxKeepsTheValueOfItsSkinUntilAChoice) {
    SkinControl combo = MakeCheckedCombo();
    combo.children.back().createParams = {{"INITIAL_VALUE", "1"}};
    ShowCombo(combo);
    ASSERT_EQ(mCombo->GetSelectedIndex(), 0);
    const auto checkBox = Find<LButton>("combo/checkBox");
    EXPECT_TRUE(checkBox->IsChecked());
    mCombo->SetSelectedIndex(1);
    EXPECT_FALSE(checkBox->IsChecked());
}

TEST_F(CheckedComboBox, TheFaceFollowsACheckOfTheSelectedItem) {
    ShowCombo(MakeCheckedCombo());
    Click(mCombo);
    Click({mList, {8, 8}});
    PressKey(Escape);
    EXPECT_TRUE(Find<LButton>("combo/checkBox")->IsChecked());
}

class IconList : public LCheckedListBox {
public:
    using LCheckedListBox::GetCheckedRecord;
    using LCheckedListBox::LCheckedListBox;
};

TEST_F(CheckedComboBox, TheFaceTakesTheIconOfAnItemThatHasNoRow) {
    RegisterClass<IconList>(L"IconList");
    SkinControl combo = MakeCheckedCombo();
    combo.children[0].className = "IconList";
    combo.children[0].attributes += R"(YMaxSizeAbs="40")";
    ShowCombo(combo);
    mCombo->SetItemCount(50);
    const RCPtr<LBitmap> icon = MakeBitmap({1, 1}, {kRed});
    RCPtr<IconList>(mList)->GetCheckedRecord(40).icon = icon;

    mCombo->SetSelectedIndex(40);
    const RCPtr<LVisualPart> picture = Find("combo/checkBox")->GetLook()->GetPicturePart();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetBitmap(), icon);
}

} // namespace
} // namespace Orn::Testing
