#include "Panel/Midi/MidiCaptureNotificationData.h"
#include "Panel/Midi/MidiLatencyTestMessageData.h"
#include "Panel/UI/AboutDlg.h"
#include "Panel/UI/MidiLatencyTestPanel.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"

#include <gmock/gmock.h>

#include <thread>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;

TEST(MidiRecords, SendingReplacesALongMessageByACopyAndKeepsTheRoundTripTime) {
    const auto record = MakeRC<LMidiLatencyTestMessageData>(10, MidiMessage{1, 2, 3, 4, 5}, L"long");
    EXPECT_THAT(record->GetMidiMessage(), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(record->GetRoundTripTime(), -1);

    record->SetRoundTripTime(250);
    record->SetSent(20, MidiMessage{6, 7}, L"short");
    EXPECT_THAT(record->GetMidiMessage(), ElementsAre(6, 7));
    EXPECT_EQ(record->GetTimeStamp(), 20);
    EXPECT_EQ(record->GetLabel(), L"short");
    EXPECT_EQ(record->GetRoundTripTime(), 250);
}

TEST(MidiRecords, ACaptureRecordThatIsReleasedOnAnotherThreadIsUsedAgain) {
    auto record = MakeRC<LMidiCaptureNotificationData>();
    const void* const storage = record.Get();
    std::jthread([&] { record = nullptr; }).join();
    EXPECT_EQ(MakeRC<LMidiCaptureNotificationData>().Get(), storage);
}

class LListeningPanel : public LMidiLatencyTestPanel {
public:
    using LMidiLatencyTestPanel::LMidiLatencyTestPanel;
    using LMidiLatencyTestPanel::mHandler;
};

using LatencyTestPanelTest = ToolkitFixture;

TEST_F(LatencyTestPanelTest, LosesItsBindingWhenTheSenderDetaches) {
    const auto sender = MakeRC<LAboutDlg>(nullptr, L"about");
    const auto panel = MakeRC<LListeningPanel>(nullptr, L"panel");
    panel->mHandler.AddHandler(&LControl::UpdateLayout, sender, kNidValueChange);
    sender->DetachAllClients();
    EXPECT_FALSE(panel->mHandler.HasBinding(sender, kNidValueChange));
}

} // namespace
} // namespace Orn::Testing
