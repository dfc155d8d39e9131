#pragma once

#include <string>

#include "editing/command_result.h"
#include "editing/layout_history.h"

namespace marlo {

class CMarlo_UtilityDlg;

// What the window's enabled, checked and label rules read: plain values, so the rules run without
// a display.
struct ActionState {
    const LayoutHistory& History;
    bool KeyboardConnected = false;
    bool KeyTestMode = false;
    bool KeyTableShown = false;
    bool ClashesShown = false;
    int SelectedKeys = 0;  // selected slots that hold a key
    bool SnapToKeys = false;
};

enum class ActionKind {
    Item,       // a menu item
    Check,      // a menu item with a tick
    Separator,  // a line between menu items
    Button,     // a button of the window (its id is the control's)
};

// The toolkit's own text command a focused text editor (the log, a value being typed in a grid)
// runs instead of the window's: there Ctrl+C, Ctrl+V and Ctrl+A act on text.
enum class TextEditorCommand { None, Copy, Paste, SelectAll };

// One command of the window, declared once: the menu bar, the shortcuts, the buttons and the
// refresh after every command are built from a table of these (main_window_actions.cpp). Menus
// appear in the order the table first names them, their items in table order.
//
// Menu, Text and Help are marked with TrNoop and translated where they are shown.
//
//   {.Id = kIdDuplicateKey, .Menu = TrNoop("Edit"), .Text = TrNoop("Duplicate"), .Shortcut =
//   "Ctrl+D",
//    .Run = [](CMarlo_UtilityDlg& w) { return DuplicateKeyCommand(w.Keys, w.ViewScale); }},
struct WindowAction {
    ActionKind Kind = ActionKind::Item;
    int Id = 0;                      // menu item or control id; 0 for a separator
    const char* Menu = nullptr;      // the menu's title; nullptr for a button
    const char* Text = "";           // without the shortcut
    const char* Shortcut = "";       // "Ctrl+Shift+E"; empty: none
    const char* ExtraShortcut = "";  // a second shortcut for the same command; empty: none
    const char* Help = "";
    TextEditorCommand InTextEditor = TextEditorCommand::None;
    // Rules over the window's state; nullptr: always enabled, never ticked, Text as it is.
    bool (*Enabled)(const ActionState&) = nullptr;
    bool (*Checked)(const ActionState&) = nullptr;
    std::string (*Label)(const ActionState&) = nullptr;
    // Runs after the grid's open editor is committed; the window carries out what it returns.
    CommandResult (*Run)(CMarlo_UtilityDlg&) = nullptr;
};

constexpr WindowAction MenuSeparator(const char* menu) {
    return {.Kind = ActionKind::Separator, .Menu = menu};
}

// How the action shows in the state given: its text with the shortcut after a tab, as menus take
// it (an "&" in a rule's text doubled, so that it shows), and whether it is enabled and ticked.
struct ActionView {
    std::string Text;
    bool Enabled = true;
    bool Checked = false;
    bool operator==(const ActionView&) const = default;
};
ActionView ViewOf(const WindowAction& action, const ActionState& state);

// The rules of the window's commands.
bool CanUndo(const ActionState& state);
bool CanRedo(const ActionState& state);
std::string UndoLabel(const ActionState& state);  // "Undo Move Key3", or "Undo"
std::string RedoLabel(const ActionState& state);
bool CanTransfer(const ActionState& state);  // a keyboard is connected
bool IsTestingKeys(const ActionState& state);
bool IsKeyTableShown(const ActionState& state);
bool AreClashesShown(const ActionState& state);
bool TwoKeysSelected(const ActionState& state);    // align, make same
bool ThreeKeysSelected(const ActionState& state);  // distribute
bool IsSnappingToKeys(const ActionState& state);

}  // namespace marlo
