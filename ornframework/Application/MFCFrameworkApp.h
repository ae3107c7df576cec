#pragma once

#include "StandIns/Mfc/WinApp.h"
#include "ornframework/Application/FrameworkApp.h"
#include "ornframework/Application/SingleInstance.h"
#include "ornframework/Utilities/Graphics/GdiPlusSession.h"

#include <optional>

namespace Orn {

/// The process around a framework application: all that comes before the application object, the message loop, and
/// all that comes after.
class MFCFrameworkAppBase : public CWinApp {
public:
    /// The whole life of the program; answers its exit code. A second instance answers 0 at once. An exception is
    /// shown in a message box, and gives 1.
    int Main();

protected:
    explicit MFCFrameworkAppBase(ApplicationInfo info);
    ~MFCFrameworkAppBase() override;

    virtual RCPtr<LFrameworkApp> CreateApplication(const ApplicationInfo& info,
                                                   const RCPtr<LControlFactory>& factory) = 0;
    virtual void ShowError(const String& text, const String& caption);

private:
    bool InitApplication() override;
    bool InitInstance() override;
    int Run() override;
    bool OnIdle(int count) override;

    void ReportFailure(const char* reason);

    const ApplicationInfo mInfo;
    std::optional<GdiPlusSession> mGdiPlus;
    std::optional<SingleInstance> mInstance;
    RCPtr<LControlFactory> mFactory;
    RCPtr<LFrameworkApp> mApplication;
    bool mHasStarted = false;
};

/// App derives from `LApplicationBase<App>`, whose description shows a whole program.
template <class App> class MFCFrameworkApp : public MFCFrameworkAppBase {
public:
    explicit MFCFrameworkApp(ApplicationInfo info = App::GetInfo()) : MFCFrameworkAppBase(std::move(info)) {}

private:
    RCPtr<LFrameworkApp> CreateApplication(const ApplicationInfo& info,
                                           const RCPtr<LControlFactory>& factory) override {
        return MakeRC<App>(info, factory);
    }
};

} // namespace Orn
