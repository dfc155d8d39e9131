// `marlo show`, `check`, `reports` and `convert`: commands on a layout file alone.
#include <cstdio>
#include <ostream>
#include <span>

#include "cli/layout_check.h"
#include "cli/layout_io.h"
#include "cli/legend_check.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "cli/tool_text.h"
#include "device/write_to_keyboard.h"
#include "files/layout_json.h"
#include "model/user_text.h"
#include "pictures/picture_location.h"

namespace marlo {
namespace {

// Upper-case bytes separated by spaces: {0x01, 0xAB} gives "01 AB", and a count of zero gives an
// empty string.
std::string Hex(const uint8_t* bytes, size_t count) {
    std::string text;
    char part[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

// Records what a write sends, for `marlo reports`.
class RecordingDevice : public HidDevice {
public:
    // Each report is copied and the send always succeeds, so the write runs through every report;
    // GetFeature always fails, so nothing is read back.
    bool SetFeature(std::span<const uint8_t> report) override {
        sent.emplace_back(report.begin(), report.end());
        return true;
    }
    bool GetFeature(std::span<uint8_t>) override { return false; }
    // The reports in the order they were sent.
    std::vector<std::vector<uint8_t>> sent;
};

}  // namespace

int RunShow(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(args.Positional[0], UnitScale());
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    // With --json, only the JSON text is printed.
    if (args.Has("--json")) {
        out << LayoutToJson(layout.table, layout.settings);
        return kExitOk;
    }
    const KeyboardSettings& s = layout.settings;
    char colour[16];
    // The colour as six upper-case hex digits.
    std::snprintf(colour, sizeof colour, "%06X", s.BackgroundColor);
    out << "TouchDelay " << s.TouchDelay << ", TouchSensitivity " << s.TouchSensitivity
        << ", BackgroundColor " << colour << ", ShowGrid " << s.ShowGrid << ", BackgroundImage \""
        << s.BackgroundImage << "\"\n";
    out << CountUsedKeys(layout.table) << " of 60 slots used\n";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& k = layout.table[slot];
        // Unused slots are not listed.
        if (k.AreaRect.IsEmpty())
            continue;
        char value[16];
        // Modify, then Keycode, each as two hex digits.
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

int RunCheck(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(args.Positional[0], UnitScale());
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    // The folder the picture checks look in.
    const std::string folder = LayoutFolderOf(args.Positional[0]);
    std::vector<LayoutProblem> problems = CheckLayout(layout.table);
    // Legend and picture problems are appended after the layout's own, in that order.
    for (auto more : {CheckLegends(layout.table, UnitScale()),
                      CheckPictures(layout.table, layout.settings, folder)})
        problems.insert(problems.end(), more.begin(), more.end());
    // Pictures found beside the layout are printed but not counted, so they never change the exit
    // code.
    for (const LayoutProblem& p : PicturesFoundBesideLayout(layout.table, layout.settings, folder))
        out << p.text << "\n";
    for (const LayoutProblem& p : problems)
        out << p.text << "\n";
    // Success only when no problem of any kind was found.
    if (problems.empty()) {
        out << Tr("no problems") << "\n";
        return kExitOk;
    }
    return kExitFailed;
}

int RunReports(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(args.Positional[0], UnitScale());
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    RecordingDevice device;
    // The pause does nothing, as nothing real waits. Success is judged by whether any report was
    // recorded, not by the write's result.
    const WriteResult r = WriteToKeyboard(layout.table, layout.settings, &device, [](int) {});
    if (device.sent.empty()) {
        for (const std::string& line : r.LogLines)
            err << "marlo: " << Plain(line) << "\n";
        return kExitFailed;
    }
    for (const auto& report : device.sent)
        out << Hex(report.data(), report.size()) << "\n";
    return kExitOk;
}

// The layout is loaded at UnitScale and stored unchanged under the second name.
int RunConvert(const CommandArgs& args, std::ostream&, std::ostream& err) {
    const LoadedLayout layout = LoadLayout(args.Positional[0], UnitScale());
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    const std::string error = StoreLayout(args.Positional[1], layout.table, layout.settings);
    if (!error.empty()) {
        err << "marlo: " << error << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace marlo
