#include "ornframework/System/ProgramPath.h"

#include "ornframework/System/Win32.h"

#include <string>

namespace Orn {

String GetProgramPath() {
    constexpr DWORD kLongestPath = 32768;
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    return String(path);
}

String GetProgramFolder() {
    const String program = GetProgramPath();
    const String::View path = program.GetView();
    return String(path.substr(0, path.rfind(L'\\')));
}

} // namespace Orn
