#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

#include "Tests/Support/Core/FailingAllocations.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Toolkit/MenuExtent.h"

#include <gtest/gtest.h>

#include <set>

namespace Orn::Testing {
namespace {

using Entries = std::vector<LStringTable::Entry>;

/// "label>notification|help" or "-" for each entry, with its sub-menu in brackets. Checks the parents on the way.
String Describe(const RCPtr<LMenuDescriptor>& menu) {
    String text;
    for (const RCPtr<LMenuItemDescriptor>& item : menu->GetItems()) {
        EXPECT_EQ(item->GetParent(), menu);
        text += item->separator ? String(L"-") : item->text + L">" + item->notificationName + L"|" + item->helpText;
        if (item->HasSubMenu())
            text += L"[" + Describe(item) + L"]";
        text += L";";
    }
    return text;
}

TEST(MenuDescriptor, IsBuiltFromTheStringTableEntriesThatFit) {
    const LeakCheck leakCheck;
    const std::pair<Entries, const wchar_t*> cases[] = {
        {{}, L""},
        {{{L"00.NID_A", L"About | More|x"}, {L"01.-", L"ignored"}, {L"02.NID_B.extra", L"B|"}},
         L"About >NID_A| More|x;-;B>NID_B|;"},
        {{{L"01.NID_EARLY", L"x"}, {L"00.NID_A", L"A"}, {L"00.NID_TWICE", L"x"}, {L"02.NID_GAP", L"x"}}, L"A>NID_A|;"},
        {{{L"00", L"x"}, {L".00.NID_A", L"x"}, {L"", L"x"}, {L"LIST.00.NID_A", L"x"}}, L""},
        {{{L"00.EDIT.", L"Edit|Help"},
          {L"01.MISSING.", L"x"},
          {L"EDIT.00", L"Plain"},
          {L"EDIT.01.MORE.", L"More"},
          {L"MORE.00.NID_C", L"C"}},
         L"Edit>|Help[Plain>|;More>|[C>NID_C|;];];"},
        {{{L"00.A.", L"a"}, {L"01.B.", L"b"}, {L"A.00.B.", L"ab"}, {L"B.00.A.", L"ba"}, {L"B.01.NID_X", L"X"}},
         L"a>|[ab>|[X>NID_X|;];];b>|[ba>|;X>NID_X|;];"},
    };
    for (const auto& [entries, expected] : cases)
        EXPECT_EQ(Describe(LMenuDescriptor::BuildFromStringTable(entries)), expected);
}

/// What each list holds beside the entries that open the next.
enum class Beside { Nothing, ACommand };

/// One entry that opens "L0", and lists "L0" to "L<lists - 1>", each with `width` entries that open the next, and with
/// "NID_B" when asked; the last one's entries raise "NID_A".
Entries MakeLists(int lists, int width, Beside beside = Beside::Nothing) {
    Entries entries{{L"00.L0.", L"top"}};
    for (int level = 0; level < lists; ++level) {
        const bool last = level + 1 == lists;
        for (int entry = 0; entry < width; ++entry) {
            const String rest = last ? String(L"NID_A") : String::Format(L"L%d.", level + 1);
            entries.emplace_back(String::Format(L"L%d.%02d.", level, entry) + rest, L"x");
        }
        if (beside == Beside::ACommand && !last)
            entries.emplace_back(String::Format(L"L%d.%02d.NID_B", level, width), L"b");
    }
    return entries;
}

/// The notification of the first entry at the end of the path through every first entry.
String FirstDeepestNotification(const LMenuDescriptor& menu) {
    const LMenuDescriptor* level = &menu;
    while (level->GetItemCount() != 0 && level->GetItem(0)->HasSubMenu())
        level = level->GetItem(0).Get();
    return level->GetItemCount() != 0 ? level->GetItem(0)->notificationName : String();
}

TEST(MenuDescriptor, ShowsSubMenusToTheDepthLimitAndLeavesOutTheEntriesThatOpenNothingBelowIt) {
    const LeakCheck leakCheck;
    constexpr int kLimit = LMenuDescriptor::kMaxDepth;
    const struct {
        int lists;
        Beside beside;
        int depth;
        int entries;
        const wchar_t* deepest;
    } cases[] = {
        {kLimit, Beside::Nothing, kLimit, 1 + kLimit, L"NID_A"},
        // The deepest sub-menu that may be shown loses its one entry, so every entry above it would open nothing.
        {kLimit + 1, Beside::Nothing, 0, 0, L""},
        {kLimit + 2, Beside::Nothing, 0, 0, L""},
        {20'000, Beside::Nothing, 0, 0, L""},
        // Each level but the top one holds a command too.
        {kLimit, Beside::ACommand, kLimit, 2 * kLimit, L"NID_A"},
        {kLimit + 1, Beside::ACommand, kLimit, 2 * kLimit, L"NID_B"},
        {kLimit + 2, Beside::ACommand, kLimit, 2 * kLimit, L"NID_B"},
    };
    for (const auto& [lists, beside, depth, entries, deepest] : cases) {
        const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromStringTable(MakeLists(lists, 1, beside));
        const MenuExtent extent = MeasureMenu(*menu->CreateDeepCopy());
        EXPECT_EQ(extent.depth, depth) << lists;
        EXPECT_EQ(extent.entries, entries) << lists;
        EXPECT_EQ(FirstDeepestNotification(*menu), deepest) << lists;
    }
}

/// A top level of `width` entries that all open "LIST", through a chain of `chain` lists. "LIST" holds `width` lines
/// that open `opened`, and "BELOW" holds a command.
Entries MakeListOpenedOften(int width, int chain, const wchar_t* opened) {
    // The chain's lists are "C0" and so on, and "C<chain>" stands for "LIST".
    const auto link = [chain](int index) { return index < chain ? String::Format(L"C%d", index) : String(L"LIST"); };
    Entries entries{{L"BELOW.00.NID_A", L"x"}};
    for (int entry = 0; entry < width; ++entry) {
        entries.emplace_back(String::Format(L"%04d.", entry) + link(0) + L".", L"x");
        entries.emplace_back(String::Format(L"LIST.%04d.", entry) + opened, L"x");
    }
    for (int index = 0; index < chain; ++index)
        entries.emplace_back(link(index) + L".00." + link(index + 1) + L".", L"x");
    return entries;
}

TEST(MenuDescriptor, ABuildReadsLinesInProportionToTheTableWhateverItsShape) {
    const LeakCheck leakCheck;
    constexpr int kWidth = 2'000;
    const struct {
        const wchar_t* opened;
        int chain;
        /// Lines that can never make an entry count against no bound, so the top level is whole.
        bool whole;
    } cases[] = {
        {L"MISSING.", 0, true},
        {L"LIST.", 0, false},
        // "LIST" lies as deep as a sub-menu may, so that its lines are cut.
        {L"BELOW.", LMenuDescriptor::kMaxDepth - 1, false},
    };
    for (const auto& [opened, chain, whole] : cases) {
        const Entries entries = MakeListOpenedOften(kWidth, chain, opened);
        int64_t linesVisited = 0;
        const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromStringTable(entries, &linesVisited);
        EXPECT_LE(linesVisited,
                  LMenuDescriptor::kMaxEntries + std::ssize(entries) + LMenuDescriptor::kMaxPassesBeyondTheTable)
            << opened;
        if (whole) {
            EXPECT_EQ(MeasureMenu(*menu).entries, kWidth) << opened;
        }
    }
}

TEST(MenuDescriptor, ABuildMakesNoMoreEntriesThanTheLimitAndKeepsTheFirst) {
    const LeakCheck leakCheck;
    // Without the limit these few lines would make the width to the power of the depth entries.
    constexpr int kWidth = 10;
    const RCPtr<LMenuDescriptor> menu =
        LMenuDescriptor::BuildFromStringTable(MakeLists(LMenuDescriptor::kMaxDepth, kWidth));
    EXPECT_EQ(MeasureMenu(*menu).entries, LMenuDescriptor::kMaxEntries);
    // Whole along the first path.
    const LMenuDescriptor* deepest = menu.Get();
    int depth = 0;
    for (; deepest->GetItem(0)->HasSubMenu(); ++depth)
        deepest = deepest->GetItem(0).Get();
    EXPECT_EQ(depth, LMenuDescriptor::kMaxDepth);
    ASSERT_EQ(deepest->GetItemCount(), uint32_t{kWidth});
    EXPECT_EQ(deepest->GetItem(kWidth - 1)->notificationName, L"NID_A");
}

/// Every entry of the menu and its sub-menus, depth first.
void CollectEntries(const LMenuDescriptor& menu, std::vector<const LMenuItemDescriptor*>& entries) {
    for (const RCPtr<LMenuItemDescriptor>& item : menu.GetItems()) {
        entries.push_back(item.Get());
        CollectEntries(*item, entries);
    }
}

TEST(MenuDescriptor, EntriesFromOneLineShareItsLabelAndHelpText) {
    const LeakCheck leakCheck;
    const std::string longHelp(100'000, 'h');
    const String helpText(longHelp.c_str());
    const Entries table = ToEntries(MakeDoublingMenu("", 14, longHelp));
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromStringTable(table);
    std::vector<const LMenuItemDescriptor*> entries;
    CollectEntries(*menu, entries);
    ASSERT_EQ(std::ssize(entries), LMenuDescriptor::kMaxEntries);

    // The texts as a caller reads them, and where their characters lie.
    std::set<const wchar_t*> held;
    std::set<const wchar_t*> longHelpCopies;
    std::set<std::pair<String, String>> shown;
    for (const LMenuItemDescriptor* entry : entries) {
        held.insert({entry->text.GetText(), entry->helpText.GetText()});
        if (entry->helpText == helpText)
            longHelpCopies.insert(entry->helpText.GetText());
        shown.emplace(entry->text, entry->helpText);
    }
    EXPECT_LE(held.size(), 2 * table.size()) << "at most a label and a help text for each line";
    EXPECT_EQ(longHelpCopies.size(), 1u);
    EXPECT_EQ(shown, (std::set<std::pair<String, String>>{
                         {L"Cut", L""}, {L"More", L"Opens"}, {L"Open", L"Opens"}, {L"Deep", helpText}, {L"B", L""}}));
}

TEST(MenuDescriptor, AllTheMenusOfATableShareOneBudget) {
    const LeakCheck leakCheck;
    constexpr int kGroups = 16;
    const struct {
        /// Lines that make entries, and the entries that the first menu makes of them.
        Entries group;
        int firstEntries;
    } cases[] = {
        // Enough for several menus, but not for all of them.
        {MakeLists(3, 10), 1 + 10 + 100 + 1'000},
        // The first menu takes the whole budget.
        {ToEntries(MakeDoublingMenu("", 14, "help")), LMenuDescriptor::kMaxEntries},
    };
    for (const auto& [group, firstEntries] : cases) {
        const std::vector<Entries> groups(kGroups, group);
        std::vector<RCPtr<LMenuDescriptor>> menus;
        for (int index = 0; index < kGroups; ++index)
            menus.push_back(LMenuDescriptor::Create());
        int64_t linesVisited = 0;
        LMenuDescriptor::BuildMenusFromStringTable(groups, menus, &linesVisited);

        int total = 0;
        std::vector<int> counts;
        for (const RCPtr<LMenuDescriptor>& menu : menus) {
            counts.push_back(MeasureMenu(*menu).entries);
            total += counts.back();
        }
        EXPECT_EQ(counts.front(), firstEntries);
        EXPECT_EQ(total, LMenuDescriptor::kMaxEntries) << testing::PrintToString(counts);
        EXPECT_EQ(counts.back(), 0) << "the last finds the budget spent";
        EXPECT_LE(linesVisited, LMenuDescriptor::kMaxEntries + kGroups * std::ssize(group) +
                                    LMenuDescriptor::kMaxPassesBeyondTheTable);
    }
}

/// Sorts a table's entries into one group.
LMenuDescriptor::Groups OneGroup(const Entries& entries) {
    return {entries};
}

TEST(MenuDescriptor, SharedMenusAreBuiltOnceForEqualEntriesForAsLongAsOneLives) {
    const LeakCheck leakCheck;
    const Entries entries = ToEntries(MakeDoublingMenu("", 3, "help"));
    int builds = 0;
    const auto group = [&builds](const Entries& source) {
        ++builds;
        return OneGroup(source);
    };
    // Equal entries, whether the same texts or copies of them.
    Entries copied;
    for (const auto& [key, value] : entries)
        copied.emplace_back(String(key.GetView()), String(value.GetView()));

    std::vector<RCPtr<LMenuDescriptor>> first = LMenuDescriptor::GetSharedMenus(L"kind", entries, group);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(LMenuDescriptor::GetSharedMenus(L"kind", copied, group), first);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(LMenuDescriptor::GetSharedMenus(L"other kind", entries, group), first);
    Entries changed = entries;
    changed.back().second = L"C";
    EXPECT_NE(LMenuDescriptor::GetSharedMenus(L"kind", changed, group), first);
    EXPECT_EQ(builds, 3);

    first.clear();
    const std::vector<RCPtr<LMenuDescriptor>> again = LMenuDescriptor::GetSharedMenus(L"kind", entries, group);
    EXPECT_EQ(builds, 4) << "built again once none lives";
    EXPECT_EQ(MeasureMenu(*again.front()).entries, 2 + 2 + 4 + 8);
}

// Each distinct table may make the most entries, so tables that no factory read share the room of a budget's base,
// and get it back as their menus go.
TEST(MenuDescriptor, SharedMenusOfTablesThatNoFactoryReadStayWithinTheBaseOfABudget) {
    const LeakCheck leakCheck;
    constexpr int kTables = 8;
    constexpr auto kMostEntries = static_cast<int>(InputBudget::kBase / LMenuDescriptor::kEntryBytes);
    static_assert(kTables * LMenuDescriptor::kMaxEntries > kMostEntries);
    const auto table = [](int index) { return ToEntries(MakeDoublingMenu("", 14, "help " + std::to_string(index))); };
    for (int round = 0; round < 2; ++round) {
        std::vector<std::vector<RCPtr<LMenuDescriptor>>> held;
        int entries = 0;
        for (int index = 0; index < kTables; ++index) {
            held.push_back(LMenuDescriptor::GetSharedMenus(L"unread", table(index), OneGroup));
            entries += MeasureMenu(*held.back().front()).entries;
        }
        EXPECT_EQ(entries, kMostEntries) << round;
        EXPECT_EQ(MeasureMenu(*held.front().front()).entries, LMenuDescriptor::kMaxEntries);
        EXPECT_EQ(MeasureMenu(*held.back().front()).entries, 0) << "the last finds the budget spent";
    }
}

TEST(MenuDescriptor, ASharedBuildThatRunsOutOfMemoryLeavesTheSharedMenusWhole) {
    const LeakCheck leakCheck;
    const Entries entries = ToEntries(MakeDoublingMenu("", 4, "help"));
    const auto expected = Describe(LMenuDescriptor::BuildFromStringTable(entries));
    // A menu that lives while the others are built, and one that is built for the first time.
    const std::vector<RCPtr<LMenuDescriptor>> kept = LMenuDescriptor::GetSharedMenus(L"kept", entries, OneGroup);
    for (uint64_t first = 0;; ++first) {
        std::vector<RCPtr<LMenuDescriptor>> menus;
        bool hasRefused = false;
        try {
            const FailingAllocations failing(first);
            menus = LMenuDescriptor::GetSharedMenus(L"new", entries, OneGroup);
            EXPECT_EQ(LMenuDescriptor::GetSharedMenus(L"kept", entries, OneGroup), kept);
            hasRefused = failing.HasRefused();
        } catch (const std::bad_alloc&) {
            hasRefused = true;
        }
        ASSERT_EQ(Describe(LMenuDescriptor::GetSharedMenus(L"kept", entries, OneGroup).front()), expected);
        const std::vector<RCPtr<LMenuDescriptor>> built = LMenuDescriptor::GetSharedMenus(L"new", entries, OneGroup);
        ASSERT_EQ(built.size(), 1u);
        ASSERT_EQ(Describe(built.front()), expected) << first;
        if (!hasRefused)
            break;
    }
}

TEST(MenuDescriptor, RefusesIndicesPastTheEnd) {
    const LeakCheck leakCheck;
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    const RCPtr<LMenuItemDescriptor> refused = LMenuItemDescriptor::CreateSeparator();
    EXPECT_TRUE(Succeeded(menu->InsertItem(0, L"Cut", L"NID_CUT", false, true)));
    EXPECT_EQ(menu->InsertItem(2, refused), kInvalidArgument);
    EXPECT_FALSE(refused->GetParent());

    LMenuItemState state;
    EXPECT_EQ(menu->GetItemState(0, state), kOk);
    EXPECT_EQ(state, (LMenuItemState{false, true, L"Cut"}));
    EXPECT_EQ(menu->GetItemState(1, state), kInvalidArgument);
    EXPECT_EQ(state, LMenuItemState{});
}

TEST(MenuDescriptor, ADeepCopyIsEqualAndIndependent) {
    const LeakCheck leakCheck;
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromStringTable(
        Entries{{L"00.SUB.", L"Sub|Help"}, {L"01.-", L""}, {L"SUB.00.NID_A", L"A"}});
    const RCPtr<LMenuItemDescriptor> leaf = menu->GetItem(0)->GetItem(0);
    leaf->hotKeyText = L"Ctrl+A";
    leaf->enabled = false;

    const RCPtr<LMenuDescriptor> copy = menu->CreateDeepCopy();
    leaf->checked = true;
    EXPECT_EQ(Describe(copy), Describe(menu));
    const RCPtr<LMenuItemDescriptor> copiedLeaf = copy->GetItem(0)->GetItem(0);
    EXPECT_EQ(copiedLeaf->hotKeyText, L"Ctrl+A");
    EXPECT_FALSE(copiedLeaf->enabled);
    EXPECT_FALSE(copiedLeaf->checked);
    EXPECT_FALSE(menu->GetItem(0)->CreateDeepCopy()->GetParent());
}

TEST(MenuDescriptor, AnEntryOutlivesItsMenuWithItsOwnSubMenu) {
    const LeakCheck leakCheck;
    const RCPtr<LMenuItemDescriptor> entry =
        LMenuDescriptor::BuildFromStringTable(Entries{{L"00.SUB.", L"Sub"}, {L"SUB.00.NID_A", L"A"}})->GetItem(0);
    EXPECT_FALSE(entry->GetParent());
    EXPECT_EQ(Describe(entry), L"A>NID_A|;");
}

} // namespace
} // namespace Orn::Testing
