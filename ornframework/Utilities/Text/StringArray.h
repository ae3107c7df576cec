#pragma once

#include "ornframework/Utilities/Storage/Array.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

template <class Char, class OtherChar> class StringArrayT : public Array<StringT<Char, OtherChar>> {
    using Text = StringT<Char, OtherChar>;

public:
    using Array<Text>::Array;

    /// The index of the first equal element at or after `startIndex`, or -1.
    int32_t Find(const Text& text, bool caseSensitive = true, int32_t startIndex = 0) const {
        for (auto index = static_cast<uint32_t>(startIndex); index < this->GetCount(); ++index) {
            const Text& element = this->GetAt(index);
            if (caseSensitive ? element == text : element.EqualsNoCase(text))
                return static_cast<int32_t>(index);
        }
        return Text::kNotFound;
    }

    /// The index of the last element whose characters lie at that very address, or -1.
    int32_t FindByDataPointer(const Char* characters) const {
        for (auto index = static_cast<int32_t>(this->GetCount()) - 1; index >= 0; --index) {
            if (this->GetAt(index).GetText() == characters)
                return index;
        }
        return Text::kNotFound;
    }
};

} // namespace Orn
