#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editing/command_result.h"
#include "files/layout_file.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "sheet/legend_sheet_export.h"

namespace marlo {

// Open of path with the file's result. A cancelled dialog (empty path) only logs; otherwise the
// settings grid is shown and the canvas redrawn, and a successful open replaces keys and
// settings, clears the whole editing state and is an undo step.
CommandResult ApplyOpenedLayout(LayoutOpenResult opened, const std::string& path, KeyTable& keys,
                                KeyboardSettings& settings);

// Save and Export only report; neither changes the layout. A successful save makes path the
// layout's file.
CommandResult SaveCommandResult(const LayoutSaveResult& saved, const std::string& path);
CommandResult ExportCommandResult(const ExportResult& exported);

// The name a save dialog returned, completed with the extension when its file name has none.
struct SaveName {
    std::string Path;  // empty when the dialog was cancelled
    // The completed name is another file than the dialog asked about, and it exists: ask again
    // before replacing it.
    bool AskAboutCompletedName = false;
};

// Save writes the layout's own file once it has one (opened, saved, or restored work that knew its
// file); Save As always asks for a file, and so does Save of a layout that has none yet.
enum class SaveRequest { Save, SaveAs };

// The file to write without asking; nothing when the user chooses one in the save dialog.
// layoutFile: the layout's own file, empty when it has none.
std::optional<std::string> FileToSaveWithoutAsking(SaveRequest request,
                                                   const std::string& layoutFile);

using FileExists = std::function<bool(const std::string& path)>;

// askedOverwrite: the dialog itself asked before letting an existing name through.
SaveName CompleteSaveName(const std::string& chosen, const std::string& extension,
                          bool askedOverwrite, const FileExists& exists);

}  // namespace marlo
