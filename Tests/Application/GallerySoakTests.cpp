// A long seeded stream of random input through every control of the gallery.

#include "Tests/Support/Application/GalleryFixture.h"
#include "Tests/Support/Application/RealDesktop.h"
#include "Tests/Support/Application/Soak.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn::Testing {
namespace {

/// A few seconds, for every run of the tests.
constexpr int32_t kShortRun = 150;
/// Enough for the caches of fonts, pictures and popups to be filled before the first measurement.
constexpr int32_t kWarmUpSteps = 60;
/// From small enough to crowd every panel to nearly the whole virtual screen.
constexpr SizeI kSmallestWindow{320, 240};
constexpr SizeI kLargestWindow{1260, 960};

struct Stroke {
    VirtualKey key;
    Modifiers modifiers;
};

const Stroke kStrokes[] = {
    {VirtualKey::Tab, {}},
    {VirtualKey::Tab, Modifier::Shift},
    {VirtualKey::Left, {}},
    {VirtualKey::Right, {}},
    {VirtualKey::Up, {}},
    {VirtualKey::Down, {}},
    {VirtualKey::Home, {}},
    {VirtualKey::End, {}},
    {VirtualKey::PageUp, {}},
    {VirtualKey::PageDown, {}},
    {VirtualKey::Return, {}},
    {VirtualKey::Escape, {}},
    {VirtualKey::Space, {}},
    {VirtualKey::Delete, {}},
    {VirtualKey::Back, {}},
    {VirtualKey::Left, Modifier::Shift},
    {static_cast<VirtualKey>('A'), Modifier::Ctrl},
    {static_cast<VirtualKey>('C'), Modifier::Ctrl},
    {static_cast<VirtualKey>('X'), Modifier::Ctrl},
    {static_cast<VirtualKey>('V'), Modifier::Ctrl},
    {static_cast<VirtualKey>('Z'), Modifier::Ctrl},
};

class GallerySoak : public GalleryFixture {
protected:
    GallerySoak() : mRandom(mSeed) {}

    void Run(int32_t steps) {
        for (int32_t step = 0; step < steps; ++step) {
            mWatch.Reached(++mStep);
            ASSERT_NO_FATAL_FAILURE(TakeStep()) << "at step " << mStep;
        }
    }

    /// Closes what the stream has opened and lets the pointer rest where nothing reacts, so that two measurements
    /// find the gallery in the same state.
    ProcessUsage Measure() {
        ReleaseButton();
        for (int press = 0; press < 2; ++press)
            PressKey(VirtualKey::Escape);
        Click(Find(L"statusBar/label1"));
        Settle();
        return MeasureProcess(GetCurrentProcess());
    }

    const uint32_t mSeed = GetSoakSeed();

private:
    void TakeStep() {
        switch (mRandom.Between(0, 99) / 10) {
        case 0:
        case 1:
        case 2:
            return MovePointerOnScreen(RandomPoint()), Settle();
        case 3:
        case 4: {
            const PointI point = RandomPoint();
            for (int click = mRandom.OneIn(4) ? 2 : 1; click > 0; --click)
                ClickOnScreen(point, mRandom.OneIn(8) ? MouseButton::Right : MouseButton::Left);
            return;
        }
        case 5:
            MovePointerOnScreen(RandomPoint());
            PressButton();
            MovePointerOnScreen(RandomPoint());
            Settle();
            return ReleaseButton();
        case 6:
            MovePointerOnScreen(RandomPoint());
            return TurnWheel(mRandom.OneIn(2) ? WHEEL_DELTA : -WHEEL_DELTA, mRandom.OneIn(4) ? Axis::X : Axis::Y);
        case 7:
        case 8: {
            if (mRandom.OneIn(4))
                return Type(std::wstring(1, static_cast<wchar_t>(mRandom.Between(L'a', L'z'))));
            const Stroke& stroke = mRandom.Pick(kStrokes);
            return PressKey(stroke.key, stroke.modifiers);
        }
        default:
            if (mRandom.OneIn(2))
                return Resize(mRandom.SizeBetween(kSmallestWindow, kLargestWindow));
            ASSERT_EQ(GetApp().SetSkin(0), kOk);
            return Settle();
        }
    }

    void ClickOnScreen(const PointI& point, MouseButton button) {
        MovePointerOnScreen(point);
        Settle();
        PressButton(button);
        ReleaseButton(button);
    }

    /// Within a control that shows, and within the client area of its window: a press on the frame would start the
    /// system's loop of moving or sizing, which lasts until a release that this thread has yet to send. The controls
    /// are found afresh each time, since a change of skin rebuilds them all.
    PointI RandomPoint() {
        std::vector<RCPtr<LControl>> showing;
        CollectShowing(GetApp().GetMainRootWindow()->GetRootControl(), showing);
        RectI area;
        while (area.IsEmpty()) {
            const RCPtr<LControl>& control = showing[mRandom.Below(showing.size())];
            area = RoundToIntRect(RectD(control->GetScreenPosition(), control->GetSize()))
                       .Intersection(control->GetRootWindowPtr()->GetScreenRect());
        }
        return {mRandom.Between(area.x, area.Right() - 1), mRandom.Between(area.y, area.Bottom() - 1)};
    }

    static void CollectShowing(const RCPtr<LControl>& control, std::vector<RCPtr<LControl>>& showing) {
        if (!control->IsShowing())
            return;
        showing.push_back(control);
        for (const RCPtr<LControl>& child : control->GetChildren())
            CollectShowing(child, showing);
    }

    SoakRandom mRandom;
    HangWatch mWatch{mSeed};
    int32_t mStep = 0;
};

TEST_F(GallerySoak, TakesARandomStreamOfInputWithoutCrashHangLeakOrGrowth) {
    SCOPED_TRACE(testing::Message() << "ORN_SOAK_SEED=" << mSeed);
    ASSERT_NO_FATAL_FAILURE(Run(kWarmUpSteps));
    const ProcessUsage warm = Measure();
    ASSERT_NO_FATAL_FAILURE(Run(GetSoakSteps(kShortRun)));
    ExpectNoGrowth(warm, Measure());
    EXPECT_FALSE(HasQuit());
}

} // namespace
} // namespace Orn::Testing
