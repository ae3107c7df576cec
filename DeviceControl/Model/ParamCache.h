#pragma once

#include "DeviceControl/Model/SortedList.h"
#include "ornframework/Threading/SpinLock.h"
#include "ornframework/Utilities/Values/ParamRecords.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

/// The last known value of every parameter. Any thread.
///
/// A descriptor's id is the index of a slot. An empty key stands for the whole slot, any other for one entry of the
/// keyed list in it, and an array of keys for a path through nested lists. No step may be empty or a reference.
/// Keys may nest as deep as they like; their order is worked out without copies or calls that go as deep.
class LParamCache : public virtual Orn::LRefCountedObject {
public:
    /// There is no such slot, the key is unusable, a list on the way is malformed, or there was no room.
    static constexpr Orn::Result kRefused = -1;
    /// The most keys in a path. A longer one is refused as an unusable key: each step copies the lists below it, so
    /// the work of a write grows with the square of the path's length.
    static constexpr uint32_t kMaxPathLength = 32;

    explicit LParamCache(uint32_t slotCount) : mSlots(slotCount) {}

    /// kOk when the slot has changed; kNothingToDo and kRefused leave it as it was, also when memory runs out anywhere
    /// in the write. Through a key, the empty value removes the entry, and any other turns a slot that holds no list
    /// into one.
    Orn::Result SetValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value, bool notify);

    /// kNothingToDo when there is no such entry. Anything but kOk leaves `value` empty.
    Orn::Result GetValue(const Orn::ParamDescriptor& descriptor, Orn::Variant& value) const;

private:
    /// A slot's whole value. It is moved from one form to the next, never copied, so a change of form costs no copy.
    using WholeValue = std::unique_ptr<Orn::Variant>;
    /// The value as the slot took it or as packing last wrote it, not yet looked at for the sorted form.
    struct Packed {
        WholeValue value = std::make_unique<Orn::Variant>();
    };
    /// A packed value that holds no list the sorted form can take, and has not changed since that was found.
    struct Unsortable {
        WholeValue value;
    };
    /// A slot holds its value in one of these forms. A sorted keyed list takes the writes and reads through a key,
    /// which are most of them, without packing the whole list each time.
    using Slot = std::variant<Packed, Unsortable, KeyedList::SortedList>;

protected:
    /// The whole value of a slot, as `GetValue` with an empty key gives it, while the hook runs. A sorted slot is
    /// packed only when the view is first read, so that a write that no hook reads costs no more than its entry.
    class SlotView {
    public:
        const Orn::Variant& Get() const;

    private:
        friend class LParamCache;
        explicit SlotView(const Slot& slot) : mSlot(slot) {}

        const Slot& mSlot;
        mutable std::optional<Orn::Variant> mPackedSorted;
    };

    /// Runs for each change that asked for it, under the cache's lock, which is not re-entrant.
    virtual Orn::Result OnSlotChanged(uint32_t /*index*/, const SlotView& /*slot*/) { return Orn::kNotImplemented; }

private:
    /// The packed value, unless the slot is sorted.
    static const WholeValue* PackedOf(const Slot& slot);
    /// The sorted form of the slot, made from its packed bytes the first time that they hold a list that it can take.
    static KeyedList::SortedList* SortedFormOf(Slot& slot);
    /// Back from the sorted form to the packed bytes, for a change that only they can take.
    static Orn::Result Unsort(Slot& slot);

    Orn::Result SetWhole(Slot& slot, const Orn::Variant& value);
    Orn::Result SetThroughKey(Slot& slot, const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);
    static Orn::Result Read(Slot& slot, const Orn::ParamDescriptor& descriptor, Orn::Variant& value);

    /// A keyed read may change the form in which a slot is held, never its value.
    mutable std::vector<Slot> mSlots;
    mutable Orn::SpinLock mLock;
};
