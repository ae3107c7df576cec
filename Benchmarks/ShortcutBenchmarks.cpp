#include "Benchmarks/Figure.h"
#include "ornframework/System/ShortcutTable.h"
#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn::Benchmarks {
namespace {

/// A string table of so many local shortcuts, each a character of its own for a notification of its own.
double SecondsToLoadShortcuts(int count) {
    LStringTable::Entries entries;
    for (int entry = 1; entry <= count; ++entry)
        entries.emplace(String::Format(L"LHK.NID_SHORTCUT_%05d", entry), String::Format(L"[%d]", entry));
    const ConstRCPtr<LStringTable> strings = LStringTable::Create(std::move(entries));
    return Seconds([&] {
        ShortcutTable table;
        table.LoadShortcuts(strings, L"LHK");
        benchmark::DoNotOptimize(table);
    });
}

// A table that compared each new key with every one bound before takes about twenty times as long. The larger run
// stays small, since the pages that Wine's heap gives back after a larger one slow the figures measured after it.
const Figure kLoad("Shortcuts: load 10x the entries of a string table", 15,
                   [] { return Growth(300, SecondsToLoadShortcuts); });

} // namespace
} // namespace Orn::Benchmarks
