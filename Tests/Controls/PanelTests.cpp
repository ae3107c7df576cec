#include "ornframework/Controls/Panel.h"

#include "Tests/Support/Toolkit/TestScrollBars.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Notification/NotificationCenter.h"

namespace Orn::Testing {
namespace {

SkinControl Field(const char* name, const char* attributes = "") {
    return {name, At(0, 0, 20, 20) + attributes};
}

SkinControl Label(const char* name) {
    return {name, At(0, 0, 20, 20), "Lights", "Framework.Label"};
}

SkinControl Panel(const char* name, std::vector<SkinControl> children) {
    return {name, At(0, 0, 200, 200), "White", "Framework.Panel", {}, std::move(children)};
}

class PanelTest : public ToolkitFixture {
protected:
    std::string Tab(int times, Modifiers modifiers = {}) {
        std::string visited;
        while (times-- > 0) {
            PressKey(VirtualKey::Tab, modifiers);
            visited += GetFocusName();
        }
        return visited;
    }
};

TEST_F(PanelTest, NestedPanelsMakeOneTabSequenceThatWrapsAtTheTop) {
    Show(Panel("main", {Field("a"), Label("label"),
                        Panel("outer", {Field("d", "TabStop='1'"), Field("hidden", "IsVisible='False'"),
                                        Panel("inner", {Field("b"), Field("c")})}),
                        Field("e")}));
    EXPECT_EQ(Tab(6), "bcdeab");
    EXPECT_EQ(Tab(6, Modifier::Shift), "aedcba");
    EXPECT_EQ(Tab(1), "b");
    EXPECT_EQ(Tab(1, Modifier::Ctrl), "b");
}

TEST_F(PanelTest, TabFromAHiddenControlAmongUnfocusableOnesComesToAnEnd) {
    Show(Panel("main", {Field("hidden", "IsVisible='False'"), Label("one"), Label("two")}));
    const auto tab = LKeyParam::Create(KeyCode::Pressed(VirtualKey::Tab), true);
    tab->AppendToPath(Find("hidden").Get());
    GetRoot()->HandleTabKey(tab);
    EXPECT_EQ(GetFocusName(), "main");
}

TEST_F(PanelTest, AKeyClimbsOutOfItsPanelAndIntoOthersUntilOneControlTakesIt) {
    const SkinControl bar = MakeScrollBar("bar", Axis::Y, At(0, 0, kBarThickness, 100));
    Show(Panel("main", {Panel("left", {Field("a")}), Panel("middle", {bar}), Panel("right", {bar})}));
    PressKey(VirtualKey::End);
    EXPECT_EQ(Find("middle/bar")->GetValue() + Find("right/bar")->GetValue(), 1);
}

TEST_F(PanelTest, AKeyThatNobodyTakesEndsAtTheApplicationsHotKeys) {
    Show(Panel("main", {Panel("inner", {Field("a")})}));
    mHost.GetHotKeyManager().BindShortcut(KeyCode::Pressed(VirtualKey::F4), kNidAppExitReq);
    mLog.Watch(GetApplicationNotificationCenter(), {kNidAppExitReq});
    PressKey(VirtualKey::F4);
    Idle();
    EXPECT_EQ(mLog.Take().size(), 1u);
}

TEST_F(PanelTest, ALabelShowsThatItsPanelIsDisabled) {
    Show(Panel("main", {Panel("group", {Label("label")})}));
    Find("group")->SetEnabled(false);
    EXPECT_EQ(GetColorAt(Find("group/label")), kGreen);
    Find("group")->SetEnabled(true);
    EXPECT_EQ(GetColorAt(Find("group/label")), kRed);
}

} // namespace
} // namespace Orn::Testing
