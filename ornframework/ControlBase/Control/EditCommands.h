#pragma once

#include "ornframework/Notification/NotificationId.h"

namespace Orn {

enum class EditKind { Delete, Cut, Copy, Paste };

// Posted to the application's notification centre, these ask for an edit in the focused control.
inline constexpr NotificationId kNidEditCutReq{L"NID_EDIT_CUT_REQ"};
inline constexpr NotificationId kNidEditCopyReq{L"NID_EDIT_COPY_REQ"};
inline constexpr NotificationId kNidEditPasteReq{L"NID_EDIT_PASTE_REQ"};
inline constexpr NotificationId kNidEditDeleteReq{L"NID_EDIT_DELETE_REQ"};

struct EditCommand {
    NotificationId request;
    EditKind kind;
    /// Of its name in the application's string table.
    const wchar_t* labelKey;
};

/// In the order of an edit menu.
inline constexpr EditCommand kEditCommands[] = {
    {kNidEditCutReq, EditKind::Cut, L"EDIT_CUT"},
    {kNidEditCopyReq, EditKind::Copy, L"EDIT_COPY"},
    {kNidEditPasteReq, EditKind::Paste, L"EDIT_PASTE"},
    {kNidEditDeleteReq, EditKind::Delete, L"EDIT_DELETE"},
};

/// Null for any other notification.
inline const EditCommand* FindEditCommand(NotificationId request) {
    for (const EditCommand& command : kEditCommands) {
        if (command.request == request)
            return &command;
    }
    return nullptr;
}

} // namespace Orn
