#include "Benchmarks/Figure.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Skin/FontText.h"
#include "ornframework/ObjectBase/Exception.h"

#include <expat.h>

namespace Orn::Benchmarks {
namespace {

std::string MakeSkin(int panels, int controlsPerPanel) {
    std::string xml = "<Root><LookList Name='Button' NumLooks='14'/><Skin Name='Set'>";
    for (int panel = 0; panel < panels; ++panel) {
        xml += "<SubControl Class='Framework.Panel' Name='panel" + std::to_string(panel) + "'><Skin Name='Panel'>";
        for (int control = 1; control < controlsPerPanel; ++control)
            xml += "<SubControl Class='Framework.Button' Name='button" + std::to_string(control) + R"(' TabStop='3'
                LayoutOrder='2' FontInheritsFromParent='True' XPlacementAnchor='0.5' XPositionRel='0.5' XPositionAbs='-8'
                XSizeToControl='Client' XSizeRel='1' XSizeAbs='-8' YPositionToControl='title' YPositionRel='1'
                YPositionAbs='6' YSizeAbs='24' TextOverflowXType='Expand'>
              <CreateParamList><CreateParam ID='WANTS_TAB' Type='Boolean'>True</CreateParam></CreateParamList>
              <Skin Name='Button' LookList='Button'/>
            </SubControl>)";
        xml += "</Skin></SubControl>";
    }
    return xml + "</Skin></Root>";
}

void ParseWithEmptyHandlers(const std::string& xml) {
    const XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(
        parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    XML_ParserFree(parser);
}

double SecondsToWrap(int wordCount) {
    const wchar_t* const words[] = {L"remote ", L"devices ", L"on ", L"the ", L"round-trip ", L"network ", L"a "};
    String paragraph;
    for (int word = 0; word < wordCount; ++word)
        paragraph += words[word % std::size(words)];
    const RCPtr<LFontText> text = LFontText::Create(paragraph, LFont::GetFont(L"Arial", 9));
    text->SetWordWrap(true);
    return Seconds([&] { benchmark::DoNotOptimize(text->GetHeightForWidth(300)); });
}

/// A label of "a-" over and over, wrapped at hyphens, with simple metrics: the wrap's own work, not that of measuring.
double SecondsToWrapWithoutBlanks(int pairs) {
    String paragraph;
    for (int pair = 0; pair < pairs; ++pair)
        paragraph += L"a-";
    const RCPtr<LFontText> text = LFontText::Create(paragraph, LFont::GetFont(L"Arial", 9));
    text->SetWordWrap(true);
    return Seconds([&] { benchmark::DoNotOptimize(text->GetHeightForWidth(300)); });
}

const Figure kLoad("Skin: load 2,000 controls, against Expat with empty handlers", 10, [] {
    const std::string xml = MakeSkin(40, 50);
    const auto load = [&] { ThrowIfFailed(MakeRC<LControlFactory>(L"App")->ParseXml(DocumentKind::Skins, xml), {}); };
    return RatioInTurns([&] { return Seconds(load); }, [&] { return Seconds([&] { ParseWithEmptyHandlers(xml); }); });
});

const Figure kWrap("Skin: wrap 10x the words, measured by GDI+", 20, [] {
    const Testing::TestGraphicsHost host(Testing::TextMetrics::GdiPlus);
    return Growth(100, SecondsToWrap);
});

// A wrap that looked for a blank through the rest of the paragraph on every line would take about a hundred times as
// long.
const Figure kWrapWithoutBlanks("Skin: wrap 10x the text without blanks", 15, [] {
    const Testing::TestGraphicsHost host;
    return Growth(5'000, SecondsToWrapWithoutBlanks);
});

} // namespace
} // namespace Orn::Benchmarks
