#pragma once

#include <string>
#include <vector>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

// The File menu's "Open" and "Save" without the dialogs. The window shows its file dialog, calls
// OpenLayoutFile or SaveLayoutFile with the chosen path and appends LogLine to the message log (an
// empty LogLine means log nothing). After an Open that succeeded it replaces its table and settings
// with the result's; after one that failed it keeps its own, untouched. Either way it then shows
// the settings grid and redraws the canvas, except when the dialog was cancelled (empty path),
// where only the log line is added. The command-line tool calls the same functions and prints
// Reason (and ErrorLine) when Ok is false.

struct LayoutOpenResult {
    bool Ok = false;
    KeyTable Table;  // valid only when Ok; no key is selected
    KeyboardSettings Settings;
    std::string LogLine;
    int ErrorLine = 0;  // line of the file that made it fail, 0 when none did
    std::string Reason;
};

// Reads the layout file; settings the file does not hold keep the values of currentSettings.
LayoutOpenResult OpenLayoutFile(const std::string& path, const Scale& scale,
                                const KeyboardSettings& currentSettings);

struct LayoutSaveResult {
    bool Ok = false;
    std::string LogLine;
    std::string Reason;
};

// Writes the layout to the file, replacing it only once the new contents are safely on disk.
// An empty path (a cancelled dialog) does nothing and logs nothing.
LayoutSaveResult SaveLayoutFile(const std::string& path, const KeyTable& table,
                                const KeyboardSettings& settings);

// What the window's log shows after a Save: LogLine, and after a refused or failed save a second
// line with the reason (which key and field, or which file and why). Each ends in CR LF.
std::vector<std::string> SaveLogLines(const LayoutSaveResult& result);

}  // namespace marlo
