#pragma once

#include "ornframework/ControlBase/Skin/SkinPictures.h"
#include "ornframework/ControlBase/Skin/VisualPart.h"

namespace Orn {

/// A named rectangle that is filled from a picture, a colour, or both.
struct LVisualPartDescriptor : virtual LRefCountedObject {
    /// A descriptor made without the pictures of a skin has pictures of its own.
    explicit LVisualPartDescriptor(String partName, RCPtr<LSkinPictures> skinPictures = MakeRC<LSkinPictures>())
        : name(std::move(partName)), pictures(std::move(skinPictures)) {}

    /// The drawable part. It is built on demand and shared for as long as anybody holds it.
    /// Null when there is neither a picture nor a colorizer.
    RCPtr<LVisualPart> GetVisualPart();

    String name;
    ImageSource image;
    SizeI size;
    ResizeType resizeType = ResizeType::Stretch;
    /// May be null.
    RCPtr<LColorizer> colorizer;
    float alphaModifier = 1;
    ImageSource mask;
    /// What the part's pixels come from, and count against: the same for every part of a skin.
    RCPtr<LSkinPictures> pictures;

private:
    // A part takes itself out of here when its last user lets go.
    friend class LVisualPart;

    RCPtr<LVisualPart> mVisualPart;
};

} // namespace Orn
