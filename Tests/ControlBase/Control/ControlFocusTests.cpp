#include "Tests/Support/Toolkit/InputFixture.h"
#include "ornframework/Notification/NotificationCenter.h"

#include <random>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr NotificationId kNidSave{L"NID_SAVE"};

class ControlFocus : public InputFixture {
protected:
    const RCPtr<LProbe> mLeft = Add(mRoot, L"left", {0, 0, 100, 100});
    const RCPtr<LProbe> mA = Add(mLeft, L"a", {0, 0, 20, 20});
    const RCPtr<LProbe> mB = Add(mLeft, L"b", {20, 0, 20, 20});
    const RCPtr<LProbe> mC = Add(mLeft, L"c", {40, 0, 20, 20});
    const RCPtr<LProbe> mRight = Add(mRoot, L"right", {100, 0, 100, 100});
    const RCPtr<LProbe> mD = Add(mRight, L"d", {0, 0, 20, 20});
    const RCPtr<LProbe> mE = Add(mRight, L"e", {20, 0, 20, 20});

    ControlFocus() { mA->TakeFocus(); }

    /// The names of the controls that get the focus from so many presses of Tab.
    std::string Tab(int presses, Modifiers modifiers = {}) {
        std::string names;
        while (presses-- > 0) {
            PressKey(VirtualKey::Tab, modifiers);
            names += GetFocusName();
        }
        return names;
    }
};

TEST_F(ControlFocus, TabCyclesInsideAContainerAndCtrlTabLeavesIt) {
    EXPECT_EQ(Tab(3), "bca");
    EXPECT_EQ(Tab(3, Modifier::Shift), "cba");
    EXPECT_EQ(Tab(3, Modifier::Ctrl), "dad");
    EXPECT_EQ(Tab(2, Modifier::Ctrl | Modifier::Shift), "ce");
}

TEST_F(ControlFocus, TabSkipsWhatCannotTakeTheFocusAndStaysWhereItIsWanted) {
    for (const auto block : {+[](LControl&control, bool on) { control.SetVisible(!on); },
                             +[](LControl&control, bool on) { control.SetEnabled(!on); },
                             +[](LControl&control, bool on) { control.SetNotFocusable(on); }}) {
        block(*mB, true);
        EXPECT_EQ(Tab(2), "ca");
        block(*mB, false);
    }

    Add(mLeft, L"w", {60, 0, 20, 20}, {{"WANTS_TAB", "True"}})->TakeFocus();
    EXPECT_EQ(Tab(1), "w");
}

TEST_F(ControlFocus, TheTabStopKeepsItsRankWhenItsSignChanges) {
    mA->SetNotFocusable(true);
    EXPECT_EQ(mA->GetLayoutDescriptor()->tabStop, -1);
    EXPECT_EQ(GetFocusName(), "b");

    mA->SetNotFocusable(false);
    EXPECT_EQ(mA->GetLayoutDescriptor()->tabStop, 1);
    EXPECT_EQ(mLeft->GetChildIndex(mA, ChildOrder::Tab), 2);
}

TEST_F(ControlFocus, APressOnALabelBringsTheFocusIntoItsContainer) {
    mD->SetNotFocusable(true);
    mC->SetNotFocusable(true);
    mB->TakeFocus();
    Click({45, 5});
    EXPECT_EQ(GetFocusName(), "b");
    Click({105, 5});
    EXPECT_EQ(GetFocusName(), "e");
}

TEST_F(ControlFocus, NotFocusableIsInheritedDownToAFocusScope) {
    mRight->SetNotFocusable(true);
    mD->TakeFocus();
    EXPECT_EQ(GetFocusName(), "a");

    mD->SetFocusScope(true);
    mD->TakeFocus();
    EXPECT_EQ(GetFocusName(), "d");
    mD->SetVisible(false);
    EXPECT_EQ(GetFocusName(), "a");
}

TEST_F(ControlFocus, AContainerHoldsTheFocusOnlyWhileNoChildCan) {
    mE->TakeFocus();
    mE->SetVisible(false);
    EXPECT_EQ(GetFocusName(), "d");
    mD->SetEnabled(false);
    EXPECT_EQ(GetFocusName(), "right");
    mE->SetVisible(true);
    EXPECT_EQ(GetFocusName(), "e");
}

TEST_F(ControlFocus, TakingTheFocusFailsWhenTheHolderRefusesOrTheWholeTreeIsHidden) {
    mA->keepsFocus = true;
    EXPECT_EQ(mD->TakeFocus(), kFailure);
    mA->keepsFocus = false;

    mRoot->SetVisible(false);
    EXPECT_EQ(mD->TakeFocus(), kFailure);
    EXPECT_EQ(GetFocusName(), "a");
}

TEST_F(ControlFocus, ASubscriberOfTheLoserMayRedirectTheFocus) {
    for (const RCPtr<LProbe>& chosen : {mB, mE, mA}) {
        mA->TakeFocus();
        mLog.On(mA, kNidHasFocusConditionChange, [chosen, done = false](const auto&) mutable {
            if (!std::exchange(done, true))
                chosen->TakeFocus();
        });
        mD->TakeFocus();
        EXPECT_EQ(GetFocusName(), chosen->GetName().ToNarrow().GetText());
        EXPECT_TRUE(mRoot->GetFocusedControl() == chosen);
        EXPECT_FALSE(mD->HasFocus());
    }
}

TEST_F(ControlFocus, RandomChangesLeaveOneFocusedBranchThatTheWindowKnows) {
    const std::vector<RCPtr<LProbe>> controls{mLeft, mA, mB, mC, mRight, mD, mE};
    std::mt19937 random(7);
    for (int step = 0; step < 2000; ++step) {
        LProbe& chosen = *controls[random() % controls.size()];
        const bool on = random() % 3 != 0;
        switch (random() % 5) {
        case 0:
            chosen.SetVisible(on);
            break;
        case 1:
            chosen.SetEnabled(on);
            break;
        case 2:
            chosen.SetNotFocusable(!on);
            break;
        case 3:
            chosen.TakeFocus(on ? Direction::Forward : Direction::Backward);
            break;
        default:
            PressKey(VirtualKey::Tab, on ? Modifier::Ctrl : Modifier::Shift);
        }

        const RCPtr<LControl> holder = GetRootWindow()->GetFocusedControl();
        ASSERT_TRUE(holder && holder->AcceptsInput()) << "step " << step;
        for (const RCPtr<LProbe>& control : controls) {
            ASSERT_EQ(control->HasFocus(), control == holder) << "step " << step;
            ASSERT_EQ(control->ContainsFocus(), control == holder->GetParent()) << "step " << step;
        }
    }
}

class ControlKeys : public ControlFocus {
protected:
    /// A child of the left container for which Ctrl+Insert means kNidSave.
    RCPtr<LProbe> AddWithShortcut(const std::string& name) {
        LoadStrings("Test.Probe|" + name, {{"LHK.NID_SAVE", "Ctrl+VKEY_INSERT"}});
        const RCPtr<LProbe> control = Add(mLeft, name.c_str(), {0, 50, 20, 20});
        control->NoteWhenSent(kNidSave);
        return control;
    }

    void PressSave() { PressKey(VirtualKey::Insert, Modifier::Ctrl); }
};

TEST_F(ControlKeys, AShortcutGoesToTheControlItselfThenBackwardsThroughItsSiblings) {
    const RCPtr<LProbe> label = AddWithShortcut("label");
    label->SetNotFocusable(true);
    const std::vector<RCPtr<LProbe>> siblings{AddWithShortcut("first"), AddWithShortcut("second"),
                                              AddWithShortcut("self"), AddWithShortcut("fourth"),
                                              AddWithShortcut("fifth")};
    siblings[2]->TakeFocus();
    PressSave();
    EXPECT_THAT(TakeCalls(), ElementsAre("self NID_SAVE"));

    siblings[2]->SetVisible(false);
    const RCPtr<LProbe> origin = Add(mLeft, L"origin", {0, 50, 20, 20});
    // This raises their tab stops to 1, behind the origin.
    for (const int later : {3, 4}) {
        siblings[later]->SetNotFocusable(true);
        siblings[later]->SetNotFocusable(false);
    }
    origin->TakeFocus();
    for (const int next : {1, 0, 4, 3}) {
        PressSave();
        siblings[next]->SetEnabled(false);
    }
    PressSave();
    EXPECT_THAT(TakeCalls(), ElementsAre("second NID_SAVE", "first NID_SAVE", "fifth NID_SAVE", "fourth NID_SAVE",
                                         "label NID_SAVE"));
}

TEST_F(ControlKeys, HotKeysGetOnlyWhatNoControlUsesAndTheWindowsComeFirst) {
    const KeyCode save = KeyCode::Pressed(VirtualKey::Insert, Modifier::Ctrl);
    int windowHits = 0;
    int applicationHits = 0;
    mLog.On(GetRootWindow(), kNidSave, [&](const auto&) { ++windowHits; });
    mLog.On(GetApplicationNotificationCenter(), kNidSave, [&](const auto&) { ++applicationHits; });
    const auto hitsAfterPress = [&] {
        PressSave();
        IdleAfter(1);
        return std::pair(std::exchange(windowHits, 0), std::exchange(applicationHits, 0));
    };

    mHost.GetHotKeyManager().BindShortcut(save, kNidSave);
    EXPECT_EQ(hitsAfterPress(), std::pair(0, 1));
    GetRootWindow()->GetHotKeyManager().BindShortcut(save, kNidSave);
    EXPECT_EQ(hitsAfterPress(), std::pair(1, 0));

    AddWithShortcut("sibling");
    EXPECT_EQ(hitsAfterPress(), std::pair(0, 0));
    EXPECT_THAT(TakeCalls(), ElementsAre("sibling NID_SAVE"));

    mA->onKey = [] { return kEventConsumed; };
    EXPECT_EQ(hitsAfterPress(), std::pair(0, 0));
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

} // namespace
} // namespace Orn::Testing
