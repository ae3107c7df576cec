#include "ornframework/Controls/ValueGestures.h"

#include "Tests/Support/Toolkit/SliderSkin.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ObjectBase/Holder.h"

#include <cmath>

namespace Orn::Testing {
namespace {

/// Either control is held at (5, 5), and a drag to the right raises its value by one unit a pixel.
class Gestures : public ToolkitFixture, public testing::WithParamInterface<const char*> {
protected:
    Gestures() {
        SkinControl skin = MakeSlider("c", At(0, 0, 137, 10), {0, 0}, {127, 0});
        if (GetParam() == std::string("Knob"))
            skin = {"c", At(0, 0, 20, 20), "White", "Framework.Knob"};
        Show({.name = "main", .attributes = At(0, 0, 200, 100), .children = {skin, {"other", At(0, 50, 20, 20)}}});
        mControl = Find("c");
        mControl->TakeFocus();
        mLog.Watch(mControl, {kNidValueChange, kNidValueChangeCapture, kNidValueChangeKeyDown, kNidValueChangeKeyUp});
    }

    long GetUnits() const { return std::lround(mControl->NormalizedToValue(mControl->GetValue())); }

    const std::string mChange = "c NID_VALUE_CHANGE";
    const std::string mCapture = "c NID_VALUE_CHANGE_CAPTURE";
    const std::string mKeyDown = "c NID_VALUE_CHANGE_KEY_DOWN";
    const std::string mKeyUp = "c NID_VALUE_CHANGE_KEY_UP";
    RCPtr<LControl> mControl;
};

INSTANTIATE_TEST_SUITE_P(Both, Gestures, testing::Values("Slider", "Knob"),
                         [](const auto& test) { return test.param; });

TEST_P(Gestures, ADragHoldsTheValueAndTheOwnersWaitsForItsEnd) {
    mLog.On(mControl, kNidValueChangeCapture, [&, expected = true](const RCPtr<LNotification>& capture) mutable {
        EXPECT_EQ(capture->GetParameterAs<LHolder<bool>>()->GetValue(), std::exchange(expected, false));
    });
    Press({5, 5});
    MoveTo({15, 5});
    EXPECT_EQ(mLog.Take(), (Lines{mCapture, mChange}));
    EXPECT_DOUBLE_EQ(mControl->SetValue(1), 10.0 / 127);
    MoveTo({25, 5});
    EXPECT_EQ(GetUnits(), 20);
    Release({25, 5});
    EXPECT_EQ(mLog.Take(), (Lines{mChange, mChange, mCapture}));
    EXPECT_EQ(GetUnits(), 127);
}

TEST_P(Gestures, AWaitingValueOutsideTheRangeIsDropped) {
    Press({5, 5});
    MoveTo({15, 5});
    mControl->SetValue(0.5);
    mControl->SetValue(1.5);
    Release({15, 5});
    EXPECT_EQ(GetUnits(), 10);
}

TEST_P(Gestures, ARunOfArrowKeysIsAnnouncedOnce) {
    for (const VirtualKey key : {VirtualKey::Right, VirtualKey::Right, VirtualKey::Up})
        SendKey(KeyCode::Pressed(key));
    SendKey(KeyCode::Pressed(VirtualKey::Right, Modifier::Shift));
    SendKey(KeyCode::Released(VirtualKey::Right, Modifier::Shift));
    EXPECT_EQ(mLog.Take(), (Lines{mKeyDown, mChange, mChange, mChange, mKeyUp}));
    EXPECT_TRUE(mLog.GetLastParameter<LKeyParam>());
    EXPECT_EQ(GetUnits(), 3);

    PressKey(VirtualKey::Left);
    SendKey(KeyCode::Pressed(VirtualKey::Down));
    PressKey(VirtualKey::Tab);
    EXPECT_EQ(mLog.Take(), (Lines{mKeyDown, mChange, mKeyUp, mKeyDown, mChange, mKeyUp}));
    EXPECT_FALSE(mLog.GetLastParameter<LKeyParam>());
    EXPECT_EQ(GetUnits(), 1);
    EXPECT_EQ(GetFocusName(), "other");
}

TEST_P(Gestures, OtherKeysGoOnToTheSiblings) {
    mLog.Watch(GetRoot(), {kNidSiblingKey});
    SendKey(KeyCode::Pressed(VirtualKey::Down));
    SendKey(KeyCode::Pressed(VirtualKey::Home));
    EXPECT_EQ(mLog.Take(), (Lines{mKeyDown, "main NID_SIBLING_KEY"}));
}

TEST_P(Gestures, EitherWheelStepsByOneUnitAndStopsAtTheEnds) {
    using enum WheelDirection;
    for (const auto& [direction, units] : {std::pair(Down, 0), {Up, 1}, {Right, 2}, {Left, 1}, {Down, 0}}) {
        TurnWheel({5, 5}, direction);
        EXPECT_EQ(GetUnits(), units);
    }
    EXPECT_EQ(mLog.Take(), Lines(4, mChange));
}

TEST_P(Gestures, TheWheelPassesOverADisabledControl) {
    mControl->SetEnabled(false);
    TurnWheel({5, 5}, WheelDirection::Up);
    EXPECT_EQ(GetUnits(), 0);
}

TEST_P(Gestures, ASubscriberMayDestroyTheControlInTheMiddleOfADrag) {
    mLog.On(mControl, kNidValueChange, [&](const auto&) { std::exchange(mControl, nullptr)->Destroy(); });
    Drag({5, 5}, {15, 5});
    EXPECT_EQ(GetRoot()->GetChildren().GetCount(), 1);
    EXPECT_FALSE(GetRootWindow()->GetCaptureControl());
}

} // namespace
} // namespace Orn::Testing
