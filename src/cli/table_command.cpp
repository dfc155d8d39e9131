// `marlo table`: the keys as a spreadsheet table, and a table applied to a layout.
#include <ostream>

#include "cli/layout_io.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "cli/tool_text.h"
#include "editing/key_table_apply.h"
#include "files/file_io.h"
#include "files/key_table_columns.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// The end must be given in lower case: only the ASCII letters of the text are lowered, so
// "Keys.CSV" ends with ".csv".
bool EndsWithIgnoringCase(const std::string& text, std::string_view end) {
    if (text.size() < end.size())
        return false;
    for (size_t i = 0; i < end.size(); ++i) {
        const char c = text[text.size() - end.size() + i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != end[i])
            return false;
    }
    return true;
}

bool IsTableName(const std::string& path) {
    return EndsWithIgnoringCase(path, ".csv") || EndsWithIgnoringCase(path, ".tsv");
}

int WriteTable(const CommandArgs& args, const LoadedLayout& layout, std::ostream& out,
               std::ostream& err) {
    // Without an output name, the table goes to out and is always comma-separated.
    if (args.Positional.size() < 2) {
        out << KeyTableText(layout.table, ',');
        return kExitOk;
    }
    const std::string& path = args.Positional[1];
    if (!IsTableName(path)) {
        err << "marlo: " << Tr("the table is written as OUT.csv or OUT.tsv, not '%1'", path)
            << "\n";
        return kExitUsage;
    }
    // ".TSV" also gives tabs. Any other name has already passed IsTableName, so it ends in ".csv"
    // and gets commas.
    const char delimiter = EndsWithIgnoringCase(path, ".tsv") ? '\t' : ',';
    const FileWriteResult saved = SaveFileAtomically(path, KeyTableText(layout.table, delimiter));
    if (!saved.Ok) {
        err << "marlo: " << path << ": " << saved.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int ApplyTable(const CommandArgs& args, LoadedLayout& layout, const std::string& tablePath,
               std::ostream& out, std::ostream& err) {
    // The second name is the layout to save, so a table name there is a usage error: "marlo table
    // a.ckf --apply t.csv out.csv" is refused.
    if (args.Positional.size() < 2 || IsTableName(args.Positional[1])) {
        err << "marlo: "
            << Tr("with --apply, name the layout to save: marlo table FILE.ckf --apply TABLE.csv "
                  "OUT.ckf")
            << "\n";
        return kExitUsage;
    }
    const FileReadResult file = ReadWholeFile(tablePath, kMaxKeyTableFileBytes);
    if (!file.Ok) {
        err << "marlo: " << file.Reason << "\n";
        return kExitFailed;
    }
    // The table is applied at unit scale and changes layout.table in place, so a later save
    // failure leaves the loaded copy changed with nothing written.
    const TableApplyResult applied =
        ApplyKeyTable(layout.table, UnitScale(), ReadKeyTable(file.bytes));
    if (!applied.Ok) {
        err << "marlo: " << tablePath << ": " << TableProblemText(applied.Problem) << "\n";
        return kExitFailed;
    }
    const std::string& outPath = args.Positional[1];
    const std::string error = StoreLayout(outPath, layout.table, layout.settings);
    if (!error.empty()) {
        err << "marlo: " << error << "\n";
        return kExitFailed;
    }
    // The notes and the count of changes are printed only after the layout has been saved.
    for (const std::string& note : applied.Notes)
        out << tablePath << ": " << note << "\n";
    out << TrPlural("%1 keys changed, %2 made", "%1 keys changed, %2 made", applied.KeysChanged,
                    applied.KeysChanged, applied.KeysCreated)
        << "\n";
    return kExitOk;
}

}  // namespace

int RunTable(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    // Positional[0] is used without a check, so the command's parse must always supply the layout
    // name.
    LoadedLayout layout = LoadLayout(args.Positional[0], UnitScale());
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    // With --apply, the table named there is applied; otherwise the keys are written out as a
    // table.
    if (const std::optional<std::string> table = args.Value("--apply"))
        return ApplyTable(args, layout, *table, out, err);
    return WriteTable(args, layout, out, err);
}

}  // namespace marlo
