#include "ornframework/Controls/ComboSlider.h"

#include "Tests/Support/Toolkit/SliderSkin.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"

namespace Orn::Testing {
namespace {

/// The panel is 110 wide, and its skin puts it 5 to the right of the face.
class ComboSlider : public ToolkitFixture {
protected:
    void ShowCombo(int x = 0, int windowWidth = 300) {
        const SkinControl panel{.name = "dropDownPanel",
                                .attributes = At(5, 20, 110, 10) + R"(ClipToParent="False")",
                                .className = "Framework.Panel",
                                .children = {MakeSlider("slider", Filling(), {0, 0}, {100, 0})}};
        const SkinControl combo{
            "combo", At(x, 0, 40, 20), "States", "Framework.ComboSlider", {{"INITIAL_VALUE", "0.5"}}, {panel}};
        Show({.name = "main",
              .attributes = At(0, 0, windowWidth, 100),
              .children = {combo, {"other", At(0, 60, 20, 20)}}});
        mCombo = Find<LComboSlider>("combo");
    }

    RCPtr<LControl> GetThumb() const { return Find("combo/dropDownPanel/slider/thumb"); }

    RCPtr<LComboSlider> mCombo;
};

TEST_F(ComboSlider, FaceAndSliderShowTheValueFromTheStart) {
    ShowCombo();
    EXPECT_EQ(GetThumb()->GetPosition().x, 50);
    EXPECT_EQ(mCombo->GetText(), L"0");
    mCombo->SetValueRange(20, 20000, ValueScale::Logarithmic);
    EXPECT_EQ(mCombo->GetText(), L"632");

    mLog.Watch(mCombo, {kNidValueChange});
    EXPECT_EQ(mCombo->SetValue(2), 1);
    EXPECT_EQ(mLog.Take(), Lines{"combo NID_VALUE_CHANGE"});
    EXPECT_EQ(mCombo->GetText(), L"20000");
    EXPECT_EQ(GetThumb()->GetPosition().x, 100);
}

TEST_F(ComboSlider, TheOpenSliderChangesTheValueByPointerAndKeys) {
    ShowCombo();
    mCombo->SetValueRange(0, 1270);
    mLog.Watch(mCombo, {kNidValueChange});
    Click(mCombo);
    PressKey(VirtualKey::Right);
    EXPECT_EQ(mCombo->GetText(), L"645");

    Drag(GetThumb(), {30, 25});
    EXPECT_EQ(mLog.Take(), Lines(2, "combo NID_VALUE_CHANGE"));
    EXPECT_DOUBLE_EQ(mLog.GetLastParameter<LValueParam>()->GetValue(), 0.2);
    EXPECT_EQ(mCombo->GetText(), L"254");
    EXPECT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 4);
}

TEST_F(ComboSlider, APressOnTheFaceOrElsewhereAndTabCloseThePanel) {
    ShowCombo();
    const std::pair<std::function<void()>, int> closers[] = {
        {[&] { Click(mCombo); }, 3}, {[&] { Click(Find("other")); }, 0}, {[&] { PressKey(VirtualKey::Tab); }, 2}};
    for (const auto& [close, look] : closers) {
        Click(mCombo);
        EXPECT_TRUE(mCombo->IsDropDownOpen());
        EXPECT_EQ(mCombo->GetActiveLookIndex(), 5);
        close();
        EXPECT_FALSE(mCombo->IsDropDownOpen());
        EXPECT_EQ(mCombo->GetActiveLookIndex(), look);
    }
}

TEST_F(ComboSlider, ThePanelStaysInsideTheWindow) {
    for (const auto& [x, windowWidth, left] : {std::tuple(100, 300, 105), {250, 300, 190}, {30, 80, 0}}) {
        ShowCombo(x, windowWidth);
        Click(mCombo);
        EXPECT_EQ(Find("combo/dropDownPanel")->GetWindowPosition().x, left);
    }
}

TEST_F(ComboSlider, WithoutAPanelItOnlyShowsItsValue) {
    const RCPtr<LComboSlider> combo(
        Show({"combo", At(0, 0, 40, 20), "States", "Framework.ComboSlider", {{"INITIAL_VALUE", "0.5"}}}));
    combo->SetValueRange(0, 10);
    EXPECT_EQ(combo->ShowDropDown(true), kFailure);
    EXPECT_EQ(combo->GetText(), L"5");
}

} // namespace
} // namespace Orn::Testing
