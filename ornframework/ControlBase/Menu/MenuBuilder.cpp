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

    void BuildLevel(List& list, LMenuDescriptor& menu);
    RCPtr<LMenuItemDescriptor> BuildItem(const Line& line);
    static RCPtr<LMenuItemDescriptor> CreateItem(const String& value, const String& notificationName);

    List mTopLevel;
    std::map<String, List> mNamedLists;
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
    BuildLevel(mTopLevel, *root);
    return root;
}

void MenuBuilder::BuildLevel(List& list, LMenuDescriptor& menu) {
    const ScopedValue building(list.beingBuilt, true);
    for (const Line& line : list.lines) {
        if (const RCPtr<LMenuItemDescriptor> item = BuildItem(line))
            menu.InsertItem(menu.GetItemCount(), item);
    }
}

RCPtr<LMenuItemDescriptor> MenuBuilder::BuildItem(const Line& line) {
    if (line.rest == kSeparator)
        return LMenuItemDescriptor::CreateSeparator();
    if (!line.rest.GetView().ends_with(kDot))
        return CreateItem(line.value, line.rest);

    const auto subMenu = mNamedLists.find(line.rest.TrimRight(kDot));
    if (subMenu == mNamedLists.end() || subMenu->second.beingBuilt)
        return nullptr;
    RCPtr<LMenuItemDescriptor> item = CreateItem(line.value, {});
    BuildLevel(subMenu->second, *item);
    return item;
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
