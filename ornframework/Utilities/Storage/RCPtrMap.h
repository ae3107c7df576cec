#pragma once

#include "ornframework/Utilities/Storage/HashedList.h"

namespace Orn {

/// The held object's text.
template <class T> String ToString(const ConstRCPtr<T>& pointer) {
    return pointer ? pointer->ToString() : String("<null>");
}

template <class MapPair> ConstRCPtr<LRefCountedObject> GetFirstRCPtr(const RCPtr<MapPair>& pair) {
    return pair->first;
}

/// Keys a pair by the identity of the object that `GetFirst` finds in it.
template <class MapPair, auto GetFirst, uint32_t Bits> struct RCPtrHalfMapHelper {
    static intptr_t GetHandle(const ConstRCPtr<LRefCountedObject>& object) {
        return reinterpret_cast<intptr_t>(object.Get());
    }
    static intptr_t GetKey(const RCPtr<MapPair>& pair) { return GetHandle(GetFirst(pair)); }
    static uint32_t GetHandleBits(intptr_t handle) { return GetBits<Bits, kHandleShift>(handle); }
};

/// A hashed list of pairs, keyed by the identity of each pair's key object.
template <class MapPair, auto GetFirst, uint32_t Bits>
class RCPtrHalfMap : public HashedList<RCPtr<MapPair>, intptr_t, &RCPtrHalfMapHelper<MapPair, GetFirst, Bits>::GetKey,
                                       Bits, &RCPtrHalfMapHelper<MapPair, GetFirst, Bits>::GetHandleBits> {
protected:
    using Helper = RCPtrHalfMapHelper<MapPair, GetFirst, Bits>;
};

template <class K, class V> using RCPtrMapPair = LPair<ConstRCPtr<K>, RCPtr<V>, &ToString<K>>;

/// Maps one counted object to another and holds both. Two key objects are two keys, however equal they are.
/// A look-up that finds nothing answers the shared null pointer.
template <class K, class V, uint32_t Bits = 8>
class RCPtrMap : public RCPtrHalfMap<RCPtrMapPair<K, V>, &GetFirstRCPtr<RCPtrMapPair<K, V>>, Bits> {
    using Helper = typename RCPtrMap::RCPtrHalfMap::Helper;

public:
    using MapPair = RCPtrMapPair<K, V>;

    const RCPtr<MapPair>& FindPair(const ConstRCPtr<LRefCountedObject>& key) const {
        return this->Get(Helper::GetHandle(key), RCPtr<MapPair>::Null);
    }

    /// False when there is no such key.
    bool RemoveKey(const ConstRCPtr<LRefCountedObject>& key) { return this->Remove(Helper::GetHandle(key)); }

    const RCPtr<V>& GetValue(const ConstRCPtr<K>& key) const {
        const RCPtr<MapPair>& pair = FindPair(key);
        return key && pair ? pair->second : RCPtr<V>::Null;
    }

    /// True for a new key; false when it replaced the pair of that key.
    bool SetValue(const ConstRCPtr<K>& key, const RCPtr<V>& value) { return this->Add(MakeRC<MapPair>(key, value)); }
};

} // namespace Orn
