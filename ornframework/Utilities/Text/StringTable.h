#pragma once

#include "ornframework/Utilities/Text/StringT.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Orn {

/// Texts by identifier: a table of a string-table document, or the create parameters of a control.
/// Identifiers are case-sensitive and ordered by code unit.
///
/// Copies share their entries until one of them is changed, so that the many controls that take one table of a
/// document hold it once. A table that is being changed must not be read or copied on another thread.
class LStringTable : public virtual LRefCountedObject {
public:
    using Entries = std::map<String, String, std::less<>>;
    /// Identifier and text.
    using Entry = std::pair<String, String>;

    LStringTable() : LStringTable(Entries()) {}
    explicit LStringTable(Entries entries) : mEntries(std::make_shared<Entries>(std::move(entries))) {}

    static RCPtr<LStringTable> Create(Entries entries = {}) { return MakeRC<LStringTable>(std::move(entries)); }

    /// A table of its own with the same entries, which costs nothing until either table is changed.
    RCPtr<LStringTable> Copy() const { return MakeRC<LStringTable>(*this); }

    /// Whether the two hold one set of entries, as a copy does until either is changed.
    bool SharesEntriesWith(const LStringTable& other) const { return mEntries == other.mEntries; }

    /// Leaves `text` as it is when there is no such entry.
    bool GetString(std::wstring_view id, String& text) const;

    /// Empty when there is no such entry.
    String GetString(std::wstring_view id) const;

    /// kOk for a new entry, kNothingToDo when one had its text replaced, kInvalidArgument for an empty identifier.
    Result SetString(const String& id, const String& text);

    const Entries& GetEntries() const { return *mEntries; }

    /// In the order of their identifiers.
    std::vector<Entry> GetEntriesWithPrefix(std::wstring_view prefix) const;

private:
    /// Never null. Changed only while this table holds it alone.
    std::shared_ptr<Entries> mEntries;
};

} // namespace Orn
