#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

/// The time-out of a wait without limit.
inline constexpr uint32_t kWaitForever = 0xFFFFFFFF;

/// The system's own wait results.
enum class WaitResult : uint32_t { Signalled = 0, TimedOut = 0x102, Failed = 0xFFFFFFFF };

enum class ResetMode {
    Manual,   ///< Stays set until `Reset`, and lets every waiter through.
    Automatic ///< Lets one waiter through and is then reset.
};

/// Starts not set. Every operation may be called on any thread.
class Event {
public:
    explicit Event(ResetMode mode);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event();

    bool Set();
    bool Reset();
    WaitResult Wait(uint32_t milliseconds = kWaitForever) const;

    /// Consumes the signal of an automatic event. Also true when the event is unusable.
    bool IsSet() const { return Wait(0) != WaitResult::TimedOut; }

    void* GetHandle() const { return mHandle; }

private:
    void* const mHandle;
};

/// A manual event that tells whether something is running.
class TrafficLight : private Event {
public:
    TrafficLight() : Event(ResetMode::Manual) {}

    void Set() { Event::Set(); }
    void Reset() { Event::Reset(); }
    using Event::GetHandle;
    using Event::IsSet;
    using Event::Wait;
};

/// An automatic event that several owners can share.
class LEvent : public Event, public virtual LRefCountedObject {
public:
    LEvent() : Event(ResetMode::Automatic) {}

    static RCPtr<LEvent> Create() { return MakeRC<LEvent>(); }
};

} // namespace Orn
