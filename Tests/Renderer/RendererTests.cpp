#include "ornframework/Renderer/Renderer.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using testing::HasSubstr;

struct RendererTest : testing::Test {
    LeakCheck leakCheck;
    TestGraphicsHost host;
    LRecordingRenderer& renderer = *host.GetRecorder();
    RCPtr<LRenderContextInfo> context = renderer.CreateContext({100, 100});
    RenderState& state = context->GetRenderState();
};

struct RenderStateTest : RendererTest {
    CAutoRenderPass pass{renderer, context};
};

TEST_F(RendererTest, PassesNestButDoNotReenterOrCross) {
    const RCPtr<LRenderContextInfo> inner = renderer.CreateContext({10, 10});
    const auto start = [&](auto c) { return ThrownText<std::runtime_error>([&] { renderer.RenderStart(c); }); };
    const auto finish = [&](auto c) { return ThrownText<std::runtime_error>([&] { renderer.RenderFinish(c); }); };

    EXPECT_EQ(start(nullptr),
              R"(Runtime Error : Render context is NULL : Orn::LRenderer::RenderStart : Renderer\Renderer : Line 231)");
    EXPECT_THAT(finish(context), HasSubstr("RenderFinish context does not match RenderStart context"));

    const CAutoRenderPass outerPass(renderer, context);
    {
        const CAutoRenderPass innerPass(renderer, inner);
        EXPECT_THAT(start(context), HasSubstr("Render context reentered."));
        EXPECT_THAT(finish(context), HasSubstr("does not match"));
        renderer.Translate({1, 2});
        renderer.SetViewport({0, 0, 7, 8});
    }
    EXPECT_EQ(renderer.GetCurrentContext(), context.Get());
    EXPECT_EQ(state.origin, PointD());
    EXPECT_EQ(inner->GetRenderState().origin, PointD(1, 2));
    EXPECT_EQ(inner->GetBounds(), RectI(0, 0, 7, 8));
}

TEST_F(RendererTest, StateOperationsOutsideAPassLeaveNoTrace) {
    const CAutoClip clip(renderer, ClipRequest::ClipRect({1, 1, 5, 5}, {1, 1, 5, 5}));
    const CAutoClip translation(renderer, ClipRequest::Translation({1, 1}));
    renderer.Translate({3, 3});
    renderer.SetClipRect({});
    renderer.SetViewport({});
    EXPECT_EQ(renderer.GetRenderState().origin, PointD());
    EXPECT_EQ(renderer.GetRenderState().clipRect, RenderState::kNoClip);
}

TEST_F(RendererTest, UnknownKindsAndFlavorsRaise) {
    EXPECT_EQ(ThrownText<std::domain_error>([] { LRenderer::Create(RendererKind{3}, {}, nullptr); }),
              R"(Domain Error : Orn::LRenderer::Create : Renderer\Renderer : Line 122)");
    ClipRequest request;
    request.flavor = ClipRequest::Flavor{3};
    EXPECT_THAT(ThrownText<std::runtime_error>([&] { const CAutoClip clip(renderer, request); }),
                HasSubstr("Unknown PushClip flavor"));
}

TEST_F(RenderStateTest, ATranslationIsRoundedKeepsTheClipInPlaceAndNeedsASavedState) {
    renderer.SetClipRect({10, 10, 20, 20});
    {
        const CAutoClip ignored(renderer, ClipRequest::Translation({5, 5}));
        EXPECT_EQ(state.origin, PointD());
    }
    const CAutoClip saved(renderer, ClipRequest::State());
    const CAutoClip moved(renderer, ClipRequest::Translation({2.5, -2.5}));
    EXPECT_EQ(state.origin, PointD(3, -3));
    EXPECT_EQ(state.clipRect, RectD(7, 13, 20, 20));
}

TEST_F(RenderStateTest, ARelativeClipIsCutToItsAreaAndToTheClipInForce) {
    const CAutoClip outer(renderer, ClipRequest::ClipRect({10, 20, 50, 50}, RenderState::kNoClip));
    EXPECT_EQ(state.origin, PointD(10, 20));
    EXPECT_EQ(state.clipRect, RectD(0, 0, 50, 50));

    const CAutoClip inner(renderer, ClipRequest::ClipRect({39.5, -4, 30, 30}, {0, -10, 100, 20.9}));
    EXPECT_EQ(state.origin, PointD(50, 16));
    EXPECT_EQ(state.clipRect, RectD(-1, 4, 11, 10));
}

TEST_F(RenderStateTest, AClipThatMissesItsAreaShowsNothing) {
    const CAutoClip clip(renderer, ClipRequest::ClipRect({0, 0, 10, 10}, {30, 30, 10, 10}));
    EXPECT_TRUE(state.clipRect.IsEmpty());
}

TEST_F(RenderStateTest, AnAbsoluteClipReplacesTheClipAndPlacesTheOriginOnTheSurface) {
    const CAutoClip outer(renderer, ClipRequest::ClipRect({10, 20, 5, 5}, {10, 20, 5, 5}));
    const CAutoClip inner(renderer, ClipRequest::ClipRect({1, 2, 3, 3}, {40.5, 0, -30, 80}, {}, ClipMode::Absolute));
    EXPECT_EQ(state.origin, PointD(1, 2));
    EXPECT_EQ(state.clipRect, RectD(10, 0, 30, 80));
}

TEST_F(RenderStateTest, PoppingRestoresEverythingAndASecondStencilIsCopied) {
    const auto stencil = MakeRC<LStencil>(SizeI(4, 5));
    const ClipRequest request = ClipRequest::ClipRect({1, 2, 30, 30}, {0, 0, 9, 9}, stencil);
    {
        const CAutoClip first(renderer, request);
        state.opacity = 0.5f;
        {
            const CAutoClip second(renderer, request);
            state.opacity = 0.25f;
            EXPECT_NE(state.stencil, stencil);
            EXPECT_EQ(state.stencil->GetBounds(), RectI(0, 0, 4, 5));
        }
        EXPECT_EQ(state.stencil, stencil);
        EXPECT_EQ(state.opacity, 0.5f);
    }
    EXPECT_EQ(state.origin, PointD());
    EXPECT_EQ(state.clipRect, RenderState::kNoClip);
    EXPECT_EQ(state.opacity, 1);
    EXPECT_EQ(state.stencil, nullptr);
    EXPECT_FALSE(state.stencilSet);
}

TEST_F(RenderStateTest, AFilledRectSkipsWhatIsTransparent) {
    const Color opaque{0, 0, 0, 1};
    renderer.DrawFilledRect({0, 0, 5, 5}, opaque, opaque, 1);
    renderer.DrawFilledRect({0, 0, 5, 5}, {}, opaque, 1);
    renderer.DrawFilledRect({0, 0, 5, 5}, opaque, {}, 1);

    using enum DrawCall::Kind;
    const auto is = [](DrawCall::Kind kind) { return testing::Field(&DrawCall::kind, kind); };
    EXPECT_THAT(renderer.GetCalls(), testing::ElementsAre(is(Fill), is(Outline), is(Outline), is(Fill)));
}

} // namespace
} // namespace Orn::Testing
