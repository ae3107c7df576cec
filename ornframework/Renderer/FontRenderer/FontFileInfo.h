#pragma once

#include "ornframework/Utilities/Graphics/Font.h"

#include <array>

namespace Orn {

/// An installed font family and the files of its four faces. The static operations are those of the process-wide
/// catalogue of all families. UI thread only.
class LFontFileInfo : public virtual LRefCountedObject {
public:
    LFontFileInfo(String family, int32_t index) : mFamily(std::move(family)), mIndex(index) {}

    /// Rebuilds the catalogue from the system's Fonts folder. Earlier file identifiers lose their meaning.
    static void ScanFontFolder();

    /// The same for any folder. Files that are damaged or cannot be read are left out.
    static void ScanFolder(const String& folder);

    static void ClearCatalog();

    /// Identifies the file to draw the font with: its family's index times 4, plus its bold and italic bits.
    /// The host's default font stands in for a missing family, and the nearest face for a missing face.
    /// Raises a "Runtime Error" when the default font's family is missing too.
    static int32_t GetFileID(const ConstRCPtr<LFont>& font);

    /// Empty for an unknown identifier.
    static const String& GetFontFilePath(int32_t fileID);

private:
    static constexpr int32_t kFaceCount = 4;

    static RCPtr<LFontFileInfo> FindFamily(const String& family);
    static RCPtr<LFontFileInfo> FindOrAddFamily(const String& family);
    static RCPtr<LFontFileInfo> FindFamilyFor(const ConstRCPtr<LFont>& font);

    void SetPath(const String& subfamily, const String& path);
    void FillMissingFace(int32_t face);

    String mFamily;
    std::array<String, kFaceCount> mPaths;
    int32_t mIndex;

    /// Whether the regular face's file calls itself that, as a light or an oblique one does not.
    bool mHasTrueRegular = false;
};

} // namespace Orn
