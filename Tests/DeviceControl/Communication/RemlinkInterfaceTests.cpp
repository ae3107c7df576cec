#include "DeviceControl/Communication/RemlinkInterface.h"

#include "DeviceControl/Model/ParamIds.h"
#include "Tests/Support/DeviceControl/RemlinkFixture.h"
#include "ornframework/System/Win32.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Variant kStudio = DeviceID(2);

void Ignore(void*, const Variant*, const ParamValues*) {}

using ClientLibrary = RemlinkFixture;

TEST_F(ClientLibrary, IsLocatedByTwoTextsInTheRegistry) {
    const struct {
        const wchar_t *folder, *file, *path;
    } kCases[] = {{L"C:\\Gr\u00FCn", L"Client.dll", L"C:\\Gr\u00FCn\\Client.dll"},
                  {L"C:\\Driver", L"", L""},
                  {L"", L"Client.dll", L""}};
    for (const auto& each : kCases) {
        mLocation.SetText(L"SoftwarePath", each.folder);
        mLocation.SetText(L"DeviceInterfaceLib", each.file);
        EXPECT_EQ(RemlinkInterface::LocateLibrary(), each.path);
    }
    mLocation.SetNumber(L"SoftwarePath", 7);
    EXPECT_EQ(RemlinkInterface::LocateLibrary(), L"");
}

TEST(ClientLibraryBesideProgram, IsLookedForOnlyAtAClassicPath) {
    // With "\Remlink.dll", a folder of 248 characters makes a path of 260.
    const String longest = L"C:\\" + String(std::wstring(245, L'd'));
    const String tooLong = longest + L'd';
    EXPECT_EQ(RemlinkInterface::GetPathBeside(L"C:\\Gr\u00FCn"), L"C:\\Gr\u00FCn\\Remlink.dll");
    EXPECT_EQ(RemlinkInterface::GetPathBeside(longest), longest + L"\\Remlink.dll");
    EXPECT_EQ(RemlinkInterface::GetPathBeside(tooLong), L"");
    EXPECT_EQ(RemlinkInterface::GetPathBeside(L""), L"");
}

TEST_F(ClientLibrary, AMissingLibraryOrExportFailsOnlyItsOwnCalls) {
    Array<Variant> ids{kStudio};
    DeviceInfo info;
    const RemlinkInterface missing(L"Missing.dll");
    EXPECT_EQ(missing.FindDevices({}, ids), kLibraryMissing);
    EXPECT_EQ(ids, Array<Variant>{kStudio});
    EXPECT_EQ(missing.ConnectDevice(kStudio, &Ignore, nullptr), kLibraryMissing);
    EXPECT_FALSE(missing.IsDeviceConnected(kStudio, 1, 500));

    const RemlinkInterface partial(L"RemlinkWithoutDeviceInfo.dll");
    EXPECT_EQ(partial.GetDeviceInfo(kStudio, info, 0), kLibraryMissing);
    EXPECT_EQ(partial.ConnectDevice(kStudio, &Ignore, nullptr), kOk);
    EXPECT_TRUE(partial.IsDeviceConnected(kStudio, 1, 500));
}

TEST_F(ClientLibrary, IsReleasedByItsLastInstanceWhateverOthersLive) {
    const RemlinkInterface unbound(L"Missing.dll");
    std::optional<RemlinkInterface> first(std::in_place);
    std::optional<RemlinkInterface> second(std::in_place);
    first.reset();
    EXPECT_THAT(mRemlink.TakeCalls(), IsEmpty());
    second.reset();
    EXPECT_THAT(mRemlink.TakeCalls(), ElementsAre("ReleaseAll"));

    // The simulated library never leaves the process; any other will do to see the unloading.
    constexpr wchar_t kOtherLibrary[] = L"msimg32.dll";
    first.emplace(kOtherLibrary);
    second.emplace(kOtherLibrary);
    first.reset();
    EXPECT_NE(GetModuleHandleW(kOtherLibrary), nullptr);
    second.reset();
    EXPECT_EQ(GetModuleHandleW(kOtherLibrary), nullptr);
}

TEST_F(ClientLibrary, OnlyZeroMeansConnected) {
    const RemlinkInterface library;
    library.ConnectDevice(kStudio, &Ignore, nullptr);
    for (const Result answer : {1, -3}) {
        mRemlink.Fail("IsDeviceConnected", answer);
        EXPECT_FALSE(library.IsDeviceConnected(kStudio, 1, 500));
    }
    EXPECT_TRUE(library.IsDeviceConnected(kStudio, 1, 500));
}

TEST_F(ClientLibrary, TheDeviceNameEndsWithItsField) {
    const RemlinkInterface library;
    mRemlink.AddDevice(9, std::string(40, 'x'), "10.0.200.7");
    DeviceInfo info;
    EXPECT_EQ(library.GetDeviceInfo(DeviceID(9), info, 0), kOk);
    EXPECT_EQ(info.GetName(), std::wstring(33, L'x'));
    EXPECT_EQ(info.GetAddressText(), L"10.0.200.7");

    library.GetDeviceInfo(kStudio, info, 0);
    EXPECT_EQ(info.GetName(), L"Studio A");
}

class SimulatedLibrary : public RemlinkFixture {
protected:
    SimulatedLibrary() { mLibrary.ConnectDevice(kStudio, &Ignore, nullptr); }

    static Variant LinkTo(const ParamDescriptor& node) { return Variant::FromArray({node.ToVariant()}); }

    Variant Read(const ParamDescriptor& descriptor) {
        Variant value;
        EXPECT_EQ(mLibrary.GetParamValue(kStudio, descriptor, value), kOk);
        return value;
    }

    PipedRemlink mPiped;
    const RemlinkInterface mLibrary;
};

TEST_F(SimulatedLibrary, HasAValueForEveryParameter) {
    const ParamRange all{0, kParamCount};
    ParamRanges ranges;
    ranges.Set({&all, 1});
    ParamValues values;
    EXPECT_EQ(mLibrary.GetParamRanges(kStudio, ranges, values), kOk);

    std::set<int32_t> ids;
    for (const ParamValue& entry : values.GetEntries())
        ids.insert(entry.descriptor.id);
    EXPECT_EQ(ids.size(), kParamCount);
}

TEST_F(SimulatedLibrary, ShowsAConnectionAtItsDestinationUntilTheSourceLeaves) {
    const ParamDescriptor source(ParamRow::kVirtualSourceDestinationId, Variant(1u));
    const ParamDescriptor first(ParamRow::kPhysicalDestinationSourceId, Variant(200u));
    const ParamDescriptor second(ParamRow::kModuleInputSourceId, Variant::FromArray({Variant(1u), Variant(0u)}));

    mLibrary.SetParamValue(kStudio, source, LinkTo(first));
    EXPECT_EQ(Read(first), LinkTo(source));
    mLibrary.SetParamValues(kStudio, Batch({{source, LinkTo(second)}}));
    EXPECT_EQ(Read(first), ParamDescriptors());
    EXPECT_EQ(Read(second), LinkTo(source));
}

TEST_F(SimulatedLibrary, ADeviceLeavesAndReturnsOnCommandsThroughThePipe) {
    Array<Variant> ids;
    std::set<Result> versions{mLibrary.FindRemoteDevices({}, ids, SearchKind::Ordinary)};
    EXPECT_TRUE(mPiped.IsConnected(2));

    mPiped.RemoveDevice(2);
    versions.insert(mLibrary.FindRemoteDevices({}, ids, SearchKind::Ordinary));
    EXPECT_THAT(ids, ElementsAre(DeviceID(3), DeviceID(4)));

    mPiped.RestoreDevice(2);
    versions.insert(mLibrary.FindRemoteDevices({}, ids, SearchKind::Ordinary));
    EXPECT_THAT(ids, ElementsAre(kStudio, DeviceID(3), DeviceID(4)));
    EXPECT_EQ(versions.size(), 3u);
    EXPECT_FALSE(mPiped.IsConnected(2));
    EXPECT_THAT(mPiped.TakeCalls("Connect"), ElementsAre("ConnectDevice 2"));
}

/// At exit the system ends the other threads wherever they are, often inside the heap.
[[noreturn]] void ExitWhileThreadsUseTheHeap() {
    constexpr int kThreadCount = 8;
    const LoadedRemlink remlink;
    std::atomic<int> running = 0;
    std::vector<std::unique_ptr<Thread>> threads;
    for (int index = 0; index < kThreadCount; ++index) {
        threads.push_back(std::make_unique<Thread>([&running] {
            ++running;
            for (size_t size = 1;; size = size % 4096 + 1) {
                void* volatile block = std::malloc(size);
                std::free(block);
            }
            return kOk;
        }));
        threads.back()->Start();
    }
    while (running < kThreadCount)
        std::this_thread::yield();
    std::exit(EXIT_SUCCESS);
}

TEST(SimulatedLibraryExit, LetsTheProcessEndWhileOtherThreadsAreInTheHeap) {
    for (int round = 0; round < 10; ++round)
        EXPECT_EXIT(ExitWhileThreadsUseTheHeap(), testing::ExitedWithCode(EXIT_SUCCESS), "") << round;
}

} // namespace
} // namespace Orn::Testing
