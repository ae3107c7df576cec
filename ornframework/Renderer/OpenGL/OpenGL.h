#pragma once

// The one way in to the OpenGL and GLU headers, for source files only.

#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Geometry/Rect.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace Orn {

/// Reads and drops the pending errors.
void DrainGLErrors();

/// Mixes what is drawn into what is there by its alpha: the blending that every pass starts with.
void BlendByAlpha();

/// One quad with the current colour and texture.
void DrawTexturedQuad(const RectF& textureCoordinates, const RectF& destination);

} // namespace Orn
