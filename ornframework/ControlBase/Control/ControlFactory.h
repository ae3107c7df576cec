#pragma once

#include "ornframework/ControlBase/Control/LookSlots.h"
#include "ornframework/ControlBase/Skin/SkinModel.h"
#include "ornframework/ControlBase/Skin/XmlParseError.h"
#include "ornframework/System/ShortcutTable.h"

#include <memory>
#include <string_view>

namespace Orn {

class LRootWindow;

enum class DocumentKind { Skins, StringTables };

/// Owns the skins and string tables of the application and makes controls from them. UI thread only.
/// Documentation/Skins.md describes the documents.
class LControlFactory : public virtual LRefCountedObject {
public:
    /// A document's Application element replaces the name.
    explicit LControlFactory(const String& applicationName);

    // Loading. A source is a file's path, or "::" and the name of a resource of the type "OrnXML".
    // Every load adds to what is there; a document that fails keeps what it said up to the fault.

    /// Loads both string tables and then the skins, from a folder or, for "::", from the program's resources.
    /// Pictures are looked for in the same place.
    Result LoadFromFolder(const String& folder, LocaleId locale);

    /// Reads the texts of the locale, failing that of its language, failing that the English ones. A missing or
    /// malformed document still gives kOk; what the file layer raises passes.
    Result LoadStringTables(const String& frameworkSource, const String& applicationSource, LocaleId locale);

    /// Makes the first skin set the current one. Load the string tables first: their language picks the fonts.
    Result LoadSkins(const String& source);

    /// Reads one document from memory, in the language that `LoadStringTables` chose (English before that).
    Result ParseXml(DocumentKind kind, std::string_view document);

    /// Of the last document that was not well-formed.
    const XmlParseError& GetLastParseError() const { return mLastParseError; }

    /// What the looks that controls make from the look lists may take together, while they live: 8 MiB and 100 times
    /// the bytes of the skins read. A slot for which no room is left stays empty.
    const std::shared_ptr<InputBudget>& GetLookBudget() const { return mLookBudget; }
    /// What the menus built from string tables may take together, while they live: 8 MiB and 100 times the bytes of
    /// the string tables read. A menu leaves out the entries for which no room is left.
    const std::shared_ptr<InputBudget>& GetMenuBudget() const { return mMenuBudget; }

    // Skin sets

    int32_t GetSkinSetCount() const { return static_cast<int32_t>(mModel.skinSets.GetCount()); }
    int32_t GetCurrentSkinSet() const { return mCurrentSkinSet; }
    /// kInvalidArgument for a set that does not exist. Controls that exist keep their skin until it is reapplied.
    Result SetCurrentSkinSet(int32_t index);

    /// Writes those of the three that the current skin set gives; kNothingToDo when it gives none.
    Result GetSkinFont(String& name, float& size, int32_t& style) const;

    /// The last top-level control of that name in the current skin set, or null.
    const RCPtr<LControlDescriptor>& FindControlDescriptor(const String& name) const;

    /// For controls made from a template: a `Copy` of the source with a layout of its own.
    static RCPtr<LControlDescriptor> CloneControlDescriptor(const RCPtr<LControlDescriptor>& source,
                                                            const RCPtr<LLayoutDescriptor>& layout, const String& name);

    // Creating controls. A class is looked up when the first control is made from a descriptor, so it may be
    // registered after the skins are loaded. A class that is still unknown then raises a "Runtime Error".

    /// The first registration of a name stays. Answers kOk.
    Result RegisterControlClass(const String& className, ControlCreateFunction create);
    ControlCreateFunction GetControlCreateFunction(const String& className) const;

    /// `parent` may be null.
    RCPtr<LControl> CreateControl(const RCPtr<LControlDescriptor>& descriptor, const RCPtr<LControl>& parent) const;

    /// A visible top-level control of the current skin set, or null when it has none of that name. `window` may be
    /// null.
    RCPtr<LControl> CreateControlByName(const String& name, const RCPtr<LRootWindow>& window) const;

    /// Rebuilds a top-level control from the current skin set. kFailure for null, and when the set lacks its name.
    Result ReapplySkin(const RCPtr<LControl>& control) const;

    // String tables. Each answer is the caller's own copy, which shares the entries read until either is changed,
    // or null when there is no such table.

    /// `parent` is the descriptor of the control's parent; null for a top-level control.
    RCPtr<LStringTable> GetControlStringTable(const LControlDescriptor* parent, const String& controlName) const;
    RCPtr<LStringTable> GetApplicationStringTable() const;
    RCPtr<LStringTable> GetFrameworkStringTable() const;

    /// What `ShortcutTable::LoadShortcuts` binds from the table, loaded once for all the tables that share its
    /// entries, as the controls that take one table of the documents do.
    std::shared_ptr<const ShortcutTable> GetShortcuts(const LStringTable& table, const String& prefix) const;

private:
    /// The table keeps the entries alive, so their address names them as long as the shortcuts are kept.
    struct LoadedShortcuts {
        RCPtr<LStringTable> source;
        std::shared_ptr<const ShortcutTable> shortcuts;
    };
    using ShortcutsKey = std::pair<const LStringTable::Entries*, String>;

    void LoadFirstLanguage(const String& source, std::initializer_list<LocaleId> locales);
    RCPtr<LStringTable> CopyStringTable(const String& id) const;
    const RCPtr<LControlDescriptor>& GetCurrentRoot() const;

    SkinModel mModel;
    std::map<String, ControlCreateFunction> mClasses;
    int32_t mCurrentSkinSet = 0;
    XmlParseError mLastParseError;
    std::shared_ptr<InputBudget> mLookBudget = std::make_shared<InputBudget>();
    std::shared_ptr<InputBudget> mMenuBudget = std::make_shared<InputBudget>();
    /// Emptied when string tables are read, so that it keeps no entries that the documents have replaced.
    mutable std::map<ShortcutsKey, LoadedShortcuts> mLoadedShortcuts;
};

} // namespace Orn
