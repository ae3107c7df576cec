#pragma once

#include "ornframework/ControlBase/Skin/VisualPart.h"

namespace Orn {

/// A rectangle of a picture.
struct ImageSource {
    /// As `LBitmap::LoadCached` takes it. Empty for no picture.
    String path{};
    /// An empty one stands for the whole picture.
    RectI rect{};
};

/// A named rectangle that is filled from a picture, a colour, or both.
struct LVisualPartDescriptor : virtual LRefCountedObject {
    explicit LVisualPartDescriptor(String partName) : name(std::move(partName)) {}

    /// The drawable part. It is built on demand and shared for as long as anybody holds it.
    /// Null when there is neither a picture nor a colorizer.
    RCPtr<LVisualPart> GetVisualPart();

    /// Null for a source without a path.
    static RCPtr<LBitmap> GetImageBitmap(const ImageSource& source);

    String name;
    ImageSource image;
    SizeI size;
    ResizeType resizeType = ResizeType::Stretch;
    /// May be null.
    RCPtr<LColorizer> colorizer;
    float alphaModifier = 1;
    ImageSource mask;

private:
    // A part takes itself out of here when its last user lets go.
    friend class LVisualPart;

    RCPtr<LVisualPart> CreateColorPart(const RCPtr<LBitmap>& maskBitmap) const;

    RCPtr<LVisualPart> mVisualPart;
};

} // namespace Orn
