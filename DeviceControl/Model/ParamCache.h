#pragma once

#include "DeviceControl/Model/KeyedList.h"
#include "ornframework/Threading/SpinLock.h"
#include "ornframework/Utilities/Values/ParamRecords.h"

#include <vector>

/// The last known value of every parameter. Any thread.
///
/// A descriptor's id is the index of a slot. An empty key stands for the whole slot, any other for one entry of the
/// keyed list in it, and an array of keys for a path through nested lists. No step may be empty or a reference.
/// Keys may nest as deep as they like; their order is worked out without copies or calls that go as deep.
class LParamCache : public virtual Orn::LRefCountedObject {
public:
    /// There is no such slot, the key is unusable, or a list on the way is malformed.
    static constexpr Orn::Result kRefused = -1;
    /// The most keys in a path. A longer one is refused as an unusable key: each step copies the lists below it, so
    /// the work of a write grows with the square of the path's length.
    static constexpr uint32_t kMaxPathLength = 32;

    explicit LParamCache(uint32_t slotCount) : mSlots(slotCount) {}

    /// kOk when the slot has changed; kNothingToDo and kRefused leave it as it was. Through a key, the empty value
    /// removes the entry, and any other turns a slot that holds no list into one.
    Orn::Result SetValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value, bool notify);

    /// kNothingToDo when there is no such entry. Anything but kOk leaves `value` empty.
    Orn::Result GetValue(const Orn::ParamDescriptor& descriptor, Orn::Variant& value) const;

protected:
    /// Runs for each change that asked for it, under the cache's lock, which is not re-entrant.
    virtual Orn::Result OnSlotChanged(uint32_t /*index*/, const Orn::Variant& /*slot*/) { return Orn::kNotImplemented; }

private:
    struct Slot {
        Orn::Variant value;
        /// Follows the keyed writes of one key into a sorted list, which are most of them.
        KeyedList::SortedIndex index;
    };

    Orn::Result SetWhole(Slot& slot, const Orn::Variant& value);
    Orn::Result SetThroughKey(Slot& slot, const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);

    std::vector<Slot> mSlots;
    mutable Orn::SpinLock mLock;
};
