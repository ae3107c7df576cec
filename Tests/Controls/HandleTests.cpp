#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Controls/NumericUpDown.h"
#include "ornframework/Controls/SplitterBase.h"

namespace Orn::Testing {
namespace {

class Handles : public ToolkitFixture {
protected:
    Handles() {
        LoadGallery();
        Open(L"mainControl");
    }

    const String& GetNumberText() const { return Find(L"menus/number/textBox")->GetText(); }

    void DragBy(const RCPtr<LControl>& control, PointI offset) {
        const PointI start = Spot(control).point;
        Press(start);
        MoveTo(start + offset);
        Wait(200, 50);
        Release(start + offset);
    }
};

TEST_F(Handles, ANumberStepsByButtonsAndKeysWithinItsRange) {
    const auto number = Find<LNumericUpDown>(L"menus/number");
    number->SetValueRange(-1, 5);
    EXPECT_EQ(GetNumberText(), L"-1");
    mLog.Watch(number, {kNidValueChange});
    Click(Find(L"menus/number/buttonDown"));
    Click(Find(L"menus/number/buttonUp"));
    EXPECT_EQ(GetNumberText(), L"0");
    EXPECT_EQ(mLog.Take(), Lines{"number NID_VALUE_CHANGE"});

    Press(Find(L"menus/number/buttonUp"));
    Wait(2000, 50);
    Release(Find(L"menus/number/buttonUp"));
    EXPECT_EQ(number->GetNumber(), 5);

    number->SetStep(0.25);
    number->SetDecimalPlaces(2);
    PressKey(VirtualKey::Down);
    EXPECT_EQ(GetNumberText(), L"4.75");
}

TEST_F(Handles, ATypedNumberIsRoundedClampedOrUndone) {
    struct Entry {
        const wchar_t* typed;
        VirtualKey key;
        const wchar_t* shown;
    };
    using enum VirtualKey;
    const auto number = Find<LNumericUpDown>(L"menus/number");
    number->SetValueRange(-10, 100);
    Click(Find(L"menus/number/textBox"));
    for (const auto& [typed, key, shown] :
         {Entry{L" 41.6 ", Return, L"42"}, Entry{L"7x", Return, L"42"}, Entry{L"nan", Return, L"42"},
          Entry{L"-0.2", Return, L"0"}, Entry{L"20", Up, L"21"}, Entry{L"999", Tab, L"100"}}) {
        PressKey(VirtualKey{'A'}, Modifier::Ctrl);
        Type(typed);
        PressKey(key);
        EXPECT_EQ(GetNumberText(), shown) << typed;
        EXPECT_EQ(number->GetNumber(), String(shown).ToDouble()) << typed;
    }
}

TEST_F(Handles, ASplitterMovesAlongItsAxisTakesThePanesAlongAndLeavesThemRoom) {
    const auto horizontal = Find<LSplitterBase>(L"menus/panes/splitterH");
    const auto vertical = Find<LSplitterBase>(L"menus/panes/splitterV");
    const auto pane = Find(L"menus/panes/leftPane");
    EXPECT_EQ(pane->GetSize().width, 100);

    DragBy(horizontal, {30, 10});
    EXPECT_EQ(horizontal->GetPosition(), PointD(130, 0));
    EXPECT_EQ(pane->GetSize().width, 130);
    EXPECT_EQ(GetWindow().GetCursor(), GetCursorByName(CursorName::kSplitH));
    DragBy(vertical, {10, -10});
    EXPECT_EQ(vertical->GetPosition(), PointD(134, 40));

    DragBy(horizontal, {-500, 0});
    EXPECT_EQ(pane->GetSize().width, 30);
    DragBy(horizontal, {200, 0});
    EXPECT_EQ(vertical->GetSize().width, 30);
    EXPECT_EQ(Find(L"menus/panes")->GetScrollOffset(), PointD());
}

class LDropTarget : public LControl {
public:
    using LControl::LControl;

    bool AcceptsDrop(const RCPtr<LControl>&) const override { return true; }

protected:
    Result OnDrop(const RCPtr<LControl>& dragged) override { return ApplyText(dragged->GetName()); }
};

TEST_F(Handles, AFileDropperIsLiftedAtThePressAndDroppedOnATarget) {
    RegisterClass<LDropTarget>(L"Test.Target");
    Show({.name = "main",
          .attributes = At(0, 0, 200, 100),
          .children = {{"file", At(10, 10, 20, 20), "Red", "Framework.FileDropper"},
                       {"target", At(100, 50, 50, 40), "Blue", "Test.Target"}}});
    Press(Find(L"file"));
    EXPECT_FALSE(Find(L"file")->ClipsToParent());
    MoveTo(Find(L"target"));
    EXPECT_EQ(GetColorAt(Find(L"target")), kRed);
    Release(Find(L"target"));
    EXPECT_EQ(Find(L"target")->GetText(), L"file");
}

} // namespace
} // namespace Orn::Testing
