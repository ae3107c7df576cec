#include "ornframework/System/RegistryKey.h"

#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Values/Variant.h"

#include <vector>

namespace Orn {
namespace {

constexpr DWORD kMaxKeyNameLength = 255;

HKEY ToPredefinedKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users:
        return HKEY_USERS;
    }
    return nullptr;
}

Result ReadValue(HKEY key, const String& name, Variant& value) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.GetText(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return kFailure;
    // Room for an odd last byte and a terminator, which stored text may lack.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2);
    auto* const bytes = reinterpret_cast<BYTE*>(data.data());
    if (RegQueryValueExW(key, name.GetText(), nullptr, &type, bytes, &size) != ERROR_SUCCESS)
        return kFailure;

    Variant decoded;
    if (type == REG_SZ)
        decoded.SetString(StringA(data.data()).GetText());
    else if (Failed(Variant::Deserialize(decoded, bytes, size)))
        return kFailure;
    value = decoded;
    return kOk;
}

Result ReadSubKeyNames(HKEY key, Array<String>& names) {
    names.Clear();
    for (DWORD index = 0;; ++index) {
        wchar_t name[kMaxKeyNameLength + 1];
        DWORD room = std::size(name);
        const LSTATUS status = RegEnumKeyExW(key, index, name, &room, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            return status == ERROR_NO_MORE_ITEMS ? kOk : kFailure;
        names.Add(name);
    }
}

} // namespace

LRegistryKey::LRegistryKey(RegistryRoot root, String path, RegistryView view)
    : mRoot(root), mPath(std::move(path)), mView(view) {}

LRegistryKey::~LRegistryKey() {
    Close();
}

Result LRegistryKey::Open() {
    const MutexGuard guard(mLock);
    if (mHandle)
        return kNothingToDo;
    const HKEY root = ToPredefinedKey(mRoot);
    const REGSAM access = KEY_READ | (mView == RegistryView::Force64Bit ? KEY_WOW64_64KEY : 0);
    HKEY key = nullptr;
    if (!root || RegOpenKeyExW(root, mPath.GetText(), 0, access, &key) != ERROR_SUCCESS)
        return kFailure;
    mHandle = key;
    return kOk;
}

bool LRegistryKey::IsOpen() const {
    const MutexGuard guard(mLock);
    return mHandle != nullptr;
}

void LRegistryKey::Close() {
    if (mHandle)
        RegCloseKey(static_cast<HKEY>(std::exchange(mHandle, nullptr)));
}

template <class Request> Result LRegistryKey::WhileOpen(Request request) {
    const MutexGuard guard(mLock);
    const Result opened = Open();
    if (Failed(opened))
        return opened;
    const ScopeExit closeAgain([&] {
        if (opened != kNothingToDo)
            Close();
    });
    return request(static_cast<HKEY>(mHandle));
}

Result LRegistryKey::GetValue(const String& name, Variant& value) {
    return WhileOpen([&](HKEY key) { return ReadValue(key, name, value); });
}

Result LRegistryKey::GetSubKeyNames(Array<String>& names) {
    return WhileOpen([&](HKEY key) { return ReadSubKeyNames(key, names); });
}

RCPtr<LRegistryKey> LRegistryKey::GetSubKey(const String& name) {
    Array<String> names;
    if (Failed(GetSubKeyNames(names)) || !names.Contains(name))
        return nullptr;
    return Create(mRoot, mPath.IsEmpty() ? name : mPath + L'\\' + name, mView);
}

} // namespace Orn
