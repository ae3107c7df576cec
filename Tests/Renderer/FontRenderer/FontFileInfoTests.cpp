#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Renderer/FontRenderer/FontFileInfo.h"
#include "ornframework/Renderer/FontRenderer/FontNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Orn::Testing {
namespace {

std::string Words(std::initializer_list<size_t> words) {
    std::string bytes;
    for (const size_t word : words)
        bytes += {static_cast<char>(word >> 8), static_cast<char>(word)};
    return bytes;
}

struct Names {
    std::string family;
    std::string subfamily;
    size_t platform = 3;
    size_t language = 0x409;
};

/// A face that has nothing but names, for the position `offset` of its file.
std::string MakeFace(const std::vector<Names>& allNames, size_t offset = 0, const std::string& tag = "name") {
    std::string records;
    std::string texts;
    for (const Names& names : allNames) {
        for (const auto& [nameID, name] : {std::pair(1u, names.family), std::pair(2u, names.subfamily)}) {
            const size_t start = texts.size();
            for (const unsigned char character : name)
                texts += names.platform == 3 ? Words({character}) : std::string(1, character);
            records += Words({names.platform, 0, names.language, nameID, texts.size() - start, start});
        }
    }
    const std::string table = Words({0, 2 * allNames.size(), 6 + records.size()}) + records + texts;
    return Words({1, 0, 1, 0, 0, 0}) + tag + Words({0, 0, 0, offset + 28, 0, table.size()}) + table;
}

class FontFileInfoTest : public testing::Test {
protected:
    ~FontFileInfoTest() override { LFontFileInfo::ClearCatalog(); }

    static String PathFor(const String& family, int32_t style = 0) {
        return LFontFileInfo::GetFontFilePath(LFontFileInfo::GetFileID(LFont::GetFont(family, 10, FontStyles(style))));
    }

    /// The first letters of the files for regular, bold, italic and bold italic.
    String FilesFor(const String& family) const {
        String letters;
        for (const int32_t style : {0, 1, 2, 3})
            letters += PathFor(family, style)[folder.GetPath().GetLength() + 1];
        return letters;
    }

    LeakCheck leakCheck;
    TestGraphicsHost host;
    TemporaryFolder folder;
};

TEST_F(FontFileInfoTest, EachStyleGetsItsFaceOrTheNearestAndTheTrueRegularStays) {
    const std::pair<const wchar_t*, Names> files[] = {
        {L"a.ttf", {"Full", "Light"}},    {L"b.ttf", {"Full", "Regular"}},     {L"c.ttf", {"Full", "BOLD"}},
        {L"d.ttf", {"Full", "Italic"}},   {L"e.ttf", {"Full", "Bold Italic"}}, {L"f.ttf", {"Full", "Oblique"}},
        {L"g.ttf", {"Heavy", "Bold"}},    {L"h.ttf", {"Pair", "Book"}},        {L"i.ttf", {"Pair", "Bold Italic"}},
        {L"j.otf", {"Heavy", "Regular"}},
    };
    for (const auto& [name, names] : files)
        folder.Write(name, MakeFace({names}));
    LFontFileInfo::ScanFolder(folder.GetPath());

    EXPECT_EQ(FilesFor(L"Full"), L"bcde");
    EXPECT_EQ(FilesFor(L"Heavy"), L"gggg");
    EXPECT_EQ(FilesFor(L"Pair"), L"hiii");
    EXPECT_EQ(PathFor(L"Full", (FontStyle::Bold | FontStyle::Underline).GetMask()), folder.PathOf(L"c.ttf"));
    EXPECT_EQ(LFontFileInfo::GetFontFilePath(-1), L"");
    EXPECT_EQ(LFontFileInfo::GetFontFilePath(3 * 4), L"");
}

TEST_F(FontFileInfoTest, EnglishNamesOfBothPlatformsAndOfEveryFaceOfACollectionCount) {
    folder.Write(L"a.ttf", MakeFace({{"Mac", "Regular", 1, 0}, {"Deutsch", "Fett", 3, 0x407}, {"Win", "Bold"}}));
    const std::string first = MakeFace({{"One", "Regular"}}, 20);
    folder.Write(L"b.ttc", "ttcf" + Words({1, 0, 0, 2, 0, 20, 0, 20 + first.size()}) + first +
                               MakeFace({{"Two", "Regular"}}, 20 + first.size(), "NAME"));
    folder.Write(L"c.ttf", MakeFace({{"Nameless", "Regular"}}, 0, "glyf"));
    LFontFileInfo::ScanFolder(folder.GetPath());

    EXPECT_EQ(FilesFor(L"Mac") + FilesFor(L"Win") + FilesFor(L"One") + FilesFor(L"Two"), L"aaaaaaaabbbbbbbb");
    for (const wchar_t* const missing : {L"Deutsch", L"Nameless"}) {
        EXPECT_EQ(ThrownText<std::runtime_error>([&] { PathFor(missing); }),
                  R"(Runtime Error : Orn::LFontFileInfo::GetFileID : Renderer\FontRenderer\FontFileInfo : Line 469)");
    }

    folder.Write(L"d.ttf", MakeFace({{host.GetDefaultFont().faceName.ToNarrow().GetText(), "Regular"}}));
    LFontFileInfo::ScanFolder(folder.GetPath());
    EXPECT_EQ(FilesFor(L"Deutsch"), L"dddd");
}

TEST_F(FontFileInfoTest, DamagedFilesAreSkippedAndTheGoodOnesStillCatalogued) {
    LFontFileInfo::ScanFontFolder();
    const std::string real = ReadWholeFile(PathFor(L"Liberation Sans"));
    // Only the names count: a copy cut short behind them stands for the family as well as the whole file does.
    std::vector<String> withNames = {folder.Write(L"a.ttf", real)};
    for (const size_t length : {size_t{0}, size_t{7}, size_t{100}, real.size() / 2, real.size() - 16}) {
        const String cut =
            folder.Write(String::Format(L"cut%u.ttf", static_cast<uint32_t>(length)), real.substr(0, length));
        if (!ReadFontNames(cut).empty())
            withNames.push_back(cut);
    }
    EXPECT_GT(withNames.size(), 1u);
    std::string overlong = MakeFace({{"Overlong", "Regular"}}, 16);
    overlong.replace(4, 2, Words({2}));
    overlong.insert(12, "glyf" + Words({0, 0, 0x7FFF, 0, 0x7FFF, 0}));
    folder.Write(L"overlong.ttf", overlong);
    folder.Write(L"endless.ttc", "ttcf" + Words({1, 0, 0x4000, 1, 0, 0}));

    std::mt19937 random(1);
    const std::string sound = MakeFace({{"Mac", "Bold", 1, 0}, {"Win", "Bold"}});
    int skipped = 0;
    for (int i = 0; i < 200; ++i) {
        std::string damaged = sound;
        for (int change = 0; change < 3; ++change)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        skipped += ReadFontNames(folder.Write(String::Format(L"damaged%d.ttf", i), damaged)).empty();
    }
    EXPECT_GT(skipped, 50);
    const String last = folder.Write(L"z.ttf", MakeFace({{"Last", "Regular"}}));

    LFontFileInfo::ScanFolder(folder.GetPath());
    EXPECT_NE(std::ranges::find(withNames, PathFor(L"Liberation Sans")), withNames.end());
    EXPECT_EQ(FilesFor(L"Overlong"), L"oooo");
    EXPECT_EQ(PathFor(L"Last"), last);
    EXPECT_TRUE(ReadFontNames(folder.PathOf(L"missing.ttf")).empty());
}

} // namespace
} // namespace Orn::Testing
