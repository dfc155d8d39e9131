#pragma once

#include <optional>
#include <string>

#include "editing/command_result.h"
#include "editing/layout_history.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

// Edit > Undo and Redo: the layout before the last step, or after the next one, with the step's
// key selected (its grid shown) or, without one, the settings grid. Nothing when there is no
// step. Neither is a step itself.
CommandResult UndoCommand(LayoutHistory& history, KeyTable& keys, KeyboardSettings& settings);
CommandResult RedoCommand(LayoutHistory& history, KeyTable& keys, KeyboardSettings& settings);

// The Edit menu's item texts: "Undo Move Key3" when there is a step, "Undo" when not.
std::string UndoItemText(const LayoutHistory& history);
std::string RedoItemText(const LayoutHistory& history);

// File > New: the layout of a freshly started window, with no file, as an undo step.
CommandResult NewLayoutCommand(KeyTable& keys, KeyboardSettings& settings, const Scale& scale);

// The unsaved-work guard before closing, Open, a drop and New.
enum class UnsavedAnswer { Save, DontSave, Cancel };
enum class GuardDecision { Proceed, SaveFirst, Stop };

// No question is asked (answer empty) when nothing is unsaved.
GuardDecision DecideUnsavedWork(bool unsaved, std::optional<UnsavedAnswer> answer);

// "Save changes to the layout before closing?"; action names what waits ("closing").
std::string UnsavedWorkQuestion(const std::string& action);

}  // namespace marlo
