#pragma once

#include "ornframework/ObjectBase/TypeName.h"
#include "ornframework/Utilities/Storage/Pair.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"

#include <new>

namespace Orn {

/// `Count` bits of `value`, from bit `Shift` up.
template <uint32_t Count, uint32_t Shift, class T> constexpr uint32_t GetBits(T value) {
    return static_cast<uint32_t>(value >> Shift) & ((1u << Count) - 1);
}

/// The low bits that tell nothing about an address or a handle.
inline constexpr uint32_t kHandleShift = 4;

/// A set of elements, each of which carries its own key.
template <class T, class Key> class IHashedList {
public:
    virtual int32_t GetCount() const = 0;
    virtual void RemoveAll() = 0;
    /// True for a new key; false when it replaced the element of that key, in place.
    virtual bool Add(const T& element) = 0;
    /// The element, valid until its key is removed, or else `fallback` itself.
    virtual const T& Get(const Key& key, const T& fallback) const = 0;
    /// False when there is no such key.
    virtual bool Remove(const Key& key) = 0;

    virtual ~IHashedList() = default;
};

/// A fixed table of 2^`Bits` buckets. `GetKey` gives an element's key and `Hash` a key's bucket.
/// It has no lock. `Add` throws `std::bad_alloc` with nothing changed.
template <class T, class Key, auto GetKey, uint32_t Bits = 8, auto Hash = &GetBits<Bits, kHandleShift, Key>>
class HashedList : public IHashedList<T, Key> {
public:
    HashedList() = default;
    HashedList(const HashedList&) = delete;
    HashedList& operator=(const HashedList&) = delete;

    int32_t GetCount() const final { return mCount; }

    void RemoveAll() final {
        for (Bucket& bucket : mBuckets) {
            mCount -= static_cast<int32_t>(bucket.GetCount());
            bucket.Clear();
        }
    }

    bool Add(const T& element) final {
        const Key key = GetKey(element);
        Bucket& bucket = mBuckets[Hash(key)];
        if (const int32_t index = Find(bucket, key); index != kNoIndex) {
            bucket[index]->second = element;
            return false;
        }
        if (Failed(bucket.Add(CreateNode(key, element))))
            throw std::bad_alloc();
        ++mCount;
        return true;
    }

    const T& Get(const Key& key, const T& fallback) const final {
        const Bucket& bucket = mBuckets[Hash(key)];
        const int32_t index = Find(bucket, key);
        return index == kNoIndex ? fallback : bucket[index]->second;
    }

    bool Remove(const Key& key) final {
        Bucket& bucket = mBuckets[Hash(key)];
        const int32_t index = Find(bucket, key);
        if (index == kNoIndex)
            return false;
        --mCount;
        bucket.RemoveItems(index, 1);
        return true;
    }

private:
    static String KeyToString(const Key&) { return String(TypeName<Key>().c_str()); }

    using Node = LPair<Key, T, &KeyToString>;
    using Bucket = RCPtrArray<Node>;

    static RCPtr<Node> CreateNode(const Key& key, const T& element) { return MakeRC<Node>(key, element); }

    // Newest first.
    static int32_t Find(const Bucket& bucket, const Key& key) {
        const RCPtr<Node>* const nodes = bucket.GetData();
        for (auto index = static_cast<int32_t>(bucket.GetCount()); index-- > 0;)
            if (nodes[index]->first == key)
                return index;
        return kNoIndex;
    }

    int32_t mCount = 0;
    Bucket mBuckets[size_t{1} << Bits];
};

} // namespace Orn
