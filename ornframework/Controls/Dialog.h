#pragma once

#include "ornframework/ControlBase/Window/WindowContent.h"
#include "ornframework/Controls/ScrollView.h"

namespace Orn {

/// With an LCancelArgs.
inline constexpr NotificationId kNidDialogClosing{L"NID_DIALOG_CLOSING"};

/// No parameter. The modal loop has been told to end, and has not yet returned.
inline constexpr NotificationId kNidDialogClosed{L"NID_DIALOG_CLOSED"};

struct LCancelArgs : virtual LRefCountedObject {
    /// A subscriber sets it to keep the dialog open.
    bool cancel = false;
};

/// The results of the standard buttons, numbered as Windows numbers them. A dialog may close with any other, too.
enum DialogResult : int32_t {
    kDialogOk = 1,
    kDialogCancel,
    kDialogAbort,
    kDialogRetry,
    kDialogIgnore,
    kDialogYes,
    kDialogNo,
};

/// The base of every dialog. Its direct children "buttonOK", "buttonClose", "buttonCancel", "buttonAbort",
/// "buttonRetry", "buttonIgnore", "buttonYes" and "buttonNo" close it; the first two only if they can get the focus,
/// so that a field may refuse to let it go.
class LDialog : public LScrollView, public ICloseRequestHandler {
public:
    using LScrollView::LScrollView;

    /// Shows the dialog in a window of its own until it is closed, and answers its result: kModalAborted when the
    /// application quits first, kFailure when there can be no window.
    virtual int32_t DoModal();

    /// A subscriber of kNidDialogClosing may refuse.
    void Close(int32_t result);

    /// That of the last `Close`, even if it was refused; 0 before.
    int32_t GetResult() const { return mResult; }

    void OnCloseRequest() override { Close(kDialogCancel); }

protected:
    Result Initialize() override;

    /// The last step of a `Close` that nobody refused.
    virtual void OnDialogClosed() {}

private:
    Result OnStandardButtonClick(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& notification);

    int32_t mResult = 0;
    LNotificationHandler<LDialog> mHandler{*this};
};

} // namespace Orn
