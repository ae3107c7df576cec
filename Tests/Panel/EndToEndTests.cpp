// The real program, watched and worked from outside.

#include "Tests/Support/Application/RealDesktop.h"
#include "Tests/Support/Application/Soak.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Core/Waiting.h"
#include "Tests/Support/DeviceControl/RemlinkControl.h"
#include "Tests/Support/Panel/PanelColors.h"
#include "Tests/Support/Panel/RunningProgram.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

namespace Orn::Testing {
namespace {

constexpr int32_t kRowHeight = 24;
/// "No Configured Device" and the three devices.
constexpr int32_t kListRows = 4;
/// Steps of the random stream: a few seconds, for every run of the tests.
constexpr int32_t kShortRun = 150;
constexpr int32_t kWarmUpSteps = 40;
/// Around the window's own size, which the frame's limits may still change.
constexpr SizeI kSmallestWindow{480, 260};
constexpr SizeI kLargestWindow{900, 640};

const String kProgram = RunningProgram::Locate(L"Linkdeck.exe");

void Click(PointI point) {
    MovePointerOnScreen(point);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

[[nodiscard]] bool WaitUntilInFront(const RunningProgram& program) {
    return Eventually([&] { return GetForegroundWindow() == program.GetWindow(); });
}

/// Input waits behind the filling of the list, which has begun once the program asks for the last device's name.
void WaitUntilReadyForInput(RemlinkControl& remlink, const RunningProgram& linkdeck) {
    const uint32_t last = kRemoteDevices[std::size(kRemoteDevices) - 1];
    ASSERT_TRUE(Eventually([&] { return !remlink.TakeCalls("GetDeviceInfo " + std::to_string(last)).empty(); }));
    ASSERT_TRUE(linkdeck.WaitForColor(PanelColor::kAccent));
    ASSERT_TRUE(WaitUntilInFront(linkdeck));
}

/// Whether the program answers. Each round trip waits for the program to look for its next message, which paces a
/// stream of input to the program's speed.
[[nodiscard]] bool Answers(const RunningProgram& program) {
    constexpr int kRoundTrips = 4;
    for (int trip = 0; trip < kRoundTrips; ++trip) {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(program.GetWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &answer))
            return false;
    }
    return true;
}

/// Random input to Linkdeck's window, mostly to its combo box and the list that drops from it, while the devices
/// go offline and return.
class RandomUse {
public:
    RandomUse(const RunningProgram& linkdeck, RemlinkControl& remlink, uint32_t seed)
        : mLinkdeck(linkdeck), mRemlink(remlink), mRandom(seed) {
        const RectI comboBox = linkdeck.FindColor(PanelColor::kAccent);
        mComboBox = comboBox.MovedTo(comboBox.Origin() - GetClientArea(linkdeck.GetWindow()).Origin());
    }

    void TakeStep() {
        const RectI client = GetClientArea(mLinkdeck.GetWindow());
        const PointI comboBox = client.Origin() + mComboBox.Origin() + PointI(kRowHeight, mComboBox.height / 2);
        switch (mRandom.Between(0, 9)) {
        case 0:
        case 1:
            return Click(comboBox);
        case 2:
        case 3:
            ASSERT_TRUE(OpenList(comboBox)) << "The list did not open";
            return Click(comboBox + PointI(0, mComboBox.height / 2 + kRowHeight / 2 +
                                                  kRowHeight * mRandom.Between(0, kListRows - 1)));
        case 4:
            return Click(
                {mRandom.Between(client.x, client.Right() - 1), mRandom.Between(client.y, client.Bottom() - 1)});
        case 5:
            MovePointerOnScreen(comboBox + PointI(0, kRowHeight * mRandom.Between(0, kListRows)));
            return SendMouse(MOUSEEVENTF_WHEEL, mRandom.OneIn(2) ? WHEEL_DELTA : -WHEEL_DELTA);
        case 6:
        case 7:
            return SendKeyStroke(mRandom.Pick(kKeys));
        case 8:
            return ToggleDevice(mRandom.Below(std::size(kRemoteDevices)));
        default:
            return Resize(mRandom.SizeBetween(kSmallestWindow, kLargestWindow));
        }
    }

    bool IsListOpen() const { return mLinkdeck.FindColor(PanelColor::kAccent).height > mComboBox.height; }

    /// The input before may still be on its way, and a click on the combo box closes the list as well as opening it,
    /// so the list is closed first; the program takes the input in order. A click on the face that follows hard on a
    /// choice or on a click elsewhere, before the program has been idle, can leave the list closed; a hand is never
    /// that fast, but this stream is. So it clicks again, each time waiting twice as long for the list.
    [[nodiscard]] bool OpenList(const PointI& comboBox) const {
        using Clock = std::chrono::steady_clock;
        SendKeyStroke(VirtualKey::Escape);
        for (auto wait = std::chrono::milliseconds(500); wait < std::chrono::milliseconds(kPatienceMs); wait *= 2) {
            Click(comboBox);
            for (const auto deadline = Clock::now() + wait; Clock::now() < deadline;) {
                if (IsListOpen())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return false;
    }

    /// Every device back, the list closed and the pointer where nothing reacts.
    void Calm() {
        for (size_t index = 0; index < std::size(kRemoteDevices); ++index) {
            if (mRemoved[index])
                ToggleDevice(index);
        }
        SendKeyStroke(VirtualKey::Escape);
        MovePointerOnScreen(GetClientArea(mLinkdeck.GetWindow()).Origin() + PointI(1, 1));
    }

private:
    static constexpr VirtualKey kKeys[] = {VirtualKey::Up,
                                           VirtualKey::Down,
                                           VirtualKey::Home,
                                           VirtualKey::End,
                                           VirtualKey::Tab,
                                           VirtualKey::Return,
                                           VirtualKey::Space,
                                           VirtualKey::Escape,
                                           VirtualKey::PageUp,
                                           VirtualKey::PageDown,
                                           static_cast<VirtualKey>('S')};

    void ToggleDevice(size_t index) {
        if (std::exchange(mRemoved[index], !mRemoved[index]))
            mRemlink.RestoreDevice(kRemoteDevices[index]);
        else
            mRemlink.RemoveDevice(kRemoteDevices[index]);
    }

    /// By the frame's bottom right corner, as the user would, so within the window's limits.
    void Resize(const SizeI& size) {
        const HWND window = mLinkdeck.GetWindow();
        RECT frame;
        GetWindowRect(window, &frame);
        frame.right = frame.left + size.width;
        frame.bottom = frame.top + size.height;
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&frame), SMTO_NORMAL,
                            kPatienceMs, &answer);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    const RunningProgram& mLinkdeck;
    RemlinkControl& mRemlink;
    SoakRandom mRandom;
    /// In the client area.
    RectI mComboBox;
    std::array<bool, std::size(kRemoteDevices)> mRemoved{};
};

TEST(EndToEnd, ConnectsToTheChosenDeviceAndFollowsItUntilAltF4) {
    const auto [first, second, last] = kRemoteDevices;
    PipedRemlink remlink;
    const RunningProgram linkdeck(kProgram);

    ASSERT_NO_FATAL_FAILURE(WaitUntilReadyForInput(remlink, linkdeck));

    // Below the combo box drop "No Configured Device" and the three devices.
    const RectI comboBox = linkdeck.FindColor(PanelColor::kAccent);
    Click(comboBox.Center());
    ASSERT_TRUE(Eventually([&] { return linkdeck.FindColor(PanelColor::kAccent).height > comboBox.height; }));
    Click({comboBox.Center().x, comboBox.Bottom() + 2 * kRowHeight + kRowHeight / 2});
    ASSERT_TRUE(linkdeck.WaitForColor(PanelColor::kConnected));
    EXPECT_TRUE(remlink.IsConnected(second));
    EXPECT_FALSE(remlink.IsConnected(first));

    remlink.RemoveDevice(second);
    ASSERT_TRUE(linkdeck.WaitForColor(PanelColor::kNotAvailable));
    remlink.RestoreDevice(second);
    ASSERT_TRUE(linkdeck.WaitForColor(PanelColor::kConnected));
    EXPECT_TRUE(remlink.IsConnected(second));

    for (const VirtualKey key : {VirtualKey::Down, VirtualKey::Down, VirtualKey::Return})
        SendKeyStroke(key);
    EXPECT_TRUE(Eventually([&] { return remlink.IsConnected(last) && !remlink.IsConnected(second); }));

    EXPECT_EQ(RunningProgram(kProgram, L"again").WaitForExit(), 0u);
    ASSERT_TRUE(linkdeck.IsRunning());

    // Even with the list open.
    ASSERT_TRUE(WaitUntilInFront(linkdeck));
    SendKeyStroke(VirtualKey::Down);
    SendKeyStroke(VirtualKey::F4, Modifier::Alt);
    EXPECT_EQ(linkdeck.WaitForExit(), 0u);
}

TEST(EndToEnd, TakesARandomStreamOfInputWhileDevicesComeAndGoWithoutHangOrGrowth) {
    const uint32_t seed = GetSoakSeed();
    SCOPED_TRACE(testing::Message() << "ORN_SOAK_SEED=" << seed);
    PipedRemlink remlink;
    const RunningProgram linkdeck(kProgram);
    ASSERT_NO_FATAL_FAILURE(WaitUntilReadyForInput(remlink, linkdeck));

    RandomUse use(linkdeck, remlink, seed);
    const auto run = [&](int32_t steps) {
        for (int32_t step = 0; step < steps; ++step) {
            ASSERT_NO_FATAL_FAILURE(use.TakeStep()) << "at step " << step;
            ASSERT_TRUE(Answers(linkdeck)) << "No answer at step " << step;
        }
        use.Calm();
        ASSERT_TRUE(Answers(linkdeck));
    };
    ASSERT_NO_FATAL_FAILURE(run(kWarmUpSteps));
    const ProcessUsage warm = MeasureProcess(linkdeck.GetProcess());
    ASSERT_NO_FATAL_FAILURE(run(GetSoakSteps(kShortRun)));
    ExpectNoGrowth(warm, MeasureProcess(linkdeck.GetProcess()));

    ASSERT_TRUE(WaitUntilInFront(linkdeck));
    SendKeyStroke(VirtualKey::F4, Modifier::Alt);
    EXPECT_EQ(linkdeck.WaitForExit(), 0u);
}

TEST(EndToEnd, AloneInAFolderItOpensSaysWhatIsMissingAndCloses) {
    const TemporaryFolder folder;
    const String copy = folder.PathOf(L"Linkdeck.exe");
    ASSERT_TRUE(CopyFileW(kProgram.GetText(), copy.GetText(), TRUE));

    const RunningProgram linkdeck(copy);
    ASSERT_TRUE(linkdeck.WaitForColor(PanelColor::kError));
    EXPECT_EQ(FindWindowW(L"{5B2D7A10-4C3E-4F81-9A6D-2E8C0F1B3D47}_ControlPanel", L"Corvane Linkdeck"),
              linkdeck.GetWindow());

    PostMessageW(linkdeck.GetWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(linkdeck.WaitForExit(), 0u);
}

} // namespace
} // namespace Orn::Testing
