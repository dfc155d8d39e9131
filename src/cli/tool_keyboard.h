#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/command_args.h"
#include "device/hid_device.h"
#include "device/keyboard_link.h"
#include "device/keyboard_session.h"

namespace marlo {

// The keyboards the device options name (--simulate-keyboard FILE..., --device PATH, or the
// machine's HID interfaces), through the same set-up as the window. Errors are lines without the
// "marlo: " prefix; any error means nothing was opened.
struct ToolBus {
    KeyboardBus Keyboards;
    std::vector<std::string> Errors;
};
ToolBus OpenToolBus(const CommandArgs& args);

// One keyboard, opened as the window would find it (the last match among the first 50
// interfaces), or the node --device names.
struct ToolKeyboard {
    KeyboardBus Keyboards;
    std::unique_ptr<KeyboardLink> Link;
    std::unique_ptr<HidDevice> Direct;
    HidDevice* Device = nullptr;
    std::vector<std::string> Log;  // the connection lines, for the terminal
    std::vector<std::string> Errors;
};
ToolKeyboard OpenToolKeyboard(const CommandArgs& args);

// A simulated keyboard could not save its memory file after a write.
bool SimulatedSaveFailed(const KeyboardBus& keyboards);

}  // namespace marlo
