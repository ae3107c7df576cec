// A long seeded stream of damaged copies of the gallery's skin and string tables: each loads or is refused, and
// whatever loads is built, laid out, drawn, idled and torn down in bounded time.

#include "Tests/Support/Application/Soak.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/Controls/Dialog.h"
#include "ornframework/System/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Orn::Testing {
namespace {

/// A few seconds, for every run of the tests.
constexpr int32_t kShortRun = 8;
constexpr int32_t kMostChangesPerDocument = 4;
/// The longest piece that a change removes or copies; the longest that it repeats, and the most copies of it.
constexpr int32_t kLongestPiece = 400;
constexpr size_t kLongestRepeatedPiece = 80;
constexpr int32_t kMostRepeats = 2'000;
constexpr int32_t kIdlePasses = 3;
/// A changed byte is printable, so that the damage stays readable in a report.
constexpr int32_t kFirstPrintable = 0x20;
constexpr int32_t kLastPrintable = 0x7E;
/// One step in this many damages a string table instead of the skin.
constexpr int32_t kStringTableStepsOneIn = 3;

/// What a change does to a document. A changed byte, the commonest damage, is drawn twice as often as each other kind.
enum class ChangeKind : int32_t { ReplaceValue, AddPlacement, Delete, Copy, Repeat, ChangeByte };
constexpr int32_t kLastChangeDraw = static_cast<int32_t>(ChangeKind::ChangeByte) + 1;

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

class DocumentDamage {
public:
    explicit DocumentDamage(uint32_t seed) : mRandom(seed) {}

    std::string Damage(std::string document) {
        const int32_t changes = mRandom.Between(1, kMostChangesPerDocument);
        for (int32_t change = 0; change < changes && !document.empty(); ++change)
            Change(document);
        return document;
    }

private:
    void Change(std::string& document) {
        const size_t at = mRandom.Below(document.size());
        const size_t length = std::min<size_t>(mRandom.Between(1, kLongestPiece), document.size() - at);
        switch (static_cast<ChangeKind>(std::min(mRandom.Between(0, kLastChangeDraw), kLastChangeDraw - 1))) {
        case ChangeKind::ReplaceValue:
            return ReplaceValue(document, at);
        case ChangeKind::AddPlacement:
            return AddPlacement(document, at);
        case ChangeKind::Delete:
            return void(document.erase(at, length));
        case ChangeKind::Copy:
            return void(document.insert(mRandom.Below(document.size()), document.substr(at, length)));
        case ChangeKind::Repeat: {
            std::string repeated;
            for (int32_t copy = mRandom.Between(2, kMostRepeats); copy > 0; --copy)
                repeated += document.substr(at, std::min(length, kLongestRepeatedPiece));
            return void(document.insert(at, repeated));
        }
        case ChangeKind::ChangeByte:
            document[at] = static_cast<char>(mRandom.Between(kFirstPrintable, kLastPrintable));
        }
    }

    // The value of the next attribute after `at`.
    void ReplaceValue(std::string& document, size_t at) {
        const size_t start = document.find("=\"", at);
        const size_t end = start == std::string::npos ? start : document.find('"', start + 2);
        if (end != std::string::npos)
            document.replace(start + 2, end - start - 2, mRandom.Pick(kValues));
    }

    // To the next control after `at`.
    void AddPlacement(std::string& document, size_t at) {
        constexpr std::string_view kControl = "<SubControl ";
        const size_t start = document.find(kControl, at);
        if (start != std::string::npos)
            document.insert(start + kControl.size(),
                            std::string(mRandom.Pick(kPlacements)) + "=\"" + mRandom.Pick(kValues) + "\" ");
    }

    SoakRandom mRandom;
};

/// Builds the top-level controls of the current skin set in windows, draws and idles them, closes them, and answers
/// how many there were. A class that a damaged document names but nobody registered raises, as it would in the
/// program.
int32_t Exercise(TestToolkitHost& host) {
    int32_t built = 0;
    for (const wchar_t* name : {L"mainControl", L"dialog"}) {
        try {
            const RCPtr<LControl> control = host.GetControlFactory().CreateControlByName(name, nullptr);
            if (!control)
                continue;
            FakeWindow& window = host.OpenWindow(control);
            window.Paint();
            for (int32_t pass = 0; pass < kIdlePasses; ++pass)
                host.ProcessIdle(true);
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
        ASSERT_EQ(Exercise(host), 2) << "The intact skin must build";
    }

    const int32_t steps = GetSoakSteps(kShortRun);
    int32_t built = 0;
    for (int32_t step = 1; step <= steps; ++step) {
        watch.Reached(step);
        TestToolkitHost host;
        LControlFactory& factory = host.GetControlFactory();
        if (random.OneIn(kStringTableStepsOneIn)) {
            Load(factory, DocumentKind::StringTables, damage.Damage(random.Pick(strings)));
            ASSERT_EQ(factory.ParseXml(DocumentKind::Skins, skins), kOk);
        } else {
            Load(factory, DocumentKind::Skins, damage.Damage(skins));
        }
        if (factory.GetSkinSetCount() == 0)
            continue;
        factory.SetCurrentSkinSet(factory.GetSkinSetCount() - 1);
        built += Exercise(host);
        ASSERT_FALSE(HasFatalFailure()) << "at step " << step << " of ORN_SOAK_SEED=" << seed;
    }
    testing::Test::RecordProperty("built", built);
}

} // namespace
} // namespace Orn::Testing
