#pragma once

#include "ornframework/ObjectBase/Exception.h"

#include <string>

namespace Orn::Testing {

/// The text of the `Exception<E>` that `action` raises, or "nothing raised". Other exceptions pass.
template <class E, class Action> std::string ThrownText(Action action) {
    try {
        action();
    } catch (const Exception<E>& exception) {
        return exception.what();
    }
    return "nothing raised";
}

} // namespace Orn::Testing
