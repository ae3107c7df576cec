#include "ornframework/Controls/TextBox.h"

#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn::Testing {
namespace {

using enum VirtualKey;
constexpr Modifiers kCtrl = Modifier::Ctrl;
constexpr Modifiers kShift = Modifier::Shift;

class TextBox : public ToolkitFixture {
protected:
    TextBox() {
        const auto strings = MakeRC<LStringTable>();
        strings->SetString(L"EDIT_CUT", L"Cut");
        mHost.GetGraphics().SetStringTable(strings);
        mHost.GetClipboard().Initialize();
        LoadStrings("Framework.Panel|hinted", {{"LABEL", "Name"}});
        Show({.name = "main",
              .attributes = At(0, 0, 300, 100),
              .className = "Framework.Panel",
              .children = {{"box", At(10, 10, 200, 20), "States", "Framework.TextBox"},
                           {"hinted", At(10, 40, 200, 20) + R"(TabStop="1")", "States", "Framework.TextBox"}}});
        mBox = Find<LTextBox>("box");
    }

    /// A point this many characters into the first line.
    Spot AtColumn(double column) const { return {mBox, {2 + static_cast<int>(8 * column), 10}}; }

    /// The text, with brackets around the selection.
    String Describe() {
        String text = mBox->GetText();
        if (!mBox->HasSelection())
            return text;
        const String selected = mBox->GetSelectedText();
        const int32_t start = text.Find(selected);
        return text.Left(start) + L"[" + selected + L"]" + text.MidToEnd(start + selected.GetLength());
    }

    void OnValidating(std::function<void(LTextValidationParams&)> check) {
        mLog.On(mBox, kNidTextBoxValidating, [check = std::move(check)](const RCPtr<LNotification>& notification) {
            check(*notification->GetParameterAs<LTextValidationParams>());
        });
    }

    void PutOnClipboard(const String& text) {
        ASSERT_EQ(mHost.GetClipboard().Write(LStringWrapper::Create(text)), kOk);
    }

    RCPtr<LTextBox> mBox;
};

TEST_F(TextBox, KeysMoveSelectAndDelete) {
    struct Key {
        VirtualKey key;
        Modifiers modifiers{};
    };
    struct Case {
        int32_t caretBefore;
        std::vector<Key> keys;
        String expected;
        int32_t caret;
    };
    const Case cases[] = {
        {0, {{Left}, {Left, kShift}, {Back}, {Home, kShift}}, L"one two  six", 0},
        {12, {{Right}, {Right, kShift}, {Delete}, {End, kShift}}, L"one two  six", 12},
        {5, {{Right, kShift}, {Right, kShift}, {Right, kShift}, {Left, kShift}}, L"one t[wo]  six", 7},
        {5, {{Right, kShift}, {Left, kShift}, {Left, kShift}}, L"one [t]wo  six", 4},
        {5, {{Right, kShift}, {Left}}, L"one two  six", 5},
        {5, {{Right, kCtrl}}, L"one two  six", 9},
        {9, {{Left, kCtrl}}, L"one two  six", 4},
        {5, {{Right, kCtrl | kShift}}, L"one t[wo  ]six", 9},
        {5, {{Left, kCtrl | kShift}, {Left, kCtrl | kShift}}, L"[one t]wo  six", 0},
        {5, {{Home, kShift}, {End, kShift}}, L"one t[wo  six]", 12},
        {5, {{End, kShift}, {Home}}, L"one two  six", 0},
        {5, {{VirtualKey{'A'}, kCtrl}}, L"[one two  six]", 5},
        {5, {{VirtualKey{'A'}, kCtrl}, {Right, kShift}, {Delete}}, L"", 0},
        {5, {{Back}, {Delete, kShift}, {Delete}}, L"oneo  six", 3},
        {5, {{Delete, kCtrl}}, L"one t", 5},
        {5, {{Left, kShift}, {Delete, kCtrl}}, L"one wo  six", 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        mBox->ApplyText({});
        mBox->ApplyText(L"one two  six");
        mBox->SetCaretPosition(test.caretBefore);
        for (const auto& [key, modifiers] : test.keys)
            PressKey(key, modifiers);
        EXPECT_EQ(Describe(), test.expected);
        EXPECT_EQ(mBox->GetCaretPosition(), test.caret);
    }
}

TEST_F(TextBox, NeverSplitsASurrogatePair) {
    const String clef = L"\U0001D11E";
    mBox->ApplyText(clef + clef + clef + clef + clef);
    mBox->SetMaxLength(9);
    EXPECT_EQ(mBox->GetTextLength(), 8);
    PressKey(Back);
    PressKey(Left);
    PressKey(Left);
    PressKey(Delete);
    PressKey(Right, kShift);
    EXPECT_EQ(mBox->GetSelectedText(), clef);
    Click(AtColumn(1));
    Type(L"x");
    EXPECT_EQ(mBox->GetText(), clef + L"x" + clef);
}

TEST_F(TextBox, PassesOnOnlyTheKeysThatOthersMayWant) {
    const std::pair<KeyCode, Result> cases[] = {
        {KeyCode::Pressed(VirtualKey{'C'}), kEventConsumed},
        {KeyCode::Pressed(VirtualKey{'C'}, kCtrl), kEventPassedOn},
        {KeyCode::Pressed(VirtualKey{'A'}, kCtrl), kEventPassedOn},
        {KeyCode::Pressed(Space), kEventConsumed},
        {KeyCode::Pressed(Left), kEventPassedOn},
        {KeyCode::Pressed(Left, kShift), kEventConsumed},
        {KeyCode::Pressed(Up), kEventPassedOn},
        {KeyCode::Pressed(Escape), kEventPassedOn},
        {KeyCode::Pressed(Return), kEventPassedOn},
        {KeyCode::Released(Escape), kEventConsumed},
        {KeyCode(L'\b'), kEventConsumed},
        {KeyCode(L'\t'), kEventPassedOn},
        {KeyCode(L'\r'), kEventPassedOn},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(mBox->PreviewKey(LKeyParam::Create(key, true)), expected) << key.ToString();
    EXPECT_EQ(mBox->GetText(), L"");
}

TEST_F(TextBox, TypingOverASelectionMovesOnEvenWhenTheTextStays) {
    mLog.Watch(mBox, {kNidTextBoxTextChange});
    Type(L"1");
    mBox->SelectAll();
    Type(L"12\u00E9 \u4E2D");
    EXPECT_EQ(Describe(), L"12\u00E9 \u4E2D");
    EXPECT_EQ(mLog.Take(), Lines(5, "box NID_TEXTBOX_TEXT_CHANGE"));
    EXPECT_EQ(mLog.GetLastParameter<LTextBox>(), mBox);
}

TEST_F(TextBox, LimitAndFilterHoldBackWhatIsTyped) {
    mBox->ApplyText(L"abcdefgh");
    mBox->SetMaxLength(5);
    EXPECT_EQ(mBox->GetCaretPosition(), 5);
    PressKey(Left);
    Type(L"x");
    EXPECT_EQ(Describe(), L"abcde");
    EXPECT_EQ(mBox->GetCaretPosition(), 4);

    mBox->SetSelection(3, 1);
    mBox->SetCharacterFilter(L"0123456789.");
    Type(L"z");
    EXPECT_EQ(Describe(), L"a[bcd]e");
    Type(L"1.");
    mBox->SetCharacterFilter(L"0123456789.", FilterMode::Refuse);
    Type(L"2yz");
    EXPECT_EQ(Describe(), L"a1.ye");
}

TEST_F(TextBox, PointerPlacesTheCaretAndSelects) {
    mBox->ApplyText(L"one two  six");
    for (const auto& [column, index] : {std::pair{-0.2, 0}, {2.4, 2}, {2.5, 3}, {20.0, 12}}) {
        Click(AtColumn(column));
        EXPECT_EQ(mBox->GetCaretPosition(), index);
    }
    EXPECT_EQ(GetWindow().GetCursor(), GetCursorByName(CursorName::kIBeam));

    Drag(AtColumn(5), {290, 90});
    EXPECT_EQ(Describe(), L"one t[wo  six]");
    Click(AtColumn(1), MouseButton::Left, kShift);
    EXPECT_EQ(Describe(), L"o[ne t]wo  six");
    for (const double column : {4.1, 5.5, 7.0, 8.0}) {
        DoubleClick(AtColumn(column));
        EXPECT_EQ(Describe(), L"one [two]  six") << column;
    }

    mBox->ApplyText(L"a\n\nbc");
    mBox->SetScrollOffset({0, 32});
    Click(AtColumn(1));
    EXPECT_EQ(mBox->GetCaretPosition(), 4);
}

TEST_F(TextBox, ShowsStateSelectionAndHintInItsLooks) {
    const auto hinted = Find<LTextBox>("hinted");
    EXPECT_EQ(hinted->GetText(), L"");
    EXPECT_EQ(GetColorAt({hinted, {10, 10}}), StateColor(9));
    EXPECT_EQ(GetColorAt(hinted), StateColor(2));
    EXPECT_EQ(std::ranges::count(GetVisibleTexts(), String(L"Name")), 1);

    mBox->ApplyText(L"abcdef");
    mBox->SetSelection(2, 3);
    for (const auto& [column, look] : {std::pair{1.9, 3}, {2.0, 10}, {3.9, 10}, {4.0, 3}})
        EXPECT_EQ(GetColorAt(AtColumn(column)), StateColor(look)) << column;
    MoveTo(mBox);
    EXPECT_EQ(GetColorAt(AtColumn(3)), StateColor(11));
    EXPECT_EQ(GetColorAt(AtColumn(5)), StateColor(4));

    PressKey(Tab);
    EXPECT_EQ(GetColorAt(AtColumn(3)), StateColor(1));
    EXPECT_EQ(GetColorAt({hinted, {10, 10}}), StateColor(3));
    Type(L"x");
    PressKey(Back);
    PressKey(Tab);
    EXPECT_EQ(std::ranges::count(GetVisibleTexts(), String(L"Name")), 1);
    GetRoot()->SetEnabled(false);
    EXPECT_EQ(GetColorAt({hinted, {10, 10}}), StateColor(6));
}

TEST_F(TextBox, LooksHoveredFromTheFirstStepOfADragToItsRelease) {
    mBox->ApplyText(L"abcdef");
    std::vector<int> looks;
    mLog.On(mBox, kNidLeftDragConditionChange, [&](const auto&) { looks.push_back(mBox->GetActiveLookIndex()); });
    Press(AtColumn(1));
    MoveTo({290, 90});
    EXPECT_EQ(GetColorAt(AtColumn(0.5)), StateColor(4));
    Release({290, 90});
    EXPECT_EQ(GetColorAt(AtColumn(0.5)), StateColor(3));
    // Left behind by the pointer before the drag set out, and redrawn by its first step.
    EXPECT_EQ(looks, (std::vector{4, 3, 3}));
}

TEST_F(TextBox, ASkinChangeKeepsTextSelectionAndHint) {
    Type(L"abc");
    PressKey(Left, kShift);
    GetFactory().ReapplySkin(GetRoot());
    EXPECT_EQ(Describe(), L"ab[c]");
    EXPECT_EQ(GetColorAt(AtColumn(2.5)), StateColor(10));
    EXPECT_EQ(GetColorAt(AtColumn(1.5)), StateColor(3));
    EXPECT_EQ(std::ranges::count(GetVisibleTexts(), String(L"Name")), 1);
}

TEST_F(TextBox, CaretBlinksWhileItHasTheFocus) {
    Type(L"ab");
    const auto caretShows = [&] { return GetColorAt({mBox, {17, 10}}) == kWhite; };
    for (const auto& [milliseconds, shows] :
         {std::pair{490, true}, {20, false}, {280, false}, {30, true}, {500, false}}) {
        Wait(milliseconds);
        EXPECT_EQ(caretShows(), shows) << milliseconds;
    }
    PressKey(End);
    EXPECT_TRUE(caretShows());

    PressKey(Tab);
    EXPECT_FALSE(caretShows());
    Paint();
    Wait(1000);
    EXPECT_FALSE(Paint().IntersectsRect(mBox->GetRect(), {}));
}

TEST_F(TextBox, AValidatorMayShortenTheText) {
    mLog.Watch(mBox, {kNidTextBoxValidated});
    OnValidating([](LTextValidationParams& validation) { validation.text = validation.originalText.Trim(); });
    Type(L"ab   ");
    PressKey(Return);
    EXPECT_EQ(mLog.Take(), Lines{"box NID_TEXTBOX_VALIDATED"});
    Type(L"c");
    PressKey(Left, kShift);
    EXPECT_EQ(Describe(), L"ab[c]");
}

TEST_F(TextBox, ARefusedTextKeepsTheFocusAndReturn) {
    mLog.Watch(mBox, {kNidTextBoxValidated});
    OnValidating([](LTextValidationParams& validation) { validation.accept = !validation.text.IsEmpty(); });
    EXPECT_EQ(mBox->PreviewKey(LKeyParam::Create(KeyCode::Pressed(Return), true)), kEventConsumed);
    PressKey(Tab);
    Click(Find("hinted"));
    EXPECT_EQ(GetFocusName(), "box");
    EXPECT_EQ(mLog.Take(), Lines{});

    Type(L"a");
    PressKey(Tab);
    EXPECT_EQ(GetFocusName(), "hinted");
}

TEST_F(TextBox, SubscribersMayMoveTheFocusOrDestroyIt) {
    mLog.On(mBox, kNidTextBoxValidated, [&](auto&) { Find("hinted")->TakeFocus(); });
    PressKey(Return);
    EXPECT_EQ(GetFocusName(), "hinted");

    mLog.On(Find("hinted"), kNidTextBoxTextChange, [&](auto&) { Find("hinted")->Destroy(); });
    Type(L"a");
    EXPECT_EQ(GetRoot()->GetChildren().GetCount(), 1);
}

TEST_F(TextBox, PasteKeepsToTheLimitButNotToTheFilter) {
    mBox->ApplyText(L"1234");
    mBox->SetCharacterFilter(L"1234");
    mBox->SetMaxLength(5);
    PutOnClipboard(L"ab");
    EXPECT_EQ(mBox->PerformEdit(EditKind::Paste), kFailure);
    mBox->SetSelection(1, 1);
    EXPECT_EQ(mBox->PerformEdit(EditKind::Paste), kOk);
    EXPECT_EQ(Describe(), L"1ab34");
    EXPECT_EQ(mBox->GetCaretPosition(), 3);
    EXPECT_EQ(mBox->PerformEdit(EditKind::Cut), kFailure);
}

TEST_F(TextBox, ItsMenuOffersWhatCanBeDone) {
    const RCPtr<LMenuDescriptor> menu = mBox->GetContextMenuDescriptor();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetItem(0)->text, L"Cut");
    const auto enabledEntries = [&] {
        String names;
        for (const RCPtr<LMenuItemDescriptor>& item : menu->GetItems()) {
            bool enabled = false;
            EXPECT_EQ(mBox->IsCommandEnabled(GetNotificationID(item->notificationName), enabled), kOk);
            names += enabled ? item->notificationName + L" " : String();
        }
        return names;
    };

    PutOnClipboard(L"ab");
    EXPECT_EQ(enabledEntries(), L"NID_EDIT_PASTE_REQ ");
    Type(L"a");
    mBox->SelectAll();
    mBox->SetMaxLength(1);
    EXPECT_EQ(enabledEntries(), L"NID_EDIT_CUT_REQ NID_EDIT_COPY_REQ NID_EDIT_DELETE_REQ ");
}

} // namespace
} // namespace Orn::Testing
