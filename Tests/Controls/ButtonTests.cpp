#include "ornframework/Controls/Button.h"

#include "Tests/Support/Toolkit/ToolkitFixture.h"

namespace Orn::Testing {
namespace {

constexpr PointI kOutside{190, 90};

class Button : public ToolkitFixture {
protected:
    Button() {
        const Texts toggle{{"AUTO_VALUE_SET", "True"}};
        const Texts radio{{"AUTO_VALUE_SET", "true"}, {"IS_RADIO", " TRUE "}};
        const auto button = [](const char* name, int x, const Texts& params) {
            return SkinControl{name, At(x, 0, 40, 20), "States", "Framework.Button", params};
        };
        LoadStrings("Framework.Control|push", {{"LHK.NID_SIMULATE_CLICK", "VKEY_F4"}});
        Show({.name = "main",
              .attributes = At(0, 0, 200, 100),
              .children = {button("toggle", 0, toggle), button("push", 40, {}), button("radio1", 80, radio),
                           button("radio2", 120, radio)}});
        mButton = Find<LButton>("push");
        Find("toggle")->TakeFocus();
        mLog.Watch(mButton, {kNidLeftClick, kNidButtonAutoRepeat});
    }

    bool IsChecked(const String& name) const { return Find<LButton>(name)->IsChecked(); }
    bool IsIdling() const { return GetRootWindow()->IsClientRegistered(mButton); }

    const Lines kClick{"push NID_LEFT_CLICK"};
    const Lines kRepeat{"push NID_BUTTON_AUTOREPEAT"};
    RCPtr<LButton> mButton;
};

TEST_F(Button, TheLookFollowsPointerFocusAndState) {
    for (const int first : {0, 7}) {
        mButton->SetChecked(first != 0);
        std::vector<int> looks;
        const auto note = [&] { looks.push_back(mButton->GetActiveLookIndex() - first); };

        note();
        MoveTo(mButton), note();
        Press(mButton), note();
        MoveTo(kOutside), note();
        MoveTo(mButton), note();
        Release(mButton), note();
        MoveTo(kOutside), note();
        mButton->SetNotFocusable(true);
        Press(mButton), note();
        Release(kOutside);
        GetRoot()->SetEnabled(false), note();
        EXPECT_EQ(looks, (std::vector{0, 1, 5, 4, 5, 4, 3, 2, 6}));
        EXPECT_EQ(mLog.Take(), kClick);

        GetRoot()->SetEnabled(true);
        mButton->SetNotFocusable(false);
        Find("toggle")->TakeFocus();
    }
}

TEST_F(Button, AToggleHasFlippedByTheTimeItsClickIsHeard) {
    std::vector<bool> heard;
    mLog.On(Find("toggle"), kNidLeftClick, [&](auto) { heard.push_back(IsChecked("toggle")); });
    Click(Find("toggle"));
    Click(Find("toggle"));
    Click(mButton);
    EXPECT_EQ(heard, (std::vector{true, false}));
    EXPECT_FALSE(mButton->IsChecked());
}

TEST_F(Button, ARadioButtonStaysCheckedAndUnchecksOnlyOtherRadioButtons) {
    for (const char* name : {"toggle", "radio1", "radio1"})
        Click(Find(name));
    EXPECT_TRUE(IsChecked("radio1"));
    EXPECT_TRUE(Find<LButton>("radio2")->SetChecked(true));
    EXPECT_FALSE(IsChecked("radio1"));
    EXPECT_TRUE(IsChecked("toggle"));
}

TEST_F(Button, AHeldButtonRepeatsAfterADelayAndOnlyWhileThePointerIsOnIt) {
    mButton->SetAutoRepeat(true);
    Press(mButton);
    EXPECT_EQ(mLog.Take(), kRepeat);
    Wait(280);
    MoveTo(kOutside);
    Wait(1000);
    MoveTo(mButton);
    Wait(10);
    EXPECT_EQ(mLog.Take(), Lines{});
    Wait(30);
    EXPECT_EQ(mLog.Take(), kRepeat);
    Wait(110);
    EXPECT_EQ(mLog.Take(), kRepeat);

    Release(mButton);
    Wait(500);
    EXPECT_EQ(mLog.Take(), kClick);
    EXPECT_FALSE(IsIdling());
}

TEST_F(Button, ItsShortcutOrEnterPressesItForAMomentAndThenClicksIt) {
    for (const VirtualKey key : {VirtualKey::F4, VirtualKey::Return}) {
        PressKey(key);
        Wait(140);
        EXPECT_EQ(mButton->GetActiveLookIndex(), 2);
        EXPECT_EQ(mLog.Take(), Lines{});
        Wait(20);
        EXPECT_EQ(mButton->GetActiveLookIndex(), 3);
        EXPECT_EQ(mLog.Take(), kClick);
    }
    PressKey(VirtualKey::Return, Modifier::Shift);
    mButton->SetEnabled(false);
    SendNotificationToReceiver(mButton, kNidSimulateClick, nullptr);
    Wait(200);
    EXPECT_EQ(mLog.Take(), Lines{});
}

TEST_F(Button, OverlappingClicksAllCountAndLeaveNoIdleProcessingBehind) {
    mButton->SimulateClick();
    mButton->SimulateClick();
    EXPECT_EQ(mLog.Take(), kClick);
    EXPECT_TRUE(IsIdling());
    Wait(200);
    EXPECT_EQ(mLog.Take(), kClick);
    EXPECT_FALSE(IsIdling());

    mButton->SetAutoRepeat(true);
    Press(mButton);
    mButton->SimulateClick();
    Release(mButton);
    Wait(200);
    EXPECT_FALSE(IsIdling());
}

TEST_F(Button, AClickThatIsCutShortDoesNotComeAgainFromADialogThatItOpens) {
    int clicks = 0;
    mLog.On(mButton, kNidLeftClick, [&](auto) {
        if (++clicks == 1)
            Wait(200);
    });
    mButton->SimulateClick();
    mButton->SimulateClick();
    Wait(200);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Button, AClickThroughButtonIsNotHitAndKeepsItsLook) {
    mButton->SetClickThrough(true);
    mButton->SetChecked(true);
    Click(mButton);
    EXPECT_EQ(GetRootWindow()->GetHoverControl(), GetRoot());
    EXPECT_EQ(mButton->GetActiveLookIndex(), 0);
}

TEST_F(Button, ASubscriberMayDestroyItWhileItRepeatsOrClicks) {
    mButton->SetAutoRepeat(true);
    mLog.On(mButton, kNidButtonAutoRepeat, [&](auto) { std::exchange(mButton, nullptr)->Destroy(); });
    mButton->SimulateClick();
    Wait(500);
    EXPECT_EQ(GetRoot()->GetChildByName(L"push"), nullptr);
}

TEST_F(Button, ATextThatIsCutOffIsItsToolTip) {
    mButton->SetText(L"Go");
    Paint();
    EXPECT_EQ(mButton->GetToolTipText(), L"");
    mButton->SetText(L"Go on and on");
    Paint();
    EXPECT_EQ(mButton->GetToolTipText(), L"Go on and on");
}

} // namespace
} // namespace Orn::Testing
