#pragma once

#include "ornframework/Utilities/Storage/HashedList.h"

#include <vector>

namespace Orn {

template <class Object, class Key> struct PurgableCacheEntry {
    Key key{};
    RCPtr<Object> object;
    uint32_t lastUse = 0;  ///< The cache's clock at the last use.
    uint32_t useCount = 0; ///< Stops at its maximum.

    bool IsEmpty() const { return !object; }

    /// Keeps the key.
    void Drop() {
        lastUse = 0;
        useCount = 0;
        object = nullptr;
    }
};

/// A fixed number of slots for objects that are costly to build from their descriptors. The cache builds
/// nothing: its owner fills the slot that it is handed. It has no lock.
///
/// `GetKey` gives a descriptor's key (an `intptr_t` where that is an address) and `Hash` a key's bucket.
template <class Object, class Descriptor, class Key, auto GetKey, uint32_t Bits = 8,
          auto Hash = &GetBits<Bits, kHandleShift, Key>>
class PurgableObjectCache {
public:
    /// `capacity` is at least 1.
    explicit PurgableObjectCache(int32_t capacity) : mEntries(static_cast<size_t>(capacity)) {}

    /// The descriptor's slot, which is null after a miss or a `reset`. Use it at once: a later miss may give it
    /// to another key. A miss takes a slot never used, else an empty one, else the least recently used.
    RCPtr<Object>& GetCachedObject(const Descriptor& descriptor, bool reset = false) {
        const Key key = GetKey(descriptor);
        Entry* entry = Find(key);
        if (!entry)
            entry = &Claim(ChooseVictim(), key);
        else if (reset)
            entry->Drop();

        if (entry->useCount < UINT32_MAX)
            ++entry->useCount;
        entry->lastUse = ++mClock;
        return entry->object;
    }

    /// `kNothingToDo` when the descriptor has no slot.
    Result ReleaseCachedObject(const Descriptor& descriptor) {
        Entry* const entry = Find(GetKey(descriptor));
        if (!entry)
            return kNothingToDo;
        entry->Drop();
        return kOk;
    }

    /// Empties every slot.
    void ReleaseAll() {
        for (Entry& entry : mEntries)
            entry.Drop();
    }

    /// Counts the calls of `GetCachedObject`, and wraps.
    uint32_t GetClock() const { return mClock; }

    /// Empties the slots last used before the clock read `mark`. Answers how many, those already empty included.
    int Purge(uint32_t mark) {
        int count = 0;
        for (Entry& entry : mEntries) {
            // A signed difference, so that the clock may wrap.
            if (static_cast<int32_t>(entry.lastUse - mark) < 0) {
                entry.Drop();
                ++count;
            }
        }
        return count;
    }

    /// Empties the slots not used since the previous call, but for the one used last before it.
    void PurgeStale() {
        Purge(mLastPurgeMark);
        mLastPurgeMark = mClock;
    }

private:
    using Entry = PurgableCacheEntry<Object, Key>;

    static Key GetEntryID(Entry* entry) { return entry->key; }

    Entry* Find(const Key& key) const { return mIndex.Get(key, nullptr); }

    Entry& ChooseVictim() {
        if (mClaimedCount < mEntries.size())
            return mEntries[mClaimedCount++];
        Entry* victim = &mEntries.front();
        for (Entry& entry : mEntries) {
            if (entry.IsEmpty())
                return entry;
            if (IsStaler(entry, *victim))
                victim = &entry;
        }
        return *victim;
    }

    bool IsStaler(const Entry& entry, const Entry& other) const {
        const uint32_t age = mClock - entry.lastUse;
        const uint32_t otherAge = mClock - other.lastUse;
        return age != otherAge ? age > otherAge : entry.useCount < other.useCount;
    }

    Entry& Claim(Entry& entry, const Key& key) {
        // A slot that was never claimed has a default key, which may well be another slot's.
        if (Find(entry.key) == &entry)
            mIndex.Remove(entry.key);
        entry.Drop();
        entry.key = key;
        mIndex.Add(&entry);
        return entry;
    }

    uint32_t mClock = 0;
    uint32_t mLastPurgeMark = 0;
    size_t mClaimedCount = 0;
    std::vector<Entry> mEntries;
    HashedList<Entry*, Key, &GetEntryID, Bits, Hash> mIndex;
};

} // namespace Orn
