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
    void Add(const String& key, const String& value);
    RCPtr<LMenuDescriptor> Build();

private:
    struct Line {
        /// What follows the number in the key. That of a sub-menu ends with a dot.
        String rest;
        String value;
    };

    struct List {
        std::vector<Line> lines;
        bool beingBuilt = false;
    };

    /// An entry, and the list that fills its sub-menu. No entry when the line's sub-menu is left out.
    struct Item {
        RCPtr<LMenuItemDescriptor> entry;
        List* subMenu = nullptr;
    };

    /// `depth` is that of `menu`: 0 for the top level, 1 for its sub-menus and so on.
    void BuildLevel(List& list, LMenuDescriptor& menu, int depth);
    /// The entry of a line in a menu at `depth`, without its sub-menu.
    Item BuildItem(const Line& line, int depth);
    static RCPtr<LMenuItemDescriptor> CreateItem(const String& value, const String& notificationName);

    List mTopLevel;
    std::map<String, List> mNamedLists;
    int mEntriesLeft = LMenuDescriptor::kMaxEntries;
};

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
    RCPtr<LMenuDescriptor> root = LMenuDescriptor::Create();
    BuildLevel(mTopLevel, *root, 0);
    return root;
}

// An entry counts before its sub-menu is built, so that a cut leaves the start of the menu in reading order.
void MenuBuilder::BuildLevel(List& list, LMenuDescriptor& menu, int depth) {
    const ScopedValue building(list.beingBuilt, true);
    for (auto line = list.lines.begin(); line != list.lines.end() && mEntriesLeft > 0; ++line) {
        const auto [item, subMenu] = BuildItem(*line, depth);
        if (!item)
            continue;
        --mEntriesLeft;
        menu.InsertItem(menu.GetItemCount(), item);
        if (subMenu)
            BuildLevel(*subMenu, *item, depth + 1);
    }
}

MenuBuilder::Item MenuBuilder::BuildItem(const Line& line, int depth) {
    if (line.rest == kSeparator)
        return {LMenuItemDescriptor::CreateSeparator()};
    if (!line.rest.GetView().ends_with(kDot))
        return {CreateItem(line.value, line.rest)};

    const auto subMenu = mNamedLists.find(line.rest.TrimRight(kDot));
    if (subMenu == mNamedLists.end() || subMenu->second.beingBuilt || depth >= LMenuDescriptor::kMaxDepth)
        return {};
    return {CreateItem(line.value, {}), &subMenu->second};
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

RCPtr<LMenuDescriptor> LMenuDescriptor::BuildFromStringTable(std::span<const LStringTable::Entry> entries) {
    MenuBuilder builder;
    for (const auto& [key, value] : entries)
        builder.Add(key, value);
    return builder.Build();
}

} // namespace Orn
