#pragma once

#include "ornframework/ObjectBase/TaggableObject.h"
#include "ornframework/ObjectBase/Wrapper.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// A counted T whose `ToString` is the text of its value.
template <class T, String (*ValueToString)(const T&), class Counted = LRefCountedObject>
class LWrapperStringable : public LWrapper<T, Counted> {
public:
    explicit LWrapperStringable(const T& value) : LWrapper<T, Counted>(value) {}

    static RCPtr<LWrapperStringable> Create(const T& value) { return MakeRC<LWrapperStringable>(value); }

    String ToString() const override { return ValueToString(*this); }
};

/// A text as a notification parameter, a list item or a tag.
using LStringWrapper = LWrapperStringable<String, &StringToString, LTaggableObject>;

} // namespace Orn
