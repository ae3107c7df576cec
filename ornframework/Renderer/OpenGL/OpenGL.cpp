#include "ornframework/Renderer/OpenGL/OpenGL.h"

namespace Orn {

void DrainGLErrors() {
    // Without a current context, some drivers report an error for ever.
    constexpr int kMaxErrors = 32;
    for (int i = 0; i < kMaxErrors; ++i) {
        if (glGetError() == GL_NO_ERROR)
            break;
    }
}

void BlendByAlpha() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void DrawTexturedQuad(const RectF& textureCoordinates, const RectF& destination) {
    glBegin(GL_QUADS);
    glTexCoord2f(textureCoordinates.Left(), textureCoordinates.Top());
    glVertex2f(destination.Left(), destination.Top());
    glTexCoord2f(textureCoordinates.Left(), textureCoordinates.Bottom());
    glVertex2f(destination.Left(), destination.Bottom());
    glTexCoord2f(textureCoordinates.Right(), textureCoordinates.Bottom());
    glVertex2f(destination.Right(), destination.Bottom());
    glTexCoord2f(textureCoordinates.Right(), textureCoordinates.Top());
    glVertex2f(destination.Right(), destination.Top());
    glEnd();
}

} // namespace Orn
