/*
 * Turns the outcome of Open, Save and Export into commands, and settles the file a save writes to.
 * FileToSaveWithoutAsking decides whether a dialog is needed at all, and CompleteSaveName adds the
 * extension to the name the dialog returned.
 */
#include "editing/file_commands.h"
#include "model/user_text.h"

#include <utility>

namespace marlo {

namespace {

// Empty lines are dropped, so a result with nothing to report adds nothing to the log.
void AddLogLine(CommandResult& result, const std::string& line) {
    if (!line.empty())
        result.LogLines.push_back(line);
}

}  // namespace

// opened is taken by value so that its table and settings can be moved into keys and settings
// without a copy.
CommandResult ApplyOpenedLayout(LayoutOpenResult opened, const std::string& path, KeyTable& keys,
                                KeyboardSettings& settings) {
    CommandResult result;
    AddLogLine(result, opened.LogLine);
    // An empty path means the dialog was cancelled: only the log line, with no redraw and no
    // settings grid.
    if (path.empty())
        return result;
    if (opened.Ok) {
        keys = std::move(opened.Table);
        settings = std::move(opened.Settings);
        // The old keys are gone: nothing may stay armed, moved or resized.
        result.ResetEditing = EditingReset::All;
        result.LayoutChanged = true;
        result.StepName = Tr("Open");
        result.LayoutFile = path;
    }
    // The settings grid and the redraw happen even when the open failed and the old layout stays.
    result.ShowSettingsGrid = true;
    result.Redraw = true;
    return result;
}

CommandResult SaveCommandResult(const LayoutSaveResult& saved, const std::string& path) {
    CommandResult result;
    for (const std::string& line : SaveLogLines(saved))
        AddLogLine(result, line);
    if (saved.Ok)
        result.LayoutFile = path;
    return result;
}

CommandResult ExportCommandResult(const ExportResult& exported) {
    CommandResult result;
    for (const std::string& line : ExportLogLines(exported))
        AddLogLine(result, line);
    // The export cleared the selection marks; the screen shows that too.
    result.Redraw = true;
    return result;
}

std::optional<std::string> FileToSaveWithoutAsking(SaveRequest request,
                                                   const std::string& layoutFile) {
    if (request == SaveRequest::SaveAs || layoutFile.empty())
        return std::nullopt;
    return layoutFile;
}

SaveName CompleteSaveName(const std::string& chosen, const std::string& extension,
                          bool askedOverwrite, const FileExists& exists) {
    SaveName name{chosen};
    if (chosen.empty())
        return name;
    // Only the part after the last '/' is checked for a dot, so a dot in a folder name
    // ("a.b/name") still lets the extension be added, while "a/name.txt" is kept as chosen.
    const size_t slash = chosen.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    if (fileName.find('.') != std::string::npos || extension.empty())
        return name;
    name.Path += extension;
    // The dialog asked about the name as typed; the completed name may be another file.
    name.AskAboutCompletedName = askedOverwrite && exists && exists(name.Path);
    return name;
}

}  // namespace marlo
