#pragma once

#include <ctime>
#include <string>

#include "editing/command_result.h"
#include "files/layout_reader.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"

namespace marlo {

// When a recovery copy was written, as the question and the log say it: "14:02" on the day of
// now, else "2024-05-03 14:02". Both times are local.
std::string RecoveryTimeText(const std::tm& writtenAt, const std::tm& now);

// The question asked at start-up about work a window left when it did not close properly; it
// names the work's file (sourceFile, empty when the work had none) and, when the window already
// shows a file's layout (shownFile), that Restore replaces it on screen only.
std::string RecoveryQuestion(const std::string& sourceFile, const std::string& when,
                             const std::string& shownFile);

// Puts the recovered layout on screen as unsaved work of its own file: keys and settings are
// replaced and the editing state cleared, as an undo step "Restore"; the log says what was
// restored and from when; the next Save starts at the work's own file, or at no file when it had
// none (never at the file shown before). The layout stays unsaved.
CommandResult RestoreRecoveredWork(LayoutReadResult recovered, const std::string& sourceFile,
                                   const std::string& when, KeyTable& keys,
                                   KeyboardSettings& settings);

}  // namespace marlo
