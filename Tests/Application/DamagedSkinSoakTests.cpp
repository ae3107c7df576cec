// Long seeded streams of damaged copies of the gallery's skin and string tables, and of pictures that a skin names:
// each loads or is refused, and whatever loads is built, laid out, drawn, idled and torn down in bounded time.

#include "Tests/Support/Application/Soak.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Graphics/PictureWriting.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/Controls/Dialog.h"
#include "ornframework/System/Resource.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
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
    "ITEM.4099", "ITEM.4100", "ITEM.2147483647", "LHK.NID_SAVE",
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
/// The most that the process may hold at once, however damaged the pictures: the limit's peak.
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

/// Records the pictures shown, how many of each kind loaded, and the peak of memory, which must stay within its bound.
void RecordPictureFigures(int32_t steps, const std::map<std::string, KindCount>& counts) {
    testing::Test::RecordProperty("pictures", steps);
    for (const auto& [name, count] : counts)
        testing::Test::RecordProperty("loaded " + name,
                                      std::to_string(count.loaded) + " of " + std::to_string(count.shown));
    const size_t peak = GetPeakBytes();
    testing::Test::RecordProperty("peak bytes", std::to_string(peak));
    EXPECT_LE(peak, kMostPeakBytes);
}

/// What a stream of pictures needs: its seed, a folder for the files, the damage and the draws, and the watches.
struct PictureStream {
    const LeakCheck leakCheck{{"Orn::LFont"}};
    const uint32_t seed = GetSoakSeed();
    const TemporaryFolder folder;
    PictureDamage damage{seed};
    SoakRandom random{seed};
    HangWatch watch{seed};
};

TEST(DamagedSkinSoak, EveryDamagedPictureLoadsOrIsRefusedIsDrawnAndIsLeftClosed) {
    PictureStream stream;
    auto& [leakCheck, seed, folder, damage, random, watch] = stream;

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
    RecordPictureFigures(steps, counts);
}

/// The work limit of decoding, in pixel passes, and what the crafted pictures that reach it cost: the parts of a pass
/// that a progressive scan takes a pixel, with Huffman and with arithmetic coding, and the pass that turns the
/// coefficients into pixels; and what a GIF's frame and its graphic control cost beside their pixels.
constexpr auto kMostDecodingWork = static_cast<int64_t>(PictureFormat::kMostDecodingWork);
constexpr auto kHuffmanScanParts = static_cast<int64_t>(PictureFormat::Jpeg::kHuffmanScanParts);
constexpr auto kArithmeticScanParts = static_cast<int64_t>(PictureFormat::Jpeg::kArithmeticScanParts);
constexpr auto kPassParts = static_cast<int64_t>(PictureFormat::Jpeg::kPassParts);
constexpr auto kGifFrameWork =
    static_cast<int64_t>(PictureFormat::Gif::kFrameWork + PictureFormat::Gif::kExtensionBlockWork);
/// A count is pushed to its limit or past it once in this many pictures, and a costly count once in more, since a
/// picture at the work limit takes about a second to decode.
constexpr int32_t kNearLimitOneIn = 3;
constexpr int32_t kCostlyNearLimitOneIn = 12;
/// The sizes of the pictures whose counts are pushed, beside those at the work limit.
constexpr SizeI kLargestCraftedPicture(40, 24);
/// A work-limited JPEG has at least this many scans, which keeps it small enough to make quickly.
constexpr int32_t kFewestWorkScans = 300;
/// The numbers of a table beyond the four, and the codes of a Huffman table beyond its 256.
constexpr int32_t kTableSlots = 4;
constexpr int32_t kMostHuffmanCodes = 256;
/// What two lengths' counts of a written table hold.
constexpr int32_t kMostWrittenHuffmanCodes = 510;

/// Whether the picture's measure lies within the decoding limit and the work limit.
bool FitsTheLimits(const std::string& bytes) {
    const std::optional<PictureMeasure> measure = MeasurePicture(std::as_bytes(std::span(bytes)));
    return measure && FitsTheDecodingLimits(*measure);
}

/// Where the first frame's code size lies in a GIF whose first block is that frame, after a global colour table of
/// `colorBits`.
size_t FindFirstGifCodeSize(int32_t colorBits) {
    using namespace PictureFormat::Gif;
    return kScreenDescriptorEnd + (kColorBytes << colorBits) + kFrameDescriptorEnd;
}

/// A JPEG or a GIF whose count was pushed: one that is whole, within every limit and of a form that GDI+ decodes must
/// load, and any other may load or not.
CraftedPicture Pushed(std::string bytes, const std::string& count, int64_t value, bool loads) {
    return {std::move(bytes), count + " " + std::to_string(value), loads ? Expected::Loads : Expected::Either};
}

/// Mostly a small count; now and then one at the limit, a step below or beyond it, or far beyond it.
int64_t PushCount(SoakRandom& random, int64_t limit, int32_t nearOneIn, int64_t smallest = 1) {
    if (!random.OneIn(nearOneIn))
        return random.Between(static_cast<int32_t>(smallest), static_cast<int32_t>(std::min<int64_t>(limit, 8)));
    const int64_t near[] = {limit - 1, limit, limit + 1, 2 * limit};
    return random.Pick(near);
}

/// The largest side whose work, from `work` of a side, lies within the limit; and then a step either way of it.
int32_t SideAtTheWorkLimit(SoakRandom& random, const std::function<int64_t(int64_t)>& work) {
    int64_t side = 1;
    while (work(side + 1) <= kMostDecodingWork)
        ++side;
    return static_cast<int32_t>(side + random.Between(-1, 1) + (random.OneIn(2) ? 1 : 0));
}

CraftedPicture CraftJpeg(SoakRandom& random) {
    const JpegForm forms[] = {JpegForm::Grey, JpegForm::Progressive, JpegForm::Cmyk};
    JpegForm form = random.Pick(forms);
    SizeI size = random.SizeBetween(kSmallestPicture, kLargestCraftedPicture);
    JpegLayout layout;
    layout.arithmetic = random.OneIn(3);
    std::string count;
    int64_t value = 0;
    bool loads = true;
    bool measured = false;
    switch (random.Between(0, 5)) {
    case 0:
        count = "scans";
        value = std::min<int64_t>(PushCount(random, PictureFormat::kMostJpegScans, kNearLimitOneIn),
                                  GetMostProgressiveScans(form));
        layout.progressive = true;
        layout.scans = static_cast<int32_t>(value);
        loads = value <= static_cast<int64_t>(PictureFormat::kMostJpegScans);
        break;
    case 1: {
        count = "work";
        layout.progressive = true;
        layout.scans = random.Between(kFewestWorkScans, static_cast<int32_t>(PictureFormat::kMostJpegScans));
        value = layout.scans;
        measured = true;
        if (random.OneIn(kCostlyNearLimitOneIn)) {
            const int64_t parts =
                layout.scans * (layout.arithmetic ? kArithmeticScanParts : kHuffmanScanParts) + kPassParts;
            const int32_t side = SideAtTheWorkLimit(random, [&](int64_t s) { return s * s * parts / kPassParts; });
            size = {side, side};
        }
        break;
    }
    case 2:
        count = "components";
        value = PushCount(random, PictureFormat::kMostJpegComponents, kNearLimitOneIn);
        form = JpegForm::Grey;
        layout.components = static_cast<int32_t>(value);
        layout.arithmetic = false;
        // GDI+ decodes grey, colour and CMYK frames, all within the limit.
        loads = value == 1 || value == 3 || value == 4;
        break;
    case 3:
        count = "table number";
        value = PushCount(random, kTableSlots - 1, kNearLimitOneIn, 0);
        layout.tableNumber = static_cast<int32_t>(value);
        loads = value >= 0 && value < kTableSlots;
        break;
    case 4:
        count = "Huffman codes";
        value = PushCount(random, kMostHuffmanCodes, kNearLimitOneIn);
        layout.extraTableCodes = static_cast<int32_t>(std::min<int64_t>(value, kMostWrittenHuffmanCodes));
        layout.arithmetic = false;
        loads = value <= kMostHuffmanCodes;
        break;
    default:
        count = "restart interval";
        value = random.OneIn(2) ? random.Between(0, 3) : random.Between(0, UINT16_MAX);
        layout.restartInterval = static_cast<int32_t>(value);
        layout.arithmetic = false;
        layout.progressive = false;
        if (form == JpegForm::Progressive)
            form = JpegForm::Baseline;
        break;
    }
    std::string bytes = MakeJpeg(form, size, layout).bytes;
    const bool mustLoad = measured ? FitsTheLimits(bytes) : loads;
    return Pushed(std::move(bytes), count, value, mustLoad);
}

CraftedPicture CraftGif(SoakRandom& random) {
    SizeI size = random.SizeBetween(kSmallestPicture, kLargestCraftedPicture);
    GifLayout layout;
    layout.otherExtensions = random.OneIn(2);
    layout.colorBits = random.Between(1, 8);
    std::string count;
    int64_t value = 0;
    bool loads = true;
    bool measured = false;
    std::optional<uint8_t> codeSize;
    switch (random.Between(0, 5)) {
    case 0:
        count = "frames";
        value = PushCount(random, PictureFormat::kMostGifFrames, kCostlyNearLimitOneIn);
        layout.frames = static_cast<int32_t>(value);
        size = kSmallestPicture;
        layout.otherExtensions = false;
        loads = value <= static_cast<int64_t>(PictureFormat::kMostGifFrames);
        break;
    case 1: {
        count = "extension blocks";
        // One comment before each of two frames, and a graphic control before each.
        value = PushCount(random, PictureFormat::kMostGifExtensionBlocks / 2, kCostlyNearLimitOneIn);
        layout.frames = 2;
        layout.commentsBeforeEachFrame = static_cast<int32_t>(value) - 1;
        layout.otherExtensions = false;
        loads = 2 * value <= static_cast<int64_t>(PictureFormat::kMostGifExtensionBlocks);
        break;
    }
    case 2:
        count = "sub-block length";
        value = random.Between(1, 255);
        layout.longestSubBlock = static_cast<int32_t>(value);
        size = random.SizeBetween(kSmallestPicture, {200, 100});
        break;
    case 3:
        count = "code size";
        layout.frames = 1;
        layout.otherExtensions = false;
        value = random.OneIn(2) ? random.Between(0, 12) : random.Between(0, 255);
        codeSize = static_cast<uint8_t>(value);
        // Another code size than the data's is sound, but its data is not.
        loads = value == std::max(2, layout.colorBits);
        break;
    case 4:
        count = "work";
        value = random.Pick({1, 100, 1'000, 10'000});
        layout.frames = static_cast<int32_t>(value);
        layout.otherExtensions = false;
        layout.colorBits = 8;
        measured = true;
        if (random.OneIn(kCostlyNearLimitOneIn)) {
            // The first frame and its composition on the screen, and the later frames, each of half the side.
            const int32_t side = SideAtTheWorkLimit(
                random, [&](int64_t s) { return 2 * s * s + (value - 1) * (s / 2) * (s / 2) + value * kGifFrameWork; });
            size = {side, side};
        }
        break;
    default:
        count = "colour table bits";
        value = layout.colorBits;
        layout.frames = random.Between(1, 3);
        break;
    }
    std::string bytes = MakeGif(size, layout).bytes;
    if (codeSize)
        bytes[FindFirstGifCodeSize(layout.colorBits)] = static_cast<char>(*codeSize);
    const bool mustLoad = measured ? FitsTheLimits(bytes) : loads;
    return Pushed(std::move(bytes), count, value, mustLoad);
}

// ---- Counts that a PNG, an icon or a BMP states, each pushed to its limit and past it

constexpr int32_t kMostAncillaryChunks = PictureFormat::kMostPngAncillaryChunks;
constexpr int32_t kMostPngChunks = PictureFormat::kMostPngChunks;
constexpr size_t kMostInflatedChunkBytes = PictureFormat::kMostPngInflatedChunkBytes;
/// The colours of a palette that the decoders read, and the first of them that the writer's pixels take; a PNG's
/// palette holds 3 bytes a colour.
constexpr int32_t kMostPaletteColors = 256;
constexpr auto kWrittenPaletteColors = static_cast<int32_t>(PictureWriting::kMostPaletteEntries);
constexpr size_t kPngPaletteEntryBytes = 3;
constexpr int32_t kMostIconEntries = 0xFFFF;
/// One crafted picture in this many is damaged as well, and may then load or not.
constexpr int32_t kCountsDamagedOneIn = 4;
/// One PNG step in this many fills what its compressed chunks may inflate to in all, eight of the widest, or goes past
/// it; each takes about a second.
constexpr int32_t kFilledLimitOneIn = 20;
constexpr int32_t kWidestChunksInAll = PictureFormat::kWidestPngChunksInAll;

/// A picture that must load where `loads` holds, and must be refused where it does not.
Expected MustLoad(bool loads) {
    return loads ? Expected::Loads : Expected::Refused;
}

/// A count at its limit, one past it, far past it, or anywhere below it; `low` is the smallest that the format allows.
int32_t PickCount(SoakRandom& random, int32_t low, int32_t limit, int32_t farPast) {
    switch (random.Between(0, 3)) {
    case 0:
        return limit;
    case 1:
        return limit + 1;
    case 2:
        return random.Between(limit + 1, farPast);
    }
    return random.Between(low, std::min(limit, low + 100));
}

/// Compressed chunks of many zeros take a while to make, so those of each size are made once.
class CompressedChunks {
public:
    const PngChunk& Get(const std::string& type, size_t inflated) {
        auto [entry, added] = mChunks.try_emplace({type, inflated});
        if (added)
            entry->second = MakeCompressedPngChunk(type, inflated);
        return entry->second;
    }

private:
    std::map<std::pair<std::string, size_t>, PngChunk> mChunks;
};

const std::string kCompressedTypes[] = {"zTXt", "iTXt", "iCCP"};

PngChunk MakeAncillaryChunk(SoakRandom& random, CompressedChunks& compressed) {
    switch (random.Between(0, 3)) {
    case 0:
        return {"tEXt", std::string("Comment\0", 8) + std::string(random.Below(20), 'a')};
    case 1:
        return {"prIV", std::string(random.Below(20), 'b')};
    case 2:
        return {"tIME", std::string(7, '\1')};
    }
    return compressed.Get(random.Pick(kCompressedTypes), random.Below(100));
}

/// The bytes of the PNG chunk at `at`, with its frame.
size_t GetPngChunkBytes(std::string_view png, size_t at) {
    return PictureFormat::kPngChunkFrameBytes + ReadField(png, {at, true});
}

/// A PNG of palette indices whose palette states any number of colours. The palette is the chunk after the header,
/// which the palette of another count replaces, written with its checksum as the chunk after the header of an RGBA
/// picture; the alphas that follow it stay as they are.
CraftedPicture MakePaletteCountedPng(SoakRandom& random, const SizeI& size) {
    const PngFormat format{PngColor::Palette, 8, random.OneIn(2)};
    const int32_t colors = PickCount(random, kWrittenPaletteColors, kMostPaletteColors, 4 * kMostPaletteColors);
    PngExtras palette;
    palette.chunks.push_back({"PLTE", std::string(static_cast<size_t>(colors) * kPngPaletteEntryBytes, '\x7F')});
    const std::string withPalette = MakePng({PngColor::Rgba, 8, false}, size, palette).bytes;
    const size_t from = FindPngChunks(withPalette)[1];
    std::string png = MakePng(format, size).bytes;
    const size_t at = FindPngChunks(png)[1];
    png.replace(at, GetPngChunkBytes(png, at), withPalette, from, GetPngChunkBytes(withPalette, from));
    return {std::move(png), std::to_string(colors) + " colours", MustLoad(colors <= kMostPaletteColors)};
}

/// A small PNG of any format with one of its counts pushed: the chunks besides the image's, the chunks in all, what a
/// compressed chunk inflates to, the colours of its palette, or, now and then, compressed chunks that fill the limit.
CraftedPicture MakeCountedPng(SoakRandom& random, CompressedChunks& compressed) {
    const std::vector<PngFormat> formats = GetPngFormats();
    PngFormat format = formats[random.Below(formats.size())];
    const SizeI size = random.SizeBetween(kSmallestPicture, kLargestPicture);
    PngExtras extras;
    bool loads = true;
    std::string what;
    if (random.OneIn(kFilledLimitOneIn)) {
        const int32_t count = random.Between(kWidestChunksInAll - 2, kWidestChunksInAll + 2);
        for (int32_t chunk = 0; chunk < count; ++chunk)
            extras.chunks.push_back(compressed.Get(random.Pick(kCompressedTypes), kMostInflatedChunkBytes));
        return {MakePng(format, size, extras).bytes, std::to_string(count) + " compressed chunks of the most bytes",
                MustLoad(count <= kWidestChunksInAll)};
    }
    switch (random.Between(0, 3)) {
    case 0: {
        // Palette indices come with the alphas of the palette, in a chunk of their own.
        const int32_t limit = kMostAncillaryChunks - (format.color == PngColor::Palette ? 1 : 0);
        const int32_t count = PickCount(random, 0, limit, 3 * kMostAncillaryChunks);
        for (int32_t chunk = 0; chunk < count; ++chunk)
            extras.chunks.push_back(MakeAncillaryChunk(random, compressed));
        loads = count <= limit;
        what = std::to_string(count) + " chunks besides the image's";
        break;
    }
    case 1: {
        // Besides the image data: the header, the end, and for palette indices the palette and its alphas.
        const int32_t others = format.color == PngColor::Palette ? 4 : 2;
        const int32_t count = PickCount(random, 1, kMostPngChunks - others, 2 * kMostPngChunks);
        extras.dataChunks = count;
        loads = count <= kMostPngChunks - others;
        what = std::to_string(count) + " chunks of image data";
        break;
    }
    case 2: {
        const size_t inflated = static_cast<size_t>(PickCount(random, 0, static_cast<int32_t>(kMostInflatedChunkBytes),
                                                              2 * static_cast<int32_t>(kMostInflatedChunkBytes)));
        // Far past the limit, a few sizes stand for all, so that each is compressed once.
        const size_t made = inflated > kMostInflatedChunkBytes + 1
                                ? inflated / kMostInflatedChunkBytes * kMostInflatedChunkBytes + 2
                                : inflated;
        extras.chunks.push_back(compressed.Get(random.Pick(kCompressedTypes), made));
        loads = made <= kMostInflatedChunkBytes;
        what = "a compressed chunk of " + std::to_string(made) + " bytes";
        break;
    }
    default:
        return MakePaletteCountedPng(random, size);
    }
    return {MakePng(format, size, extras).bytes,
            what + " in a PNG of colour type " + std::to_string(static_cast<int32_t>(format.color)) + ", depth " +
                std::to_string(format.bitDepth) + (format.interlaced ? ", interlaced" : ""),
            MustLoad(loads)};
}

/// An icon with its entries pushed to the most that its count can say (each a picture of its own), a count of more
/// entries than it holds, or one entry whose PNG has a count pushed.
CraftedPicture MakeCountedIcon(SoakRandom& random, CompressedChunks& compressed) {
    const auto dib = [](uint16_t bitCount, const SizeI& size) {
        return MakeIconDib({bitCount, IconForm::Dib}, size).bytes;
    };
    switch (random.Between(0, 2)) {
    case 0: {
        const int32_t count = random.OneIn(2) ? kMostIconEntries : random.Between(1, 100);
        const std::string image = random.OneIn(2) ? MakePng({PngColor::Rgba, 8, false}, {1, 1}).bytes : dib(32, {1, 1});
        return {MakeIconOf(std::vector<std::string>(count, image), {1, 1}), std::to_string(count) + " entries",
                Expected::Loads};
    }
    case 1: {
        const int32_t count = random.Between(1, 100);
        std::string icon = MakeIconOf(std::vector<std::string>(count, dib(8, {2, 2})), {2, 2});
        // More entries than the whole file could hold.
        const int32_t claimed =
            random.Between(static_cast<int32_t>(icon.size() / PictureFormat::kIconEntrySize) + 1, kMostIconEntries);
        WriteField(icon, {PictureFormat::kIconCountAt, false, PictureWriting::kShortBytes},
                   static_cast<uint32_t>(claimed));
        return {icon, std::to_string(claimed) + " entries claimed, " + std::to_string(count) + " held",
                Expected::Refused};
    }
    }
    const CraftedPicture png = MakeCountedPng(random, compressed);
    return {MakeIconOf({png.bytes}, {1, 1}), png.description + ", inside an icon", png.expected};
}

/// Run-length codes of any kind: runs that may reach past a row, literal runs, moves that may leave the picture, and
/// ends of rows and of the picture.
std::string MakeRuns(SoakRandom& random) {
    std::string runs;
    for (int32_t code = random.Between(0, 200); code > 0; --code) {
        switch (random.Between(0, 4)) {
        case 0:
            runs += {static_cast<char>(random.Between(1, 255)), static_cast<char>(random.Between(0, 255))};
            break;
        case 1: {
            const int32_t length = random.Between(3, 40);
            runs += {'\0', static_cast<char>(length)};
            runs += std::string(static_cast<size_t>(length + length % 2), '\1');
            break;
        }
        case 2:
            runs += {'\0', '\2', static_cast<char>(random.Between(0, 255)), static_cast<char>(random.Between(0, 255))};
            break;
        default:
            runs += {'\0', '\0'};
        }
    }
    return runs + std::string("\0\1", 2);
}

/// A BMP whose palette states any number of colours, or whose run-length data is of any kind and states its bytes
/// truly or as more than the file holds.
CraftedPicture MakeCountedBmp(SoakRandom& random) {
    const SizeI size = random.SizeBetween(kSmallestPicture, kLargestPicture);
    const auto put = [](std::string& bytes, size_t at, uint32_t value) { WriteField(bytes, {at, false}, value); };
    if (random.OneIn(2)) {
        const int32_t written = random.OneIn(2) ? kMostPaletteColors : random.Between(1, 40);
        std::string bmp = MakeRunLengthBmp(size, std::string("\0\1", 2), static_cast<uint32_t>(written));
        const uint32_t stated = random.OneIn(2)
                                    ? static_cast<uint32_t>(PickCount(random, 1, kMostPaletteColors, 1 << 20))
                                    : static_cast<uint32_t>(random.Between(INT32_MIN, INT32_MAX));
        put(bmp, PictureFormat::kBmpColorsUsedOffset, stated);
        // A palette that the file holds, as far as the decoder reads it, loads; one that it does not hold is refused.
        const bool held = (stated != 0 && stated <= static_cast<uint32_t>(written)) || written == kMostPaletteColors;
        return {bmp, std::to_string(stated) + " colours stated, " + std::to_string(written) + " held",
                held ? Expected::Loads : Expected::Either};
    }
    const std::string runs = MakeRuns(random);
    std::string bmp = MakeRunLengthBmp(size, runs, 2);
    if (random.OneIn(2)) {
        put(bmp, PictureFormat::kBmpImageBytesOffset, static_cast<uint32_t>(runs.size() + random.Between(1, 1 << 20)));
        return {bmp, "more run-length bytes stated than held", Expected::Refused};
    }
    return {bmp, std::to_string(runs.size()) + " bytes of run-length data", Expected::Either};
}

/// A kind whose counts are pushed, the ending that its files take, and how one of its pictures is made.
struct CountedKind {
    const char* kind;
    const char* extension;
    std::function<CraftedPicture()> make;
};

// Each step pushes one count that a picture of its kind states to its limit, just past it or far beyond, in a picture
// that is otherwise sound or damaged as well: each loads or is refused, is drawn and is let go, and one that is sound
// and within every limit loads. ORN_SOAK_PICTURES chooses one kind.
TEST(DamagedSkinSoak, EveryCountThatAPictureStatesIsBoundedAtItsLimitAndPastIt) {
    PictureStream stream;
    auto& [leakCheck, seed, folder, damage, random, watch] = stream;
    std::mt19937 crafting(seed);
    CompressedChunks compressed;
    const CountedKind allKinds[] = {
        {"jpeg", "jpg", [&] { return CraftJpeg(random); }},
        {"gif", "gif", [&] { return CraftGif(random); }},
        {"tiff", "tif", [&] { return MakeCountedTiff(crafting); }},
        {"png", "png", [&] { return MakeCountedPng(random, compressed); }},
        {"icon", "ico", [&] { return MakeCountedIcon(random, compressed); }},
        {"bmp", "bmp", [&] { return MakeCountedBmp(random); }},
    };
    std::vector<const CountedKind*> kinds;
    for (const CountedKind& kind : allKinds)
        if (IsChosen(kind.kind))
            kinds.push_back(&kind);
    ASSERT_FALSE(kinds.empty()) << "ORN_SOAK_PICTURES names a kind whose counts no step pushes";

    const int32_t steps = GetSoakSteps(kShortRun);
    std::map<std::string, KindCount> counts;
    double slowestSeconds = 0;
    std::string slowest;
    for (int32_t step = 1; step <= steps; ++step) {
        watch.Reached(step);
        const CountedKind& kind = *kinds[random.Below(kinds.size())];
        CraftedPicture picture = kind.make();
        if (random.OneIn(kCountsDamagedOneIn)) {
            picture.bytes = damage.Apply(std::move(picture.bytes));
            if (random.OneIn(kChecksumsMatchOneIn))
                RewritePngChecksums(picture.bytes);
            picture.expected = Expected::Either;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool shown = ShowPicture(folder, {kind.kind, kind.extension, picture.bytes});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > slowestSeconds) {
            slowestSeconds = seconds;
            slowest = std::string(kind.kind) + " " + picture.description + " at step " + std::to_string(step);
        }
        counts[kind.kind].Add(shown);
        if (picture.expected != Expected::Either) {
            ASSERT_EQ(shown, picture.expected == Expected::Loads)
                << kind.kind << " " << picture.description << ", at step " << step << " of ORN_SOAK_SEED=" << seed;
        }
        ASSERT_FALSE(HasFailure()) << "at step " << step << " of ORN_SOAK_SEED=" << seed;
    }
    testing::Test::RecordProperty("slowest", slowest + ": " + std::to_string(slowestSeconds) + " s");
    RecordPictureFigures(steps, counts);
}

} // namespace
} // namespace Orn::Testing
