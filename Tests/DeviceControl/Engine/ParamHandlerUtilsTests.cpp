#include "DeviceControl/Engine/ParamHandlerUtils.h"
#include "Tests/DeviceControl/Engine/EngineFixture.h"
#include "Tests/Support/Core/ThrownText.h"

namespace Orn::Testing {
namespace {

using namespace ParamRow;
using enum NodeKind;
using DeviceValue::ModuleTypeInfo;
using testing::ElementsAre;
using Utils = ParamHandlerUtils;
using ParamHandling = EngineFixture;

Variant ModulePin(uint32_t module, uint32_t index) {
    return Variant::FromArray({Variant(module), Variant(index)});
}

TEST_F(ParamHandling, ConnectingTakesTheDestinationFromItsEarlierSource) {
    StartConnected();
    const struct {
        NodeKind kind;
        ParamDescriptor node;
    } sources[] = {{Virtual, {6, Variant(1u)}}, {Physical, {20, Variant(100u)}}, {MidiModule, {41, ModulePin(1, 1)}}},
      destinations[] = {
          {Virtual, {14, Variant(0u)}}, {Physical, {29, Variant(201u)}}, {MidiModule, {36, ModulePin(1, 0)}}};

    for (const auto& to : destinations) {
        for (const auto& from : sources) {
            SCOPED_TRACE(testing::Message() << from.node.id << " to " << to.node.id);
            EXPECT_EQ(Utils::ConnectNodes(from.kind, from.node.key, to.kind, to.node.key), kOk);
            EXPECT_EQ(Read(from.node, true), Variant::FromArray({to.node.ToVariant()}));

            ParamDescriptor source;
            EXPECT_TRUE(Utils::GetConnectedSource(to.node, source));
            EXPECT_EQ(source, from.node);
            for (const auto& other : sources) {
                EXPECT_EQ(Utils::GetNodeConnection(other.kind, other.node.key, to.kind, to.node.key),
                          &other == &from ? kOk : kFailure);
            }
        }
    }
}

TEST_F(ParamHandling, OnlyNodesThatTheDeviceHasAreNodes) {
    StartConnected();
    const ParamDescriptor noSources[] = {
        {6, Variant(2u)},      {6, Variant::FromString("")},
        {6, Variant()},        {20, Variant(200u)},
        {41, ModulePin(1, 2)}, {41, ModulePin(2, 0)},
        {14, Variant(0u)},     {41, Variant::FromArray({Variant(1u), Variant(0u), Variant(0u)})}};
    for (const ParamDescriptor& node : noSources) {
        EXPECT_EQ(Utils::GetSourceNodeKind(node), None) << &node - noSources;
        Utils::DisconnectSourceNode(node);
    }
    EXPECT_EQ(Utils::GetSourceNodeKind({41, ModulePin(1, 1)}), MidiModule);
    EXPECT_EQ(Utils::GetDestinationNodeKind({36, ModulePin(1, 1)}), None);

    const Variant first(0u);
    EXPECT_EQ(Utils::ConnectNodes(NodeKind{3}, first, Virtual, first), kInvalidArgument);
    EXPECT_EQ(Utils::ConnectNodes(Virtual, first, NodeKind{5}, first), kInvalidArgument);
    EXPECT_EQ(Utils::GetNodeConnection(Virtual, first, None, first), kInvalidArgument);
    EXPECT_THAT(mRemlink.TakeCalls("SetParamValue"), testing::IsEmpty());
}

TEST_F(ParamHandling, FindsTheTypeOfAModuleOrFailsWithTheOutputUnchanged) {
    StartConnected();
    const ModuleTypeInfo splitter{11, L"Splitter", 1, 1, 2, 16, 1, 1, 1};
    Array<ModuleTypeInfo> types{splitter, splitter, splitter};
    Utils::GetAllAvailableModulesModuleTypeInfoArray(types);
    EXPECT_THAT(types, ElementsAre(ModuleTypeInfo{10, L"Merger", 2, 8, 1, 1, 1, 1, 1}, splitter));

    ModuleTypeInfo type;
    String name;
    EXPECT_EQ(Utils::GetModuleTypeInfo(Variant(1u), type), kOk);
    EXPECT_EQ(Utils::GetModuleTypeName(Variant(1u), name), kOk);

    mEngine->SetParamValue({kModuleInstanceTypeId, Variant(1u)}, Variant(99u));
    for (const uint32_t module : {1, 2}) {
        EXPECT_EQ(Utils::GetModuleTypeInfo(Variant(module), type), kFailure);
        EXPECT_EQ(Utils::GetModuleTypeName(Variant(module), name), kFailure);
    }
    EXPECT_EQ(type, splitter);
    EXPECT_EQ(name, L"Splitter");
}

// The count is four bytes from the device, which allocate nothing by themselves beyond the limit.
TEST_F(ParamHandling, TakesAsManyModuleTypesAsTheDeviceCountsUpToTheLimit) {
    StartConnected();
    const ModuleTypeInfo merger{10, L"Merger", 2, 8, 1, 1, 1, 1, 1};
    constexpr uint32_t kLimit = Utils::kMaxModuleTypes;
    for (const uint32_t count : {0u, 1u, kLimit, kLimit + 1, UINT32_MAX}) {
        mRemlink.Send(kLocalDevice, Batch({{ParamDescriptor(kModuleTypeCount), Variant(count)}}));
        Settle();
        Array<ModuleTypeInfo> types;
        Utils::GetAllAvailableModulesModuleTypeInfoArray(types);
        ASSERT_EQ(types.GetCount(), std::min(count, kLimit)) << count;
        if (count > 2) {
            EXPECT_EQ(types[0], merger);
            EXPECT_EQ(types[2], ModuleTypeInfo{});
        }
    }
}

TEST_F(ParamHandling, WithoutAnEngineConnectingRaisesAndQueriesFindNothing) {
    const Variant first(0u);
    EXPECT_EQ(ThrownText<std::runtime_error>([&] { Utils::ConnectNodes(Virtual, first, Virtual, first); }),
              R"(Runtime Error : Orn::ParamHandlerUtils::ConnectNodes : UI\FamilyCommon\ParamHandlerUtils : Line 467)");
    ParamDescriptor source;
    EXPECT_FALSE(Utils::GetConnectedSource({14, first}, source));
    EXPECT_EQ(Utils::GetNodeConnection(Virtual, first, Virtual, first), kFailure);
}

} // namespace
} // namespace Orn::Testing
