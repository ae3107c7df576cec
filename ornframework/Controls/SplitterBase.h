#pragma once

#include "ornframework/ControlBase/Control/Control.h"

namespace Orn {

/// A bar that the user drags along one axis of its parent. The panes are the siblings that the skin places and sizes
/// against the bar; unlike with other controls, they may come before it in the layout order.
class LSplitterBase : public LControl {
public:
    /// The axis along which the bar moves.
    Axis GetOrientation() const { return mOrientation; }

    Result OnRelayout(SizeI size) override;

protected:
    LSplitterBase(const RCPtr<LControl>& parent, const String& name, Axis orientation)
        : LControl(parent, name), mOrientation(orientation) {}

    Result OnCreated() override;
    void OnConditionsChanged(const LConditionsParam& change) override;
    void OnDragMoved(const RCPtr<LPointWithModifiersParam>& param) override;
    void GetDragBounds(RectD& bounds) const override;

private:
    void LayOutEarlierSiblings();

    const Axis mOrientation;
};

} // namespace Orn
