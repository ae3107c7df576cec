#include "ornframework/ControlBase/Control/ControlFactory.h"

#include "ornframework/ControlBase/Skin/SkinReader.h"
#include "ornframework/ControlBase/Skin/StringTableReader.h"
#include "ornframework/System/File.h"
#include "ornframework/System/Resource.h"

#include <optional>
#include <string>

namespace Orn {
namespace {

constexpr const wchar_t* kResourceType = L"OrnXML";

struct DocumentNames {
    const wchar_t* frameworkStrings;
    const wchar_t* applicationStrings;
    const wchar_t* skins;
};

constexpr DocumentNames kResourceNames{L"FRAMEWORK_STRINGS", L"APP_STRINGS", L"APP_SKINS"};
constexpr DocumentNames kFileNames{L"FrameworkStrings.xml", L"StringTables.xml", L"Skins.xml"};

// Traditional Chinese shares its primary language with simplified Chinese, so it has an id of its own.
LocaleId GetLanguage(LocaleId locale) {
    constexpr LocaleId kTaiwan = 0x0404;
    constexpr LocaleId kHongKong = 0x0C04;
    constexpr LocaleId kMacao = 0x1404;
    constexpr LocaleId kTraditionalChinese = 0x7C04;
    constexpr LocaleId kPrimaryLanguageMask = 0xFF;
    return locale == kTaiwan || locale == kHongKong || locale == kMacao ? kTraditionalChinese
                                                                        : locale & kPrimaryLanguageMask;
}

// A resource that is empty counts as missing.
std::optional<std::string> ReadResource(const String& path) {
    const std::string_view text = FindBuiltInText(kResourceType, path);
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

// Nothing for a document that is missing. An empty file is read all the same, so that the parser reports it.
std::optional<std::string> ReadSource(const String& source) {
    return IsBuiltIn(source) ? ReadResource(source) : File::ReadWhole(source);
}

} // namespace

LControlFactory::LControlFactory(const String& applicationName) {
    mModel.applicationName = applicationName;
}

// Loading

Result LControlFactory::LoadFromFolder(const String& folder, LocaleId locale) {
    const bool isBuiltIn = folder == kBuiltInFolder;
    const String prefix = isBuiltIn ? folder : folder + L'\\';
    const DocumentNames& names = isBuiltIn ? kResourceNames : kFileNames;
    mModel.pictureFolder = prefix;
    const Result result = LoadStringTables(prefix + names.frameworkStrings, prefix + names.applicationStrings, locale);
    return Failed(result) ? result : LoadSkins(prefix + names.skins);
}

Result LControlFactory::LoadStringTables(const String& frameworkSource, const String& applicationSource,
                                         LocaleId locale) {
    mLoadedShortcuts.clear();
    try {
        LoadFirstLanguage(frameworkSource, {locale, GetLanguage(locale), kEnglish});
        LoadFirstLanguage(applicationSource, {mModel.locale, kEnglish});
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    return kOk;
}

// Leaves the model's locale at the first one that the document has texts for, or else at the last.
void LControlFactory::LoadFirstLanguage(const String& source, std::initializer_list<LocaleId> locales) {
    const std::optional<std::string> document = ReadSource(source);
    if (document)
        mMenuBudget->AddBytesRead(document->size());
    for (const LocaleId locale : locales) {
        mModel.locale = locale;
        StringTableReader reader(mModel);
        if (document)
            reader.Read(*document, mLastParseError);
        if (reader.HasMatched())
            return;
    }
}

Result LControlFactory::LoadSkins(const String& source) {
    try {
        const std::optional<std::string> document = ReadSource(source);
        return document ? ParseXml(DocumentKind::Skins, *document) : kFailure;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::exception&) {
        return kFailure;
    }
}

Result LControlFactory::ParseXml(DocumentKind kind, std::string_view document) {
    if (kind == DocumentKind::StringTables) {
        mLoadedShortcuts.clear();
        mMenuBudget->AddBytesRead(document.size());
        return StringTableReader(mModel).Read(document, mLastParseError);
    }
    mCurrentSkinSet = 0;
    mLookBudget->AddBytesRead(document.size());
    return SkinReader(mModel).Read(document, mLastParseError);
}

// Skin sets

Result LControlFactory::SetCurrentSkinSet(int32_t index) {
    if (index < 0 || index >= GetSkinSetCount())
        return kInvalidArgument;
    mCurrentSkinSet = index;
    return kOk;
}

const RCPtr<LControlDescriptor>& LControlFactory::GetCurrentRoot() const {
    return mModel.skinSets.GetAtOrNull(static_cast<uint32_t>(mCurrentSkinSet));
}

Result LControlFactory::GetSkinFont(String& name, float& size, int32_t& style) const {
    const SkinFont font = GetCurrentRoot() ? GetCurrentRoot()->skin->font : SkinFont();
    const bool hasName = !font.name.IsEmpty();
    const bool hasSize = font.size >= 1;
    const bool hasStyle = font.style != SkinFont::kNoStyle;
    if (hasName)
        name = font.name;
    if (hasSize)
        size = font.size;
    if (hasStyle)
        style = font.style;
    return hasName || hasSize || hasStyle ? kOk : kNothingToDo;
}

const RCPtr<LControlDescriptor>& LControlFactory::FindControlDescriptor(const String& name) const {
    const RCPtr<LControlDescriptor>& root = GetCurrentRoot();
    return root ? root->FindSubControl(name) : RCPtr<LControlDescriptor>::Null;
}

RCPtr<LControlDescriptor> LControlFactory::CloneControlDescriptor(const RCPtr<LControlDescriptor>& source,
                                                                  const RCPtr<LLayoutDescriptor>& layout,
                                                                  const String& name) {
    RCPtr<LControlDescriptor> clone = source->Copy(name);
    clone->layout = layout;
    return clone;
}

// String tables

RCPtr<LStringTable> LControlFactory::GetControlStringTable(const LControlDescriptor* parent,
                                                           const String& controlName) const {
    return CopyStringTable((parent ? parent->className : mModel.applicationName) + L'|' + controlName);
}

RCPtr<LStringTable> LControlFactory::GetApplicationStringTable() const {
    return CopyStringTable(String(L'|') + mModel.applicationName);
}

RCPtr<LStringTable> LControlFactory::GetFrameworkStringTable() const {
    return CopyStringTable(L"Framework");
}

RCPtr<LStringTable> LControlFactory::CopyStringTable(const String& id) const {
    const RCPtr<LStringTable>& table = FindByName(mModel.stringTables, id);
    return table ? table->Copy() : nullptr;
}

std::shared_ptr<const ShortcutTable> LControlFactory::GetShortcuts(const LStringTable& table,
                                                                   const String& prefix) const {
    ShortcutsKey key{&table.GetEntries(), prefix};
    if (const auto found = mLoadedShortcuts.find(key); found != mLoadedShortcuts.end())
        return found->second.shortcuts;
    const RCPtr<LStringTable> source = table.Copy();
    auto shortcuts = std::make_shared<ShortcutTable>();
    shortcuts->LoadShortcuts(source, prefix);
    mLoadedShortcuts.emplace(std::move(key), LoadedShortcuts{source, shortcuts});
    return shortcuts;
}

} // namespace Orn
