#include "Tests/Support/Toolkit/InputFixture.h"

#include <random>

namespace Orn::Testing {
namespace {

/// A user who does anything at all, in a tree whose subscribers answer by changing it in any way.
class ControlReentry : public InputFixture, public testing::WithParamInterface<unsigned> {
protected:
    void AddControl() {
        const RCPtr<LProbe> probe = Add(PickControl(), String(std::to_wstring(++mControlCount)),
                                        RectD(RectI(Below(40), Below(40), 40 + Below(150), 40 + Below(150))));
        probe->DragAs(static_cast<DragMode>(Below(static_cast<int>(DragMode::ScrollContent) + 1)),
                      DragOption::X | DragOption::Y | DragOption::RightEdge);
        probe->SetDragThreshold(Below(2));
        probe->acceptsDrops = Below(2) == 0;
        probe->dropEdges = DragOption::RightEdge | DragOption::BottomEdge;
        probe->scrollLimits = RectD(0, 0, 20, 20);
        for (const NotificationId id : {kNidConditionChange, kNidMouseDown, kNidMouseMove, kNidScrollOffsetChange})
            mLog.On(probe, id, [this](const auto&) { React(); });
    }

    void ActAsUser() {
        mReactionsLeft = 3;
        const PointI point(Below(200), Below(200));
        switch (Below(5)) {
        case 0:
            return (mPressed = !mPressed) ? Press(point) : Release(point);
        case 1:
            return PressKey(VirtualKey::Tab);
        case 2:
            return IdleAfter(120);
        case 3:
            return ChangeTree();
        default:
            return MoveTo(point);
        }
    }

    void StopReacting() { mReactionsLeft = 0; }

    void ExpectTheWindowAgreesWithTheTree() {
        const LRootWindow& window = *GetRootWindow();
        const ControlList controls = ListControls();
        for (const RCPtr<LControl>& held :
             {window.GetFocusedControl(), window.GetCaptureControl(), window.GetHoverControl()})
            EXPECT_TRUE(!held || std::ranges::count(controls, held) == 1);
        for (const RCPtr<LControl>& control : controls) {
            EXPECT_EQ(control->HasFocus(), control == window.GetFocusedControl());
            EXPECT_EQ(control->ContainsFocus(), control->GetFocusedChild() != nullptr);
            EXPECT_EQ(control->IsCaptured(), control == window.GetCaptureControl());
            EXPECT_EQ(control->IsPointerOver(), control == window.GetHoverControl());
        }
        EXPECT_EQ(mRoot->GetUnclippedDescendantCount(), std::ranges::count(controls, false, &LControl::ClipsToParent));
    }

private:
    int Below(int limit) { return static_cast<int>(mRandom() % limit); }

    ControlList ListControls() const {
        ControlList controls{mRoot};
        for (size_t index = 0; index < controls.size(); ++index)
            std::ranges::copy(controls[index]->GetChildren(), std::back_inserter(controls));
        return controls;
    }

    RCPtr<LControl> PickControl() {
        const ControlList controls = ListControls();
        return controls[Below(static_cast<int>(controls.size()))];
    }

    void React() {
        if (mReactionsLeft > 0 && Below(3) == 0) {
            --mReactionsLeft;
            ChangeTree();
        }
    }

    void ChangeTree() {
        // The tree alone is to keep the control alive.
        LControl* const control = PickControl().Get();
        if (control == mRoot.Get())
            return AddControl();
        switch (Below(8)) {
        case 0:
            return control->Destroy();
        case 1:
            return static_cast<void>(control->SetParent(PickControl()));
        case 2:
            return static_cast<void>(control->SetVisible(!control->IsVisible()));
        case 3:
            return control->SetEnabled(!control->IsEnabled(Ancestors::Ignored));
        case 4:
            return static_cast<void>(control->TakeFocus());
        case 5:
            return static_cast<void>(control->GetParent()->RemoveChildDeferred(RCPtr(control)));
        case 6:
            return control->SetHoldTarget(PickControl(), {});
        default:
            return AddControl();
        }
    }

    std::mt19937 mRandom{GetParam()};
    int mControlCount = 0;
    int mReactionsLeft = 0;
    bool mPressed = false;
};

TEST_P(ControlReentry, LeavesTheWindowInAgreementWithTheTree) {
    for (int count = 0; count < 8; ++count)
        AddControl();
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        ActAsUser();
        ExpectTheWindowAgreesWithTheTree();
    }
    StopReacting();
}

INSTANTIATE_TEST_SUITE_P(, ControlReentry, testing::Range(200u, 250u));

} // namespace
} // namespace Orn::Testing
