#include "Tests/Support/Toolkit/InputFixture.h"

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ControlPointer : public InputFixture {
protected:
    const RCPtr<LProbe> mPanel = Add(mRoot, L"panel", {100, 100, 200, 100});
    const RCPtr<LProbe> mButton = Add(mPanel, L"button", {10, 10, 40, 20});

    static constexpr PointI kOnButton{115, 117};
    static constexpr PointI kOnPanel{250, 150};
};

TEST_F(ControlPointer, AClickFocusesPressesReleasesAndThenClicks) {
    Add(mPanel, L"other", {60, 10, 40, 20})->TakeFocus();
    MoveTo(kOnButton);
    mLog.Watch(mButton,
               {kNidHasFocusConditionChange, kNidMouseDown, kNidCaptureConditionChange, kNidMouseUp, kNidLeftClick});
    PointI clickPoint;
    mLog.On(mButton, kNidLeftClick, [&](const RCPtr<LNotification>& click) {
        clickPoint = click->GetParameterAs<LMouseButtonParam>()->GetPoint();
    });

    Click(kOnButton);

    EXPECT_THAT(mLog.Take(), ElementsAre("button NID_HAS_FOCUS_CONDITION_CHANGE", "button NID_MOUSE_DOWN",
                                         "button NID_CAPTURE_CONDITION_CHANGE", "button NID_MOUSE_UP",
                                         "button NID_CAPTURE_CONDITION_CHANGE", "button NID_LEFT_CLICK"));
    EXPECT_EQ(clickPoint, PointI(5, 7));
}

TEST_F(ControlPointer, EachButtonRaisesItsOwnClick) {
    mLog.Watch(mButton, {kNidLeftClick, kNidMiddleClick, kNidRightClick});
    Click(kOnButton, MouseButton::Right);
    Click(kOnButton, MouseButton::Middle);
    EXPECT_THAT(mLog.Take(), ElementsAre("button NID_RIGHT_CLICK", "button NID_MIDDLE_CLICK"));
}

TEST_F(ControlPointer, OnlyAReleaseOverTheControlWithoutADragModeIsAClick) {
    mLog.Watch(mButton, {kNidLeftClick});
    const PointI nearby = kOnButton + PointI(5, 0);

    Drag(kOnButton, kOnPanel);
    EXPECT_THAT(mLog.Take(), IsEmpty());
    EXPECT_TRUE(mPanel->IsPointerOver()) << "the hover follows once the capture has ended";

    Drag(kOnButton, nearby);
    EXPECT_THAT(mLog.Take(), ElementsAre("button NID_LEFT_CLICK"));

    mButton->DragAs(DragMode::Move, DragOption::Y);
    Drag(kOnButton, nearby);
    EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_F(ControlPointer, ADisabledBranchIgnoresPressesButACapturedControlStillGetsItsRelease) {
    mLog.Watch(mButton, {kNidMouseDown, kNidMouseUp, kNidLeftClick});
    mPanel->SetEnabled(false);
    Click(kOnButton);
    EXPECT_THAT(mLog.Take(), IsEmpty());

    mPanel->SetEnabled(true);
    Press(kOnButton);
    mPanel->SetEnabled(false);
    Release(kOnButton);
    EXPECT_THAT(mLog.Take(), ElementsAre("button NID_MOUSE_DOWN", "button NID_MOUSE_UP"));
    EXPECT_FALSE(mButton->IsCaptured());
}

TEST_F(ControlPointer, TheCaptureLastsUntilTheLastButtonIsUp) {
    Press(kOnButton, MouseButton::Left);
    Press(kOnButton, MouseButton::Right);
    Release(kOnButton, MouseButton::Left);
    EXPECT_TRUE(mButton->GetConditions().Has(Condition::Captured | Condition::LeftPressed));

    Release(kOnButton, MouseButton::Right);
    EXPECT_FALSE(mButton->GetConditions().HasAny(Condition::Captured | Condition::LeftPressed));
    EXPECT_FALSE(GetRootWindow()->GetCaptureControl());
}

TEST_F(ControlPointer, BadEventsAndPressesThatTheWindowDoesNotConfirmAreRefused) {
    const auto noButton = LMouseButtonParam::Create(MouseButton::None, {}, {}, false, {});
    EXPECT_EQ(mButton->OnMouseDown(nullptr), kInvalidArgument);
    EXPECT_EQ(mButton->OnMouseUp(noButton), kInvalidArgument);
    EXPECT_EQ(mButton->DispatchClick(noButton), kInvalidArgument);
    EXPECT_EQ(mButton->OnMouseButtonDown(MouseButton::Left, {}), kEventPassedOn);
    EXPECT_FALSE(mButton->IsCaptured());
}

TEST_F(ControlPointer, ADragBeginsAtTheThresholdAndSetsOutFromThePressPoint) {
    EXPECT_EQ(mButton->SetDragThreshold(4), kOk);
    EXPECT_EQ(mButton->SetDragThreshold(-1), kInvalidArgument);
    Press(kOnButton);
    std::vector<std::pair<int, bool>> moves;
    mLog.On(mButton, kNidMouseMove, [&](const RCPtr<LNotification>& move) {
        moves.emplace_back(move->GetParameterAs<LPointParam>()->GetPoint().x,
                           mButton->GetConditions().Has(Condition::LeftDrag));
    });

    MoveTo(kOnButton + PointI(3, 3));
    MoveTo(kOnButton + PointI(-4, 0));

    EXPECT_THAT(moves, ElementsAre(std::pair(8, false), std::pair(5, false), std::pair(1, true)));
}

TEST_F(ControlPointer, WithAThresholdOfZeroThePressIsADrag) {
    mButton->SetDragThreshold(0);
    Press(kOnButton, MouseButton::Middle);
    EXPECT_EQ(mButton->GetConditions() & (Condition::MiddlePressed | Condition::MiddleDrag), Condition::MiddleDrag);
}

TEST_F(ControlPointer, TheControlsCursorShowsWhileItIsHoveredOrCaptured) {
    const Cursor arrow = GetCursorByName(CursorName::kArrow);
    const Cursor beam = GetCursorByName(CursorName::kIBeam);
    GetRootWindow()->SetCursor(arrow);
    mButton->SetCursor(beam);

    MoveTo(kOnButton);
    EXPECT_EQ(GetWindow().GetCursor(), beam);
    Press(kOnButton);
    MoveTo(kOnPanel);
    EXPECT_EQ(GetWindow().GetCursor(), beam);
    Release(kOnPanel);
    EXPECT_EQ(GetWindow().GetCursor(), arrow);

    MoveTo(kOnButton);
    mButton->SetVisible(false);
    EXPECT_EQ(GetWindow().GetCursor(), arrow);
    EXPECT_TRUE(mPanel->IsPointerOver());
}

TEST_F(ControlPointer, AControlThatIsDestroyedWhilePressedGivesTheCursorBack) {
    const Cursor arrow = GetCursorByName(CursorName::kArrow);
    GetRootWindow()->SetCursor(arrow);
    mButton->SetCursor(GetCursorByName(CursorName::kIBeam));

    Press(kOnButton);
    mButton->Destroy();
    Release(kOnPanel);
    EXPECT_EQ(GetWindow().GetCursor(), arrow);
    EXPECT_FALSE(mButton->IsPointerOver());
}

TEST_F(ControlPointer, TheWheelClimbsToTheFirstControlThatUsesIt) {
    mPanel->usesWheel = true;
    TurnWheel(kOnButton, WheelDirection::Down);
    TurnWheel(kOnButton, WheelDirection::Left);
    EXPECT_THAT(TakeCalls(), ElementsAre("button wheel", "panel wheel", "button sideways", "panel sideways"));
}

TEST_F(ControlPointer, FromAFloatingControlTheWheelGoesToWhatLiesBeneath) {
    const RCPtr<LProbe> beneath = Add(mRoot, L"beneath", {0, 0, 50, 50});
    beneath->usesWheel = true;
    Add(mPanel, L"floating", {-90, -90, 20, 20})->SetClipToParent(false);

    TurnWheel({15, 15}, WheelDirection::Up);
    TurnWheel({15, 15}, WheelDirection::Up);

    EXPECT_THAT(TakeCalls(), ElementsAre("floating wheel", "beneath wheel", "floating wheel", "beneath wheel"));
}

TEST_F(ControlPointer, AHeldPressGoesOverToTheHoldTarget) {
    mPanel->SetHoldTarget(mButton, {1, 2});
    Press(kOnPanel);
    IdleAfter(100);
    EXPECT_TRUE(mPanel->IsCaptured());

    IdleAfter(1);
    EXPECT_FALSE(mPanel->IsCaptured());
    EXPECT_TRUE(mButton->GetConditions().Has(Condition::Captured | Condition::LeftPressed | Condition::Hover));
    EXPECT_EQ(mButton->GetPressPoint(), PointD(11, 12));
    EXPECT_FALSE(WantsIdle(mPanel));
}

TEST_F(ControlPointer, APressThatIsNotHeldGivesItsIdleRequestBack) {
    mPanel->SetHoldTarget(mButton, {});
    Click(kOnPanel);
    EXPECT_FALSE(WantsIdle(mPanel));

    Press(kOnPanel);
    MoveTo(kOnPanel + PointI(3, 0));
    IdleAfter(500);
    EXPECT_TRUE(mPanel->IsCaptured());
    EXPECT_FALSE(WantsIdle(mPanel));
}

TEST_F(ControlPointer, AnIdleRequestMadeOutsideAWindowHoldsOnceTheBranchJoinsOne) {
    mPanel->SetParent(nullptr);
    mButton->BeginIdleProcessing();
    // The last request to end had never reached a window.
    EXPECT_EQ(mButton->EndIdleProcessing(), kFailure);
    mButton->BeginIdleProcessing();
    mPanel->SetParent(mRoot);
    EXPECT_TRUE(WantsIdle(mButton));
    EXPECT_EQ(mButton->EndIdleProcessing(), kOk);
    EXPECT_FALSE(WantsIdle(mButton));
}

TEST_F(ControlPointer, IdleRequestsAreCountedAndDeferredRemovalsReturnOnlyTheirOwn) {
    EXPECT_EQ(mPanel->EndIdleProcessing(), kFailure);
    EXPECT_EQ(mRoot->RemoveChildDeferred(mButton), kInvalidArgument);

    mPanel->BeginIdleProcessing();
    Press(kOnButton);
    EXPECT_EQ(mPanel->RemoveChildDeferred(mButton), kOk);
    mPanel->RemoveChildDeferred(Add(mPanel, L"other", {60, 10, 40, 20}));
    EXPECT_FALSE(mButton->IsCaptured() || mButton->IsVisible());
    EXPECT_EQ(mPanel->GetChildren().GetCount(), 2);

    IdleAfter(1);
    IdleAfter(1);
    EXPECT_EQ(mPanel->GetChildren().GetCount(), 0);
    EXPECT_TRUE(WantsIdle(mPanel));
    EXPECT_EQ(mPanel->EndIdleProcessing(), kOk);
    EXPECT_FALSE(WantsIdle(mPanel));
}

} // namespace
} // namespace Orn::Testing
