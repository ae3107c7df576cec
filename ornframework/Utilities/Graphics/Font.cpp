#include "ornframework/Utilities/Graphics/Font.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Renderer/GraphicsHost.h"
#include "ornframework/Renderer/MeasurementRenderer.h"

#include <algorithm>
#include <utility>

namespace Orn {
namespace {

int32_t TakeUniqueID() {
    static constinit int32_t lastID = 0;
    return ++lastID;
}

} // namespace

LFont::LFont(FontDescription description) : mDescription(std::move(description)), mUniqueID(TakeUniqueID()) {}

RCPtr<LFont> LFont::GetFont(const String& faceName, float size, FontStyles style) {
    FontList& fonts = GetFontList();
    if (const int index = FindFont(faceName, size, style); index >= 0)
        return fonts[index];
    return fonts.emplace_back(RCPtr(new LFont({faceName, size, style})));
}

int LFont::FindFont(const String& faceName, float size, FontStyles style) {
    const FontList& fonts = GetFontList();
    const auto found = std::find_if(fonts.rbegin(), fonts.rend(), [&](const RCPtr<LFont>& font) {
        return font->GetSize() == size && font->GetStyle() == style && font->GetFaceName().EqualsNoCase(faceName);
    });
    return static_cast<int>(fonts.rend() - found) - 1;
}

LFont::FontList& LFont::GetFontList() {
    static NoDestructor<FontList> fonts;
    return *fonts;
}

bool LFont::operator==(const LFont& other) const {
    return GetFaceName() == other.GetFaceName() && GetSize() == other.GetSize() && GetStyle() == other.GetStyle();
}

Result LFont::ReleaseInternalReferences() {
    return std::erase(GetFontList(), this) > 0 ? kOk : kFailure;
}

const FontMetrics& LFont::GetMetrics() const {
    if (mMetrics.lineHeight < 0) {
        if (const RCPtr<LMeasurementRenderer> renderer = GetGraphicsHost().GetMeasurementRenderer())
            renderer->GetFontMetrics(ConstRCPtr<LFont>(this), mMetrics);
    }
    return mMetrics;
}

} // namespace Orn
