#include "ornframework/Controls/Knob.h"

#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Skin/Look.h"

namespace Orn::Testing {
namespace {

constexpr PointI kCenter{100, 100};

class Knob : public ToolkitFixture {
protected:
    void ShowKnob(int frames, const Texts& createParams = {}) {
        const std::string list = "Frames" + std::to_string(frames);
        std::string xml = "<LookLists><LookList Name='" + list + "' NumLooks='" + std::to_string(frames) + "'>";
        for (int frame = 0; frame < frames; ++frame)
            xml += "<Look Name='White' Index='" + std::to_string(frame) + "'/>";
        const SkinControl knob{"knob", At(70, 70, 60, 60), list, "Framework.Knob", createParams};
        LoadSkin(MakeSkin({{.name = "main", .attributes = At(0, 0, 400, 200), .children = {knob}}},
                          xml + "</LookList></LookLists>"));
        Open(L"main");
        mKnob = Find<LKnob>("knob");
    }

    RCPtr<LKnob> mKnob;
};

TEST_F(Knob, ShowsTheFrameNearestToTheValueFromTheStart) {
    ShowKnob(64, {{"INITIAL_VALUE", "0.5"}});
    EXPECT_EQ(mKnob->GetActiveLookIndex(), 32);
    mKnob->SetValue(1);
    EXPECT_EQ(mKnob->GetActiveLookIndex(), 63);
}

TEST_F(Knob, ALinearDragCoversTheRangeInSoManyPixels) {
    const std::string range = "LINEAR_GESTURE_FULL_RANGE";
    const struct {
        int frames;
        Texts createParams;
        PointI pull;
        Modifiers modifiers;
        double value;
    } cases[] = {
        {32, {}, {10, 0}, {}, 10.0 / 127},
        {100, {}, {4, -6}, {}, 10.0 / 99},
        {300, {}, {10, 0}, {}, 10.0 / 299},
        {32, {{range, "51"}}, {0, -10}, {}, 0.2},
        {32, {{range, "1"}}, {1, 0}, {}, 1},
        {32, {{"FINE_ADJUST_MULTIPLIER", "0"}}, {10, 0}, Modifier::Ctrl, 10.0 / 511},
        {32, {{"FINE_ADJUST_MULTIPLIER", "0.5"}}, {10, 0}, Modifier::Ctrl, 10.0 / 255},
        {32, {{"INITIAL_VALUE", "1"}}, {-4, 6}, {}, 117.0 / 127},
    };
    for (const auto& [frames, createParams, pull, modifiers, value] : cases) {
        ShowKnob(frames, createParams);
        Drag(kCenter, kCenter + pull, modifiers);
        EXPECT_DOUBLE_EQ(mKnob->GetValue(), value);
    }
}

TEST_F(Knob, AWaveringDiagonalDragKeepsItsDirection) {
    const struct {
        PointI first, second;
        int units;
    } cases[] = {
        {{10, 0}, {2, 3}, 12},     {{10, 0}, {-3, -2}, 12}, {{-10, 0}, {3, 2}, -12},
        {{-10, 0}, {-2, -3}, -12}, {{10, 0}, {3, 2}, 11},   {{10, 0}, {-2, 3}, 5},
    };
    ShowKnob(32, {{"LINEAR_GESTURE_FULL_RANGE", "101"}});
    for (const auto& [first, second, units] : cases) {
        mKnob->SetValue(0.5);
        Press(kCenter);
        MoveTo(kCenter + first);
        Release(kCenter + first + second);
        EXPECT_DOUBLE_EQ(mKnob->GetValue(), (50 + units) / 100.0);
    }
}

TEST_F(Knob, ARadialKnobTurnsToThePointerFromThePressOn) {
    ShowKnob(32, {{"RADIAL_GESTURE_START_ANGLE", "-135"}, {"RADIAL_GESTURE_END_ANGLE", "495"}});
    mLog.Watch(mKnob, {kNidValueChange, kNidValueChangeCapture});
    Press(kCenter + PointI(0, -20));
    EXPECT_EQ(mLog.Take(), (Lines{"knob NID_VALUE_CHANGE", "knob NID_VALUE_CHANGE_CAPTURE"}));
    EXPECT_DOUBLE_EQ(mKnob->GetValue(), 0.5);

    const std::pair<PointI, double> cases[] = {{{-50, 0}, 1.0 / 6}, {{0, 0}, 1.0 / 6}, {{20, 0}, 5.0 / 6},
                                               {{-1, 20}, 0},       {{0, 20}, 1},      {{10, 20}, 1}};
    for (const auto& [offset, value] : cases) {
        MoveTo(kCenter + offset);
        EXPECT_NEAR(mKnob->GetValue(), value, 1e-9) << offset.x << ", " << offset.y;
    }
}

TEST_F(Knob, ARadialKnobTurnsAroundTheMiddleOfItsLookWhereverItsClientAreaLies) {
    const std::string looks = R"(
        <Looks><Look Name='Sided'>
          <ClientPart Name='White' OffsetLeft='20' OffsetTop='0' OffsetRight='0' OffsetBottom='0'/>
          <NonClientPart Name='Red'/>
        </Look></Looks>
        <LookLists><LookList Name='Sided' NumLooks='1'><Look Name='Sided' Index='0'/></LookList></LookLists>)";
    const Texts sweep{{"RADIAL_GESTURE_START_ANGLE", "-135"}, {"RADIAL_GESTURE_END_ANGLE", "495"}};
    LoadSkin(MakeSkin({{"knob", At(0, 0, 60, 60), "Sided", "Framework.Knob", sweep}}, looks));
    const RCPtr<LControl> knob = Open(L"knob");
    ASSERT_NE(knob->GetClientRect().Center(), PointD(30, 30));
    Press({30, 10});
    EXPECT_DOUBLE_EQ(knob->GetValue(), 0.5);
}

TEST_F(Knob, ADoubleClickOrAClickWithCtrlRestoresADefaultValue) {
    ShowKnob(32, {{"INITIAL_VALUE", "1"}});
    DoubleClick(kCenter);
    mKnob->SetDefaultValue(0.25);
    Click(kCenter);
    EXPECT_EQ(mKnob->GetValue(), 1);
    Click(kCenter, MouseButton::Left, Modifier::Ctrl);
    EXPECT_EQ(mKnob->GetValue(), 0.25);
    mKnob->SetValue(1);
    DoubleClick(kCenter);
    EXPECT_EQ(mKnob->GetValue(), 0.25);
}

TEST_F(Knob, TheOverlaysShowTheFocusAndTheDisabledState) {
    LoadGallery();
    Show({.name = "main",
          .attributes = At(0, 0, 200, 100),
          .children = {{"knob", At(0, 0, 48, 48), "Knob", "Framework.Knob"}}});
    const auto knob = Find("knob");
    const auto pictureOf = [&](int look) {
        return knob->GetLook(look)->GetDescriptor()->clientPart->GetVisualPart()->GetBitmap();
    };
    const auto overlay = [&] {
        const RCPtr<LVisualPart>& part = knob->GetLook()->GetPicturePart();
        return part ? part->GetBitmap() : nullptr;
    };

    Drag(knob, {90, 24});
    EXPECT_EQ(overlay(), pictureOf(knob->GetLookCount() - 2));
    knob->SetEnabled(false);
    EXPECT_EQ(overlay(), pictureOf(knob->GetLookCount() - 1));
    knob->SetEnabled(true);
    ASSERT_TRUE(knob->HasFocus());
    EXPECT_EQ(overlay(), pictureOf(knob->GetLookCount() - 2));

    // A subscriber changes another condition while the focus leaves.
    mLog.On(knob, kNidValueChangeKeyUp, [&](const auto&) { knob->SetHoverHighlight(true); });
    SendKey(KeyCode::Pressed(VirtualKey::Right));
    knob->OnKillFocus();
    EXPECT_FALSE(overlay());
}

TEST_F(Knob, OnlyAFocusLossOutsideADragEndsARunOfKeys) {
    RegisterClass<ConditionsProbe<LKnob>>(L"Test.Knob");
    Show({.name = "main",
          .attributes = At(0, 0, 200, 100),
          .children = {{"knob", At(0, 0, 20, 20), "White", "Test.Knob"}}});
    const auto knob = Find<ConditionsProbe<LKnob>>("knob");
    knob->TakeFocus();
    mLog.Watch(knob, {kNidValueChangeKeyUp});
    SendKey(KeyCode::Pressed(VirtualKey::Right));

    const Conditions dragged = knob->GetConditions() | Condition::LeftDrag;
    const Conditions left = dragged.Without(Condition::HasFocus | Condition::LeftDrag);
    knob->OnConditionsChanged(LConditionsParam(dragged, left, {}));
    EXPECT_EQ(mLog.Take(), Lines{});
    knob->OnConditionsChanged(LConditionsParam(left | Condition::HasFocus, left, {}));
    EXPECT_EQ(mLog.Take(), Lines{"knob NID_VALUE_CHANGE_KEY_UP"});
}

TEST_F(Knob, AnOverlayWithFourNonClientPartsGivesThePictureOfTheLast) {
    const std::string looks = R"(
        <Part Name='Dot' Width='16' Height='16' ResizeType='Center' ImageFile='::dot.png' ImageLocX='0' ImageLocY='0'/>
        <Looks><Look Name='Overlay'>
          <ClientPart Name='White' OffsetLeft='0' OffsetTop='0' OffsetRight='0' OffsetBottom='0'/>
          <NonClientPart Name='Red'/><NonClientPart Name='Red'/><NonClientPart Name='Red'/><NonClientPart Name='Dot'/>
        </Look></Looks>
        <LookLists><LookList Name='Frames' NumLooks='3'>
          <Look Name='White' Index='0'/><Look Name='Overlay' Index='2'/>
        </LookList></LookLists>)";
    LoadSkin(MakeSkin({{"knob", At(0, 0, 16, 16), "Frames", "Framework.Knob"}}, looks));
    const RCPtr<LControl> knob = Open(L"knob");
    knob->TakeFocus();
    const RCPtr<LVisualPart> overlay = knob->GetLook(0)->GetPicturePart();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetBitmap(), knob->GetLook(2)->GetDescriptor()->nonClientParts[3]->GetVisualPart()->GetBitmap());
}

} // namespace
} // namespace Orn::Testing
