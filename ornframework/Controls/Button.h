#pragma once

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/Controls/OnOffValue.h"
#include "ornframework/Controls/RepeatTimer.h"
#include "ornframework/Controls/StateLooks.h"

namespace Orn {

/// Raised by an auto-repeat button at the press, and again and again while it is held. No parameter.
inline constexpr NotificationId kNidButtonAutoRepeat{L"NID_BUTTON_AUTOREPEAT"};

/// Sent straight to an enabled button, as by a local shortcut, it runs `SimulateClick`.
inline constexpr NotificationId kNidSimulateClick{L"NID_SIMULATE_CLICK"};

/// "Framework.Button": a push, toggle, radio or auto-repeat button, with the fourteen looks of `StateLook`.
/// A click is kNidLeftClick; a toggle or radio button has its new value by then.
class LButton : public LControl {
public:
    using LControl::LControl;

    bool IsChecked() const { return IsOn(GetValue()); }

    /// Answers whether the button is now checked.
    virtual bool SetChecked(bool checked);

    /// Whether a click toggles the button, or checks a radio button. The create parameter "AUTO_VALUE_SET".
    virtual Result SetAutoValueSet(bool autoValueSet);

    /// Checking a radio button unchecks those among its siblings. The create parameter "IS_RADIO".
    virtual Result SetRadio(bool radio);

    void SetAutoRepeat(bool autoRepeat) { mAutoRepeat = autoRepeat; }

    /// A click-through button is never hit, and leaves its look to its owner.
    void SetClickThrough(bool clickThrough) { mClickThrough = clickThrough; }
    bool IsClickThrough() const { return mClickThrough; }

    /// Whether a held button goes on looking pressed when the pointer leaves it.
    void SetKeepsPressedOutside(bool keeps) { mKeepsPressedOutside = keeps; }

    /// Lays the picture over every look; null takes it away.
    void SetIcon(const RCPtr<LBitmap>& icon);

    /// Takes the focus, looks pressed for a moment, and then clicks at an idle pass.
    virtual void SimulateClick();

    virtual void UpdateLookState();

    void SetEnabled(bool enabled) override;
    bool ContainsPoint(PointI point) const override;
    Result PreviewKey(const RCPtr<LKeyParam>& key) override;
    String GetToolTipText() const override { return GetOverflowingTextOrToolTip(); }

protected:
    Result Initialize() override;
    void OnValueChanged() override;
    void OnConditionsChanged(const LConditionsParam& change) override;
    void OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) override;
    void OnIdleHook() override;

private:
    StateLook GetStateLook() const;
    void UncheckRadioSiblings();
    Result OnSimulateClick();
    void FinishSimulatedClick();
    /// Holds one idle request for as long as the button repeats or a simulated click lasts.
    void UpdateIdleRequest();

    bool mAutoValueSet = false;
    bool mRadio = false;
    bool mAutoRepeat = false;
    bool mClickThrough = false;
    bool mKeepsPressedOutside = false;
    bool mHoldsIdleRequest = false;
    RepeatTimer mRepeat{{.first = 0.3, .later = 0.1}};
    /// In seconds, while a simulated click lasts.
    std::optional<double> mSimulatedClickStart;
    LNotificationHandler<LButton> mHandler{*this};
};

} // namespace Orn
