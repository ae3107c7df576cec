#include "Tests/Support/DeviceControl/LibraryLocation.h"

#include "ornframework/System/ProgramPath.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Values/Variant.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

constexpr wchar_t kDriverKey[] = LR"(Software\Brennick\Audio\Drivers\{5B2D7A10-4C3E-4F81-9A6D-2E8C0F1B3D47})";

void SetValue(void* root, const wchar_t* name, DWORD type, const void* data, size_t size) {
    EXPECT_EQ(RegSetKeyValueW(static_cast<HKEY>(root), kDriverKey, name, type, data, static_cast<DWORD>(size)), 0);
}

} // namespace

LibraryLocation::LibraryLocation(const String& file)
    : mPath(String::Format(L"Software\\LinkdeckTests%lu", GetCurrentProcessId())) {
    HKEY root = nullptr;
    EXPECT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, mPath.GetText(), &root), 0);
    mRoot = root;
    SetText(L"SoftwarePath", GetProgramFolder());
    SetText(L"DeviceInterfaceLib", file);
    EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, root), 0);
}

LibraryLocation::~LibraryLocation() {
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(static_cast<HKEY>(mRoot));
    RegDeleteTreeW(HKEY_CURRENT_USER, mPath.GetText());
}

void LibraryLocation::SetText(const wchar_t* name, const String& text) {
    SetValue(mRoot, name, REG_SZ, text.GetText(), (text.GetLength() + 1) * sizeof(wchar_t));
}

void LibraryLocation::SetNumber(const wchar_t* name, uint32_t number) {
    // The form in which the registry holds any variant: the block of an array of one item is that item's record.
    const Variant wrapped = Variant::FromArray({Variant(number)});
    uint32_t size = 0;
    const void* const record = wrapped.GetData(size);
    SetValue(mRoot, name, REG_BINARY, record, size);
}

} // namespace Orn::Testing
