#include "cli/command_table.h"

#include <algorithm>

#include "cli/tool_commands.h"

namespace marlo {
namespace {

const ArgumentCompletion kLayoutFile{{"ckf", "json"}, {}, ""};
const ArgumentCompletion kAnyFile{{"*"}, {}, ""};
const ArgumentCompletion kLayoutOrKeyboard{{"ckf", "json"}, {"keyboard"}, ""};

const std::vector<std::string> kDeviceOptions = {"--simulate-keyboard", "--device"};

}  // namespace

const std::vector<OptionSpec>& ToolOptions() {
    static const std::vector<OptionSpec> options = {
        {"--json", "", "print the whole layout (all 60 slots) as JSON", {}},
        {"--client", "WxH", "the window client size the sheet is drawn for (default 1150x698)", {}},
        {"--bpp", "24|32", "bits per pixel of a .bmp sheet (default 32)", {{}, {"24", "32"}, ""}},
        {"--dpi",
         "D",
         "draw the sheet at true size, D dots per inch (50 to 1200); for a PDF or SVG,\n"
         "the finest a picture is printed (default 600)",
         {{}, {"300", "600"}, ""}},
        {"--page",
         "a4|letter|surface",
         "the paper of a PDF (default a4) or SVG (default surface)",
         {{}, {"a4", "letter", "surface"}, ""}},
        {"--cut-lines", "", "add every key's outline as a red cut line (PDF, SVG)", {}},
        {"--copies",
         "N",
         "put each layout N times on the pages (PDF, SVG; 1 to 1000)",
         {{}, {"2", "3"}, ""}},
        {"--simulate-keyboard", "FILE", "use the simulated keyboard, its memory kept in FILE",
         kAnyFile},
        {"--device",
         "PATH",
         "use this hidraw node instead of searching for the keyboard",
         {{}, {}, "/dev/hidraw*"}},
        {"--all", "", "write to every keyboard found, one after the other", {}},
        {"--no-backup", "", "do not save what the keyboard held before the write", {}},
        {"--no-verify", "", "do not read the configuration back to check it", {}},
        {"--apply",
         "TABLE",
         "apply a key table (.csv or .tsv) to the layout",
         {{"csv", "tsv", "txt"}, {}, ""}},
        {"--rows", "R", "rows of keys in the grid", {{}, {"2", "4", "5"}, ""}},
        {"--columns", "C", "columns of keys in the grid", {{}, {"4", "8", "10"}, ""}},
        {"--margin", "MM", "millimetres between the area's edges and the keys (default 1)", {}},
        {"--gap", "MM", "millimetres between neighbouring keys (default 1)", {}},
        {"--area",
         "X,Y,W,H",
         "the rectangle the grid fills, in millimetres (default the surface)",
         {}},
        {"--into", "LAYOUT.ckf", "add the grid to this layout (default the start-up layout)",
         kLayoutFile},
    };
    return options;
}

const std::vector<CommandSpec>& ToolCommands() {
    static const std::vector<CommandSpec> commands = {
        {"show",
         {{"FILE.ckf", kLayoutFile}},
         {"--json"},
         "print the settings and every used key (or all 60 slots as JSON)",
         "Prints the keyboard settings and every used key. With --json, prints the whole\n"
         "layout (all 60 slots) in the JSON form that 'marlo convert' reads.\n",
         RunShow},
        {"check",
         {{"FILE.ckf", kLayoutFile}},
         {},
         "report overlapping, off-surface or too small keys, key names\n"
         "that do not match their key value, key values sent by more\n"
         "than one key, legends that do not show and pictures that\n"
         "cannot be read",
         "Reports overlapping keys (the keyboard refuses them), keys beyond the 181 x 69 mm\n"
         "surface, keys narrower or lower than 4 mm, key names that do not match their key\n"
         "value, key values that more than one key sends (\"Key3 and Key9 both send\n"
         "Ctrl+F1\"; the till cannot tell them apart; keys without a key value do not count),\n"
         "legends whose first line is taller than the key (nothing is drawn), labels\n"
         "with a single \"&\" (it underlines the next character; write \"&&\" for an\n"
         "ampersand) and key or background pictures that cannot be read, with the reason.\n"
         "Legends are measured at the design size (scale 1.0). Exits 1 when it finds a\n"
         "problem.\n",
         RunCheck},
        {"export",
         {{.Name = "FILE.ckf", .Completion = kLayoutFile, .Repeats = true},
          {"OUT.bmp|OUT.png|OUT.pdf|OUT.svg", {{"bmp", "png", "pdf", "svg"}, {}, ""}}},
         {"--client", "--bpp", "--dpi", "--page", "--cut-lines", "--copies"},
         "write the legend sheet as the window's export does, or at true size",
         "Writes the legend sheet exactly as the window's Export Bitmap does, for a window\n"
         "whose client area is WxH pixels (default 1150x698). --bpp sets the bitmap's bits\n"
         "per pixel (default 32); a name ending in .png writes a PNG. With --dpi, a .png or\n"
         "a .bmp holds the 181 x 69 mm surface alone at D dpi, with D in the file.\n"
         "A name ending in .pdf or .svg draws the sheet at true size as vectors, its text as\n"
         "text: a PDF centres the surface on landscape A4 (default) or Letter with crop marks\n"
         "and a caption; an SVG's page is the surface itself (181 x 69 mm) unless --page says\n"
         "otherwise; --page surface makes a page of exactly the surface. --cut-lines adds\n"
         "every key's outline and the surface's as a 0.1 mm pure red line for cutting\n"
         "plotters. Several layouts (FILE.ckf FILE.ckf ... OUT.pdf), or --copies N of each,\n"
         "go one under another on portrait pages, as many as fit a page, in the order given.\n"
         "Pictures finer than 600 dpi (--dpi D) at their printed size are made smaller.\n"
         "Print at 100 %.\n",
         RunExport},
        {"reports",
         {{"FILE.ckf", kLayoutFile}},
         {},
         "print the reports the keyboard would receive, one a line",
         "Prints the 16 configuration reports and the write-complete report the keyboard\n"
         "would receive, one report a line, as upper-case hex bytes.\n",
         RunReports},
        {"write",
         {{"FILE.ckf", kLayoutFile}},
         {"--simulate-keyboard", "--device", "--all", "--no-backup", "--no-verify"},
         "write the layout into the keyboard (backup, write, verify)",
         "Writes the layout into the keyboard as the window's Write To Keyboard button does.\n"
         "First the keyboard's configuration is read and, unless it is uninitialised or the\n"
         "newest backup holds the same, saved as a layout file in\n"
         "$XDG_DATA_HOME/marlo-utility/backups (default ~/.local/share/...; the newest 50 are\n"
         "kept); a failed backup writes nothing. After the write the configuration is read\n"
         "back and compared with what was sent: a difference fails the write and names the\n"
         "keys. With --all every keyboard found is written in turn, one result line each and\n"
         "a summary; the exit code is 0 only if all succeeded.\n",
         RunWrite},
        {"read",
         {{"OUT.ckf", kLayoutFile}},
         kDeviceOptions,
         "read the keyboard's configuration into a layout file",
         "Reads the keyboard's configuration and saves it as a layout file (or JSON when the\n"
         "name ends in .json). Legends are not stored in the keyboard: they get defaults.\n",
         RunRead},
        {"devices",
         {},
         kDeviceOptions,
         "list the HID interfaces examined, marking every keyboard",
         "Lists the HID interfaces the keyboard search examines, marking every keyboard (with\n"
         "its serial number when it reports one) and any interface that could not be opened.\n",
         RunDevices},
        {"diff",
         {{"A", kLayoutOrKeyboard}, {"B", kLayoutOrKeyboard}},
         kDeviceOptions,
         "compare two layouts, or a layout and the keyboard ('keyboard')",
         "Prints one line per differing setting and key value, A's value -> B's. Each of A\n"
         "and B is a .ckf or .json layout or the word 'keyboard' (the connected or simulated\n"
         "keyboard); with the keyboard on either side only what the keyboard stores is\n"
         "compared. Exits 0 when they are equal, 1 when they differ.\n",
         RunDiff},
        {"verify",
         {{"FILE.ckf", kLayoutFile}},
         kDeviceOptions,
         "check that the keyboard holds the layout",
         "Compares what the keyboard stores with the layout ('marlo diff FILE.ckf keyboard')\n"
         "and ends with a one-line verdict. Exits 0 when the keyboard holds it, 1 otherwise.\n",
         RunVerify},
        {"table",
         {{"FILE.ckf", kLayoutFile}, {"OUT", {{"csv", "tsv", "ckf", "json"}, {}, ""}, true}},
         {"--apply"},
         "print or save the keys as a table (CSV or TSV), or apply one",
         "Without --apply, writes one row per used key with the columns\n"
         "  Key,Label,KeyValue,BeepPitch,BeepDuration,X,Y,Width,Height,FillColor,FontColor,\n"
         "  LabelAlign,Image\n"
         "to OUT (.csv comma-separated, .tsv tab-separated) or as CSV to standard output.\n"
         "Colours are written #RRGGBB, the key value as its name (\"Shift+Ctrl+F1\").\n"
         "With --apply TABLE, applies the table to the layout and saves the result as OUT\n"
         "(.ckf or .json), through the rules of the window's key grid. Rows are matched by\n"
         "their Key cell; only the columns present are applied, and an empty number,\n"
         "colour or alignment cell keeps the key's value. A row for a free slot makes the\n"
         "key when X, Y, Width and Height are all given. Comma, semicolon or tab separate\n"
         "the cells (as the header row shows); UTF-8 with or without a byte-order mark.\n"
         "The key value may be a name (\"Ctrl+Shift+F1\", \"F5\") or the Modify and Keycode\n"
         "columns. Any problem is reported with its row and column and nothing is written;\n"
         "values the rules corrected (a width beyond the surface) are listed.\n",
         RunTable},
        {"grid",
         {{"OUT.ckf", kLayoutFile}},
         {"--rows", "--columns", "--margin", "--gap", "--area", "--into"},
         "add a grid of keys to a layout, as Add Key Grid does",
         "Adds R rows of C keys (--rows and --columns must be given) to the start-up layout\n"
         "(or to LAYOUT.ckf with --into) and saves the result as OUT.ckf (or .json). The keys\n"
         "fill the area (default the whole 181 x 69 mm surface) less the margin (default\n"
         "1 mm) on every side, with the gap (default 1 mm) between neighbours: each key is\n"
         "floor((W - (C - 1) * gap) / C) mm wide, W being the area's width less both\n"
         "margins, and as high by the same rule; the block is centred, the smaller half of\n"
         "what is left over on the left and top.\n"
         "The keys take the free slots in reading order (top row first, left to right) with\n"
         "the legend and values a key placed with Add Key gets. Refused with the reason,\n"
         "exit 1 and nothing written when the keys would be smaller than 4 x 4 mm, when too\n"
         "few slots are free, or when a new key would overlap a key of the layout.\n",
         RunGrid},
        {"convert",
         {{"IN", kLayoutFile}, {"OUT", kLayoutFile}},
         {},
         "re-save IN as OUT (.ckf or .json each)",
         "Re-saves IN as OUT. Each may be a .ckf layout file or .json; an older-format .ckf\n"
         "becomes the current format.\n",
         RunConvert},
    };
    return commands;
}

const OptionSpec* FindOption(const std::string& name) {
    const auto& options = ToolOptions();
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionSpec& o) { return o.Name == name; });
    return found == options.end() ? nullptr : &*found;
}

const CommandSpec* FindCommand(const std::string& name) {
    const auto& commands = ToolCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CommandSpec& c) { return c.Name == name; });
    return found == commands.end() ? nullptr : &*found;
}

namespace {

std::string OptionSynopsis(const OptionSpec& option) {
    return option.ValueName.empty() ? option.Name : option.Name + " " + option.ValueName;
}

// The command's arguments after its name: "FILE.ckf [--json]".
std::string ArgumentSynopsis(const CommandSpec& command) {
    std::string text;
    for (const PositionalSpec& p : command.Positional)
        text += (text.empty() ? "" : " ") + (p.Optional ? "[" + p.Name + "]" : p.Name) +
                (p.Repeats ? "..." : "");
    for (const std::string& name : command.Options) {
        if (const OptionSpec* option = FindOption(name))
            text += (text.empty() ? "[" : " [") + OptionSynopsis(*option) + "]";
    }
    return text;
}

// Two columns: the left text, then the right one from column 29; a left text too wide for its
// column puts the right one on the next line. Lines of the right text after the first are
// indented to its column.
std::string Columns(const std::string& left, const std::string& right) {
    constexpr size_t kRightColumn = 29;
    std::string text = "  " + left;
    if (text.size() + 1 >= kRightColumn)
        text += "\n" + std::string(kRightColumn, ' ');
    else
        text += std::string(kRightColumn - text.size(), ' ');
    for (const char c : right) {
        text += c;
        if (c == '\n')
            text += std::string(kRightColumn, ' ');
    }
    return text + "\n";
}

}  // namespace

std::string CommandUsage(const CommandSpec& command) {
    const std::string arguments = ArgumentSynopsis(command);
    return "marlo " + command.Name + (arguments.empty() ? "" : " " + arguments);
}

std::string ToolUsage() {
    std::string text = "usage: marlo COMMAND [ARGS]\n\n";
    for (const CommandSpec& command : ToolCommands()) {
        const std::string arguments = ArgumentSynopsis(command);
        text += Columns(command.Name + (arguments.empty() ? "" : " " + arguments), command.Summary);
    }
    text += "\nOptions:\n";
    for (const OptionSpec& option : ToolOptions())
        text += Columns(OptionSynopsis(option), option.Help);
    text +=
        "\nExit codes: 0 success, 1 failed or problems found, 2 usage error.\n"
        "'marlo COMMAND --help' describes one command.\n";
    return text;
}

std::string CommandHelp(const CommandSpec& command) {
    std::string text = "usage: " + CommandUsage(command) + "\n\n" + command.Help;
    if (!command.Options.empty()) {
        text += "\nOptions:\n";
        for (const std::string& name : command.Options) {
            if (const OptionSpec* option = FindOption(name))
                text += Columns(OptionSynopsis(*option), option->Help);
        }
    }
    return text;
}

ParsedCommand ParseCommandArgs(const CommandSpec& command, const std::vector<std::string>& args) {
    ParsedCommand parsed;
    std::optional<std::string> notApplying;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.HelpWanted = true;
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.Args.Positional.push_back(arg);
            continue;
        }
        const OptionSpec* option = FindOption(arg);
        if (option == nullptr) {
            parsed.Error = "unknown option " + arg;
            return parsed;
        }
        std::vector<std::string>& values = parsed.Args.Options[arg];
        if (!option->ValueName.empty()) {
            if (i + 1 >= args.size()) {
                parsed.Error = arg + " needs a value";
                return parsed;
            }
            values.push_back(args[++i]);
        }
        const bool applies =
            std::find(command.Options.begin(), command.Options.end(), arg) != command.Options.end();
        if (!applies && !notApplying)
            notApplying = arg;
    }
    if (parsed.HelpWanted)
        return parsed;
    if (notApplying) {
        parsed.Error = *notApplying + " does not apply";
    } else {
        const bool repeats = std::any_of(command.Positional.begin(), command.Positional.end(),
                                         [](const PositionalSpec& p) { return p.Repeats; });
        const size_t most = command.Positional.size();
        const size_t least =
            static_cast<size_t>(std::count_if(command.Positional.begin(), command.Positional.end(),
                                              [](const PositionalSpec& p) { return !p.Optional; }));
        const size_t given = parsed.Args.Positional.size();
        if (repeats ? given < least : given < least || given > most) {
            parsed.Error = "expected " + std::string(repeats ? "at least " : "") +
                           std::to_string(least) +
                           (repeats || least == most ? "" : " or " + std::to_string(most)) +
                           " file argument(s)";
        }
    }
    return parsed;
}

}  // namespace marlo
