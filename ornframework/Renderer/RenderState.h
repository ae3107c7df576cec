#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Geometry/Rect.h"

namespace Orn {

/// Describes a mask. The render state carries it; what it does to drawing is up to the back end.
class LStencil : public virtual LRefCountedObject {
public:
    explicit LStencil(const SizeI& size) : mSize(size) {}

    const SizeI& GetSize() const { return mSize; }
    RectI GetBounds() const { return RectI(mSize); }

private:
    SizeI mSize;
};

struct RenderState {
    /// Holds every coordinate within 5e15 of the origin. Its values are the floats -5e15 and 1e16, widened, by which
    /// a state that clips nothing is known.
    static constexpr RectD kNoClip{-5e15f, -5e15f, 1e16f, 1e16f};

    /// Added to every coordinate that is drawn. Change it and the clip through the renderer, which applies them.
    PointD origin;

    /// Relative to the origin.
    RectD clipRect = kNoClip;

    /// Saved and restored for the controls, which multiply their own into it.
    float opacity = 1;

    bool stencilSet = false;
    ConstRCPtr<LStencil> stencil;

    /// A back end's request to have the whole window painted in place of this pass. `PopState` leaves it as it is.
    bool fullRedraw = false;
};

} // namespace Orn
