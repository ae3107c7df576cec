#include "Tests/Support/Toolkit/MenuExtent.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Control/MenuItemUpdater.h"
#include "ornframework/ControlBase/Control/Popups.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/Notification/NotificationCenter.h"

namespace Orn::Testing {
namespace {

constexpr NotificationId kNidCut{L"NID_CUT"};
constexpr NotificationId kNidCopy{L"NID_COPY"};
constexpr NotificationId kNidPlain{L"NID_PLAIN"};

struct LFakePopup : LControl, IPopupMenu, IToolTip {
    using LControl::LControl;

    Result SetMenu(const RCPtr<LMenuDescriptor>& menu) override { return ApplyText(menu->GetItem(0)->text); }
    Result PlaceAtCursor() override { return SetVisible(true) ? kOk : kFailure; }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
};

struct LEditor : LControl {
    using LControl::LControl;

    bool IsEditTarget() const override { return true; }
    bool CanPerformEdit(EditKind) const override { return true; }
    Result IsCommandEnabled(NotificationId command, bool& enabled) const override {
        if (command != kNidCut)
            return kNothingToDo;
        enabled = false;
        return kOk;
    }
};

class ControlMenus : public ToolkitFixture {
protected:
    RCPtr<LControl> ShowEditor(const Texts& strings) {
        RegisterClass<LFakePopup>(L"Popup");
        RegisterClass<LEditor>(L"Editor");
        LoadStrings("Framework.Control|editor", strings);
        const std::string below = At(0, 30, 80, 20) + R"(ClipToParent="False" TabStop="-1")";
        Show({.name = "main",
              .attributes = At(0, 0, 200, 100),
              .children = {{"editor", At(10, 10, 80, 20), "Red", "Editor"}}},
             {{"contextMenu", below, "White", "Popup"}, {"toolTip", below, "White", "Popup"}});
        return Find("editor");
    }

    bool IsShown(const String& text) { return std::ranges::count(GetVisibleTexts(), text) == 1; }
};

TEST_F(ControlMenus, ARightClickOpensTheMenuOfTheStringTableEveryTime) {
    const RCPtr<LControl> editor =
        ShowEditor({{"CONTEXT_MENU.00.NID_CUT", "Cut|Cuts"}, {"CONTEXT_MENU0.00.NID_X", "X"}});
    for (int round = 0; round < 2; ++round) {
        Click(editor, MouseButton::Right);
        EXPECT_TRUE(IsShown(L"Cut"));
        Find("editor/contextMenu")->SetVisible(false);
    }
}

TEST_F(ControlMenus, AnEditRequestGoesToTheFocusedControlAloneNotToTheOwnerOfAFocusedMenu) {
    const RCPtr<LControl> editor = ShowEditor({{"CONTEXT_MENU.00.NID_CUT", "Cut"}});
    const LClipboard& clipboard = mHost.GetClipboard();
    editor->TakeFocus();
    EXPECT_TRUE(clipboard.CanPerformEdit(EditKind::Copy));
    Click(editor, MouseButton::Right);
    Find("editor/contextMenu")->TakeFocus();
    ASSERT_EQ(GetFocusName(), "contextMenu");
    EXPECT_FALSE(clipboard.CanPerformEdit(EditKind::Copy));
    EXPECT_EQ(clipboard.PerformEdit(EditKind::Copy), kNothingToDo);
}

TEST_F(ControlMenus, NumberedGroupsGiveOneMenuEachInTheOrderOfTheirNumbers) {
    const RCPtr<LControl> editor = ShowEditor({{"CONTEXT_MENU10.00.NID_C", "C"},
                                               {"CONTEXT_MENU2.00.NID_A", "A"},
                                               {"CONTEXT_MENU2.01.NID_B", "B"},
                                               {"MENU_LABEL.00", "File"}});
    const std::vector<RCPtr<LMenuDescriptor>> menus = editor->CollectMenuEntries();
    ASSERT_EQ(menus.size(), 2u);
    ASSERT_EQ(menus[0]->GetItemCount(), 2u);
    EXPECT_EQ(menus[0]->GetItem(1)->notificationName, L"NID_B");
    EXPECT_EQ(menus[1]->GetItem(0)->text, L"C");
    EXPECT_FALSE(editor->GetContextMenuDescriptor());
}

TEST_F(ControlMenus, ControlsThatShareATableShareOneBuiltMenuAndEachAnswersForItsOwnEntries) {
    constexpr int kControls = 100;
    RegisterClass<LFakePopup>(L"Popup");
    RegisterClass<LEditor>(L"Editor");
    LoadStrings("Framework.Control|editor", MakeDoublingMenu("CONTEXT_MENU", 14, std::string(100'000, 'h')));
    // Each "editor" lies in a panel of its own, so that all of them have the one table; every other one disables
    // "Cut".
    std::vector<SkinControl> panels;
    for (int index = 0; index < kControls; ++index) {
        panels.push_back({.name = "p" + std::to_string(index),
                          .attributes = At(index, 0, 1, 1),
                          .children = {{"editor", At(0, 0, 1, 1), "Red", index % 2 ? "Framework.Control" : "Editor"}}});
    }
    Show({.name = "main", .attributes = At(0, 0, 200, 100), .children = panels},
         {{"contextMenu", At(0, 30, 80, 20), "White", "Popup"}});

    EXPECT_EQ(CountLiveEntries(mLeakCheck), LMenuDescriptor::kMaxEntries);
    const RCPtr<LMenuDescriptor> shared = Find("p0/editor")->GetContextMenuDescriptor();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->GetItem(0)->text, L"Cut");
    for (int index = 0; index < 2; ++index) {
        const RCPtr<LControl> editor = Find(String::Format(L"p%d/editor", index));
        LMenuItemState state{.enabled = true, .checked = false, .text = L"Cut"};
        editor->GetMenuItemUpdater()->UpdateItem(*editor->GetContextMenuDescriptor(), 0, state);
        EXPECT_EQ(state.enabled, index % 2 == 1) << index;
        Click(editor, MouseButton::Right);
        EXPECT_EQ(Find(String::Format(L"p%d/editor/contextMenu", index))->GetText(), L"Cut");
    }
    EXPECT_EQ(CountLiveEntries(mLeakCheck), LMenuDescriptor::kMaxEntries);
}

TEST_F(ControlMenus, TheNumberedMenusOfATableShareOneBudget) {
    Texts strings;
    for (int group = 0; group < 16; ++group)
        strings.merge(MakeDoublingMenu("CONTEXT_MENU" + std::to_string(group), 14, "help"));
    const std::vector<RCPtr<LMenuDescriptor>> menus = ShowEditor(strings)->CollectMenuEntries();
    ASSERT_EQ(menus.size(), 16u);
    EXPECT_EQ(CountLiveEntries(mLeakCheck), LMenuDescriptor::kMaxEntries);
    ASSERT_EQ(menus[0]->GetItemCount(), 2u);
    EXPECT_EQ(menus[1]->GetItemCount(), 0u) << "the second finds the budget spent";
}

// Each distinct table makes the most entries that a table may; all of them together stay within what the string
// tables read give room for, and the room comes back as their controls go.
TEST_F(ControlMenus, TheMenusOfDistinctTablesStayWithinTheRoomOfTheTablesRead) {
    constexpr int kTables = 24;
    RegisterClass<LEditor>(L"Editor");
    std::vector<SkinControl> children;
    for (int index = 0; index < kTables; ++index) {
        const std::string name = "e" + std::to_string(index);
        LoadStrings("Framework.Control|" + name, MakeDoublingMenu("CONTEXT_MENU", 14, "help of " + name));
        children.push_back({name, At(index, 0, 1, 1), "Red", "Editor"});
    }
    LoadSkin(MakeSkin({{.name = "main", .attributes = At(0, 0, 200, 100), .children = children}}));
    const InputBudget& budget = *GetFactory().GetMenuBudget();
    ASSERT_LT(budget.GetAllowance(), uint64_t{kTables} * LMenuDescriptor::kMaxEntries * LMenuDescriptor::kEntryBytes)
        << "the tables would make more than they give room for";
    const uint64_t before = budget.GetUsed();
    for (int round = 0; round < 2; ++round) {
        Open(L"main");
        const auto live = static_cast<uint64_t>(CountLiveEntries(mLeakCheck));
        EXPECT_EQ(budget.GetUsed() - before, live * LMenuDescriptor::kEntryBytes);
        EXPECT_LE(budget.GetUsed(), budget.GetAllowance());
        EXPECT_GT(live, 4u * LMenuDescriptor::kMaxEntries);
        EXPECT_EQ(MeasureMenu(*Find("e0")->GetContextMenuDescriptor()).entries, LMenuDescriptor::kMaxEntries) << round;
        EXPECT_EQ(MeasureMenu(*Find("e23")->GetContextMenuDescriptor()).entries, 0) << "it finds the budget spent";
        GetWindow().Close();
        EXPECT_EQ(budget.GetUsed(), before) << "the menus that went gave their room back";
    }
}

TEST_F(ControlMenus, AnEntryThatHasAShortcutGoesAtOnceWhereTheShortcutWould) {
    LoadStrings("Test|main", {{"GHK.NID_CUT", "Ctrl+VKEY_X"}});
    mHost.GetHotKeyManager().BindShortcut(KeyCode::Parse(L"Ctrl+VKEY_C"), kNidCopy);
    const RCPtr<LControl> editor = ShowEditor({});
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    menu->InsertItem(0, L"Cut", kNidCut.GetName(), true, false);
    menu->InsertItem(1, L"More", L"", true, false);
    menu->GetItem(1)->InsertItem(0, L"Copy", kNidCopy.GetName(), true, false);
    menu->InsertItem(2, L"Plain", kNidPlain.GetName(), true, false);
    const auto chooseEach = [&] {
        for (const NotificationId id : {kNidCut, kNidCopy, kNidPlain})
            SendNotificationToReceiver(editor, id);
        return mLog.Take();
    };
    mLog.Watch(GetRootWindow(), {kNidCut, kNidPlain});
    mLog.Watch(GetApplicationNotificationCenter(), {kNidCopy, kNidPlain});

    editor->SetContextMenuDescriptor(menu);
    EXPECT_EQ(chooseEach(), (Lines{"NID_CUT", "NID_COPY"}));
    editor->SetContextMenuDescriptor(nullptr);
    EXPECT_EQ(chooseEach(), Lines{});

    LMenuItemState state{.enabled = true, .checked = false, .text = {}};
    EXPECT_EQ(editor->GetMenuItemUpdater()->UpdateItem(*menu, 2, state), kNothingToDo);
    EXPECT_EQ(editor->GetMenuItemUpdater()->UpdateItem(*menu, 0, state), kOk);
    EXPECT_FALSE(state.enabled);
}

TEST_F(ControlMenus, TheToolTipShowsAtEveryVisitOfThePointer) {
    const RCPtr<LControl> editor = ShowEditor({{"TOOLTIP", "Tip"}});
    for (int round = 0; round < 2; ++round) {
        MoveTo(editor);
        EXPECT_TRUE(IsShown(L"Tip"));
        MoveTo({150, 80});
        EXPECT_FALSE(IsShown(L"Tip"));
    }
    EXPECT_FALSE(GetRoot()->GetChildByName(L"toolTip"));
}

} // namespace
} // namespace Orn::Testing
