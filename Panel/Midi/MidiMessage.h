#pragma once

#include "ornframework/Utilities/Storage/ArrayBuffer.h"

namespace Orn {

/// The bytes of one MIDI message. Only a system-exclusive message is long enough to need the heap.
class MidiMessage : public ArrayBufferM<signed char, 3> {
public:
    using ArrayBufferM::ArrayBufferM;
};

} // namespace Orn
