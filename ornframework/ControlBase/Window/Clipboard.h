#pragma once

#include "ornframework/ControlBase/Control/EditCommands.h"
#include "ornframework/Notification/NotificationHandler.h"

namespace Orn {

/// The program's view of the system's clipboard, and the way from an edit request to the focused control.
/// `ToolkitHost::GetClipboard` has the one instance. User-interface thread only.
///
/// A text is an `LStringWrapper`, and other programs see it. Any other content stays inside this program.
class LClipboard : public LNotificationClient {
public:
    static RCPtr<LClipboard> Create();

    /// Listens for the edit requests at the application's notification centre.
    /// Raises a "Failed Result" exception when it cannot.
    void Initialize();

    /// Both ask the control that has the focus in the active window, if it is an edit target.
    bool CanPerformEdit(EditKind kind) const;
    /// kNothingToDo when there is no target, or when it cannot perform the edit.
    Result PerformEdit(EditKind kind) const;

    /// What the clipboard holds now; null when that is neither a text nor this program's.
    RCPtr<LRefCountedObject> Read();

    /// Null only makes the program forget its content. kNothingToDo from inside another write. After a failure
    /// `Read` answers what the clipboard holds, not `content`.
    Result Write(const RCPtr<LRefCountedObject>& content);

private:
    Result OnEditRequest(const RCPtr<LNotification>& notification);
    void Refresh();
    static Result Publish(const RCPtr<LRefCountedObject>& content);

    RCPtr<LRefCountedObject> mContent;
    /// The system's, after the last read or write.
    uint32_t mSequenceNumber = 0;
    bool mWriting = false;
    LNotificationHandler<LClipboard> mHandler{*this};
};

} // namespace Orn
