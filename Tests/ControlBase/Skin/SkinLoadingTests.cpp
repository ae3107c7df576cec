#include "Tests/ControlBase/Skin/SkinDocument.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

// A table whose string "S" has the text "in <locale>" for each of the locales.
std::string TableXml(const std::string& id, const std::vector<std::string>& locales) {
    std::string xml = "<StringTable ID='" + id + "'><String ID='S'>";
    for (const std::string& locale : locales)
        xml += "<Locale LCID='" + locale + "'>in " + locale + "</Locale>";
    return xml + "</String></StringTable>";
}

String TextOf(const RCPtr<LStringTable>& table) {
    return table ? table->GetString(L"S") : L"no table";
}

struct SkinLoadingTest : testing::Test {
    LeakCheck leaks;
    TemporaryFolder folder;
    RCPtr<LControlFactory> factory = MakeRC<LControlFactory>(L"App");
};

TEST_F(SkinLoadingTest, FallsBackFromTheLocaleToItsLanguageAndToEnglish) {
    folder.Write(L"FrameworkStrings.xml", Document(TableXml("Framework", {"9", "7", "0x0807", "4", "0x7c04"})));
    folder.Write(L"StringTables.xml", Document(TableXml("|App", {"9", "7", "0x000C", "0x7c04"})));
    folder.Write(L"Skins.xml", Document("<Skin FontName='Latin'><FontLocale LCID='7'>"
                                        "<FontXLat Name='Latin' XLat='German'/></FontLocale></Skin>"));
    const struct {
        LocaleId locale;
        String framework, application, font;
    } cases[] = {
        {0x0409, L"in 9", L"in 9", L"Latin"},           {0x0407, L"in 7", L"in 7", L"German"},
        {0x0807, L"in 0x0807", L"in 9", L"Latin"},      {0x040C, L"in 9", L"in 9", L"Latin"},
        {0x0C04, L"in 0x7c04", L"in 0x7c04", L"Latin"}, {0x0804, L"in 4", L"in 9", L"Latin"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.locale);
        factory = MakeRC<LControlFactory>(L"App");
        ASSERT_EQ(factory->LoadFromFolder(folder.GetPath(), expected.locale), kOk);
        EXPECT_EQ(TextOf(factory->GetFrameworkStringTable()), expected.framework);
        EXPECT_EQ(TextOf(factory->GetApplicationStringTable()), expected.application);
        String font;
        float size = 0;
        int32_t style = 0;
        factory->GetSkinFont(font, size, style);
        EXPECT_EQ(font, expected.font);
    }
}

TEST_F(SkinLoadingTest, ReadsUtf16AndJoinsThePiecesOfAText) {
    const std::wstring document = L"\uFEFF<Root><StringTable ID='Framework'><String ID='S'> <Locale LCID='9'>\u00E4 "
                                  L"&amp; b\n</Locale> <Locale>never</Locale> <Locale LCID='9'>c</Locale></String>"
                                  L"<String ID='Empty'><Locale LCID='9'/></String></StringTable></Root>";
    const std::string_view bytes(reinterpret_cast<const char*>(document.data()), document.size() * sizeof(wchar_t));
    EXPECT_EQ(factory->LoadStringTables(folder.Write(L"a.xml", bytes), L"::Missing", kEnglish), kOk);
    EXPECT_THAT(factory->GetFrameworkStringTable()->GetEntries(),
                testing::ElementsAre(testing::Pair(L"Empty", L""), testing::Pair(L"S", L"\u00E4 & b\nc")));
}

TEST_F(SkinLoadingTest, FindsBuiltInDocuments) {
    EXPECT_EQ(factory->LoadFromFolder(L"::", 0x0409), kOk);
    EXPECT_NE(factory->GetFrameworkStringTable(), nullptr);
    EXPECT_NE(factory->GetControlStringTable(nullptr, L"mainControl"), nullptr);
    EXPECT_NE(factory->FindControlDescriptor(L"mainControl"), nullptr);
    EXPECT_EQ(factory->LoadSkins(L"::app.skins"), kOk);
    EXPECT_EQ(factory->GetSkinSetCount(), 2);
}

TEST_F(SkinLoadingTest, OnlyTheSkinsMustBeThereAndWellFormed) {
    const String malformed = folder.Write(L"bad.xml", "<Root>\n\n<");
    for (const String& source :
         {folder.PathOf(L"missing.xml"), folder.Write(L"empty.xml", ""), String(L"::Missing"), malformed}) {
        EXPECT_EQ(factory->LoadStringTables(source, source, kEnglish), kOk) << source;
        EXPECT_EQ(factory->LoadSkins(source), kFailure) << source;
    }
    EXPECT_EQ(factory->GetLastParseError().text, L"unclosed token");
    EXPECT_EQ(factory->GetLastParseError().line, 3u);
    EXPECT_EQ(factory->LoadSkins(folder.PathOf(L"empty.xml")), kFailure);
    EXPECT_EQ(factory->GetLastParseError().text, L"no element found");
    EXPECT_EQ(factory->LoadSkins({}), kFailure);
    EXPECT_THROW(factory->LoadStringTables({}, {}, kEnglish), std::runtime_error);
    EXPECT_EQ(factory->FindControlDescriptor(L"main"), nullptr);
}

TEST_F(SkinLoadingTest, FilesThatDeclareADocumentTypeAreRefused) {
    folder.Write(L"FrameworkStrings.xml", "<!DOCTYPE Root [<!ENTITY e 'x'>]>" + Document(TableXml("Framework", {"9"})));
    folder.Write(L"StringTables.xml", Document(TableXml("|App", {"9"})));
    folder.Write(L"Skins.xml", "<?xml version='1.0'?>\n<!DOCTYPE Root>\n" + Document("<Skin Name='Set'/>"));
    EXPECT_EQ(factory->LoadFromFolder(folder.GetPath(), kEnglish), kFailure);
    EXPECT_EQ(factory->GetLastParseError().text, L"document type declarations are refused");
    EXPECT_EQ(factory->GetLastParseError().line, 2u);
    EXPECT_EQ(factory->GetFrameworkStringTable(), nullptr);
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable()), L"in 9");
    EXPECT_EQ(factory->GetSkinSetCount(), 0);
}

TEST_F(SkinLoadingTest, HandsEachControlACopyOfItsTable) {
    factory->ParseXml(
        DocumentKind::StringTables,
        Document("<Application Name='Renamed'/>" + TableXml("Renamed|main", {"9"}) + TableXml("Panel|main", {"0x9"})));
    const auto panel = MakeRC<LControlDescriptor>(L"Panel", L"parent");
    EXPECT_EQ(TextOf(factory->GetControlStringTable(panel.Get(), L"main")), L"in 0x9");
    EXPECT_EQ(TextOf(factory->GetControlStringTable(panel.Get(), L"other")), L"no table");
    const RCPtr<LStringTable> changed = factory->GetControlStringTable(nullptr, L"main");
    const RCPtr<LStringTable> kept = factory->GetControlStringTable(nullptr, L"main");
    EXPECT_NE(changed, kept);
    EXPECT_TRUE(changed->SharesEntriesWith(*kept)) << "the entries are read once";
    changed->SetString(L"S", L"changed");
    EXPECT_FALSE(changed->SharesEntriesWith(*kept));
    EXPECT_EQ(TextOf(changed), L"changed");
    EXPECT_EQ(TextOf(kept), L"in 9");
    EXPECT_EQ(TextOf(factory->GetControlStringTable(nullptr, L"main")), L"in 9");
}

TEST_F(SkinLoadingTest, LooksThingsUpInTheCurrentSkinSet) {
    factory->ParseXml(DocumentKind::Skins, Document(R"(
        <Skin Name='A' FontSize='0.5'>
          <SubControl Class='First' Name='main' LayoutOrder='1'/> <SubControl Class='Last' Name='main'/>
        </Skin>
        <Skin Name='B' FontSize='9' FontStyle='0'><SubControl Class='Other' Name='main'/></Skin>)"));
    String name = L"kept";
    float size = 1;
    int32_t style = 1;
    EXPECT_EQ(factory->FindControlDescriptor(L"main")->className, L"Last");
    EXPECT_EQ(factory->GetSkinFont(name, size, style), kNothingToDo);
    EXPECT_EQ(size, 1);

    EXPECT_EQ(factory->SetCurrentSkinSet(1), kOk);
    EXPECT_EQ(factory->SetCurrentSkinSet(2), kInvalidArgument);
    EXPECT_EQ(factory->FindControlDescriptor(L"main")->className, L"Other");
    EXPECT_EQ(factory->GetSkinFont(name, size, style), kOk);
    EXPECT_EQ(std::tuple(name, size, style), std::tuple(String(L"kept"), 9.f, 0));

    factory->LoadSkins(L"::APP_SKINS");
    EXPECT_EQ(factory->GetCurrentSkinSet(), 0);
}

TEST_F(SkinLoadingTest, ACloneSharesAllButNameAndLayoutWithItsTemplate) {
    factory->ParseXml(DocumentKind::Skins, Document("<Skin><SubControl Class='Row' Name='template' XSizeAbs='5'><Skin>"
                                                    "<SubControl Class='C' Name='child'/></Skin></SubControl></Skin>"));
    const RCPtr<LControlDescriptor> source = factory->FindControlDescriptor(L"template");
    const RCPtr<LControlDescriptor> clone = factory->CloneControlDescriptor(source, source->layout->Copy(), L"row");
    clone->layout->x.size.absolute += 1;
    EXPECT_EQ(std::tuple(source->layout->x.size.absolute, clone->layout->x.size.absolute), std::tuple(5, 6));
    EXPECT_EQ(clone->name, L"row");
    EXPECT_EQ(clone->skin, source->skin);
    EXPECT_EQ(clone->FindSubControl(L"child"), source->children[0]);
    EXPECT_EQ(source->Copy({})->name, L"template");
}

} // namespace
} // namespace Orn::Testing
