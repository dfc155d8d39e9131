/*
 * Opens keyboards for the tool from the device options. OpenToolBus builds the bus from the
 * simulated memory files or the system's HID interfaces, and turns every bus warning into an
 * error. OpenToolKeyboard either opens the one node that --device names, or wraps the bus in a
 * KeyboardLink and keeps the keyboard it connects to. Device then borrows from Direct or Link,
 * which the returned struct owns, so it stays valid only while that struct lives.
 */
#include "cli/tool_keyboard.h"

#include "cli/tool_text.h"
#include "device/system_devices.h"
#include "model/user_text.h"

namespace marlo {

ToolBus OpenToolBus(const CommandArgs& args) {
    ToolBus result;
    if (args.Has("--simulate-keyboard") && args.Has("--device")) {
        result.Errors.push_back(Tr("use --simulate-keyboard or --device, not both"));
        return result;
    }
    KeyboardSource source;
    source.SimulatedKeyboardFiles = args.Values("--simulate-keyboard");
    source.SimulatedFaults = SimulatedFaultsFromEnvironment();
    result.Keyboards = OpenKeyboardBus(source, OpenSystemHidBus);
    // A script must not carry on past a memory file it did not mean or a fault it asked for.
    for (const std::string& warning : result.Keyboards.Warnings)
        result.Errors.push_back(Plain(warning));
    return result;
}

ToolKeyboard OpenToolKeyboard(const CommandArgs& args) {
    ToolKeyboard keyboard;
    // --device alone opens that node directly. If --simulate-keyboard is also given, control falls
    // through to OpenToolBus, which reports the two options as clashing.
    if (const auto path = args.Value("--device"); path && !args.Has("--simulate-keyboard")) {
        keyboard.Direct = OpenSystemHidDevice(*path);
        if (!keyboard.Direct)
            keyboard.Errors.push_back(Tr("cannot open %1", *path));
        // When opening failed, Device is left null alongside the error.
        keyboard.Device = keyboard.Direct.get();
        return keyboard;
    }
    ToolBus bus = OpenToolBus(args);
    if (!bus.Errors.empty()) {
        keyboard.Errors = std::move(bus.Errors);
        return keyboard;
    }
    keyboard.Keyboards = std::move(bus.Keyboards);
    // The bus moves into the link, while Keyboards keeps its Simulated list for
    // SimulatedSaveFailed to read after a write.
    keyboard.Link = std::make_unique<KeyboardLink>(std::move(keyboard.Keyboards.Bus));
    const LinkResult r = keyboard.Link->CheckKeyboardConnection();
    keyboard.Log = r.LogLines;
    if (!keyboard.Link->KeyboardConnected()) {
        std::string why = Tr("no keyboard found");
        // The general "no keyboard found" is replaced by the access-denied message when any log
        // line equals its translated line, so a permissions problem is named as such.
        for (const std::string& line : r.LogLines) {
            if (line == TrLine(kLogAccessDenied))
                why = Tr(kLogAccessDenied);
        }
        keyboard.Errors.push_back(why);
        return keyboard;
    }
    keyboard.Device = keyboard.Link->KeyboardHandle();
    return keyboard;
}

bool SimulatedSaveFailed(const KeyboardBus& keyboards) {
    // True as soon as any simulated keyboard's last save failed; an empty list gives false.
    for (const auto& simulated : keyboards.Simulated) {
        if (simulated->LastSaveFailed())
            return true;
    }
    return false;
}

}  // namespace marlo
