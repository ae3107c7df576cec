// What one input makes, measured on every route by which outside input enters the program: the skins and string
// tables, what the client library hands over, the clipboard. Each route is fed an input of some size and one of twice
// that size; the most bytes that the program holds at once during the call must stay within 8 MiB and 100 times the
// bytes read, and must grow no faster than the input.
//
// They share this program because the routes reach from the toolkit to the device control. Pictures are left out:
// what a skin makes from its pictures, its parts and their tints is held by GDI+ in its own heap, where no allocator of
// ours sees it, so the picture tests measure it against the skin's picture budget. So is time: the benchmarks measure
// how the work of the wrap, the keyed lists and the shortcut tables grows.

#include "DeviceControl/Communication/RemlinkGateway.h"
#include "DeviceControl/Engine/ParamHandlerUtils.h"
#include "DeviceControl/Engine/RootModuleEngine.h"
#include "DeviceControl/Model/ParamIds.h"
#include "Panel/UI/PanelControls.h"
#include "Tests/Support/Application/RealWindowFixture.h"
#include "Tests/Support/Core/AllocationMeter.h"
#include "Tests/Support/Core/NotificationFixture.h"
#include "Tests/Support/Core/Waiting.h"
#include "Tests/Support/DeviceControl/LibraryLocation.h"
#include "Tests/Support/DeviceControl/RemlinkControl.h"
#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/TestSkin.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/ControlBase/Window/OSWindowOwner.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/ObjectBase/Wrapper.h"
#include "ornframework/System/Win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace Orn::Testing {
namespace {

using Threads = AllocationMeter::Threads;

/// What a route may make beyond 100 bytes for each byte read: the amplification that the XML parser allows itself.
constexpr uint64_t kAllowance = 8 * 1024 * 1024;
constexpr uint64_t kBytesPerByte = 100;
/// How much the peak may grow when the input doubles: a little more than twice, for the growth steps of arrays and
/// tables. A route that refuses its input holds little either way, and may hold a few blocks more.
constexpr double kMostGrowth = 2.6;
constexpr uint64_t kSmallPeak = 64 * 1024;

/// One measure of a route.
struct Figures {
    uint64_t inputBytes = 0;
    uint64_t peakBytes = 0;
};

std::ostream& operator<<(std::ostream& stream, const Figures& figures) {
    return stream << figures.inputBytes << " bytes read, " << figures.peakBytes << " bytes at the peak";
}

// ---- The skin and its texts ----

struct SkinInput {
    std::string strings;
    std::string skin;
};

std::string Repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

std::string Numbered(const std::string& prefix, int number, int digits = 5) {
    std::string text = std::to_string(number);
    return prefix + std::string(static_cast<size_t>(std::max(0, digits - static_cast<int>(text.size()))), '0') + text;
}

/// An internal subset whose entity `e<levels>` stands for the base text, repeated 10 times per level.
std::string NestedEntities(const std::string& root, int baseLength, int levels) {
    std::string subset =
        "<!DOCTYPE " + root + " [\n<!ENTITY e0 \"" + std::string(static_cast<size_t>(baseLength), 'x') + "\">\n";
    for (int level = 1; level <= levels; ++level)
        subset +=
            "<!ENTITY e" + std::to_string(level) + " \"" + Repeat("&e" + std::to_string(level - 1) + ";", 10) + "\">\n";
    return subset + "]>\n";
}

constexpr int kEntityLevels = 4;

SkinControl Main(std::vector<SkinControl> children = {}) {
    return {.name = "main",
            .attributes = At(0, 0, 400, 300),
            .className = "Framework.Panel",
            .children = std::move(children)};
}

/// `count` panels, each with a child "item", which so share the table "Framework.Panel|item".
SkinControl SharingMain(int count) {
    std::vector<SkinControl> panels;
    for (int i = 0; i < count; ++i)
        panels.push_back({.name = Numbered("p", i),
                          .attributes = At(0, 0, 10, 10),
                          .className = "Framework.Panel",
                          .children = {{.name = "item", .attributes = At(0, 0, 8, 8)}}});
    return Main(std::move(panels));
}

std::string LookList(const std::string& name, int slots) {
    return "<LookLists><LookList Name=\"" + name + "\" NumLooks=\"" + std::to_string(slots) +
           "\"><Look Name=\"White\" Index=\"0\"/></LookList></LookLists>\n";
}

/// Lists "L0" to "L<depth - 1>", each of whose two lines opens the next; the last holds one command with this help.
Texts DoublingMenu(const std::string& prefix, int depth, const std::string& help) {
    Texts texts;
    texts[prefix + ".00.L0."] = "Open|";
    for (int level = 0; level + 1 < depth; ++level) {
        const std::string list = prefix + ".L" + std::to_string(level);
        const std::string next = "L" + std::to_string(level + 1) + ".";
        texts[list + ".00." + next] = "First|";
        texts[list + ".01." + next] = "Second|";
    }
    texts[prefix + ".L" + std::to_string(depth - 1) + ".00.NID_DEEP"] = "Deep|" + help;
    return texts;
}

/// Reads both documents, and makes and paints the top-level control "main".
void ShowSkin(TestToolkitHost& host, const SkinInput& input) {
    LControlFactory& factory = host.GetControlFactory();
    if (!input.strings.empty())
        factory.ParseXml(DocumentKind::StringTables, input.strings);
    if (Failed(factory.ParseXml(DocumentKind::Skins, input.skin)) || factory.GetSkinSetCount() == 0)
        return;
    factory.SetCurrentSkinSet(factory.GetSkinSetCount() - 1);
    if (const RCPtr<LControl> control = factory.CreateControlByName(L"main", nullptr))
        host.OpenWindow(control).Paint();
}

// ---- The client library ----

/// The engine on the simulated library, connected to the local device, whose batches the test sends.
class Device {
public:
    Device() {
        mEngine = MakeRC<LRootModuleEngine>();
        LRootModuleEngine::SetRootModuleEngine(mEngine);
        mEngine->Initialize(0);
        Settle();
    }
    ~Device() {
        LRootModuleEngine::SetRootModuleEngine(nullptr);
        mEngine = nullptr;
        LNotificationCenterManager::ReleaseInstance();
    }

    /// Until the engine has taken all that the device reported, and the user interface has had its notifications.
    void Settle() {
        // No module owns this id, so it is announced behind all that was reported before.
        const ParamValue marker{ParamDescriptor(-1000), Variant(true)};
        mRemlink.Send(kLocalDevice, Batch({marker}));
        const RCPtr<LNotificationCenter> center = GetApplicationNotificationCenter();
        bool arrived = false;
        const RCPtr<LCallbackClient> client = MakeRC<LCallbackClient>([&](const RCPtr<LNotification>& notification) {
            if (const RCPtr<LParamChange> change = notification->GetParameterAs<LParamChange>())
                arrived |= change->first == marker.descriptor;
        });
        client->Subscribe(center, kNidParamModuleStateChange);
        EXPECT_TRUE(Eventually([&] { return center->ProcessQueue(false), arrived; }));
        client->Unsubscribe(center, kNidParamModuleStateChange);
    }

    LibraryLocation mLocation{L"Remlink.dll"};
    LoadedRemlink mRemlink;
    RCPtr<LRootModuleEngine> mEngine;
};

uint64_t RecordBytes(const Variant& value) {
    constexpr uint64_t kHeaderBytes = 12;
    return kHeaderBytes + value.GetByteSize();
}

int32_t IdOf(ParamRow::Row row) {
    return static_cast<int32_t>(row);
}

/// A batch of `count` values of one parameter, each under its own key, made by `valueOf`.
ParamValues KeyedBatch(ParamRow::Row row, int count, const std::function<Variant(int)>& keyOf,
                       const std::function<Variant(int)>& valueOf) {
    std::vector<ParamValue> values;
    for (int i = 0; i < count; ++i)
        values.push_back({{IdOf(row), keyOf(i)}, valueOf(i)});
    ParamValues batch;
    batch.Set(values);
    return batch;
}

Variant KeyPath(int length, int last) {
    std::vector<Variant> keys(static_cast<size_t>(length - 1), Variant(1u));
    keys.emplace_back(static_cast<uint32_t>(last));
    Variant path;
    path.SetArray(keys);
    return path;
}

// ---- The routes ----

/// Runs the call under a meter.
using Measure = std::function<void(const std::function<void()>&)>;

/// A route, fed an input whose size grows with `scale`. `run` makes the input and all that the route needs before it
/// comes, hands the route's call to the measure, and answers the bytes of the input.
struct Route {
    std::string name;
    int scale;
    Threads threads;
    std::function<uint64_t(int scale, const Measure& measure)> run;
};

Route SkinRoute(std::string name, int firstScale, std::function<SkinInput(int)> make) {
    return {std::move(name), firstScale, Threads::This, [make = std::move(make)](int scale, const Measure& measure) {
                const SkinInput input = make(scale);
                // The host's own set-up is no part of the route, nor are the calls that its renderer records.
                TestToolkitHost host;
                host.GetGraphics().GetRecorder()->SetKeepsCalls(false);
                measure([&] { ShowSkin(host, input); });
                return uint64_t{input.strings.size() + input.skin.size()};
            }};
}

Route DeviceRoute(std::string name, int firstScale, std::function<ParamValues(int)> make) {
    return {std::move(name), firstScale, Threads::Every, [make = std::move(make)](int scale, const Measure& measure) {
                Device device;
                const ParamValues batch = make(scale);
                // On every thread, since the batch goes from the library's thread through the engine's. The command
                // that hands the batch to the library is measured too, and costs a few bytes for each of the batch's.
                measure([&] {
                    device.mRemlink.Send(kLocalDevice, batch);
                    device.Settle();
                });
                return RecordBytes(batch);
            }};
}

/// A real window of the real application, which takes messages from other processes.
class CopyDataWindow final : public RealWindowFixture {
public:
    CopyDataWindow() { ShowSkin(MakeSkin({{.name = "mainControl", .attributes = At(100, 100, 200, 100)}})); }

    using RealWindowFixture::GetHandle;

private:
    void TestBody() override {}
};

std::vector<Route> MakeRoutes() {
    std::vector<Route> routes;

    // Each row of the table of the issue that the heap can see, beside the routes that stayed linear.
    routes.push_back(SkinRoute("StringTableOfNestedEntities", 1000, [](int scale) {
        const std::string root = "Kestrane_StringTable_Definitions";
        std::string table = MakeStringTable("Test|main", {{"LABEL", "&e" + std::to_string(kEntityLevels) + ";"}});
        return SkinInput{NestedEntities(root, scale, kEntityLevels) + table, MakeSkin({Main()})};
    }));
    routes.push_back(SkinRoute("SkinAttributeOfNestedEntities", 1000, [](int scale) {
        SkinControl main = Main();
        main.attributes += "TextDecoration=\"&e" + std::to_string(kEntityLevels) + ";\" ";
        return SkinInput{{}, NestedEntities("Kestrane_Skin_Definitions", scale, kEntityLevels) + MakeSkin({main})};
    }));
    routes.push_back(SkinRoute("LookListsOfManySlots", 60, [](int scale) {
        std::string lists;
        for (int i = 0; i < scale; ++i)
            lists += LookList(Numbered("Big", i), 65535);
        return SkinInput{{}, MakeSkin({Main()}, lists)};
    }));
    routes.push_back(SkinRoute("ControlsSharingALookListOfManySlots", 20, [](int scale) {
        std::vector<SkinControl> children;
        for (int i = 0; i < scale; ++i)
            children.push_back({.name = Numbered("c", i), .attributes = At(0, 0, 8, 8), .looks = "Big"});
        return SkinInput{{}, MakeSkin({Main(std::move(children))}, LookList("Big", 65535))};
    }));
    routes.push_back(SkinRoute("ListItemsAndOneFarIndex", 20, [](int scale) {
        Texts items;
        for (int i = 0; i < scale; ++i)
            items[Numbered("ITEM.", i)] = "item";
        items["ITEM.200000"] = "far";
        return SkinInput{MakeStringTable("Framework.Panel|list", items),
                         MakeSkin({Main({ListSkin("list", At(0, 0, 200, 200))})})};
    }));
    routes.push_back(SkinRoute("ContextMenuSharedByControls", 20, [](int scale) {
        Texts menu;
        for (int i = 0; i < 29; ++i)
            menu[Numbered("CONTEXT_MENU.", i, 2) + ".NID_C" + std::to_string(i)] =
                "Command " + std::to_string(i) + "|" + std::string(1700, 'h');
        return SkinInput{MakeStringTable("Framework.Panel|item", menu), MakeSkin({SharingMain(scale)})};
    }));
    routes.push_back(SkinRoute("StringTableSharedByAsManyControls", 400, [](int scale) {
        Texts texts;
        for (int i = 0; i < scale; ++i)
            texts[Numbered("TEXT", i)] = "text";
        return SkinInput{MakeStringTable("Framework.Panel|item", texts), MakeSkin({SharingMain(scale)})};
    }));
    routes.push_back(SkinRoute("LocalShortcutsSharedByAsManyControls", 200, [](int scale) {
        Texts shortcuts;
        for (int i = 0; i < scale; ++i)
            shortcuts[Numbered("LHK.NID_KEY", i)] = "[" + std::to_string(1000 + i) + "]";
        return SkinInput{MakeStringTable("Framework.Panel|item", shortcuts), MakeSkin({SharingMain(scale)})};
    }));
    routes.push_back(SkinRoute("MainMenuOfManyGroups", 16, [](int scale) {
        Texts texts;
        for (int group = 0; group < scale; ++group)
            texts.merge(DoublingMenu("CONTEXT_MENU" + std::to_string(group), 14, ""));
        return SkinInput{
            MakeStringTable("Framework.Panel|bar", texts),
            MakeSkin({Main({{.name = "bar", .attributes = At(0, 0, 400, 20), .className = "Framework.MainMenu"}})})};
    }));
    routes.push_back(SkinRoute("MenuOfDoublingListsWithLongHelp", 1000, [](int scale) {
        return SkinInput{
            MakeStringTable("Framework.Panel|c", DoublingMenu("CONTEXT_MENU", 14, std::string(scale, 'h'))),
            MakeSkin({Main({{.name = "c", .attributes = At(0, 0, 8, 8)}})})};
    }));

    // Comparison routes, which were always linear.
    routes.push_back(SkinRoute("PlainWrappedText", 20'000, [](int scale) {
        SkinControl label{.name = "label",
                          .attributes = At(0, 0, 200, 20) + R"(TextOverflowXType="Wrap" )",
                          .className = "Framework.Label"};
        return SkinInput{MakeStringTable("Framework.Panel|label", {{"LABEL", Repeat("word ", scale / 5)}}),
                         MakeSkin({Main({label})})};
    }));
    routes.push_back(SkinRoute("LabelOfManyShortLines", 20'000, [](int scale) {
        SkinControl label{.name = "label", .attributes = At(0, 0, 200, 20), .className = "Framework.Label"};
        return SkinInput{MakeStringTable("Framework.Panel|label", {{"LABEL", Repeat("a\n", scale / 2)}}),
                         MakeSkin({Main({label})})};
    }));
    routes.push_back(SkinRoute("ControlsWithoutATable", 400, [](int scale) {
        std::vector<SkinControl> children;
        for (int i = 0; i < scale; ++i)
            children.push_back({.name = Numbered("c", i), .attributes = At(0, 0, 8, 8)});
        return SkinInput{{}, MakeSkin({Main(std::move(children))})};
    }));

    // What the client library hands over: values with blocks, texts and arrays, and keyed lists.
    routes.push_back(DeviceRoute("DeviceValuesOfBlocksTextsAndArrays", 300, [](int scale) {
        return KeyedBatch(
            ParamRow::kVirtualSourceName, scale, [](int i) { return Variant(static_cast<uint32_t>(i)); },
            [](int i) {
                const std::string text(1000, 't');
                const std::vector<uint8_t> block(1000, 0xB0);
                switch (i % 3) {
                case 0:
                    return Variant::FromString(text.c_str());
                case 1:
                    return Variant::FromBytes(block.data(), static_cast<uint32_t>(block.size()));
                default:
                    return Variant::FromArray({Variant::FromString(text.c_str()), Variant(i), Variant()});
                }
            });
    }));
    routes.push_back(DeviceRoute("DeviceKeyedListOfOneKeyKind", 5000, [](int scale) {
        return KeyedBatch(
            ParamRow::kPhysicalSourceName, scale,
            [](int i) { return Variant(static_cast<uint32_t>(i * 7919 % 100'003)); },
            [](int) { return Variant::FromString("source"); });
    }));
    routes.push_back(DeviceRoute("DeviceWritesThroughA32KeyPath", 200, [](int scale) {
        return KeyedBatch(
            ParamRow::kVirtualSourceName, scale, [](int i) { return KeyPath(32, i); },
            [](int) { return Variant::FromString("deep"); });
    }));

    // Module types that the device reports, under a count that says there are billions of them.
    routes.push_back({"DeviceModuleTypesUnderAStatedCount", 100, Threads::Every, [](int scale, const Measure& measure) {
                          Device device;
                          ParamValues batch = KeyedBatch(
                              ParamRow::kModuleTypeName, scale,
                              [](int i) { return Variant::FromArray({Variant(static_cast<uint32_t>(i))}); },
                              [](int) { return Variant::FromString("Module type"); });
                          batch.Add(IdOf(ParamRow::kModuleTypeCount), {}, Variant(UINT32_MAX));
                          measure([&] {
                              device.mRemlink.Send(kLocalDevice, batch);
                              device.Settle();
                              Array<DeviceValue::ModuleTypeInfo> types;
                              ParamHandlerUtils::GetAllAvailableModulesModuleTypeInfoArray(types);
                          });
                          return RecordBytes(batch);
                      }});

    // The device list, as the device view reads and shows it when the engine announces a change: the ids of the
    // remote devices, and the record of each.
    routes.push_back(
        {"DeviceListInTheDeviceView", 200, Threads::This, [](int scale, const Measure& measure) {
             Device device;
             for (int i = 0; i < scale; ++i)
                 device.mRemlink.AddDevice(100 + static_cast<uint32_t>(i), "Added",
                                           "10.0." + std::to_string(i / 200) + "." + std::to_string(1 + i % 200));
             TestToolkitHost host;
             host.GetGraphics().GetRecorder()->SetKeepsCalls(false);
             RegisterPanelControls(host.GetControlFactory());
             EXPECT_EQ(host.GetControlFactory().LoadFromFolder(L"::", kEnglish), kOk);
             host.OpenWindow(host.GetControlFactory().CreateControlByName(L"mainControl", nullptr)).Paint();
             host.ProcessIdle(true);
             measure([&] {
                 GetApplicationNotificationCenter()->CreateAndPost(kNidRemoteDeviceListChange);
                 host.ProcessIdle(true);
                 host.GetActiveWindow()->Paint();
             });
             Array<Variant> deviceIDs;
             LRemlinkGateway::FindRemoteDevices({}, deviceIDs);
             EXPECT_EQ(deviceIDs.GetCount(), static_cast<uint32_t>(scale) + std::size(kRemoteDevices));
             Variant packed;
             packed.SetArray({deviceIDs.GetData(), deviceIDs.GetCount()});
             return RecordBytes(packed) + deviceIDs.GetCount() * sizeof(DeviceInfo);
         }});

    // Another program's text on the clipboard, in a block of exactly its bytes.
    routes.push_back({"ClipboardText", 200'000, Threads::This, [](int scale, const Measure& measure) {
                          TestToolkitHost host;
                          const RCPtr<LClipboard> clipboard = LClipboard::Create();
                          const std::wstring text(static_cast<size_t>(scale), L'c');
                          const size_t size = text.size() * sizeof(wchar_t);
                          EXPECT_TRUE(OpenClipboard(nullptr));
                          EmptyClipboard();
                          const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
                          std::memcpy(::GlobalLock(block), text.data(), size);
                          GlobalUnlock(block);
                          SetClipboardData(CF_UNICODETEXT, block);
                          CloseClipboard();
                          measure([&] { EXPECT_TRUE(clipboard->Read()); });
                          return uint64_t{size};
                      }});
    // Another instance's command line, in a message of exactly its bytes without a terminator.
    routes.push_back(
        {"CommandLineFromAnotherInstance", 200'000, Threads::This, [](int scale, const Measure& measure) {
             CopyDataWindow window;
             const std::string text(static_cast<size_t>(scale), 'c');
             COPYDATASTRUCT record{kCommandLineTag, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
             measure([&] { SendMessageW(window.GetHandle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)); });
             return uint64_t{text.size()};
         }});
    return routes;
}

void PrintTo(const Route& route, std::ostream* stream) {
    *stream << route.name;
}

class InputBound : public testing::TestWithParam<Route> {
protected:
    Figures Feed(int scale) {
        const Route& route = GetParam();
        uint64_t peak = 0;
        const uint64_t bytes = route.run(scale, [&](const std::function<void()>& call) {
            const AllocationMeter meter(route.threads);
            call();
            peak = meter.GetPeakBytes();
        });
        return {bytes, peak};
    }
};

// Where a row's input does not quite double (the skin around it stays), what the added bytes make is held to the same
// 100 bytes a byte, so that a cost for each control that shares a table shows as well as a cost for each byte.
TEST_P(InputBound, WhatARouteMakesIsBoundedByTheBytesItReadsAndGrowsWithThem) {
    const Figures single = Feed(GetParam().scale);
    ASSERT_LE(single.peakBytes, kAllowance + kBytesPerByte * single.inputBytes) << single;
    // Twice the input only once the first is within the bound: a route that is not may take all memory.
    const Figures doubled = Feed(2 * GetParam().scale);
    std::cout << "[ figures  ] " << GetParam().name << ": " << single << "; twice: " << doubled << '\n';
    EXPECT_LE(doubled.peakBytes, kAllowance + kBytesPerByte * doubled.inputBytes) << doubled;
    EXPECT_LE(static_cast<double>(doubled.peakBytes), kMostGrowth * static_cast<double>(single.peakBytes) + kSmallPeak);
    ASSERT_GT(doubled.inputBytes, single.inputBytes);
    EXPECT_LE(doubled.peakBytes, single.peakBytes + kBytesPerByte * (doubled.inputBytes - single.inputBytes));
}

INSTANTIATE_TEST_SUITE_P(Routes, InputBound, testing::ValuesIn(MakeRoutes()),
                         [](const testing::TestParamInfo<Route>& row) { return row.param.name; });

// The meter itself: a block made before it started does not lower the count when it goes, and what is given back
// is no longer live.
TEST(AllocationMeter, CountsTheLiveBytesOfItsCallAndTheirPeak) {
    std::vector<char> before(1000);
    const AllocationMeter meter;
    {
        std::vector<char> first(5000);
        before = {};
        std::vector<char> second(3000);
        EXPECT_EQ(meter.GetLiveBytes(), 8000u);
    }
    void* const grown = std::realloc(nullptr, 100);
    void* const regrown = std::realloc(grown, 400);
    EXPECT_EQ(meter.GetLiveBytes(), 400u);
    std::free(regrown);
    EXPECT_EQ(meter.GetLiveBytes(), 0u);
    EXPECT_EQ(meter.GetPeakBytes(), 8000u);
}

} // namespace
} // namespace Orn::Testing
