// `marlo write`, `read` and `devices`: the commands that talk to the keyboard.
#include <cstdio>
#include <ctime>
#include <ostream>

#include "cli/layout_io.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "cli/tool_keyboard.h"
#include "cli/tool_text.h"
#include "device/checked_write.h"
#include "device/read_from_keyboard.h"
#include "device/write_to_keyboard.h"
#include "files/keyboard_backups.h"
#include "model/geometry.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// Each error on its own line under the tool's prefix.
void PrintErrors(const std::vector<std::string>& errors, std::ostream& err) {
    for (const std::string& error : errors)
        err << "marlo: " << error << "\n";
}

// The suffix of one line of `devices`; an openable interface adds nothing, so its line ends after
// the serial, if any.
std::string AccessText(OpenAccess access) {
    switch (access) {
        case OpenAccess::Openable:
            return "";
        case OpenAccess::Denied:
            return "  " + Tr("[cannot open: permission denied; install the udev rule]");
        case OpenAccess::Unavailable:
            return "  " + Tr("[cannot open]");
    }
    // Reached only for a value outside the three enumerators; it adds no suffix.
    return "";
}

}  // namespace

namespace {

// The folder is read once when the sink is made; the time is read inside the sink, so each
// keyboard written with --all gets a backup stamped with the moment it was taken.
BackupSink BackupsInDefaultFolder() {
    return
        [folder = DefaultBackupFolder()](const KeyTable& table, const KeyboardSettings& settings) {
            return SaveKeyboardBackup(folder, table, settings, std::time(nullptr));
        };
}

// Both steps stay on unless switched off: the first member gets the backup flag, the second the
// verify flag.
CheckedWriteOptions WriteOptions(const CommandArgs& args) {
    return {!args.Has("--no-backup"), !args.Has("--no-verify")};
}

// Backup, write and verify on every keyboard of the bus in turn: one line for each, then a summary.
int WriteToEveryKeyboard(const LoadedLayout& layout, const CommandArgs& args, std::ostream& out,
                         std::ostream& err) {
    // --all and --device contradict each other; this is a usage error before the bus is even
    // opened.
    if (args.Has("--device")) {
        err << "marlo write: " << Tr("--all writes to every keyboard found; give it no --device")
            << "\n";
        return kExitUsage;
    }
    ToolBus bus = OpenToolBus(args);
    if (!bus.Errors.empty()) {
        PrintErrors(bus.Errors, err);
        return kExitFailed;
    }
    HidBus& hid = *bus.Keyboards.Bus;
    const std::vector<HidInterfaceInfo> interfaces = hid.Enumerate();
    const BackupSink backup = BackupsInDefaultFolder();
    int found = 0;
    int written = 0;
    // Only the first kProbedInterfaceCount interfaces are considered, the same limit `devices`
    // uses when it marks keyboards.
    for (size_t i = 0; i < interfaces.size() && i < kProbedInterfaceCount; ++i) {
        const HidInterfaceInfo& info = interfaces[i];
        // An interface counts when it is recognised as a keyboard, or when permission was denied
        // yet it carries the keyboard's vendor and product IDs, so a keyboard blocked by
        // permissions is found and reported rather than skipped.
        if (!IsKeyboardInterface(info) &&
            !(info.Access == OpenAccess::Denied && info.VendorId == kKeyboardVendorId &&
              info.ProductId == kKeyboardProductId))
            continue;
        ++found;
        // Only an openable interface is opened; a denied or unavailable one gets its line and
        // counts as found but not written.
        std::unique_ptr<HidDevice> device =
            info.Access == OpenAccess::Openable ? hid.Open(info.Path) : nullptr;
        if (!device) {
            out << (info.Access == OpenAccess::Denied
                        ? Tr("%1: cannot open (permission denied; install the udev rule)",
                             info.Path)
                        : Tr("%1: cannot open", info.Path))
                << "\n";
            continue;
        }
        const CheckedWriteResult r =
            WriteToKeyboardChecked(layout.table, layout.settings, device.get(), SleepPause,
                                   UnitScale(), WriteOptions(args), backup);
        // The write's log lines are joined into one line per keyboard, e.g. "A" and "B" print as
        // "PATH: A; B".
        std::string line;
        for (const std::string& logLine : r.LogLines)
            line += (line.empty() ? "" : "; ") + Plain(logLine);
        out << info.Path << ": " << line << "\n";
        // Only successes count: with three found and two written the summary reads "2 of 3
        // keyboards written" and the run fails.
        written += r.Success ? 1 : 0;
    }
    // Finding nothing is an error rather than a summary of "0 of 0".
    if (found == 0) {
        err << "marlo: " << Tr("no keyboard found") << "\n";
        return kExitFailed;
    }
    // Translators: the summary of writing to every keyboard found.
    out << TrPlural("%1 of %2 keyboard written", "%1 of %2 keyboards written", found, written,
                    found)
        << "\n";
    // Checked after the summary so every keyboard's line is still shown; a failed save fails the
    // run even when each write succeeded.
    if (SimulatedSaveFailed(bus.Keyboards)) {
        err << "marlo: " << Tr("a simulated keyboard's memory file could not be saved") << "\n";
        return kExitFailed;
    }
    // Success needs every keyboard found to be written, including any that could not be opened.
    return written == found ? kExitOk : kExitFailed;
}

// Only interfaces marked as keyboards are asked for a serial; an empty serial adds nothing.
std::string SerialText(HidBus& bus, const HidInterfaceInfo& info, bool keyboard) {
    const std::string serial = keyboard ? bus.SerialNumber(info.Path) : std::string();
    return serial.empty() ? std::string() : "  " + Tr("serial %1", serial);
}

}  // namespace

int RunWrite(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(args.Positional[0], UnitScale());
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    // Since this comes first, no backup is taken and no keyboard is touched for such a layout.
    if (KeysOverlap(layout.table)) {  // refused before any device is looked for, as the button
        err << "marlo: " << Tr(kLogKeysOverlap) << "\n";
        return kExitFailed;
    }
    // --all branches off before any single keyboard is opened.
    if (args.Has("--all"))
        return WriteToEveryKeyboard(layout, args, out, err);
    ToolKeyboard keyboard = OpenToolKeyboard(args);
    if (!keyboard.Errors.empty()) {
        PrintErrors(keyboard.Errors, err);
        return kExitFailed;
    }
    // The open step's log comes before the write's own log lines.
    for (const std::string& line : keyboard.Log)
        out << Plain(line) << "\n";
    const CheckedWriteResult r =
        WriteToKeyboardChecked(layout.table, layout.settings, keyboard.Device, SleepPause,
                               UnitScale(), WriteOptions(args), BackupsInDefaultFolder());
    for (const std::string& line : r.LogLines)
        out << Plain(line) << "\n";
    // A write that succeeded still fails the run if the simulated memory file was not saved.
    if (SimulatedSaveFailed(keyboard.Keyboards)) {
        err << "marlo: " << Tr("the simulated keyboard's memory file could not be saved") << "\n";
        return kExitFailed;
    }
    return r.Success ? kExitOk : kExitFailed;
}

int RunRead(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    ToolKeyboard keyboard = OpenToolKeyboard(args);
    if (!keyboard.Errors.empty()) {
        PrintErrors(keyboard.Errors, err);
        return kExitFailed;
    }
    for (const std::string& line : keyboard.Log)
        out << Plain(line) << "\n";
    // The table starts from ResetKeyTable's state at UnitScale before ReadFromKeyboard fills it.
    KeyTable table;
    ResetKeyTable(table, UnitScale());
    KeyboardSettings settings;
    const ReadResult r =
        ReadFromKeyboard(table, settings, UnitScale(), keyboard.Device, SleepPause);
    for (const std::string& line : r.LogLines)
        out << Plain(line) << "\n";
    // Any outcome but Replaced fails after its log is shown, and no output file is stored.
    if (r.Outcome != ReadOutcome::Replaced)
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
        // A --device given together with --simulate-keyboard counts as a usage error; other bus
        // failures as plain failures.
        return args.Has("--device") && args.Has("--simulate-keyboard") ? kExitUsage : kExitFailed;
    }
    // Here --device only filters the listing to that one path; indexes stay the enumeration
    // positions, so a filtered line keeps its number.
    const std::optional<std::string> only = args.Value("--device");
    const std::vector<HidInterfaceInfo> interfaces = bus.Keyboards.Bus->Enumerate();
    // Printed only when the bus has none; a filter that matches nothing prints nothing at all.
    if (interfaces.empty())
        out << Tr("no HID interfaces") << "\n";
    for (size_t i = 0; i < interfaces.size(); ++i) {
        const HidInterfaceInfo& info = interfaces[i];
        if (only && info.Path != *only)
            continue;
        char ids[32];
        // Four upper-case hex digits for each ID, e.g. vendor 0x1a2b and product 0x3 give
        // "1A2B:0003".
        std::snprintf(ids, sizeof ids, "%04X:%04X", info.VendorId, info.ProductId);
        // The same probe limit as --all, so an interface past it is listed but never marked as the
        // keyboard.
        const bool keyboard =
            IsKeyboardInterface(info) && static_cast<int>(i) < kProbedInterfaceCount;
        out << i << "  " << info.Path << "  " << ids << "  "
            << Tr("feature report %1 bytes", info.FeatureReportByteLength)
            << (keyboard ? "  " + Tr("<- keyboard") : std::string()) << AccessText(info.Access)
            << SerialText(*bus.Keyboards.Bus, info, keyboard) << "\n";
    }
    return kExitOk;
}

}  // namespace marlo
