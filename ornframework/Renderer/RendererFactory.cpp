#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Renderer/Direct3D/D3D9Renderer.h"
#include "ornframework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "ornframework/Renderer/Gdi/GDIRenderer.h"
#include "ornframework/Renderer/OpenGL/GLGlyphRenderer.h"
#include "ornframework/Renderer/OpenGL/GLRenderer.h"
#include "ornframework/Renderer/Renderer.h"

namespace Orn {

RCPtr<LRenderer> LRenderer::Create(RendererKind kind, const RectI&, WindowHandle window) {
    switch (kind) {
    case RendererKind::OpenGL:
        return MakeRC<LGLRenderer>(MakeRC<LFreetypeFontRenderer>(MakeRC<LGLGlyphRenderer>()), window);
    case RendererKind::GdiPlus:
        return MakeRC<LGDIRenderer>();
    case RendererKind::Direct3D9:
        return MakeRC<LD3D9Renderer>();
    default:
        // The line number is the text's own, not a place in this file.
        Throw<std::domain_error>({"Orn::LRenderer::Create", R"(Renderer\Renderer)", 122});
    }
}

} // namespace Orn
