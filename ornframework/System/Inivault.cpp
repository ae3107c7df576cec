#include "ornframework/System/Inivault.h"

#include "ornframework/System/DynamicLibrary.h"
#include "ornframework/System/InivaultApi.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <string>

namespace Orn {
namespace {

constexpr int32_t kFirstBufferSize = 1024;

// A text as the library takes it; alive until the end of the call that it is made for.
class Utf8 {
public:
    explicit Utf8(const String& text) : mText(text) {}
    operator const char*() const { return mText.GetText(); }

private:
    StringA mText;
};

template <class Export, class... Arguments> Result Call(Export* function, const Arguments&... arguments) {
    return function ? function(arguments...) : kFailure;
}

// For the exports that end in (buffer, size, &needed). `text` changes only on success.
template <class Export, class... Arguments>
Result CallForText(String& text, Export* function, const Arguments&... arguments) {
    int32_t needed = 0;
    const auto tryWithSize = [&](int32_t size) {
        std::string buffer(static_cast<size_t>(size), '\0');
        const Result result = Call(function, arguments..., buffer.data(), size, &needed);
        buffer.back() = '\0';
        if (result == InivaultApi::kSuccess)
            text = buffer.c_str();
        return result;
    };
    const Result result = tryWithSize(kFirstBufferSize);
    return result == InivaultApi::kBufferTooSmall && needed > 0 ? tryWithSize(needed) : result;
}

} // namespace

struct CInivaultProxy::Exports {
    // With nothing loaded, this clears the pointers.
    void BindAll() {
        library.Bind("OpenIniFile", openIniFile);
        library.Bind("WriteIniFile", writeIniFile);
        library.Bind("CloseIniFile", closeIniFile);
        library.Bind("DoesNodeExist", doesNodeExist);
        library.Bind("GetIniValueInt", getIniValueInt);
        library.Bind("SetIniValueInt", setIniValueInt);
        library.Bind("GetIniValueStr", getIniValueStr);
        library.Bind("SetIniValueStr", setIniValueStr);
        library.Bind("GetKeyCount", getKeyCount);
        library.Bind("GetKeyNameAt", getKeyNameAt);
        library.Bind("GetArrayCount", getArrayCount);
        library.Bind("SetArrayCount", setArrayCount);
        library.Bind("GetArrayItemAt", getArrayItemAt);
        library.Bind("SetArrayItemAt", setArrayItemAt);
        library.Bind("RemoveArrayItemAt", removeArrayItemAt);
    }

    DynamicLibrary library;
    decltype(InivaultApi::OpenIniFile)* openIniFile = nullptr;
    decltype(InivaultApi::WriteIniFile)* writeIniFile = nullptr;
    decltype(InivaultApi::CloseIniFile)* closeIniFile = nullptr;
    decltype(InivaultApi::DoesNodeExist)* doesNodeExist = nullptr;
    decltype(InivaultApi::GetIniValueInt)* getIniValueInt = nullptr;
    decltype(InivaultApi::SetIniValueInt)* setIniValueInt = nullptr;
    decltype(InivaultApi::GetIniValueStr)* getIniValueStr = nullptr;
    decltype(InivaultApi::SetIniValueStr)* setIniValueStr = nullptr;
    decltype(InivaultApi::GetKeyCount)* getKeyCount = nullptr;
    decltype(InivaultApi::GetKeyNameAt)* getKeyNameAt = nullptr;
    decltype(InivaultApi::GetArrayCount)* getArrayCount = nullptr;
    decltype(InivaultApi::SetArrayCount)* setArrayCount = nullptr;
    decltype(InivaultApi::GetArrayItemAt)* getArrayItemAt = nullptr;
    decltype(InivaultApi::SetArrayItemAt)* setArrayItemAt = nullptr;
    decltype(InivaultApi::RemoveArrayItemAt)* removeArrayItemAt = nullptr;
};

CInivaultProxy::CInivaultProxy() : mExports(std::make_unique<Exports>()) {}

CInivaultProxy::~CInivaultProxy() = default;

Result CInivaultProxy::Load(const String& folder) {
    DynamicLibrary& library = mExports->library;
    if (library.IsLoaded())
        return library.IsComplete() ? kNothingToDo : kFailure;

    String path = folder;
    if (!path.IsEmpty() && !path.GetView().ends_with(L'\\'))
        path += L'\\';
    library.Load((path + L"Inivault.dll").GetText());
    mExports->BindAll();
    return library.IsComplete() ? kOk : kFailure;
}

Result CInivaultProxy::Unload() {
    if (!mExports->library.IsLoaded())
        return kNothingToDo;
    const bool unloaded = mExports->library.Unload();
    mExports->BindAll();
    return unloaded ? kOk : kFailure;
}

Result CInivaultProxy::OpenIniFile(const String& path, const String& version, const String& description,
                                   IniHandle& file) {
    file = 0;
    return Call(mExports->openIniFile, Utf8(path), Utf8(version), Utf8(description), &file);
}

Result CInivaultProxy::WriteIniFile(IniHandle file) {
    return Call(mExports->writeIniFile, file);
}

bool CInivaultProxy::DoesNodeExist(IniHandle file, const String& path) {
    return mExports->doesNodeExist && mExports->doesNodeExist(file, Utf8(path));
}

Result CInivaultProxy::CloseIniFile(IniHandle file, int32_t save) {
    return Call(mExports->closeIniFile, file, save);
}

Result CInivaultProxy::GetIniValueInt(IniHandle file, const String& key, int32_t defaultValue, int32_t& value) {
    value = defaultValue;
    return Call(mExports->getIniValueInt, file, Utf8(key), defaultValue, &value);
}

Result CInivaultProxy::SetIniValueInt(IniHandle file, const String& key, int32_t value) {
    return Call(mExports->setIniValueInt, file, Utf8(key), value);
}

Result CInivaultProxy::GetIniValueStr(IniHandle file, const String& key, const String& defaultText, String& text) {
    text = defaultText;
    return CallForText(text, mExports->getIniValueStr, file, Utf8(key), Utf8(defaultText));
}

Result CInivaultProxy::SetIniValueStr(IniHandle file, const String& key, const String& text) {
    return Call(mExports->setIniValueStr, file, Utf8(key), Utf8(text));
}

Result CInivaultProxy::GetKeyCount(IniHandle file, const String& path, int32_t& count) {
    count = 0;
    return Call(mExports->getKeyCount, file, Utf8(path), &count);
}

Result CInivaultProxy::GetKeyNameAt(IniHandle file, const String& path, int32_t index, String& name) {
    name.Empty();
    return CallForText(name, mExports->getKeyNameAt, file, Utf8(path), index);
}

Result CInivaultProxy::GetArrayCount(IniHandle file, const String& key, int32_t& count) {
    count = 0;
    return Call(mExports->getArrayCount, file, Utf8(key), &count);
}

Result CInivaultProxy::SetArrayCount(IniHandle file, const String& key, int32_t count) {
    return Call(mExports->setArrayCount, file, Utf8(key), count);
}

Result CInivaultProxy::GetArrayItemAt(IniHandle file, const String& key, int32_t index, String& text) {
    text.Empty();
    return CallForText(text, mExports->getArrayItemAt, file, Utf8(key), index);
}

Result CInivaultProxy::SetArrayItemAt(IniHandle file, const String& key, int32_t index, const String& text) {
    return Call(mExports->setArrayItemAt, file, Utf8(key), index, Utf8(text));
}

Result CInivaultProxy::RemoveArrayItemAt(IniHandle file, const String& key, int32_t index) {
    return Call(mExports->removeArrayItemAt, file, Utf8(key), index);
}

} // namespace Orn
