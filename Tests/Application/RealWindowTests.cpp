#include "Tests/Application/SampleSkin.h"
#include "Tests/Support/Application/RealWindowFixture.h"
#include "Tests/Support/Core/NotificationFixture.h"
#include "Tests/Support/Toolkit/NotificationLog.h"
#include "ornframework/ControlBase/Window/BusyScope.h"
#include "ornframework/ControlBase/Window/WindowContent.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/System/Win32.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Log = std::vector<String>;
Log* gLog = nullptr;

constexpr NotificationId kNidPang{L"NID_PANG"};

/// Takes the focus, and logs the input that reaches it.
class LProbe : public LControl, public IStatusLine {
public:
    using LControl::LControl;

    Result PreviewKey(const RCPtr<LKeyParam>& param) override {
        const KeyCode& key = param->GetKey();
        if (key.IsCharacter())
            Write(String::Format(L"char %c", key.GetCharacter()));
        else if (key.GetVirtualKey() == VirtualKey::Down)
            Write(String::Format(L"key %08x sides %x repeat %d", key.GetCode(), key.GetSides(), key.IsRepeat()));
        return kEventPassedOn;
    }

    Result OnWheelVertical(const RCPtr<LMouseWheelParam>& param) override { return OnWheelHorizontal(param); }
    Result OnWheelHorizontal(const RCPtr<LMouseWheelParam>& param) override {
        return Write(String::Format(L"wheel %d", param->GetDirection()));
    }

    Result PostStatusText(const String& text) override { return Write(L"posted " + text); }
    Result ProcessStatusQueue(const String& text) override { return Write(L"shown " + text); }
    String GetText() const override { return L"Ready"; }

protected:
    Result OnCreated() override {
        SetNotFocusable(false);
        return kOk;
    }

    void OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) override {
        Write((param->IsDoubleClick() ? L"double click " : L"click ") + param->LPointParam::ToString());
    }

    void OnRightClickHook(const RCPtr<LMouseButtonParam>&) override { Write(L"right click"); }

    void OnConditionsChanged(const LConditionsParam& change) override {
        if (GetParent())
            SetActiveLook(change.GetConditions().Has(Condition::Hover) ? 1 : 0);
    }

private:
    Result Write(const String& event) const {
        gLog->push_back(GetName() + L": " + event);
        return kOk;
    }
};

class RealWindow : public RealWindowFixture {
protected:
    RealWindow() { GetFactory().RegisterControlClass(L"Framework.Control", &LControl::Create<LProbe>); }

    void SetUp() override {
        LoadStrings("Test|mainControl", {{"LABEL", "Sample"}, {"GHK.NID_PING", "Ctrl+VKEY_P"}});
        LoadStrings("Framework.Control|first", {{"LABEL", "First"}});
        LoadStrings("Framework.Control|second", {{"LABEL", "Second"}});
        LoadStrings("Framework", {{"GHK_WIN.NID_PONG", "Ctrl+VKEY_Q"}, {"GHK.NID_PANG", "Ctrl+VKEY_R"}});
        // The first set is for dense screens. In the second a tile is red, and green in its second look.
        GetFactory().ParseXml(DocumentKind::Skins, MakeSampleSkin("Blue"));
        ShowSkin(MakeSampleSkin("Lights"));
    }

    void LoadStrings(const std::string& tableId, const Texts& strings) {
        GetFactory().ParseXml(DocumentKind::StringTables, MakeStringTable(tableId, strings));
    }

    Log TakeLog() { return std::exchange(mLog, {}); }

    RCPtr<LControl> CreateOther() const { return GetFactory().CreateControlByName(L"other", nullptr); }

    void On(const RCPtr<LNotificationDistributor>& sender, NotificationId id, const std::function<void()>& action) {
        mSubscriptions.On(sender, id, [action](const RCPtr<LNotification>&) { action(); });
    }

    NotificationLog mSubscriptions;
    Log mLog;
    ScopedValue<Log*> mCurrentLog{gLog, &mLog};
};

TEST_F(RealWindow, ShowsTheSkinWhereAndAsItAsks) {
    EXPECT_EQ(FindWindowW(L"OrnTestWindow", L"Sample"), GetHandle());
    EXPECT_EQ(GetWindow()->GetScreenRect(), RectI(100, 120, 300, 200));
    EXPECT_EQ(GetPixel({9, 30}), kWhite);
    EXPECT_EQ(GetPixel({10, 10}), kRed);
    EXPECT_EQ(GetPixel({289, 189}), kRed);
    EXPECT_EQ(GetPixel({290, 190}), kWhite);

    MovePointer(CenterOf(Find(L"second")));
    SaveScreenshot(L"RealWindow");
}

TEST_F(RealWindow, HoverFollowsThePointerAndEndsWhenItLeavesTheWindow) {
    const std::vector<uint32_t> atRest = GetPixels();
    MovePointer({20, 20});
    EXPECT_EQ(GetPixel({10, 10}), kGreen);

    MovePointer({280, 180});
    EXPECT_EQ(GetPixel({10, 10}), kRed);
    EXPECT_EQ(GetPixel({289, 189}), kGreen);

    MovePointer({600, 500});
    EXPECT_TRUE(GetPixels() == atRest);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(RealWindow, ClicksReachTheControlUnderThePointerInItsOwnCoordinates) {
    Click({15, 17});
    Click({205, 153});
    Click({205, 153});
    Click({30, 30}, MouseButton::Right);
    EXPECT_THAT(TakeLog(), ElementsAre(L"first: click point(5, 7)", L"second: click point(5, 3)",
                                       L"second: double click point(5, 3)", L"first: right click"));
}

TEST_F(RealWindow, APressKeepsThePointerUntilItIsReleasedOutsideTheWindow) {
    MovePointer({20, 20});
    PressButton();
    MovePointer({600, 500});
    EXPECT_TRUE(Find(L"first")->IsCaptured());

    ReleaseButton();
    EXPECT_FALSE(Find(L"first")->IsCaptured());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(RealWindow, KeysReachTheFocusedControlFromTheStart) {
    PressKey(VirtualKey::Down, Modifier::Shift);
    EXPECT_THAT(TakeLog(),
                ElementsAre(L"first: key 22280000 sides 1 repeat 0", L"first: key 02280000 sides 1 repeat 1"));

    Click(Find(L"second"));
    TakeLog();
    Type(L"a\u00e9");
    EXPECT_THAT(TakeLog(), ElementsAre(L"second: char a", L"second: char \u00e9"));
}

TEST_F(RealWindow, HotKeysOfTheWindowAndOfTheApplicationComeFromTheStringTables) {
    std::string heard;
    On(GetWindow(), kNidPing, [&] { heard += "ping "; });
    On(GetApplicationNotificationCenter(), kNidPong, [&] { heard += "pong "; });
    On(GetApplicationNotificationCenter(), kNidPang, [&] { heard += "pang "; });
    PressKey(VirtualKey{'P'}, Modifier::Ctrl);
    PressKey(VirtualKey{'Q'}, Modifier::Ctrl);
    PressKey(VirtualKey{'Q'});
    // The plain entries of the application's strings bind at the application.
    PressKey(VirtualKey{'R'}, Modifier::Ctrl);
    EXPECT_EQ(heard, "ping pong pang ");
}

TEST_F(RealWindow, WheelUnitsAddUpToAtMostOneStepAMessage) {
    struct Case {
        int32_t units;
        Axis axis;
        Log expected;
    };
    MovePointer({20, 20});
    for (const auto& [units, axis, expected] : {Case{60, Axis::Y, {}},
                                                {60, Axis::X, {}},
                                                {60, Axis::Y, {L"first: wheel 1"}},
                                                {-360, Axis::Y, {L"first: wheel 0"}},
                                                {-119, Axis::Y, {}},
                                                {60, Axis::X, {L"first: wheel 3"}},
                                                {-120, Axis::X, {L"first: wheel 2"}}}) {
        TurnWheel(units, axis);
        EXPECT_EQ(TakeLog(), expected) << units;
    }
}

TEST_F(RealWindow, ResizingLaysOutAgainWithinTheSkinsLimits) {
    Resize({400, 260});
    EXPECT_EQ(Find(L"second")->GetRect(), RectD(300, 210, 90, 40));
    EXPECT_EQ(GetPixel({389, 249}), kRed);
    EXPECT_EQ(GetPixel({289, 189}), kWhite);

    Resize({50, 150});
    EXPECT_EQ(GetWindow()->GetScreenRect(), RectI(100, 120, 220, 150));
    EXPECT_EQ(GetPixel({209, 139}), kRed);
}

TEST_F(RealWindow, MinimisingKeepsTheLayoutAndRestoringPaintsAgain) {
    const std::vector<uint32_t> before = GetPixels();
    ShowWindow(GetHandle(), SW_MINIMIZE);
    Settle();
    EXPECT_EQ(Find(L"second")->GetRect(), RectD(200, 150, 90, 40));

    ShowWindow(GetHandle(), SW_RESTORE);
    Settle();
    EXPECT_TRUE(GetPixels() == before);
}

TEST_F(RealWindow, AnotherSkinSetRebuildsTheWindowInPlace) {
    ASSERT_EQ(GetApp().SetSkin(0), kOk);
    Settle();
    EXPECT_EQ(GetWindow()->GetScreenRect(), RectI(100, 120, 300, 200));
    EXPECT_EQ(GetPixel({10, 10}), kBlue);

    Resize({400, 260});
    EXPECT_EQ(GetPixel({389, 249}), kBlue);
    EXPECT_EQ(GetApp().SetSkin(2), kInvalidArgument);
}

TEST_F(RealWindow, ABusyScopeShowsTheWaitCursorAndItsTextMeanwhile) {
    const RCPtr<LControl> statusBar = MakeRC<LProbe>(GetWindow()->GetRootControl(), L"statusBar");
    const auto shape = [] { return Cursor{reinterpret_cast<intptr_t>(GetCursor())}; };
    {
        const LBusyScope busy(L"Searching");
        EXPECT_EQ(shape(), GetCursorByName(CursorName::kWait));
    }
    EXPECT_EQ(shape(), GetCursorByName(CursorName::kArrow));
    EXPECT_THAT(TakeLog(), ElementsAre(L"statusBar: shown Searching", L"statusBar: posted Ready"));
}

TEST_F(RealWindow, AWindowGetsItsPointerShapeBackAlsoWhenAnotherSetThatShapeLast) {
    const HWND main = GetHandle();
    {
        const LBusyScope busy(L"Searching");
        ASSERT_EQ(GetApp().RunModalRootWindow(CreateOther(), false), kOk);
        GetApp().GetRootWindows().back()->SetCursor(Cursor::None);
    }
    EXPECT_EQ(static_cast<Cursor>(GetClassLongPtrW(main, GCLP_HCURSOR)), GetCursorByName(CursorName::kArrow));
}

TEST_F(RealWindow, AnExceptionInAHandlerComesOutOfTheMessageLoop) {
    On(Find(L"first"), kNidMouseMove, [] { throw std::out_of_range("from a handler"); });
    EXPECT_THROW(MovePointer({20, 20}), std::out_of_range);
}

class RealWindowClosing : public RealWindow, public testing::WithParamInterface<const char*> {};

TEST_P(RealWindowClosing, ClosesEveryWindowAndQuits) {
    const HWND main = GetHandle();
    const RCPtr<LRootWindow> root = GetWindow();
    ASSERT_EQ(GetApp().RunModalRootWindow(CreateOther(), false), kOk);
    const HWND other = GetHandle();
    SetFocus(main);

    const std::string_view way = GetParam();
    if (way == "AltF4")
        PressKey(VirtualKey::F4, Modifier::Alt);
    else if (way == "CloseButton")
        PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    else
        PostMessageW(main, WM_CLOSE, 0, 0);
    Settle();

    EXPECT_TRUE(HasQuit());
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(other));
    EXPECT_THAT(GetApp().GetRootWindows(), IsEmpty());
    EXPECT_EQ(root->EndModalLoop(0), kFailure);
}

INSTANTIATE_TEST_SUITE_P(, RealWindowClosing, testing::Values("AltF4", "CloseButton", "FromOutside"),
                         [](const auto& way) { return way.param; });

TEST_F(RealWindow, AModalWindowTakesTheInputAndGivesTheFocusBack) {
    const HWND main = GetHandle();
    Click(Find(L"second"));
    TakeLog();

    Later([&] {
        EXPECT_EQ(FindWindowW(L"OrnFrameworkWindow", nullptr), GetHandle());
        EXPECT_FALSE(IsWindowEnabled(main));
        Type(L"x");
        EXPECT_EQ(GetWindow()->GetScreenRect(), RectI(500, 120, 160, 80));
        EXPECT_EQ(GetPixel({0, 0}), kRed);
        GetWindow()->EndModalLoop(6);
    });
    EXPECT_EQ(GetApp().RunModalRootWindow(CreateOther(), true), 6);

    Type(L"y");
    EXPECT_THAT(TakeLog(), ElementsAre(L"other: char x", L"second: char y"));
}

TEST_F(RealWindow, AModalWindowIsCleanedUpHoweverItEnds) {
    struct Case {
        const char* name;
        std::function<void()> end;
        int32_t result;
    };
    const HWND main = GetHandle();
    for (const auto& [name, end, result] :
         {Case{"close command", [&] { PostMessageW(GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
          {"close message", [&] { SendMessageW(GetHandle(), WM_CLOSE, 0, 0); }, kModalAborted},
          {"quit", [] { PostQuitMessage(0); }, kModalAborted}}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(HasQuit());
        Later(end);
        EXPECT_EQ(GetApp().RunModalRootWindow(CreateOther(), true), result);
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_EQ(FindWindowW(L"OrnFrameworkWindow", nullptr), nullptr);
        EXPECT_EQ(GetApp().GetRootWindows().size(), 1u);
        Settle();
    }
    EXPECT_TRUE(HasQuit());
}

TEST_F(RealWindow, TheApplicationMayExitUnderAModalWindowThatAClickOpened) {
    int32_t result = 0;
    On(Find(L"first"), kNidLeftClick, [&] { result = GetApp().RunModalRootWindow(CreateOther(), true); });
    Later([&] {
        GetApp().Exit();
        // The main window goes while its handler of the click is still running.
        Settle();
    });
    Click(Find(L"first"));

    EXPECT_EQ(result, kModalAborted);
    EXPECT_TRUE(HasQuit());
    EXPECT_THAT(GetApp().GetRootWindows(), IsEmpty());
}

TEST_F(RealWindow, TabAtTheTopMovesOnToTheNextWindow) {
    const RCPtr<LRootWindow> main = GetWindow();
    ASSERT_EQ(GetApp().RunModalRootWindow(CreateOther(), false), kOk);
    Settle();
    ASSERT_NE(GetWindow(), main);

    PressKey(VirtualKey::Tab);
    EXPECT_TRUE(main->IsActive());
    EXPECT_TRUE(Find(L"first")->HasFocus());
}

} // namespace
} // namespace Orn::Testing
