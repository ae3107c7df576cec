#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

/// A number or an enumerator as a counted object, to travel as a notification's parameter.
template <class T> class LHolder : public virtual LRefCountedObject {
public:
    explicit LHolder(T value = T()) : mValue(std::move(value)) {}

    const T& GetValue() const { return mValue; }
    void SetValue(T value) { mValue = std::move(value); }

private:
    T mValue;
};

} // namespace Orn
