// What a skin's parts make of its pictures, through the real reader and the real GDI+.

#include "ornframework/ControlBase/Skin/SkinPictures.h"

#include "Tests/ControlBase/Skin/SkinDocument.h"
#include "Tests/Support/Core/FailingAllocations.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/TestColors.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/ControlBase/Skin/SkinReader.h"
#include "ornframework/ControlBase/Skin/VisualPartDescriptor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace Orn::Testing {
namespace {

constexpr SizeI kCanvasSize(48, 48);
constexpr SizeI kLarge(2000, 2000);
constexpr uint64_t kLargeBytes = uint64_t{2000} * 2000 * 4;

// Four colours in quarters, the last half transparent, so that a tint and a piece both show.
std::vector<uint32_t> Quarters(const SizeI& size) {
    constexpr uint32_t kColors[2][2] = {{kRed, kGreen}, {kBlue, 0x80FFFF00}};
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            pixels.push_back(kColors[2 * y / size.height][2 * x / size.width]);
    return pixels;
}

std::string PartXml(const std::string& name, const std::string& attributes, const std::string& resizeType = "Stretch") {
    return "<Part Name='" + name + "' ResizeType='" + resizeType + "' " + attributes + "/>";
}

std::string PictureXml(const std::string& name, const std::string& more = {}) {
    return PartXml(name, "Width='0' Height='0' ImageFile='Large.png' ImageLocX='0' ImageLocY='0' " + more);
}

/// Colorizers of distinct colours, Tint0 to Tint<count - 1>, for a count up to 25.
std::string TintsXml(int count) {
    std::string xml;
    for (int i = 0; i < count; ++i) {
        char color[16];
        std::snprintf(color, sizeof color, "0x80%02X%02X00", i * 10, 255 - i * 10);
        xml += "<Colorizer Name='Tint" + std::to_string(i) + "' ColorType='SolidFill' Color='" + color + "'/>";
    }
    return xml;
}

struct SkinPicturesTest : testing::Test {
    SkinPicturesTest() { model.pictureFolder = folder.GetPath() + L'\\'; }

    void SaveLarge() { SavePng(*MakeBitmap(kLarge, Quarters(kLarge)), folder.PathOf(L"large.png")); }

    void Read(const std::string& content) {
        XmlParseError error;
        ASSERT_EQ(SkinReader(model).Read(Document(content), error), kOk);
    }

    RCPtr<LVisualPart> Part(const std::string& name) const {
        const RCPtr<LVisualPartDescriptor>& descriptor = FindByName(model.parts, String(name.c_str()));
        return descriptor ? descriptor->GetVisualPart() : nullptr;
    }

    // The part drawn alone over the whole canvas.
    std::vector<uint32_t> Drawn(const LVisualPart& part) {
        canvas.Clear();
        canvas.Draw([&](LRenderer& renderer) { part.Draw(renderer, SizeF(kCanvasSize)); });
        return canvas.GetPixels();
    }

    LeakCheck leaks;
    TestGraphicsHost host{TextMetrics::GdiPlus};
    TemporaryFolder folder;
    GdiCanvas canvas{kCanvasSize};
    SkinModel model;
};

TEST_F(SkinPicturesTest, PartsOfOnePictureAtOneTintShareOneCopyForAsLongAsOneHoldsIt) {
    SaveLarge();
    std::string xml = TintsXml(1);
    for (int i = 0; i < 20; ++i) {
        xml += PictureXml("Tinted" + std::to_string(i), "ColorizerName='Tint0'");
        xml += PictureXml("Plain" + std::to_string(i));
    }
    Read(xml);

    std::vector<RCPtr<LVisualPart>> tinted;
    std::set<intptr_t> images;
    for (int i = 0; i < 20; ++i) {
        tinted.push_back(Part("Tinted" + std::to_string(i)));
        images.insert(LBitmap::GetHandle(tinted.back()->GetBitmap()));
    }
    EXPECT_EQ(images.size(), 1u);
    EXPECT_EQ(model.pictures->GetHeldCount(), 1u);
    EXPECT_EQ(model.pictures->GetHeldBytes(), kLargeBytes);

    // The picture itself is held once more, by the parts that show it as it is.
    std::vector<RCPtr<LVisualPart>> plain;
    for (int i = 0; i < 20; ++i)
        plain.push_back(Part("Plain" + std::to_string(i)));
    EXPECT_EQ(model.pictures->GetHeldCount(), 2u);
    EXPECT_EQ(model.pictures->GetHeldBytes(), 2 * kLargeBytes);
    EXPECT_EQ(plain[0]->GetSize(), kLarge);
    EXPECT_EQ(tinted[0]->GetSize(), kLarge);

    tinted.resize(1);
    plain.clear();
    EXPECT_EQ(model.pictures->GetHeldBytes(), kLargeBytes);
    tinted.clear();
    EXPECT_EQ(model.pictures->GetHeldCount(), 0u);
    EXPECT_EQ(model.pictures->GetHeldBytes(), 0u);
}

TEST_F(SkinPicturesTest, WhatWouldGoBeyondTheBudgetShowsNothingAndTheRestShowsAsItDid) {
    SaveLarge();
    constexpr int kTints = 20;
    std::string xml = TintsXml(kTints) + "<Colorizer Name='Even' ColorType='LinearGradient' Color='0xFF00FF00' "
                                         "GradientEndColor='0xFF00FF00' GradientStartX='0' GradientStartY='0' "
                                         "GradientEndX='1' GradientEndY='1'/>";
    for (int i = 0; i < kTints; ++i)
        xml += PictureXml("Tinted" + std::to_string(i), "ColorizerName='Tint" + std::to_string(i) + "'");
    // A fill that a few bytes ask for, of 9,000 by 9,000 pixels.
    xml += PartXml("HugeFill", "Width='9000' Height='9000' ColorizerName='Even'");
    xml += PartXml("SmallFill", "Width='10' Height='10' ColorizerName='Even'");
    Read(xml);

    // Each copy is made while its picture is held too, so the last one to fit leaves room for one picture more.
    const uint64_t kShown = LSkinPictures::kBudgetBytes / kLargeBytes - 1;
    std::vector<RCPtr<LVisualPart>> parts;
    for (int i = 0; i < kTints; ++i) {
        SCOPED_TRACE(i);
        parts.push_back(Part("Tinted" + std::to_string(i)));
        const std::vector<uint32_t> pixels = Drawn(*parts.back());
        const uint32_t topLeft = parts.back()->GetColorAtPoint(0, 0);
        if (static_cast<uint64_t>(i) < kShown) {
            EXPECT_EQ(parts.back()->GetSize(), kLarge);
            EXPECT_EQ(pixels[0], topLeft);
            EXPECT_NE(topLeft, kRed); // Tinted.
            EXPECT_FALSE(IsTransparent(topLeft));
        } else {
            EXPECT_EQ(pixels, std::vector<uint32_t>(pixels.size(), 0));
            EXPECT_TRUE(IsTransparent(topLeft));
        }
        EXPECT_LE(model.pictures->GetHeldBytes(), LSkinPictures::kBudgetBytes);
    }
    EXPECT_EQ(model.pictures->GetHeldCount(), kShown);

    // The huge fill is refused before a pixel is made; it keeps its size and shows nothing.
    RCPtr<LVisualPart> huge = Part("HugeFill");
    EXPECT_EQ(huge->GetSize(), SizeI(9000, 9000));
    EXPECT_EQ(Drawn(*huge), std::vector<uint32_t>(kCanvasSize.width * kCanvasSize.height, 0));
    EXPECT_EQ(huge->GetBitmap()->GetImage(), nullptr);
    huge = nullptr;

    // Room that comes free is used again: the first refused copy is made once it fits.
    parts.resize(kShown - 2);
    const RCPtr<LVisualPart> again = Part("Tinted" + std::to_string(kShown));
    EXPECT_NE(again->GetBitmap()->GetImage(), nullptr);
    EXPECT_EQ(Drawn(*Part("SmallFill"))[0], kGreen);
    EXPECT_EQ(Part("HugeFill")->GetBitmap()->GetImage(), nullptr);
    EXPECT_LE(model.pictures->GetHeldBytes(), LSkinPictures::kBudgetBytes);
}

TEST_F(SkinPicturesTest, WhileControlsAreBuiltAPictureIsDecodedOnceForAllItsTintsAndGivesWayToOthers) {
    const String atlas = folder.PathOf(L"atlas.png");
    SavePng(*MakeBitmap({12, 12}, Quarters({12, 12})), atlas);
    SavePng(*MakeBitmap({12, 12}, Quarters({12, 12})), folder.PathOf(L"other.png"));
    const auto whole = [](const std::string& file, const std::string& tint) {
        return "Width='0' Height='0' ImageFile='" + file + "' ImageLocX='0' ImageLocY='0' " + tint;
    };
    Read(TintsXml(3) + PartXml("A", whole("atlas.png", "ColorizerName='Tint0'")) +
         PartXml("B", whole("atlas.png", "ColorizerName='Tint1'")) +
         PartXml("C", whole("atlas.png", "ColorizerName='Tint2'")) + PartXml("Other", whole("other.png", "")));
    constexpr uint64_t kPictureBytes = 12 * 12 * 4;
    model.pictures = MakeRC<LSkinPictures>(3 * kPictureBytes);
    for (const auto& [name, descriptor] : model.parts)
        descriptor->pictures = model.pictures;

    std::vector<RCPtr<LVisualPart>> parts;
    {
        const LSkinPictures::BuildingScope building(model.pictures);
        parts.push_back(Part("A"));
        // Gone from the disk, the picture is still there for the next tint.
        ASSERT_EQ(_wremove(atlas.GetText()), 0);
        parts.push_back(Part("B"));
        EXPECT_NE(parts.back()->GetBitmap()->GetImage(), nullptr);
        EXPECT_EQ(model.pictures->GetHeldCount(), 3u);
        EXPECT_EQ(model.pictures->GetHeldBytes(), 3 * kPictureBytes);
        // The budget is spent, but the picture that was kept for building makes room.
        parts.push_back(Part("Other"));
        EXPECT_NE(parts.back()->GetBitmap()->GetImage(), nullptr);
        EXPECT_EQ(model.pictures->GetHeldBytes(), 3 * kPictureBytes);
    }
    // Once building is over, nothing keeps the picture.
    parts.clear();
    EXPECT_EQ(model.pictures->GetHeldCount(), 0u);
    EXPECT_EQ(Part("C")->GetBitmap()->GetImage(), nullptr);
}

// The descriptor's part as the plain route makes it: its own cut of the cached picture, tinted for itself.
RCPtr<LVisualPart> PlainPart(const LVisualPartDescriptor& descriptor) {
    const auto cut = [](const ImageSource& source) -> RCPtr<LBitmap> {
        if (source.path.IsEmpty())
            return nullptr;
        const RectI& rect = source.rect;
        return LBitmap::LoadCached(source.path)->CreateSubBitmap(rect.x, rect.y, rect.width, rect.height);
    };
    const RCPtr<LBitmap> bitmap = cut(descriptor.image);
    const RCPtr<LBitmap> mask = cut(descriptor.mask);
    if (bitmap) {
        return LVisualPart::Create(descriptor.name, bitmap, descriptor.resizeType, descriptor.colorizer,
                                   descriptor.alphaModifier, mask);
    }
    return MakeRC<LVisualPart>(descriptor.name, nullptr, descriptor.resizeType, descriptor.colorizer, descriptor.size,
                               descriptor.alphaModifier, mask);
}

TEST_F(SkinPicturesTest, SharedCopiesShowThePixelsOfCopiesOfTheirOwn) {
    SavePng(*MakeBitmap({12, 12}, Quarters({12, 12})), folder.PathOf(L"atlas.png"));
    // The whole picture, pieces inside it, one that reaches beyond it and one beside it.
    const RectI kPieces[] = {{0, 0, 0, 0}, {2, 2, 8, 8}, {0, 0, 4, 4}, {6, 6, 12, 12}, {20, 20, 4, 4}};
    const std::string kTints[] = {"", "ColorizerName='Paper'", "ColorizerName='Paper' ColorizerAlphaMod='0.5'",
                                  "ColorizerName='Half'", "ColorizerName='Even'"};
    const std::string kResizeTypes[] = {"Stretch", "Tile", "Center"};
    std::string xml = "<Colorizer Name='Paper' ColorType='SolidFill' Color='0xFFFFFF'/>"
                      "<Colorizer Name='Half' ColorType='SolidFill' Color='0x80FF0000'/>"
                      "<Colorizer Name='Even' ColorType='RadialGradient' Color='0x400000FF' "
                      "GradientEndColor='0x400000FF' GradientStartX='0' GradientStartY='0' GradientEndX='1' "
                      "GradientEndY='1'/>";
    std::mt19937 random(28);
    constexpr int kParts = 120;
    // What each part is drawn from, as the skin says it.
    std::vector<std::string> sources;
    for (int i = 0; i < kParts; ++i) {
        const RectI& piece = kPieces[random() % std::size(kPieces)];
        const std::string& tint = kTints[random() % std::size(kTints)];
        const auto at = [&piece](const std::string& prefix) {
            return "Width='" + std::to_string(piece.width) + "' Height='" + std::to_string(piece.height) + "' " +
                   prefix + "X='" + std::to_string(piece.x) + "' " + prefix + "Y='" + std::to_string(piece.y) + "' ";
        };
        // A piece of the picture, a tinted mask, or a fill.
        std::string source;
        switch (tint.empty() ? 0 : random() % 3) {
        case 0:
            source = at("ImageLoc") + "ImageFile='Atlas.png' ";
            break;
        case 1:
            source = at("MaskLoc") + "ColorizerMaskFile='atlas.png' ";
            break;
        default:
            source =
                "Width='" + std::to_string(1 + random() % 4) + "' Height='" + std::to_string(1 + random() % 4) + "' ";
        }
        sources.push_back(source + tint);
        xml += PartXml("P" + std::to_string(i), source + tint, kResizeTypes[random() % std::size(kResizeTypes)]);
    }
    Read(xml);

    std::vector<RCPtr<LVisualPart>> held;
    std::map<std::string, intptr_t> images;
    for (int i = 0; i < kParts; ++i) {
        SCOPED_TRACE(sources[i]);
        const RCPtr<LVisualPartDescriptor>& descriptor =
            FindByName(model.parts, String(("P" + std::to_string(i)).c_str()));
        ASSERT_TRUE(descriptor);
        held.push_back(descriptor->GetVisualPart());
        const LVisualPart& part = *held.back();
        const RCPtr<LVisualPart> plain = PlainPart(*descriptor);
        ASSERT_EQ(part.GetSize(), plain->GetSize());
        EXPECT_EQ(Drawn(part), Drawn(*plain));
        for (const PointI point : {PointI(0, 0), PointI(3, 5), PointI(7, 7), PointI(11, 2)})
            EXPECT_EQ(part.GetColorAtPoint(point.x, point.y), plain->GetColorAtPoint(point.x, point.y));
        if (part.GetBitmap() && part.GetBitmap()->GetImage()) {
            const intptr_t image = LBitmap::GetHandle(part.GetBitmap());
            EXPECT_EQ(images.try_emplace(sources[i], image).first->second, image);
        }
    }
    EXPECT_GT(images.size(), 10u);
}

// What building a part raises, by its kind; "" for nothing.
template <class Build> std::string RaisedBy(Build build) {
    try {
        build();
    } catch (const std::domain_error&) {
        return "Domain Error";
    } catch (const std::runtime_error&) {
        return "Runtime Error";
    }
    return "";
}

TEST_F(SkinPicturesTest, RaisesWhereThePlainRouteDoes) {
    SavePng(*MakeBitmap({12, 12}, Quarters({12, 12})), folder.PathOf(L"atlas.png"));
    const struct {
        const char* attributes;
        const char* raised;
    } cases[] = {
        {"Width='4' Height='4' ImageFile='atlas.png' ImageLocX='0' ImageLocY='0' ColorizerName='Fading' "
         "ColorizerMaskFile='atlas.png' MaskLocX='0' MaskLocY='0'",
         "Domain Error"},
        {"Width='4' Height='4' ImageFile='atlas.png' ImageLocX='0' ImageLocY='0' ColorizerName='Fading'",
         "Domain Error"},
        {"Width='4' Height='4' ImageFile='missing.png' ImageLocX='0' ImageLocY='0' ColorizerName='Fading'", ""},
        {"Width='4' Height='4' ColorizerName='Fading'", "Domain Error"},
        {"Width='0' Height='4' ColorizerName='Even'", "Runtime Error"},
    };
    std::string xml = "<Colorizer Name='Fading' ColorType='LinearGradient' Color='0xFF0000FF' "
                      "GradientEndColor='0xFFFF0000' GradientStartX='0' GradientStartY='0' GradientEndX='1' "
                      "GradientEndY='1'/>"
                      "<Colorizer Name='Even' ColorType='LinearGradient' Color='0xFF0000FF' "
                      "GradientEndColor='0xFF0000FF' GradientStartX='0' GradientStartY='0' GradientEndX='1' "
                      "GradientEndY='1'/>";
    for (size_t i = 0; i < std::size(cases); ++i)
        xml += PartXml("P" + std::to_string(i), cases[i].attributes);
    Read(xml);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        const RCPtr<LVisualPartDescriptor>& descriptor =
            FindByName(model.parts, String(("P" + std::to_string(i)).c_str()));
        EXPECT_EQ(RaisedBy([&] { descriptor->GetVisualPart(); }), cases[i].raised);
        EXPECT_EQ(RaisedBy([&] { PlainPart(*descriptor); }), cases[i].raised);
    }
    EXPECT_EQ(model.pictures->GetHeldCount(), 0u);
}

TEST_F(SkinPicturesTest, RunningOutOfMemoryLeavesTheCountsWhole) {
    SavePng(*MakeBitmap({12, 12}, Quarters({12, 12})), folder.PathOf(L"atlas.png"));
    Read(TintsXml(1) +
         PartXml("A", "Width='4' Height='4' ImageFile='atlas.png' ImageLocX='2' ImageLocY='2' "
                      "ColorizerName='Tint0'") +
         PartXml("B", "Width='4' Height='4' ImageFile='atlas.png' ImageLocX='2' ImageLocY='2' ColorizerName='Tint0'") +
         PartXml("C", "Width='0' Height='0' ImageFile='atlas.png' ImageLocX='0' ImageLocY='0'"));
    constexpr uint64_t kPieceBytes = 4 * 4 * 4;
    constexpr uint64_t kPictureBytes = 12 * 12 * 4;
    bool completed = false;
    for (uint64_t first = 0; !completed; ++first) {
        SCOPED_TRACE(first);
        std::vector<RCPtr<LVisualPart>> parts;
        try {
            const FailingAllocations failing(first);
            for (const char* name : {"A", "B", "C"})
                parts.push_back(Part(name));
            completed = true;
        } catch (const std::bad_alloc&) {
        }
        uint64_t expected = 0;
        if (parts.size() >= 1)
            expected += kPieceBytes;
        if (parts.size() == 3)
            expected += kPictureBytes;
        EXPECT_EQ(model.pictures->GetHeldBytes(), expected);
        parts.clear();
        EXPECT_EQ(model.pictures->GetHeldBytes(), 0u);
        EXPECT_EQ(model.pictures->GetHeldCount(), 0u);
    }
    EXPECT_EQ(Drawn(*Part("A"))[0], Drawn(*Part("B"))[0]);
}

} // namespace
} // namespace Orn::Testing
