#include "DeviceControl/Model/RootModule.h"
#include "Tests/Support/DeviceControl/RemlinkFixture.h"

namespace Orn::Testing {
namespace {

using namespace ParamRow;
using testing::ElementsAre;
using testing::IsEmpty;

/// The simulated devices know no id from here on, so they report nothing unless a test has them do it.
constexpr int32_t kFirst = 1000;

class RootModule : public RemlinkFixture {
protected:
    RootModule() {
        const RCPtr<LDeviceCommunication> communication = LDeviceCommunication::Create();
        communication->Open();
        const auto record = [this](std::span<const ParamValue> changes) {
            mChanges.insert(mChanges.end(), changes.begin(), changes.end());
            return kOk;
        };
        mRoot->Attach(record, MakeRC<LParamCache>(kParamCount), communication, kFirst);
        // The tests hand their batches over themselves, on their own thread.
        mRoot->StopDelivery();
    }

    Variant Read(const ParamDescriptor& descriptor) {
        Variant value;
        EXPECT_EQ(mRoot->ReadParamValue(descriptor, value), kOk);
        return value;
    }

    std::vector<ParamValue> TakeChanges() { return std::exchange(mChanges, {}); }

    std::vector<ParamValue> mChanges;
    const RCPtr<LRootModule> mRoot = LRootModule::Create(true);
};

TEST_F(RootModule, WhileNotConnectedWritesStayInTheCache) {
    mRemlink.Fail("ConnectDevice", -6);
    EXPECT_EQ(mRoot->ConnectDevice(DeviceID(kLocalDevice)), -6);
    EXPECT_EQ(Read({kFirst + kModuleCreate, {}}), Variant(-1));

    const ParamValue name{{kFirst + kVirtualSourceName, Variant(1u)}, Variant::FromString("Piano")};
    EXPECT_EQ(mRoot->WriteParamValue(name.descriptor, name.value), kOk);
    EXPECT_EQ(mRoot->WriteParamValue(name.descriptor, name.value), kOk);
    EXPECT_EQ(Read(name.descriptor), name.value);
    EXPECT_THAT(TakeChanges(), ElementsAre(name));
    EXPECT_THAT(mRemlink.TakeCalls("SetParamValue"), IsEmpty());
}

TEST_F(RootModule, AWriteThatCannotBeStoredFailsAndIsNotReportedUnlessItChangesNothing) {
    const ParamDescriptor unusableKey{kFirst + kVirtualSourceName, Variant::FromArray({Variant()})};
    const struct {
        ParamDescriptor descriptor;
        Variant value;
        Result result;
    } kCases[] = {{{kFirst - 1, {}}, Variant(1), -1},
                  {{kFirst + 63, {}}, Variant(1), -1},
                  {{kFirst + 63, {}}, Variant(), -1},
                  {unusableKey, Variant(1), -1},
                  // Read through that key, the entry is as empty as this value, so there is nothing to write.
                  {unusableKey, Variant(), kOk}};
    for (const auto& each : kCases)
        EXPECT_EQ(mRoot->WriteParamValue(each.descriptor, each.value), each.result) << each.descriptor.id;
    EXPECT_THAT(TakeChanges(), IsEmpty());
}

TEST_F(RootModule, ReceivedValuesAreStoredOnceButTheMonitorAndUnownedIdsOnlyReported) {
    const ParamValue stored{{kFirst + kPhysicalSourceName, Variant(100u)}, Variant::FromString("DIN")};
    const ParamValue monitor{{kFirst + kPhysicalSourceDataMonitor, Variant(100u)}, Variant(1u)};
    mRoot->ReceiveParamValues(Batch({stored, monitor, stored, monitor}));
    EXPECT_THAT(TakeChanges(), ElementsAre(stored, monitor, monitor));
    EXPECT_EQ(Read(stored.descriptor), stored.value);
    EXPECT_TRUE(Read(monitor.descriptor).IsEmpty());

    for (const int32_t id : {kFirst + 63, -2, -200, -300}) {
        mRoot->ReceiveParamValues(Batch({{{id, Variant(5)}, Variant(true)}}));
        EXPECT_THAT(TakeChanges(), ElementsAre(ParamValue{{id, {}}, Variant(true)})) << id;
    }
}

TEST_F(RootModule, WhileConnectedIdsWithoutAModuleAreTheDevices) {
    EXPECT_EQ(mRoot->ConnectDevice(DeviceID(kLocalDevice)), kOk);
    EXPECT_THAT(mRemlink.TakeCalls(),
                ElementsAre("DisconnectDevice 0", "ConnectDevice 1", "RequestParamRanges 1", "RequestParamValues 1"));

    Variant value(1);
    EXPECT_EQ(mRoot->ReadParamValue({kFirst + 63, {}}, value), kFailure);
    EXPECT_TRUE(value.IsEmpty());

    const ParamDescriptor name(ReservedParam::kDeviceName);
    EXPECT_EQ(mRoot->WriteParamValue(name, Variant::FromString("Desk")), kOk);
    EXPECT_EQ(Read(name), Variant::FromString("Desk"));

    EXPECT_EQ(mRoot->GetDevice()->SetParamValueLocal({-129, {}}, Variant(1), false), kNothingToDo);
    EXPECT_EQ(mRoot->GetDevice()->SetParamValueLocal({-130, {}}, Variant(1), true), kNothingToDo);
    EXPECT_THAT(mRemlink.TakeCalls("SetParamValue"), ElementsAre("SetParamValue 1 -8", "SetParamValue 1 -129"));
    EXPECT_THAT(TakeChanges(), IsEmpty());
}

TEST_F(RootModule, TheLoopbackProbeComesStraightBack) {
    const ParamDescriptor probe(ReservedParam::kLoopbackProbe);
    EXPECT_EQ(mRoot->WriteParamValue(probe, Variant(7)), kOk);
    EXPECT_THAT(TakeChanges(),
                ElementsAre(ParamValue{probe, Variant::FromArray({Variant(int64_t{7}), Variant(true)})}));
}

} // namespace
} // namespace Orn::Testing
