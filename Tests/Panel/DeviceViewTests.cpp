#include "DeviceControl/Engine/RootModuleEngine.h"
#include "Panel/UI/PanelControls.h"
#include "Tests/Support/Core/Waiting.h"
#include "Tests/Support/DeviceControl/LibraryLocation.h"
#include "Tests/Support/DeviceControl/RemlinkControl.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Controls/ComboBox.h"
#include "ornframework/System/Resource.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint32_t kStudio = kRemoteDevices[0];
constexpr uint32_t kStage = kRemoteDevices[1];
constexpr uint32_t kAlways = UINT32_MAX;

const String kNoDeviceText = L"No Configured Device";
const String kStudioText = L"Studio A (192.168.1.21)";
const String kStageText = L"Stage Rack (192.168.1.22)";
const String kControlRoomText = L"Control Room (192.168.1.23)";

/// The program's own texts, with those of the ids given in their place.
std::string ReplaceTexts(const Texts& texts) {
    std::string document(FindBuiltInText(L"OrnXML", L"::APP_STRINGS"));
    const std::string english = "<Locale LCID=\"0x0009\">";
    for (const auto& [id, text] : texts) {
        const size_t at = document.find(english, document.find("ID=\"" + id + "\">"));
        if (at == std::string::npos)
            throw std::logic_error("The program has no text " + id);
        const size_t start = at + english.size();
        document.replace(start, document.find("</Locale>", start) - start, text);
    }
    return document;
}

/// The program's own skin and texts, over the simulated library.
class DeviceViewTest : public ToolkitFixture {
protected:
    ~DeviceViewTest() override { LRootModuleEngine::SetRootModuleEngine(nullptr); }

    /// `texts` take the place of the program's own of those ids.
    void Start(const Texts& texts = {}) {
        const auto engine = MakeRC<LRootModuleEngine>();
        LRootModuleEngine::SetRootModuleEngine(engine);
        engine->Initialize(0);
        engine->SetRemoteDeviceDiscovery(true);

        RegisterPanelControls(GetFactory());
        if (texts.empty()) {
            ASSERT_EQ(GetFactory().LoadFromFolder(L"::", kEnglish), kOk);
        } else {
            ASSERT_EQ(GetFactory().LoadStringTables(L"::FRAMEWORK_STRINGS", L"::NONE", kEnglish), kOk);
            ASSERT_EQ(GetFactory().ParseXml(DocumentKind::StringTables, ReplaceTexts(texts)), kOk);
            ASSERT_EQ(GetFactory().LoadSkins(L"::APP_SKINS"), kOk);
        }
        Open(L"mainControl");
        if (engine->IsRemoteDeviceDiscoveryOn()) {
            ASSERT_TRUE(Eventually([&] { return Idle(), GetItems().size() > 1; }));
        }
        Idle();
    }

    /// As the engine will, at its next look at the network.
    void AnnounceListChange() {
        GetApplicationNotificationCenter()->CreateAndPost(kNidRemoteDeviceListChange);
        Idle();
    }

    RCPtr<LComboBox> GetComboBox() const { return Find<LComboBox>(L"viewDevice/comboDevice"); }

    std::vector<String> GetItems() const {
        std::vector<String> items;
        for (int index = 0; index < GetComboBox()->GetItemCount(); ++index)
            items.push_back(GetComboBox()->GetItemText(index));
        return items;
    }

    void ClickItem(const String& text) {
        const RCPtr<LListBox> list = GetComboBox()->GetListBox();
        Click(list->GetRowControl(list->GetItemRow(list->FindItemByText(text, LetterCase::Matters))));
        Idle();
    }

    void Choose(const String& text) {
        Click(GetComboBox());
        ClickItem(text);
    }

    String GetFace() const { return GetComboBox()->GetText(); }
    String GetState() const { return Find(L"viewDevice/connection/title")->GetText(); }
    String GetStatusLine() const { return Find(L"statusBar/label1")->GetText(); }

    LibraryLocation mLocation{L"Remlink.dll"};
    LoadedRemlink mRemlink;
};

TEST_F(DeviceViewTest, ListsAndCountsTheDevicesThatHaveAnAddress) {
    mRemlink.AddDevice(8, "Unaddressed", "0.0.0.0");
    mRemlink.AddDevice(9, "100%s %n", "10.0.0.9");
    Start();
    EXPECT_THAT(GetItems(),
                ElementsAre(kNoDeviceText, kStudioText, kStageText, kControlRoomText, L"100%s %n (10.0.0.9)"));
    EXPECT_EQ(GetFace(), kNoDeviceText);
    EXPECT_EQ(GetStatusLine(), L"Remote devices discovered on network: 4");
    EXPECT_FALSE(mRemlink.IsConnected(kStudio));
}

TEST_F(DeviceViewTest, KeepsTheChoiceWhileItIsGoneAndUntilAnotherIsMade) {
    Start();
    Choose(kStageText);
    EXPECT_THAT(GetItems(), ElementsAre(kStudioText, kStageText, kControlRoomText));
    EXPECT_EQ(GetStatusLine(), L"Remote devices discovered on network: 3");

    mRemlink.RemoveDevice(kStage);
    AnnounceListChange();
    EXPECT_EQ(GetFace(), kStageText + L" | Not Available On Network");
    EXPECT_EQ(GetStatusLine(), L"Remote devices discovered on network: 2");

    Choose(kStudioText);
    EXPECT_THAT(GetItems(), ElementsAre(kStudioText, kControlRoomText));
    EXPECT_EQ(GetFace(), kStudioText);
    EXPECT_EQ(GetState(), L"Connected");
}

TEST_F(DeviceViewTest, ReconnectsADeviceThatLeftAndReturnedBetweenTwoSearches) {
    Start();
    Choose(kStageText);
    mRemlink.RemoveDevice(kStage);
    mRemlink.RestoreDevice(kStage);
    AnnounceListChange();
    EXPECT_TRUE(mRemlink.IsConnected(kStage));
}

TEST_F(DeviceViewTest, AChoiceThatFailsSaysSoAndChangesNothing) {
    Start();
    mRemlink.Fail("ConnectDevice", kFailure, kAlways);
    Choose(kStudioText);
    AnnounceListChange();
    EXPECT_EQ(GetFace(), kNoDeviceText);
    EXPECT_EQ(GetState(), L"Connection failed");

    mRemlink.Fail("ConnectDevice", kFailure, 0);
    Choose(kStudioText);
    EXPECT_EQ(GetState(), L"Connected");

    // Gone since the list was filled.
    Click(GetComboBox());
    mRemlink.RemoveDevice(kStage);
    ClickItem(kStageText);
    EXPECT_EQ(GetFace(), kStudioText);
    EXPECT_EQ(GetState(), L"Connection failed");
    EXPECT_THAT(Find(L"viewDevice/connection/detail")->GetText().ToNarrow().GetText(), HasSubstr("Stage Rack"));
    EXPECT_TRUE(mRemlink.IsConnected(kStudio));
}

TEST_F(DeviceViewTest, ADeviceThatRefusesOnItsReturnCanBeChosenAgain) {
    Start();
    Choose(kStageText);
    mRemlink.RemoveDevice(kStage);
    mRemlink.RestoreDevice(kStage);
    mRemlink.Fail("ConnectDevice", kFailure, kAlways);
    AnnounceListChange();
    EXPECT_EQ(GetFace(), kStageText);
    EXPECT_EQ(GetState(), L"Connection failed");

    mRemlink.Fail("ConnectDevice", kFailure, 0);
    Choose(kStageText);
    EXPECT_EQ(GetState(), L"Connected");
    EXPECT_TRUE(mRemlink.IsConnected(kStage));
}

TEST_F(DeviceViewTest, AnOpenListFollowsTheNetworkAndKeepsItsHighlight) {
    Start();
    for (int press = 0; press < 3; ++press)
        PressKey(VirtualKey::Down);
    mRemlink.RemoveDevice(kStudio);
    AnnounceListChange();
    ASSERT_TRUE(GetComboBox()->IsDropDownOpen());
    PressKey(VirtualKey::Return);
    EXPECT_EQ(GetFace(), kStageText);
}

TEST_F(DeviceViewTest, ASearchThatFailsLosesNoDevice) {
    Start();
    mRemlink.Fail("FindRemoteDevices", kFailure, kAlways);
    AnnounceListChange();
    EXPECT_EQ(GetStatusLine(), L"Remote devices discovered on network: 3");
}

TEST_F(DeviceViewTest, WithoutTheLibraryThereIsNothingToChoose) {
    mLocation.SetText(L"DeviceInterfaceLib", L"Missing.dll");
    Start();
    EXPECT_EQ(GetFace(), kNoDeviceText);
    EXPECT_FALSE(GetComboBox()->IsEnabled());
    EXPECT_EQ(GetState(), L"Cannot search for devices");
    EXPECT_EQ(GetStatusLine(), L"Remote devices discovered on network: 0");
}

// The texts of a string table become formats. One that asks for other or more arguments than the view gives would
// read or write memory; it is shown as written instead.
TEST_F(DeviceViewTest, ShowsATextThatAsksForOtherArgumentsAsItIsWritten) {
    Start({{"DEVICE", "%s (%s) %n"},
           {"STATUSBAR_IDLEMESSAGE", "Found %s%x%x%x"},
           {"STATUSBAR_CONNECTING", "%s%s%s%s%s"},
           {"FAILED.DETAIL", "%s%s%s%s could not be reached"}});
    EXPECT_THAT(GetItems(), ElementsAre(kNoDeviceText, L"%s (%s) %n", L"%s (%s) %n", L"%s (%s) %n"));
    EXPECT_EQ(GetStatusLine(), L"Found %s%x%x%x");
    mRemlink.Fail("ConnectDevice", kFailure, kAlways);
    Choose(L"%s (%s) %n");
    EXPECT_EQ(GetState(), L"Connection failed");
    EXPECT_EQ(Find(L"viewDevice/connection/detail")->GetText(), L"%s%s%s%s could not be reached");
}

TEST_F(DeviceViewTest, FormatsATextThatTakesFewerArgumentsOrWritesAPerCentSign) {
    Start({{"DEVICE", "%s"}, {"STATUSBAR_IDLEMESSAGE", "100%% of %3u found"}});
    EXPECT_THAT(GetItems(), ElementsAre(kNoDeviceText, L"Studio A", L"Stage Rack", L"Control Room"));
    EXPECT_EQ(GetStatusLine(), L"100% of   3 found");
}

} // namespace
} // namespace Orn::Testing
