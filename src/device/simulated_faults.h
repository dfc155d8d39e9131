#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/simulated_keyboard.h"

namespace marlo {

// Faults a simulated keyboard can be told to have, so a failing write or verify can be shown end
// to end. The text is a comma-separated list; each item may start with "K/" to pick the K-th
// simulated keyboard (1-based, in the order they were given), else it applies to all of them:
//
//   wrong-key=N      every committed write stores KeyN's key code with its lowest bit flipped
//   fail-at-call=N   the N-th feature call (counted from the start) fails
//
//   MARLO_SIMULATED_FAULT="2/fail-at-call=40,wrong-key=3"
inline constexpr const char* kSimulatedFaultVariable = "MARLO_SIMULATED_FAULT";

struct SimulatedFault {
    enum class Kind { WrongKey, FailAtCall };
    Kind What = Kind::WrongKey;
    int Value = 0;
    int Keyboard = 0;  // 1-based; 0 applies to every simulated keyboard
};

struct SimulatedFaultsParse {
    std::vector<SimulatedFault> Faults;
    std::string Error;  // empty when the whole text was understood
};

SimulatedFaultsParse ParseSimulatedFaults(std::string_view text);

// Gives keyboard `position` (0-based) the faults that name it or all keyboards.
void ApplySimulatedFaults(const std::vector<SimulatedFault>& faults, size_t position,
                          SimulatedKeyboard& keyboard);

}  // namespace marlo
