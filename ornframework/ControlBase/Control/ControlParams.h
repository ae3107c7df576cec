#pragma once

// The parameters of the notifications that controls raise. User-interface thread only.

#include "ornframework/ControlBase/Control/Conditions.h"
#include "ornframework/ControlBase/Control/MouseButtons.h"
#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/System/KeyCode.h"
#include "ornframework/Utilities/Geometry/Point.h"
#include "ornframework/Utilities/Storage/ReuseAllocator.h"

namespace Orn {

class LControl;

class LPointParam : public virtual LRefCountedObject {
public:
    const PointI& GetPoint() const { return mPoint; }

    String ToString() const override;

protected:
    explicit LPointParam(const PointI& point) : mPoint(point) {}

private:
    PointI mPoint;
};

/// Of "NID_MOUSE_MOVE". The point is in the receiving control's coordinates.
class LPointWithModifiersParam : public LPointParam, public Recycled<LPointWithModifiersParam, 32> {
public:
    /// The mouse is pointer 0.
    static RCPtr<LPointWithModifiersParam> Create(const PointI& point, Modifiers modifiers, uint32_t pointerIndex = 0);

    LPointWithModifiersParam(const PointI& point, Modifiers modifiers, uint32_t pointerIndex)
        : LPointParam(point), mModifiers(modifiers), mPointerIndex(pointerIndex) {}

    Modifiers GetModifiers() const { return mModifiers; }
    uint32_t GetPointerIndex() const { return mPointerIndex; }

    String ToString() const override;

private:
    Modifiers mModifiers;
    uint32_t mPointerIndex;
};

/// Of "NID_MOUSE_DOWN", "NID_MOUSE_UP" and the three click notifications.
class LMouseButtonParam : public LPointWithModifiersParam, public Recycled<LMouseButtonParam, 32> {
public:
    using Recycled<LMouseButtonParam, 32>::operator new;
    using Recycled<LMouseButtonParam, 32>::operator delete;

    static RCPtr<LMouseButtonParam> Create(MouseButton button, const PointI& point, Modifiers modifiers,
                                           bool isDoubleClick, MouseButtons buttonsDown, uint32_t pointerIndex = 0);

    LMouseButtonParam(MouseButton button, const PointI& point, Modifiers modifiers, bool isDoubleClick,
                      MouseButtons buttonsDown, uint32_t pointerIndex)
        : LPointWithModifiersParam(point, modifiers, pointerIndex), mButton(button), mDoubleClick(isDoubleClick),
          mButtonsDown(buttonsDown) {}

    MouseButton GetButton() const { return mButton; }

    /// True for the second press of a double click and for the release that ends it.
    bool IsDoubleClick() const { return mDoubleClick; }

    MouseButtons GetButtonsDown() const { return mButtonsDown; }

private:
    MouseButton mButton;
    bool mDoubleClick;
    MouseButtons mButtonsDown;
};

/// One step of a wheel. The point is in the window's coordinates.
class LMouseWheelParam : public LPointWithModifiersParam, public Recycled<LMouseWheelParam, 4> {
public:
    using Recycled<LMouseWheelParam, 4>::operator new;
    using Recycled<LMouseWheelParam, 4>::operator delete;

    static RCPtr<LMouseWheelParam> Create(const PointI& point, Modifiers modifiers, WheelDirection direction);

    LMouseWheelParam(const PointI& point, Modifiers modifiers, WheelDirection direction)
        : LPointWithModifiersParam(point, modifiers, 0), mDirection(direction) {}

    WheelDirection GetDirection() const { return mDirection; }
    bool IsHorizontal() const { return mDirection == WheelDirection::Left || mDirection == WheelDirection::Right; }

    String ToString() const override;

private:
    WheelDirection mDirection;
};

/// Of "NID_SIBLING_KEY": a key on offer to the receivers, one after the other.
class LSiblingKeyParam : public virtual LRefCountedObject {
public:
    static RCPtr<LSiblingKeyParam> Create(const KeyCode& key, const RCPtr<LControl>& origin);

    LSiblingKeyParam(const KeyCode& key, const RCPtr<LControl>& origin);
    ~LSiblingKeyParam() override;

    const KeyCode& GetKey() const { return mKey; }

    /// The control from which the key is being distributed.
    const RCPtr<LControl>& GetOrigin() const { return mOrigin; }

    /// No further receiver gets a consumed key.
    void Consume() { mConsumed = true; }
    bool IsConsumed() const { return mConsumed; }

private:
    KeyCode mKey;
    RCPtr<LControl> mOrigin;
    bool mConsumed = false;
};

/// Of "NID_CONDITION_CHANGE" and the notification of each single condition. A control reuses one record for all its
/// changes, so copy what must outlast a call back into that control.
class LConditionsParam : public virtual LRefCountedObject, public Recycled<LConditionsParam, 4> {
public:
    static RCPtr<LConditionsParam> Create(Conditions oldConditions, Conditions conditions, const PointD& anchor);

    LConditionsParam(Conditions oldConditions, Conditions conditions, const PointD& anchor)
        : mOldConditions(oldConditions), mConditions(conditions), mAnchor(anchor) {}

    void Set(Conditions oldConditions, Conditions conditions, const PointD& anchor);

    Conditions GetOldConditions() const { return mOldConditions; }
    Conditions GetConditions() const { return mConditions; }
    Conditions GetChanged() const { return mConditions ^ mOldConditions; }
    Conditions GetGained() const { return mConditions.Without(mOldConditions); }
    Conditions GetLost() const { return mOldConditions.Without(mConditions); }

    /// Where the current or the last press on the control began, in its parent's coordinates.
    const PointD& GetAnchor() const { return mAnchor; }

    String ToString() const override;

private:
    Conditions mOldConditions;
    Conditions mConditions;
    PointD mAnchor;
};

/// Of "NID_VALUE_CHANGE".
class LValueParam : public virtual LRefCountedObject, public Recycled<LValueParam, 4> {
public:
    static RCPtr<LValueParam> Create(double value, double scaledValue);

    LValueParam(double value, double scaledValue) : mValue(value), mScaledValue(scaledValue) {}

    /// From 0 to 1.
    double GetValue() const { return mValue; }

    /// The same value in the control's value range.
    double GetScaledValue() const { return mScaledValue; }

    String ToString() const override;

private:
    double mValue;
    double mScaledValue;
};

} // namespace Orn
