#pragma once

#include "ornframework/Controls/Panel.h"
#include "ornframework/Controls/RepeatTimer.h"
#include "ornframework/Controls/ValueGestures.h"

namespace Orn {

/// "Framework.Slider": a thumb on a straight track in any direction. Raises the notifications of `ValueGestures`.
///
/// The skin gives it the buttons "thumbStart" and "thumbEnd", which never show: they mark the thumb's places for the
/// values 0 and 1, and the child "thumb" is made as a copy of the first. Without both, only keys and wheels change the
/// value. Looks: 0 normal, 1 with the focus, 2 disabled.
class LSlider : public LPanel {
public:
    using LPanel::LPanel;

    /// While the user drags the thumb the value waits for the end of the drag, and is dropped then if it lies
    /// outside 0..1.
    double SetValue(double value) override;

    /// A child named "thumb" needs no descriptor.
    Result AttachChild(const RCPtr<LControl>& child, const RCPtr<LControlDescriptor>& descriptor) override;

    Result OnWheelVertical(const RCPtr<LMouseWheelParam>& param) override { return mGestures.HandleWheel(*param); }
    Result OnWheelHorizontal(const RCPtr<LMouseWheelParam>& param) override { return mGestures.HandleWheel(*param); }
    void HandleKeyEvent(const RCPtr<LKeyParam>& key) override;

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void EndClientAreaChange() override;
    void OnConditionsChanged(const LConditionsParam& change) override;
    void OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) override;
    void OnIdleHook() override;

    /// Every change of the value comes through here, also those of a drag. Answers the value stored.
    virtual double ApplyValue(double value);

    virtual void UpdateValueFromThumb();
    virtual void UpdateThumbFromValue();

    /// The place on the track that is nearest to `point`. Places are those of the thumb's top left corner, in content
    /// coordinates.
    virtual PointI ProjectOntoTrack(PointI point) const;

    /// How far along the track a place lies, from 0 to 1.
    virtual double TrackFraction(PointI place) const;

    /// How far along the track the thumb belongs: the value.
    virtual double GetThumbFraction() const { return GetValue(); }

private:
    struct Track {
        PointD start;
        /// From the start to the end.
        PointD span;
    };

    /// Nothing unless both markers are there.
    std::optional<Track> FindTrack() const;

    /// Null without "thumbStart".
    RCPtr<LControlDescriptor> CreateThumbDescriptor() const;
    void AdoptThumb();
    PointI GetThumbPlace() const;
    void MoveThumb(PointI place);
    Result OnThumbDragChange(const RCPtr<LNotification>& notification);
    Result OnThumbMouseMove(const RCPtr<LNotification>& notification);

    /// `pointer` is in the slider's own coordinates.
    void StepTowards(PointI pointer);
    void UpdateLook();

    RCPtr<LControl> mThumb;
    /// Where the user holds the thumb, while it is dragged.
    std::optional<PointI> mGrabOffset;
    ValueGestures mGestures{*this};
    RepeatTimer mHoldRepeat{{.first = 0.3, .later = 0.1}};
    bool mHoldsIdleRequest = false;
    LNotificationHandler<LSlider> mHandler{*this};
};

} // namespace Orn
