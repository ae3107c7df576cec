#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Text/StringArray.h"

#include <map>
#include <vector>

namespace Orn {
namespace {

constexpr std::wstring_view kDot = L".";
constexpr std::wstring_view kSeparator = L"-";
constexpr wchar_t kHelpTextMark = L'|';

/// Sorts string-table entries into their lists, and makes menus of those.
class MenuBuilder {
public:
    /// `tableLines`: how many entries the table has, all told.
    explicit MenuBuilder(size_t tableLines);

    void Add(const String& key, const String& value);
    RCPtr<LMenuDescriptor> Build();

    int64_t GetLinesVisited() const { return mLinesVisited; }

private:
    struct List;

    struct Line {
        /// What follows the number in the key. That of a sub-menu ends with a dot.
        String rest;
        String value;
        /// The list that fills a sub-menu line's entry, once all lists are known; null for any other line.
        List* subMenu = nullptr;
    };

    struct List {
        std::vector<Line> lines;
        bool beingBuilt = false;
    };

    static bool IsSubMenuLine(const Line& line) { return line.rest.GetView().ends_with(kDot); }

    void FindSubMenus(List& list);
    /// The list that a sub-menu line names, or null.
    List* FindList(const Line& line);
    /// `depth` is that of `menu`: 0 for the top level, 1 for its sub-menus and so on. Answers whether the depth limit
    /// left out any of the list's lines.
    bool BuildLevel(List& list, LMenuDescriptor& menu, int depth);
    /// Adds the line's entry to `menu`, which lies at `depth`. Answers whether the depth limit left it out.
    bool BuildLine(const Line& line, LMenuDescriptor& menu, int depth);
    static RCPtr<LMenuItemDescriptor> CreateEntry(const Line& line);
    static RCPtr<LMenuItemDescriptor> CreateItem(const String& value, const String& notificationName);

    bool CanGoOn() const { return mEntriesLeft > 0 && mPassesLeft > 0; }

    List mTopLevel;
    std::map<String, List> mNamedLists;
    int mEntriesLeft = LMenuDescriptor::kMaxEntries;
    /// Of lines that may be passed over without making an entry.
    int64_t mPassesLeft;
    int64_t mLinesVisited = 0;
};

MenuBuilder::MenuBuilder(size_t tableLines)
    : mPassesLeft(static_cast<int64_t>(tableLines) + LMenuDescriptor::kMaxPassesBeyondTheTable) {}

void MenuBuilder::Add(const String& key, const String& value) {
    const auto pieces = key.Split(kDot);
    if (pieces.GetCount() < 2 || pieces[0].IsEmpty())
        return;

    const bool isTopLevel = pieces[0][0] >= L'0' && pieces[0][0] <= L'9';
    const uint32_t numberIndex = isTopLevel ? 0 : 1;
    List& list = isTopLevel ? mTopLevel : mNamedLists[pieces[0]];
    if (pieces[numberIndex].ToInt() != std::ssize(list.lines))
        return;

    String rest;
    if (numberIndex + 1 < pieces.GetCount()) {
        rest = pieces[numberIndex + 1];
        if (key.GetView().ends_with(kDot))
            rest += String(kDot);
    }
    list.lines.push_back({rest, value});
}

RCPtr<LMenuDescriptor> MenuBuilder::Build() {
    FindSubMenus(mTopLevel);
    for (auto& [name, list] : mNamedLists)
        FindSubMenus(list);
    RCPtr<LMenuDescriptor> root = LMenuDescriptor::Create();
    BuildLevel(mTopLevel, *root, 0);
    return root;
}

// A line that names a list which the table does not have can never make an entry. Dropped here, it is not passed over
// again each time an entry opens its list.
void MenuBuilder::FindSubMenus(List& list) {
    std::erase_if(list.lines, [this](const Line& line) { return IsSubMenuLine(line) && !FindList(line); });
    for (Line& line : list.lines) {
        if (IsSubMenuLine(line))
            line.subMenu = FindList(line);
    }
}

MenuBuilder::List* MenuBuilder::FindList(const Line& line) {
    const auto named = mNamedLists.find(line.rest.TrimRight(kDot));
    return named == mNamedLists.end() ? nullptr : &named->second;
}

bool MenuBuilder::BuildLevel(List& list, LMenuDescriptor& menu, int depth) {
    const ScopedValue building(list.beingBuilt, true);
    bool cut = false;
    for (auto line = list.lines.begin(); line != list.lines.end() && CanGoOn(); ++line) {
        ++mLinesVisited;
        if (BuildLine(*line, menu, depth))
            cut = true;
    }
    return cut;
}

bool MenuBuilder::BuildLine(const Line& line, LMenuDescriptor& menu, int depth) {
    if (line.subMenu && line.subMenu->beingBuilt) {
        --mPassesLeft;
        return false;
    }
    if (line.subMenu && depth >= LMenuDescriptor::kMaxDepth) {
        --mPassesLeft;
        return true;
    }
    // An entry counts before its sub-menu is built, so that a cut leaves the start of the menu in reading order.
    const RCPtr<LMenuItemDescriptor> entry = CreateEntry(line);
    --mEntriesLeft;
    // An entry that the limit leaves with nothing to open would open nothing. It has counted all the same, so that the
    // work stays within the entries made and the lines passed over.
    if (line.subMenu && BuildLevel(*line.subMenu, *entry, depth + 1) && !entry->HasSubMenu())
        return true;
    menu.InsertItem(menu.GetItemCount(), entry);
    return false;
}

RCPtr<LMenuItemDescriptor> MenuBuilder::CreateEntry(const Line& line) {
    if (line.subMenu)
        return CreateItem(line.value, {});
    if (line.rest == kSeparator)
        return LMenuItemDescriptor::CreateSeparator();
    return CreateItem(line.value, line.rest);
}

RCPtr<LMenuItemDescriptor> MenuBuilder::CreateItem(const String& value, const String& notificationName) {
    RCPtr<LMenuItemDescriptor> item =
        LMenuItemDescriptor::Create(value, notificationName, /*enabled=*/true, /*checked=*/false);
    if (const int32_t mark = value.Find(kHelpTextMark); mark != String::kNotFound) {
        item->text = value.Left(static_cast<uint32_t>(mark));
        item->helpText = value.MidToEnd(mark + 1);
    }
    return item;
}

} // namespace

RCPtr<LMenuDescriptor> LMenuDescriptor::BuildFromStringTable(std::span<const LStringTable::Entry> entries,
                                                             int64_t* linesVisited) {
    MenuBuilder builder(entries.size());
    for (const auto& [key, value] : entries)
        builder.Add(key, value);
    RCPtr<LMenuDescriptor> menu = builder.Build();
    if (linesVisited)
        *linesVisited = builder.GetLinesVisited();
    return menu;
}

} // namespace Orn
