#pragma once

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/Controls/PendingValue.h"
#include "ornframework/Controls/RepeatTimer.h"

namespace Orn {

class LButton;

/// "Framework.ScrollBar": shows its value as a thumb that slides along a channel.
///
/// The skin gives it the buttons "dec" and "inc", whose places decide its axis, and a "channel" that holds the button
/// "thumb". The channel's look 1 marks the part of it that is pressed. The bar does without any part that is missing.
class LScrollbar : public LControl {
public:
    /// For `SetKeyMask`.
    enum NavigationKey : uint32_t {
        kKeyUp = 0x01,
        kKeyDown = 0x02,
        kKeyLeft = 0x04,
        kKeyRight = 0x08,
        kKeyPageUp = 0x10,
        kKeyPageDown = 0x20,
        kKeyHome = 0x40,
        kKeyEnd = 0x80,
        kAllKeys = 0xFF,
    };

    enum class PageZone { None, BeforeThumb, AfterThumb };

    /// All three are fractions: the steps of the normalised value, the visible part of the track's length.
    struct Proportions {
        double lineStep = 0.02;
        double pageStep = 0.2;
        double visibleFraction = 0.1;
    };

    /// The value range starts as 0 to 100.
    LScrollbar(const RCPtr<LControl>& parent, const String& name);
    ~LScrollbar() override;

    Axis GetAxis() const { return mAxis; }

    const Proportions& GetProportions() const { return mProportions; }
    void SetProportions(const Proportions& proportions);

    /// While the user drags the thumb the value waits for the end of the drag, and is dropped then if it lies
    /// outside 0..1.
    double SetValue(double value) override;

    /// Keeps the value in the range's units, not the normalised one.
    Result SetValueRange(double minimum, double maximum, ValueScale scale = ValueScale::Linear) override;

    /// The keys that the bar takes from its siblings; at first, all. kInvalidArgument when there are other bits than
    /// those of `NavigationKey`, which count all the same.
    Result SetKeyMask(uint32_t mask);

    /// kEventPassedOn for a key that this bar has no use for, and while the bar does not show.
    Result HandleNavigationKey(const KeyCode& key);

    /// `point` is in the channel's content coordinates.
    PageZone HitTestChannel(PointD point) const;

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void EndClientAreaChange() override;
    void OnIdleHook() override;

private:
    void InitializeChannel();
    void InitializeArrows();

    double GetThumbPosition() const;
    double GetThumbTravel() const;
    void MeasureTrack();
    void UpdateThumbSize();
    void UpdateThumbPosition();
    Result OnThumbDragChange(const RCPtr<LNotification>& notification);
    Result OnThumbMouseMove(const RCPtr<LNotification>& notification);

    Result OnChannelPressChange(const RCPtr<LNotification>& notification);
    Result OnChannelHoverChange(const RCPtr<LNotification>& notification);
    void SetPageZone(PageZone zone);
    bool IsPointerInPageZone() const;
    void Page();
    void UpdateHighlight();

    Result OnArrowRepeat(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    Result OnNavigationKey(const RCPtr<LNotification>& notification);

    Axis mAxis = Axis::Y;
    Proportions mProportions;
    uint32_t mKeyMask = 0;

    RCPtr<LControl> mChannel;
    RCPtr<LButton> mThumb;
    double mTrackLength = 0;
    double mThumbLength = 0;
    double mMinimumThumbLength = 10;

    /// Where along the thumb the user holds it, while it is dragged.
    std::optional<double> mGrabOffset;
    PendingValue mPendingValue;

    PageZone mPageZone = PageZone::None;
    RepeatTimer mPageRepeat{{.first = 0.4, .later = 0.2}};
    bool mHoldsIdleRequest = false;

    LNotificationHandler<LScrollbar> mHandler{*this};
};

} // namespace Orn
