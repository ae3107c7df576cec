#pragma once

#include "ornframework/Controls/ComboBox.h"

namespace Orn {

class LButton;
class LCheckedListBox;

/// "Framework.CheckedComboBox" and "Framework.ComboBoxWithIcons": a combo box whose "listBox" is an
/// `LCheckedListBox`. Its child "checkBox", a button, shows the check state and the icon of the selected item. While
/// any item is checked, the face uses the looks 7 to 13 in place of 0 to 6.
///
/// Passes on the list's kNidItemCheckChange.
class LCheckedComboBox : public LComboBox {
public:
    using LComboBox::LComboBox;

    /// Each is null when the skin has no such child.
    RCPtr<LCheckedListBox> GetCheckedListBox() const;
    RCPtr<LButton> GetCheckBox() const;

    /// Whether a click on the check box goes to the face. It starts as the list's setting for its rows.
    void SetCheckBoxFlag(bool clickThrough);

    int SetSelectedIndex(int index) override;

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void UpdateLookState() override;

private:
    enum class Mirror { CheckAndIcon, IconOnly };

    void MirrorItem(int index, Mirror mirror = Mirror::CheckAndIcon);
    Result OnItemCheckChange(const RCPtr<LNotification>& notification);

    LNotificationHandler<LCheckedComboBox> mHandler{*this};
};

} // namespace Orn
