// `marlo diff` and `marlo verify`: a layout against another or against what the keyboard holds.
#include <ostream>

#include "cli/layout_diff.h"
#include "cli/layout_io.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "cli/tool_keyboard.h"
#include "cli/tool_text.h"
#include "device/configuration_diff.h"
#include "device/read_from_keyboard.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// Any argument equal to this word means the connected keyboard rather than a file, so a file with
// exactly this name cannot be given as a side.
constexpr const char* kKeyboardSide = "keyboard";

// The differences of A and B, or nothing after a failure (already told on err).
std::optional<std::vector<std::string>> Differences(const std::string& a, const std::string& b,
                                                    const CommandArgs& args, std::ostream& err) {
    // When the keyboard takes part, both sides are compared only as stored reports; otherwise as
    // full layouts.
    const bool keyboardSide = a == kKeyboardSide || b == kKeyboardSide;
    LoadedLayout layouts[2];
    const std::string* names[2] = {&a, &b};
    // Files are loaded before the keyboard is opened, so a bad file fails without touching the
    // device. The keyboard side's slot stays default-constructed and is never read.
    for (int i = 0; i < 2; ++i) {
        if (*names[i] == kKeyboardSide)
            continue;
        layouts[i] = LoadLayout(*names[i], UnitScale());
        if (!layouts[i].Ok) {
            err << "marlo: " << layouts[i].error << "\n";
            return std::nullopt;
        }
    }
    if (!keyboardSide)
        return LayoutDifferences(layouts[0].table, layouts[0].settings, layouts[1].table,
                                 layouts[1].settings);

    // Only what the keyboard stores can be compared with it.
    ToolKeyboard keyboard = OpenToolKeyboard(args);
    if (!keyboard.Errors.empty()) {
        for (const std::string& error : keyboard.Errors)
            err << "marlo: " << error << "\n";
        return std::nullopt;
    }
    ConfigReports held{};
    // Zero-initialised, then filled by the fetch; a failed fetch reports the read-failure text and
    // gives up.
    if (!FetchConfigReports(*keyboard.Device, SleepPause, held)) {
        err << "marlo: " << Tr(kLogReadFail) << "\n";
        return std::nullopt;
    }
    ConfigReports sides[2];
    // Each file side is converted into the same ConfigReports form as the fetched data. If both
    // names are the keyboard, both sides are the same fetched reports and no difference can
    // appear.
    for (int i = 0; i < 2; ++i)
        sides[i] = *names[i] == kKeyboardSide
                       ? held
                       : StoredReports(layouts[i].table, layouts[i].settings);
    return StoredValueDifferences(sides[0], sides[1]);
}

}  // namespace

int RunDiff(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    // On failure the reason is already on err.
    const auto lines = Differences(args.Positional[0], args.Positional[1], args, err);
    if (!lines)
        return kExitFailed;
    for (const std::string& line : *lines)
        out << line << "\n";
    // An exit code a script can test: ok for no lines, kExitDifferent for one or more.
    return lines->empty() ? kExitOk : kExitDifferent;
}

int RunVerify(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const std::string& file = args.Positional[0];
    // verify is a diff whose second side is always the keyboard.
    const auto lines = Differences(file, kKeyboardSide, args, err);
    if (!lines)
        return kExitFailed;
    for (const std::string& line : *lines)
        out << line << "\n";
    if (lines->empty()) {
        out << Tr("The keyboard holds %1", file) << "\n";
        return kExitOk;
    }
    // The form follows the count: 1 gives "1 difference", 3 gives "3 differences".
    out << TrPlural("The keyboard does not hold %1: %2 difference",
                    "The keyboard does not hold %1: %2 differences", lines->size(), file,
                    lines->size())
        << "\n";
    return kExitDifferent;
}

}  // namespace marlo
