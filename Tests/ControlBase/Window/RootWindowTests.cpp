#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Window/WindowContent.h"
#include "ornframework/System/GlobalHotKeyManager.h"

namespace Orn::Testing {
namespace {

NotificationLog::Lines gEvents;

/// Logs what only the root window asks of a control. Its text is its tool tip.
class LWitness : public LControl, public ICloseRequestHandler {
public:
    using LControl::LControl;

    String GetToolTipText() const override { return GetText(); }
    void UpdateToolTip(bool show) override { Write(show ? "shows tip" : "hides tip"); }
    void OnCloseRequest() override { Write("close request"); }

    Result PreviewKey(const RCPtr<LKeyParam>& key) override {
        Write(std::string("key ") + static_cast<char>(key->GetKey().GetCharacter()));
        return kEventConsumed;
    }

    Result OnWheelVertical(const RCPtr<LMouseWheelParam>&) override {
        Write("wheel");
        return kEventPassedOn;
    }

protected:
    Result OnCreated() override {
        SetNotFocusable(false);
        return kOk;
    }

private:
    void Write(const std::string& event) const { gEvents.push_back(GetName().ToNarrow().GetText() + (" " + event)); }
};

class RootWindow : public ToolkitFixture {
protected:
    RootWindow() {
        RegisterClass<LWitness>(L"Witness");
        LoadStrings("Test|main", {{"GHK.NID_PING", "Ctrl+VKEY_P"}});
        const SkinControl inner{"inner", At(5, 5, 20, 20), "Blue", "Witness", {{"USE_PARENT_TOOLTIP", "True"}}};
        Show({.name = "main",
              .attributes = At(0, 0, 200, 100) + R"(XMinSizeAbs="150" XMaxSizeAbs="300")",
              .children = {{"left", At(10, 10, 50, 50), "Red", "Witness"},
                           {"right", At(100, 10, 50, 50), "Green", "Witness", {}, {inner}}}},
             {{"dialog", At(0, 0, 80, 40), "Red", "Witness"}});
        TakeEvents();
    }

    static Lines TakeEvents() { return std::exchange(gEvents, {}); }
};

TEST_F(RootWindow, OnlyTheCaptureControlGetsAReleaseOrIsHovered) {
    for (const wchar_t* name : {L"left", L"right"})
        mLog.Watch(Find(name), {kNidMouseUp});
    Release(Find("left"));
    EXPECT_EQ(mLog.Take(), Lines{});

    Press(Find("left"));
    MoveTo({140, 50});
    EXPECT_FALSE(GetRootWindow()->GetHoverControl());
    Release({140, 50});
    EXPECT_EQ(mLog.Take(), Lines{"left NID_MOUSE_UP"});
    EXPECT_EQ(mLog.GetLastParameter<LMouseButtonParam>()->GetPoint(), PointI(130, 40));
    EXPECT_EQ(GetRootWindow()->GetHoverControl(), Find("right"));
}

TEST_F(RootWindow, TakingTheCaptureEndsTheEarlierOneEvenOfTheSameControl) {
    Press(Find("left"));
    EXPECT_EQ(GetRootWindow()->SetCapture(nullptr), kInvalidArgument);
    EXPECT_TRUE(Find("left")->IsCaptured());

    EXPECT_EQ(GetRootWindow()->SetCapture(GetRootWindow()->GetCaptureControl()), kOk);
    EXPECT_FALSE(Find("left")->IsCaptured());
    EXPECT_EQ(GetRootWindow()->GetCaptureControl(), Find("left"));
}

TEST_F(RootWindow, ADoubleClickMarksItsPressAndItsReleaseAndNothingLater) {
    std::string marks;
    for (const NotificationId id : {kNidMouseDown, kNidMouseUp}) {
        mLog.On(Find("left"), id, [&](const RCPtr<LNotification>& notification) {
            marks += notification->GetParameterAs<LMouseButtonParam>()->IsDoubleClick() ? 'D' : '-';
        });
    }
    DoubleClick(Find("left"));
    Click(Find("left"));
    EXPECT_EQ(marks, "--DD--");
}

TEST_F(RootWindow, AToolTipBelongsToTheNearestControlWithATextAndHidesOnInput) {
    Find("right")->SetText(L"Tip");
    MoveTo(Find("left"));
    EXPECT_EQ(TakeEvents(), Lines{});

    MoveTo(Find("right/inner"));
    MoveTo({140, 50});
    EXPECT_EQ(TakeEvents(), Lines{"right shows tip"});

    Type(L"a");
    EXPECT_EQ(TakeEvents(), (Lines{"right hides tip", "left key a"}));

    Find("left")->SetText(L"Other");
    MoveTo(Find("left"));
    EXPECT_EQ(TakeEvents(), (Lines{"right hides tip", "left shows tip"}));
}

TEST_F(RootWindow, AWheelStepThatNobodyUsesGoesToTheFocusedControl) {
    TurnWheel({140, 50}, WheelDirection::Up);
    EXPECT_EQ(TakeEvents(), (Lines{"right wheel", "left wheel"}));
}

TEST_F(RootWindow, AnInactiveWindowIgnoresThePointerAndGetsItsFocusBackLater) {
    const RCPtr<LRootWindow> main = GetRootWindow();
    const RCPtr<LControl> inner = Find("right/inner");
    Click(inner);
    Open(L"dialog");
    EXPECT_FALSE(inner->HasFocus());

    main->DispatchMouseMove({20, 20}, {});
    main->DispatchMouseButton(ButtonEvent::Down, MouseButton::Left, {}, {20, 20});
    main->DispatchMouseWheel({20, 20}, {}, WheelDirection::Up);
    EXPECT_FALSE(main->GetHoverControl());
    EXPECT_EQ(TakeEvents(), Lines{});

    main->GetOSServices()->SetFocus();
    EXPECT_TRUE(inner->HasFocus());
}

TEST_F(RootWindow, TheFocusComesBackElsewhereWhenItsHolderWasDisabledMeanwhile) {
    const RCPtr<LRootWindow> main = GetRootWindow();
    const RCPtr<LControl> holder = main->GetFocusedControl();
    Open(L"dialog");
    holder->SetEnabled(false);

    main->GetOSServices()->SetFocus();
    EXPECT_EQ(GetFocusName(), "inner");
}

TEST_F(RootWindow, QueuedKeysAndTheEndOfTheModalLoopWaitForTheIdlePass) {
    for (const wchar_t character : {L'a', L'b'})
        GetRootWindow()->QueueKey(LKeyParam::Create(KeyCode(character), true));
    FakeWindow& window = GetWindow();
    GetRootWindow()->EndModalLoop(3);
    GetRootWindow()->EndModalLoop(4);
    EXPECT_EQ(TakeEvents(), Lines{});
    EXPECT_EQ(window.GetModalResult(), std::nullopt);

    Idle();
    EXPECT_EQ(TakeEvents(), (Lines{"left key a", "left key b"}));
    EXPECT_EQ(window.GetModalResult(), 4);
}

TEST_F(RootWindow, ACloseRequestIsLeftToARootControlThatHandlesIt) {
    Open(L"dialog");
    GetRootWindow()->RequestClose();
    Idle();
    EXPECT_EQ(TakeEvents(), Lines{"dialog close request"});
    EXPECT_EQ(GetWindow().GetModalResult(), std::nullopt);
}

TEST_F(RootWindow, AWantedSizeIsHeldWithinTheRootControlsLimitsAndAboveZero) {
    const std::pair<SizeI, SizeI> cases[] = {{{160, 70}, {160, 70}}, {{20, 0}, {150, 1}}, {{999, 70}, {300, 70}}};
    for (const auto& [wanted, allowed] : cases) {
        SizeI size = wanted;
        EXPECT_EQ(GetRootWindow()->UpdateLayout(size), wanted != allowed);
        EXPECT_EQ(size, allowed);
    }
}

TEST_F(RootWindow, OnlyWhatLiesInTheWindowBecomesDirty) {
    Paint();
    GetRootWindow()->Invalidate({200, 0, 10, 10});
    EXPECT_TRUE(Paint().IsEmpty());

    GetRootWindow()->Invalidate({190, -5, 50, 10});
    const LRegion dirty = Paint();
    ASSERT_EQ(dirty.GetRectCount(), 1);
    EXPECT_EQ(dirty.begin()->ToRect(), RectI(190, 0, 10, 5));
}

TEST_F(RootWindow, ANewRootControlReplacesTheOldWithItsFocusAndHotKeys) {
    const RCPtr<LControl> old = GetRoot();
    const LGlobalHotKeyManager& hotKeys = GetRootWindow()->GetHotKeyManager();
    EXPECT_TRUE(hotKeys.HasAnyShortcut());

    GetRootWindow()->CreateRootControl(L"dialog");
    EXPECT_FALSE(old->GetRootWindowPtr());
    EXPECT_FALSE(hotKeys.HasAnyShortcut());
    EXPECT_EQ(GetFocusName(), "dialog");
    EXPECT_EQ(GetColorAt({1, 1}), kRed);

    GetRootWindow()->CreateRootControl(L"unknown");
    EXPECT_FALSE(GetRoot());
}

} // namespace
} // namespace Orn::Testing
