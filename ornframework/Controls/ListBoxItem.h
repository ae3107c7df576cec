#pragma once

#include "ornframework/ControlBase/Control/Control.h"

namespace Orn {

/// "Framework.ListBoxItem" and "Framework.OverlayButton": one row of a list box, which sets its text, its flags and, as
/// its value, whether the item is selected.
///
/// Looks: 0 normal, 1 hover, 2 pressed; 3 to 5 the alternates of these; 6 disabled; 7 to 12 as 0 to 5, selected;
/// 13 blank, or selected and disabled.
class LListBoxItem : public LControl {
public:
    using LControl::LControl;

    bool IsSelected() const;

    bool HasAltLook() const { return mAltLook; }
    void SetAltLook(bool altLook);

    /// Blanking clears the text, which does not come back by itself.
    bool IsBlank() const { return mBlank; }
    void SetBlank(bool blank);

    /// A row of a drop-down list leaves presses, and so the capture, to the list.
    void SetDropDownMode(bool dropDown) { mDropDownMode = dropDown; }

    Result RefreshLook();

    Result OnMouseButtonDown(MouseButton button, PointI point) override;
    String GetToolTipText() const override { return GetOverflowingTextOrToolTip(); }

protected:
    virtual int GetLookIndex() const;

    Result OnCreated() override;
    void OnValueChanged() override;
    void OnConditionsChanged(const LConditionsParam& change) override;

private:
    bool mAltLook = false;
    bool mDropDownMode = false;
    bool mBlank = false;
};

} // namespace Orn
