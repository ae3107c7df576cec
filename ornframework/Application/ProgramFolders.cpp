#include "ornframework/Application/ProgramFolders.h"

#include "ornframework/System/ProgramPath.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <shlobj.h>
#include <vector>

namespace Orn {
namespace {

/// The texts of the running program's version resource, in its first language.
class VersionBlock {
public:
    VersionBlock();

    /// Empty when there is no such text.
    std::wstring GetText(const wchar_t* name) const;

private:
    /// Null when there is no such value or it is shorter than `minimumLength`.
    template <class T> const T* Find(const wchar_t* path, UINT minimumLength) const {
        void* value = nullptr;
        UINT length = 0;
        const bool found = !mData.empty() && VerQueryValueW(mData.data(), path, &value, &length);
        return found && length >= minimumLength ? static_cast<const T*>(value) : nullptr;
    }

    std::vector<std::byte> mData;
};

VersionBlock::VersionBlock() {
    const String program = GetProgramPath();
    mData.resize(GetFileVersionInfoSizeW(program.GetText(), nullptr));
    if (!mData.empty() && !GetFileVersionInfoW(program.GetText(), 0, static_cast<DWORD>(mData.size()), mData.data()))
        mData.clear();
}

std::wstring VersionBlock::GetText(const wchar_t* name) const {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    const auto* const translation = Find<Translation>(LR"(\VarFileInfo\Translation)", sizeof(Translation));
    if (!translation)
        return {};
    const String path =
        String::Format(LR"(\StringFileInfo\%04x%04x\%s)", translation->language, translation->codePage, name);
    const auto* const text = Find<wchar_t>(path.GetText(), 1);
    return text ? text : L"";
}

} // namespace

std::wstring PrepareProfilePath() {
    const VersionBlock version;
    const std::wstring company = version.GetText(L"CompanyName");
    const std::wstring product = version.GetText(L"ProductName");
    if (product.empty())
        return {};

    const std::wstring subFolder = company.empty() ? product : company + L'\\' + product;
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathAndSubDirW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                         subFolder.c_str(), folder)))
        return {};
    return std::wstring(folder) + L'\\' + product + L".ini";
}

} // namespace Orn
