#pragma once

#include "ornframework/ControlBase/Skin/LookDescriptor.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// A control's looks by index. An entry that the skin does not set is null.
using LLookList = LRCPtrArray<LLookDescriptor>;

/// What a skin says of a font. An empty name, a size of 0 and kNoStyle each leave that choice to the base font.
struct SkinFont {
    static constexpr int32_t kNoStyle = -1;

    String name{};
    float size = 0;
    int32_t style = kNoStyle;
    /// The base font is the parent's, not the application's.
    bool inheritsFromParent = false;
    /// `size` is a factor on the base font's size.
    bool sizeIsRelative = false;
};

/// The looks and the font of one control, or the font of a skin set.
struct LSkinDescriptor : virtual LRefCountedObject {
    explicit LSkinDescriptor(String skinName) : name(std::move(skinName)) {}

    String name;
    /// May be null.
    RCPtr<LLookList> lookList;
    SkinFont font;
};

} // namespace Orn
