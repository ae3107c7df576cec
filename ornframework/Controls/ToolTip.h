#pragma once

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/Popups.h"

namespace Orn {

/// "Framework.ToolTip": shows its parent's tool-tip text, in the parent's font, below or above the parent. It takes
/// neither the pointer nor the focus. A skin lets it expand with its text.
class LToolTip : public LControl, public IToolTip {
public:
    static constexpr uint32_t kShowDelayMs = 500;
    static constexpr uint32_t kHideDelayMs = 8000;

    using LControl::LControl;

    /// The tip appears after the show delay, or at once when it went less than that long ago. It goes by itself when
    /// it has shown for the hide delay.
    void Show() override;
    void Hide() override;

    Result CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) override;

protected:
    Result OnCreated() override;
    void OnIdleHook() override;

private:
    void Appear();

    /// From `Show` to `Hide`; the tip holds an idle request for that long.
    bool mShown = false;
    // Of the millisecond clock.
    uint32_t mDelayStart = 0;
    std::optional<uint32_t> mLastHidden;
};

} // namespace Orn
