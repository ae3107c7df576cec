#include "ornframework/Utilities/Graphics/Bitmap.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/System/File.h"
#include "ornframework/System/Resource.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Graphics/BitmapData.h"
#include "ornframework/Utilities/Graphics/ByteStream.h"
#include "ornframework/Utilities/Graphics/Colorizer.h"
#include "ornframework/Utilities/Graphics/GdiPlus.h"
#include "ornframework/Utilities/Graphics/GdiPlusSession.h"
#include "ornframework/Utilities/Graphics/PictureHeader.h"
#include "ornframework/Utilities/Graphics/PixelLock.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace Orn {
namespace {

using ImagePtr = std::unique_ptr<Gdiplus::Bitmap>;
using BitmapCache = std::map<String, RCPtr<LBitmap>>;

// How this file's exception texts name it. The name and the line number in each text are parts of the text, by
// which a user's report is looked up: they point at no place in this file and stay as they are when code moves.
constexpr std::string_view kSourceFile = R"(Utilities\Graphics\Bitmap)";
constexpr const wchar_t* kResourceType = L"GDIPLUS";

/// Each entry counts as an internal reference of its bitmap.
BitmapCache& GetCache() {
    static NoDestructor<BitmapCache> cache;
    return *cache;
}

/// Null when GDI+ cannot make one of that size.
ImagePtr CreateImage(const SizeI& size) {
    auto image = std::make_unique<Gdiplus::Bitmap>(size.width, size.height, PixelFormat32bppARGB);
    return image && image->GetLastStatus() == Gdiplus::Ok ? std::move(image) : nullptr;
}

ImagePtr CopyPixels(Gdiplus::Bitmap* source, const RectI& rect) {
    const PixelLock from(source, rect, PixelAccess::Read);
    ImagePtr copy = from.IsLocked() ? CreateImage(rect.Size()) : nullptr;
    const PixelLock to(copy.get(), RectI(rect.Size()), PixelAccess::Write);
    if (!to.IsLocked())
        return nullptr;
    for (int32_t y = 0; y < rect.height; ++y)
        std::ranges::copy(from.GetRow(y), to.GetRow(y).begin());
    return copy;
}

// GDI+ decodes on demand and keeps its source open for that. The copy needs no source, shows damage now and not at
// the first draw, and has no palette that would limit a tint. An image larger than the headers said was not measured.
ImagePtr Decode(Gdiplus::Bitmap&& encoded, const ClaimedSize& measured) {
    if (encoded.GetLastStatus() != Gdiplus::Ok || encoded.GetWidth() > measured.width ||
        encoded.GetHeight() > measured.height)
        return nullptr;
    return CopyPixels(&encoded, RectI(GetImageSize(encoded)));
}

/// Metafiles are not played: their records may name objects and points that do not exist, which GDI+ does not check.
bool IsPlayable(const PictureMeasure& measure) {
    return measure.kind != PictureKind::Wmf && measure.kind != PictureKind::Emf;
}

// GDI+ is handed only a picture whose headers say that it can be decoded within the limits (stated in
// Documentation/Skins.md), since it decodes some pictures as soon as it is given them and trusts what their headers
// say. The decoded copy needs neither the stream nor the bytes, so they may go even where GDI+ keeps a reference.
ImagePtr DecodeBytes(std::span<const std::byte> bytes) {
    const std::optional<PictureMeasure> measure = MeasurePicture(bytes);
    if (!measure || !IsPlayable(*measure) || !FitsTheDecodingLimits(*measure))
        return nullptr;
    const ByteStream::Owner stream = ByteStream::Open(bytes);
    return Decode(Gdiplus::Bitmap(stream.get()), measure->size);
}

// Empty when the file cannot be read whole.
std::string ReadFileBytes(const String& path) {
    try {
        return File::ReadWhole(path).value_or(std::string());
    } catch (const std::runtime_error&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// GDI+ would keep a file that it cannot decode open until the process ends, so it is given the bytes instead.
ImagePtr DecodeFile(const String& path) {
    const std::string bytes = ReadFileBytes(path);
    return bytes.empty() ? nullptr : DecodeBytes(std::as_bytes(std::span(bytes)));
}

ImagePtr LoadPicture(String name) {
    if (!IsBuiltIn(name))
        return DecodeFile(name);

    name.ReplaceChars(L" ", L'_');
    const std::span<const std::byte> bytes = FindBuiltInResource(kResourceType, name);
    return bytes.empty() ? nullptr : DecodeBytes(bytes);
}

void DrawOver(const LBitmap& bitmap, const LBitmap& overlay) {
    Gdiplus::Graphics graphics(bitmap.GetImage());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    graphics.DrawImage(overlay.GetImage(), ToGdiPlus(bitmap.GetRect()));
}

/// The tint's alpha is its share in the mix.
void Tint(const LBitmap& bitmap, const Color& tint) {
    const PixelLock pixels(bitmap.GetImage(), bitmap.GetRect(), PixelAccess::ReadWrite);
    if (!pixels.IsLocked())
        Throw<std::runtime_error>({"Orn::LBitmap::ApplyColorizer", kSourceFile, 392});

    const auto mix = [share = tint.alpha](float own, float other) { return own * (1 - share) + other * share; };
    for (int32_t y = 0; y < pixels.GetHeight(); ++y) {
        for (uint32_t& pixel : pixels.GetRow(y)) {
            const Color own = Color::FromARGBDivided(pixel);
            pixel =
                Color{mix(own.red, tint.red), mix(own.green, tint.green), mix(own.blue, tint.blue), own.alpha}.ToARGB();
        }
    }
}

} // namespace

LBitmap::LBitmap() = default;

LBitmap::LBitmap(const String& name, const String& cacheKey) : mName(name), mCacheKey(cacheKey) {
    SetImage(LoadPicture(name));
}

LBitmap::~LBitmap() {
    // The image went with GDI+'s own heap.
    if (!GdiPlusSession::IsRunning())
        std::ignore = mImage.release();
}

void LBitmap::SetImage(ImagePtr image) {
    mImage = std::move(image);
    mRect = mImage ? RectI(GetImageSize(*mImage)) : RectI();
}

RCPtr<LBitmap> LBitmap::LoadCached(const String& name) {
    const String key = GetCacheKey(name);
    BitmapCache& cache = GetCache();
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;

    RCPtr<LBitmap> bitmap = MakeRC<LBitmap>(name, key);
    cache.emplace(key, bitmap);
    bitmap->AdjustInternalReferences(1);
    return bitmap;
}

String LBitmap::GetCacheKey(const String& name) {
    return (IsBuiltIn(name) ? name : File::GetLongPath(name)).ToUpper();
}

void LBitmap::ClearCache() {
    for (const auto& [key, bitmap] : std::exchange(GetCache(), {}))
        bitmap->AdjustInternalReferences(-1);
}

Result LBitmap::ReleaseInternalReferences() {
    // After ClearCache the key may belong to another bitmap.
    BitmapCache& cache = GetCache();
    if (const auto found = cache.find(mCacheKey); found != cache.end() && found->second == this) {
        AdjustInternalReferences(-1);
        cache.erase(found);
    }
    return LRefCountedObject::ReleaseInternalReferences();
}

intptr_t LBitmap::GetHandle(const ConstRCPtr<LBitmap>& bitmap) {
    return reinterpret_cast<intptr_t>(bitmap ? bitmap->GetImage() : nullptr);
}

RCPtr<LBitmap> LBitmap::CreateSubBitmap(int32_t x, int32_t y, int32_t width, int32_t height) const {
    const SizeI size(width, height);
    RCPtr<LBitmap> view = MakeRC<LBitmap>();
    view->mRect = size.IsEmpty() ? mRect : RectI(AddSaturated(mRect.Origin(), {x, y}), size);
    view->mParent = ConstRCPtr<LBitmap>(&GetOwner());
    return view;
}

RCPtr<LBitmap> LBitmap::Clone() const {
    RCPtr<LBitmap> copy = MakeRC<LBitmap>();
    copy->SetImage(CopyPixels(GetImage(), mRect));
    return copy;
}

uint64_t LBitmap::GetCopyBytes(const SizeI& imageSize, const RectI& rect) {
    if (!PixelLock::CanLock(imageSize, rect))
        return 0;
    // Below 2^64: the two sides are positive 32-bit numbers.
    return static_cast<uint64_t>(rect.width) * static_cast<uint64_t>(rect.height) * sizeof(uint32_t);
}

uint64_t LBitmap::GetCopyBytes() const {
    Gdiplus::Bitmap* const image = GetImage();
    return image ? GetCopyBytes(GetImageSize(*image), mRect) : 0;
}

RCPtr<LBitmapData> LBitmap::GetBitmapData() const {
    return MakeRC<LBitmapData>(ConstRCPtr<LBitmap>(&GetOwner()));
}

Color LBitmap::GetPixel(int32_t x, int32_t y) const {
    Gdiplus::Bitmap* const image = GetImage();
    const PointI point = AddSaturated(mRect.Origin(), {x, y});
    Gdiplus::Color pixel;
    if (!image || image->GetPixel(point.x, point.y, &pixel) != Gdiplus::Ok)
        return {};
    return Color::FromARGBDivided(pixel.GetValue());
}

RCPtr<LBitmap> LBitmap::CreateFilledBitmap(const SizeI& size, const Color& color) {
    if (size.IsEmpty())
        Throw<std::runtime_error>({"Orn::LBitmap::CreateFilledBitmap", kSourceFile, 321});
    RCPtr<LBitmap> bitmap = MakeRC<LBitmap>();
    bitmap->SetImage(CreateImage(size));
    PixelLock(bitmap->GetImage(), bitmap->mRect, PixelAccess::Write).Fill(color.ToARGB());
    return bitmap;
}

RCPtr<LBitmap> LBitmap::CreateGradientFilledBitmap(const SizeI&, const Color&, const Color&, bool) {
    Throw<std::domain_error>({"Orn::LBitmap::CreateGradientFilledBitmap", kSourceFile, 356});
}

RCPtr<LBitmap> LBitmap::CreateColorizedBitmap(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                              const SizeI& size) {
    if (size.IsEmpty() || !colorizer)
        Throw<std::runtime_error>({"Orn::LBitmap::CreateColorizedBitmap", kSourceFile, 292});
    if (colorizer->HasTwoColors()) {
        return CreateGradientFilledBitmap(size, colorizer->GetColor(), colorizer->GetGradient().endColor,
                                          colorizer->GetColorType() == ColorType::RadialGradient);
    }
    return CreateFilledBitmap(size, colorizer->GetColor().WithAlphaScaledBy(alphaModifier));
}

void LBitmap::ApplyColorizer(const RCPtr<LBitmap>& bitmap, const ConstRCPtr<LColorizer>& colorizer,
                             float alphaModifier) {
    if (!bitmap || !colorizer)
        Throw<std::runtime_error>({"Orn::LBitmap::ApplyColorizer", kSourceFile, 368});
    if (!bitmap->GetImage())
        return;
    if (colorizer->HasTwoColors())
        DrawOver(*bitmap, *CreateColorizedBitmap(colorizer, alphaModifier, bitmap->GetSize()));
    else
        Tint(*bitmap, colorizer->GetColor().WithAlphaScaledBy(alphaModifier));
}

RCPtr<LBitmap> LBitmap::ApplyColorizer(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier, const SizeI& size,
                                       const ConstRCPtr<LBitmap>& bitmap, const ConstRCPtr<LBitmap>& mask) {
    if (bitmap && mask)
        Throw<std::domain_error>({"Orn::LBitmap::ApplyColorizer", kSourceFile, 438});
    if (!bitmap && !mask)
        return CreateColorizedBitmap(colorizer, alphaModifier, size);

    RCPtr<LBitmap> copy = (bitmap ? bitmap : mask)->Clone();
    ApplyColorizer(copy, colorizer, alphaModifier);
    return copy;
}

LBitmapData::LBitmapData(ConstRCPtr<LBitmap> bitmap, const RCPtr<IPixelBuffer<uint32_t>>& delegate)
    : mBitmap(std::move(bitmap)), mLock(mBitmap->GetImage(), mBitmap->GetRect(), PixelAccess::Read) {
    if (delegate)
        Throw<std::domain_error>({"Orn::LBitmapData::LBitmapData", kSourceFile, 483});
}

} // namespace Orn
