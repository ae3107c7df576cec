#include "Tests/Support/Toolkit/MenuExtent.h"

#include <algorithm>

namespace Orn::Testing {

MenuExtent MeasureMenu(const LMenuDescriptor& menu) {
    MenuExtent extent;
    for (const RCPtr<LMenuItemDescriptor>& item : menu.GetItems()) {
        const MenuExtent inner = MeasureMenu(*item);
        extent.entries += 1 + inner.entries;
        if (item->HasSubMenu())
            extent.depth = std::max(extent.depth, 1 + inner.depth);
    }
    return extent;
}

Texts MakeDoublingMenu(const std::string& prefix, int lists, const std::string& helpText) {
    const std::string start = prefix.empty() ? "" : prefix + ".";
    const auto list = [&start](int index) { return start + "L" + std::to_string(index); };
    Texts strings{{start + "00.NID_CUT", "Cut"}, {start + "01.L0.", "More|Opens"}};
    for (int index = 0; index + 1 < lists; ++index) {
        for (const char* entry : {".00.L", ".01.L"})
            strings[list(index) + entry + std::to_string(index + 1) + "."] = "Open|Opens";
    }
    strings[list(lists - 1) + ".00.NID_DEEP"] = "Deep|" + helpText;
    strings[list(lists - 1) + ".01.NID_B"] = "B";
    return strings;
}

int CountLiveEntries(const LeakCheck& leakCheck) {
    return static_cast<int>(std::ranges::count(leakCheck.GetLiveObjects(), "class Orn::LMenuItemDescriptor"));
}

std::vector<LStringTable::Entry> ToEntries(const Texts& strings) {
    std::vector<LStringTable::Entry> entries;
    for (const auto& [key, value] : strings)
        entries.emplace_back(String(key.c_str()), String(value.c_str()));
    return entries;
}

} // namespace Orn::Testing
