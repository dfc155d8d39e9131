/*
 * Builds the HID bus both programs use. With no simulated keyboard files it returns whatever the
 * system opener gives. Otherwise it parses the fault text once, attaches each file to a new
 * simulated keyboard, gives that keyboard its faults, and puts the accepted keyboards on one
 * simulated bus.
 */
#include "device/keyboard_session.h"

#include <cstdlib>

#include "device/simulated_faults.h"
#include "model/user_text.h"

namespace marlo {

KeyboardBus OpenKeyboardBus(const KeyboardSource& source, const HidBusOpener& openSystemBus) {
    KeyboardBus result;
    if (source.SimulatedKeyboardFiles.empty()) {
        result.Bus = openSystemBus();
        return result;
    }
    // A fault text that cannot be parsed yields no faults at all, so every keyboard still opens
    // without faults.
    const SimulatedFaultsParse faults = ParseSimulatedFaults(source.SimulatedFaults);
    if (!faults.Error.empty())
        result.Warnings.push_back(faults.Error + "\r\n");
    for (size_t i = 0; i < source.SimulatedKeyboardFiles.size(); ++i) {
        const std::string& file = source.SimulatedKeyboardFiles[i];
        auto keyboard = std::make_shared<SimulatedKeyboard>();
        // A file that does not exist yet reports Missing, not Invalid, so it is kept with a blank
        // memory.
        if (keyboard->AttachFile(file) == SimulatedKeyboard::LoadStatus::Invalid) {
            result.Warnings.push_back(
                TrLine("%1 is not a simulated keyboard's memory file (2176 bytes); it is left as "
                       "it is and not used",
                       file));
            continue;
        }
        // i counts every given file, including skipped ones, while the bus numbers only the
        // accepted keyboards.
        ApplySimulatedFaults(faults.Faults, i, *keyboard);
        result.Simulated.push_back(std::move(keyboard));
    }
    result.Bus = std::make_unique<SimulatedHidBus>(result.Simulated);
    return result;
}

std::string SimulatedFaultsFromEnvironment() {
    const char* text = std::getenv(kSimulatedFaultVariable);
    return text != nullptr ? text : "";
}

}  // namespace marlo
