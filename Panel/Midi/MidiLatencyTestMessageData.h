#pragma once

#include "Panel/Midi/MidiMessage.h"
#include "ornframework/ObjectBase/TaggableObject.h"
#include "ornframework/Utilities/Text/StringT.h"

/// One message of a latency test. Times are microseconds of the framework's clock.
class LMidiLatencyTestMessageData : public Orn::LTaggableObject {
public:
    /// The round-trip time until the reply is matched.
    static constexpr int64_t kNoRoundTrip = -1;

    LMidiLatencyTestMessageData(int64_t timeStamp, const Orn::MidiMessage& message, const Orn::String& label);

    /// Leaves the round-trip time as it is.
    void SetSent(int64_t timeStamp, const Orn::MidiMessage& message, const Orn::String& label);

    const Orn::String& GetLabel() const { return mLabel; }
    /// When the message was sent, or captured.
    int64_t GetTimeStamp() const { return mTimeStamp; }
    const Orn::MidiMessage& GetMidiMessage() const { return mMessage; }

    int64_t GetRoundTripTime() const { return mRoundTripTime; }
    void SetRoundTripTime(int64_t microseconds) { mRoundTripTime = microseconds; }

private:
    Orn::String mLabel;
    int64_t mTimeStamp;
    Orn::MidiMessage mMessage;
    int64_t mRoundTripTime = kNoRoundTrip;
};
