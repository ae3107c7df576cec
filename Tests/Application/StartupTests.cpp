#include "Tests/Application/SampleSkin.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "ornframework/Application/ApplicationBase.h"
#include "ornframework/Application/DebugOption.h"
#include "ornframework/Application/MFCFrameworkApp.h"
#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/BusyScope.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Notification/NotificationCenter.h"

#include <gmock/gmock.h>

#include <deque>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const wchar_t* kUniqueName = L"OrnStartupTest";

/// What the program under test is to do, and what it did.
struct Script {
    Result startupResult = kOk;
    /// One runs at each idle period of the message loop; then the program is asked to exit.
    std::deque<std::function<void()>> steps;
    /// Runs when a control of the main window first learns of that window.
    std::function<void()> onWindowAcquired;

    std::vector<String> commandLines;
    std::vector<String> errors;
    int startups = 0;
    int shutdowns = 0;
};

Script* gScript = nullptr;

class LScriptedControl : public LControl {
public:
    using LControl::LControl;

private:
    void ProcessRootWindowAquired() override {
        LControl::ProcessRootWindowAquired();
        if (const std::function<void()> action = std::exchange(gScript->onWindowAcquired, nullptr))
            action();
    }
};

class LScriptedApplication : public LApplicationBase<LScriptedApplication> {
public:
    using LApplicationBase::LApplicationBase;

protected:
    Result RunApplicationStartup() override {
        ++gScript->startups;
        GetControlFactory().RegisterControlClass(L"Framework.Control", &LControl::Create<LScriptedControl>);
        EXPECT_EQ(LApplicationBase::RunApplicationStartup(), kOk);
        mHandler.AddHandler(&LScriptedApplication::OnIdle, GetApplicationNotificationCenter(), kNidIdle);
        return gScript->startupResult;
    }

    void RunApplicationShutdown() override {
        ++gScript->shutdowns;
        LApplicationBase::RunApplicationShutdown();
    }

    void OnCommandLine(const String& commandLine) override { gScript->commandLines.push_back(commandLine); }

private:
    Result OnIdle() {
        if (gScript->steps.empty())
            return GetApplicationNotificationCenter()->CreateAndPost(kNidAppExitReq);
        const std::function<void()> step = gScript->steps.front();
        gScript->steps.pop_front();
        step();
        return kHandled;
    }

    LNotificationHandler<LScriptedApplication> mHandler{*this};
};

class Program : public MFCFrameworkApp<LScriptedApplication> {
public:
    explicit Program(const TemporaryFolder& folder) : MFCFrameworkApp({L"Test", kUniqueName, folder.GetPath()}) {}

private:
    void ShowError(const String& text, const String& caption) override {
        gScript->errors.push_back(caption + L": " + text);
    }
};

class Startup : public testing::Test {
protected:
    Startup() {
        mFolder.Write(L"FrameworkStrings.xml", MakeStringTable("Framework", {{"STARTUP_ERROR", "Cannot start."}}));
        mFolder.Write(L"StringTables.xml", "<Kestrane_StringTable_Definitions/>");
        mFolder.Write(L"Skins.xml", MakeSampleSkin("Blue"));
    }

    ~Startup() override { LFont::GetFontList().clear(); }

    int RunProgram() const { return Program(mFolder).Main(); }

    static HWND FindMainWindow() { return FindWindowW(kUniqueName, nullptr); }

    static void SendCopyData(ULONG_PTR tag, const char* data, DWORD size) {
        COPYDATASTRUCT record{tag, size, const_cast<char*>(data)};
        SendMessageW(FindMainWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
    }

    LeakCheck mLeakCheck;
    TemporaryFolder mFolder;
    Script mScript;
    ScopedValue<Script*> mCurrentScript{gScript, &mScript};
};

TEST_F(Startup, IdlePassesKeepComingWithoutInputUntilTheExitRequest) {
    mScript.steps.assign(5, [] {
        EXPECT_TRUE(IsWindowVisible(FindMainWindow()));
        EXPECT_NE(LScriptedApplication::GetInstance(), nullptr);
    });
    EXPECT_EQ(RunProgram(), 0);

    EXPECT_THAT(mScript.steps, IsEmpty());
    EXPECT_THAT(mScript.errors, IsEmpty());
    EXPECT_EQ(mScript.shutdowns, 1);
    EXPECT_EQ(FindMainWindow(), nullptr);
    EXPECT_EQ(LScriptedApplication::GetInstance(), nullptr);
}

TEST_F(Startup, AnExitRequestWhileTheMainWindowIsBeingMadeEndsTheProgramInOrder) {
    mScript.onWindowAcquired = [] {
        GetApplicationNotificationCenter()->CreateAndPost(kNidAppExitReq);
        const LBusyScope busy(L"Searching");
        EXPECT_TRUE(LScriptedApplication::GetInstance()->IsExiting());
    };
    EXPECT_EQ(RunProgram(), 0);

    EXPECT_FALSE(mScript.onWindowAcquired);
    EXPECT_THAT(mScript.errors, IsEmpty());
    EXPECT_EQ(FindMainWindow(), nullptr);
}

TEST_F(Startup, TheMainWindowLeavesItsPlacementInTheProfile) {
    const String profile = mFolder.PathOf(L"Profile.ini");
    RECT frame{};
    mScript.steps = {[&] {
        AfxGetApp()->SetProfilePath(profile.GetText());
        GetWindowRect(FindMainWindow(), &frame);
    }};
    RunProgram();

    WINDOWPLACEMENT placement{};
    ASSERT_TRUE(GetPrivateProfileStructW(kUniqueName, L"WP", &placement, sizeof placement, profile.GetText()));
    EXPECT_TRUE(EqualRect(&placement.rcNormalPosition, &frame));
}

TEST_F(Startup, ASecondInstanceHandsItsCommandLineOverAndEnds) {
    mScript.steps = {[&] { EXPECT_EQ(RunProgram(), 0); }};
    RunProgram();
    EXPECT_EQ(mScript.startups, 1);
    EXPECT_THAT(mScript.commandLines, ElementsAre(String(GetCommandLineW())));
}

TEST_F(Startup, CopiedDataIsReadOnlyWithinItsSizeAndOnlyUnderTheTag) {
    mScript.steps = {[] {
        SendCopyData(kCommandLineTag, "caf\xC3\xA9 and beyond", 5);
        SendCopyData(kCommandLineTag, "short\0rest", 10);
        SendCopyData(kCommandLineTag, "\xFF\xC3", 2);
        SendCopyData(kCommandLineTag, nullptr, 8);
        SendCopyData(kCommandLineTag + 1, "other", 6);
        EnableWindow(FindMainWindow(), FALSE);
        SendCopyData(kCommandLineTag, "disabled", 9);
    }};
    RunProgram();
    EXPECT_THAT(mScript.commandLines, ElementsAre(L"caf\u00e9", L"short", testing::_));
    EXPECT_THAT(mScript.errors, IsEmpty());
}

TEST_F(Startup, CertainAnswersOfTheHookRunTheLoopWithoutAWindow) {
    mScript.startupResult = static_cast<Result>(0x8000A010);
    mScript.steps = {[] {
        EXPECT_EQ(FindMainWindow(), nullptr);
        PostQuitMessage(7);
    }};
    EXPECT_EQ(RunProgram(), 7);
    EXPECT_THAT(mScript.errors, IsEmpty());
}

TEST_F(Startup, AFailedStepEndsInTheErrorBox) {
    mScript.startupResult = kFailure;
    EXPECT_EQ(RunProgram(), 1);
    EXPECT_EQ(mScript.shutdowns, 1);

    mScript.startupResult = kOk;
    mFolder.Write(L"Skins.xml", "<Kestrane_Skin_Definitions/>");
    EXPECT_EQ(RunProgram(), 1);

    mFolder.Write(L"FrameworkStrings.xml", "<Kestrane_StringTable_Definitions/>");
    mFolder.Write(L"Skins.xml", "<Malformed");
    EXPECT_EQ(RunProgram(), 1);

    EXPECT_THAT(mScript.errors,
                ElementsAre(L"Error: Cannot start.", L"Error: Cannot start.",
                            L"Error: The application encountered problems during startup and will now close."));
}

TEST_F(Startup, AnExceptionInTheLoopClosesTheWindowAndShowsItsText) {
    mScript.steps = {[] {}, [] { throw std::runtime_error("Broken"); }};
    EXPECT_EQ(RunProgram(), 1);
    EXPECT_THAT(mScript.errors, ElementsAre(L"Error: Broken"));
    EXPECT_EQ(FindMainWindow(), nullptr);
}

TEST(DebugOption, IsFoundInEitherFormAnywhereInTheCommandLine) {
    const std::pair<const char*, std::optional<DebugOption>> cases[] = {
        {"app.exe -debug_console", std::nullopt},
        {"app.exe -DEBUG_CONSOLE c:file", DebugOption{}},
        {"app.exe -DEBUG_CONSOLE:5000 c:file", DebugOption{5000, ""}},
        {"app.exe -DEBUG_CONSOLE:5000:10.0.0.2 -x", DebugOption{5000, "10.0.0.2"}},
        {"app.exe \"-DEBUG_CONSOLE:9:studio\"", DebugOption{9, "studio"}},
        {"app.exe -DEBUG_CONSOLE:", DebugOption{0, ""}},
    };
    for (const auto& [commandLine, expected] : cases)
        EXPECT_TRUE(DebugOption::Parse(commandLine) == expected) << commandLine;
}

} // namespace
} // namespace Orn::Testing
