#include "Tests/Support/Toolkit/ToolkitFixture.h"

#include <random>

namespace Orn::Testing {
namespace {

const std::string kFloating = R"(ClipToParent="False" )";

std::vector<RectI> RectsOf(LRegion region) {
    region.Normalize();
    std::vector<RectI> rects;
    for (const EdgeRect& rect : region)
        rects.push_back(rect.ToRect());
    return rects;
}

class ControlDrawing : public ToolkitFixture {
protected:
    std::vector<DrawCall> FillsOf(uint32_t argb) {
        std::vector<DrawCall> fills = GetRecorder().GetVisibleCalls(DrawCall::Kind::Fill);
        std::erase_if(fills, [&](const DrawCall& call) { return call.argb != argb; });
        return fills;
    }

    /// "view" has a client area of 100 by 100 at (15, 15) in the window.
    void ShowView(std::vector<SkinControl> children) {
        Show({.name = "main",
              .attributes = At(0, 0, 300, 200),
              .children = {{"view", At(10, 10, 110, 110), "Framed", "Framework.Control", {}, std::move(children)}}});
    }
};

TEST_F(ControlDrawing, LooksAreBlendedByTheirWeightsAndEachDrawsTheChildren) {
    Show({"main", At(0, 0, 50, 50), "Lights", "Framework.Control", {}, {{"child", At(0, 0, 9, 9), "Glass"}}});
    const RCPtr<LControl> root = GetRoot();
    root->SetOpacity(0.5f);
    EXPECT_EQ(root->SetLookWeight(1, 0.25f, LControl::OtherLooks::Hide), kOk);
    EXPECT_EQ(root->SetLookWeight(2, 0.75f, LControl::OtherLooks::Keep), kOk);
    EXPECT_EQ(root->SetLookWeight(2, 1.5f, LControl::OtherLooks::Keep), kOk);
    EXPECT_EQ(root->SetActiveLook(3), kInvalidArgument);
    EXPECT_EQ(root->GetActiveLookIndex(), 1);
    Paint();

    std::vector<std::pair<uint32_t, float>> fills;
    for (const DrawCall& call : GetRecorder().GetVisibleCalls(DrawCall::Kind::Fill))
        fills.emplace_back(call.argb, call.opacity);
    EXPECT_EQ(fills, (decltype(fills){{kGreen, 0.125f}, {kBlue, 0.375f}, {kGlass, 0.125f}, {kGlass, 0.375f}}));
}

TEST_F(ControlDrawing, ALookShownOverAnotherTakesItsPlace) {
    const RCPtr<LControl> root = Show({"main", At(0, 0, 50, 50), "Lights"});
    root->SetActiveLook(2);
    root->SetLookWeight(0, 1, LControl::OtherLooks::Keep);
    root->SetLookRegion(0, LRegion(RectI(10, 10, 10, 10)));
    root->ShowLookOver(0, 2);
    EXPECT_EQ(GetColorAt({15, 15}), kRed);
    EXPECT_EQ(GetColorAt({25, 15}), kBlue);

    root->ClearLookRegions();
    EXPECT_FALSE(Paint().IsEmpty());
    EXPECT_EQ(GetColorAt({15, 15}), kBlue);
    EXPECT_EQ(root->SetLookRegion(3, {}), kInvalidArgument);
}

TEST_F(ControlDrawing, TheHooksDrawAroundTheChildrenOnceForEachDirtyRectangle) {
    struct LHooked : LControl {
        using LControl::LControl;
        Result DrawContent(LRenderer& renderer) override { return Fill(renderer, kRed); }
        Result DrawOverlay(LRenderer& renderer) override { return Fill(renderer, kBlue); }
        static Result Fill(LRenderer& renderer, uint32_t argb) {
            renderer.FillRect({0, 0, 99, 99}, Color::FromARGB(argb), BlendMode::Blend);
            return kOk;
        }
    };
    RegisterClass<LHooked>(L"Hooked");
    ShowView({{"hooked", At(0, 0, 60, 60), "Clear", "Hooked", {}, {{"child", At(0, 0, 9, 9), "Green"}}}});
    Find("view/hooked")->InvalidateLocalRect({0, 0, 5, 5}, true);
    Find("view/hooked")->InvalidateLocalRect({55, 55, 20, 20}, true);
    Paint();

    std::vector<uint32_t> colors;
    for (const DrawCall& call : GetRecorder().GetVisibleCalls(DrawCall::Kind::Fill))
        colors.push_back(call.argb);
    std::erase(colors, kWhite);
    EXPECT_EQ(colors, (std::vector{kRed, kRed, kGreen, kBlue, kBlue}));
    LRegion overlaid;
    for (const DrawCall& call : FillsOf(kBlue))
        overlaid.AddRect(call.GetVisibleRect());
    EXPECT_EQ(RectsOf(overlaid), (std::vector<RectI>{{15, 15, 5, 5}, {70, 70, 5, 5}}));
}

TEST_F(ControlDrawing, AFloatingControlIsDrawnOnceAndInItsOwnPass) {
    ShowView({{"popup",
               At(150, 0, 50, 50) + kFloating,
               "Red",
               "Framework.Control",
               {},
               {{"submenu", At(60, 0, 20, 20) + kFloating, "Glass"}}}});
    Find("view/popup/submenu")->Invalidate();
    Paint();
    EXPECT_EQ(FillsOf(kGlass).size(), 1u);
    PaintAll();
    EXPECT_EQ(FillsOf(kGlass).size(), 1u);
    EXPECT_EQ(FillsOf(kRed).size(), 1u);

    ControlList floating;
    EXPECT_EQ(Find("view/popup")->Render(GetRecorder(), {}, floating, RenderPass::Clipped), kInvalidArgument);
    EXPECT_EQ(Find("view")->Render(GetRecorder(), {}, floating, RenderPass::Floating), kInvalidArgument);
}

TEST_F(ControlDrawing, AnInvalidationIsCutToTheAncestorsThatClip) {
    ShowView({{"partly", At(90, 0, 50, 10)},
              {"outside", At(150, 0, 10, 10)},
              {"floating", At(150, 0, 10, 10) + kFloating},
              {"hidden", At(0, 0, 10, 10) + R"(IsVisible="False")"},
              {"empty", At(0, 0, 0, 10)}});
    const std::pair<const char*, std::vector<RectI>> cases[] = {{"view/partly", {{105, 15, 15, 10}}},
                                                                {"view/outside", {}},
                                                                {"view/floating", {{165, 15, 10, 10}}},
                                                                {"view/hidden", {}},
                                                                {"view/empty", {}}};
    for (const auto& [path, expected] : cases) {
        const RCPtr<LControl> control = Find(path);
        EXPECT_EQ(control->InvalidateLocalRect(control->GetBounds(), true), expected.empty() ? kNothingToDo : kOk)
            << path;
        EXPECT_EQ(RectsOf(Paint()), expected) << path;
    }
}

TEST_F(ControlDrawing, NothingIsDrawnWithoutAChange) {
    ShowView({{"child", At(0, 0, 10, 10)}});
    const RCPtr<LControl> child = Find("view/child");
    child->SetText(L"");
    child->SetActiveLook(0);
    child->SetFont(child->GetFont());
    child->SetParent(Find("view"));
    child->UpdateLayout();
    Idle();
    Paint();
    EXPECT_TRUE(GetRecorder().GetCalls().empty());
}

TEST_F(ControlDrawing, ContentScrolledFurtherThanTheViewIsHighIsStillDrawn) {
    ShowView({{"content", At(0, 0, 100, 500), "Red"}});
    Find("view")->SetScrollOffset({0, 300});
    EXPECT_EQ(GetColorAt({50, 50}), kRed);
}

TEST_F(ControlDrawing, ScrollingARetainedSurfaceRedrawsOnlyTheStripThatItUncovers) {
    ShowView({{"content", At(0, 0, 100, 500), "Red"}});
    const RCPtr<LControl> view = Find("view");
    ASSERT_EQ(view->CreateRetainedSurface({120, 120}), kOk);
    Paint();

    view->SetScrollOffset({0, 10});
    Paint();
    ASSERT_EQ(FillsOf(kRed).size(), 1u);
    EXPECT_EQ(FillsOf(kRed)[0].GetVisibleRect(), RectI(0, 90, 100, 10));

    view->SetPlacement(Axis::Y, {}, {.absolute = 130});
    EXPECT_TRUE(view->UsesRetainedSurface());
    view->SetPlacement(Axis::Y, {}, {.absolute = 131});
    EXPECT_FALSE(view->UsesRetainedSurface());
    EXPECT_EQ(GetColorAt({50, 100}), kRed);
}

/// Two windows of one random skin go through the same changes. One keeps retained surfaces and repaints only what it
/// was told of; the other draws everything afresh.
class PartialRepaint : public ToolkitFixture, public testing::WithParamInterface<int> {
protected:
    PartialRepaint() : ToolkitFixture(TextMetrics::GdiPlus), mRandom(GetParam()) {}

    int Pick(int low, int high) { return low + static_cast<int>(mRandom() % static_cast<uint32_t>(high - low + 1)); }
    bool OneIn(int count) { return Pick(1, count) == 1; }

    std::vector<SkinControl> MakeChildren(int depth, int room) {
        static const char* const kLooks[] = {"Lights", "Framed", "Glass", "Blue"};
        std::vector<SkinControl> children(depth == 0 ? 0 : 3);
        for (SkinControl& child : children) {
            child.name = "c" + std::to_string(mNextName++);
            child.attributes = At(Pick(-5, room / 2), Pick(-5, room / 2), Pick(room / 3, room), Pick(room / 3, room));
            child.attributes += OneIn(4) ? R"(TextOverflowXType="Expand" )" : "";
            child.looks = kLooks[Pick(0, 3)];
            child.children = MakeChildren(depth - 1, room / 2);
        }
        return children;
    }

    static void Collect(const LControl& parent, ControlList& controls) {
        for (const RCPtr<LControl>& child : parent.GetChildren()) {
            controls.push_back(child);
            Collect(*child, controls);
        }
    }

    using Change = std::function<void(LControl& control, const RCPtr<LControl>& other)>;

    Change MakeChange() {
        const double a = Pick(-10, 50);
        const double b = Pick(0, 60);
        const bool rare = OneIn(4);
        const Axis axis = OneIn(2) ? Axis::X : Axis::Y;
        const int look = Pick(0, 2);
        const Change changes[] = {
            [=](LControl& c, auto&) { c.SetPlacement(axis, {.absolute = a, .isDocked = rare}, {.absolute = b}); },
            [=](LControl& c, auto&) {
                AxisLayout layout = c.GetLayoutDescriptor()->Along(axis);
                layout.position.isDocked = !layout.position.isDocked;
                c.SetPlacement(axis, layout.position, layout.size);
            },
            [=](LControl& c, auto&) { c.SetVisible(!rare); },
            [=](LControl& c, auto&) { c.SetText(String::Format(L"Wq %g", a * b)); },
            [=](LControl& c, auto&) { c.SetClipToParent(!rare); },
            [=](LControl& c, auto&) {
                c.SetScrollOffset({a / 4, b / 4});
            },
            [=](LControl& c, auto&) { c.SetActiveLook(look); },
            [=](LControl& c, auto& other) { c.SetParent(rare ? other : c.GetParent()); },
        };
        return changes[Pick(0, std::ssize(changes) - 1)];
    }

    /// Blending by way of a retained surface rounds a little differently.
    static testing::AssertionResult LookAlike(const GdiCanvas& actual, const GdiCanvas& expected) {
        constexpr int kTolerance = 8;
        const std::vector<uint32_t> a = actual.GetPixels();
        const std::vector<uint32_t> b = expected.GetPixels();
        for (size_t index = 0; index < a.size(); ++index) {
            for (int shift = 0; a[index] != b[index] && shift < 32; shift += 8) {
                if (std::abs(int(a[index] >> shift & 0xFF) - int(b[index] >> shift & 0xFF)) > kTolerance)
                    return testing::AssertionFailure() << "at " << index % kExtent << ", " << index / kExtent;
            }
        }
        return testing::AssertionSuccess();
    }

    static constexpr int kExtent = 160;
    std::mt19937 mRandom;
    int mNextName = 0;
};

TEST_P(PartialRepaint, EqualsAFullRepaint) {
    ControlList partial;
    ControlList full;
    Collect(*Show({.name = "main", .attributes = At(0, 0, kExtent, kExtent), .children = MakeChildren(3, 120)}),
            partial);
    FakeWindow& partialWindow = GetWindow();
    Collect(*Open("main"), full);
    FakeWindow& fullWindow = GetWindow();
    for (const RCPtr<LControl>& control : partial) {
        const auto docked = OneIn(2) ? LControl::DockedChildren::InSurface : LControl::DockedChildren::OutsideSurface;
        // Inside a surface, a child that is docked on both axes cannot reach out onto the frame.
        const bool hasFrame = control->GetClientRect() != control->GetBounds();
        if (OneIn(3) && !control->GetChildren().IsEmpty())
            control->CreateRetainedSurface({100, 100}, hasFrame ? LControl::DockedChildren::OutsideSurface : docked);
    }

    for (int step = 0; step < 80; ++step) {
        for (int count = Pick(1, 3); count > 0; --count) {
            const Change change = MakeChange();
            const int index = Pick(0, std::ssize(partial) - 1);
            const int other = Pick(0, std::ssize(partial) - 1);
            change(*partial[index], partial[other]);
            change(*full[index], full[other]);
        }
        partialWindow.Paint();
        fullWindow.PaintAll();
        ASSERT_TRUE(LookAlike(partialWindow.GetCanvas(), fullWindow.GetCanvas())) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PartialRepaint, testing::Range(1, 7));

} // namespace
} // namespace Orn::Testing
