#include "ornframework/System/DynamicLibrary.h"

#include "ornframework/System/Win32.h"

#include <utility>

namespace Orn {

bool DynamicLibrary::Load(const wchar_t* path) {
    Unload();
    mModule = LoadLibraryW(path);
    mLacksExport = false;
    return IsLoaded();
}

bool DynamicLibrary::Unload() {
    return IsLoaded() && FreeLibrary(static_cast<HMODULE>(std::exchange(mModule, nullptr)));
}

DynamicLibrary::AnyFunction* DynamicLibrary::FindExport(const char* name) {
    const FARPROC address = IsLoaded() ? GetProcAddress(static_cast<HMODULE>(mModule), name) : nullptr;
    if (!address)
        mLacksExport = true;
    return reinterpret_cast<AnyFunction*>(address);
}

} // namespace Orn
