#include "ornframework/Utilities/Storage/ConstRCPtrArray.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Utilities/Storage/ArrayBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Orn::Detail {

namespace {

constexpr uint32_t kSlotsOnStack = 16;

} // namespace

void RemoveSlots(IBuffer& slots, uint32_t index, uint32_t count, void (*destroy)(void* slot)) {
    const uint32_t slotCount = slots.GetSize() / kSlotSize;
    if (count == 0 || index >= slotCount)
        return;
    count = std::min(count, slotCount - index);

    InlineBuffer<kSlotsOnStack * kSlotSize, alignof(void*), BufferT<>> taken;
    if (Failed(taken.SetSize(count * kSlotSize))) {
        // Destructors come here, so removal has to work without memory too.
        RemoveSlots(slots, index, count / 2, destroy);
        RemoveSlots(slots, index, count - count / 2, destroy);
        return;
    }
    void** const takenSlots = taken.GetDataAs<void*>();
    std::memcpy(takenSlots, slots.GetDataAs<void*>() + index, taken.GetSize());
    PackedItems(slots, kSlotSize).Remove(index, count);
    for (uint32_t slot = 0; slot < count; ++slot)
        destroy(takenSlots + slot);
}

void ThrowBadSlot(SlotView view, std::string_view className, uint32_t init, uint32_t grow) {
    const bool writable = view == SlotView::Writable;
    const std::string array = writable ? "RCPtrArray" : "ConstRCPtrArray";
    const std::string function = "Orn::" + array + '<' + std::string(className) + ',' + std::to_string(init) + ',' +
                                 std::to_string(grow) + ">::RemoveItem";
    const std::string file = R"(ornframework\utilities\Storage/)" + array;
    // The line number is the text's own, not a place in this file.
    Throw<std::out_of_range>({function, file, writable ? 175 : 217});
}

} // namespace Orn::Detail
