#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

#include <functional>

namespace Orn::Testing {

/// A counted object for a container to hold.
struct LNumbered : virtual LRefCountedObject {
    explicit LNumbered(int value) : number(value) {}
    ~LNumbered() override {
        if (onDestroyed)
            onDestroyed();
    }

    RCPtr<LRefCountedObject> CreateCopy() const override { return MakeRC<LNumbered>(number); }

    int number;
    std::function<void()> onDestroyed;
};

inline RCPtr<LNumbered> Numbered(int number) {
    return MakeRC<LNumbered>(number);
}

} // namespace Orn::Testing
