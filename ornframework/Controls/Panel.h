#pragma once

#include "ornframework/Controls/ScrollView.h"

namespace Orn {

/// "Framework.Panel": a group of controls. Keys and Tab pass into and out of it, so that the children of nested
/// panels behave as one row of siblings.
class LPanel : public LScrollView {
public:
    using LScrollView::LScrollView;

    /// Wraps round only in a panel that has no parent.
    RCPtr<LControl> GetNextTabChild(const RCPtr<LControl>& child, Direction direction) const override;

    /// A key that no child takes goes on to the parent, and from a top-level panel to the hot keys.
    void HandleKeyEvent(const RCPtr<LKeyParam>& key) override;

    void HandleTabKey(const RCPtr<LKeyParam>& key) override;

protected:
    Result Initialize() override;

private:
    Result OnSiblingKey(const RCPtr<LNotification>& notification);

    LNotificationHandler<LPanel> mHandler{*this};
};

} // namespace Orn
