#pragma once

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/WindowContent.h"
#include "ornframework/Controls/Label.h"
#include "ornframework/Notification/NotificationQueue.h"

namespace Orn {

/// With an LStringWrapper.
inline constexpr NotificationId kNidSetStatusText{L"NID_SET_STATUS_TEXT"};

/// "Framework.StatusBar": shows the texts that any thread posts to it in its child "label1". Of several that are
/// posted between two idle passes only the last shows.
class LStatusBar : public LControl, public LNotificationQueue, public IStatusLine {
public:
    using LControl::LControl;

    Result PostStatusText(const String& text) override;
    Result ProcessStatusQueue(const String& text) override;

    /// The text that the bar returns to after a passing one; at first the label's own. Setting it leaves the text that
    /// shows as it is. These two hide LControl's, since the bar itself draws no text.
    String GetText() const override { return mStoredText; }
    void SetText(const String& text) { mStoredText = text; }

    /// The height that the skin gave the bar.
    double GetNaturalHeight() const { return mNaturalHeight; }

    Result ReleaseInternalReferences() override;

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void OnIdleHook() override;

private:
    Result OnSetStatusText(const RCPtr<LNotification>& notification);
    void ShowText(const String& text);

    RCPtr<LLabel> mLabel;
    double mNaturalHeight = 0;
    String mStoredText;
    LNotificationHandler<LStatusBar> mHandler{*this};
};

} // namespace Orn
