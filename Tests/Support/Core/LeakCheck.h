#pragma once

#include <string>
#include <vector>

namespace Orn::Testing {

/// Fails the running test when a counted object made during its lifetime, on any thread, outlives it.
/// Make it the first member of a fixture, or the first local of a test. One at a time.
class LeakCheck {
public:
    /// `keptUntilExit` names classes whose objects a process-wide table keeps, such as "Orn::LFont". Buffers are
    /// never reported: such tables hold strings, and a leaked owner shows by itself.
    explicit LeakCheck(std::vector<std::string> keptUntilExit = {});
    LeakCheck(const LeakCheck&) = delete;
    LeakCheck& operator=(const LeakCheck&) = delete;
    ~LeakCheck();

    /// The class of each object that would be reported now. One that another thread is making or destroying may show
    /// as one of its base classes.
    std::vector<std::string> GetLiveObjects() const;

    /// Gives other threads the time to destroy what they still hold.
    void WaitUntilClean() const;

private:
    std::vector<std::string> mKeptUntilExit;
};

} // namespace Orn::Testing
