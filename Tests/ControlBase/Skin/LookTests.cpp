#include "ornframework/ControlBase/Skin/Look.h"

#include "Tests/ControlBase/Skin/SkinDocument.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/TestColors.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr PointI kOrigin(200, 300);

const std::string kBlueClient =
    "<ClientPart Name='Blue' OffsetLeft='1' OffsetTop='2' OffsetRight='-3' OffsetBottom='-4'/>";

// Looks are 100 by 40, and drawn at kOrigin. Rectangles are given and answered in the look's own coordinates.
struct LookTest : testing::Test {
    static RCPtr<LLook> ReadLook(const std::string& content, const std::string& moreParts = {}) {
        const auto factory = MakeRC<LControlFactory>(L"App");
        const std::string parts = ColorPartXml("Red", "FF0000") + ColorPartXml("Blue", "0000FF") + moreParts;
        EXPECT_EQ(factory->ParseXml(DocumentKind::Skins, Document(parts + SingleLookXml(content))), kOk);
        RCPtr<LLook> look = LLook::Create(factory->FindControlDescriptor(L"main")->skin->lookList->GetAt(0), false);
        look->SetSize(100, 40);
        look->SetFont(LFont::GetFont(L"Arial", 10));
        return look;
    }

    std::vector<RectI> Draw(const LLook& look, std::initializer_list<RectI> dirtyRects = {{-50, -50, 200, 200}}) {
        LRegion dirty;
        for (const RectI& rect : dirtyRects)
            dirty.AddRect(rect.MovedBy(kOrigin));
        renderer.ClearCalls();
        const CAutoRenderPass pass(renderer, renderer.CreateContext({1000, 1000}));
        renderer.Translate(PointD(kOrigin));
        look.DrawClient(renderer, dirty);
        look.DrawParts(renderer, dirty);
        look.DrawLabelText(renderer, dirty, textOffset);
        EXPECT_EQ(renderer.GetRenderState().origin, PointD(kOrigin));

        std::vector<RectI> visible;
        for (const DrawCall& call : renderer.GetCalls())
            visible.push_back(call.GetVisibleRect().MovedBy(-kOrigin));
        return visible;
    }

    LeakCheck leaks;
    TestGraphicsHost host;
    LRecordingRenderer& renderer = *host.GetRecorder();
    PointD textOffset;
};

TEST_F(LookTest, DocksAPartToTheEdgesThatHaveOffsets) {
    const std::pair<std::string, RectI> cases[] = {
        {"OffsetLeft='0' OffsetTop='0' OffsetRight='0' Height='1'", {0, 0, 100, 1}},
        {"OffsetLeft='1' OffsetTop='1' OffsetRight='-1' OffsetBottom='-1' Width='5'", {1, 1, 98, 38}},
        {"OffsetTop='1' OffsetRight='0' OffsetBottom='-1' Width='1'", {99, 1, 1, 38}},
        {"OffsetLeft='3' OffsetBottom='-2' Width='0'", {3, 28, 10, 10}},
        {"Width='15' Height='45'", {42, -2, 15, 45}},
    };
    for (const auto& [attributes, rect] : cases)
        EXPECT_THAT(Draw(*ReadLook("<NonClientPart Name='Red' " + attributes + "/>")), ElementsAre(rect)) << attributes;

    EXPECT_THAT(Draw(*ReadLook("<NonClientPart Name='Red' OffsetLeft='60' OffsetRight='-60'/>"
                               "<NonClientPart Name='Red' OffsetLeft='-2147483648' OffsetRight='-2147483648'/>"
                               "<NonClientPart Name='Red' OffsetRight='2147483647'/>")),
                IsEmpty());
}

TEST_F(LookTest, KeepsTheClientAreaInsideTheControl) {
    const RCPtr<LLook> look = ReadLook(kBlueClient);
    EXPECT_THAT(Draw(*look), ElementsAre(RectI(1, 2, 96, 34)));
    look->SetSize(3, 1);
    EXPECT_EQ(look->GetClientRect(), RectI(1, 1, 0, 0));

    look->SetSize(7, 8);
    look->ApplyDescriptor(MakeRC<LLookDescriptor>(L"Bare"), false);
    EXPECT_EQ(look->GetClientRect(), RectI(0, 0, 7, 8));
    EXPECT_THAT(Draw(*look), IsEmpty());
    EXPECT_EQ(look->DrawLabelText(renderer, {}, {}), kNothingToDo);
}

TEST_F(LookTest, DrawsOnlyWhereDirtyRegionAndClipRegionMeet) {
    const RCPtr<LLook> look = ReadLook(kBlueClient);
    EXPECT_THAT(Draw(*look, {{0, 0, 10, 10}, {50, 30, 90, 90}, {0, 38, 10, 10}}),
                testing::UnorderedElementsAre(RectI(1, 2, 9, 8), RectI(50, 30, 47, 6)));

    look->SetClipRegion(LRegion({5, 5, 20, 20}));
    EXPECT_THAT(Draw(*look, {{0, 0, 10, 10}, {50, 30, 90, 90}}), ElementsAre(RectI(5, 5, 5, 5)));
    look->SetClipRegion({});
    EXPECT_THAT(Draw(*look), IsEmpty());
    look->ClearClipRegion();
    EXPECT_THAT(Draw(*look), ElementsAre(RectI(1, 2, 96, 34)));
}

TEST_F(LookTest, DrawsEachLineInTheTextBoxAndScrollsItThere) {
    const RCPtr<LLook> look = ReadLook(TextPropertiesXml("Red", "0.5"));
    look->SetText(L"abcd\nab");
    EXPECT_EQ(look->GetTextBox(), RectI(2, 0, 96, 40));
    EXPECT_THAT(Draw(*look), ElementsAre(RectI(30, 0, 40, 20), RectI(40, 20, 20, 20)));
    EXPECT_THAT(renderer.GetVisibleTexts(), ElementsAre(L"abcd", L"ab"));
    EXPECT_EQ(renderer.GetCalls()[0].argb, kRed);

    textOffset = {33, 5};
    EXPECT_THAT(Draw(*look), ElementsAre(RectI(2, 0, 35, 15), RectI(7, 15, 20, 20)));
}

TEST_F(LookTest, RefusesToFillTextWithAPicture) {
    // A gradient can only be made into a part when its two colours are equal, and then the part is a filled picture.
    for (const char* const part :
         {"<Part Name='Picture' Width='1' Height='1' ResizeType='Tile' ImageFile='::none.png' ImageLocX='0' "
          "ImageLocY='0'/>",
          "<Colorizer Name='Even' ColorType='LinearGradient' Color='FF0000' GradientEndColor='FF0000' "
          "GradientStartX='0' GradientStartY='0' GradientEndX='1' GradientEndY='1'/>"
          "<Part Name='Picture' Width='1' Height='1' ResizeType='Tile' ColorizerName='Even'/>"}) {
        const RCPtr<LLook> look = ReadLook(TextPropertiesXml("Picture"), part);
        EXPECT_EQ(ThrownText<std::domain_error>([&] { Draw(*look); }),
                  "Domain Error : Bitmap fill for text foreground part not yet implemented. : "
                  R"(Orn::LLook::DrawLabelText : ControlBase\Look : Line 293)");
    }
}

TEST_F(LookTest, APictureLiesOverTheClientPartOrInItsPlace) {
    const RCPtr<LLook> look = ReadLook(kBlueClient + "<NonClientPart Name='Red' OffsetLeft='0' OffsetTop='0'/>");
    const auto kinds = [&] {
        Draw(*look, {{50, 10, 10, 10}});
        std::vector<DrawCall::Kind> drawn;
        for (const DrawCall& call : renderer.GetCalls())
            drawn.push_back(call.kind);
        return drawn;
    };
    using enum DrawCall::Kind;
    const RCPtr<LBitmap> leftHalfGreen = MakeBitmap({2, 1}, {kGreen, 0});
    EXPECT_EQ(look->SetBitmap(nullptr, ResizeType::Stretch, false), kNothingToDo);
    EXPECT_EQ(look->SetBitmap(leftHalfGreen, ResizeType::Stretch, false), kOk);
    EXPECT_THAT(kinds(), ElementsAre(Fill, Bitmap));

    EXPECT_EQ(look->GetColorAtPoint(5, 5), kRed);
    EXPECT_EQ(look->GetColorAtPoint(20, 5), kGreen);
    EXPECT_EQ(look->GetColorAtPoint(80, 5), kBlue);
    EXPECT_EQ(look->GetColorAtPoint(98, 5), kNoColor);

    look->SetBitmap(leftHalfGreen, ResizeType::Stretch, true);
    EXPECT_THAT(kinds(), ElementsAre(Bitmap));
    EXPECT_EQ(look->SetBitmap(nullptr, ResizeType::Stretch, true), kOk);
    EXPECT_THAT(kinds(), ElementsAre(Fill));
}

} // namespace
} // namespace Orn::Testing
