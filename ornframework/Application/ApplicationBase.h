#pragma once

#include "ornframework/Application/FrameworkApp.h"

namespace Orn {

/// The base of a program's application class. All that a program needs beside its own controls is this:
///
///     class LApplication : public Orn::LApplicationBase<LApplication> {
///     public:
///         using LApplicationBase::LApplicationBase;
///         static Orn::ApplicationInfo GetInfo() { return {L"Name", L"Unique name"}; }
///
///     protected:
///         Orn::Result RunApplicationStartup() override;
///     };
///
///     int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
///         return Orn::MFCFrameworkApp<LApplication>().Main();
///     }
template <class App> class LApplicationBase : public LFrameworkApp {
public:
    LApplicationBase(ApplicationInfo info, RCPtr<LControlFactory> factory)
        : LFrameworkApp(std::move(info), std::move(factory)) {}

    /// Null while there is none.
    static App* GetInstance() { return static_cast<App*>(sInstance); }

private:
    static inline LApplicationBase* sInstance = nullptr;
    ScopedValue<LApplicationBase*> mCurrentInstance{sInstance, this};
};

} // namespace Orn
