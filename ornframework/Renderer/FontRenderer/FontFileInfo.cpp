#include "ornframework/Renderer/FontRenderer/FontFileInfo.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Renderer/FontRenderer/FontNames.h"
#include "ornframework/Renderer/GraphicsHost.h"
#include "ornframework/System/File.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Storage/RCPtrMap.h"

#include <shlobj.h>

#include <algorithm>
#include <vector>

namespace Orn {
namespace {

// A face's number is its style's bold and italic bits.
enum Face : int32_t { kRegular, kBold, kItalic, kBoldItalic };

constexpr std::wstring_view kSubfamilies[] = {L"regular", L"bold", L"italic", L"bold italic"};

/// For each face, the others in the order in which they stand in for it.
constexpr Face kSubstitutes[][3] = {
    {kBold, kItalic, kBoldItalic},
    {kBoldItalic, kRegular, kItalic},
    {kBoldItalic, kRegular, kBold},
    {kBold, kItalic, kRegular},
};

struct Catalog {
    std::vector<RCPtr<LFontFileInfo>> families;
    RCPtrMap<LFont, LFontFileInfo> familyOfFont;
};

Catalog& GetCatalog() {
    static NoDestructor<Catalog> catalog;
    return *catalog;
}

bool IsWindowsVersionKnown() {
    return std::ranges::any_of(std::array{sizeof(OSVERSIONINFOEXW), sizeof(OSVERSIONINFOW)}, [](size_t size) {
        OSVERSIONINFOEXW version{};
        version.dwOSVersionInfoSize = static_cast<DWORD>(size);
        return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)) != FALSE;
    });
}

} // namespace

void LFontFileInfo::ScanFontFolder() {
    const HANDLE defaultUser = INVALID_HANDLE_VALUE;
    wchar_t folder[MAX_PATH] = {};
    if (IsWindowsVersionKnown() &&
        SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_FONTS, defaultUser, SHGFP_TYPE_DEFAULT, folder)))
        ScanFolder(folder);
    else
        ClearCatalog();
}

void LFontFileInfo::ScanFolder(const String& folder) {
    ClearCatalog();
    for (const wchar_t* const pattern : {L"*.ttf", L"*.ttc"}) {
        Array<String> paths;
        File::ListDirectory(folder, pattern, paths);
        for (const String& path : paths) {
            for (const FontName& name : ReadFontNames(path))
                FindOrAddFamily(name.family)->SetPath(name.subfamily, path);
        }
    }
}

void LFontFileInfo::ClearCatalog() {
    GetCatalog().familyOfFont.RemoveAll();
    GetCatalog().families.clear();
}

int32_t LFontFileInfo::GetFileID(const ConstRCPtr<LFont>& font) {
    const RCPtr<LFontFileInfo> family = FindFamilyFor(font);
    // The line number is the text's own, not a place in this file.
    if (!family)
        Throw<std::runtime_error>({"Orn::LFontFileInfo::GetFileID", R"(Renderer\FontRenderer\FontFileInfo)", 469});

    const int32_t face = (font->GetStyle() & (FontStyle::Bold | FontStyle::Italic)).GetMask();
    family->FillMissingFace(face);
    return family->mIndex * kFaceCount + face;
}

const String& LFontFileInfo::GetFontFilePath(int32_t fileID) {
    const std::vector<RCPtr<LFontFileInfo>>& families = GetCatalog().families;
    if (fileID < 0 || fileID / kFaceCount >= std::ssize(families))
        return EmptyString;
    return families[fileID / kFaceCount]->mPaths[fileID % kFaceCount];
}

RCPtr<LFontFileInfo> LFontFileInfo::FindFamily(const String& family) {
    for (const RCPtr<LFontFileInfo>& info : GetCatalog().families) {
        if (info->mFamily == family)
            return info;
    }
    return nullptr;
}

RCPtr<LFontFileInfo> LFontFileInfo::FindOrAddFamily(const String& family) {
    if (RCPtr<LFontFileInfo> known = FindFamily(family))
        return known;
    std::vector<RCPtr<LFontFileInfo>>& families = GetCatalog().families;
    return families.emplace_back(MakeRC<LFontFileInfo>(family, static_cast<int32_t>(families.size())));
}

RCPtr<LFontFileInfo> LFontFileInfo::FindFamilyFor(const ConstRCPtr<LFont>& font) {
    RCPtr<LFontFileInfo> family = GetCatalog().familyOfFont.GetValue(font);
    if (family)
        return family;

    family = FindFamily(font->GetFaceName());
    if (!family)
        family = FindFamily(GetGraphicsHost().GetDefaultFont().faceName);
    if (family)
        GetCatalog().familyOfFont.SetValue(font, family);
    return family;
}

void LFontFileInfo::SetPath(const String& subfamily, const String& path) {
    const auto face = std::ranges::find(kSubfamilies, subfamily.GetView()) - std::begin(kSubfamilies);
    if (face < kFaceCount)
        mPaths[face] = path;
    else if (!mHasTrueRegular)
        mPaths[kRegular] = path;
    mHasTrueRegular |= face == kRegular;
}

void LFontFileInfo::FillMissingFace(int32_t face) {
    for (const Face substitute : kSubstitutes[face]) {
        if (mPaths[face].IsEmpty())
            mPaths[face] = mPaths[substitute];
    }
}

} // namespace Orn
