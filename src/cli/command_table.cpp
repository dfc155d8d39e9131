/*
 * Holds the tool's option and command tables as function-local statics and derives from them
 * option and command lookup, the usage and help texts and the parsing of one command's arguments.
 * Each command entry names its positional arguments, the option names it accepts, a summary and a
 * help text marked with TrNoop and translated by Tr only when printed, and the function that runs
 * it. FindOption and FindCommand search the tables by exact name. ArgumentSynopsis and Columns lay
 * out the usage lines, and ParseCommandArgs checks a command line against the command's entry.
 */
#include "cli/command_table.h"

#include <algorithm>

#include "cli/tool_commands.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// Shared completions: layout files by extension; any file, since "*" makes the script's
// _marlo_files accept every name; and layout files plus the word keyboard.
const ArgumentCompletion kLayoutFile{{"ckf", "json"}, {}, ""};
const ArgumentCompletion kAnyFile{{"*"}, {}, ""};
const ArgumentCompletion kLayoutOrKeyboard{{"ckf", "json"}, {"keyboard"}, ""};

// The option list shared by the commands that reach a keyboard.
const std::vector<std::string> kDeviceOptions = {"--simulate-keyboard", "--device"};

}  // namespace

const std::vector<OptionSpec>& ToolOptions() {
    // Built on the first call; the returned reference stays valid for the whole program. An entry
    // with an empty value name is a flag. The value name follows the option in the synopses, and
    // the last member gives what completion offers for the value.
    static const std::vector<OptionSpec> options = {
        {"--json", "", TrNoop("print the whole layout (all 60 slots) as JSON"), {}},
        {"--client",
         "WxH",
         TrNoop("the window client size the sheet is drawn for (default 1150x698)"),
         {}},
        {"--bpp",
         "24|32",
         TrNoop("bits per pixel of a .bmp sheet (default 32)"),
         {{}, {"24", "32"}, ""}},
        {"--dpi",
         "D",
         TrNoop("draw the sheet at true size, D dots per inch (50 to 1200); for a PDF or SVG,\n"
                "the finest a picture is printed (default 600)"),
         {{}, {"300", "600"}, ""}},
        {"--page",
         "a4|letter|surface",
         TrNoop("the paper of a PDF (default a4) or SVG (default surface)"),
         {{}, {"a4", "letter", "surface"}, ""}},
        {"--cut-lines", "", TrNoop("add every key's outline as a red cut line (PDF, SVG)"), {}},
        {"--copies",
         "N",
         TrNoop("put each layout N times on the pages (PDF, SVG; 1 to 1000)"),
         {{}, {"2", "3"}, ""}},
        {"--simulate-keyboard", "FILE",
         TrNoop("use the simulated keyboard, its memory kept in FILE"), kAnyFile},
        {"--device",
         "PATH",
         TrNoop("use this hidraw node instead of searching for the keyboard"),
         {{}, {}, "/dev/hidraw*"}},
        {"--all", "", TrNoop("write to every keyboard found, one after the other"), {}},
        {"--no-backup", "", TrNoop("do not save what the keyboard held before the write"), {}},
        {"--no-verify", "", TrNoop("do not read the configuration back to check it"), {}},
        {"--apply",
         "TABLE",
         TrNoop("apply a key table (.csv or .tsv) to the layout"),
         {{"csv", "tsv", "txt"}, {}, ""}},
        {"--rows", "R", TrNoop("rows of keys in the grid"), {{}, {"2", "4", "5"}, ""}},
        {"--columns", "C", TrNoop("columns of keys in the grid"), {{}, {"4", "8", "10"}, ""}},
        {"--margin",
         "MM",
         TrNoop("millimetres between the area's edges and the keys (default 1)"),
         {}},
        {"--gap", "MM", TrNoop("millimetres between neighbouring keys (default 1)"), {}},
        {"--area",
         "X,Y,W,H",
         TrNoop("the rectangle the grid fills, in millimetres (default the surface)"),
         {}},
        {"--into", "LAYOUT.ckf",
         TrNoop("add the grid to this layout (default the start-up layout)"), kLayoutFile},
    };
    return options;
}

const std::vector<CommandSpec>& ToolCommands() {
    // The order here is the order of the usage text and of the completion script's cases. The
    // positional entries decide the synopsis and how many file arguments ParseCommandArgs accepts.
    static const std::vector<CommandSpec> commands = {
        {"show",
         {{"FILE.ckf", kLayoutFile}},
         {"--json"},
         TrNoop("print the settings and every used key (or all 60 slots as JSON)"),
         TrNoop("Prints the keyboard settings and every used key. With --json, prints the whole\n"
                "layout (all 60 slots) in the JSON form that 'marlo convert' reads."),
         RunShow},
        {"check",
         {{"FILE.ckf", kLayoutFile}},
         {},
         TrNoop("report overlapping, off-surface or too small keys, key names\n"
                "that do not match their key value, key values sent by more\n"
                "than one key, legends that do not show and pictures that\n"
                "cannot be read"),
         TrNoop(
             "Reports overlapping keys (the keyboard refuses them), keys beyond the 181 x 69 mm\n"
             "surface, keys narrower or lower than 4 mm, key names that do not match their key\n"
             "value, key values that more than one key sends (\"Key3 and Key9 both send\n"
             "Ctrl+F1\"; the till cannot tell them apart; keys without a key value do not count),\n"
             "legends whose first line is taller than the key (nothing is drawn), labels\n"
             "with a single \"&\" (it underlines the next character; write \"&&\" for an\n"
             "ampersand) and key or background pictures that cannot be read, with the reason.\n"
             "Legends are measured at the design size (scale 1.0). Exits 1 when it finds a\n"
             "problem."),
         RunCheck},
        {"export",
         {{.Name = "FILE.ckf", .Completion = kLayoutFile, .Repeats = true},
          {"OUT.bmp|OUT.png|OUT.pdf|OUT.svg", {{"bmp", "png", "pdf", "svg"}, {}, ""}}},
         {"--client", "--bpp", "--dpi", "--page", "--cut-lines", "--copies"},
         TrNoop("write the legend sheet as the window's export does, or at true size"),
         TrNoop(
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
             "Print at 100 %."),
         RunExport},
        {"reports",
         {{"FILE.ckf", kLayoutFile}},
         {},
         TrNoop("print the reports the keyboard would receive, one a line"),
         TrNoop("Prints the 16 configuration reports and the write-complete report the keyboard\n"
                "would receive, one report a line, as upper-case hex bytes."),
         RunReports},
        {"write",
         {{"FILE.ckf", kLayoutFile}},
         {"--simulate-keyboard", "--device", "--all", "--no-backup", "--no-verify"},
         TrNoop("write the layout into the keyboard (backup, write, verify)"),
         TrNoop(
             "Writes the layout into the keyboard as the window's Write To Keyboard button does.\n"
             "First the keyboard's configuration is read and, unless it is uninitialised or the\n"
             "newest backup holds the same, saved as a layout file in\n"
             "$XDG_DATA_HOME/marlo-utility/backups (default ~/.local/share/...; the newest 50 are\n"
             "kept); a failed backup writes nothing. After the write the configuration is read\n"
             "back and compared with what was sent: a difference fails the write and names the\n"
             "keys. With --all every keyboard found is written in turn, one result line each and\n"
             "a summary; the exit code is 0 only if all succeeded."),
         RunWrite},
        {"read",
         {{"OUT.ckf", kLayoutFile}},
         kDeviceOptions,
         TrNoop("read the keyboard's configuration into a layout file"),
         TrNoop(
             "Reads the keyboard's configuration and saves it as a layout file (or JSON when the\n"
             "name ends in .json). Legends are not stored in the keyboard: they get defaults."),
         RunRead},
        {"devices",
         {},
         kDeviceOptions,
         TrNoop("list the HID interfaces examined, marking every keyboard"),
         TrNoop(
             "Lists the HID interfaces the keyboard search examines, marking every keyboard (with\n"
             "its serial number when it reports one) and any interface that could not be opened."),
         RunDevices},
        {"diff",
         {{"A", kLayoutOrKeyboard}, {"B", kLayoutOrKeyboard}},
         kDeviceOptions,
         TrNoop("compare two layouts, or a layout and the keyboard ('keyboard')"),
         TrNoop(
             "Prints one line per differing setting and key value, A's value -> B's. Each of A\n"
             "and B is a .ckf or .json layout or the word 'keyboard' (the connected or simulated\n"
             "keyboard); with the keyboard on either side only what the keyboard stores is\n"
             "compared. Exits 0 when they are equal, 1 when they differ."),
         RunDiff},
        {"verify",
         {{"FILE.ckf", kLayoutFile}},
         kDeviceOptions,
         TrNoop("check that the keyboard holds the layout"),
         TrNoop(
             "Compares what the keyboard stores with the layout ('marlo diff FILE.ckf keyboard')\n"
             "and ends with a one-line verdict. Exits 0 when the keyboard holds it, 1 otherwise."),
         RunVerify},
        {"table",
         {{"FILE.ckf", kLayoutFile}, {"OUT", {{"csv", "tsv", "ckf", "json"}, {}, ""}, true}},
         {"--apply"},
         TrNoop("print or save the keys as a table (CSV or TSV), or apply one"),
         TrNoop(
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
             "values the rules corrected (a width beyond the surface) are listed."),
         RunTable},
        {"grid",
         {{"OUT.ckf", kLayoutFile}},
         {"--rows", "--columns", "--margin", "--gap", "--area", "--into"},
         TrNoop("add a grid of keys to a layout, as Add Key Grid does"),
         TrNoop(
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
             "few slots are free, or when a new key would overlap a key of the layout."),
         RunGrid},
        {"convert",
         {{"IN", kLayoutFile}, {"OUT", kLayoutFile}},
         {},
         TrNoop("re-save IN as OUT (.ckf or .json each)"),
         TrNoop(
             "Re-saves IN as OUT. Each may be a .ckf layout file or .json; an older-format .ckf\n"
             "becomes the current format."),
         RunConvert},
    };
    return commands;
}

// A linear search by exact name that returns the first match, or nullptr for a name not in the
// table, such as "-x".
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

// "--json" for a flag, "--dpi D" for an option with a value.
std::string OptionSynopsis(const OptionSpec& option) {
    return option.ValueName.empty() ? option.Name : option.Name + " " + option.ValueName;
}

// The command's arguments after its name: "FILE.ckf [--json]".
std::string ArgumentSynopsis(const CommandSpec& command) {
    std::string text;
    // Each positional is bracketed when optional and followed by "..." when it repeats, so export
    // gives "FILE.ckf... OUT.bmp|OUT.png|OUT.pdf|OUT.svg", followed by its options.
    for (const PositionalSpec& p : command.Positional)
        text += (text.empty() ? "" : " ") + (p.Optional ? "[" + p.Name + "]" : p.Name) +
                (p.Repeats ? "..." : "");
    for (const std::string& name : command.Options) {
        // Command option names missing from ToolOptions are left out of the synopsis without
        // notice.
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
    // With the two-space indent, any left text of 26 characters or more goes on a line of its own,
    // so the columns are at least two spaces apart. "show FILE.ckf [--json]" makes a 24-character
    // text, padded with 5 spaces to column 29.
    if (text.size() + 1 >= kRightColumn)
        text += "\n" + std::string(kRightColumn, ' ');
    else
        text += std::string(kRightColumn - text.size(), ' ');
    // Each newline of the right text is followed by 29 spaces, so the help's continuation lines
    // line up under its first line.
    for (const char c : right) {
        text += c;
        if (c == '\n')
            text += std::string(kRightColumn, ' ');
    }
    return text + "\n";
}

}  // namespace

// "marlo show FILE.ckf [--json]", or just "marlo devices [--simulate-keyboard FILE] [--device
// PATH]" for a command without positionals.
std::string CommandUsage(const CommandSpec& command) {
    const std::string arguments = ArgumentSynopsis(command);
    return "marlo " + command.Name + (arguments.empty() ? "" : " " + arguments);
}

std::string ToolUsage() {
    // The fixed synopsis is passed as the argument, so the translation keeps it unchanged.
    std::string text = Tr("usage: %1", "marlo COMMAND [ARGS]") + "\n\n";
    for (const CommandSpec& command : ToolCommands()) {
        const std::string arguments = ArgumentSynopsis(command);
        text +=
            Columns(command.Name + (arguments.empty() ? "" : " " + arguments), Tr(command.Summary));
    }
    // The general usage lists every option of the table, not only those of one command.
    text += "\n" + Tr("Options:") + "\n";
    for (const OptionSpec& option : ToolOptions())
        text += Columns(OptionSynopsis(option), Tr(option.Help));
    text += "\n" +
            Tr("Exit codes: 0 success, 1 failed or problems found, 2 usage error.\n"
               "'marlo COMMAND --help' describes one command.") +
            "\n";
    return text;
}

std::string CommandHelp(const CommandSpec& command) {
    // A command's help lists only that command's options, skipping names missing from ToolOptions.
    std::string text = Tr("usage: %1", CommandUsage(command)) + "\n\n" + Tr(command.Help) + "\n";
    if (!command.Options.empty()) {
        text += "\n" + Tr("Options:") + "\n";
        for (const std::string& name : command.Options) {
            if (const OptionSpec* option = FindOption(name))
                text += Columns(OptionSynopsis(*option), Tr(option->Help));
        }
    }
    return text;
}

// Reads the words after the command name. Help is noted and parsing goes on, an unknown option or
// a missing value ends parsing at once with Error set, and the "does not apply" and argument count
// checks run only after the loop and only when no help was asked for.
ParsedCommand ParseCommandArgs(const CommandSpec& command, const std::vector<std::string>& args) {
    ParsedCommand parsed;
    std::optional<std::string> notApplying;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.HelpWanted = true;
            continue;
        }
        // A word not starting with '-', and a lone "-", count as positional arguments.
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.Args.Positional.push_back(arg);
            continue;
        }
        // An unknown option returns at once, keeping the arguments read before it in Args.
        const OptionSpec* option = FindOption(arg);
        if (option == nullptr) {
            parsed.Error = Tr("unknown option %1", arg);
            return parsed;
        }
        // The entry is made for flags too, so Has finds a flag even though its value list stays
        // empty.
        std::vector<std::string>& values = parsed.Args.Options[arg];
        if (!option->ValueName.empty()) {
            if (i + 1 >= args.size()) {
                parsed.Error = Tr("%1 needs a value", arg);
                return parsed;
            }
            // The next word is always taken as the value, even one starting with '-': "--margin
            // -1" stores "-1".
            values.push_back(args[++i]);
        }
        // An option that exists but is not in this command's list is only remembered, the first
        // one alone, so that "--help" given after it still wins.
        const bool applies =
            std::find(command.Options.begin(), command.Options.end(), arg) != command.Options.end();
        if (!applies && !notApplying)
            notApplying = arg;
    }
    // Help wins over the option and argument count checks.
    if (parsed.HelpWanted)
        return parsed;
    if (notApplying) {
        parsed.Error = Tr("%1 does not apply", *notApplying);
    } else {
        const bool repeats = std::any_of(command.Positional.begin(), command.Positional.end(),
                                         [](const PositionalSpec& p) { return p.Repeats; });
        // With a repeating argument there is no upper bound: two positionals, neither optional,
        // make export need at least 2 words, so "export a.ckf" fails and "export a.ckf b.ckf
        // out.pdf" passes.
        const size_t most = command.Positional.size();
        const size_t least =
            static_cast<size_t>(std::count_if(command.Positional.begin(), command.Positional.end(),
                                              [](const PositionalSpec& p) { return !p.Optional; }));
        const size_t given = parsed.Args.Positional.size();
        // Without a repeating argument the count must lie between the required ones and all of
        // them: diff, with two required arguments, takes exactly 2.
        if (repeats ? given < least : given < least || given > most) {
            if (repeats)
                parsed.Error = TrPlural("expected at least %1 file argument(s)",
                                        "expected at least %1 file argument(s)", least, least);
            else if (least == most)
                parsed.Error = TrPlural("expected %1 file argument(s)",
                                        "expected %1 file argument(s)", least, least);
            else
                parsed.Error = TrPlural("expected %1 or %2 file argument(s)",
                                        "expected %1 or %2 file argument(s)", most, least, most);
        }
    }
    return parsed;
}

}  // namespace marlo
