#include "ornframework/Controls/Scrollbar.h"

#include "Tests/Support/Toolkit/TestScrollBars.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"

#include <cmath>

namespace Orn::Testing {
namespace {

/// A bar at the window's origin with a track of 200, so with a thumb of 20 that can travel 180.
class Scrollbar : public ToolkitFixture, public testing::WithParamInterface<Axis> {
protected:
    Scrollbar() {
        const std::string place = IsVertical() ? At(0, 0, kBarThickness, 220) : At(0, 0, 220, kBarThickness);
        Show({.name = "main",
              .attributes = At(0, 0, 300, 300),
              .children = {{"sibling", At(50, 50, 20, 20)}, MakeScrollBar("bar", GetParam(), place)}});
        mBar = Find<LScrollbar>("bar");
    }

    bool IsVertical() const { return GetParam() == Axis::Y; }

    /// The point of the window at this place of the track.
    PointI OnTrack(int place, int across = 5) const {
        return IsVertical() ? PointI(across, kBarThickness + place) : PointI(kBarThickness + place, across);
    }

    /// Position and length.
    std::pair<double, double> GetThumb() const {
        const RectD rect = Find("bar/channel/thumb")->GetRect();
        return {Along(rect.Origin(), GetParam()), Along(rect.Size(), GetParam())};
    }

    int GetPercent() const { return static_cast<int>(std::lround(mBar->NormalizedToValue(mBar->GetValue()))); }

    RCPtr<LScrollbar> mBar;
};

INSTANTIATE_TEST_SUITE_P(Both, Scrollbar, testing::ValuesIn(kAxes),
                         [](const auto& test) { return test.param == Axis::X ? "Horizontal" : "Vertical"; });

TEST_P(Scrollbar, TheThumbShowsTheValueAndTheVisibleFraction) {
    mBar->SetValue(0.5);
    EXPECT_EQ(GetThumb(), std::pair(90.0, 20.0));
    mBar->SetProportions({.visibleFraction = 0.001});
    EXPECT_EQ(GetThumb(), std::pair(95.0, 10.0));

    const PositionPlacement position = mBar->GetLayoutDescriptor()->Along(GetParam()).position;
    mBar->SetPlacement(GetParam(), position, {.absolute = 24});
    EXPECT_EQ(GetThumb(), std::pair(0.0, 10.0)) << "A thumb that is longer than its track stays at the start";
}

TEST_P(Scrollbar, ANewRangeKeepsTheValueInItsUnits) {
    mBar->SetValue(0.5);
    EXPECT_EQ(mBar->SetValueRange(0, 200), kOk);
    EXPECT_EQ(mBar->SetValueRange(0, 10, ValueScale::Logarithmic), kInvalidArgument);
    EXPECT_EQ(mBar->GetValue(), 0.25);
    EXPECT_EQ(GetThumb().first, 45);
}

TEST_P(Scrollbar, TheDraggedThumbFollowsThePointerAndIsPinnedAtTheEnds) {
    Press(OnTrack(7));
    for (const auto& [place, thumb, percent] : {std::tuple{97, 90, 50}, {280, 180, 100}, {-9, 0, 0}, {52, 45, 25}}) {
        MoveTo(OnTrack(place, 100));
        EXPECT_EQ(GetThumb().first, thumb);
        EXPECT_EQ(GetPercent(), percent);
    }
    EXPECT_EQ(Find("bar/channel/thumb")->GetActiveLookIndex(), 2);
    EXPECT_EQ(GetFocusName(), "sibling");
}

TEST_P(Scrollbar, AValueSetDuringADragWaitsForItsEndUnlessItIsOutOfRange) {
    for (const auto& [pending, percent] : {std::pair{0.75, 75}, {1.5, 50}}) {
        mBar->SetValue(0);
        Press(OnTrack(5));
        MoveTo(OnTrack(95));
        EXPECT_EQ(mBar->SetValue(pending), 0.5);
        EXPECT_EQ(GetThumb().first, 90);
        Release(OnTrack(95));
        EXPECT_EQ(GetPercent(), percent);
    }
}

TEST_P(Scrollbar, ARangeSetDuringADragKeepsTheValueOfThatMomentAlsoWhenItIsRefused) {
    Press(OnTrack(5));
    MoveTo(OnTrack(95));
    EXPECT_EQ(mBar->SetValueRange(0, 10, ValueScale::Logarithmic), kInvalidArgument);
    MoveTo(OnTrack(140));
    EXPECT_EQ(GetPercent(), 75);
    Release(OnTrack(140));
    EXPECT_EQ(GetPercent(), 50);
}

TEST_P(Scrollbar, APressInTheTrackPagesUntilTheThumbReachesThePointer) {
    Press(OnTrack(155));
    EXPECT_EQ(GetPercent(), 20);
    EXPECT_EQ(GetColorAt(OnTrack(5)), kRed);
    EXPECT_EQ(GetColorAt(OnTrack(195)), kGreen);
    Wait(380);
    EXPECT_EQ(GetPercent(), 20);
    Wait(40);
    EXPECT_EQ(GetPercent(), 40);

    MoveTo(OnTrack(150));
    MoveTo(OnTrack(155, 100));
    EXPECT_EQ(GetColorAt(OnTrack(195)), kGreen) << "The highlight waits for the pointer";
    Wait(1000);
    MoveTo(OnTrack(155));
    EXPECT_EQ(GetColorAt(OnTrack(195)), kGreen);
    Wait(100);
    EXPECT_EQ(GetPercent(), 40) << "The time outside does not count";
    Wait(120);
    EXPECT_EQ(GetPercent(), 60);
    Wait(2000);
    EXPECT_EQ(GetPercent(), 80);
    Release(OnTrack(155));

    Click(OnTrack(5));
    EXPECT_EQ(GetPercent(), 60);
    EXPECT_EQ(GetColorAt(OnTrack(5)), kRed);
    EXPECT_FALSE(GetRootWindow()->IsClientRegistered(mBar));
}

TEST_P(Scrollbar, AnArrowStepsAtThePressAndWhileItIsHeld) {
    Press(Find("bar/inc"));
    Wait(450);
    Release(Find("bar/inc"));
    EXPECT_EQ(GetPercent(), 6);
    Click(Find("bar/dec"));
    EXPECT_EQ(GetPercent(), 4);
}

TEST_P(Scrollbar, ItTakesThoseKeysOfItsSiblingsThatSuitItsAxisAndItsMask) {
    using enum VirtualKey;
    const auto after = [&](VirtualKey key, Modifiers modifiers = {}) {
        mBar->SetValue(0.5);
        PressKey(key, modifiers);
        return GetPercent();
    };
    for (const auto& [key, vertical, horizontal] : {std::tuple{Up, 48, 50},
                                                    {Down, 52, 50},
                                                    {Left, 50, 48},
                                                    {Right, 50, 52},
                                                    {PageUp, 30, 50},
                                                    {PageDown, 70, 50},
                                                    {Home, 0, 0},
                                                    {End, 100, 100}})
        EXPECT_EQ(after(key), IsVertical() ? vertical : horizontal) << static_cast<int>(key);
    EXPECT_EQ(after(End, Modifier::Ctrl), 50);

    EXPECT_EQ(mBar->SetKeyMask(0x100 | LScrollbar::kKeyHome), kInvalidArgument);
    EXPECT_EQ(after(End), 50);
    EXPECT_EQ(after(Home), 0);
    mBar->SetVisible(false);
    EXPECT_EQ(after(Home), 50);
}

TEST_P(Scrollbar, ABarShorterThanItsArrowsStillFindsItsAxis) {
    const std::string place = IsVertical() ? At(0, 0, kBarThickness, 4) : At(0, 0, 4, kBarThickness);
    const RCPtr<LScrollbar> bar(Show(MakeScrollBar("short", GetParam(), place)));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetAxis(), GetParam());
}

TEST_P(Scrollbar, ABarWithoutItsPartsStillHasAValue) {
    const auto bare = Show({"bare", At(0, 0, 50, 50), "White", "Framework.ScrollBar"});
    Click(bare);
    EXPECT_EQ(bare->SetValue(2), 1);
}

} // namespace
} // namespace Orn::Testing
