#include "device/transfer_result.h"

#include <chrono>
#include <thread>

namespace marlo {

void SleepPause(int milliseconds) {
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace marlo
