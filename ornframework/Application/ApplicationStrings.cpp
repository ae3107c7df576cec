#include "ornframework/Application/ApplicationStrings.h"

#include "ornframework/ControlBase/Control/ControlFactory.h"

namespace Orn {

RCPtr<LStringTable> CollectApplicationStrings(const LControlFactory& factory) {
    LStringTable::Entries entries;
    for (const RCPtr<LStringTable>& table : {factory.GetApplicationStringTable(), factory.GetFrameworkStringTable()}) {
        if (table)
            entries.insert(table->GetEntries().begin(), table->GetEntries().end());
    }
    return LStringTable::Create(std::move(entries));
}

} // namespace Orn
