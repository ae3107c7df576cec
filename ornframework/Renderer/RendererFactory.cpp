#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Renderer/Gdi/GDIRenderer.h"
#include "ornframework/Renderer/Renderer.h"

namespace Orn {

RCPtr<LRenderer> LRenderer::Create(RendererKind kind, const RectI&, WindowHandle) {
    switch (kind) {
    case RendererKind::GdiPlus:
        return MakeRC<LGDIRenderer>();
    default:
        Throw<std::domain_error>({"Orn::LRenderer::Create", R"(Renderer\Renderer)", 122});
    }
}

} // namespace Orn
