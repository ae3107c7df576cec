#pragma once

#include "ornframework/ControlBase/Control/Control.h"

namespace Orn {

/// A face with something that drops down from it. This class decides when: a left press on the face opens it or
/// closes it, and Tab, a press elsewhere and any other loss of the focus close it. What drops down, a child
/// that floats, is the subclass's matter.
class LDropDownControl : public LControl {
public:
    using LControl::LControl;

    virtual bool IsDropDownOpen() const = 0;
    virtual Result ShowDropDown(bool open) = 0;

    /// Also closes the drop-down.
    Result TakeFocus(Direction direction = Direction::Forward) override;
    bool OnKillFocus() override;

    /// The control is one tab stop, whichever of its children has the focus.
    void HandleTabKey(const RCPtr<LKeyParam>& key) override;

protected:
    /// The looks of the face.
    enum FaceLook { kNormal, kFocused, kHover, kFocusedHover, kOpen, kOpenHover, kDisabled, kFaceLookCount };

    /// The one that fits the present state.
    FaceLook GetFaceLook() const;

    void OnConditionsChanged(const LConditionsParam& change) override;

private:
    /// A press takes the focus first. When that has closed the drop-down, the press must not open it again.
    bool mClosedOnFocus = false;
};

} // namespace Orn
