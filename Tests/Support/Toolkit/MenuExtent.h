#pragma once

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Toolkit/TestSkin.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

namespace Orn::Testing {

/// How large and how deep a menu is.
struct MenuExtent {
    /// Of all levels.
    int entries = 0;
    /// Levels of sub-menus below the top level: 0 for a menu without one.
    int depth = 0;
};

MenuExtent MeasureMenu(const LMenuDescriptor& menu);

/// The string-table entries of a menu that grows as the power of its lines: "Cut" raises "NID_CUT", "More" opens "L0",
/// and the lists "L0" to "L<lists - 1>" each hold two entries "Open" that open the next one, but for the last, whose
/// entries "Deep" (with `helpText`) and "B" raise "NID_DEEP" and "NID_B". Every key begins with `prefix` and a dot,
/// unless the prefix is empty. 14 lists make 30 lines and far more entries than a menu may have.
Texts MakeDoublingMenu(const std::string& prefix, int lists, const std::string& helpText);

/// How many menu entries live now, of all that `leakCheck` counts.
int CountLiveEntries(const LeakCheck& leakCheck);

/// The same texts, wide, in the table's order.
std::vector<LStringTable::Entry> ToEntries(const Texts& strings);

} // namespace Orn::Testing
