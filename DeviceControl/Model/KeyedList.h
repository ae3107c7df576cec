#pragma once

#include "ornframework/Utilities/Values/ParamRecords.h"

/// The values of a parameter that exists once for each member of a set. A list is a variant in the encoding of
/// `Orn::ParamValues`, sorted by id and then by key; any variant that is no array counts as a list without entries.
///
/// An entry that cannot be read fails an operation with `Orn::kMalformedEntry`, and the list stays as it is. Without
/// room, an operation answers kOutOfMemory or raises `std::bad_alloc`, and the list stays as it was.
namespace KeyedList {

/// Whether `list` is empty, or an array of nothing but entries [value, 32-bit signed id, key].
bool IsWellFormed(const Orn::Variant& list);

/// kNothingToDo when there is no such entry. Anything but kOk leaves `value` empty.
Orn::Result FindEntry(const Orn::Variant& list, const Orn::ParamDescriptor& descriptor, Orn::Variant& value);

/// kNothingToDo when the entry has this value already.
Orn::Result SetEntry(Orn::Variant& list, const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);

/// kNothingToDo when there is no such entry.
Orn::Result RemoveEntry(Orn::Variant& list, const Orn::ParamDescriptor& descriptor);

} // namespace KeyedList
