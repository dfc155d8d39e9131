#include "device/transfer_result.h"

#include <chrono>
#include <thread>

namespace marlo {

void SleepPause(int milliseconds) {
    if (milliseconds <= 0)
        return;
    // A plain sleep wakes late by the timer slack plus the scheduler's latency, which adds up over
    // the 32 short pauses of a read. Sleep most of the pause, then yield until the deadline: never
    // shorter than asked, rarely more than a few microseconds longer.
    using Clock = std::chrono::steady_clock;
    constexpr auto kSpinMargin = std::chrono::microseconds(200);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::this_thread::sleep_until(deadline - kSpinMargin);
    while (Clock::now() < deadline)
        std::this_thread::yield();
}

}  // namespace marlo
