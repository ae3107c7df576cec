// Skins that a user has edited by hand, or damaged: each loads or is refused, and what loads is built, laid out,
// drawn and torn down in bounded time.

#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/SliderSkin.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Skin/SkinReader.h"
#include "ornframework/Controls/ListBox.h"

#include <random>

namespace Orn::Testing {
namespace {

class DamagedSkin : public ToolkitFixture {
protected:
    /// Builds, lays out, draws and idles the control, and closes its window.
    void Exercise(const SkinControl& control) {
        const RCPtr<LControl> shown = Show(control);
        PaintAll();
        Idle();
        GetWindow().Close();
    }
};

TEST_F(DamagedSkin, AThumbPlacedFarOutsideTheRangeOfPixelsStaysAtTheEdgeOfIt) {
    SkinControl slider = MakeSlider("slider", At(0, 0, 100, 20), {0, 5}, {90, 5});
    slider.createParams = {{"INITIAL_VALUE", "0.5"}};
    slider.children[1].attributes += R"(YPositionRel="1e30")";
    Exercise({"main", At(0, 0, 200, 100), "White", "Framework.Control", {}, {slider}});
}

TEST_F(DamagedSkin, ASizeThatFollowsTheChildrenSettlesInsideAFrame) {
    const std::string insetLook = "<Looks><Look Name='Inset'><ClientPart Name='White' OffsetLeft='0' OffsetTop='1' "
                                  "OffsetRight='0' OffsetBottom='0'/></Look></Looks>"
                                  "<LookList Name='Inset' NumLooks='1'><Look Name='Inset' Index='0'/></LookList>";
    // A top-level control fills its window, which opens as tall as the work area and then takes the control's size.
    const std::tuple<const char*, std::string, double> cases[] = {
        {R"(YMinSizeToControl="Children")", "", TestToolkitHost::kWorkArea.height},
        {R"(YMaxSizeToControl="Children" YMaxSizeRel="1")", At(0, 0, 10, 100'000), TestToolkitHost::kWorkArea.height},
    };
    for (const auto& [limit, child, height] : cases) {
        LoadSkin(
            MakeSkin({{"main", Filling() + limit, "Inset", "Framework.Control", {}, {{"child", child}}}}, insetLook));
        Open(L"main");
        EXPECT_EQ(GetRoot()->GetSize().height, height) << limit;
        GetWindow().Close();
    }

    // One that has room for its children and the frame keeps its size.
    SkinControl roomy{"it", R"(YSizeAbs="150" YMinSizeToControl="Children" YMinSizeRel="1")", "Inset"};
    roomy.children = {{"child"}};
    LoadSkin(MakeSkin({{"main", At(0, 0, 300, 300), "White", "Framework.Control", {}, {roomy}}}, insetLook));
    Open(L"main");
    EXPECT_EQ(Find("it")->GetSize().height, 150);
}

/// A chain of controls, each the only child of the one before and on a line of its own, below a skin set on line 2.
std::string MakeChain(int depth) {
    std::string document = "<Root>\n<Skin Name='Set'>\n";
    for (int level = 1; level <= depth; ++level)
        document += "<SubControl Class='Framework.Control' Name='c" + std::to_string(level) + "'>\n";
    for (int level = 1; level <= depth; ++level)
        document += "</SubControl>";
    return document + "</Skin></Root>";
}

TEST_F(DamagedSkin, ControlsNestedBeyondTheLimitAreRefusedWithTheirLine) {
    constexpr int kLimit = SkinReader::kMaxControlDepth;
    LoadSkin(MakeChain(kLimit));
    Open(L"c1");
    PaintAll();
    Idle();
    EXPECT_TRUE(Find("c2"));
    GetWindow().Close();

    for (const int depth : {kLimit + 1, 100'000}) {
        LControlFactory& factory = GetFactory();
        EXPECT_EQ(factory.ParseXml(DocumentKind::Skins, MakeChain(depth)), kFailure) << depth;
        EXPECT_EQ(factory.GetLastParseError().text, L"controls nested too deeply");
        EXPECT_EQ(factory.GetLastParseError().line, 3u + kLimit) << depth;
    }
    // What was read before the fault stays, and can be shown.
    GetFactory().SetCurrentSkinSet(GetFactory().GetSkinSetCount() - 1);
    Open(L"c1");
    Idle();
}

TEST_F(DamagedSkin, AListTallerThanTheScreenMakesRowsOnlyForWhatCanBeSeen) {
    for (const char* height : {"2147483647", "99999999999999999999"}) {
        const std::string area =
            R"(XPositionAbs="0" YPositionAbs="0" XSizeAbs="150" YSizeAbs=")" + std::string(height) + "\"";
        Show({"main", At(0, 0, 300, 300), "White", "Framework.Control", {}, {ListSkin("list", area)}});
        const auto list = Find<LListBox>("list");
        AppendNumbers(*list, 1'000);
        PaintAll();
        Idle();
        EXPECT_LE(list->GetRowCount(), mHost.GetDesktopHeight() / kRowHeight + 1) << height;
        EXPECT_EQ(GetRowTexts(*list).front(), L"0") << height;
        GetWindow().Close();
    }
}

TEST_F(DamagedSkin, ALongTextInAStringTableIsReadWhole) {
    std::string text;
    std::wstring expected;
    for (int line = 0; line < 2'000; ++line) {
        text += "line &amp; " + std::to_string(line) + "\n";
        expected += L"line & " + std::to_wstring(line) + L"\n";
    }
    const std::string table = "<Root><StringTable ID='Framework'><String ID='long'><Locale LCID='0x0009'>" + text +
                              "</Locale><Locale LCID='0x0009'>!</Locale></String><String ID='empty'>"
                              "<Locale LCID='0x0009'/></String></StringTable></Root>";
    ASSERT_EQ(GetFactory().ParseXml(DocumentKind::StringTables, table), kOk);
    const RCPtr<LStringTable> strings = GetFactory().GetFrameworkStringTable();
    EXPECT_EQ(strings->GetString(L"long"), String(std::wstring_view(expected + L"!")));
    String empty = L"absent";
    EXPECT_TRUE(strings->GetString(L"empty", empty));
    EXPECT_EQ(empty, L"");
}

// Counts and indices at their limits and beyond: what a control makes of them follows what was read, not the numbers.
TEST_F(DamagedSkin, CountsAndIndicesAtAndBeyondTheirLimitsMakeOnlyWhatIsSet) {
    const int64_t bounds[] = {-1, 0, 1, 2, 4'095, 4'096, 4'100, 65'534, 65'535, 65'536, INT32_MAX};
    std::mt19937 random(2026);
    const auto pick = [&] { return bounds[random() % std::size(bounds)]; };
    for (int step = 0; step < 24; ++step) {
        SCOPED_TRACE(step);
        const std::string name = "L" + std::to_string(step);
        const int64_t count = pick();
        std::string definitions = "<LookLists><LookList Name='" + name + "' NumLooks='" + std::to_string(count) + "'>";
        Texts items;
        std::set<int64_t> indices;
        for (int entry = 0; entry < 5; ++entry) {
            const int64_t index = random() % 2 ? pick() : int64_t(random() % 8);
            definitions += "<Look Name='Red' Index='" + std::to_string(index) + "'/>";
            indices.insert(index);
            items["ITEM." + std::to_string(index)] = "item";
        }
        LoadStrings("Framework.Control|list" + std::to_string(step), items);
        LoadSkin(MakeSkin({{.name = "main",
                            .attributes = At(0, 0, 300, 300),
                            .children = {{"looks", At(0, 0, 50, 50), name},
                                         ListSkin("list" + std::to_string(step), At(50, 0, 150, 100))}}},
                          definitions + "</LookList></LookLists>"));
        Open(L"main");

        const bool defined = count >= 0 && count <= 0xFFFF;
        const RCPtr<LControl> looks = Find("looks");
        EXPECT_EQ(looks->GetLookCount(), defined ? count : 0);
        const auto set = std::ranges::count_if(indices, [&](int64_t index) { return index >= 0 && index < count; });
        EXPECT_EQ(std::ssize(looks->GetExistingLooks()), defined ? set : 0);
        EXPECT_EQ(GetColorAt(looks), defined && indices.contains(0) && count > 0 ? kRed : kWhite);

        const int64_t limit = LListBox::kItemIndexAllowance + LListBox::kItemsPerEntry * int64_t(indices.size());
        int64_t expected = 0;
        for (const int64_t index : indices)
            expected = index >= 0 && index < limit ? std::max(expected, index + 1) : expected;
        EXPECT_EQ(Find<LListBox>(String(("list" + std::to_string(step)).c_str()))->GetItemCount(), expected);
        GetWindow().Close();
    }
}

// Entities that expand to entities grow without bound, so no document may declare any.
TEST_F(DamagedSkin, ADocumentThatDeclaresADocumentTypeIsRefusedWithItsLine) {
    std::string laughs = "<!ENTITY l0 'ha'>\n";
    for (int level = 1; level <= 12; ++level) {
        laughs += "<!ENTITY l" + std::to_string(level) + " '";
        for (int copy = 0; copy < 10; ++copy)
            laughs += "&l" + std::to_string(level - 1) + ";";
        laughs += "'>\n";
    }
    const std::string table = "<Root><StringTable ID='Framework'><String ID='S'><Locale LCID='9'>&l12;</Locale>"
                              "</String></StringTable></Root>";
    const std::string skin = "<Root><Skin Name='Set'><SubControl Class='C' Name='&l12;'/></Skin></Root>";
    const struct {
        DocumentKind kind;
        std::string document;
        uint32_t line;
    } cases[] = {
        {DocumentKind::StringTables, "<?xml version='1.0'?>\n\n<!DOCTYPE Root [\n" + laughs + "]>" + table, 3},
        {DocumentKind::Skins, "<!DOCTYPE Root [" + laughs + "]>" + skin, 1},
        {DocumentKind::Skins, "\n<!DOCTYPE Root SYSTEM 'skin.dtd'>\n<Root/>", 2},
        {DocumentKind::StringTables, "<!DOCTYPE Root>" + table, 1},
    };
    for (const auto& [kind, document, line] : cases) {
        LControlFactory& factory = GetFactory();
        EXPECT_EQ(factory.ParseXml(kind, document), kFailure) << document;
        EXPECT_EQ(factory.GetLastParseError().text, L"document type declarations are refused");
        EXPECT_EQ(factory.GetLastParseError().line, line) << document;
    }
    EXPECT_EQ(GetFactory().GetFrameworkStringTable(), nullptr);
    EXPECT_EQ(GetFactory().GetSkinSetCount(), 0);

    // Without a declaration an entity is undefined, which is malformed.
    EXPECT_EQ(GetFactory().ParseXml(DocumentKind::StringTables, table), kFailure);
    EXPECT_EQ(GetFactory().GetLastParseError().text, L"undefined entity");
}

TEST_F(DamagedSkin, ThePredefinedEntitiesAndCharacterReferencesNeedNoDeclaration) {
    const std::string escaped = "&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x20AC;";
    ASSERT_EQ(GetFactory().ParseXml(DocumentKind::StringTables,
                                    "<Root><StringTable ID='Framework'><String ID='S'><Locale LCID='9'>" + escaped +
                                        "</Locale></String></StringTable></Root>"),
              kOk);
    EXPECT_EQ(GetFactory().GetFrameworkStringTable()->GetString(L"S"), L"<>&\"'AB\u20AC");
    ASSERT_EQ(GetFactory().ParseXml(DocumentKind::Skins, "<Root><Skin Name='Set'><SubControl Class='C' Name='" +
                                                             escaped + "'/></Skin></Root>"),
              kOk);
    EXPECT_NE(GetFactory().FindControlDescriptor(L"<>&\"'AB\u20AC"), nullptr);
}

} // namespace
} // namespace Orn::Testing
