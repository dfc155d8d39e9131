// `marlo grid`: a grid of keys added to a layout as the window's "Add Key Grid…" adds it.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/command_args.h"
#include "cli/layout_io.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "cli/tool_text.h"
#include "editing/add_key_grid.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// A whole number of at most int32's size, nothing else.
std::optional<int32_t> ParseWhole(const std::string& text) {
    // Needed because strtoll on an empty text leaves end on the terminator and would pass as 0.
    // Leading blanks and a '+' are accepted; trailing text is not.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    // Cleared so ERANGE can only come from this call.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // "2147483648" fits a long long but exceeds int32 and is refused.
    if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// "X,Y,W,H" in millimetres.
std::optional<MmArea> ParseArea(const std::string& text) {
    // "1,2,3,4" passes; "1,2,3" stops at three parts, "1,2,3,4,5" fails on its fifth, and "1,,3,4"
    // fails on the empty part.
    std::istringstream parts(text);
    std::string part;
    int32_t numbers[4] = {};
    int count = 0;
    while (std::getline(parts, part, ',')) {
        const std::optional<int32_t> number = ParseWhole(part);
        if (!number || count == 4)
            return std::nullopt;
        numbers[count++] = *number;
    }
    // getline drops a trailing empty field, so "1,2,3,4," would read as four numbers; the last
    // character is tested to refuse it. Empty text reads no parts and stops at count, before
    // back() is reached.
    if (count != 4 || text.back() == ',')
        return std::nullopt;
    return MmArea{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

int RunGrid(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    KeyGridRequest request;
    // Rows and columns must be given; margin and gap keep KeyGridRequest's defaults when absent.
    const struct {
        const char* Option;
        int32_t* Field;
        bool Required;
    } numbers[] = {{"--rows", &request.Rows, true},
                   {"--columns", &request.Columns, true},
                   {"--margin", &request.Margin, false},
                   {"--gap", &request.Gap, false}};
    // In table order; the first missing or bad option is the one reported.
    for (const auto& number : numbers) {
        const std::optional<std::string> text = args.Value(number.Option);
        if (!text) {
            if (number.Required) {
                err << "marlo: " << Tr("grid needs %1", number.Option) << "\n";
                return kExitUsage;
            }
            continue;
        }
        const std::optional<int32_t> parsed = ParseWhole(*text);
        if (!parsed) {
            err << "marlo: " << Tr("%1 wants a whole number, not '%2'", number.Option, *text)
                << "\n";
            return kExitUsage;
        }
        *number.Field = *parsed;
    }
    if (const std::optional<std::string> text = args.Value("--area")) {
        const std::optional<MmArea> area = ParseArea(*text);
        if (!area) {
            err << "marlo: " << Tr("--area wants X,Y,W,H in millimetres, not '%1'", *text) << "\n";
            return kExitUsage;
        }
        // Without --area the request keeps its default area.
        request.Area = *area;
    }

    const Scale scale = UnitScale();
    LoadedLayout layout;
    // --into adds to an existing layout, otherwise to a reset table; the result is stored to the
    // first positional either way, so the input is untouched unless both name the same file.
    if (const std::optional<std::string> into = args.Value("--into")) {
        layout = LoadLayout(*into, scale);
        if (!layout.Ok) {
            err << "marlo: " << layout.error << "\n";
            return kExitFailed;
        }
    } else {
        ResetKeyTable(layout.table, scale);
    }
    // A layout file selects nothing: every key it holds must stay clear of the grid.
    layout.table.Selection.Clear();
    const CommandResult result = AddKeyGridCommand(layout.table, scale, request);
    for (const std::string& line : result.LogLines)
        (result.LayoutChanged ? out : err << "marlo: ") << line.substr(0, line.size() - 2) << "\n";
    if (!result.LayoutChanged)
        return kExitFailed;
    // Cleared again so the stored file keeps no selection the command may have left.
    layout.table.Selection.Clear();
    const std::string error = StoreLayout(args.Positional[0], layout.table, layout.settings);
    if (!error.empty()) {
        err << "marlo: " << error << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace marlo
