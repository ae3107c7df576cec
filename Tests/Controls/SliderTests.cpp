#include "ornframework/Controls/Slider.h"

#include "Tests/Support/Toolkit/SliderSkin.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Controls/CenteredSlider.h"

namespace Orn::Testing {
namespace {

/// The slider lies at the window's origin. The middle of the usual one's thumb runs from (25, 25) to (125, 25).
class Slider : public ToolkitFixture {
protected:
    static SkinControl Skin(PointI start = {20, 20}, PointI end = {120, 20}) {
        return MakeSlider("slider", At(0, 0, 150, 150), start, end);
    }

    static SkinControl InWindow(const SkinControl& slider) {
        return {.name = "main", .attributes = At(0, 0, 300, 300), .children = {{"first", At(0, 200, 20, 20)}, slider}};
    }

    void ShowSlider(const SkinControl& slider = Skin()) {
        Show(InWindow(slider));
        mSlider = Find<LSlider>("slider");
    }

    RCPtr<LControl> GetThumb() const { return Find("slider/thumb"); }

    RCPtr<LSlider> mSlider;
};

TEST_F(Slider, TheThumbAloneShowsAndStandsAtTheValueWhateverTheSize) {
    SkinControl skin = Skin();
    skin.createParams = {{"INITIAL_VALUE", "0.25"}};
    skin.children[1].attributes = At(-20, 20, 10, 10) + R"(XPlacementAnchor="1" XPositionRel="1")";
    ShowSlider(skin);
    EXPECT_EQ(GetThumb()->GetRect(), RectD(45, 20, 10, 10));
    EXPECT_EQ(GetColorAt({50, 25}), StateColor(0));
    EXPECT_EQ(GetColorAt({25, 25}), kRed);
    EXPECT_EQ(GetColorAt({125, 25}), kRed);

    mSlider->SetPlacement(Axis::X, {}, {.absolute = 250});
    EXPECT_EQ(GetThumb()->GetPosition(), PointD(70, 20));
}

TEST_F(Slider, ADraggedThumbKeepsToTheNearestPointOfItsTrack) {
    const struct {
        PointI start, end, pull, thumb;
        double value;
    } cases[] = {
        {{20, 20}, {120, 20}, {30, 60}, {50, 20}, 0.3},  {{20, 20}, {120, 20}, {170, 0}, {120, 20}, 1},
        {{20, 20}, {120, 20}, {-15, 0}, {20, 20}, 0},    {{20, 120}, {20, 20}, {9, -40}, {20, 80}, 0.4},
        {{20, 20}, {120, 120}, {100, 0}, {70, 70}, 0.5}, {{20, 20}, {20, 20}, {30, 30}, {20, 20}, 0},
    };
    for (const auto& [start, end, pull, thumb, value] : cases) {
        // A frame puts the content's origin apart from the slider's.
        SkinControl skin = Skin(start, end);
        skin.looks = "Framed";
        ShowSlider(skin);
        const Spot grip(GetThumb(), {2, 7});
        Drag(grip, grip.point + pull);
        EXPECT_EQ(GetThumb()->GetPosition(), PointD(thumb));
        EXPECT_DOUBLE_EQ(mSlider->GetValue(), value);
    }
}

TEST_F(Slider, AClickStepsTowardsThePointerAndNeverPastIt) {
    const struct {
        double before;
        PointI click;
        double after;
    } cases[] = {
        {0.5, {120, 25}, 0.6}, {0.5, {30, 25}, 0.4}, {0.5, {82, 25}, 0.57},    {0.5, {68, 25}, 0.43},
        {0, {5, 25}, 0},       {1, {145, 25}, 1},    {0.503, {75, 90}, 0.503}, {0.5, {68, 90}, 0.43},
    };
    ShowSlider();
    for (const auto& [before, click, after] : cases) {
        mSlider->SetValue(before);
        Click(click);
        EXPECT_NEAR(mSlider->GetValue(), after, 1e-9) << click.x << ", " << click.y;
    }
}

TEST_F(Slider, AHeldPressRepeatsWhileThePointerIsOverTheSlider) {
    ShowSlider();
    Press({110, 25});
    Wait(290);
    EXPECT_EQ(mSlider->GetValue(), 0);
    Wait(20);
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.1);
    Wait(110);
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.2);

    MoveTo({200, 25});
    Wait(500);
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.2);
    MoveTo({110, 25});
    Wait(2000);
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.85);

    Release({110, 25});
    MoveTo({30, 25});
    Wait(500);
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.85);
    EXPECT_EQ(mSlider->EndIdleProcessing(), kFailure);
}

TEST_F(Slider, TheLookShowsTheFocusAndTheDisabledState) {
    ShowSlider();
    EXPECT_EQ(GetColorAt({5, 5}), kRed);
    Click(GetThumb());
    EXPECT_EQ(GetColorAt({5, 5}), kGreen);

    // Also when a subscriber changes another condition in the midst of that.
    mLog.On(mSlider, kNidValueChangeKeyUp, [&](const auto&) { mSlider->SetHoverHighlight(true); });
    SendKey(KeyCode::Pressed(VirtualKey::Right));
    Find("first")->TakeFocus();
    EXPECT_EQ(GetColorAt({5, 5}), kRed);

    GetRoot()->SetEnabled(false);
    EXPECT_EQ(GetColorAt({5, 5}), kBlue);
}

TEST_F(Slider, AFocusLossThatComesWithADragLeavesTheLookAndARunOfKeysAlone) {
    RegisterClass<ConditionsProbe<LSlider>>(L"Test.Slider");
    SkinControl skin = Skin();
    skin.className = "Test.Slider";
    ShowSlider(skin);
    const auto slider = Find<ConditionsProbe<LSlider>>("slider");
    Click(GetThumb());
    mLog.Watch(slider, {kNidValueChangeKeyUp});
    SendKey(KeyCode::Pressed(VirtualKey::Right));
    slider->SetActiveLook(0);

    const Conditions focused = slider->GetConditions();
    const Conditions left = focused.Without(Condition::ContainsFocus | Condition::HasFocus);
    // The drag ends, then starts, as the focus leaves.
    slider->OnConditionsChanged(LConditionsParam(focused | Condition::LeftDrag, left, {}));
    slider->OnConditionsChanged(LConditionsParam(focused, left | Condition::LeftDrag, {}));
    EXPECT_EQ(mLog.Take(), Lines{});
    EXPECT_EQ(slider->GetActiveLookIndex(), 0);

    slider->OnConditionsChanged(LConditionsParam(focused, left, {}));
    EXPECT_EQ(mLog.Take(), Lines{"slider NID_VALUE_CHANGE_KEY_UP"});
    EXPECT_EQ(slider->GetActiveLookIndex(), 1);
}

TEST_F(Slider, TheThumbOutlastsAChangeOfSkin) {
    ShowSlider();
    Drag(GetThumb(), {75, 25});
    LoadSkin(MakeSkin({InWindow(Skin({0, 50}, {50, 50}))}));
    GetFactory().ReapplySkin(GetRoot());
    EXPECT_EQ(GetThumb()->GetPosition(), PointD(25, 50));
    EXPECT_FALSE(Find("slider/thumbStart")->IsVisible());
    EXPECT_EQ(GetFocusName(), "thumb");

    Drag(GetThumb(), {45, 55});
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.8);
}

TEST_F(Slider, WithoutItsMarkersThePointerChangesNothing) {
    for (const size_t markers : {1, 0}) {
        SkinControl skin = Skin();
        skin.children.resize(markers);
        ShowSlider(skin);
        mSlider->SetValue(0.5);
        Drag({25, 25}, {90, 25});
        Click({120, 25});
        EXPECT_EQ(mSlider->GetValue(), 0.5);
    }
}

TEST_F(Slider, ACenteredSliderHearsOfEveryPlaceOfItsThumb) {
    struct LBalance : LCenteredSlider {
        using LCenteredSlider::LCenteredSlider;
        void SetBoundsPosFromThumbPos() override { places.push_back(GetChildByName(L"thumb")->GetPosition().x); }
        std::vector<double> places;
    };
    RegisterClass<LBalance>("Test.Balance");
    SkinControl skin = Skin();
    skin.className = "Test.Balance";
    skin.createParams = {{"INITIAL_VALUE", "0.5"}};
    ShowSlider(skin);
    Drag(GetThumb(), {95, 25});
    mSlider->SetValue(0);
    EXPECT_EQ(Find<LBalance>("slider")->places, (std::vector<double>{70, 90, 20}));
}

} // namespace
} // namespace Orn::Testing
