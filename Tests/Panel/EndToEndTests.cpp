// The real program, watched and worked from outside.

#include "Tests/Support/Application/RealDesktop.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Core/Waiting.h"
#include "Tests/Support/DeviceControl/RemlinkControl.h"
#include "Tests/Support/Panel/PanelColors.h"
#include "Tests/Support/Panel/RunningProgram.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

constexpr int32_t kRowHeight = 24;

const String kProgram = RunningProgram::Locate(L"Linkdeck.exe");

void Click(PointI point) {
    MovePointerOnScreen(point);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

[[nodiscard]] bool WaitUntilInFront(const RunningProgram& program) {
    return Eventually([&] { return GetForegroundWindow() == program.GetWindow(); });
}

TEST(EndToEnd, ConnectsToTheChosenDeviceAndFollowsItUntilAltF4) {
    const auto [first, second, last] = kRemoteDevices;
    PipedRemlink remlink;
    const RunningProgram linkdeck(kProgram);

    // Input waits behind the filling of the list, which has begun once the program asks for a device's name.
    ASSERT_TRUE(Eventually([&] { return !remlink.TakeCalls("GetDeviceInfo " + std::to_string(last)).empty(); }));
    ASSERT_TRUE(linkdeck.WaitForColor(PanelColor::kAccent));
    ASSERT_TRUE(WaitUntilInFront(linkdeck));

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
