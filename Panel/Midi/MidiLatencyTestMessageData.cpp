#include "Panel/Midi/MidiLatencyTestMessageData.h"

using namespace Orn;

LMidiLatencyTestMessageData::LMidiLatencyTestMessageData(int64_t timeStamp, const MidiMessage& message,
                                                         const String& label)
    : mLabel(label), mTimeStamp(timeStamp), mMessage(message) {}

void LMidiLatencyTestMessageData::SetSent(int64_t timeStamp, const MidiMessage& message, const String& label) {
    mTimeStamp = timeStamp;
    mMessage = message;
    mLabel = label;
}
