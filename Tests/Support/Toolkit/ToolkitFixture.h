#pragma once

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Toolkit/NotificationLog.h"
#include "Tests/Support/Toolkit/TestSkin.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/ControlBase/Control/Control.h"

#include <gtest/gtest.h>

namespace Orn::Testing {

/// Takes changes of conditions that come together only rarely, such as a focus loss that ends a drag.
template <class Control> class ConditionsProbe : public Control {
public:
    using Control::Control;
    using Control::OnConditionsChanged;
};

/// A point of the window: given as such, as the centre of a control, or as a point in a control's coordinates.
struct Spot {
    Spot(int32_t x, int32_t y) : point(x, y) {}
    Spot(PointI windowPoint) : point(windowPoint) {}
    Spot(const RCPtr<LControl>& control, PointI localPoint);
    template <class T> Spot(const RCPtr<T>& control) : Spot(control, PointI(control->GetBounds().Center())) {}

    PointI point;
};

/// Drives the toolkit as a user would, without a window of the operating system, and fails a test that leaks a
/// counted object. Input goes to the active window.
///
///     Show({.name = "main", .attributes = At(0, 0, 200, 100), .children = {{"ok", At(10, 10, 50, 20), "Red"}}});
///     mLog.Watch(Find("ok"), {kNidLeftClick});
///     Click(Find("ok"));
///     EXPECT_EQ(mLog.Take(), Lines{"ok NID_LEFT_CLICK"});
class ToolkitFixture : public testing::Test {
protected:
    using Lines = NotificationLog::Lines;

    /// With `TextMetrics::GdiPlus` windows draw on a canvas, else into the recorder.
    explicit ToolkitFixture(TextMetrics metrics = TextMetrics::Simple);
    ~ToolkitFixture() override;

    // ---- Skins and windows ----

    LControlFactory& GetFactory() { return mHost.GetControlFactory(); }

    template <class T> void RegisterClass(const String& className) {
        GetFactory().RegisterControlClass(className, &LControl::Create<T>);
    }

    /// Its last skin set becomes the current one.
    void LoadSkin(std::string_view document);

    /// Loads Tests/Gallery, whose controls `Open` then shows. A skin loaded after it may use the framework's look
    /// lists.
    void LoadGallery();

    /// Load them before the controls are made. See `MakeStringTable`.
    void LoadStrings(const std::string& tableId, const Texts& strings);

    /// Shows a top-level control of the current skin in a window of its own, paints it, and answers it.
    RCPtr<LControl> Open(const String& name);

    /// Loads a skin of this control, and of any other top-level ones, and opens it.
    RCPtr<LControl> Show(const SkinControl& control, std::vector<SkinControl> others = {});

    /// The active one.
    FakeWindow& GetWindow() const;
    const RCPtr<LRootWindow>& GetRootWindow() const { return GetWindow().GetRootWindow(); }
    const RCPtr<LControl>& GetRoot() const { return GetRootWindow()->GetRootControl(); }

    /// By the names below the root control, as in "panel/button". Raises when there is no such T.
    template <class T = LControl> RCPtr<T> Find(const String& path) const {
        RCPtr<T> control(FindAny(path));
        if (!control)
            throw std::logic_error(std::string("No such control: ") + path.ToNarrow().GetText());
        return control;
    }

    /// The name of the control that has the focus, or "".
    std::string GetFocusName() const;

    // ---- Pointer. Each of these first moves it to the spot. ----

    void MoveTo(const Spot& spot, Modifiers modifiers = {});
    void Press(const Spot& spot, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
    void Release(const Spot& spot, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
    void Click(const Spot& spot, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
    void DoubleClick(const Spot& spot, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
    void Drag(const Spot& from, const Spot& to, Modifiers modifiers = {});
    void TurnWheel(const Spot& spot, WheelDirection direction, Modifiers modifiers = {});

    // ---- Keyboard ----

    void SendKey(const KeyCode& key);

    /// Down and up again, without a character. For a letter, cast it: `VirtualKey{'C'}`.
    void PressKey(VirtualKey key, Modifiers modifiers = {});

    /// Characters only.
    void Type(const String& text);

    /// The names of the controls that get the focus from so many presses of Tab, one after another.
    std::string PressTab(int presses, Modifiers modifiers = {});

    // ---- Time ----

    /// One idle pass.
    void Idle() { mHost.ProcessIdle(true); }

    /// Moves the clock on without an idle pass.
    void AdvanceClock(uint32_t milliseconds) { mHost.GetGraphics().AdvanceClock(milliseconds); }

    /// Lets time pass, with an idle pass after every step.
    void Wait(uint32_t milliseconds, uint32_t step = 10);

    // ---- What the user sees ----

    LRecordingRenderer& GetRecorder() { return *mHost.GetGraphics().GetRecorder(); }

    /// Each paints the window, what has changed or all of it, and leaves just those calls in the recorder.
    LRegion Paint();
    void PaintAll();

    /// These two paint the whole window into the recorder. 0 where nothing is filled.
    uint32_t GetColorAt(const Spot& spot);
    std::vector<String> GetVisibleTexts();

    LeakCheck mLeakCheck;
    TestToolkitHost mHost;
    NotificationLog mLog;

private:
    RCPtr<LControl> FindAny(const String& path) const;
    void SendButton(ButtonEvent event, const Spot& spot, MouseButton button, Modifiers modifiers);
};

} // namespace Orn::Testing
