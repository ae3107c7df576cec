#pragma once

#include "ornframework/ObjectBase/RefCountedObject.h"
#include "ornframework/Utilities/Storage/ArrayBuffer.h"
#include "ornframework/Utilities/Storage/ReuseAllocator.h"

namespace Orn {

/// What a MIDI input has captured. It may be made on one thread and released on another.
struct LMidiCaptureNotificationData : virtual LRefCountedObject,
                                      Recycled<LMidiCaptureNotificationData, 4, ThreadSafety::Locked> {
    /// Windows delivers a short message as one word of four bytes.
    ArrayBufferM<signed char, 4> bytes;
};

} // namespace Orn
