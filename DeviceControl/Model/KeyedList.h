#pragma once

#include "ornframework/Utilities/Values/ParamRecords.h"

#include <optional>
#include <vector>

/// The values of a parameter that exists once for each member of a set. A list is a variant in the encoding of
/// `Orn::ParamValues`, sorted by id and then by key; any variant that is no array counts as a list without entries.
///
/// An entry that cannot be read fails an operation with `Orn::kMalformedEntry`, and the list stays as it is.
namespace KeyedList {

/// Whether `list` is empty, or an array of nothing but entries [value, 32-bit signed id, key].
bool IsWellFormed(const Orn::Variant& list);

/// kNothingToDo when there is no such entry. Anything but kOk leaves `value` empty.
Orn::Result FindEntry(const Orn::Variant& list, const Orn::ParamDescriptor& descriptor, Orn::Variant& value);

/// kNothingToDo when the entry has this value already.
Orn::Result SetEntry(Orn::Variant& list, const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);

/// kNothingToDo when there is no such entry.
Orn::Result RemoveEntry(Orn::Variant& list, const Orn::ParamDescriptor& descriptor);

/// Where the entries of one list start, while that list is known to be sorted by key, to hold keys of one kind whose
/// order is total and one id, and to be written as packing writes it. Then a change searches by halves and splices the
/// one entry, and gives what the functions above give. Any other list, or a key of another kind, gets nothing here, and
/// the caller goes the long way.
///
/// The index follows only the changes made through it: after any other, `Forget` it.
class SortedIndex {
public:
    /// Reads the whole list, in one pass.
    void Learn(const Orn::Variant& list);
    void Forget() { mState = State::Unknown; }
    bool IsKnown() const { return mState != State::Unknown; }

    std::optional<Orn::Result> Find(const Orn::Variant& list, const Orn::ParamDescriptor& descriptor,
                                    Orn::Variant& value) const;
    std::optional<Orn::Result> Set(Orn::Variant& list, const Orn::ParamDescriptor& descriptor,
                                   const Orn::Variant& value);
    std::optional<Orn::Result> Remove(Orn::Variant& list, const Orn::ParamDescriptor& descriptor);

private:
    enum class State { Unknown, Unsorted, Sorted };

    bool Serves(const Orn::ParamDescriptor& descriptor) const;
    /// The first entry whose key is not less than `key`, and whether it is equal.
    std::pair<size_t, bool> Search(const Orn::Variant& list, const Orn::Variant& key) const;
    /// Puts `entry`, if any, in place of `count` entries from `first` on.
    Orn::Result Replace(Orn::Variant& list, size_t first, size_t count, const Orn::Variant* entry);
    Orn::Result Splice(Orn::Variant& list, size_t first, size_t count, const Orn::Variant* entry);

    State mState = State::Unknown;
    std::vector<uint32_t> mStarts;
    int32_t mID = 0;
    Orn::VariantKind mKeyKind = Orn::VariantKind::Empty;
};

} // namespace KeyedList
