#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

/// A plain class made counted: it is a T, with T's constructors, and can be held through `RCPtr`.
template <class T, class Counted = LRefCountedObject> class LWrapper : public T, public virtual Counted {
public:
    using T::T;
    LWrapper() = default;
    explicit LWrapper(const T& value) : T(value) {}
};

} // namespace Orn
