#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <utility>

namespace Orn {

/// A counted key and value, shared and never copied. `Formatter` gives a key's text, which is the pair's.
template <class Key, class Value, String (*Formatter)(const Key&)> class LPair : public virtual LRefCountedObject {
public:
    LPair(Key key, Value value) : first(std::move(key)), second(std::move(value)) {}

    String ToString() const override { return Formatter(first); }

    Key first;
    Value second;
};

} // namespace Orn
