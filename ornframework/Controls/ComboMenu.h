#pragma once

#include "ornframework/Controls/DropDownControl.h"
#include "ornframework/Controls/PopupMenu.h"

namespace Orn {

/// "Framework.ComboMenu": a face from which a menu drops, on a press or on Down or Return. Looks: see `FaceLook`.
///
/// The menu is the child that is an `LPopupMenu`. It may have any name, since that picks its string table.
class LComboMenu : public LDropDownControl, public IDropDownListOwner {
public:
    using LDropDownControl::LDropDownControl;

    /// May be null.
    RCPtr<LPopupMenu> GetPopupMenu() const;

    bool IsDropDownOpen() const override;
    Result ShowDropDown(bool open) override;
    Result PreviewKey(const RCPtr<LKeyParam>& key) override;

protected:
    Result OnCreated() override;
    void OnConditionsChanged(const LConditionsParam& change) override;

private:
    Result UpdateLookState();

    LNotificationHandler<LComboMenu> mHandler{*this};
};

} // namespace Orn
