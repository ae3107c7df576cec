#pragma once

// The parameters of the notifications that list boxes raise.

#include "ornframework/ControlBase/Control/ControlParams.h"

namespace Orn {

/// The change of a row's conditions, told of the item that the row shows.
class LItemConditionsParam : public LConditionsParam, public Recycled<LItemConditionsParam, 4> {
public:
    using Recycled<LItemConditionsParam, 4>::operator new;
    using Recycled<LItemConditionsParam, 4>::operator delete;

    LItemConditionsParam(const LConditionsParam& change, int index, int lookIndex, bool pointerOver)
        : LConditionsParam(change.GetOldConditions(), change.GetConditions(), change.GetAnchor()), mIndex(index),
          mLookIndex(lookIndex), mPointerOver(pointerOver) {}

    int GetIndex() const { return mIndex; }

    /// The row's active look.
    int GetLookIndex() const { return mLookIndex; }

    /// False for a row that is only highlighted as if it were hovered.
    bool IsPointerOver() const { return mPointerOver; }

private:
    int mIndex;
    int mLookIndex;
    bool mPointerOver;
};

class LIndexedDataParam : public virtual LRefCountedObject {
public:
    LIndexedDataParam(RCPtr<LRefCountedObject> data, int32_t index) : mData(std::move(data)), mIndex(index) {}

    /// May be null.
    const RCPtr<LRefCountedObject>& GetData() const { return mData; }
    int32_t GetIndex() const { return mIndex; }

    String ToString() const override;

private:
    RCPtr<LRefCountedObject> mData;
    int32_t mIndex;
};

class LIndexedDataWithValueParam : public LIndexedDataParam {
public:
    LIndexedDataWithValueParam(RCPtr<LRefCountedObject> data, int32_t index, double value)
        : LIndexedDataParam(std::move(data), index), mValue(value) {}

    double GetValue() const { return mValue; }

    String ToString() const override;

private:
    double mValue;
};

} // namespace Orn
