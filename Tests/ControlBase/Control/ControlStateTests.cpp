#include "Tests/Support/Toolkit/InputFixture.h"

#include <cmath>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;

class ControlState : public InputFixture {
protected:
    const RCPtr<LProbe> mPanel = Add(mRoot, L"panel", {0, 0, 100, 100});
    const RCPtr<LProbe> mFirst = Add(mPanel, L"first", {0, 0, 100, 20});
    const RCPtr<LProbe> mSecond = Add(mPanel, L"second", {0, 20, 100, 20});
};

TEST_F(ControlState, HidingAParentIsReportedOnceByEveryDescendantThatShowed) {
    const RCPtr<LProbe> hidden = Add(mPanel, L"hidden", {0, 40, 100, 20});
    hidden->SetVisible(false);
    Add(mRoot, L"outside", {200, 0, 20, 20})->TakeFocus();
    for (const RCPtr<LProbe>& control : {mPanel, mFirst, mSecond, hidden})
        mLog.Watch(control, {kNidVisibilityConditionChange});

    EXPECT_FALSE(mPanel->SetVisible(false));
    mFirst->UpdateConditions();
    EXPECT_FALSE(hidden->SetVisible(true));

    EXPECT_THAT(mLog.Take(),
                ElementsAre("panel NID_VISIBLITY_CONDITION_CHANGE", "second NID_VISIBLITY_CONDITION_CHANGE",
                            "first NID_VISIBLITY_CONDITION_CHANGE"));
}

TEST_F(ControlState, DisablingTheFocusedControlReportsBothChangesInOneUpdate) {
    mFirst->TakeFocus();
    mLog.Watch(mFirst, {kNidEnabledConditionChange, kNidHasFocusConditionChange, kNidConditionChange});
    mFirst->SetEnabled(false);
    EXPECT_THAT(mLog.Take(), ElementsAre("first NID_CONDITION_CHANGE", "first NID_HAS_FOCUS_CONDITION_CHANGE",
                                         "first NID_ENABLED_CONDITION_CHANGE"));
    EXPECT_TRUE(mSecond->HasFocus());
}

TEST_F(ControlState, TheHighlightAndThePointerShareOneHoverCondition) {
    mLog.Watch(mFirst, {kNidHoverConditionChange});
    MoveTo({5, 5});
    mFirst->SetHoverHighlight(true);
    MoveTo({5, 25});
    EXPECT_EQ(mLog.Take().size(), 1u);
    mFirst->SetHoverHighlight(false);
    EXPECT_EQ(mLog.Take().size(), 1u);
}

TEST_F(ControlState, AnUpdateInsideAnUpdateDoesNotSwallowTheOuterOne) {
    mLog.Watch(mPanel, {kNidEnabledConditionChange, kNidHoverConditionChange});
    mLog.Watch(mSecond, {kNidEnabledConditionChange});
    mRoot->OnKillFocus();
    mLog.On(mPanel, kNidConditionChange, [&](const auto&) { mPanel->SetHoverHighlight(true); });

    mPanel->SetEnabled(false);

    EXPECT_THAT(mLog.Take(), ElementsAre("panel NID_HOVER_CONDITION_CHANGE", "panel NID_ENABLED_CONDITION_CHANGE",
                                         "second NID_ENABLED_CONDITION_CHANGE"));
}

TEST_F(ControlState, AHookKeepsItsChangeWhileItSetsOffAnother) {
    struct LDimming : LControl {
        using LControl::LControl;
        void OnConditionsChanged(const LConditionsParam& change) override {
            SetHoverHighlight(!IsEnabled());
            heardOfDisabling |= change.GetLost().Has(Condition::Enabled);
        }
        bool heardOfDisabling = false;
    };
    RegisterClass<LDimming>(L"Dimming");
    const RCPtr<LDimming> control(Show({.name = "main", .className = "Dimming"}));
    control->SetEnabled(false);
    EXPECT_TRUE(control->heardOfDisabling);
}

TEST_F(ControlState, TheValueIsClampedAndReportedInItsRangeWhenItChanges) {
    std::vector<double> reported;
    mLog.On(mFirst, kNidValueChange, [&](const RCPtr<LNotification>& change) {
        reported.push_back(change->GetParameterAs<LValueParam>()->GetScaledValue());
    });
    mFirst->SetValueRange(10, 1000);
    for (const double value : {0.5, 1.7, 3.0, -0.2, std::nan("")})
        mFirst->SetValue(value);

    EXPECT_EQ(mFirst->SetValueRange(10, 1000, ValueScale::Logarithmic), kOk);
    EXPECT_EQ(mFirst->SetValueRange(0, 100, ValueScale::Logarithmic), kInvalidArgument);
    EXPECT_EQ(mFirst->SetValueRange(10, 100, ValueScale{2}), kInvalidArgument);
    mFirst->SetValue(0.5);

    EXPECT_THAT(reported, ElementsAre(505, 1000, 10, testing::DoubleEq(100)));
}

TEST_F(ControlState, RangeValuesAreClampedBeforeTheyAreNormalised) {
    const struct {
        ValueRange range;
        double value;
        double expected;
    } cases[] = {
        {{10, 1000, ValueScale::Logarithmic}, 100, 0.5}, {{10, 1000, ValueScale::Logarithmic}, -5, 0},
        {{100, 0, ValueScale::Linear}, 25, 0.75},        {{100, 0, ValueScale::Linear}, -25, 1},
        {{50, 50, ValueScale::Linear}, 70, 0},
    };
    for (const auto& [range, value, expected] : cases) {
        mFirst->SetValueRange(range.minimum, range.maximum, range.scale);
        EXPECT_DOUBLE_EQ(mFirst->ValueToNormalized(value), expected) << value;
    }
}

TEST_F(ControlState, TheScrollOffsetIsRoundedAndReportedAfterDockedChildrenHaveMoved) {
    mSecond->SetPlacement(Axis::Y, {.absolute = 20, .isDocked = true}, {.absolute = 20});
    std::vector<double> dockedPositions;
    mLog.On(mPanel, kNidScrollOffsetChange, [&](const auto&) { dockedPositions.push_back(mSecond->GetPosition().y); });

    EXPECT_EQ(mPanel->SetScrollOffset({10.5, -2.5}), PointD(11, -3));
    mPanel->SetScrollOffset({11.2, -3.4});

    EXPECT_THAT(dockedPositions, ElementsAre(17));
}

TEST_F(ControlState, TheHoverFollowsContentThatScrollsUnderThePointer) {
    MoveTo({5, 5});
    mPanel->SetScrollOffset({0, 20});
    EXPECT_FALSE(mFirst->IsPointerOver());
    EXPECT_TRUE(mSecond->IsPointerOver());
}

} // namespace
} // namespace Orn::Testing
