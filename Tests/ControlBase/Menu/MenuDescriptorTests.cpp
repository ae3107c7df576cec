#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

#include "Tests/Support/Core/LeakCheck.h"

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
