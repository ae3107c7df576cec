#include "ornframework/Application/MFCFrameworkApp.h"

#include "ornframework/Application/ApplicationStrings.h"
#include "ornframework/Application/DebugOption.h"
#include "ornframework/Application/ProgramFolders.h"
#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/System/DebugLog.h"

#include <commctrl.h>
#include <cstdlib>

namespace Orn {

MFCFrameworkAppBase::MFCFrameworkAppBase(ApplicationInfo info) : mInfo(std::move(info)) {}

MFCFrameworkAppBase::~MFCFrameworkAppBase() = default;

int MFCFrameworkAppBase::Main() {
    try {
        return InitApplication() && InitInstance() ? Run() : EXIT_SUCCESS;
    } catch (const std::exception& exception) {
        ReportFailure(exception.what());
    } catch (...) {
        ReportFailure("Unknown exception");
    }
    return EXIT_FAILURE;
}

bool MFCFrameworkAppBase::InitApplication() {
    mGdiPlus.emplace();
    mFactory = MakeRC<LControlFactory>(mInfo.name);
    SetProfilePath(PrepareProfilePath());
    // The line number is the text's own, not a place in this file.
    ThrowIfFailed(mFactory->LoadFromFolder(mInfo.documentFolder, GetUserDefaultLCID()),
                  {"Orn::MFCFrameworkApp::InitApplication", R"(Application\MFCFrameworkApp)", 34});
    return !mInstance.emplace(mInfo.uniqueName).HandOver(GetCommandLineW());
}

bool MFCFrameworkAppBase::InitInstance() {
    InitCommonControls();
    if (const std::optional<DebugOption> option = DebugOption::Parse(GetCommandLineA()))
        option->Apply();
    return true;
}

int MFCFrameworkAppBase::Run() {
    mApplication = CreateApplication(mInfo, mFactory);
    const ScopeExit stop([this] {
        mApplication->Stop();
        mApplication = nullptr;
    });
    mApplication->Start();
    mHasStarted = true;
    return CWinApp::Run();
}

bool MFCFrameworkAppBase::OnIdle(int count) {
    return mApplication->OnLoopIdle(count);
}

void MFCFrameworkAppBase::ReportFailure(const char* reason) {
    DebugLog::Output() << reason << std::endl;

    String text = L"The application encountered problems during startup and will now close.";
    String caption = L"Error";
    if (mFactory) {
        const RCPtr<LStringTable> strings = CollectApplicationStrings(*mFactory);
        strings->GetString(L"STARTUP_ERROR", text);
        strings->GetString(L"STARTUP_ERROR_CAPTION", caption);
    }
    ShowError(mHasStarted ? String(reason) : text, caption);
}

void MFCFrameworkAppBase::ShowError(const String& text, const String& caption) {
    // A quit message left over from the loop would close the box at once.
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    MessageBoxW(nullptr, text.GetText(), caption.GetText(), MB_OK | MB_ICONERROR);
}

} // namespace Orn
