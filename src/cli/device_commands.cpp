// `marlo write`, `read` and `devices`: the commands that talk to the keyboard.
#include <cstdio>
#include <ostream>

#include "cli/layout_io.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "cli/tool_keyboard.h"
#include "cli/tool_text.h"
#include "device/read_from_keyboard.h"
#include "device/write_to_keyboard.h"
#include "model/geometry.h"

namespace marlo {
namespace {

void PrintErrors(const std::vector<std::string>& errors, std::ostream& err) {
    for (const std::string& error : errors)
        err << "marlo: " << error << "\n";
}

const char* AccessText(OpenAccess access) {
    switch (access) {
        case OpenAccess::Openable:
            return "";
        case OpenAccess::Denied:
            return "  [cannot open: permission denied; install the udev rule]";
        case OpenAccess::Unavailable:
            return "  [cannot open]";
    }
    return "";
}

}  // namespace

int RunWrite(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(args.Positional[0], UnitScale());
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    if (KeysOverlap(layout.table)) {  // refused before any device is looked for, as the button
        err << "marlo: " << Plain(kLogKeysOverlap) << "\n";
        return kExitFailed;
    }
    ToolKeyboard keyboard = OpenToolKeyboard(args);
    if (!keyboard.Errors.empty()) {
        PrintErrors(keyboard.Errors, err);
        return kExitFailed;
    }
    for (const std::string& line : keyboard.Log)
        out << Plain(line) << "\n";
    const TransferResult r =
        WriteToKeyboard(layout.table, layout.settings, keyboard.Device, SleepPause);
    bool success = false;
    for (const std::string& line : r.LogLines) {
        out << Plain(line) << "\n";
        success = success || line == kLogWriteSuccess;
    }
    if (SimulatedSaveFailed(keyboard.Keyboards)) {
        err << "marlo: the simulated keyboard's memory file could not be saved\n";
        return kExitFailed;
    }
    return success ? kExitOk : kExitFailed;
}

int RunRead(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    ToolKeyboard keyboard = OpenToolKeyboard(args);
    if (!keyboard.Errors.empty()) {
        PrintErrors(keyboard.Errors, err);
        return kExitFailed;
    }
    for (const std::string& line : keyboard.Log)
        out << Plain(line) << "\n";
    KeyTable table;
    ResetKeyTable(table, UnitScale());
    KeyboardSettings settings;
    const TransferResult r =
        ReadFromKeyboard(table, settings, UnitScale(), keyboard.Device, SleepPause);
    for (const std::string& line : r.LogLines)
        out << Plain(line) << "\n";
    if (!r.LayoutReplaced)
        return kExitFailed;
    const std::string error = StoreLayout(args.Positional[0], table, settings);
    if (!error.empty()) {
        err << "marlo: " << error << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int RunDevices(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    ToolBus bus = OpenToolBus(args);
    if (!bus.Errors.empty()) {
        PrintErrors(bus.Errors, err);
        return args.Has("--device") && args.Has("--simulate-keyboard") ? kExitUsage : kExitFailed;
    }
    const std::optional<std::string> only = args.Value("--device");
    const std::vector<HidInterfaceInfo> interfaces = bus.Keyboards.Bus->Enumerate();
    if (interfaces.empty())
        out << "no HID interfaces\n";
    for (size_t i = 0; i < interfaces.size(); ++i) {
        const HidInterfaceInfo& info = interfaces[i];
        if (only && info.Path != *only)
            continue;
        char ids[32];
        std::snprintf(ids, sizeof ids, "%04X:%04X", info.VendorId, info.ProductId);
        const bool keyboard =
            IsKeyboardInterface(info) && static_cast<int>(i) < kProbedInterfaceCount;
        out << i << "  " << info.Path << "  " << ids << "  feature report "
            << info.FeatureReportByteLength << " bytes" << (keyboard ? "  <- keyboard" : "")
            << AccessText(info.Access) << "\n";
    }
    return kExitOk;
}

}  // namespace marlo
