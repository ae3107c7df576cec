#include "ornframework/ControlBase/Skin/SkinReader.h"

#include "Tests/ControlBase/Skin/SkinDocument.h"
#include "Tests/Support/Core/LeakCheck.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::Pair;

struct SkinReaderTest : testing::Test {
    Result Read(const std::string& content) { return SkinReader(model).Read(Document(content), error); }

    // The top-level control of a new skin set.
    const LControlDescriptor& ReadControl(const std::string& attributes, const std::string& content = {}) {
        EXPECT_EQ(Read("<Skin Name='Set'><SubControl Class='C' Name='top' " + attributes + ">" + content +
                       "</SubControl></Skin>"),
                  kOk);
        return *model.skinSets[model.skinSets.GetCount() - 1]->children[0];
    }

    static std::vector<String> ChildNames(const LControlDescriptor& control) {
        std::vector<String> names;
        for (const RCPtr<LControlDescriptor>& child : control.children)
            names.push_back(child->name);
        return names;
    }

    LeakCheck leaks;
    SkinModel model;
    XmlParseError error;
};

TEST(XmlAttributes, ReadsNumbersAndFlagsByTheFormatsRules) {
    const struct {
        const char* value;
        int32_t integer;
        int32_t whole;
        float real;
    } cases[] = {{"9", 9, 9, 9},
                 {" -2.75px", -2, -2, -2.75f},
                 {"0x12345", 0x1234, 0, 0},
                 {"0xfFg", 255, 0, 0},
                 {"0X0009", 0, 0, 0},
                 {"0x-1", 0, 0, 0},
                 {"true", 0, 0, 0},
                 {"", 0, 0, 0}};
    for (const auto& [value, integer, whole, real] : cases) {
        const char* const pairs[] = {"AB", "True", "A", value, nullptr};
        const XmlAttributes attributes(pairs);
        EXPECT_EQ(attributes.GetInteger("A"), integer) << value;
        EXPECT_EQ(attributes.GetWhole("A"), whole) << value;
        EXPECT_EQ(attributes.GetReal("A"), real) << value;
        EXPECT_EQ(attributes.GetFlag("A"), false) << value;
        EXPECT_EQ(attributes.WithPrefix("A").GetFlag("B"), true);
        EXPECT_EQ(attributes.GetInteger("ABC"), std::nullopt);
    }
}

TEST_F(SkinReaderTest, ReadsEveryLayoutAttribute) {
    const LControlDescriptor& top = ReadControl("TabStop='4' IsVisible='False'", R"(
        <SubControl Class='C' Name='child' ClipToParent='False' Z_Order='2' TabStop='-2' LayoutOrder='0x10'
            IsVisible='False' TextDecoration='Shadow' TextOverflowXType='Wrap' TextOverflowYType='Wrap'
            XPlacementAnchor='0.5' XIsDocked='True' XPositionToControl='Screen' XPositionRel='0.25' XPositionAbs='-3.9'
            XSizeToControl='Mouse Position' XSizeRel='1' XSizeAbs='-8'
            XMinSizeToControl='Children' XMinSizeRel='0.75' XMinSizeAbs='5' XMaxSizeToControl='Self' XMaxSizeAbs='800'
            YPositionToControl='Self' YSizeToControl='Active Window' YMaxSizeToControl='Parent' YMaxSizeRel='2'/>)");
    EXPECT_TRUE(top.layout->isVisible && top.layout->tabStop == 0) << "neither is read at the top level";
    EXPECT_TRUE(top.layout->clipToParent);
    EXPECT_EQ(top.layout->x.position, (PositionPlacement{0, PositionReference::Client}));
    EXPECT_EQ(top.layout->x.size, (SizePlacement{SizeReference::Self, {}, 0, 16}));

    const LLayoutDescriptor& layout = *top.children[0]->layout;
    EXPECT_FALSE(layout.clipToParent || layout.isVisible);
    EXPECT_EQ(std::tuple(layout.zOrder, layout.tabStop, layout.layoutOrder), std::tuple(2, -2, 16));
    EXPECT_EQ(layout.textDecoration, L"Shadow");
    EXPECT_EQ(layout.x.textOverflow, TextOverflow::Wrap);
    EXPECT_EQ(layout.y.textOverflow, TextOverflow::Clip);
    EXPECT_EQ(layout.x.position, (PositionPlacement{0.5f, PositionReference::Parent, {}, 0.25f, -3, true}));
    EXPECT_EQ(layout.x.size, (SizePlacement{SizeReference::Named, L"Mouse Position", 1, -8}));
    EXPECT_EQ(layout.x.minimum, (SizeLimit{LimitReference::Named, L"Children", 0.75f, 5}));
    EXPECT_EQ(layout.x.maximum, (SizeLimit{LimitReference::Self, {}, 0, 800}));
    EXPECT_EQ(layout.y.position, (PositionPlacement{0, PositionReference::Named, L"Self"}));
    EXPECT_EQ(layout.y.size, (SizePlacement{SizeReference::Client, {}, 0, 40}));
    EXPECT_EQ(layout.y.maximum, (SizeLimit{LimitReference::Named, L"Parent", 2, 0}));
}

TEST_F(SkinReaderTest, OrdersChildrenByLayoutOrderAndThenByDocument) {
    const LControlDescriptor& top = ReadControl("", R"(<Skin Name='S'>
        <SubControl Class='C' Name='a' LayoutOrder='1'><Skin Name='S'><SubControl Class='C' Name='a1'/></Skin></SubControl>
        <SubControl Class='C' Name='b'/> <SubControl Class='C' Name='c' LayoutOrder='-1'/> <SubControl Class='C' Name='d'/>
        </Skin>)");
    EXPECT_THAT(ChildNames(top), ElementsAre(L"c", L"b", L"d", L"a"));
    EXPECT_THAT(ChildNames(*top.children[3]), ElementsAre(L"a1"));
}

TEST_F(SkinReaderTest, JoinsThePiecesOfACreateParameter) {
    const LControlDescriptor& top = ReadControl("", "<CreateParamList> <CreateParam ID='A'>old</CreateParam>"
                                                    "<CreateParam ID='A'>a &amp; b\n&#x20AC;</CreateParam> stray"
                                                    "<CreateParam>nameless</CreateParam><CreateParam ID='Empty'/>"
                                                    "</CreateParamList>");
    EXPECT_THAT(top.createParams->GetEntries(), ElementsAre(Pair(L"A", L"a & b\n\u20AC")));
}

TEST_F(SkinReaderTest, DefinesOnlyCompleteColorizersAndParts) {
    model.pictureFolder = L"Dir\\";
    Read(R"(<Colorizer Name='Solid' ColorType='LinearGradient' Color='0x80102030' GradientEndColor='FFFFFF'/>
        <Colorizer Name='Solid' ColorType='SolidFill' Color='FFFFFF'/> <Colorizer Name='Untyped' Color='FFFFFF'/>
        <Colorizer Name='Round' ColorType='RadialGradient' Color='102030' GradientEndColor='405060'
                   GradientStartX='1' GradientStartY='2' GradientEndX='3' GradientEndY='4'/>
        <Colorizer Name='Partial' ColorType='RadialGradient' Color='102030' GradientEndColor='405060'
                   GradientStartX='1' GradientStartY='2' GradientEndY='4'/>
        <Part Name='Color' Width='3' Height='4' ResizeType='tile' ColorizerName='Solid' ImageFile='A.png' ImageLocX='1'/>
        <Part Name='Picture' Width='3' Height='4' ResizeType='Center' ImageFile='A.png' ImageLocX='1' ImageLocY='2'
              ColorizerAlphaMod='0.5' ColorizerMaskFile='M.png' MaskLocX='5' MaskLocY='6'/>
        <Part Name='Unfilled' Width='3' Height='4' ResizeType='Tile' ColorizerName='Unknown'/>
        <Part Name='Unsized' ResizeType='Tile' ColorizerName='Solid'/>
        <Part Width='3' Height='4' ResizeType='Tile' ColorizerName='Solid'/>)");

    ASSERT_THAT(model.colorizers, ElementsAre(Key(L"Partial"), Key(L"Round"), Key(L"Solid")));
    EXPECT_FALSE(model.colorizers[L"Solid"]->IsGradient());
    EXPECT_EQ(model.colorizers[L"Solid"]->GetColor().ToARGB(), 0x80102030);
    const LColorizer& round = *model.colorizers[L"Round"];
    EXPECT_EQ(round.GetColorType(), ColorType::RadialGradient);
    EXPECT_EQ(round.GetGradient().endColor.ToARGB(), 0xFF405060);
    EXPECT_EQ(round.GetGradient().end, PointF(3, 4));
    // A gradient that lacks a coordinate is a plain fill, with what was read before the gap.
    const LColorizer& partial = *model.colorizers[L"Partial"];
    EXPECT_FALSE(partial.IsGradient());
    EXPECT_EQ(partial.GetGradient().endColor.ToARGB(), 0u);
    EXPECT_EQ(std::pair(partial.GetGradient().start, partial.GetGradient().end), std::pair(PointF(1, 2), PointF()));

    ASSERT_THAT(model.parts, ElementsAre(Key(L"Color"), Key(L"Picture")));
    const LVisualPartDescriptor& color = *model.parts[L"Color"];
    EXPECT_EQ(std::tuple(color.image.path, color.size, color.resizeType, color.alphaModifier),
              std::tuple(String(), SizeI(3, 4), ResizeType::Stretch, 1.f));
    const LVisualPartDescriptor& picture = *model.parts[L"Picture"];
    EXPECT_EQ(std::tuple(picture.image.path, picture.image.rect, picture.resizeType, picture.alphaModifier),
              std::tuple(String(L"Dir\\a.png"), RectI(1, 2, 3, 4), ResizeType::Center, 0.5f));
    EXPECT_EQ(std::tuple(picture.mask.path, picture.mask.rect), std::tuple(String(L"Dir\\M.png"), RectI(5, 6, 3, 4)));
}

TEST_F(SkinReaderTest, PassesOverWhatHasNoPlaceInALookOrALookList) {
    EXPECT_EQ(Read(ColorPartXml("P", "FFFFFF") + R"(<NonClientPart Name='P'/> <SubControl/> <FontXLat/>
        <Looks>
          <Look Name='A'>
            <NonClientPart Name='P'/> <NonClientPart Name='Unknown'/> <ClientPart Name='P' OffsetLeft='0'/>
            <TextProperties TextForegroundPart='P'/>
          </Look>
          <Look><NonClientPart Name='P'/></Look> <Look Name='A'><NonClientPart Name='P'/></Look>
        </Looks>
        <LookList Name='L' NumLooks='3'>
          <Look Name='A' Index='1'/> <Look Name='Unknown' Index='0'/> <Look Name='A' Index='3'/> <Look Name='A' Index='-1'/>
        </LookList>
        <LookList Name='Uncounted'><Look Name='A' Index='0'/></LookList> <LookList Name='Huge' NumLooks='2000000000'/>
        <LookList Name='L' NumLooks='5'><Look Name='A' Index='2'/></LookList>)"),
              kOk);
    const RCPtr<LLookDescriptor> look = model.looks[L"A"];
    EXPECT_EQ(look->nonClientParts.GetCount(), 1u);
    EXPECT_FALSE(look->clientPart || look->textProperties);
    ASSERT_THAT(model.lookLists, ElementsAre(Key(L"L")));
    const LLookList& list = *model.lookLists[L"L"];
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_THAT(list.GetEntries(), ElementsAre(Pair(1u, look))) << "only what is set takes room";
    EXPECT_EQ(std::tuple(list.GetAt(0), list.GetAt(1), list.GetAt(2)), std::tuple(nullptr, look, nullptr));
    EXPECT_TRUE(model.skinSets.IsEmpty());
}

TEST_F(SkinReaderTest, TranslatesFontsForTheLanguageWithinOneSkinSet) {
    model.locale = 0x11;
    Read(R"(<Skin Name='First' FontName='Latin'>
          <FontXLat Name='Latin' XLat='Early'/>
          <FontLocale LCID='0x0012'><FontXLat Name='Latin' XLat='Korean'/></FontLocale>
          <FontLocale LCID='0x0011'><FontXLat Name='Latin' XLat='Japanese'/><FontXLat Name='Latin' XLat='Late'/></FontLocale>
          <SubControl Class='C' Name='a' FontName='Latin' FontSize='1.5' FontStyle='3' FontSizeIsRelative='True'
                      FontInheritsFromParent='True'><Skin Name='S'/></SubControl>
        </Skin>
        <Skin Name='Second'>
          <SubControl Class='C' Name='a' FontName='Latin' FontSizeIsRelative='True'><Skin Name='S'/></SubControl>
        </Skin>)");
    const auto fontIn = [&](uint32_t set) {
        const SkinFont& font = model.skinSets[set]->children[0]->skin->font;
        return std::tuple(font.name, font.size, font.style, font.sizeIsRelative, font.inheritsFromParent);
    };
    ASSERT_EQ(model.skinSets.GetCount(), 2u);
    EXPECT_EQ(model.skinSets[0]->skin->font.name, L"Japanese");
    EXPECT_EQ(fontIn(0), std::tuple(String(L"Japanese"), 1.5f, 3, true, true));
    EXPECT_EQ(fontIn(1), std::tuple(String(L"Latin"), 0.f, -1, false, false));
}

TEST_F(SkinReaderTest, AFaultEndsTheReadingAndKeepsWhatCameBefore) {
    const std::string start = "<Skin Name='Set'>\n<SubControl Class='C' Name='before'/>\n";
    const std::string end = "<SubControl Class='C' Name='after'/></Skin>";
    EXPECT_EQ(Read(start + "<SubControl Class='C'/>" + end), kFailure);
    EXPECT_EQ(error.text, L"");
    EXPECT_EQ(Read(start + "</Part>" + end), kFailure);
    EXPECT_EQ(error.text, L"mismatched tag");
    EXPECT_EQ(error.line, 3u);

    ASSERT_EQ(model.skinSets.GetCount(), 2u);
    for (const RCPtr<LControlDescriptor>& root : model.skinSets)
        EXPECT_THAT(ChildNames(*root), ElementsAre(L"before"));
}

} // namespace
} // namespace Orn::Testing
