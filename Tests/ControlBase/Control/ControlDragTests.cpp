#include "Tests/Support/Toolkit/InputFixture.h"

namespace Orn::Testing {
namespace {

using testing::ElementsAre;

constexpr DragOptions kBothAxes = DragOption::X | DragOption::Y;

class ControlDrag : public InputFixture {
protected:
    const RCPtr<LProbe> mPanel = Add(mRoot, L"panel", {0, 0, 200, 200});
    const RCPtr<LProbe> mItem = Add(mPanel, L"item", {80, 80, 40, 20});

    static constexpr PointI kGrip{100, 90};

    /// Presses on the panel and pulls its content up twice by `pixels`, 10 ms apart.
    PointI Swipe(int32_t pixels) {
        mPanel->DragAs(DragMode::ScrollContent, DragOption::Y);
        PointI pointer{20, 190};
        Press(pointer);
        for (const int32_t step : {1, pixels - 1, pixels}) {
            AdvanceClock(10);
            pointer += {1, -step};
            MoveTo(pointer);
        }
        return pointer;
    }
};

TEST_F(ControlDrag, MovesAndResizesFollowThePointerWithinTheirLimits) {
    using enum DragOption;
    const struct {
        DragMode mode;
        DragOptions options;
        PointI travel;
        RectD expected;
    } cases[] = {
        {DragMode::Move, kBothAxes, {15, -25}, {95, 55, 40, 20}},
        {DragMode::Move, X, {15, -25}, {95, 80, 40, 20}},
        {DragMode::Move, kBothAxes, {250, -150}, {180, -10, 40, 20}},
        {DragMode::Resize, RightEdge | TopEdge, {15, -25}, {80, 55, 55, 45}},
        {DragMode::Resize, LeftEdge, {15, -25}, {95, 80, 25, 20}},
        {DragMode::Resize, RightEdge | BottomEdge, {-70, -70}, {80, 80, 1, 1}},
        {DragMode::Resize, LeftEdge | TopEdge, {70, 70}, {119, 99, 1, 1}},
    };
    mItem->Destroy();
    for (const auto& [mode, options, travel, expected] : cases) {
        const RCPtr<LProbe> item = Add(mPanel, L"item", {80, 80, 40, 20});
        item->DragAs(mode, options);
        Drag(kGrip, kGrip + travel);
        EXPECT_EQ(item->GetRect(), expected) << "options " << options.GetMask() << ", travel " << travel.x;
        item->Destroy();
    }
}

TEST_F(ControlDrag, TheDragBoundsNarrowTheWayAndARebaseStartsFromThePresentPlace) {
    mItem->DragAs(DragMode::Move, DragOption::X);
    mItem->dragBounds = RectD(90, 0, 40, 200);
    Press(kGrip);
    MoveTo({190, 90});
    EXPECT_EQ(mItem->GetPosition().x, 110);

    mItem->RebaseDrag();
    mItem->RebaseDrag();
    EXPECT_EQ(mItem->GetPressPoint(), PointD(130, 90));
    MoveTo({125, 90});
    EXPECT_EQ(mItem->GetPosition().x, 105);
}

TEST_F(ControlDrag, NearTheParentsEdgeItScrollsAndTheControlStaysUnderThePointer) {
    mPanel->scrollLimits = {0, 0, 50, 0};
    mItem->DragAs(DragMode::MoveWithAutoScroll, DragOption::X);
    Press(kGrip);

    // 9 inside the margin gives 150 units a second.
    MoveTo({179, 190});
    IdleAfter(100);
    EXPECT_EQ(mPanel->GetScrollOffset(), PointD(15, 0));
    EXPECT_EQ(mItem->GetWindowPosition(), PointD(159, 80));
    IdleAfter(1000);
    EXPECT_EQ(mPanel->GetScrollOffset().x, 50);

    MoveTo({100, 90});
    EXPECT_FALSE(WantsIdle(mPanel));

    MoveTo({21, 90});
    IdleAfter(100);
    EXPECT_EQ(mPanel->GetScrollOffset().x, 35);
    Release({21, 90});
    EXPECT_FALSE(WantsIdle(mPanel));
}

TEST_F(ControlDrag, TheContentFollowsThePointerWithinTheControlsOwnLimits) {
    mRoot->scrollLimits = {};
    mPanel->scrollLimits = {0, 0, 100, 45};
    const PointI pointer = Swipe(20);
    EXPECT_EQ(mPanel->GetScrollOffset(), PointD(0, 40));

    AdvanceClock(10);
    MoveTo(pointer - PointI(0, 20));
    EXPECT_EQ(mPanel->GetScrollOffset(), PointD(0, 45));
}

TEST_F(ControlDrag, AFlingKeepsItsSpeedForASecondAndThenSlowsToRest) {
    Release(Swipe(20));
    const auto travelIn = [&](uint32_t milliseconds) {
        const double before = mPanel->GetScrollOffset().y;
        IdleAfter(milliseconds);
        return mPanel->GetScrollOffset().y - before;
    };
    EXPECT_EQ(travelIn(1000), 2000);
    EXPECT_EQ(travelIn(500), 1000);
    EXPECT_EQ(travelIn(1000), 1500);
    EXPECT_EQ(travelIn(1000), 500);
    EXPECT_FALSE(WantsIdle(mPanel));
}

TEST_F(ControlDrag, ASlowOrLateReleaseDoesNotFlingAndAPressStopsAFling) {
    Release(Swipe(9));
    EXPECT_FALSE(WantsIdle(mPanel));

    const PointI pointer = Swipe(20);
    AdvanceClock(100);
    Release(pointer);
    EXPECT_FALSE(WantsIdle(mPanel));

    Release(Swipe(20));
    EXPECT_TRUE(WantsIdle(mPanel));
    Press({20, 20});
    EXPECT_FALSE(WantsIdle(mPanel));
}

class ControlDragAndDrop : public ControlDrag {
protected:
    ControlDragAndDrop() {
        mItem->DragAs(DragMode::DragAndDrop, kBothAxes);
        mBin->acceptsDrops = true;
    }

    const RCPtr<LProbe> mBin = Add(mRoot, L"bin", {250, 0, 150, 200});
};

TEST_F(ControlDragAndDrop, TheTargetHearsOfEntryMovementDropAndExit) {
    Add(mBin, L"label", {40, 80, 50, 50});
    Press(kGrip);
    MoveTo({220, 90});
    EXPECT_EQ(GetWindow().GetCursor(), GetCursorByName(CursorName::kNoDrop));

    MoveTo({300, 90});
    EXPECT_EQ(GetWindow().GetCursor(), GetCursorByName(CursorName::kDropMove));
    MoveTo({260, 50});
    MoveTo({220, 50});
    EXPECT_THAT(TakeCalls(), ElementsAre("bin enter", "bin over 50,90", "bin over 10,50", "bin leave"));

    MoveTo({300, 40});
    Release({300, 40});
    EXPECT_THAT(TakeCalls(), ElementsAre("bin enter", "bin over 50,40", "bin drop item", "bin leave"));
    EXPECT_EQ(GetWindow().GetCursor(), GetCursorByName(CursorName::kArrow));
}

TEST_F(ControlDragAndDrop, TheControlFloatsWithoutAJumpAndIsClippedAndUndockedAfterwards) {
    PositionPlacement centred{.anchor = 0.5, .relative = 0.5};
    mItem->SetPlacement(Axis::X, centred, {.absolute = 40});
    mPanel->SetScrollOffset({10, 20});

    Press({90, 70});
    MoveTo({95, 70});
    EXPECT_FALSE(mItem->ClipsToParent());
    EXPECT_EQ(mItem->GetWindowPosition(), PointD(75, 60));

    Release({95, 70});
    EXPECT_TRUE(mItem->ClipsToParent());
    centred.absolute = 5;
    EXPECT_EQ(mItem->GetLayoutDescriptor()->x.position, centred);
    EXPECT_EQ(mItem->GetPosition(), PointD(85, 80));
}

TEST_F(ControlDragAndDrop, TheSearchLooksBeneathFloatingControlsThatRefuse) {
    for (const wchar_t* name : {L"lower", L"upper"})
        Add(mPanel, name, {260, 10, 50, 50})->SetClipToParent(false);
    Drag(kGrip, {270, 20});
    EXPECT_THAT(TakeCalls(), testing::Contains("bin drop item"));
}

TEST_F(ControlDragAndDrop, AWindowThatClosesInMidDragDropsNothingAndLeavesNoControlHoldingAnother) {
    mBin->dropEdges = DragOption::BottomEdge;
    mItem->SetHoldTarget(mPanel, {});
    Press(kGrip);
    MoveTo({300, 179});
    ASSERT_TRUE(WantsIdle(mBin));
    TakeCalls();

    // The fixture's leak check has the last word.
    GetWindow().Close();
    EXPECT_EQ(TakeCalls(), Lines{});
    EXPECT_FALSE(mItem->IsCaptured());
}

TEST_F(ControlDragAndDrop, TheTargetScrollsOnlyAtTheEdgesThatItAllows) {
    mBin->dropEdges = DragOption::BottomEdge;
    Press(kGrip);
    MoveTo({395, 179});
    IdleAfter(100);
    EXPECT_EQ(mBin->GetScrollOffset(), PointD(0, 15));

    MoveTo({220, 179});
    EXPECT_FALSE(WantsIdle(mBin));
}

} // namespace
} // namespace Orn::Testing
