#pragma once

#include "ornframework/Renderer/RenderContextInfo.h"

struct HGLRC__;

namespace Orn {

/// HGLRC.
using GLContextHandle = HGLRC__*;

/// A GL context and the surface that it draws on. Both are null for none.
struct GLBinding {
    DeviceContextHandle deviceContext = nullptr;
    GLContextHandle glContext = nullptr;

    /// That of the calling thread.
    static GLBinding GetCurrent();
    bool MakeCurrent() const;

    bool operator==(const GLBinding&) const = default;
};

/// Makes a binding current until the scope is left, and then the previous one again.
class [[nodiscard]] ScopedGLBinding {
public:
    explicit ScopedGLBinding(const GLBinding& binding) { binding.MakeCurrent(); }
    ScopedGLBinding(const ScopedGLBinding&) = delete;
    ScopedGLBinding& operator=(const ScopedGLBinding&) = delete;
    ~ScopedGLBinding() { mPrevious.MakeCurrent(); }

private:
    GLBinding mPrevious = GLBinding::GetCurrent();
};

} // namespace Orn
