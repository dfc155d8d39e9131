#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/mouse_editing_state.h"
#include "model/key_selection.h"
#include "properties/property_edit.h"

namespace marlo {

// Which parts of the canvas editing state a command clears.
enum class EditingReset {
    None,
    // The keys were replaced by the keyboard's: add-key mode, cursor kind, add-key sizing and
    // moving are cleared; a resize under way keeps its flag.
    AfterRead,
    // The whole layout was replaced (Open, New, undo and redo): back to the idle state.
    All,
};

// What a command asks the window to do once it has changed the state. Every command of the
// window (menu item, button, key, mouse step, grid edit, device event) is a function returning
// one of these; the window carries it out in CarryOut, in this order:
//   1. ResetEditing on the canvas editing state;
//   2. record an undo step when LayoutChanged (named StepName) and the layout really differs;
//      then, with LayoutFile, take the layout as the file's (the unsaved flag clears), or with
//      SaveStartsAt only start the next Save there;
//   3. Redraw the canvas;
//   4. BuildKeyGrid, then RefreshKeyGrid, then ShowSettingsGrid;
//   5. show Cursor;
//   6. append LogLines to the message log, in order;
//   7. show Message in a message box with an OK button.
// A grid edit's RowText and OtherRows go into the edited grid before all of these, by the grid's
// handler, which alone knows the grid and the row. A default-constructed result does nothing.
//
//   CommandResult DoSomething(KeyTable& keys) {
//       ...change keys...
//       return {.Redraw = true, .LayoutChanged = true, .StepName = "Something"};
//   }
struct CommandResult {
    std::vector<std::string> LogLines{};  // each ends in "\r\n"
    bool Redraw = false;
    bool BuildKeyGrid = false;
    bool RefreshKeyGrid = false;
    bool ShowSettingsGrid = false;
    std::optional<MouseCursor> Cursor{};  // nothing: the cursor stays as it is
    std::optional<std::string> Message{};
    // The text the committed grid row shows instead of what was typed, written without a change
    // event; nothing: the row keeps it.
    std::optional<std::string> RowText{};
    // Other rows of the same grid that show a new value, written without change events.
    std::vector<RowUpdate> OtherRows{};
    EditingReset ResetEditing = EditingReset::None;
    // The command changed the layout: it becomes an undo step called StepName ("Move Key3").
    bool LayoutChanged = false;
    std::string StepName{};
    // The keys the step acted on; undo and redo select again those that hold a key. Empty: none.
    KeySelection StepKeys{};
    // Consecutive steps of the same name that may merge into one (arrow steps on one key).
    bool Merges = false;
    // The layout is now what this file holds (Open, Save; empty for New's layout without a
    // file): the unsaved flag clears and the next Save dialog starts at this file.
    std::optional<std::string> LayoutFile{};
    // The next Save dialog starts at this file (empty: at no file) while the layout stays unsaved:
    // restored work belongs to its own file, whatever was open before. LayoutFile wins when both
    // are given.
    std::optional<std::string> SaveStartsAt{};

    bool operator==(const CommandResult&) const = default;
};

// Clears the parts of the canvas editing state that reset names.
void ApplyEditingReset(MouseEditingState& state, EditingReset reset);

}  // namespace marlo
