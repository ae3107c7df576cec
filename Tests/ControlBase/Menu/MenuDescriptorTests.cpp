#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Toolkit/MenuExtent.h"

#include <gtest/gtest.h>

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
