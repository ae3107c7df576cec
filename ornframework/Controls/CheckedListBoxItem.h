#pragma once

#include "ornframework/Controls/ListBoxItem.h"

namespace Orn {

class LButton;

/// "Framework.CheckedListBoxItem": a row with a button "checkBox", which a skin may leave out. The row counts as
/// hovered while its check box is.
class LCheckedListBoxItem : public LListBoxItem {
public:
    using LListBoxItem::LListBoxItem;

    /// May be null.
    RCPtr<LButton> GetCheckBox() const;

    /// kNothingToDo before the row is complete, and without a check box.
    Result SetCheckBoxLook(int index);

    /// Lays the picture over every look of the check box; null takes it away.
    void SetIcon(const RCPtr<LBitmap>& icon);

    /// Whether the check box always shows the look that has the index of the row's.
    void SetMirrorLookOnCheckBox(bool mirror) { mMirrorLookOnCheckBox = mirror; }

    /// False when the row, or a check box that mirrors it, lacks the look.
    virtual bool ShowRowLook(int index);
    Result SetActiveLook(int index) override;

protected:
    Result Initialize() override;

private:
    Result OnCheckBoxHoverChange(const RCPtr<LNotification>& notification);

    LNotificationHandler<LCheckedListBoxItem> mHandler{*this};
    bool mMirrorLookOnCheckBox = false;
};

} // namespace Orn
