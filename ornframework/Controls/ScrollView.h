#pragma once

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/Controls/Scrollbar.h"

namespace Orn {

/// No parameter.
inline constexpr NotificationId kNidClientExtentChange{L"NID_CLIENT_EXTENT_CHANGE"};

/// A control whose content may be larger than its view. The base of panels, dialogs, lists and the text box.
///
/// The skin may give it the scroll bars "hBar" and "vBar", docked on both axes, which show only while they are needed.
/// The view hides a bar by taking its thickness away. With a child "corner" it changes the corner's size instead, and
/// the skin must size the bars against the corner.
class LScrollView : public LControl {
public:
    using LControl::LControl;

    Result CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) override;

    // ---- Extent ----

    /// The size of the content.
    SizeD GetClientExtent() const { return mClientExtent; }

    /// kNothingToDo for the present extent.
    Result SetClientExtent(SizeD extent);

    /// On the chosen axes the extent follows the children that are not docked, plus the margin. The create parameters
    /// "AUTO_CLIENT_EXTENT_X" and "AUTO_CLIENT_EXTENT_Y" choose them in a skin; `{}` chooses none.
    void SetAutoClientExtent(PerAxis<bool> axes, SizeI margin = {});
    void UpdateAutoClientExtent();

    // ---- Scroll bars ----

    /// The bar that scrolls along the axis; may be null.
    const RCPtr<LScrollbar>& GetScrollBar(Axis axis) const { return mBars[axis]; }
    bool IsScrollBarShown(Axis axis) const;

    /// The width of the vertical bar and the height of the horizontal one as they are now: 0 for a hidden bar.
    SizeD GetBarThickness() const;

    /// Shows the bars that are needed, hides the others, and runs `UpdateBarRanges`.
    void UpdateScrollBars();

    /// `UpdateScrollBars`, and a retained surface follows.
    virtual void RefreshScrollBars();

    /// 0 until it is set.
    int32_t GetRowSize(Axis axis) const { return mRows[axis].size; }

    // ---- LControl ----

    /// The client size less the bars that show, at (0, 0).
    RectD GetContentRect() const override;
    RectD GetVisibleContentRect() const override;
    SizeD GetMaximumSize() const override;
    PointD SetScrollOffset(PointD offset) override;

    /// An axis whose extent is 0 has no limit.
    RectD GetScrollLimits(const RCPtr<LControl>& dragged) const override;

    Result OnWheelVertical(const RCPtr<LMouseWheelParam>& param) override;
    Result OnWheelHorizontal(const RCPtr<LMouseWheelParam>& param) override;

protected:
    Result Initialize() override;
    Result ApplyCreateParams() override;
    void OnChildRemoved(const RCPtr<LControl>& child, int formerIndex) override;
    void BeginClientAreaChange() override;
    void EndClientAreaChange() override;
    void InvalidateChild(const RCPtr<LControl>& child) override;
    void ScrollRetainedSurface(PointD oldOffset, PointD newOffset) override;
    void OnConditionsChanged(const LConditionsParam& change) override;

    /// Called by `UpdateScrollBars`, in this order.
    virtual void OnScrollBarShownChanged(Axis /*axis*/) {}
    virtual void OnViewRectChanged() {}

    /// The bar moves the content by whole rows, once they have a size above 0. `UpdateBarRanges` applies these two.
    void SetRowScrolling(Axis axis, bool byRows) { mRows[axis].enabled = byRows; }
    void SetRowSize(Axis axis, int32_t size) { mRows[axis].size = size; }

    /// Fits the bars' ranges, steps and thumbs to extent and view, and brings the scroll offset into their ranges.
    void UpdateBarRanges();

    /// Whether a drag with the left button scrolls the content sideways.
    void SetScrollsByDragging(bool scrolls) { mScrollsByDragging = scrolls; }

    /// `GetVisibleContentRect` answers at least this much around the view.
    void SetMinimumViewSize(SizeD size) { mMinimumViewSize = size; }

private:
    struct Rows {
        bool enabled = false;
        int32_t size = 0;
    };

    /// How a bar measures its axis: in rows, or else in pixels.
    struct BarScale {
        /// Pixels a unit.
        double unit;
        /// How many units the content can move.
        double range;
        LScrollbar::Proportions proportions;
    };

    void FindScrollBars();
    SizeD MeasureChildren() const;

    void FitScrollBars();
    SizeD GetShownBarThickness() const;
    PerAxis<bool> FindNeededBars(SizeD fullView) const;
    void ShowScrollBar(Axis axis, bool show);

    bool ScrollsByRows(Axis axis) const { return mRows[axis].enabled && mRows[axis].size > 0; }
    BarScale GetBarScale(Axis axis) const;
    void MoveBarToOffset(Axis axis);
    void ScrollAxisTo(Axis axis, double offset);
    Result OnBarValueChange(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    Result ScrollByWheel(Axis preferredAxis, const LMouseWheelParam& wheel);

    SizeD mClientExtent;
    PerAxis<bool> mAutoExtent;
    SizeI mAutoExtentMargin;
    SizeD mMinimumViewSize;
    PerAxis<Rows> mRows;
    bool mScrollsByDragging = false;

    PerAxis<RCPtr<LScrollbar>> mBars;
    RCPtr<LControl> mCorner;
    /// What `GetBarThickness` answers when both bars show.
    SizeD mFullBarThickness;

    // These keep the bars, the offset and the extent from driving each other in a circle.
    bool mUpdatingBars = false;
    bool mBarUpdateRequested = false;
    bool mMovingBar = false;
    bool mSettingOffset = false;
    bool mUpdatesSuspended = false;

    LNotificationHandler<LScrollView> mHandler{*this};
};

} // namespace Orn
