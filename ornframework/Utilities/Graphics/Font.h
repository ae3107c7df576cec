#pragma once

#include "ornframework/ObjectBase/Flags.h"
#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <cstdint>
#include <vector>

namespace Orn {

enum class FontStyle : int32_t { Regular = 0, Bold = 1, Italic = 2, Underline = 4, Strikeout = 8 };
ORN_DECLARE_FLAGS(FontStyle)
using FontStyles = Flags<FontStyle>;

struct FontDescription {
    String faceName;
    float size = 0; ///< In points.
    FontStyles style;
};

/// In pixels.
struct FontMetrics {
    int32_t lineHeight = -1; ///< Negative while unknown.
    int32_t ascent = 0;      ///< Negative: upwards from the baseline.
    int32_t descent = 0;
};

/// A face name, a size in points and a style. Immutable, shared, and kept until exit. UI thread only.
class LFont : public virtual LRefCountedObject {
public:
    using FontList = std::vector<RCPtr<LFont>>;

    /// The one font of that description; the face name's letter case does not count.
    static RCPtr<LFont> GetFont(const String& faceName, float size, FontStyles style = {});
    static RCPtr<LFont> GetFont(const FontDescription& font) { return GetFont(font.faceName, font.size, font.style); }

    /// The index in the font list, or -1.
    static int FindFont(const String& faceName, float size, FontStyles style);

    /// Every font that was asked for, the oldest first.
    static FontList& GetFontList();

    /// Counts up from 1 and is never used again.
    static int32_t GetUniqueID(const ConstRCPtr<LFont>& font) { return font->mUniqueID; }

    const String& GetFaceName() const { return mDescription.faceName; }
    float GetSize() const { return mDescription.size; }
    FontStyles GetStyle() const { return mDescription.style; }

    /// See `FontMetrics`. The host's measurement renderer is asked once, on first use.
    int32_t GetHeight() const { return GetMetrics().lineHeight; }
    int32_t GetAscent() const { return GetMetrics().ascent; }
    int32_t GetDescent() const { return GetMetrics().descent; }

    /// Compares the descriptions; here the letter case counts.
    bool operator==(const LFont& other) const;

    /// Takes the font off the list; kFailure when it is not on it. The list's own reference is not an internal one,
    /// so no release leads here.
    Result ReleaseInternalReferences() override;

private:
    explicit LFont(FontDescription description);

    const FontMetrics& GetMetrics() const;

    FontDescription mDescription;
    mutable FontMetrics mMetrics;
    int32_t mUniqueID;
};

} // namespace Orn
