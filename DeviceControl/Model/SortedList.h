#pragma once

#include "ornframework/Utilities/Values/ParamRecords.h"

#include <map>
#include <optional>
#include <vector>

namespace KeyedList {

/// The entries of one list, while that list is known to be sorted by key, to hold keys whose kinds order coherently
/// (see `KeyKinds`) and one id, and to be written as packing writes it: the form in which a slot of many entries takes
/// its changes. The list's bytes lie in chunks of bounded size, one after the other in the order of the keys, under a
/// search tree of the chunks' lowest keys. So a change searches by halves and moves no more than two chunks' bytes,
/// however long the list is, and gives what the functions of `KeyedList.h` give. The list as a whole is packed only
/// when it is asked for.
///
/// Keys of different kinds may be ordered alike (the numbers 1 and 1u): such keys stand next to each other, the one
/// written last first, as a new entry goes before the first that is not less than it. A chunk never ends among them.
///
/// Without room, a read or a change raises `std::bad_alloc` and the list stays as it was: a change makes the chunks
/// that take the place of the ones it changes aside, and puts them in only once they are whole, by moves that allocate
/// nothing. So a change copies the chunk that it changes, and a neighbour that it joins.
class SortedList {
public:
    /// What `Set` answers for a change that only the packed list can take; the list stays as it was. A failure, so
    /// that it never passes for a change made.
    static constexpr Orn::Result kPackedFormOnly = -2;

    /// Nothing unless `list` is an array such as this form holds. Reads the whole list, in one pass.
    static std::optional<SortedList> Learn(const Orn::Variant& list);

    /// As `FindEntry`, for any descriptor.
    Orn::Result Find(const Orn::ParamDescriptor& descriptor, Orn::Variant& value) const;
    /// As `SetEntry`, for the list's id and a key whose kind the list's kinds admit, or while the list is empty a key
    /// of any kind whose order is total. kPackedFormOnly for any other descriptor, and for an entry that would read
    /// back otherwise than it is written, since the next change would have to write it anew. A change that would make
    /// the list too large for one variant fails with kOutOfMemory, as packing it would.
    Orn::Result Set(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);
    /// As `RemoveEntry`, for any descriptor.
    Orn::Result Remove(const Orn::ParamDescriptor& descriptor);

    /// The list as packing its entries writes it. Without room, kOutOfMemory and `list` as it was.
    Orn::Result Pack(Orn::Variant& list) const;
    /// Whether `list` is equal to the packed list.
    bool IsPackedAs(const Orn::Variant& list) const;

private:
    /// The kinds of a list's keys, among which the order of keys is a strict weak one, so that a sorted list can be
    /// searched by halves: numbers, but for NaN, and blocks of bytes or text. Numbers of different kinds compare by
    /// value, exactly, unless they are a signed and an unsigned 64-bit integer, which compare as fractions, or a 64-bit
    /// integer and a fraction, which compare as integers. A block and a number compare as bytes, the number as the
    /// eight that it is stored in: so numbers go with blocks only while no block is of eight bytes, and texts do not go
    /// with bytes, whose bytes compare otherwise. A kind that was once in the list counts until the list is empty.
    class KeyKinds {
    public:
        bool Has(Orn::VariantKind kind) const { return (mKinds & BitOf(kind)) != 0; }
        /// Whether the order stays coherent with this key in the list.
        bool Admits(const Orn::Variant& key) const;
        void Add(const Orn::Variant& key);

    private:
        static uint32_t BitOf(Orn::VariantKind kind) { return uint32_t{1} << static_cast<uint32_t>(kind); }

        uint32_t mKinds = 0;
        bool mHasBlockOfNumberSize = false;
    };

    struct Chunk {
        /// The records of its entries, one after the other.
        std::vector<std::byte> records;
        /// Where each entry starts in `records`.
        std::vector<uint32_t> starts;
    };
    struct KeyOrder {
        bool operator()(const Orn::Variant& a, const Orn::Variant& b) const;
    };
    /// The first chunk under the empty variant, which comes before every key, and each other one under a key greater
    /// than those of the chunks before it and no greater than its own. So a new lowest key changes no chunk's key.
    using Chunks = std::map<Orn::Variant, Chunk, KeyOrder>;
    /// An entry's chunk, its place there, and whether the entry there has the key.
    struct Place {
        Chunks::iterator chunk;
        size_t index = 0;
        bool isEqual = false;
    };

    /// Whether entries with this descriptor can be in the list at all.
    bool MayHold(const Orn::ParamDescriptor& descriptor) const;
    bool Serves(const Orn::ParamDescriptor& descriptor) const;
    /// Where an entry with the key is or would go. The list has entries.
    Place Search(const Orn::Variant& key);
    /// The entry of the chunk whose key is equal to `key`, if any, else the first whose key is not less; and whether it
    /// is equal.
    static std::pair<size_t, bool> SearchChunk(const Chunk& chunk, const Orn::Variant& key);
    /// Puts the entry behind all others; its key is not less than theirs, and greater when `startsRun`. For a list
    /// that is being made, which is dropped when it cannot be made whole.
    void Append(const Orn::Variant& key, Orn::Variant::ByteSpan entry, bool startsRun);
    /// The first entry of an empty list.
    void SetFirst(const Orn::ParamDescriptor& descriptor, Orn::Variant::ByteSpan entry,
                  const Orn::VariantRoomCheck& room);

    /// What takes the place of a chunk that changes.
    struct Replacement {
        /// The changed chunk, the first piece of it when it is split, or it joined with a neighbour. When it is empty,
        /// `taker` goes.
        Chunk chunk;
        /// The node that takes `chunk`.
        Chunks::iterator taker;
        /// A neighbour whose entries `chunk` took, which goes, or the end.
        Chunks::iterator joined;
        /// The further pieces of a split, under their keys.
        Chunks splitOff;
    };
    /// Puts `entry`, if any, in place of `count` entries of the chunk from `index` on. A chunk that outgrows its
    /// bound is split, and one that shrinks below a quarter of it joins a neighbour where both fit in one.
    void Change(Place place, size_t count, Orn::Variant::ByteSpan entry, const Orn::VariantRoomCheck& room);
    /// Makes what `Change` puts in, aside; the list stays as it is.
    Replacement Replace(Place place, size_t count, Orn::Variant::ByteSpan entry);
    /// Cuts the pieces beyond the first off a chunk that has outgrown its bound, under their keys.
    Chunks SplitOff(Chunk& changed, Place place);
    /// Moves the entries from `first` on into a chunk of their own.
    static Chunk CutOff(Chunk& chunk, size_t first);
    /// The place nearest to `index` where the chunk may end: where the key after it is greater than the one before.
    static std::optional<size_t> CutNear(const Chunk& chunk, size_t index);

    Chunks mChunks;
    /// Of all chunks.
    uint64_t mByteSize = 0;
    int32_t mID = 0;
    KeyKinds mKinds;
};

} // namespace KeyedList
