#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/hid_device.h"
#include "device/simulated_keyboard.h"

namespace marlo {

// Where both programs find their keyboards: the machine's HID interfaces, or simulated keyboards
// whose memories are kept in files (`--simulate-keyboard FILE`, repeatable in `marlo`).
struct KeyboardSource {
    std::vector<std::string> SimulatedKeyboardFiles;  // empty: the real HID interfaces
    std::string SimulatedFaults;  // the fault text (simulated_faults.h); ignored for real ones
};

struct KeyboardBus {
    std::unique_ptr<HidBus> Bus;  // never null
    // The simulated keyboards the bus presents, in order (empty for the real interfaces).
    std::vector<std::shared_ptr<SimulatedKeyboard>> Simulated;
    // Log lines ("...\r\n") the user must see: a memory file that is not used, a fault text that
    // was not understood.
    std::vector<std::string> Warnings;
};

// Opens the machine's HID interfaces; OpenSystemHidBus (system_devices.h) in the programs.
using HidBusOpener = std::function<std::unique_ptr<HidBus>()>;

// One rule for both programs: a simulated keyboard's memory file that exists but is not a memory
// file (wrong size, unreadable) is neither used nor overwritten; the bus leaves that keyboard out
// and a warning says why, so the user never loses a file given by mistake.
KeyboardBus OpenKeyboardBus(const KeyboardSource& source, const HidBusOpener& openSystemBus);

// The fault text of the environment (MARLO_SIMULATED_FAULT), empty when unset.
std::string SimulatedFaultsFromEnvironment();

}  // namespace marlo
