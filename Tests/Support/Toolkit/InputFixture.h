#pragma once

#include "Tests/Support/Toolkit/ToolkitFixture.h"

#include <gmock/gmock.h>

namespace Orn::Testing {

/// A control whose part in pointer and key input a test decides. It notes the calls of its hooks.
class LProbe final : public LControl {
public:
    using LControl::LControl;
    using LControl::SetFocusScope;

    static void* operator new(size_t size);
    /// Spoils the memory first, so that a use after the control's end does not go unnoticed.
    static void operator delete(void* memory, size_t size);

    /// The mode that the control chooses at every left press.
    void DragAs(DragMode mode, DragOptions options);

    /// Notes this notification when it is sent straight to the control.
    void NoteWhenSent(NotificationId id);

    bool usesWheel = false;
    bool keepsFocus = false;
    bool acceptsDrops = false;
    DragOptions dropEdges;
    std::optional<RectD> dragBounds;
    std::optional<RectD> scrollLimits;
    std::function<Result()> onKey;

private:
    friend class InputFixture;

    void Note(const std::string& call) const;
    Result NoteWheel(const char* wheel) const;
    Result OnSent(const RCPtr<LNotification>& notification);

    void OnConditionsChanged(const LConditionsParam& change) override;
    Result OnWheelVertical(const RCPtr<LMouseWheelParam>&) override { return NoteWheel("wheel"); }
    Result OnWheelHorizontal(const RCPtr<LMouseWheelParam>&) override { return NoteWheel("sideways"); }
    Result PreviewKey(const RCPtr<LKeyParam>&) override { return onKey ? onKey() : kEventPassedOn; }
    bool CanLoseFocus() override { return !keepsFocus; }
    void GetDragBounds(RectD& bounds) const override { bounds = dragBounds.value_or(bounds); }
    RectD GetScrollLimits(const RCPtr<LControl>& dragged) const override;
    bool AcceptsDrop(const RCPtr<LControl>&) const override { return acceptsDrops; }
    DragOptions GetDropAutoScrollEdges(const RCPtr<LControl>&) const override { return dropEdges; }
    void OnDragEnter(const RCPtr<LControl>&) override { Note("enter"); }
    void OnDragOver(const RCPtr<LControl>& dragged, PointI point) override;
    void OnDragLeave(const RCPtr<LControl>&) override { Note("leave"); }
    Result OnDrop(const RCPtr<LControl>& dragged) override;

    NotificationLog::Lines* mCalls = nullptr;
    DragMode mChosenMode = DragMode::None;
    DragOptions mChosenOptions;
    LNotificationHandler<LProbe> mHandler{*this};
};

/// A window of 400 by 300 pixels that a test fills with probes.
class InputFixture : public ToolkitFixture {
protected:
    InputFixture();

    RCPtr<LProbe> Add(const RCPtr<LControl>& parent, const String& name, const RectD& rect,
                      const Texts& createParams = {});

    /// What the probes have noted since the last call, such as "panel wheel".
    Lines TakeCalls() { return std::exchange(mCalls, {}); }

    /// One idle pass after this time.
    void IdleAfter(uint32_t milliseconds) { Wait(milliseconds, milliseconds); }

    /// Whether the control listens to the window's idle passes.
    bool WantsIdle(const RCPtr<LControl>& control) const;

    RCPtr<LProbe> mRoot;

private:
    Lines mCalls;
};

} // namespace Orn::Testing
