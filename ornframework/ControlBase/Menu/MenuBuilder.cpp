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

/// What all the menus of one table may make and read between them.
struct Budget {
    /// `tableLines`: how many entries the table has, all told. `inputCharge` may be null.
    Budget(size_t tableLines, InputCharge* inputCharge)
        : passesLeft(static_cast<int64_t>(tableLines) + LMenuDescriptor::kMaxPassesBeyondTheTable),
          charge(inputCharge) {}

    bool CanGoOn() const { return entriesLeft > 0 && passesLeft > 0; }

    /// False, and no more entries after it, where the room of what is read is spent.
    bool TakeEntry() {
        if (entriesLeft <= 0)
            return false;
        if (charge && !charge->Charge(LMenuDescriptor::kEntryBytes)) {
            entriesLeft = 0;
            return false;
        }
        --entriesLeft;
        return true;
    }

    int entriesLeft = LMenuDescriptor::kMaxEntries;
    /// Of lines that may be passed over without making an entry.
    int64_t passesLeft;
    int64_t linesVisited = 0;
    InputCharge* charge;
};

/// Sorts the string-table entries of one menu into their lists, and makes the menu of those.
class MenuBuilder {
public:
    explicit MenuBuilder(Budget& budget) : mBudget(budget) {}

    void Add(const String& key, const String& value);
    void Build(LMenuDescriptor& root);

private:
    struct List;

    /// Every entry that a line makes shares the line's texts, however often its list is opened.
    struct Line {
        /// What follows the number in the key. That of a sub-menu ends with a dot.
        String rest;
        String label;
        String helpText;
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
    static RCPtr<LMenuItemDescriptor> CreateItem(const Line& line, const String& notificationName);

    Budget& mBudget;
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
    Line& line = list.lines.emplace_back(Line{.rest = rest, .label = value, .helpText = {}, .subMenu = nullptr});
    if (const int32_t mark = value.Find(kHelpTextMark); mark != String::kNotFound) {
        line.label = value.Left(static_cast<uint32_t>(mark));
        line.helpText = value.MidToEnd(mark + 1);
    }
}

void MenuBuilder::Build(LMenuDescriptor& root) {
    FindSubMenus(mTopLevel);
    for (auto& [name, list] : mNamedLists)
        FindSubMenus(list);
    BuildLevel(mTopLevel, root, 0);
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
    for (auto line = list.lines.begin(); line != list.lines.end() && mBudget.CanGoOn(); ++line) {
        ++mBudget.linesVisited;
        if (BuildLine(*line, menu, depth))
            cut = true;
    }
    return cut;
}

bool MenuBuilder::BuildLine(const Line& line, LMenuDescriptor& menu, int depth) {
    if (line.subMenu && line.subMenu->beingBuilt) {
        --mBudget.passesLeft;
        return false;
    }
    if (line.subMenu && depth >= LMenuDescriptor::kMaxDepth) {
        --mBudget.passesLeft;
        return true;
    }
    // An entry counts before its sub-menu is built, so that a cut leaves the start of the menu in reading order.
    if (!mBudget.TakeEntry())
        return false;
    const RCPtr<LMenuItemDescriptor> entry = CreateEntry(line);
    // An entry that the limit leaves with nothing to open would open nothing. It has counted all the same, so that the
    // work stays within the entries made and the lines passed over.
    if (line.subMenu && BuildLevel(*line.subMenu, *entry, depth + 1) && !entry->HasSubMenu())
        return true;
    menu.InsertItem(menu.GetItemCount(), entry);
    return false;
}

RCPtr<LMenuItemDescriptor> MenuBuilder::CreateEntry(const Line& line) {
    if (line.subMenu)
        return CreateItem(line, {});
    if (line.rest == kSeparator)
        return LMenuItemDescriptor::CreateSeparator();
    return CreateItem(line, line.rest);
}

RCPtr<LMenuItemDescriptor> MenuBuilder::CreateItem(const Line& line, const String& notificationName) {
    RCPtr<LMenuItemDescriptor> item =
        LMenuItemDescriptor::Create(line.label, notificationName, /*enabled=*/true, /*checked=*/false);
    item->helpText = line.helpText;
    return item;
}

using Group = std::span<const LStringTable::Entry>;

void BuildMenus(std::span<const Group> groups, std::span<const RCPtr<LMenuDescriptor>> menus, int64_t* linesVisited,
                InputCharge* charge) {
    size_t tableLines = 0;
    for (const Group& group : groups)
        tableLines += group.size();
    Budget budget(tableLines, charge);
    for (size_t index = 0; index < groups.size() && index < menus.size(); ++index) {
        MenuBuilder builder(budget);
        for (const auto& [key, value] : groups[index])
            builder.Add(key, value);
        builder.Build(*menus[index]);
    }
    if (linesVisited)
        *linesVisited = budget.linesVisited;
}

} // namespace

RCPtr<LMenuDescriptor> LMenuDescriptor::BuildFromStringTable(std::span<const LStringTable::Entry> entries,
                                                             int64_t* linesVisited) {
    const RCPtr<LMenuDescriptor> menu = Create();
    BuildMenus({&entries, 1}, {&menu, 1}, linesVisited, nullptr);
    return menu;
}

void LMenuDescriptor::BuildMenusFromStringTable(std::span<const std::vector<LStringTable::Entry>> groups,
                                                std::span<const RCPtr<LMenuDescriptor>> menus, int64_t* linesVisited,
                                                InputCharge* charge) {
    const std::vector<Group> spans(groups.begin(), groups.end());
    BuildMenus(spans, menus, linesVisited, charge);
}

} // namespace Orn
