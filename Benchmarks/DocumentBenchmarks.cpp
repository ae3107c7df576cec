// What documents that anyone can edit cost to read and to build: growth must stay linear, whatever they hold.

#include "Benchmarks/Figure.h"
#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/ControlBase/Skin/SkinReader.h"
#include "ornframework/ObjectBase/Exception.h"

namespace Orn::Benchmarks {
namespace {

using namespace Testing;

/// One text of so many lines, which the parser hands over one line at a time.
double SecondsToReadLines(int lines) {
    std::string document = "<Root><StringTable ID='Framework'><String ID='long'><Locale LCID='0x0009'>";
    for (int line = 0; line < lines; ++line)
        document += "Remote devices on the network, line " + std::to_string(line) + "\n";
    document += "</Locale></String></StringTable></Root>";
    return Seconds(
        [&] { ThrowIfFailed(MakeRC<LControlFactory>(L"App")->ParseXml(DocumentKind::StringTables, document), {}); });
}

/// Creates a list of that height, with its rows, in a window, and lets it go again.
double SecondsToCreateList(int height) {
    TestToolkitHost host;
    const std::string area = At(0, 0, 300, height);
    ThrowIfFailed(host.GetControlFactory().ParseXml(DocumentKind::Skins, MakeSkin({ListSkin("list", area)})), {});
    return Seconds([&] {
        const RCPtr<LControl> list = host.GetControlFactory().CreateControlByName(L"list", nullptr);
        host.OpenWindow(list).Close();
    });
}

/// So many controls, each the only child of the one before, or else all side by side in one.
std::string MakeControls(int count, bool nested) {
    std::string document = "<Root><Skin Name='Set'><SubControl Class='Framework.Control' Name='top'>";
    for (int control = 1; control < count; ++control)
        document += "<SubControl Class='Framework.Control' Name='c" + std::to_string(control) + "'>" +
                    (nested ? "" : "</SubControl>");
    if (nested)
        for (int control = 1; control < count; ++control)
            document += "</SubControl>";
    return document + "</SubControl></Skin></Root>";
}

double SecondsToCreate(const std::string& document) {
    TestToolkitHost host;
    ThrowIfFailed(host.GetControlFactory().ParseXml(DocumentKind::Skins, document), {});
    return Seconds([&] {
        const RCPtr<LControl> top = host.GetControlFactory().CreateControlByName(L"top", nullptr);
        host.OpenWindow(top).Close();
    });
}

/// Half the lines make a top level whose entries all open one list; the other half are that list's, and each of them
/// opens a list that the table does not have, so it makes no entry.
double SecondsToBuildMenu(int lines) {
    std::vector<LStringTable::Entry> entries;
    for (int line = 0; line < lines / 2; ++line)
        entries.emplace_back(String::Format(L"%04d.LIST.", line), L"Open");
    for (int line = 0; line < lines / 2; ++line)
        entries.emplace_back(String::Format(L"LIST.%04d.MISSING.", line), L"Missing");
    return Seconds([&] { LMenuDescriptor::BuildFromStringTable(entries); });
}

const Figure kTextLines("String table: one text of 10x the lines", 20,
                        [] { return Growth(1'600, SecondsToReadLines); });

// Both lists are taller than the screen, so both make the rows that the screen can show: a list that made a row for
// every line of its height would take about ten times as long.
const Figure kListHeight("List box: create one 10x as tall", 2, [] { return Growth(10'000, SecondsToCreateList); });

// A build that read the list again for every entry that opens it would take about a hundred times as long.
const Figure kMenu("Menu: build one from a string table of 10x the lines", 15,
                   [] { return Growth(400, SecondsToBuildMenu); });

const Figure kNesting("Skin: create controls nested to the limit, against as many side by side", 10, [] {
    constexpr int kCount = SkinReader::kMaxControlDepth;
    return RatioInTurns([] { return SecondsToCreate(MakeControls(kCount, true)); },
                        [] { return SecondsToCreate(MakeControls(kCount, false)); });
});

} // namespace
} // namespace Orn::Benchmarks
