#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/Colorizer.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace Orn {

/// A rectangle of a picture.
struct ImageSource {
    /// As `LBitmap::LoadCached` takes it. Empty for no picture.
    String path{};
    /// An empty one stands for the whole picture.
    RectI rect{};
};

/// What a skin's part is drawn from.
struct SkinPicture {
    /// A piece of a picture, a tinted copy of one, or a fill. One without an image, when it was refused, shows nothing.
    RCPtr<LBitmap> bitmap;
    /// The part's natural size.
    SizeI size;
    /// Keeps the pixels counted as the skin's for as long as the part holds it. Null for what was refused.
    RCPtr<LRefCountedObject> hold;
};

/// The pixels of one skin: the pictures that its parts show, and the tinted copies and fills that they are drawn
/// from. Each is made once and shared by every part that asks for the same one, for as long as a part holds it.
/// Together they stay within a budget, stated in Documentation/Skins.md: what would take them beyond it is refused,
/// and shows nothing, as a picture does that cannot be decoded. UI thread only; needs a `GdiPlusSession`.
class LSkinPictures : public virtual LRefCountedObject {
public:
    /// The pixels at 32 bits each.
    static constexpr uint64_t kBudgetBytes = uint64_t{256} << 20;

    explicit LSkinPictures(uint64_t budgetBytes = kBudgetBytes) : mBudgetBytes(budgetBytes) {}

    /// While one lives, a picture that a copy was made from stays held, so that parts that tint it in several colours
    /// decode it once. The pictures go when the last one ends, or sooner when their room is needed.
    class [[nodiscard]] BuildingScope {
    public:
        explicit BuildingScope(RCPtr<LSkinPictures> pictures);
        BuildingScope(const BuildingScope&) = delete;
        BuildingScope& operator=(const BuildingScope&) = delete;
        ~BuildingScope();

    private:
        RCPtr<LSkinPictures> mPictures;
    };

    /// What a part of these sources shows: the piece of the picture; with a colorizer the piece tinted, or with only a
    /// mask the mask tinted; with neither picture nor mask a fill of `size` for a gradient, and no bitmap for a colour.
    /// The size is the picture's, or else `size`. Raises as `LBitmap::ApplyColorizer` does: for masking, and for a
    /// gradient between two colours.
    SkinPicture Get(const ImageSource& image, const ImageSource& mask, const RCPtr<LColorizer>& colorizer,
                    float alphaModifier, const SizeI& size);

    /// What the skin holds now: distinct images, and the bytes of their pixels.
    size_t GetHeldCount() const { return mHeld.size(); }
    uint64_t GetHeldBytes() const { return mHeldBytes; }

private:
    class LHold;
    using Hold = RCPtr<LRefCountedObject>;
    enum class Kind { Picture, Tint, Fill };

    /// One thing that is made once: a picture by its cache key, a piece of one at a tint, or a fill.
    struct Key {
        Kind kind;
        String source;
        RectI area;
        /// The tint's or fill's channels, bit for bit.
        std::array<uint32_t, 4> color;

        bool operator<(const Key& other) const;
    };

    struct Entry {
        RCPtr<LBitmap> bitmap;
        uint64_t bytes;
        int32_t holds;
    };

    SkinPicture GetPiece(const ImageSource& source);
    SkinPicture GetTinted(const ImageSource& source, const RCPtr<LColorizer>& colorizer, float alphaModifier);
    SkinPicture GetFill(const RCPtr<LColorizer>& colorizer, float alphaModifier, const SizeI& size);

    /// The whole picture and what holds it; an empty bitmap and no hold when it is refused.
    std::pair<RCPtr<LBitmap>, Hold> GetWhole(const String& path);
    /// What the picture would add, and with a piece a copy of it, as far as the picture's size is known.
    std::optional<uint64_t> GetKnownNeed(const String& pictureKey, const std::optional<RectI>& piece) const;

    /// A hold on what is already held under the key; null when nothing is.
    Hold Share(const Key& key, RCPtr<LBitmap>& bitmap);
    /// Whether that many bytes more fit, once the pictures kept for building, but for that one, have made room.
    bool HasRoom(uint64_t bytes, const String& keptPicture = {});
    /// Holds the bitmap under the key, which must not be held yet.
    Hold Keep(const Key& key, const RCPtr<LBitmap>& bitmap, uint64_t bytes);
    void Release(const Key& key);

    uint64_t mBudgetBytes;
    uint64_t mHeldBytes = 0;
    std::map<Key, Entry> mHeld;
    /// By cache key, the size of every picture that was decoded; none for one without pixels. So what is refused once
    /// is not decoded again only to be refused.
    std::map<String, SizeI> mPictureSizes;
    int32_t mBuildingScopes = 0;
    /// By cache key.
    std::map<String, Hold> mKeptForBuilding;
};

} // namespace Orn
