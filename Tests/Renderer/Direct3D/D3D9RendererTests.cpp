#include "Tests/Support/Core/LeakCheck.h"
#include "ornframework/Renderer/Renderer.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

TEST(D3D9RendererTest, APassNeverHasAContextSoPushedStatesHaveNoEffect) {
    const LeakCheck leakCheck;
    const RCPtr<LRenderer> renderer = LRenderer::Create(RendererKind::Direct3D9, {}, nullptr);
    EXPECT_EQ(renderer->GetRendererType(), RendererKind::Direct3D9);
    RCPtr<LRenderContextInfo> context;
    ASSERT_EQ(renderer->InitRenderContextInfo({0, 0, 8, 8}, nullptr, RenderTarget::Offscreen, context), kOk);

    const CAutoRenderPass pass(*renderer, context);
    const CAutoClip clip(*renderer, ClipRequest::ClipRect({1, 1, 4, 4}, {1, 1, 4, 4}));
    EXPECT_EQ(renderer->GetCurrentContext(), nullptr);
    EXPECT_EQ(context->GetRenderState().origin, PointD());
    EXPECT_EQ(renderer->DrawContextRect(context, {}, {0, 0, 8, 8}), kNotImplemented);
}

} // namespace
} // namespace Orn::Testing
