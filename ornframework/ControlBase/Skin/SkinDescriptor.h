#pragma once

#include "ornframework/ControlBase/Skin/LookDescriptor.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <map>

namespace Orn {

/// A control's looks by index. An entry that the skin does not set is null. The count is a number in the skin, so
/// only the entries that are set take room.
class LLookList : public virtual LRefCountedObject {
public:
    using Entries = std::map<uint32_t, RCPtr<LLookDescriptor>>;

    explicit LLookList(uint32_t count) : mCount(count) {}

    uint32_t GetCount() const { return mCount; }

    /// Null for an entry that is not set, and for one beyond the count.
    const RCPtr<LLookDescriptor>& GetAt(uint32_t index) const {
        const auto found = mEntries.find(index);
        return found == mEntries.end() ? RCPtr<LLookDescriptor>::Null : found->second;
    }

    /// kInvalidArgument beyond the count. Null empties the entry.
    Result SetAt(uint32_t index, const RCPtr<LLookDescriptor>& look) {
        if (index >= mCount)
            return kInvalidArgument;
        if (look)
            mEntries.insert_or_assign(index, look);
        else
            mEntries.erase(index);
        return kOk;
    }

    /// Those that are set, by ascending index.
    const Entries& GetEntries() const { return mEntries; }

private:
    uint32_t mCount;
    Entries mEntries;
};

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
