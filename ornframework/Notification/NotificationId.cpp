#include "ornframework/Notification/NotificationId.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Threading/Mutex.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <string>
#include <unordered_set>

namespace Orn {
namespace {

struct NameHash : std::hash<std::wstring_view> {
    using is_transparent = void;
};

/// Only ever grows, and its elements never move: ids point into them.
using NameTable = std::unordered_set<std::wstring, NameHash, std::equal_to<>>;

NameTable& GetNotificationNameTable() {
    static NoDestructor<NameTable> table;
    return *table;
}

const wchar_t* Intern(std::wstring_view name) {
    const MutexGuard guard(GlobalLock());
    NameTable& table = GetNotificationNameTable();
    const auto known = table.find(name);
    return known != table.end() ? known->c_str() : table.emplace(name).first->c_str();
}

} // namespace

NotificationId GetNotificationID(const wchar_t* name) {
    if (!name || *name == L'\0')
        return {};
    return {Intern(name), NotificationId::Hash(name)};
}

NotificationId GetNotificationID(const String& name) {
    return GetNotificationID(name.GetText());
}

String GetNotificationName(NotificationId id) {
    return String(id.GetName());
}

} // namespace Orn
