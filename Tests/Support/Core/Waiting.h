#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace Orn::Testing {

/// The bound on every wait of a test: only a fault reaches it, even under emulation on a loaded machine.
inline constexpr uint32_t kPatienceMs = 30'000;

/// Polls for a state that no event announces. False when it was not reached within kPatienceMs.
template <class Condition> [[nodiscard]] bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Orn::Testing
