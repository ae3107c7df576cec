#include "DeviceControl/Model/Modules.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "ornframework/ObjectBase/TypeName.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace Orn::Testing {
namespace {

constexpr int32_t kFirst = 1000;

std::string Raised(const std::function<void()>& action) {
    return ThrownText<std::logic_error>(action);
}

/// A top that is no `LRootModule`, and keeps what reaches it. Like any composite from outside the model, it has its
/// child placed and searched by choice.
class LForeignRoot final : public ModuleInterfaceT<0, IDevice> {
public:
    void SetFirstParamID(LParameterizedModule* parent, uint32_t firstParamID, uint32_t tag) override {
        ModuleInterfaceT::SetFirstParamID(parent, firstParamID, tag);
        PlaceChildren();
    }
    RCPtr<LParameterizedModule> FindModule(int32_t id) override { return FindOwner(id); }
    Result SetParamValue(const ParamDescriptor& descriptor, const Variant& value) override {
        writes.push_back({descriptor, value});
        return kOk;
    }
    Variant GetParamValue(const ParamDescriptor& descriptor) override { return descriptor.ToVariant(); }
    void RelayUp(int32_t a, int32_t b, int32_t c, int32_t d) override { relayed = {a, b, c, d}; }

    const RCPtr<LDevice> device = LDevice::Create();
    std::vector<ParamValue> writes;
    std::vector<int32_t> relayed;

private:
    RCPtr<LParameterizedModule> GetChild(size_t) override { return device; }
};

class ModuleTree : public testing::Test {
protected:
    ModuleTree() { mRoot->SetFirstParamID(nullptr, kFirst, 0); }

    RCPtr<LParameterizedModule> At(int32_t row) const { return mRoot->FindModule(kFirst + row); }

    LeakCheck mLeakCheck;
    const RCPtr<LForeignRoot> mRoot = MakeRC<LForeignRoot>();
};

TEST_F(ModuleTree, EveryIdLeadsToItsOwnerAndFromThereToTheTop) {
    std::string owners;
    for (int32_t row = 0; row < 63; ++row) {
        const RCPtr<LParameterizedModule> module = At(row);
        ASSERT_TRUE(module && module->Owns(kFirst + row)) << row;
        if (module->IdAt(0) == kFirst + row)
            owners += std::to_string(row) + " " + TypeName(typeid(*module)).substr(std::size("class")) + ", ";

        const ParamDescriptor descriptor(kFirst + row, Variant(row));
        EXPECT_EQ(module->GetParamValueLocal(descriptor), descriptor.ToVariant());
        EXPECT_EQ(module->SetParamValueLocal(descriptor, Variant(true), false), kOk);
        EXPECT_EQ(mRoot->writes.at(row), (ParamValue{descriptor, Variant(true)}));
    }
    EXPECT_EQ(owners,
              "0 LDevice, 2 LVirtualSources, 3 LVirtualSource, 6 LSourceNode, 10 LVirtualDestinations, "
              "11 LVirtualDestination, 14 LDestinationNode, 15 LPhysicalSources, 17 LPhysicalSource, 20 LSourceNode, "
              "24 LPhysicalDestinations, 26 LPhysicalDestination, 29 LDestinationNode, 30 LMidiModules, "
              "33 LMidiModule, 35 LMidiModuleInputs, 36 LDestinationNode, 37 LControlPoints, 38 LControlPoint, "
              "40 LMidiModuleOutputs, 41 LSourceNode, 45 LControlPoints, 46 LControlPoint, 48 LControlPoints, "
              "49 LControlPoint, 51 LLayoutInfo, 53 LMidiModuleTypes, 54 LMidiModuleType, ");

    EXPECT_FALSE(At(-1) || At(63) || At(33)->FindModule(kFirst + 53) || At(40)->FindModule(kFirst + 39));
    EXPECT_EQ(At(6)->FindModule(0), At(6));

    At(46)->RaiseUp(1, 2, 3, 4);
    EXPECT_EQ(mRoot->relayed, (std::vector{1, 2, 3, 4}));
}

TEST_F(ModuleTree, GettersLeadToTheSameModulesAsIds) {
    const ConstRCPtr<IMidiModule> module = std::as_const(*mRoot->device).GetMidiModules()->GetMidiModule();
    EXPECT_EQ(module->GetMidiModuleOutputs()->GetControlPoints()->GetControlPoint(), At(46));
    EXPECT_EQ(module->GetLayoutInfo(), At(51));
    EXPECT_EQ(mRoot->device->GetPhysicalSources()->GetPhysicalSource()->GetSourceNode(), At(20));
}

TEST_F(ModuleTree, DefaultsAreEmptyListsButForTheDeviceAndItsSets) {
    const std::map<int32_t, Variant> exceptions{{0, Variant::FromString("")},
                                                {1, Variant(0u)},
                                                {2, Variant(0u)},
                                                {10, Variant(0u)},
                                                {15, Variant(0u)},
                                                {16, Variant()},
                                                {24, Variant(0u)},
                                                {25, Variant()},
                                                {31, Variant(-1)},
                                                {32, Variant(-1)},
                                                {53, Variant(0u)}};
    for (int32_t row = 0; row < 63; ++row) {
        const Variant expected = exceptions.contains(row) ? exceptions.at(row) : Variant::FromArray({});
        EXPECT_EQ(At(row)->GetParamValueDefault(kFirst + row), expected) << row;
    }
}

TEST_F(ModuleTree, AForeignIdFailsAWriteAndRaisesOnARead) {
    for (const int32_t id : {kFirst + 29, kFirst + 33, -2, -128, -257})
        EXPECT_EQ(At(30)->SetParamValueLocal({id, {}}, Variant(1), false), -1) << id;
    for (const int32_t id : {-129, -256})
        EXPECT_EQ(At(30)->SetParamValueLocal({id, {}}, Variant(1), false), kNothingToDo) << id;
    EXPECT_TRUE(mRoot->writes.empty());

    EXPECT_EQ(Raised([&] {
                  At(54)->GetParamValueLocal({kFirst + 63, {}});
              }),
              R"(Logic Error : LMidiModuleType::GetParamValueLocal : )"
              R"(..\..\DeviceControl\GeneratedCode\Engine\Src\MidiModuleType : Line 131)");
    EXPECT_EQ(Raised([&] { At(38)->GetParamValueDefault(kFirst + 37); }),
              R"(Logic Error : LControlPoint::GetParamValueDefault : )"
              R"(..\..\DeviceControl\GeneratedCode\Engine\Src\ControlPoint : Line 228)");
    EXPECT_EQ(Raised([&] {
                  mRoot->GetParamValueLocal({kFirst, {}});
              }),
              R"(Logic Error : LParameterizedModule::GetParamValueLocal : )"
              R"(Device\DeviceControl\GeneratedCode\Engine\Inc\RootModuleInterface : Line 116)");
    EXPECT_TRUE(mRoot->GetParamValueLocal({-200, {}}).IsEmpty());
}

TEST_F(ModuleTree, AMisplacedModuleIsRefusedAfterItsChildren) {
    const RCPtr<LControlPoints> points = MakeRC<LControlPoints>();
    const auto misplace = [&] { points->SetFirstParamID(mRoot.Get(), kFirst + 38, 0); };
    EXPECT_EQ(Raised(misplace), R"(Logic Error : Invalid FirstParamID : LControlPoints::SetFirstParamID : )"
                                R"(..\..\DeviceControl\GeneratedCode\Engine\Src\ControlPoints : Line 76)");
    EXPECT_FALSE(points->GetControlPoint() || points->FindModule(kFirst + 39));

    points->Initialize();
    EXPECT_EQ(Raised(misplace), R"(Logic Error : Invalid FirstParamID : LControlPoint::SetFirstParamID : )"
                                R"(..\..\DeviceControl\GeneratedCode\Engine\Src\ControlPoint : Line 76)");
}

TEST_F(ModuleTree, AModuleThatOutlivesItsParentHasNone) {
    const RCPtr<LParameterizedModule> node = At(6);
    mRoot->device->Initialize();

    const ParamDescriptor descriptor(kFirst + 6);
    EXPECT_EQ(node->GetTop(), node);
    EXPECT_EQ(node->SetParamValueLocal(descriptor, Variant(1), true), -1);
    EXPECT_EQ(node->StoreParamValue(descriptor, Variant(1)), kFailure);
    EXPECT_TRUE(node->GetParamValueLocal(descriptor).IsEmpty());
}

TEST(ModuleTreeHooks, AreLeftToTheCompositesOfTheModelAndPassedToTheirChildrenInOrder) {
    struct LLeaf final : ISourceNode {
        LLeaf(std::string& logTo, size_t number) : log(logTo), name(std::to_string(number)) {}
        void PropagateDownFirst() override { log += "first" + name; }
        void PropagateDownSecond() override { log += "second" + name; }
        RCPtr<LParameterizedModule> GetChild(size_t) override { return nullptr; }

        std::string& log;
        std::string name;
    };
    /// An implementation from outside the model, on the interface alone.
    struct LOutside : IMidiModule {
        explicit LOutside(std::string& log)
            : children{nullptr, MakeRC<LLeaf>(log, 1), nullptr, MakeRC<LLeaf>(log, 3)} {}
        RCPtr<LParameterizedModule> GetChild(size_t index) override { return children.at(index); }

        std::array<RCPtr<LParameterizedModule>, 4> children;
    };
    /// Passes the hooks on as the model's composites do.
    struct LComposite final : LOutside {
        using LOutside::LOutside;
        void PropagateDownFirst() override { PropagateToChildren(&LParameterizedModule::PropagateDownFirst); }
        void PropagateDownSecond() override { PropagateToChildren(&LParameterizedModule::PropagateDownSecond); }
    };

    std::string log;
    LOutside outside(log);
    outside.SetFirstParamID(nullptr, kFirst, 0);
    outside.PropagateDownFirst();
    outside.PropagateDownSecond();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(outside.children[1]->GetParent());
    // Its second child's ids begin after its own two and the five of the first.
    EXPECT_EQ(outside.FindModule(kFirst + 7).Get(), &outside);

    LComposite composite(log);
    composite.PropagateDownFirst();
    composite.PropagateDownSecond();
    EXPECT_EQ(log, "first1first3second1second3");
}

} // namespace
} // namespace Orn::Testing
