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

SkinControl PanelSkin(const char* name, std::vector<SkinControl> children) {
    return {name, At(0, 0, 200, 200), "White", "Framework.Panel", {}, std::move(children)};
}

using Panel = ToolkitFixture;

TEST_F(Panel, NestedPanelsMakeOneTabSequenceThatWrapsAtTheTop) {
    Show(PanelSkin("main", {Field("a"), Label("label"),
                            PanelSkin("outer", {Field("d", "TabStop='1'"), Field("hidden", "IsVisible='False'"),
                                                PanelSkin("inner", {Field("b"), Field("c")})}),
                            Field("e")}));
    EXPECT_EQ(PressTab(6), "bcdeab");
    EXPECT_EQ(PressTab(6, Modifier::Shift), "aedcba");
    EXPECT_EQ(PressTab(1), "b");
    EXPECT_EQ(PressTab(1, Modifier::Ctrl), "b");
}

TEST_F(Panel, TabFromAHiddenControlAmongUnfocusableOnesComesToAnEnd) {
    Show(PanelSkin("main", {Field("hidden", "IsVisible='False'"), Label("one"), Label("two")}));
    const auto tab = LKeyParam::Create(KeyCode::Pressed(VirtualKey::Tab), true);
    tab->AppendToPath(Find("hidden").Get());
    GetRoot()->HandleTabKey(tab);
    EXPECT_EQ(GetFocusName(), "main");
}

TEST_F(Panel, AKeyClimbsOutOfItsPanelAndIntoOthersUntilOneControlTakesIt) {
    const SkinControl bar = MakeScrollBar("bar", Axis::Y, At(0, 0, kBarThickness, 100));
    Show(PanelSkin("main", {PanelSkin("left", {Field("a")}), PanelSkin("middle", {bar}), PanelSkin("right", {bar})}));
    PressKey(VirtualKey::End);
    EXPECT_EQ(Find("middle/bar")->GetValue() + Find("right/bar")->GetValue(), 1);
}

TEST_F(Panel, AKeyThatNobodyTakesEndsAtTheWindowsHotKeysAndThenAtTheApplications) {
    Show(PanelSkin("main", {PanelSkin("inner", {Field("a")})}));
    const KeyCode exit = KeyCode::Pressed(VirtualKey::F4);
    std::string heard;
    mLog.On(GetRootWindow(), kNidAppExitReq, [&](const auto&) { heard += "window "; });
    mLog.On(GetApplicationNotificationCenter(), kNidAppExitReq, [&](const auto&) { heard += "application "; });

    mHost.GetHotKeyManager().BindShortcut(exit, kNidAppExitReq);
    PressKey(VirtualKey::F4);
    Idle();
    GetRootWindow()->GetHotKeyManager().BindShortcut(exit, kNidAppExitReq);
    PressKey(VirtualKey::F4);
    Idle();
    EXPECT_EQ(heard, "application window ");
}

TEST_F(Panel, ALabelShowsThatItsPanelIsDisabled) {
    Show(PanelSkin("main", {PanelSkin("group", {Label("label")})}));
    Find("group")->SetEnabled(false);
    EXPECT_EQ(GetColorAt(Find("group/label")), kGreen);
    Find("group")->SetEnabled(true);
    EXPECT_EQ(GetColorAt(Find("group/label")), kRed);
}

} // namespace
} // namespace Orn::Testing
