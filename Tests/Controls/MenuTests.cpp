#include "Tests/Support/Toolkit/MenuExtent.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Menu/MenuActivationParam.h"
#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/Controls/ComboMenu.h"
#include "ornframework/Controls/MainMenu.h"
#include "ornframework/Controls/TextBox.h"
#include "ornframework/Controls/ToolTip.h"
#include "ornframework/Notification/NotificationCenter.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using enum VirtualKey;
using testing::Contains;
using testing::Not;

constexpr NotificationId kNidOpen{L"NID_OPEN"};

class Menus : public ToolkitFixture {
protected:
    Menus() {
        LoadGallery();
        mHost.GetGraphics().SetStringTable(GetFactory().GetFrameworkStringTable());
        mHost.GetClipboard().Initialize();
        LoadStrings("Test|mainControl", {{"GHK.NID_EXIT", "Ctrl+VKEY_Q"}});
        Open(L"mainControl");
        for (const wchar_t* command : {L"NID_OPEN", L"NID_STUDIO", L"NID_STAGE", L"NID_ABOUT", L"NID_RENAME",
                                       L"NID_REMOVE", L"NID_CONNECT", L"NID_IDENTIFY"})
            mLog.Watch(GetApplicationNotificationCenter(), {GetNotificationID(command)});
    }

    RCPtr<LPopupMenu> OpenContextMenu(const String& owner) {
        Click(Find(owner), MouseButton::Right);
        return Find<LPopupMenu>(owner + L"/contextMenu");
    }

    void PressKeys(std::initializer_list<VirtualKey> keys) {
        for (const VirtualKey key : keys)
            PressKey(key);
    }

    Lines TakeCommands() {
        Idle();
        return mLog.Take();
    }

    RCPtr<LPopupMenu> GetBarMenu() const { return Find<LPopupMenu>(L"menus/mainMenu/menu"); }
    RCPtr<LButton> GetTitle(int index) const { return Find<LButton>(String::Format(L"menus/mainMenu/title%d", index)); }
};

TEST_F(Menus, ATextBoxsMenuOffersWhatCanBeDoneAndDoesIt) {
    const auto box = Find<LTextBox>(L"fields/textBox");
    Click(box);
    Type(L"abc");
    auto menu = OpenContextMenu(L"fields/textBox");
    Click(menu->GetRowControl(0));
    EXPECT_FALSE(menu->GetRowControl(0)->IsEnabled()) << "nothing to cut";
    EXPECT_TRUE(menu->IsShowing());
    PressKey(Escape);
    EXPECT_FALSE(menu->IsShowing());

    PressKey(VirtualKey{'A'}, Modifier::Ctrl);
    Click(OpenContextMenu(L"fields/textBox")->GetRowControl(0));
    Idle();
    EXPECT_EQ(box->GetText(), L"");

    // Only Paste is enabled now.
    OpenContextMenu(L"fields/textBox");
    PressKeys({Down, Return});
    Idle();
    Type(L"d");
    EXPECT_EQ(box->GetText(), L"abcd");
}

TEST_F(Menus, APressOutsideClosesTheMenuAndCountsWhereItLands) {
    auto menu = OpenContextMenu(L"fields/textBox");
    Click(Find(L"fields/textBoxesHeading"));
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_EQ(GetFocusName(), "textBox");

    menu = OpenContextMenu(L"fields/textBox");
    Click(Find(L"basics/toggle"));
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_TRUE(Find<LButton>(L"basics/toggle")->IsChecked());
}

TEST_F(Menus, TheFocusReturnsToWhereItWasAlsoWhenTheWindowLosesIt) {
    const auto box = Find(L"menus/number/textBox");
    Click(box);
    OpenContextMenu(L"menus/menusHeading");
    PressKey(Escape);
    EXPECT_TRUE(box->HasFocus());

    const auto menu = OpenContextMenu(L"menus/number/textBox");
    GetRootWindow()->OnWindowFocusLost();
    EXPECT_FALSE(menu->IsShowing());
    GetRootWindow()->RestoreFocus();
    EXPECT_TRUE(box->HasFocus());
}

TEST_F(Menus, ATextBoxUnderItsMenuLooksUnfocusedAndShowsItsSelectionAgainAfterwards) {
    const auto box = Find<LTextBox>(L"fields/textBox");
    Click(box);
    box->ApplyText(L"Far more text than the box has room for, however wide its letters are");
    box->SelectAll();
    box->SetScrollOffset({40, 0});
    const auto showsSelection = [&] {
        constexpr uint32_t kSelectionColor = 0xFFC5D9F8;
        return GetColorAt(PointI(box->GetWindowPosition()) + PointI(12, 14)) == kSelectionColor;
    };
    ASSERT_TRUE(showsSelection());

    OpenContextMenu(L"fields/textBox");
    EXPECT_FALSE(showsSelection());
    EXPECT_EQ(box->GetScrollOffset(), PointD());

    PressKey(Escape);
    ASSERT_TRUE(box->HasFocus());
    EXPECT_TRUE(showsSelection());
}

TEST_F(Menus, NoMenuOpensWhileTheFocusedTextIsRefused) {
    mLog.On(Find(L"fields/textBox"), kNidTextBoxValidating, [](const RCPtr<LNotification>& notification) {
        notification->GetParameterAs<LTextValidationParams>()->accept = false;
    });
    EXPECT_FALSE(OpenContextMenu(L"fields/textBox")->IsShowing());
    Click(GetTitle(0));
    EXPECT_FALSE(GetBarMenu()->IsShowing() || GetTitle(0)->IsChecked());
}

TEST_F(Menus, ThePointerOpensSubMenusAndHelpReachesTheStatusLine) {
    Click(GetTitle(0));
    const auto menu = GetBarMenu();
    MoveTo(menu->GetRowControl(0));
    EXPECT_EQ(mHost.GetStatusText(), L"Open a setup");
    Click(menu->GetRowControl(2));
    EXPECT_EQ(mHost.GetStatusText(), L"") << "a separator";

    Click(menu->GetRowControl(1));
    const auto subMenu = menu->GetOpenSubMenu();
    ASSERT_TRUE(subMenu);
    EXPECT_EQ(subMenu->GetRowControl(0)->GetWindowPosition().y, menu->GetRowControl(1)->GetWindowPosition().y);
    MoveTo(subMenu->GetRowControl(0));
    EXPECT_EQ(mHost.GetStatusText(), L"Open the studio");
    MoveTo(menu->GetRowControl(0));
    EXPECT_FALSE(subMenu->IsShowing());

    MoveTo(menu->GetRowControl(1));
    Click(subMenu->GetRowControl(1));
    EXPECT_EQ(TakeCommands(), Lines{"NID_STAGE"});
    const auto param = mLog.GetLastParameter<LMenuActivationParam>();
    EXPECT_EQ(param->GetMenu()->GetItem(param->GetIndex())->text, L"Stage");
    EXPECT_FALSE(menu->IsShowing() || GetTitle(0)->IsChecked());
    EXPECT_EQ(mHost.GetStatusText(), L"");
}

TEST_F(Menus, KeysWalkEntriesSubMenusAndTitles) {
    struct Walk {
        std::initializer_list<VirtualKey> keys;
        Lines commands;
    };
    const Walk walks[] = {
        {{Down, Return}, {"NID_OPEN"}},
        {{Up, Up, Right, Return}, {"NID_STUDIO"}},
        {{End, Down, Down, Return, Down, Return}, {"NID_STAGE"}},
        {{Down, Down, Right, Left, Up, Return}, {"NID_OPEN"}},
        {{Down, Down, Right, Escape, Home, Return}, {"NID_OPEN"}},
        {{Down, Down, Right, Right, Return}, {"NID_ABOUT"}},
        {{Left, Left, Return}, {"NID_OPEN"}},
        {{Return, Tab, Down, Escape}, {}},
        {{Down, Menu}, {}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(&walk - walks);
        Click(GetTitle(0));
        PressKeys(walk.keys);
        EXPECT_EQ(TakeCommands(), walk.commands);
        EXPECT_FALSE(GetBarMenu()->IsShowing());
    }
}

TEST_F(Menus, TheMenuBarFollowsThePointerAndGivesTheFocusBack) {
    Click(Find(L"fields/hintedTextBox"));
    Press(GetTitle(0));
    MoveTo(GetTitle(1));
    EXPECT_TRUE(GetTitle(1)->IsChecked() && !GetTitle(0)->IsChecked());
    Release(GetBarMenu()->GetRowControl(0));
    EXPECT_EQ(TakeCommands(), Lines{"NID_ABOUT"});
    EXPECT_EQ(GetFocusName(), "hintedTextBox");

    Click(GetTitle(1));
    Click(GetTitle(0));
    EXPECT_FALSE(GetBarMenu()->IsShowing()) << "a press on the title of the open menu";
    Drag(GetTitle(0), {5, 5});
    EXPECT_FALSE(GetBarMenu()->IsShowing());
}

TEST_F(Menus, AnEntryShowsItsHotKeyAndGoesWhereThatGoes) {
    mLog.Watch(GetRootWindow(), {GetNotificationID(L"NID_EXIT")});
    Click(GetTitle(0));
    EXPECT_THAT(GetVisibleTexts(), Contains(L"Ctrl+Q"));
    Click(GetBarMenu()->GetRowControl(3));
    EXPECT_EQ(TakeCommands(), Lines{"NID_EXIT"});
}

TEST_F(Menus, ARootControlThatTheWindowMakesFindsTheWindowsHotKeysForItsMenus) {
    GetRootWindow()->CreateRootControl(L"");
    GetRootWindow()->CreateRootControl(L"mainControl");
    mLog.Watch(GetRootWindow(), {GetNotificationID(L"NID_EXIT")});
    Click(GetTitle(0));
    Click(GetBarMenu()->GetRowControl(3));
    EXPECT_EQ(TakeCommands(), Lines{"NID_EXIT"});
}

TEST_F(Menus, ALongMenuStaysInTheWindowScrollsAndShowsChecks) {
    const auto entries = LMenuDescriptor::Create();
    for (uint32_t index = 0; index < 60; ++index)
        entries->InsertItem(index, String::Format(L"Entry %d", index), kNidOpen.GetName(), true, index == 0);
    Find(L"statusBar/label1")->SetContextMenuDescriptor(entries);
    const RectD window = GetRoot()->GetBounds();
    Click(PointI(window.BottomRight()) - PointI(20, 10), MouseButton::Right);

    const auto menu = Find<LPopupMenu>(L"statusBar/label1/contextMenu");
    EXPECT_EQ(menu->GetWindowPosition().y, 0);
    EXPECT_EQ(RectD(menu->GetWindowPosition(), menu->GetSize()).BottomRight(), window.BottomRight());
    const auto check = menu->GetRowControl(0)->GetCheckBox();
    EXPECT_EQ(check->GetActiveLookIndex(), 7);
    MoveTo(check);
    EXPECT_EQ(check->GetActiveLookIndex(), 8);

    TurnWheel(check, WheelDirection::Down);
    EXPECT_EQ(check->GetActiveLookIndex(), 0);
    Click(Find(L"statusBar/label1/contextMenu/vBar/inc"));
    Click(menu->GetRowControl(1));
    EXPECT_EQ(TakeCommands(), Lines{"NID_OPEN"});
    EXPECT_EQ(mLog.GetLastParameter<LMenuActivationParam>()->GetIndex(), 3);
}

TEST_F(Menus, AComboMenuOpensByPressAndByKey) {
    const auto combo = Find<LComboMenu>(L"menus/comboMenu");
    Press(combo);
    Release(combo->GetPopupMenu()->GetRowControl(1));
    EXPECT_EQ(TakeCommands(), Lines{"NID_IDENTIFY"});
    PressKeys({Down, Return});
    EXPECT_EQ(TakeCommands(), Lines{"NID_CONNECT"});

    for (const bool open : {true, false, true}) {
        Click(combo);
        EXPECT_EQ(combo->IsDropDownOpen(), open);
    }
    PressKey(Escape);
    Drag(combo, {5, 5});
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(GetFocusName(), "comboMenu");
}

TEST_F(Menus, MenusSurviveANewSkinAndTheLossOfTheirOwner) {
    Click(GetTitle(0));
    GetFactory().ReapplySkin(GetRoot());
    EXPECT_FALSE(GetBarMenu()->IsShowing());
    Click(GetTitle(1));
    Click(GetBarMenu()->GetRowControl(0));
    EXPECT_EQ(TakeCommands(), Lines{"NID_ABOUT"});

    const auto menu = OpenContextMenu(L"menus/menusHeading");
    mLog.On(menu, kNidItemActivated, [this](const RCPtr<LNotification>&) { Find(L"menus/menusHeading")->Destroy(); });
    Click(menu->GetRowControl(2));
    EXPECT_EQ(TakeCommands(), Lines{"NID_REMOVE"});

    // The window closes with this one open, and nothing may leak.
    Click(GetTitle(0));
    MoveTo(GetBarMenu()->GetRowControl(1));
}

TEST_F(Menus, AToolTipShowsAfterAPauseGoesAndShowsAgain) {
    const auto owner = Find(L"menus/comboMenu");
    const String text = owner->GetToolTipText();
    owner->TakeFocus();
    MoveTo(owner);
    Wait(LToolTip::kShowDelayMs - 10);
    EXPECT_THAT(GetVisibleTexts(), Not(Contains(text)));
    Wait(10);
    EXPECT_THAT(GetVisibleTexts(), Contains(text));
    EXPECT_EQ(GetFocusName(), "comboMenu");

    const auto tip = Find(L"menus/comboMenu/toolTip");
    EXPECT_GE(tip->GetWindowPosition().y, owner->GetWindowPosition().y + owner->GetSize().height);
    EXPECT_LE(tip->GetWindowPosition().x + tip->GetSize().width, GetRoot()->GetSize().width);
    MoveTo({5, 5});
    EXPECT_FALSE(tip->IsShowing());
    MoveTo(owner);
    EXPECT_TRUE(tip->IsShowing()) << "it has only just gone";
    Wait(LToolTip::kHideDelayMs, 1000);
    EXPECT_FALSE(tip->IsShowing());

    MoveTo({5, 5});
    Wait(LToolTip::kShowDelayMs, 100);
    MoveTo(owner);
    PressKey(Shift);
    Wait(LToolTip::kShowDelayMs, 100);
    EXPECT_FALSE(tip->IsShowing()) << "a key calls it off";
}

/// The gallery, with a context menu for "leftPane" from a string table: one entry, whose sub-menu holds one entry that
/// opens the next, `depth` sub-menus deep, and "Beside" raising "NID_BESIDE" after it when asked. The deepest holds
/// "NID_DEEP".
class DeepMenus : public ToolkitFixture {
protected:
    enum class Beside { Nothing, ACommand };

    explicit DeepMenus(int depth, Beside beside = Beside::Nothing) {
        LoadGallery();
        const auto list = [](int level) { return "L" + std::to_string(level); };
        Texts strings{{"CONTEXT_MENU.00." + list(0) + ".", list(0)}};
        for (int level = 0; level + 1 < depth; ++level) {
            strings["CONTEXT_MENU." + list(level) + ".00." + list(level + 1) + "."] = list(level + 1);
            if (beside == Beside::ACommand)
                strings["CONTEXT_MENU." + list(level) + ".01.NID_BESIDE"] = "Beside";
        }
        strings["CONTEXT_MENU." + list(depth - 1) + ".00.NID_DEEP"] = "Deep";
        LoadStrings("Framework.Panel|leftPane", strings);
        Open(L"mainControl");
        mLog.Watch(GetApplicationNotificationCenter(),
                   {GetNotificationID(L"NID_DEEP"), GetNotificationID(L"NID_BESIDE")});
    }

    /// Opens the menu, and each sub-menu through its one entry, by keys. Answers the menus that are open then.
    std::vector<RCPtr<LPopupMenu>> OpenToTheDeepestEntry() {
        Click(Find(L"menus/panes/leftPane"), MouseButton::Right);
        std::vector<RCPtr<LPopupMenu>> open{Find<LPopupMenu>(L"menus/panes/leftPane/contextMenu")};
        PressKey(VirtualKey::Down);
        while (open.back()->GetMenu()->GetItem(0)->HasSubMenu()) {
            PressKey(VirtualKey::Right);
            open.push_back(open.back()->GetOpenSubMenu());
            if (!open.back())
                throw std::logic_error("A sub-menu did not open");
        }
        PaintAll();
        return open;
    }

    Lines ChooseTheDeepestEntry() {
        PressKey(VirtualKey::Return);
        Idle();
        return mLog.Take();
    }
};

class MenusToTheDepthLimit : public DeepMenus {
protected:
    MenusToTheDepthLimit() : DeepMenus(LMenuDescriptor::kMaxDepth) {}
};

class MenusFarBeyondTheDepthLimit : public DeepMenus {
protected:
    static constexpr int kDepth = 20'000;
    MenusFarBeyondTheDepthLimit() : DeepMenus(kDepth, Beside::ACommand) {}
};

TEST_F(MenusToTheDepthLimit, AreBuiltWholeAndOpenToTheirDeepestEntry) {
    const auto open = OpenToTheDeepestEntry();
    EXPECT_EQ(std::ssize(open), 1 + LMenuDescriptor::kMaxDepth);
    EXPECT_EQ(open.back()->GetMenu()->GetItem(0)->text, L"Deep");
    EXPECT_EQ(ChooseTheDeepestEntry(), Lines{"NID_DEEP"});
    EXPECT_FALSE(open.front()->IsShowing());
}

// The deepest sub-menu that may be shown keeps its command, and loses the entry that would open one deeper.
TEST_F(MenusFarBeyondTheDepthLimit, AreCutAtTheLimitShownAndLetGo) {
    for (int round = 0; round < 2; ++round) {
        const auto open = OpenToTheDeepestEntry();
        EXPECT_EQ(std::ssize(open), 1 + LMenuDescriptor::kMaxDepth);
        const RCPtr<LMenuDescriptor> deepest = open.back()->GetMenu();
        ASSERT_EQ(deepest->GetItemCount(), 1u);
        EXPECT_EQ(deepest->GetItem(0)->text, L"Beside");
        EXPECT_EQ(ChooseTheDeepestEntry(), Lines{"NID_BESIDE"});
        EXPECT_FALSE(open.front()->IsShowing());
    }
    GetWindow().Close();
}

using PopupMenus = ToolkitFixture;

TEST_F(PopupMenus, MenusOfOneTableShareItsEntriesAndEachCopiesThemOnlyToChangeThem) {
    constexpr int kMenus = 100;
    LoadStrings("Framework.Control|menu", MakeDoublingMenu("", 14, "help"));
    std::vector<SkinControl> panels;
    for (int index = 0; index < kMenus; ++index) {
        panels.push_back({.name = "p" + std::to_string(index),
                          .attributes = At(index, 0, 1, 1),
                          .children = {{"menu", At(0, 0, 80, 40), "White", "Framework.PopupMenu"}}});
    }
    Show({.name = "main", .attributes = At(0, 0, 200, 100), .children = panels});
    EXPECT_EQ(CountLiveEntries(mLeakCheck), LMenuDescriptor::kMaxEntries);

    const auto first = Find<LPopupMenu>(L"p0/menu");
    const auto second = Find<LPopupMenu>(L"p1/menu");
    EXPECT_EQ(first->GetItemCount(), 2);
    first->GetMenu()->GetItem(0)->checked = true;
    EXPECT_EQ(CountLiveEntries(mLeakCheck), 2 * LMenuDescriptor::kMaxEntries);
    EXPECT_FALSE(second->GetMenu()->GetItem(0)->checked);
    EXPECT_TRUE(first->GetMenu()->GetItem(0)->checked);
}

TEST_F(PopupMenus, OpenSubMenusHoldTheEntriesOfOneCopy) {
    // A chain of sub-menus, each with one entry, above 10,000 entries that lie as deep as a menu may show.
    constexpr int kChain = 12;
    Texts strings{{"CONTEXT_MENU.00.C0.", "Chain"}};
    for (int link = 0; link < kChain; ++link) {
        const std::string next = link + 1 < kChain ? "C" + std::to_string(link + 1) : "F0";
        strings["CONTEXT_MENU.C" + std::to_string(link) + ".00." + next + "."] = "Link";
    }
    for (int fan = 0; fan < 4; ++fan) {
        for (int entry = 0; entry < 10; ++entry) {
            const std::string rest = fan < 3 ? "F" + std::to_string(fan + 1) + "." : "NID_LEAF";
            strings["CONTEXT_MENU.F" + std::to_string(fan) + ".0" + std::to_string(entry) + "." + rest] = "Fan";
        }
    }
    LoadGallery();
    LoadStrings("Framework.Panel|leftPane", strings);
    Open(L"mainControl");
    const auto closed = CountLiveEntries(mLeakCheck);

    const RCPtr<LControl> owner = Find(L"menus/panes/leftPane");
    Click(owner, MouseButton::Right);
    PressKey(VirtualKey::Down);
    RCPtr<LPopupMenu> innermost = owner->GetChildByName<LPopupMenu>(L"contextMenu");
    for (int level = 0; level <= kChain; ++level) {
        PressKey(VirtualKey::Right);
        innermost = innermost->GetOpenSubMenu();
        ASSERT_TRUE(innermost) << level;
    }
    EXPECT_EQ(CountLiveEntries(mLeakCheck) - closed, LMenuDescriptor::kMaxEntries);
}

TEST_F(PopupMenus, AMainMenuOpensNoMenuThatFoundTheBudgetSpent) {
    Texts strings{{"MENU_LABEL.00", "File"}, {"MENU_LABEL.01", "Help"}};
    for (int group = 0; group < 2; ++group)
        strings.merge(MakeDoublingMenu("CONTEXT_MENU" + std::to_string(group), 14, "help"));
    LoadGallery();
    LoadStrings("Framework.Panel|mainMenu", strings);
    Open(L"mainControl");
    const auto title = [this](int index) { return Find<LButton>(String::Format(L"menus/mainMenu/title%d", index)); };
    const auto menu = Find<LPopupMenu>(L"menus/mainMenu/menu");

    Click(title(0));
    ASSERT_TRUE(menu->IsShowing());
    EXPECT_EQ(menu->GetItemCount(), 2);
    PressKey(VirtualKey::Right);
    EXPECT_FALSE(menu->IsShowing() || title(0)->IsChecked() || title(1)->IsChecked());
    Click(title(1));
    EXPECT_FALSE(menu->IsShowing() || title(1)->IsChecked());
    Click(title(0));
    EXPECT_TRUE(menu->IsShowing());
}

TEST_F(PopupMenus, AMainMenuShowsNoMoreMenusThanItsLimit) {
    constexpr int kLimit = static_cast<int>(LMainMenu::kMaxMenus);
    Texts strings;
    for (int group = 0; group < 2 * kLimit; ++group)
        strings["CONTEXT_MENU" + std::to_string(group) + ".00.NID_OPEN"] = "Open " + std::to_string(group);
    LoadGallery();
    LoadStrings("Framework.Panel|mainMenu", strings);
    Open(L"mainControl");
    const RCPtr<LControl> mainMenu = Find(L"menus/mainMenu");
    EXPECT_TRUE(mainMenu->GetChildByName(String::Format(L"title%d", kLimit - 1)));
    EXPECT_FALSE(mainMenu->GetChildByName(String::Format(L"title%d", kLimit)));
}

} // namespace
} // namespace Orn::Testing
