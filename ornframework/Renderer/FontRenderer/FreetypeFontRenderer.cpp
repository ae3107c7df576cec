#include "ornframework/Renderer/FontRenderer/FreetypeFontRenderer.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Renderer/FontRenderer/FontFileInfo.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_GLYPH_H

#include <algorithm>

namespace Orn {
namespace {

using GlyphImage = LGlyphProcessor::GlyphImage;
using SGlyph = LGlyphProcessor::SGlyph;

constexpr FT_UInt kDPI = 96;
constexpr float kPointsPerInch = 72;
constexpr float kUnitsPerPixel = 1 << GlyphMetrics::kFractionBits;
constexpr float kSmallestSmoothedSize = 8;

// A face identifier is a pointer to FreeType, so the first file's must not come out as null.
FTC_FaceID ToFaceID(int32_t fileID) {
    return reinterpret_cast<FTC_FaceID>(intptr_t{fileID} + 1);
}

int32_t ToFileID(FTC_FaceID faceID) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(faceID) - 1);
}

FT_Error OpenFace(FTC_FaceID faceID, FT_Library library, FT_Pointer, FT_Face* face) noexcept {
    try {
        return FT_New_Face(library, LFontFileInfo::GetFontFilePath(ToFileID(faceID)).ToNarrow().GetText(), 0, face);
    } catch (const std::bad_alloc&) {
        return FT_Err_Out_Of_Memory;
    }
}

int32_t FloorToPixels(FT_Pos units) {
    return static_cast<int32_t>(units >> GlyphMetrics::kFractionBits);
}

/// From FreeType's coordinates, whose y grows upwards.
GlyphBox ToGlyphBox(const FT_BBox& box) {
    const auto narrow = [](FT_Pos edge) {
        return static_cast<int16_t>(std::clamp<FT_Pos>(edge, INT16_MIN, INT16_MAX));
    };
    return {narrow(box.xMin), narrow(-box.yMax), narrow(box.xMax), narrow(-box.yMin)};
}

bool MeasureBox(FT_GlyphSlot slot, GlyphBox& box) {
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != FT_Err_Ok)
        return false;
    FT_BBox pixels;
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_PIXELS, &pixels);
    FT_Done_Glyph(glyph);
    box = ToGlyphBox(pixels);
    return true;
}

/// Null for a kind of bitmap that is not plain coverage.
RCPtr<GlyphImage> ToGlyphImage(const FT_Bitmap& bitmap) {
    const SizeI size(static_cast<int32_t>(bitmap.width), static_cast<int32_t>(bitmap.rows));
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        return MakeRC<GlyphImage>(size.width, size.height, bitmap.pitch, bitmap.buffer);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return nullptr;

    RCPtr<GlyphImage> image = MakeRC<GlyphImage>(size.width, size.height);
    for (int32_t y = 0; y < size.height; ++y) {
        unsigned char* const row = image->GetPixelAddress(0, y);
        for (int32_t x = 0; x < size.width; ++x)
            row[x] = (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> x % 8)) != 0 ? 0xFF : 0;
    }
    return image;
}

bool RenderImage(FT_GlyphSlot slot, bool smoothed, SGlyph& glyph) {
    const auto render = [slot](bool smooth) {
        return FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == FT_Err_Ok;
    };
    if (!render(smoothed) && !render(!smoothed))
        return false;
    glyph.image = ToGlyphImage(slot->bitmap);
    if (!glyph.image)
        return false;

    // A one-bit image can be smaller than the outline's box, and must be placed by its own.
    const FT_Pos left = slot->bitmap_left;
    const FT_Pos top = slot->bitmap_top;
    glyph.metrics.box = ToGlyphBox({left, top - glyph.image->GetHeight(), left + glyph.image->GetWidth(), top});
    return true;
}

/// Produces the missing parts of the glyph whose index is set.
bool LoadGlyph(FT_Face face, float fontSize, GlyphParts missing, SGlyph& glyph) {
    if (FT_Load_Glyph(face, glyph.metrics.glyphIndex, FT_LOAD_DEFAULT) != FT_Err_Ok)
        return false;
    glyph.metrics.advance = PointI(face->glyph->advance.x, face->glyph->advance.y);
    if (missing.Has(GlyphPart::Image))
        return RenderImage(face->glyph, fontSize >= kSmallestSmoothedSize, glyph);
    return !missing.Has(GlyphPart::Box) || MeasureBox(face->glyph, glyph.metrics.box);
}

/// How far the pen moves before the glyph. `previousIndex` is 0 for the first of a run.
float GetKerning(FT_Face face, uint32_t previousIndex, const GlyphMetrics& glyph) {
    if (!FT_HAS_KERNING(face))
        return 0;
    if (previousIndex == 0)
        return static_cast<float>(std::max(0, -glyph.box.left));
    FT_Vector kerning{};
    FT_Get_Kerning(face, previousIndex, glyph.glyphIndex, FT_KERNING_DEFAULT, &kerning);
    return static_cast<float>(kerning.x) / kUnitsPerPixel;
}

} // namespace

/// FreeType with its cache of faces and sizes, and the catalogue whose file identifiers that cache holds.
class LFreetypeFontRenderer::Library {
public:
    Library() {
        LFontFileInfo::ScanFontFolder();
        if (FT_Init_FreeType(&mHandle) == FT_Err_Ok)
            FTC_Manager_New(mHandle, kMaxFaces, kMaxSizes, kMaxBytes, &OpenFace, nullptr, &mManager);
    }

    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    ~Library() {
        if (mManager)
            FTC_Manager_Done(mManager);
        if (mHandle)
            FT_Done_FreeType(mHandle);
        LFontFileInfo::ClearCatalog();
    }

    static std::shared_ptr<Library> Acquire() {
        static NoDestructor<std::weak_ptr<Library>> current;
        std::shared_ptr<Library> library = current->lock();
        if (!library)
            *current = library = std::make_shared<Library>();
        return library;
    }

    /// Null on failure. Valid, and its face's active size, until another font is looked up.
    FT_Size LookUpSize(const ConstRCPtr<LFont>& font) const {
        FTC_ScalerRec scaler{};
        scaler.face_id = ToFaceID(LFontFileInfo::GetFileID(font));
        scaler.height = static_cast<FT_UInt>(std::max(0, TruncateToInt(font->GetSize() * kUnitsPerPixel)));
        scaler.x_res = kDPI;
        scaler.y_res = kDPI;
        FT_Size size = nullptr;
        return mManager && FTC_Manager_LookupSize(mManager, &scaler, &size) == FT_Err_Ok ? size : nullptr;
    }

private:
    static constexpr FT_UInt kMaxFaces = 8;
    static constexpr FT_UInt kMaxSizes = 16;
    static constexpr FT_ULong kMaxBytes = 4 * 1024 * 1024;

    FT_Library mHandle = nullptr;
    FTC_Manager mManager = nullptr;
};

LFreetypeFontRenderer::LFreetypeFontRenderer(RCPtr<LGlyphProcessor> glyphProcessor)
    : LFontRenderer(std::move(glyphProcessor)), mLibrary(Library::Acquire()) {}

LFreetypeFontRenderer::~LFreetypeFontRenderer() = default;

Result LFreetypeFontRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) {
    const FT_Size size = mLibrary->LookUpSize(font);
    if (!size)
        return kFailure;

    const int32_t emSize = TruncateToInt(kDPI * font->GetSize() / kPointsPerInch);
    metrics.ascent = -FloorToPixels(size->metrics.ascender);
    metrics.descent = -FloorToPixels(size->metrics.descender);
    metrics.lineHeight = std::max({FloorToPixels(size->metrics.height), emSize, metrics.descent - metrics.ascent});
    return kOk;
}

Result LFreetypeFontRenderer::LayoutGlyphs(const String& text, const ConstRCPtr<LFont>& font,
                                           LGlyphProcessor& processor, int32_t startIndex, float widthLimit,
                                           RunFlags flags) {
    const FT_Size size = mLibrary->LookUpSize(font);
    if (!size)
        return kFailure;
    const FT_Face face = size->face;

    processor.BeginRun(font, flags);
    const ScopeExit endRun([&] { processor.EndRun(); });

    PointF pen;
    uint32_t previousIndex = 0;
    int32_t index = startIndex;
    for (uint32_t position = 0; position < text.GetLength(); ++position) {
        SGlyph glyph;
        glyph.index = index;
        glyph.character = text[position];
        const GlyphParts missing = processor.FindGlyph(glyph);
        if (!missing.IsEmpty())
            glyph.metrics.glyphIndex = FT_Get_Char_Index(face, glyph.character);
        if (glyph.metrics.glyphIndex == 0)
            continue;

        index = static_cast<int32_t>(position + 1);
        if (!missing.IsEmpty() && !LoadGlyph(face, font->GetSize(), missing, glyph))
            continue;

        glyph.pen = pen + PointF(GetKerning(face, previousIndex, glyph.metrics), 0);
        pen = glyph.pen + PointF(glyph.metrics.advance) / kUnitsPerPixel;
        if (widthLimit > 0 && pen.x > widthLimit)
            break;
        processor.PlaceGlyph(glyph);
        previousIndex = glyph.metrics.glyphIndex;
    }
    return kOk;
}

} // namespace Orn
