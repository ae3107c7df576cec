// Menus built once for all the controls whose string tables hold the same menu entries.

#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

#include "ornframework/ObjectBase/NoDestructor.h"

#include <algorithm>
#include <map>
#include <optional>

namespace Orn {
namespace {

using Entries = std::vector<LStringTable::Entry>;

/// What the menus were built from.
struct Key {
    String kind;
    Entries entries;
};

/// Copies of a table's texts share their characters, so equal texts are mostly found without reading them.
bool IsLess(const String& a, const String& b) {
    return a.GetText() != b.GetText() && a < b;
}

bool IsLess(const LStringTable::Entry& a, const LStringTable::Entry& b) {
    return IsLess(a.first, b.first) || (!IsLess(b.first, a.first) && IsLess(a.second, b.second));
}

struct KeyLess {
    bool operator()(const Key& a, const Key& b) const {
        if (IsLess(a.kind, b.kind) || IsLess(b.kind, a.kind))
            return IsLess(a.kind, b.kind);
        return std::ranges::lexicographical_compare(a.entries, b.entries,
                                                    [](const auto& x, const auto& y) { return IsLess(x, y); });
    }
};

class LShelfRecord;
using Shelf = std::map<Key, LShelfRecord*, KeyLess>;

Shelf& GetShelf() {
    static NoDestructor<Shelf> shelf;
    return *shelf;
}

/// For the menus of tables that no factory read, which are bounded all the same.
const std::shared_ptr<InputBudget>& GetBudgetOfUnreadTables() {
    static NoDestructor<std::shared_ptr<InputBudget>> budget(std::make_shared<InputBudget>());
    return *budget;
}

/// The menus of one key, for as long as any of them lives. Each holds it, and it knows them without holding them.
/// It holds what their entries are charged, and gives it back when the last of them goes.
class LShelfRecord : public LRefCountedObject {
public:
    explicit LShelfRecord(std::shared_ptr<InputBudget> budget) : mCharge(std::move(budget)) {}

    ~LShelfRecord() override {
        if (mPlace)
            GetShelf().erase(*mPlace);
    }

    /// Whether all of them still live.
    bool IsWhole() const {
        return std::ranges::none_of(mMenus, [](const LMenuDescriptor* menu) { return !menu; });
    }

    std::vector<RCPtr<LMenuDescriptor>> GetMenus() const { return {mMenus.begin(), mMenus.end()}; }

    /// Off the shelf; what holds it stays as it is.
    void Withdraw() { mPlace.reset(); }

    std::vector<LMenuDescriptor*> mMenus;
    std::optional<Shelf::iterator> mPlace;
    InputCharge mCharge;
};

class LSharedMenu final : public LMenuDescriptor {
public:
    LSharedMenu(LShelfRecord& record, size_t index) : mRecord(&record), mIndex(index) {}
    ~LSharedMenu() override { mRecord->mMenus[mIndex] = nullptr; }

private:
    const RCPtr<LShelfRecord> mRecord;
    const size_t mIndex;
};

} // namespace

std::vector<RCPtr<LMenuDescriptor>>
LMenuDescriptor::GetSharedMenus(std::wstring_view kind, std::vector<LStringTable::Entry> entries,
                                const std::function<Groups(const Groups::value_type&)>& group,
                                std::shared_ptr<InputBudget> budget) {
    if (entries.empty())
        return {};
    Key key{String(kind), std::move(entries)};
    Shelf& shelf = GetShelf();
    const auto found = shelf.find(key);
    if (found != shelf.end() && found->second->IsWhole())
        return found->second->GetMenus();

    const Groups groups = group(key.entries);
    const RCPtr<LShelfRecord> record = MakeRC<LShelfRecord>(budget ? std::move(budget) : GetBudgetOfUnreadTables());
    std::vector<RCPtr<LMenuDescriptor>> menus;
    menus.reserve(groups.size());
    record->mMenus.reserve(groups.size());
    for (size_t index = 0; index < groups.size(); ++index) {
        menus.push_back(MakeRC<LSharedMenu>(*record, index));
        record->mMenus.push_back(menus.back().Get());
    }
    BuildMenusFromStringTable(groups, menus, nullptr, &record->mCharge);

    // A record that is not on the shelf goes when its menus go, so an emplacement that raises leaves all whole.
    if (found != shelf.end()) {
        found->second->Withdraw();
        shelf.erase(found);
    }
    record->mPlace = shelf.emplace(std::move(key), record.Get()).first;
    return menus;
}

} // namespace Orn
