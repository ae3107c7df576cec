// Long seeded streams of damaged copies of the gallery's skin and string tables, and of pictures that a skin names:
// each loads or is refused, and whatever loads is built, laid out, drawn, idled and torn down in bounded time.

#include "Tests/Support/Application/Soak.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/Controls/Dialog.h"
#include "ornframework/System/Resource.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orn::Testing {
namespace {

/// A few seconds, for every run of the tests.
constexpr int32_t kShortRun = 8;
constexpr int32_t kMostChanges = 4;
/// The longest piece that a change removes or copies; the longest that it repeats, and the most copies of it.
constexpr int32_t kLongestPiece = 400;
constexpr size_t kLongestRepeatedPiece = 80;
constexpr int32_t kMostRepeats = 2'000;
constexpr int32_t kIdlePasses = 3;
/// One step in this many damages a string table instead of the skin.
constexpr int32_t kStringTableStepsOneIn = 3;
/// The top-level controls of the gallery's skin.
constexpr std::initializer_list<const wchar_t*> kGalleryControls = {L"mainControl", L"dialog"};

/// What a change does to a document or a picture. The first kinds know the input's format, the others do not.
enum class ChangeKind : int32_t { ReplaceValue, AddPlacement, ChangeLength, Cut, Delete, Copy, Repeat, ChangeByte };

/// The values that a changed byte takes, both included.
struct ByteRange {
    int32_t first;
    int32_t last;
};
/// A changed byte of a document is printable, so that the damage stays readable in a report.
constexpr ByteRange kPrintable{0x20, 0x7E};
constexpr ByteRange kAnyByte{0, 0xFF};

/// Damage of a few changes at a time, each of a kind drawn from a list; a kind listed twice is drawn twice as often.
class Damage {
public:
    Damage(uint32_t seed, std::vector<ChangeKind> kinds, ByteRange changedBytes)
        : mRandom(seed), mKinds(std::move(kinds)), mChangedBytes(changedBytes) {}
    virtual ~Damage() = default;

    std::string Apply(std::string input) {
        const int32_t changes = mRandom.Between(1, kMostChanges);
        for (int32_t change = 0; change < changes && !input.empty(); ++change)
            Change(input);
        return input;
    }

protected:
    /// Makes a change of a kind that knows the format, at `at` or after it.
    virtual void ChangeFormat(ChangeKind kind, std::string& input, size_t at) = 0;

    SoakRandom& GetRandom() { return mRandom; }

private:
    void Change(std::string& input) {
        const size_t at = mRandom.Below(input.size());
        const size_t length = std::min<size_t>(mRandom.Between(1, kLongestPiece), input.size() - at);
        switch (const ChangeKind kind = mKinds[mRandom.Below(mKinds.size())]) {
        case ChangeKind::Cut:
            return input.resize(at);
        case ChangeKind::Delete:
            return void(input.erase(at, length));
        case ChangeKind::Copy:
            return void(input.insert(mRandom.Below(input.size()), input.substr(at, length)));
        case ChangeKind::Repeat: {
            std::string repeated;
            for (int32_t copy = mRandom.Between(2, kMostRepeats); copy > 0; --copy)
                repeated += input.substr(at, std::min(length, kLongestRepeatedPiece));
            return void(input.insert(at, repeated));
        }
        case ChangeKind::ChangeByte:
            input[at] = static_cast<char>(mRandom.Between(mChangedBytes.first, mChangedBytes.last));
            return;
        default:
            return ChangeFormat(kind, input, at);
        }
    }

    SoakRandom mRandom;
    std::vector<ChangeKind> mKinds;
    ByteRange mChangedBytes;
};

/// What the stream puts into an attribute: the bounds of numbers, and names that mean something to the layout.
// clang-format off
const char* const kValues[] = {
    "0", "-0", "-1", "1", "0.5", "1e-30", "1e30", "-1e30", "65535", "2147483647", "-2147483648",
    "99999999999999999999", "0xFFFFFFFF", "NaN", "inf", "1.#INF", "", "x",
    "Children", "Self", "Parent", "Client", "Expand", "Wrap", "True", "thumbEnd", "templateItem",
};
// clang-format on

/// Placement attributes, which a control may lack and then takes from the stream.
const char* const kPlacements[] = {
    "XPositionRel",      "YPositionRel",   "XPositionAbs",      "YPositionAbs",       "XSizeRel",
    "YSizeRel",          "XSizeAbs",       "YSizeAbs",          "XPositionToControl", "YPositionToControl",
    "XSizeToControl",    "YSizeToControl", "XMinSizeToControl", "YMinSizeToControl",  "XMaxSizeToControl",
    "YMaxSizeToControl", "XMinSizeRel",    "YMinSizeAbs",       "XMaxSizeAbs",        "XPlacementAnchor",
    "YPlacementAnchor",  "XIsDocked",      "ClipToParent",      "TextOverflowXType",  "TextOverflowYType",
};

std::string LoadBuiltIn(const wchar_t* name) {
    return std::string(FindBuiltInText(L"OrnXML", name));
}

/// A changed byte, the commonest damage, is drawn twice as often as each other kind.
class DocumentDamage final : public Damage {
public:
    explicit DocumentDamage(uint32_t seed)
        : Damage(seed,
                 {ChangeKind::ReplaceValue, ChangeKind::AddPlacement, ChangeKind::Delete, ChangeKind::Copy,
                  ChangeKind::Repeat, ChangeKind::ChangeByte, ChangeKind::ChangeByte},
                 kPrintable) {}

private:
    void ChangeFormat(ChangeKind kind, std::string& document, size_t at) override {
        if (kind == ChangeKind::ReplaceValue)
            ReplaceValue(document, at);
        else if (kind == ChangeKind::AddPlacement)
            AddPlacement(document, at);
    }

    // The value of the next attribute after `at`.
    void ReplaceValue(std::string& document, size_t at) {
        constexpr std::string_view kValueStart = "=\"";
        const size_t start = document.find(kValueStart, at);
        const size_t valueStart = start == std::string::npos ? start : start + kValueStart.size();
        const size_t end = start == std::string::npos ? start : document.find('"', valueStart);
        if (end != std::string::npos)
            document.replace(valueStart, end - valueStart, GetRandom().Pick(kValues));
    }

    // To the next control after `at`.
    void AddPlacement(std::string& document, size_t at) {
        constexpr std::string_view kControl = "<SubControl ";
        const size_t start = document.find(kControl, at);
        if (start != std::string::npos)
            document.insert(start + kControl.size(),
                            std::string(GetRandom().Pick(kPlacements)) + "=\"" + GetRandom().Pick(kValues) + "\" ");
    }
};

/// Builds the named top-level controls of the current skin set in windows, draws and idles them, runs `whileShown`,
/// closes them, and answers how many there were. A class that a damaged document names but nobody registered raises,
/// as it would in the program.
int32_t Exercise(
    TestToolkitHost& host, std::initializer_list<const wchar_t*> names,
    const std::function<void()>& whileShown = [] {}) {
    int32_t built = 0;
    for (const wchar_t* name : names) {
        try {
            const RCPtr<LControl> control = host.GetControlFactory().CreateControlByName(name, nullptr);
            if (!control)
                continue;
            FakeWindow& window = host.OpenWindow(control);
            window.Paint();
            for (int32_t pass = 0; pass < kIdlePasses; ++pass)
                host.ProcessIdle(true);
            whileShown();
            window.Close();
            ++built;
        } catch (const std::runtime_error&) {
        }
    }
    return built;
}

void Load(LControlFactory& factory, DocumentKind kind, const std::string& document) {
    factory.RegisterControlClass(L"Test.Dialog", &LControl::Create<LDialog>);
    factory.ParseXml(kind, document);
}

TEST(DamagedSkinSoak, EveryDamagedDocumentLoadsOrIsRefusedAndWhatLoadsIsBuiltAndTornDown) {
    const LeakCheck leakCheck({"Orn::LFont"});
    const uint32_t seed = GetSoakSeed();
    const std::string skins = LoadBuiltIn(L"::APP_SKINS");
    const std::string strings[] = {LoadBuiltIn(L"::APP_STRINGS"), LoadBuiltIn(L"::FRAMEWORK_STRINGS")};
    ASSERT_FALSE(skins.empty());
    DocumentDamage damage(seed);
    SoakRandom random(seed);
    HangWatch watch(seed);

    {
        TestToolkitHost host;
        Load(host.GetControlFactory(), DocumentKind::Skins, skins);
        ASSERT_EQ(Exercise(host, kGalleryControls), 2) << "The intact skin must build";
    }

    const int32_t steps = GetSoakSteps(kShortRun);
    int32_t built = 0;
    for (int32_t step = 1; step <= steps; ++step) {
        watch.Reached(step);
        TestToolkitHost host;
        LControlFactory& factory = host.GetControlFactory();
        if (random.OneIn(kStringTableStepsOneIn)) {
            Load(factory, DocumentKind::StringTables, damage.Apply(random.Pick(strings)));
            ASSERT_EQ(factory.ParseXml(DocumentKind::Skins, skins), kOk);
        } else {
            Load(factory, DocumentKind::Skins, damage.Apply(skins));
        }
        if (factory.GetSkinSetCount() == 0)
            continue;
        factory.SetCurrentSkinSet(factory.GetSkinSetCount() - 1);
        built += Exercise(host, kGalleryControls);
        ASSERT_FALSE(HasFatalFailure()) << "at step " << step << " of ORN_SOAK_SEED=" << seed;
    }
    testing::Test::RecordProperty("built", built);
}

/// The bounds of numbers, and where a size or an offset turns negative.
constexpr uint32_t kLengthBounds[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x1'0000, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFF};
/// How far a length is moved from the old one or from the file's size, either way.
constexpr int32_t kLengthMove = 16;
constexpr int32_t kBitsInLength = 32;

/// The new value of a changed length.
enum class LengthChange : int32_t { Bound, NearOld, NearFileSize, OneBitFlipped, Any };
constexpr int32_t kLastLengthChange = static_cast<int32_t>(LengthChange::Any);

/// A changed byte, the commonest damage, is drawn twice as often as each other kind.
class PictureDamage final : public Damage {
public:
    explicit PictureDamage(uint32_t seed)
        : Damage(seed,
                 {ChangeKind::ChangeLength, ChangeKind::Cut, ChangeKind::Delete, ChangeKind::Copy, ChangeKind::Repeat,
                  ChangeKind::ChangeByte, ChangeKind::ChangeByte},
                 kAnyByte) {}

private:
    // Of any length field in the header, wherever `at` lies.
    void ChangeFormat(ChangeKind, std::string& picture, size_t) override {
        const std::vector<LengthField> fields = FindLengthFields(picture);
        if (fields.empty())
            return;
        const LengthField& field = fields[GetRandom().Below(fields.size())];
        WriteField(picture, field, ChangeLength(ReadField(picture, field), picture.size()));
    }

    uint32_t ChangeLength(uint32_t old, size_t fileSize) {
        SoakRandom& random = GetRandom();
        const auto near = [&](uint64_t value) {
            return static_cast<uint32_t>(value + static_cast<uint64_t>(random.Between(-kLengthMove, kLengthMove)));
        };
        switch (static_cast<LengthChange>(random.Between(0, kLastLengthChange))) {
        case LengthChange::Bound:
            return random.Pick(kLengthBounds);
        case LengthChange::NearOld:
            return near(old);
        case LengthChange::NearFileSize:
            return near(fileSize);
        case LengthChange::OneBitFlipped:
            return old ^ 1u << random.Between(0, kBitsInLength - 1);
        case LengthChange::Any:
            break;
        }
        return static_cast<uint32_t>(random.Between(INT32_MIN, INT32_MAX));
    }
};

/// The sizes of the pictures that the stream damages.
constexpr SizeI kSmallestPicture(1, 1);
constexpr SizeI kLargestPicture(24, 16);
/// One damaged PNG in this many keeps checksums that fit its damaged chunks, which lets the damage reach the decoder.
constexpr int32_t kChecksumsMatchOneIn = 2;
/// The most that the process may have committed at once, however damaged the pictures: the limit's peak.
constexpr size_t kMostPeakBytes = size_t{2} << 30;

struct PictureStep {
    /// As `SoundPicture` names it.
    std::string kind;
    std::string extension;
    std::string bytes;
    /// Whole, and of a kind that must load.
    bool intact = false;
};

/// Every kind of picture, or the one that ORN_SOAK_PICTURES names, so that a long run by hand can be split by kind.
bool IsChosen(const std::string& kind) {
    const std::string chosen = GetSoakPictures();
    return chosen.empty() || chosen == kind;
}

/// Any chosen kind, each as often as another, in any of its forms, at any size.
PictureStep MakeAnyPicture(SoakRandom& random) {
    std::vector<SoundPicture> pictures = MakeSoundPictures(random.SizeBetween(kSmallestPicture, kLargestPicture));
    std::erase_if(pictures, [](const SoundPicture& picture) { return !IsChosen(picture.kind); });
    std::vector<std::string> kinds;
    for (const SoundPicture& picture : pictures)
        if (std::ranges::find(kinds, picture.kind) == kinds.end())
            kinds.push_back(picture.kind);
    const std::string& kind = kinds[random.Below(kinds.size())];
    std::erase_if(pictures, [&](const SoundPicture& picture) { return picture.kind != kind; });
    SoundPicture& picture = pictures[random.Below(pictures.size())];
    return {picture.kind, picture.extension, std::move(picture.file.bytes)};
}

/// Every length of a few small pictures of each chosen kind, up to the whole.
std::vector<PictureStep> CutEveryLength() {
    const SoundPicture pictures[] = {
        {"png", "", "png", MakePng({PngColor::Grey, 1, false}, {1, 1})},
        {"png", "", "png", MakePng({PngColor::Palette, 2, true}, {3, 3})},
        {"png", "", "png", MakePng({PngColor::Rgba, 16, true}, {2, 2})},
        {"bmp", "", "bmp", MakeBmp({1, true}, {3, 3})},
        {"bmp", "", "bmp", MakeBmp({24, false}, {2, 2})},
        {"jpeg", "", "jpg", MakeJpeg(JpegForm::Progressive, {1, 1})},
        {"tiff", "", "tif", MakeTiff({3, 8, TiffLayout::Strips, true}, {1, 3})},
        {"gif", "", "gif", MakeGif(2, {2, 2})},
        {"icon", "", "ico", MakeIcon({1, IconForm::Dib}, {1, 1})},
        {"cursor", "", "cur", MakeIcon({32, IconForm::Dib, true}, {1, 1}), false},
        {"wmf", "", "wmf", {MakeWmf({1, 1}), {}}, false},
        {"emf", "", "emf", {MakeEmf({1, 1}), {}}, false},
    };
    std::vector<PictureStep> cuts;
    for (const auto& [kind, form, extension, file, loads] : pictures) {
        for (size_t length = 0; IsChosen(kind) && length <= file.bytes.size(); ++length)
            cuts.push_back({kind, extension, file.bytes.substr(0, length), loads && length == file.bytes.size()});
    }
    return cuts;
}

/// Drawn whole and stretched, in a piece tinted and tiled, and centred.
std::string MakePictureSkin(const std::string& file) {
    const std::string image = "ImageFile='" + file + "' ImageLocX='0' ImageLocY='0'";
    return "<Kestrane_Skin_Definitions><Application Name='Test'><Colorizers>"
           "<Colorizer Name='Tint' ColorType='SolidFill' Color='0x80204060'/></Colorizers><Parts>"
           "<Part Name='Whole' Width='0' Height='0' ResizeType='Stretch' " +
           image + "/><Part Name='Piece' Width='3' Height='2' ResizeType='Tile' ColorizerName='Tint' ImageFile='" +
           file + "' ImageLocX='1' ImageLocY='1'/><Part Name='Centred' Width='0' Height='0' ResizeType='Center' " +
           image +
           "/></Parts><Looks><Look Name='Picture'>"
           "<ClientPart Name='Whole' OffsetLeft='0' OffsetTop='0' OffsetRight='0' OffsetBottom='0'/><NonClientParts>"
           "<NonClientPart Name='Piece' OffsetLeft='4' OffsetTop='4' Width='30' Height='20'/>"
           "<NonClientPart Name='Centred' OffsetLeft='0' OffsetTop='0' OffsetRight='0' OffsetBottom='0'/>"
           "</NonClientParts></Look></Looks><LookLists><LookList Name='List' NumLooks='1'>"
           "<Look Name='Picture' Index='0'/></LookList></LookLists><Skins><Skin Name='Default'>"
           "<SubControl Class='Framework.Control' Name='main' XSizeAbs='64' YSizeAbs='48'>"
           "<Skin Name='Main' LookList='List'/></SubControl></Skin></Skins></Application></Kestrane_Skin_Definitions>";
}

/// Of one kind of picture: how many were shown, and how many of them loaded.
struct KindCount {
    int32_t shown = 0;
    int32_t loaded = 0;

    void Add(bool hasLoaded) {
        ++shown;
        loaded += hasLoaded ? 1 : 0;
    }
};

/// Shows a window whose look draws the picture as a skin names it, and answers whether the picture loaded. Fails the
/// test when the file stays open after everything that used it is gone.
bool ShowPicture(const TemporaryFolder& folder, const PictureStep& picture) {
    const std::string file = "picture." + picture.extension;
    const String path = folder.Write(String(file.c_str()), picture.bytes);
    folder.Write(L"Skins.xml", MakePictureSkin(file));
    bool loaded = false;
    {
        TestToolkitHost host(TextMetrics::GdiPlus);
        EXPECT_EQ(host.GetControlFactory().LoadFromFolder(folder.GetPath(), kEnglish), kOk);
        EXPECT_EQ(Exercise(host, {L"main"}, [&] { loaded = LBitmap::LoadCached(path)->GetImage() != nullptr; }), 1);
    }
    EXPECT_EQ(_wremove(path.GetText()), 0) << "The picture file was left open";
    return loaded;
}

TEST(DamagedSkinSoak, EveryDamagedPictureLoadsOrIsRefusedIsDrawnAndIsLeftClosed) {
    const LeakCheck leakCheck({"Orn::LFont"});
    const uint32_t seed = GetSoakSeed();
    const TemporaryFolder folder;
    PictureDamage damage(seed);
    SoakRandom random(seed);
    HangWatch watch(seed);

    const std::vector<PictureStep> cuts = CutEveryLength();
    const int32_t steps = static_cast<int32_t>(cuts.size()) + GetSoakSteps(kShortRun);
    std::map<std::string, KindCount> counts;
    for (int32_t step = 1; step <= steps; ++step) {
        watch.Reached(step);
        const bool isCut = step <= std::ssize(cuts);
        PictureStep picture = isCut ? cuts[step - 1] : MakeAnyPicture(random);
        if (!isCut) {
            picture.bytes = damage.Apply(std::move(picture.bytes));
            if (random.OneIn(kChecksumsMatchOneIn))
                RewritePngChecksums(picture.bytes);
        }
        const bool shown = ShowPicture(folder, picture);
        counts[picture.kind].Add(shown);
        ASSERT_TRUE(shown || !picture.intact) << "An intact picture must load, at step " << step;
        ASSERT_FALSE(HasFailure()) << "at step " << step << " of ORN_SOAK_SEED=" << seed;
    }
    testing::Test::RecordProperty("pictures", steps);
    for (const auto& [kind, count] : counts)
        testing::Test::RecordProperty("loaded " + kind,
                                      std::to_string(count.loaded) + " of " + std::to_string(count.shown));
    const size_t peak = GetPeakPrivateBytes();
    testing::Test::RecordProperty("peak private bytes", std::to_string(peak));
    EXPECT_LE(peak, kMostPeakBytes);
}

/// One crafted TIFF in this many is damaged as well, and may then load or not.
constexpr int32_t kCraftedDamagedOneIn = 4;

// Each step pushes one count that a TIFF states to its limit, just past it or far beyond: a TIFF within every limit
// loads, one beyond any is refused.
TEST(DamagedSkinSoak, EveryTiffWithACountAtItsLimitLoadsAndOnePastItIsRefused) {
    if (!IsChosen("tiff"))
        GTEST_SKIP() << "ORN_SOAK_PICTURES names another kind";
    const LeakCheck leakCheck({"Orn::LFont"});
    const uint32_t seed = GetSoakSeed();
    const TemporaryFolder folder;
    PictureDamage damage(seed);
    SoakRandom random(seed);
    std::mt19937 crafting(seed);
    HangWatch watch(seed);

    const int32_t steps = GetSoakSteps(kShortRun);
    KindCount counts;
    for (int32_t step = 1; step <= steps; ++step) {
        watch.Reached(step);
        CraftedPicture picture = MakeCountedTiff(crafting);
        if (random.OneIn(kCraftedDamagedOneIn)) {
            picture.bytes = damage.Apply(std::move(picture.bytes));
            picture.expected = Expected::Either;
        }
        const bool shown = ShowPicture(folder, {"tiff", "tif", std::move(picture.bytes)});
        counts.Add(shown);
        if (picture.expected != Expected::Either) {
            ASSERT_EQ(shown, picture.expected == Expected::Loads) << picture.description << ", at step " << step;
        }
        ASSERT_FALSE(HasFailure()) << "at step " << step << " of ORN_SOAK_SEED=" << seed;
    }
    testing::Test::RecordProperty("pictures", steps);
    testing::Test::RecordProperty("loaded", counts.loaded);
    const size_t peak = GetPeakPrivateBytes();
    testing::Test::RecordProperty("peak private bytes", std::to_string(peak));
    EXPECT_LE(peak, kMostPeakBytes);
}

} // namespace
} // namespace Orn::Testing
