#pragma once

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/Waiting.h"
#include "Tests/Support/DeviceControl/LibraryLocation.h"
#include "Tests/Support/DeviceControl/RemlinkControl.h"
#include "ornframework/Threading/Thread.h"

#include <gmock/gmock.h>

namespace Orn::Testing {

/// A test on the simulated client library, as it is at first. It fails when a thread or a counted object is left.
class RemlinkFixture : public testing::Test {
protected:
    ~RemlinkFixture() override {
        // What is released during a delivery dies a moment later, on the delivering thread.
        EXPECT_TRUE(Eventually([this] { return Thread::GetLiveCount() == mThreadCount; })) << "A thread is left.";
        mLeakCheck.WaitUntilClean();
    }

    LeakCheck mLeakCheck;
    const int32_t mThreadCount = Thread::GetLiveCount();
    /// Whatever driver is installed, the simulated one is found. To have none, set "DeviceInterfaceLib" to another
    /// name; "RemlinkWithoutDeviceInfo.dll" lacks an export, and `mRemlink` does not steer it.
    LibraryLocation mLocation{L"Remlink.dll"};
    LoadedRemlink mRemlink;
};

} // namespace Orn::Testing
