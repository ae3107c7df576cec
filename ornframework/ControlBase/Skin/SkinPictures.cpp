#include "ornframework/ControlBase/Skin/SkinPictures.h"

#include <bit>
#include <tuple>

namespace Orn {
namespace {

constexpr uint64_t kBytesPerPixel = sizeof(uint32_t);

/// As `CreateSubBitmap` reads a rectangle: one without area stands for the whole picture.
RectI PieceArea(const RectI& rect) {
    return rect.IsEmpty() ? RectI() : rect;
}

std::array<uint32_t, 4> BitsOf(const Color& color) {
    return {std::bit_cast<uint32_t>(color.red), std::bit_cast<uint32_t>(color.green),
            std::bit_cast<uint32_t>(color.blue), std::bit_cast<uint32_t>(color.alpha)};
}

/// What a part gets in place of a copy that was refused: what it would get from a picture that could not be decoded.
SkinPicture Refused(const SizeI& size) {
    return {MakeRC<LBitmap>(), size, nullptr};
}

} // namespace

/// One part's share in an entry of its skin's pictures.
class LSkinPictures::LHold : public virtual LRefCountedObject {
public:
    LHold(RCPtr<LSkinPictures> owner, Key key) : mOwner(std::move(owner)), mKey(std::move(key)) {}
    ~LHold() override {
        if (mCounted)
            mOwner->Release(mKey);
    }

    /// Once the entry counts this hold.
    void SetCounted() { mCounted = true; }

private:
    RCPtr<LSkinPictures> mOwner;
    Key mKey;
    bool mCounted = false;
};

bool LSkinPictures::Key::operator<(const Key& other) const {
    const auto fields = [](const Key& key) {
        return std::tie(key.kind, key.source, key.area.x, key.area.y, key.area.width, key.area.height, key.color);
    };
    return fields(*this) < fields(other);
}

LSkinPictures::BuildingScope::BuildingScope(RCPtr<LSkinPictures> pictures) : mPictures(std::move(pictures)) {
    ++mPictures->mBuildingScopes;
}

LSkinPictures::BuildingScope::~BuildingScope() {
    if (--mPictures->mBuildingScopes == 0)
        std::ignore = std::exchange(mPictures->mKeptForBuilding, {});
}

SkinPicture LSkinPictures::Get(const ImageSource& image, const ImageSource& mask, const RCPtr<LColorizer>& colorizer,
                               float alphaModifier, const SizeI& size) {
    const bool hasImage = !image.path.IsEmpty();
    const bool hasMask = !mask.path.IsEmpty();
    if (!colorizer)
        return hasImage ? GetPiece(image) : SkinPicture{nullptr, size, nullptr};
    if (hasImage && hasMask) {
        // Masking is not available: this raises its "Domain Error" before anything is loaded.
        LBitmap::ApplyColorizer(colorizer, alphaModifier, size, MakeRC<LBitmap>(), MakeRC<LBitmap>());
    }
    if (hasImage)
        return GetTinted(image, colorizer, alphaModifier);
    if (hasMask) {
        // A part's size is its picture's; a mask does not give it one.
        SkinPicture tintedMask = GetTinted(mask, colorizer, alphaModifier);
        tintedMask.size = size;
        return tintedMask;
    }
    if (colorizer->IsGradient())
        return GetFill(colorizer, alphaModifier, size);
    return {nullptr, size, nullptr};
}

SkinPicture LSkinPictures::GetPiece(const ImageSource& source) {
    auto [whole, hold] = GetWhole(source.path);
    const RectI& rect = source.rect;
    RCPtr<LBitmap> piece = whole->CreateSubBitmap(rect.x, rect.y, rect.width, rect.height);
    const SizeI size = piece->GetSize();
    return {std::move(piece), size, std::move(hold)};
}

std::pair<RCPtr<LBitmap>, LSkinPictures::Hold> LSkinPictures::GetWhole(const String& path) {
    const Key key{Kind::Picture, LBitmap::GetCacheKey(path), {}, {}};
    RCPtr<LBitmap> whole;
    if (Hold hold = Share(key, whole))
        return {std::move(whole), std::move(hold)};
    const std::optional<uint64_t> need = GetKnownNeed(key.source, std::nullopt);
    // With no room at all, whatever is new is refused.
    if (!HasRoom(need.value_or(1)))
        return {MakeRC<LBitmap>(), nullptr};

    // Another skin, or the program, may hold the picture already; then nothing is decoded.
    whole = LBitmap::LoadCached(path);
    mPictureSizes.insert_or_assign(key.source, whole->GetImage() ? whole->GetSize() : SizeI());
    const uint64_t bytes = whole->GetCopyBytes();
    if (!HasRoom(bytes))
        return {MakeRC<LBitmap>(), nullptr};
    Hold hold = Keep(key, whole, bytes);
    return {std::move(whole), std::move(hold)};
}

SkinPicture LSkinPictures::GetTinted(const ImageSource& source, const RCPtr<LColorizer>& colorizer,
                                     float alphaModifier) {
    if (colorizer->HasTwoColors()) {
        // Only a piece without pixels gets through this: the gradient raises for any other.
        const SkinPicture piece = GetPiece(source);
        return {LBitmap::ApplyColorizer(colorizer, alphaModifier, piece.size, piece.bitmap, nullptr), piece.size,
                nullptr};
    }

    const RectI area = PieceArea(source.rect);
    const Key key{Kind::Tint, LBitmap::GetCacheKey(source.path), area,
                  BitsOf(colorizer->GetColor().WithAlphaScaledBy(alphaModifier))};
    // A whole picture's size is known only from its pixels; without them it is none.
    const auto sized = [&area](RCPtr<LBitmap> tinted, Hold hold) {
        const SizeI size = area.IsEmpty() ? tinted->GetSize() : area.Size();
        return SkinPicture{std::move(tinted), size, std::move(hold)};
    };
    RCPtr<LBitmap> tinted;
    if (Hold hold = Share(key, tinted))
        return sized(std::move(tinted), std::move(hold));
    if (!HasRoom(GetKnownNeed(key.source, area).value_or(1), key.source))
        return Refused(area.Size());

    // The picture counts as the skin's while the copy is made from it.
    const SkinPicture piece = GetPiece(source);
    if (!piece.hold)
        return Refused(area.Size());
    if (mBuildingScopes > 0)
        mKeptForBuilding.try_emplace(key.source, piece.hold);
    const uint64_t bytes = piece.bitmap->GetCopyBytes();
    if (!HasRoom(bytes, key.source))
        return Refused(area.Size());
    tinted = LBitmap::ApplyColorizer(colorizer, alphaModifier, piece.size, piece.bitmap, nullptr);
    Hold hold = Keep(key, tinted, bytes);
    return sized(std::move(tinted), std::move(hold));
}

SkinPicture LSkinPictures::GetFill(const RCPtr<LColorizer>& colorizer, float alphaModifier, const SizeI& size) {
    if (size.IsEmpty() || colorizer->HasTwoColors()) {
        // Both raise.
        return {LBitmap::CreateColorizedBitmap(colorizer, alphaModifier, size), size, nullptr};
    }

    const Key key{Kind::Fill, {}, RectI(size), BitsOf(colorizer->GetColor().WithAlphaScaledBy(alphaModifier))};
    RCPtr<LBitmap> fill;
    if (Hold hold = Share(key, fill))
        return {std::move(fill), size, std::move(hold)};
    const uint64_t bytes = LBitmap::GetCopyBytes(size, RectI(size));
    if (!HasRoom(bytes))
        return Refused(size);
    fill = LBitmap::CreateColorizedBitmap(colorizer, alphaModifier, size);
    Hold hold = Keep(key, fill, bytes);
    return {std::move(fill), size, std::move(hold)};
}

std::optional<uint64_t> LSkinPictures::GetKnownNeed(const String& pictureKey, const std::optional<RectI>& piece) const {
    const auto known = mPictureSizes.find(pictureKey);
    if (known == mPictureSizes.end())
        return std::nullopt;
    const RectI whole(known->second);
    const bool isHeld = mHeld.contains(Key{Kind::Picture, pictureKey, {}, {}});
    const uint64_t picture = isHeld ? 0 : LBitmap::GetCopyBytes(whole.Size(), whole);
    if (!piece)
        return picture;
    return picture + LBitmap::GetCopyBytes(whole.Size(), piece->IsEmpty() ? whole : *piece);
}

LSkinPictures::Hold LSkinPictures::Share(const Key& key, RCPtr<LBitmap>& bitmap) {
    const auto found = mHeld.find(key);
    if (found == mHeld.end())
        return nullptr;
    const auto hold = MakeRC<LHold>(RCPtr<LSkinPictures>(this), key);
    ++found->second.holds;
    hold->SetCounted();
    bitmap = found->second.bitmap;
    return hold;
}

bool LSkinPictures::HasRoom(uint64_t bytes, const String& keptPicture) {
    if (bytes <= mBudgetBytes - mHeldBytes)
        return true;
    if (mKeptForBuilding.empty())
        return false;
    // Moving nodes allocates nothing.
    auto stays = mKeptForBuilding.extract(keptPicture);
    std::map<String, Hold> released = std::exchange(mKeptForBuilding, {});
    if (stays)
        mKeptForBuilding.insert(std::move(stays));
    released.clear();
    return bytes <= mBudgetBytes - mHeldBytes;
}

LSkinPictures::Hold LSkinPictures::Keep(const Key& key, const RCPtr<LBitmap>& bitmap, uint64_t bytes) {
    // Each step that can run out of memory comes before the counts change.
    const auto hold = MakeRC<LHold>(RCPtr<LSkinPictures>(this), key);
    mHeld.emplace(key, Entry{bitmap, bytes, 1});
    hold->SetCounted();
    mHeldBytes += bytes;
    return hold;
}

void LSkinPictures::Release(const Key& key) {
    const auto found = mHeld.find(key);
    if (found == mHeld.end() || --found->second.holds > 0)
        return;
    // The bitmap goes only once the entry has: whatever its release sets off finds the counts whole.
    const RCPtr<LBitmap> bitmap = std::move(found->second.bitmap);
    mHeldBytes -= found->second.bytes;
    mHeld.erase(found);
}

} // namespace Orn
