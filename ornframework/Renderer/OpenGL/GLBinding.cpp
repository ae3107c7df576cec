#include "ornframework/Renderer/OpenGL/GLBinding.h"

#include "ornframework/System/Win32.h"

namespace Orn {

GLBinding GLBinding::GetCurrent() {
    return {wglGetCurrentDC(), wglGetCurrentContext()};
}

bool GLBinding::MakeCurrent() const {
    return *this == GetCurrent() || wglMakeCurrent(deviceContext, glContext) != FALSE;
}

} // namespace Orn
