#include "ornframework/ControlBase/Control/ControlParams.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

String LPointParam::ToString() const {
    return String::Format(L"point(%d, %d)", mPoint.x, mPoint.y);
}

RCPtr<LPointWithModifiersParam> LPointWithModifiersParam::Create(const PointI& point, Modifiers modifiers,
                                                                 uint32_t pointerIndex) {
    return MakeRC<LPointWithModifiersParam>(point, modifiers, pointerIndex);
}

String LPointWithModifiersParam::ToString() const {
    return LPointParam::ToString() + String::Format(L"  modifiers: 0x%08x", mModifiers.GetMask());
}

RCPtr<LMouseButtonParam> LMouseButtonParam::Create(MouseButton button, const PointI& point, Modifiers modifiers,
                                                   bool isDoubleClick, MouseButtons buttonsDown,
                                                   uint32_t pointerIndex) {
    return MakeRC<LMouseButtonParam>(button, point, modifiers, isDoubleClick, buttonsDown, pointerIndex);
}

RCPtr<LMouseWheelParam> LMouseWheelParam::Create(const PointI& point, Modifiers modifiers, WheelDirection direction) {
    return MakeRC<LMouseWheelParam>(point, modifiers, direction);
}

String LMouseWheelParam::ToString() const {
    const wchar_t* const direction = mDirection == WheelDirection::Down ? L"down" : L"up";
    return LPointWithModifiersParam::ToString() + String::Format(L"  direction: %s", direction);
}

RCPtr<LSiblingKeyParam> LSiblingKeyParam::Create(const KeyCode& key, const RCPtr<LControl>& origin) {
    return MakeRC<LSiblingKeyParam>(key, origin);
}

LSiblingKeyParam::LSiblingKeyParam(const KeyCode& key, const RCPtr<LControl>& origin) : mKey(key), mOrigin(origin) {}

LSiblingKeyParam::~LSiblingKeyParam() = default;

RCPtr<LConditionsParam> LConditionsParam::Create(Conditions oldConditions, Conditions conditions,
                                                 const PointD& anchor) {
    return MakeRC<LConditionsParam>(oldConditions, conditions, anchor);
}

void LConditionsParam::Set(Conditions oldConditions, Conditions conditions, const PointD& anchor) {
    mOldConditions = oldConditions;
    mConditions = conditions;
    mAnchor = anchor;
}

String LConditionsParam::ToString() const {
    return String::Format(L"(%g, %g)", mAnchor.x, mAnchor.y);
}

RCPtr<LValueParam> LValueParam::Create(double value, double scaledValue) {
    return MakeRC<LValueParam>(value, scaledValue);
}

String LValueParam::ToString() const {
    return String::Format(L"ValueParam = %lf", mValue);
}

} // namespace Orn
