#include "ornframework/Controls/ScrollView.h"

#include "Tests/Support/Toolkit/TestScrollBars.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn::Testing {
namespace {

class LTestView : public LScrollView {
public:
    using LScrollView::LScrollView;
    using LScrollView::SetMinimumViewSize;
    using LScrollView::SetScrollsByDragging;

    void ScrollByRows(int32_t rowSize) {
        SetRowScrolling(Axis::Y, true);
        SetRowSize(Axis::Y, rowSize);
        UpdateBarRanges();
    }

    std::string TakeHookCalls() { return std::exchange(mHookCalls, {}); }

private:
    void OnScrollBarShownChanged(Axis axis) override { mHookCalls += axis == Axis::X ? "h " : "v "; }
    void OnViewRectChanged() override { mHookCalls += "view"; }

    std::string mHookCalls;
};

class ScrollView : public ToolkitFixture {
protected:
    static constexpr PointI kInView{100, 100};

    /// The view fills a window of 300 by 300.
    static SkinControl MakeWindow(std::vector<SkinControl> children, Texts params = {}) {
        return {.name = "main",
                .attributes = At(0, 0, 300, 300),
                .children = {{"view", Filling(), "White", "Test.View", std::move(params), std::move(children)}}};
    }

    void ShowView(std::vector<SkinControl> children = WithScrollBars(), Texts params = {}) {
        RegisterClass<LTestView>(L"Test.View");
        Show(MakeWindow(std::move(children), std::move(params)));
        mView = Find<LTestView>("view");
        mView->TakeHookCalls();
    }

    SizeD GetViewSize() const { return mView->GetContentRect().Size(); }

    const Texts kAutoExtent{{"AUTO_CLIENT_EXTENT_X", "True"}, {"AUTO_CLIENT_EXTENT_Y", "True"}};
    RCPtr<LTestView> mView;
};

TEST_F(ScrollView, ABarShowsWhenTheContentDoesNotFitBesideTheOtherBar) {
    ShowView();
    struct Case {
        SizeD extent;
        SizeD view;
        const char* hooks;
    };
    for (const auto& [extent, view, hooks] : {Case{{300, 300}, {300, 300}, ""},
                                              {{500, 200}, {300, 290}, "h view"},
                                              {{500, 295}, {290, 290}, "v view"},
                                              {{290, 301}, {290, 300}, "h view"},
                                              {{291, 301}, {290, 290}, "h view"},
                                              {{295, 295}, {300, 300}, "v h view"}}) {
        EXPECT_EQ(mView->SetClientExtent(extent), kOk);
        EXPECT_EQ(GetViewSize(), view) << extent.width << " by " << extent.height;
        EXPECT_EQ(mView->TakeHookCalls(), hooks);
    }
    EXPECT_EQ(mView->SetClientExtent({295, 295}), kNothingToDo);
}

TEST_F(ScrollView, WithoutACornerTheBarItselfLosesAndRegainsItsThickness) {
    ShowView({MakeScrollBar("vBar", Axis::Y, At(288, 0, 12, 300) + "XIsDocked='True' YIsDocked='True'")});
    EXPECT_FALSE(Find("view/vBar")->IsShowing());
    mView->SetClientExtent({1000, 1000});
    EXPECT_EQ(GetViewSize(), SizeD(288, 300));
}

TEST_F(ScrollView, TheBarsAndTheOffsetFollowEachOther) {
    ShowView();
    mView->SetClientExtent({0, 900});
    const RCPtr<LScrollbar> bar = mView->GetScrollBar(Axis::Y);
    bar->SetValue(0.5);
    EXPECT_EQ(mView->GetScrollOffset(), PointD(0, 300));
    EXPECT_EQ(bar->GetWindowPosition(), PointD(290, 0));

    mView->SetScrollOffset({0, 700});
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_EQ(mView->GetScrollOffset().y, 700) << "The bar's change does not come back";
    EXPECT_EQ(mView->GetScrollLimits(nullptr), RectD(0, 0, kMaxCoordinate, 600));

    GetWindow().Resize({300, 500});
    EXPECT_EQ(mView->GetScrollOffset().y, 400);
    mView->SetClientExtent({0, 1300});
    EXPECT_EQ(bar->GetValue(), 0.5);
    mView->SetClientExtent({0, 100});
    EXPECT_EQ(mView->GetScrollOffset().y, 0);
}

TEST_F(ScrollView, TheWheelMovesTheBarThatItsAxisAndModifiersChoose) {
    ShowView();
    using enum WheelDirection;
    struct Case {
        SizeD extent;
        WheelDirection direction;
        Modifiers modifiers;
        PointD step;
    };
    for (const auto& [extent, direction, modifiers, step] : {Case{{2000, 2000}, Down, {}, {0, 29}},
                                                             {{2000, 2000}, Up, Modifier::Shift, {0, -290}},
                                                             {{2000, 2000}, Down, Modifier::Alt, {29, 0}},
                                                             {{2000, 2000}, Right, {}, {29, 0}},
                                                             {{2000, 0}, Up, {}, {-30, 0}},
                                                             {{0, 2000}, Left, {}, {0, -30}},
                                                             {{0, 2000}, Down, Modifier::Alt, {0, 30}}}) {
        mView->SetClientExtent(extent);
        const PointD start = mView->SetScrollOffset({extent.width / 4, extent.height / 4});
        TurnWheel(kInView, direction, modifiers);
        EXPECT_EQ(mView->GetScrollOffset() - start, step);
    }
    mView->SetClientExtent({});
    EXPECT_EQ(mView->OnWheelVertical(LMouseWheelParam::Create(kInView, {}, Down)), kEventPassedOn);
}

TEST_F(ScrollView, EveryStepMovesExactlyOneRowWhateverTheNumberOfRows) {
    ShowView();
    mView->ScrollByRows(18);
    constexpr int kVisibleRows = 16;
    for (const int rows : {17, 23, 65, 100, 100'000}) {
        mView->SetClientExtent({0, 18.0 * rows});
        const int lastTop = rows - kVisibleRows;
        const int firstTop = std::max(0, lastTop - 90);
        mView->SetScrollOffset({0, 18.0 * firstTop});
        for (int top = firstTop + 1; top <= lastTop + 1; ++top) {
            TurnWheel(kInView, WheelDirection::Down);
            ASSERT_EQ(mView->GetScrollOffset().y, 18 * std::min(top, lastTop)) << rows;
        }
        for (int top = lastTop - 1; top >= firstTop; --top) {
            TurnWheel(kInView, WheelDirection::Up);
            ASSERT_EQ(mView->GetScrollOffset().y, 18 * top) << rows;
        }
    }
}

TEST_F(ScrollView, PagesAndDragsEndOnWholeRowsOnceRowsHaveASize) {
    ShowView();
    mView->SetClientExtent({0, 1800});
    mView->ScrollByRows(0);
    TurnWheel(kInView, WheelDirection::Down);
    EXPECT_EQ(mView->GetScrollOffset().y, 30);

    mView->SetScrollOffset({});
    mView->ScrollByRows(18);
    Click({295, 280});
    EXPECT_EQ(mView->GetScrollOffset().y, 16 * 18);

    // The thumb of 45 travels 235 for 84 rows, and stands at 45.
    Drag({295, 60}, {295, 160});
    EXPECT_EQ(mView->GetScrollOffset().y, 51 * 18);
    EXPECT_EQ(Find("view/vBar/channel/thumb")->GetPosition().y, 143);
}

TEST_F(ScrollView, TheAutomaticExtentFollowsTheChildrenThatAreNotDocked) {
    ShowView(WithScrollBars({{"near", At(0, 0, 50, 400)},
                             {"far", At(500, 600, 50, 50)},
                             {"docked", At(0, 900, 20, 20) + "YIsDocked='True'"}}),
             kAutoExtent);
    EXPECT_EQ(mView->GetClientExtent(), SizeD(550, 650));

    PressKey(VirtualKey::PageDown);
    PressKey(VirtualKey::Right);
    EXPECT_EQ(mView->GetScrollOffset(), PointD(26, 290));

    mLog.Watch(mView, {kNidClientExtentChange});
    Find("view/far")->SetPlacement(Axis::X, {.absolute = 100}, {.absolute = 50});
    EXPECT_EQ(mView->GetClientExtent(), SizeD(150, 650));
    Find("view/far")->Destroy();
    EXPECT_EQ(mView->GetClientExtent(), SizeD(50, 400));
    EXPECT_EQ(mView->GetScrollOffset(), PointD(0, 100));
    mView->SetAutoClientExtent({.x = true}, {8, 8});
    EXPECT_EQ(mView->GetClientExtent(), SizeD(58, 400));
    EXPECT_EQ(mLog.Take(), Lines(3, "view NID_CLIENT_EXTENT_CHANGE"));
}

TEST_F(ScrollView, TheVisibleContentIsTheMinimumViewAroundTheRealOneWithinTheChildren) {
    ShowView({{"content", At(0, 0, 1000, 600), "Red"}});
    mView->SetMinimumViewSize({500, 500});
    EXPECT_EQ(mView->GetVisibleContentRect(), RectD(0, 0, 500, 500));
    mView->SetScrollOffset({250, 300});
    EXPECT_EQ(mView->GetVisibleContentRect(), RectD(150, 200, 500, 400));
}

TEST_F(ScrollView, ContentThatMakesRoomForOneBarDoesNotBringUpTheOther) {
    ShowView(WithScrollBars({{"column", "XSizeToControl='vBar' XSizeAbs='0' YSizeAbs='100'"}}), kAutoExtent);
    Find("view/column")->SetPlacement(Axis::Y, {}, {.absolute = 500});
    EXPECT_EQ(GetViewSize(), SizeD(290, 300));
}

TEST_F(ScrollView, ANewSkinKeepsTheOffsetAndBarsThatWereHiddenComeBack) {
    const std::vector<SkinControl> children = WithScrollBars({{"content", At(0, 0, 50, 900)}});
    ShowView(children, kAutoExtent);
    mView->SetScrollOffset({0, 150});
    LoadSkin(MakeSkin({MakeWindow(children)}));
    GetFactory().ReapplySkin(GetRoot());
    EXPECT_EQ(GetViewSize(), SizeD(290, 300));

    TurnWheel(kInView, WheelDirection::Down);
    EXPECT_EQ(mView->GetScrollOffset().y, 180);
    Find("view/content")->SetPlacement(Axis::X, {}, {.absolute = 900});
    EXPECT_EQ(GetViewSize(), SizeD(290, 290));
}

TEST_F(ScrollView, AViewThatAsksForItScrollsSidewaysByDragging) {
    ShowView();
    mView->SetClientExtent({1000, 1000});
    mView->SetScrollsByDragging(true);
    Press(kInView);
    MoveTo(kInView - PointI(1, 1));
    AdvanceClock(10);
    MoveTo(kInView - PointI(40, 40));
    EXPECT_EQ(mView->GetScrollOffset(), PointD(40, 0));
}

} // namespace
} // namespace Orn::Testing
