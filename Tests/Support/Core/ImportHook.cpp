#include "Tests/Support/Core/ImportHook.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace Orn::Testing {

void RedirectImport(const void* from, const void* to) {
    auto* const image = reinterpret_cast<char*>(GetModuleHandleW(nullptr));
    const auto* const headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    const std::span entries(reinterpret_cast<const void**>(image + table.VirtualAddress), table.Size / sizeof from);

    const auto entry = std::ranges::find(entries, from);
    if (entry == entries.end())
        throw std::logic_error("The program does not import that function");
    DWORD protection = 0;
    VirtualProtect(&*entry, sizeof to, PAGE_READWRITE, &protection);
    *entry = to;
    VirtualProtect(&*entry, sizeof to, protection, &protection);
}

} // namespace Orn::Testing
