#pragma once

namespace Orn {

/// Times the repeats of a press that is held, by the application's clock. Its owner asks it at every idle pass.
class RepeatTimer {
public:
    /// In seconds.
    struct Delays {
        double first;
        double later;
    };

    explicit RepeatTimer(Delays delays) : mDelays(delays) {}

    void Start();
    void Stop() { mRunning = false; }
    bool IsRunning() const { return mRunning; }

    /// The time since the timer was last asked does not count, as when the pointer comes back to the control.
    void Resume();

    /// True once for each repeat. However late it is asked, no repeats pile up.
    bool TakeRepeat();

private:
    Delays mDelays;
    bool mRunning = false;
    double mLastTime = 0;
    double mTimeLeft = 0;
};

} // namespace Orn
