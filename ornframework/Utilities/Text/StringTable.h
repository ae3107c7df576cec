#pragma once

#include "ornframework/Utilities/Text/StringT.h"

#include <map>
#include <utility>
#include <vector>

namespace Orn {

/// Texts by identifier: a table of a string-table document, or the create parameters of a control.
/// Identifiers are case-sensitive and ordered by code unit.
class LStringTable : public virtual LRefCountedObject {
public:
    using Entries = std::map<String, String, std::less<>>;
    /// Identifier and text.
    using Entry = std::pair<String, String>;

    LStringTable() = default;
    explicit LStringTable(Entries entries) : mEntries(std::move(entries)) {}

    static RCPtr<LStringTable> Create(Entries entries = {}) { return MakeRC<LStringTable>(std::move(entries)); }

    /// Leaves `text` as it is when there is no such entry.
    bool GetString(std::wstring_view id, String& text) const;

    /// Empty when there is no such entry.
    String GetString(std::wstring_view id) const;

    /// kOk for a new entry, kNothingToDo when one had its text replaced, kInvalidArgument for an empty identifier.
    Result SetString(const String& id, const String& text);

    const Entries& GetEntries() const { return mEntries; }

    /// In the order of their identifiers.
    std::vector<Entry> GetEntriesWithPrefix(std::wstring_view prefix) const;

private:
    Entries mEntries;
};

} // namespace Orn
