#include "Tests/Support/Toolkit/InputFixture.h"

namespace Orn::Testing {
namespace {

enum class Victim { Control, Parent };

/// Nothing but the tree holds the two controls, so they are freed as soon as the toolkit lets go of them.
class ControlDestruction : public InputFixture, public testing::WithParamInterface<Victim> {
protected:
    static constexpr PointI kOnControl{15, 15};

    const RCPtr<LProbe> mSurvivor = Add(mRoot, L"survivor", {200, 0, 50, 50});
    LProbe* mControl = nullptr;
    bool mDestroyed = false;

    ControlDestruction() { mLog.Watch(mSurvivor, {kNidLeftClick}); }

    void CreateControls() {
        if (const RCPtr<LControl> leftOver = mRoot->GetChildByName(L"parent"))
            leftOver->Destroy();
        const RCPtr<LProbe> parent = Add(mRoot, L"parent", {0, 0, 100, 100});
        mControl = Add(parent, L"control", {10, 10, 40, 40}).Get();
        Add(parent, L"sibling", {60, 10, 30, 40});
        mDestroyed = false;
    }

    void DestroyVictim() {
        if (!std::exchange(mDestroyed, true))
            (GetParam() == Victim::Control ? mControl : mControl->GetParent().Get())->Destroy();
    }

    void DestroyVictimOn(NotificationId id) {
        mLog.On(RCPtr(mControl), id, [this](const auto&) { DestroyVictim(); });
    }

    void ExpectWindowStillWorks() {
        EXPECT_TRUE(mDestroyed);
        EXPECT_FALSE(GetRootWindow()->GetCaptureControl());
        EXPECT_TRUE(GetRootWindow()->GetFocusedControl());
        EXPECT_TRUE(GetRootWindow()->GetFocusedControl() == mRoot->GetFocusedControl());
        IdleAfter(10);

        Click(mSurvivor);
        EXPECT_EQ(mLog.Take(), Lines{"survivor NID_LEFT_CLICK"});
        EXPECT_TRUE(mSurvivor->HasFocus());
    }
};

TEST_P(ControlDestruction, DuringAClick) {
    for (const NotificationId id : {kNidHoverConditionChange, kNidMouseMove, kNidHasFocusConditionChange, kNidMouseDown,
                                    kNidCaptureConditionChange, kNidMouseUp, kNidLeftClick}) {
        SCOPED_TRACE(GetNotificationName(id));
        CreateControls();
        DestroyVictimOn(id);
        Click(kOnControl);
        ExpectWindowStillWorks();
    }
}

TEST_P(ControlDestruction, DuringADrag) {
    for (const DragMode mode : {DragMode::DragAndDrop, DragMode::MoveWithAutoScroll, DragMode::ScrollContent}) {
        for (const NotificationId id : {kNidLeftDragConditionChange, kNidMouseMove}) {
            for (const int movesBefore : {0, 1}) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << GetNotificationName(id) << movesBefore);
                CreateControls();
                mControl->DragAs(mode, DragOption::X | DragOption::Y);
                Press(kOnControl);
                if (movesBefore > 0)
                    MoveTo({95, 95});
                DestroyVictimOn(id);
                AdvanceClock(10);
                MoveTo({90, 90});
                Release({90, 90});
                ExpectWindowStillWorks();
            }
        }
    }
}

TEST_P(ControlDestruction, DuringAKey) {
    for (const VirtualKey key : {VirtualKey::Return, VirtualKey::Tab}) {
        CreateControls();
        mControl->TakeFocus();
        mControl->onKey = [this] {
            DestroyVictim();
            return kEventPassedOn;
        };
        PressKey(key);
        ExpectWindowStillWorks();
    }
}

TEST_P(ControlDestruction, DuringAChangeOfState) {
    const std::pair<NotificationId, void (*)(LControl&)> changes[] = {
        {kNidEnabledConditionChange, [](LControl& control) { control.SetEnabled(false); }},
        {kNidVisibilityConditionChange, [](LControl& control) { control.GetParent()->SetVisible(false); }},
        {kNidHasFocusConditionChange, [](LControl& control) { control.SetNotFocusable(true); }},
        {kNidValueChange, [](LControl& control) { control.SetValue(1); }},
        {kNidScrollOffsetChange,
         [](LControl& control) {
             control.SetScrollOffset({1, 1});
         }},
    };
    for (const auto& [id, change] : changes) {
        SCOPED_TRACE(GetNotificationName(id));
        CreateControls();
        mControl->TakeFocus();
        MoveTo(kOnControl);
        DestroyVictimOn(id);
        change(*mControl);
        ExpectWindowStillWorks();
    }
}

INSTANTIATE_TEST_SUITE_P(, ControlDestruction, testing::Values(Victim::Control, Victim::Parent),
                         [](const auto& test) { return test.param == Victim::Control ? "OfItself" : "OfItsParent"; });

} // namespace
} // namespace Orn::Testing
