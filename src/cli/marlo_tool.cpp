#include "cli/marlo_tool.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>

#include "canvas/bitmap_file.h"
#include "canvas/legend_sheet_export.h"
#include "canvas/true_size_sheet.h"
#include "cli/layout_check.h"
#include "cli/layout_io.h"
#include "device/config_report.h"
#include "device/hidapi_device.h"
#include "device/keyboard_link.h"
#include "device/read_from_keyboard.h"
#include "device/simulated_keyboard.h"
#include "device/sysfs_hid_bus.h"
#include "device/write_to_keyboard.h"
#include "files/file_io.h"
#include "files/layout_json.h"
#include "model/geometry.h"

namespace marlo {
namespace {

constexpr const char* kToolUsage =
    "usage: marlo COMMAND [ARGS]\n"
    "\n"
    "  show FILE.ckf [--json]     print the settings and every used key (or all 60 slots as JSON)\n"
    "  check FILE.ckf             report overlapping, off-surface or too small keys and key\n"
    "                             names that do not match their key value\n"
    "  export FILE.ckf OUT.bmp|OUT.png [--client WxH] [--bpp 24|32]\n"
    "                             write the legend sheet as the window's export does\n"
    "  export FILE.ckf OUT.pdf|OUT.png|OUT.bmp --dpi D [--page a4|letter|surface]\n"
    "                             write the sheet at true size (181 x 69 mm at D dpi)\n"
    "  reports FILE.ckf           print the reports the keyboard would receive, one a line\n"
    "  write FILE.ckf             write the layout into the keyboard\n"
    "  read OUT.ckf               read the keyboard's configuration into a layout file\n"
    "  devices                    list the HID interfaces examined\n"
    "  convert IN OUT             re-save IN as OUT (.ckf or .json each)\n"
    "\n"
    "Device options (write, read, devices):\n"
    "  --simulate-keyboard FILE   use the simulated keyboard, its memory kept in FILE\n"
    "  --device PATH              use this hidraw node instead of searching for the keyboard\n"
    "\n"
    "Exit codes: 0 success, 1 failed or problems found, 2 usage error.\n"
    "'marlo COMMAND --help' describes one command.\n";

struct CommandInfo {
    const char* usage;
    const char* help;
};

const std::map<std::string, CommandInfo>& Commands() {
    static const std::map<std::string, CommandInfo> commands = {
        {"show",
         {"marlo show FILE.ckf [--json]",
          "Prints the keyboard settings and every used key. With --json, prints the whole\n"
          "layout (all 60 slots) in the JSON form that 'marlo convert' reads.\n"}},
        {"check",
         {"marlo check FILE.ckf",
          "Reports overlapping keys (the keyboard refuses them), keys beyond the 181 x 69 mm\n"
          "surface, keys narrower or lower than 4 mm and key names that do not match their\n"
          "key value. Exits 1 when it finds a problem.\n"}},
        {"export",
         {"marlo export FILE.ckf OUT.bmp|OUT.png [--client WxH] [--bpp 24|32]\n"
          "       marlo export FILE.ckf OUT.pdf [--page a4|letter|surface] [--dpi D]\n"
          "       marlo export FILE.ckf OUT.png|OUT.bmp --dpi D [--bpp 24|32]",
          "Writes the legend sheet exactly as the window's Export Bitmap does, for a window\n"
          "whose client area is WxH pixels (default 1150x698). --bpp sets the bitmap's bits\n"
          "per pixel (default 32); a name ending in .png writes a PNG.\n"
          "A name ending in .pdf writes the sheet at true size: the 181 x 69 mm surface at\n"
          "D dpi (default 600, 50 to 1200), centred on landscape A4 (default) or Letter with\n"
          "crop marks and a caption, or on a page of exactly 181 x 69 mm (--page surface).\n"
          "Print it at 100 %. With --dpi, a .png or .bmp holds the surface alone at D dpi,\n"
          "with D in the file.\n"}},
        {"reports",
         {"marlo reports FILE.ckf",
          "Prints the 16 configuration reports and the write-complete report the keyboard\n"
          "would receive, one report a line, as upper-case hex bytes.\n"}},
        {"write",
         {"marlo write FILE.ckf [--simulate-keyboard FILE | --device PATH]",
          "Writes the layout into the keyboard with the same checks, reports and result lines\n"
          "as the window's Write To Keyboard button.\n"}},
        {"read",
         {"marlo read OUT.ckf [--simulate-keyboard FILE | --device PATH]",
          "Reads the keyboard's configuration and saves it as a layout file (or JSON when the\n"
          "name ends in .json). Legends are not stored in the keyboard: they get defaults.\n"}},
        {"devices",
         {"marlo devices [--simulate-keyboard FILE | --device PATH]",
          "Lists the HID interfaces the keyboard search examines, marking the keyboard and any\n"
          "interface that could not be opened.\n"}},
        {"convert",
         {"marlo convert IN OUT",
          "Re-saves IN as OUT. Each may be a .ckf layout file or .json; an older-format .ckf\n"
          "becomes the current format.\n"}},
    };
    return commands;
}

// A failed usage: says what was wrong and how the command is used.
struct UsageError {
    std::string message;
};

struct Options {
    std::vector<std::string> positional;
    bool json = false;
    bool help = false;
    std::optional<std::string> simulateKeyboard;
    std::optional<std::string> device;
    std::optional<std::string> client;
    std::optional<std::string> bpp;
    std::optional<std::string> dpi;
    std::optional<std::string> page;
};

std::optional<UsageError> ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& into) -> std::optional<UsageError> {
            if (i + 1 >= args.size())
                return UsageError{a + " needs a value"};
            into = args[++i];
            return std::nullopt;
        };
        std::optional<UsageError> error;
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--simulate-keyboard") {
            error = value(options.simulateKeyboard);
        } else if (a == "--device") {
            error = value(options.device);
        } else if (a == "--client") {
            error = value(options.client);
        } else if (a == "--bpp") {
            error = value(options.bpp);
        } else if (a == "--dpi") {
            error = value(options.dpi);
        } else if (a == "--page") {
            error = value(options.page);
        } else if (a.size() > 1 && a[0] == '-') {
            error = UsageError{"unknown option " + a};
        } else {
            options.positional.push_back(a);
        }
        if (error)
            return error;
    }
    return std::nullopt;
}

const Scale& UnitScale() {
    static const Scale scale = ComputeScale(1150, 698);
    return scale;
}

std::string Hex(const uint8_t* bytes, size_t count) {
    std::string text;
    char part[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

// Log lines end in CR LF for the window's log; a terminal wants plain new lines.
std::string Plain(const std::string& logLine) {
    std::string text = logLine;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

int Show(const Options& o, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(o.positional[0], UnitScale());
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    if (o.json) {
        out << LayoutToJson(layout.table, layout.settings);
        return kExitOk;
    }
    const KeyboardSettings& s = layout.settings;
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06X", s.BackgroundColor);
    out << "TouchDelay " << s.TouchDelay << ", TouchSensitivity " << s.TouchSensitivity
        << ", BackgroundColor " << colour << ", ShowGrid " << s.ShowGrid << ", BackgroundImage \""
        << s.BackgroundImage << "\"\n";
    out << CountUsedKeys(layout.table) << " of 60 slots used\n";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& k = layout.table[slot];
        if (k.AreaRect.IsEmpty())
            continue;
        char value[16];
        std::snprintf(value, sizeof value, "%02X %02X", k.Modify, k.Keycode);
        out << "slot " << slot << " Index " << k.Index << ": X " << k.X << " Y " << k.Y << " "
            << k.Width << " x " << k.Height << " mm, label \"" << k.Label << "\" (" << k.LabelAlign
            << "), key \"" << k.KeycodeName << "\" [" << value << "], beep " << k.BeepPitch << "/"
            << k.BeepDuration;
        if (!k.Image.empty())
            out << ", picture \"" << k.Image << "\"";
        out << "\n";
    }
    return kExitOk;
}

int Check(const Options& o, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(o.positional[0], UnitScale());
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    const std::vector<LayoutProblem> problems = CheckLayout(layout.table);
    for (const LayoutProblem& p : problems)
        out << p.text << "\n";
    if (problems.empty()) {
        out << "no problems\n";
        return kExitOk;
    }
    return kExitFailed;
}

std::optional<std::pair<int, int>> ParseClientSize(const std::string& text) {
    int w = 0;
    int h = 0;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return std::nullopt;
    return std::make_pair(w, h);
}

std::optional<double> ParseDpi(const std::string& text) {
    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !IsSheetDpiInRange(dpi))
        return std::nullopt;
    return dpi;
}

std::string TodayIsoDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The sheet at true size: a PDF page, or a raster file with its resolution.
int ExportTrueSize(const Options& o, bool pdf, int bpp, std::ostream& err) {
    double dpi = kDefaultSheetDpi;
    if (o.dpi) {
        const auto parsed = ParseDpi(*o.dpi);
        if (!parsed) {
            err << "marlo: --dpi wants a resolution from 50 to 1200, not '" << *o.dpi << "'\n";
            return kExitUsage;
        }
        dpi = *parsed;
    }
    SheetPaper paper = SheetPaper::A4;
    if (o.page) {
        const auto parsed = ParseSheetPaper(*o.page);
        if (!parsed) {
            err << "marlo: --page is a4, letter or surface, not '" << *o.page << "'\n";
            return kExitUsage;
        }
        paper = *parsed;
    }
    const std::string& in = o.positional[0];
    const std::string& out = o.positional[1];
    LoadedLayout layout = LoadLayout(in, UnitScale());
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    SelectKey(layout.table, -1);
    CanvasRenderer renderer;
    const size_t slash = in.find_last_of('/');
    const std::string caption =
        SheetCaption(slash == std::string::npos ? in : in.substr(slash + 1), TodayIsoDate());
    const ExportResult r = pdf ? ExportSheetPdf(renderer, out, layout.table, layout.settings, dpi,
                                                paper, caption, WriteFileAtomically)
                               : ExportTrueSizeSheet(renderer, out, layout.table, layout.settings,
                                                     dpi, bpp, WriteFileAtomically);
    if (!r.Ok) {
        err << "marlo: " << out << ": " << r.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int Export(const Options& o, std::ostream&, std::ostream& err) {
    const bool pdf = IsPdfName(o.positional[1]);
    if ((pdf || o.dpi) && o.client) {
        err << "marlo: --client sets the window's export; the true-size sheet takes --dpi\n";
        return kExitUsage;
    }
    if (o.page && !pdf) {
        err << "marlo: --page is for a PDF (OUT.pdf)\n";
        return kExitUsage;
    }
    std::pair<int, int> client{1150, 698};
    if (o.client) {
        const auto parsed = ParseClientSize(*o.client);
        if (!parsed) {
            err << "marlo: --client wants WIDTHxHEIGHT in pixels (1..16384), not '" << *o.client
                << "'\n";
            return kExitUsage;
        }
        client = *parsed;
    }
    int bpp = 32;
    if (o.bpp) {
        if (*o.bpp != "24" && *o.bpp != "32") {
            err << "marlo: --bpp is 24 or 32, not '" << *o.bpp << "'\n";
            return kExitUsage;
        }
        bpp = std::stoi(*o.bpp);
    }
    if (pdf || o.dpi)
        return ExportTrueSize(o, pdf, bpp, err);
    const Scale scale = ComputeScale(client.first, client.second);
    LoadedLayout layout = LoadLayout(o.positional[0], scale);
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    SelectKey(layout.table, -1);  // the sheet never shows selection marks
    const ExportResult r = ExportLegendSheet(o.positional[1], layout.table, layout.settings, scale,
                                             bpp, WriteFileAtomically);
    if (!r.Ok) {
        err << "marlo: " << o.positional[1] << ": " << r.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

// Records what a write sends, for `marlo reports`.
class RecordingDevice : public HidDevice {
public:
    bool SetFeature(std::span<const uint8_t> report) override {
        sent.emplace_back(report.begin(), report.end());
        return true;
    }
    bool GetFeature(std::span<uint8_t>) override { return false; }
    std::vector<std::vector<uint8_t>> sent;
};

int Reports(const Options& o, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(o.positional[0], UnitScale());
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    RecordingDevice device;
    const TransferResult r = WriteToKeyboard(layout.table, layout.settings, &device, [](int) {});
    if (device.sent.empty()) {
        for (const std::string& line : r.LogLines)
            err << "marlo: " << Plain(line) << "\n";
        return kExitFailed;
    }
    for (const auto& report : device.sent)
        out << Hex(report.data(), report.size()) << "\n";
    return kExitOk;
}

// The keyboard the device options name, opened and ready for a transfer.
struct DeviceSession {
    std::shared_ptr<SimulatedKeyboard> simulated;
    std::unique_ptr<KeyboardLink> link;
    std::unique_ptr<HidDevice> direct;
    HidDevice* device = nullptr;
    std::vector<std::string> log;
};

std::optional<std::string> OpenDevice(const Options& o, DeviceSession& session) {
    if (o.simulateKeyboard && o.device)
        return "use --simulate-keyboard or --device, not both";
    if (o.device) {
        session.direct = OpenHidapiDevice(*o.device);
        if (!session.direct)
            return "cannot open " + *o.device;
        session.device = session.direct.get();
        return std::nullopt;
    }
    std::unique_ptr<HidBus> bus;
    if (o.simulateKeyboard) {
        session.simulated = std::make_shared<SimulatedKeyboard>();
        if (session.simulated->AttachFile(*o.simulateKeyboard) ==
            SimulatedKeyboard::LoadStatus::Invalid) {
            return *o.simulateKeyboard + ": not a simulated keyboard's memory file";
        }
        bus = std::make_unique<SimulatedHidBus>(session.simulated);
    } else {
        bus = std::make_unique<SysfsHidBus>();
    }
    session.link = std::make_unique<KeyboardLink>(std::move(bus));
    const LinkResult r = session.link->CheckKeyboardConnection();
    session.log = r.LogLines;
    if (!session.link->KeyboardConnected()) {
        std::string why = "no keyboard found";
        for (const std::string& line : r.LogLines) {
            if (line == kLogAccessDenied)
                why = Plain(kLogAccessDenied);
        }
        return why;
    }
    session.device = session.link->KeyboardHandle();
    return std::nullopt;
}

int Write(const Options& o, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(o.positional[0], UnitScale());
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    if (KeysOverlap(layout.table)) {  // refused before any device is looked for, as the button
        err << "marlo: " << Plain(kLogKeysOverlap) << "\n";
        return kExitFailed;
    }
    DeviceSession session;
    if (const auto error = OpenDevice(o, session)) {
        err << "marlo: " << *error << "\n";
        return kExitFailed;
    }
    for (const std::string& line : session.log)
        out << Plain(line) << "\n";
    const TransferResult r =
        WriteToKeyboard(layout.table, layout.settings, session.device, SleepPause);
    bool success = false;
    for (const std::string& line : r.LogLines) {
        out << Plain(line) << "\n";
        success = success || line == kLogWriteSuccess;
    }
    if (session.simulated && session.simulated->LastSaveFailed()) {
        err << "marlo: the simulated keyboard's memory file could not be saved\n";
        return kExitFailed;
    }
    return success ? kExitOk : kExitFailed;
}

int Read(const Options& o, std::ostream& out, std::ostream& err) {
    DeviceSession session;
    if (const auto error = OpenDevice(o, session)) {
        err << "marlo: " << *error << "\n";
        return kExitFailed;
    }
    for (const std::string& line : session.log)
        out << Plain(line) << "\n";
    KeyTable table;
    ResetKeyTable(table, UnitScale());
    KeyboardSettings settings;
    const TransferResult r =
        ReadFromKeyboard(table, settings, UnitScale(), session.device, SleepPause);
    for (const std::string& line : r.LogLines)
        out << Plain(line) << "\n";
    if (!r.LayoutReplaced)
        return kExitFailed;
    const std::string error = StoreLayout(o.positional[0], table, settings);
    if (!error.empty()) {
        err << "marlo: " << error << "\n";
        return kExitFailed;
    }
    return kExitOk;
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

int Devices(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.simulateKeyboard && o.device) {
        err << "marlo: use --simulate-keyboard or --device, not both\n";
        return kExitUsage;
    }
    std::unique_ptr<HidBus> bus;
    if (o.simulateKeyboard) {
        auto keyboard = std::make_shared<SimulatedKeyboard>();
        if (keyboard->AttachFile(*o.simulateKeyboard) == SimulatedKeyboard::LoadStatus::Invalid) {
            err << "marlo: " << *o.simulateKeyboard << ": not a simulated keyboard's memory file\n";
            return kExitFailed;
        }
        bus = std::make_unique<SimulatedHidBus>(keyboard);
    } else {
        bus = std::make_unique<SysfsHidBus>();
    }
    const std::vector<HidInterfaceInfo> interfaces = bus->Enumerate();
    if (interfaces.empty())
        out << "no HID interfaces\n";
    for (size_t i = 0; i < interfaces.size(); ++i) {
        const HidInterfaceInfo& info = interfaces[i];
        if (o.device && info.Path != *o.device)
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

int Convert(const Options& o, std::ostream&, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(o.positional[0], UnitScale());
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    const std::string error = StoreLayout(o.positional[1], layout.table, layout.settings);
    if (!error.empty()) {
        err << "marlo: " << error << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

struct Runner {
    size_t positional;
    int (*run)(const Options&, std::ostream&, std::ostream&);
};

const std::map<std::string, Runner>& Runners() {
    static const std::map<std::string, Runner> runners = {
        {"show", {1, Show}},       {"check", {1, Check}},     {"export", {2, Export}},
        {"reports", {1, Reports}}, {"write", {1, Write}},     {"read", {1, Read}},
        {"devices", {0, Devices}}, {"convert", {2, Convert}},
    };
    return runners;
}

}  // namespace

int RunMarloTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kToolUsage;
        return kExitUsage;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kToolUsage;
        return kExitOk;
    }
    if (command == "--version") {
        out << "marlo " << MARLO_VERSION << "\n";
        return kExitOk;
    }
    const auto runner = Runners().find(command);
    if (runner == Runners().end()) {
        err << "marlo: unknown command '" << command << "'; 'marlo --help' lists them\n";
        return kExitUsage;
    }
    const CommandInfo& info = Commands().at(command);
    Options options;
    if (const auto error = ParseOptions(args, options)) {
        err << "marlo " << command << ": " << error->message << "\nusage: " << info.usage << "\n";
        return kExitUsage;
    }
    if (options.help) {
        out << "usage: " << info.usage << "\n\n" << info.help;
        return kExitOk;
    }
    const bool deviceCommand = command == "write" || command == "read" || command == "devices";
    const bool exportCommand = command == "export";
    std::string misplaced;
    if (options.json && command != "show")
        misplaced = "--json";
    if ((options.client || options.bpp) && !exportCommand)
        misplaced = "--client/--bpp";
    if ((options.simulateKeyboard || options.device) && !deviceCommand)
        misplaced = "--device";
    if (!misplaced.empty()) {
        err << "marlo " << command << ": " << misplaced << " does not apply\nusage: " << info.usage
            << "\n";
        return kExitUsage;
    }
    if (options.positional.size() != runner->second.positional) {
        err << "marlo " << command << ": expected " << runner->second.positional
            << " file argument(s)\nusage: " << info.usage << "\n";
        return kExitUsage;
    }
    return runner->second.run(options, out, err);
}

}  // namespace marlo
