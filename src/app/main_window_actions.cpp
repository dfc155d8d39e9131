// The window's commands, one record each, and what is built from them: the menu bar with its
// shortcuts, the command buttons, and the refresh of texts, ticks and enabled states.
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textentry.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/window_ids.h"
#include "editing/arrange.h"
#include "editing/clipboard_commands.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "editing/key_commands.h"
#include "editing/selection.h"
#include "editing/selection_commands.h"
#include "properties/wx_user_text.h"

namespace marlo {

namespace {

// The text editor holding the focus (a grid's in-place editor, the log), if any.
wxTextEntry* FocusedTextEditor() {
    // dynamic_cast gives nullptr both when no window has the focus and when the focused window is
    // not a text entry, so RunAction then falls through to the window's own command.
    return dynamic_cast<wxTextEntry*>(wxWindow::FindFocus());
}

}  // namespace

// The records live in a function-local static array built on the first call, so the span returned
// here, and the pointers FindAction hands out, stay valid for the program's life. Their order sets
// the order of the menus and of the items in each menu. Records without a Menu are the command
// buttons. Being inside a member, the Run lambdas can reach the window's private members through
// W&.
std::span<const WindowAction> CMarlo_UtilityDlg::Actions() {
    using W = CMarlo_UtilityDlg;
    // C++ designated initializers must name fields in the order WindowAction declares them, which
    // is why Kind always comes before Id. Fields left out keep their defaults, for example no
    // Enabled, Checked or Label function.
    static const WindowAction actions[] = {
        {.Id = wxID_NEW,
         .Menu = TrNoop("File"),
         .Text = TrNoop("New"),
         .Shortcut = "Ctrl+N",
         .Run =
             [](W& w) {
                 // A refused guard returns an empty CommandResult, so CarryOut has nothing to do
                 // and the layout stays as it is.
                 if (!w.GuardUnsavedWork(TrNoop("starting a new layout")))
                     return CommandResult{};
                 // The new layout is made by NewLayoutCommand from the window's keys, settings and
                 // scale; RunCommand hands its result to CarryOut.
                 return NewLayoutCommand(w.Keys, w.Keyboard, w.ViewScale);
             }},
        {.Id = wxID_OPEN,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Open"),
         .Shortcut = "Ctrl+O",
         .Run = [](W& w) { return w.OpenFromDialog(); }},
        {.Id = wxID_SAVE,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Save"),
         .Shortcut = "Ctrl+S",
         .Run = [](W& w) { return w.SaveLayoutCommand(w.SavePathFor(SaveRequest::Save)); }},
        {.Id = wxID_SAVEAS,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Save As\u2026"),
         .Shortcut = "Ctrl+Shift+S",
         .Run = [](W& w) { return w.SaveLayoutCommand(w.SavePathFor(SaveRequest::SaveAs)); }},
        {.Id = kIdExportBitmap,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Export Bitmap"),
         .Shortcut = "Ctrl+E",
         .Run = [](W& w) { return w.ExportBitmapFromDialog(); }},
        {.Id = kIdExportTrueSizeImage,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Export True-size Image\u2026"),
         .Run = [](W& w) { return w.ExportTrueSizeImageFromDialog(); }},
        {.Id = kIdExportPdf,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Export PDF\u2026"),
         .Shortcut = "Ctrl+Shift+E",
         .Run = [](W& w) { return w.ExportPdfFromDialog(); }},
        {.Id = kIdExportSvg,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Export SVG\u2026"),
         .Run = [](W& w) { return w.ExportSvgFromDialog(); }},
        {.Id = kIdPrintSheet,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Print Legend Sheet\u2026"),
         .Shortcut = "Ctrl+P",
         .Run = [](W& w) { return w.PrintSheet(); }},
        {.Id = kIdPrintPreview,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Print Preview\u2026"),
         .Run = [](W& w) { return w.PreviewSheet(); }},
        {.Id = kIdCopiesPerPage,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Copies per Page\u2026"),
         .Help = TrNoop("How many legend sheets to print one under another on each page"),
         .Run = [](W& w) { return w.ChooseCopiesPerPage(); }},
        {.Id = kIdImportTable,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Import Table\u2026"),
         .Help = TrNoop("Apply a spreadsheet's table of keys (CSV or TSV) to the layout"),
         .Run = [](W& w) { return w.ImportTableFromDialog(); }},
        {.Id = kIdExportTable,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Export Table\u2026"),
         .Help = TrNoop("Write the keys as a spreadsheet table (CSV or TSV)"),
         .Run = [](W& w) { return w.ExportTableFromDialog(); }},
        {.Id = kIdRestoreKeyboardBackup,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Restore Keyboard Backup\u2026"),
         .Run = [](W& w) { return w.RestoreKeyboardBackup(); }},
        MenuSeparator("File"),
        {.Id = wxID_EXIT,
         .Menu = TrNoop("File"),
         .Text = TrNoop("Quit"),
         .Shortcut = "Ctrl+Q",
         .Run =
             [](W& w) {
                 // Close raises the close event, so unsaved work and a running transfer are
                 // handled by OnClose just as for the title bar's close box.
                 w.Close();
                 // The command itself leaves nothing for CarryOut to do; whatever happens next is
                 // decided by the close event.
                 return CommandResult{};
             }},

        {.Id = wxID_UNDO,
         .Menu = TrNoop("Edit"),
         .Text = TrNoop("Undo"),
         .Shortcut = "Ctrl+Z",
         .Enabled = CanUndo,
         .Label = UndoLabel,
         .Run = [](W& w) { return UndoCommand(w.UndoHistory, w.Keys, w.Keyboard); }},
        {.Id = wxID_REDO,
         .Menu = TrNoop("Edit"),
         .Text = TrNoop("Redo"),
         .Shortcut = "Ctrl+Shift+Z",
         .ExtraShortcut = "Ctrl+Y",
         .Enabled = CanRedo,
         .Label = RedoLabel,
         .Run = [](W& w) { return RedoCommand(w.UndoHistory, w.Keys, w.Keyboard); }},
        MenuSeparator("Edit"),
        {.Id = kIdDuplicateKey,
         .Menu = TrNoop("Edit"),
         .Text = TrNoop("Duplicate"),
         .Shortcut = "Ctrl+D",
         .Run = [](W& w) { return DuplicateKeyCommand(w.Keys, w.ViewScale); }},
        {.Id = wxID_COPY,
         .Menu = TrNoop("Edit"),
         .Text = TrNoop("Copy"),
         .Shortcut = "Ctrl+C",
         .InTextEditor = TextEditorCommand::Copy,
         .Run =
             [](W& w) {
                 // Copying changes neither the layout nor the screen, so the result is empty and
                 // no undo step is made.
                 w.CopySelectedKey();
                 return CommandResult{};
             }},
        {.Id = wxID_PASTE,
         .Menu = TrNoop("Edit"),
         .Text = TrNoop("Paste"),
         .Shortcut = "Ctrl+V",
         .InTextEditor = TextEditorCommand::Paste,
         .Run = [](W& w) { return w.PasteFromClipboard(); }},
        {.Id = wxID_SELECTALL,
         .Menu = TrNoop("Edit"),
         .Text = TrNoop("Select All Keys"),
         .Shortcut = "Ctrl+A",
         .InTextEditor = TextEditorCommand::SelectAll,
         .Run = [](W& w) { return SelectAllKeysCommand(w.Keys); }},
        // No shortcut: the Delete key keeps its own rule in the key hook (it acts only while a
        // focus window has the focus), which a menu shortcut would override everywhere.
        {.Id = wxID_DELETE,
         .Menu = TrNoop("Edit"),
         .Text = TrNoop("Delete"),
         .Run = [](W& w) { return DeleteKeyCommand(w.Keys, w.ViewScale); }},

        {.Kind = ActionKind::Check,
         .Id = kIdKeyTable,
         .Menu = TrNoop("View"),
         .Text = TrNoop("Key Table"),
         .Shortcut = "Ctrl+L",
         .Checked = IsKeyTableShown,
         .Run =
             [](W& w) {
                 // The toggle reads whether the window is shown now, not the menu tick. This keeps
                 // it right even if the key table window was closed by other means.
                 w.ShowKeyTable(!w.KeyTableShown());
                 // The tick follows on the next RefreshActions through IsKeyTableShown.
                 return CommandResult{};
             }},
        {.Kind = ActionKind::Check,
         .Id = kIdShowKeyValueClashes,
         .Menu = TrNoop("View"),
         .Text = TrNoop("Show Key Value Clashes"),
         .Help = TrNoop("Marks in red the keys that send a key value another key sends too"),
         .Checked = AreClashesShown,
         .Run =
             [](W& w) {
                 // Same toggle pattern as the key table. The tick comes from AreClashesShown when
                 // the actions are refreshed.
                 w.ShowKeyValueClashes(!w.KeyValueClashesShown());
                 return CommandResult{};
             }},

        {.Kind = ActionKind::Check,
         .Id = kIdSnapToKeys,
         .Menu = TrNoop("View"),
         .Text = TrNoop("Snap to Keys"),
         .Help =
             TrNoop("Moved and resized keys snap to other keys' edges and centres (Alt: not now)"),
         .Checked = IsSnappingToKeys,
         .Run =
             [](W& w) {
                 // The snap choice lives in the mouse editing state, which reads it while moving
                 // and resizing keys.
                 w.Mouse.SnapToKeys = !w.Mouse.SnapToKeys;
                 // It is written to the user settings at once, but without the window's place
                 // (false). An empty result means it is not an undo step.
                 w.SaveUserSettings(false);
                 return CommandResult{};
             }},

        {.Id = kIdAssignKeyValues,
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Assign Key Values\u2026"),
         .Run = [](W& w) { return w.AssignKeyValuesFromDialog(); }},
        MenuSeparator("Arrange"),
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignLeft),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Align Left"),
         .Help = TrNoop("Move the selected keys' left edges to the primary key's"),
         .Enabled = TwoKeysSelected,
         .Run = [](W& w) { return ArrangeCommand(ArrangeAction::AlignLeft, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignRight),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Align Right"),
         .Help = TrNoop("Move the selected keys' right edges to the primary key's"),
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) { return ArrangeCommand(ArrangeAction::AlignRight, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignTop),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Align Top"),
         .Help = TrNoop("Move the selected keys' top edges to the primary key's"),
         .Enabled = TwoKeysSelected,
         .Run = [](W& w) { return ArrangeCommand(ArrangeAction::AlignTop, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignBottom),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Align Bottom"),
         .Help = TrNoop("Move the selected keys' bottom edges to the primary key's"),
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) { return ArrangeCommand(ArrangeAction::AlignBottom, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignCentresHorizontally),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Align Centres Horizontally"),
         .Help = TrNoop("Put the selected keys' centres under the primary key's, in a column"),
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 // Each arrange record's Id is kIdArrangeFirst plus the ArrangeAction's value, so
                 // the ids of the arrange actions follow one another; each is enabled only while
                 // TwoKeysSelected holds.
                 return ArrangeCommand(ArrangeAction::AlignCentresHorizontally, w.Keys,
                                       w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignCentresVertically),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Align Centres Vertically"),
         .Help = TrNoop("Put the selected keys' centres level with the primary key's, in a row"),
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 return ArrangeCommand(ArrangeAction::AlignCentresVertically, w.Keys, w.ViewScale);
             }},
        MenuSeparator("Arrange"),
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::DistributeHorizontally),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Distribute Horizontally"),
         .Help = TrNoop(
             "Equal gaps between the selected keys from left to right; the outermost keys stay"),
         .Enabled = ThreeKeysSelected,
         .Run =
             [](W& w) {
                 // Distributing needs ThreeKeysSelected. The two outermost keys stay put, so with
                 // fewer keys there would be no gap left to even out.
                 return ArrangeCommand(ArrangeAction::DistributeHorizontally, w.Keys, w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::DistributeVertically),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Distribute Vertically"),
         .Help = TrNoop(
             "Equal gaps between the selected keys from top to bottom; the outermost keys stay"),
         .Enabled = ThreeKeysSelected,
         .Run =
             [](W& w) {
                 // Vertical twin of the horizontal distribute, with the same three-key condition.
                 return ArrangeCommand(ArrangeAction::DistributeVertically, w.Keys, w.ViewScale);
             }},
        MenuSeparator("Arrange"),
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameWidth),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Make Same Width"),
         .Help = TrNoop("Give the selected keys the primary key's width"),
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 // The size actions take the primary key's measure and need two selected keys,
                 // like the align actions.
                 return ArrangeCommand(ArrangeAction::MakeSameWidth, w.Keys, w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameHeight),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Make Same Height"),
         .Help = TrNoop("Give the selected keys the primary key's height"),
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 // Height only; Make Same Size below does width and height in one command.
                 return ArrangeCommand(ArrangeAction::MakeSameHeight, w.Keys, w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameSize),
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Make Same Size"),
         .Help = TrNoop("Give the selected keys the primary key's width and height"),
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) { return ArrangeCommand(ArrangeAction::MakeSameSize, w.Keys, w.ViewScale); }},
        MenuSeparator("Arrange"),
        {.Id = kIdAddKeyGrid,
         .Menu = TrNoop("Arrange"),
         .Text = TrNoop("Add Key Grid\u2026"),
         .Help = TrNoop("Rows and columns of keys over the surface or the selected keys' bounds"),
         .Run = [](W& w) { return w.AddKeyGridFromDialog(); }},

        {.Kind = ActionKind::Check,
         .Id = kIdTestKeys,
         .Menu = TrNoop("Keyboard"),
         .Text = TrNoop("Test Keys"),
         .Shortcut = "Ctrl+T",
         .Checked = IsTestingKeys,
         .Run =
             [](W& w) {
                 // Toggles from the window's own flag. IsTestingKeys gives the tick when the
                 // actions are refreshed.
                 w.SetKeyTestMode(!w.KeyTestMode);
                 return CommandResult{};
             }},

        {.Id = kIdUserGuide,
         .Menu = TrNoop("Help"),
         .Text = TrNoop("User &Guide"),
         .Shortcut = "F1",
         .Help = TrNoop("Open the user guide in the web browser"),
         .Run = [](W& w) { return w.OpenUserGuide(); }},
        // An About item has no system menu to live in here.
        {.Id = wxID_ABOUT,
         .Menu = TrNoop("Help"),
         .Text = TrNoop("&About Marlo_Utility..."),
         .Run =
             [](W& w) {
                 // A modal About dialog on the stack, parented to the window. It is destroyed when
                 // the lambda returns after ShowModal.
                 CAboutDlg about(&w);
                 about.ShowModal();
                 return CommandResult{};
             }},

        {.Kind = ActionKind::Button,
         .Id = kIdAddKey,
         .Text = TrNoop("Add Key"),
         .Run = [](W& w) { return AddKeyCommand(w.Keys, w.Mouse); }},
        {.Kind = ActionKind::Button,
         .Id = kIdReadFromKeyboard,
         .Text = TrNoop("Read From Keyboard"),
         .Enabled = CanTransfer,
         .Run = [](W& w) { return w.ReadFromKeyboardCommand(); }},
        {.Kind = ActionKind::Button,
         .Id = kIdWriteToKeyboard,
         .Text = TrNoop("Write To Keyboard"),
         .Enabled = CanTransfer,
         .Run = [](W& w) { return w.WriteToKeyboardCommand(); }},
    };
    // The array converts to a span over every record, separators included.
    return actions;
}

// A linear search in table order, so the first record with a given id wins. Separators are
// skipped, so their ids never match. An unknown id gives nullptr, which CreateActionButton and
// RunAction both allow for.
const WindowAction* CMarlo_UtilityDlg::FindAction(int id) {
    for (const WindowAction& action : Actions()) {
        if (action.Kind != ActionKind::Separator && action.Id == id)
            return &action;
    }
    return nullptr;
}

// A snapshot of everything the Enabled, Checked and Label functions look at. It is rebuilt on each
// refresh, so it never goes stale.
ActionState CMarlo_UtilityDlg::CurrentActionState() const {
    // SelectedKeys counts only what KeysInUse keeps of the selection. For example, two keys
    // counted here enable Align Left, while Distribute still needs a third.
    return {.History = UndoHistory,
            .KeyboardConnected = KeyboardConnected,
            .KeyTestMode = KeyTestMode,
            .KeyTableShown = KeyTableShown(),
            .ClashesShown = ShowClashes,
            .SelectedKeys = static_cast<int>(KeysInUse(Keys.Selection, Keys).Count()),
            .SnapToKeys = Mouse.SnapToKeys};
}

// Walks the records once. Each menu is made the first time its title appears, so the menus come in
// table order (File, Edit, View, Arrange, Keyboard, Help). Button records have no Menu and are
// skipped.
void CMarlo_UtilityDlg::CreateMenuBar() {
    const ActionState state = CurrentActionState();
    // A vector searched by title rather than a sorted map keeps the menus in the order of their
    // first record instead of alphabetical order.
    std::vector<std::pair<std::string, wxMenu*>> menus;
    for (const WindowAction& action : Actions()) {
        if (action.Menu == nullptr)
            continue;
        auto found = std::find_if(menus.begin(), menus.end(),
                                  [&](const auto& menu) { return menu.first == action.Menu; });
        if (found == menus.end())
            found = menus.insert(menus.end(), {action.Menu, new wxMenu});
        wxMenu* menu = found->second;
        // A separator record may be the first of its menu; it still creates the menu before adding
        // the line.
        if (action.Kind == ActionKind::Separator) {
            menu->AppendSeparator();
            continue;
        }
        // The label comes from ViewOf with the current state, so Undo and Redo start with the text
        // their Label function gives. Help is translated through Tr.
        const wxString text = wxString::FromUTF8(ViewOf(action, state).Text);
        const wxString help = wxString::FromUTF8(Tr(action.Help));
        wxMenuItem* item = action.Kind == ActionKind::Check
                               ? menu->AppendCheckItem(action.Id, text, help)
                               : menu->Append(action.Id, text, help);
        // An empty ExtraShortcut means none. Only Redo has one: Ctrl+Y alongside Ctrl+Shift+Z. A
        // string FromString cannot parse adds nothing, with no message.
        if (*action.ExtraShortcut != '\0') {
            wxAcceleratorEntry extra;
            if (extra.FromString(action.ExtraShortcut))
                item->AddExtraAccel(extra);
        }
        const int id = action.Id;
        // The id is bound on the frame and captured by value, so each item calls RunAction with
        // its own id.
        Bind(
            wxEVT_MENU, [this, id](wxCommandEvent&) { RunAction(id); }, id);
    }
    // wxMenuBar::Append takes ownership of each menu; the titles are translated only here.
    auto* bar = new wxMenuBar;
    for (const auto& [title, menu] : menus)
        bar->Append(menu, wxString::FromUTF8(Tr(title)));
    // SetMenuBar hands the bar to the frame, and from then on GetMenuBar returns it for
    // RefreshActions.
    SetMenuBar(bar);
    // Items start enabled and unticked, so the state is applied at once rather than waiting for
    // the first command.
    RefreshActions();
    // Some changes reach the state outside CarryOut (a key chosen in the key table window); a
    // menu about to open shows its items as the state is now.
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        // The refresh runs before the menu is drawn.
        RefreshActions();
        // Skip lets any other handler of the menu-open event still see it.
        event.Skip();
    });
}

// The button's window id is the action's id, which is how RefreshActions finds it again with
// Panel->FindWindow.
wxButton* CMarlo_UtilityDlg::CreateActionButton(int id) {
    const WindowAction* action = FindAction(id);
    // An id with no record gets an empty label, but the button is still made.
    auto* button = new wxButton(Panel, id, wxString::FromUTF8(action ? Tr(action->Text) : ""));
    // The handler is bound on the button itself and goes through the same RunAction path as the
    // menu.
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunAction(id); });
    return button;
}

// The one path of every command: a focused text editor's own copy and paste aside, the grid's
// open editor is committed first, so the command acts on the layout the screen shows.
void CMarlo_UtilityDlg::RunAction(int id) {
    // An unknown id or a record without Run does nothing. Neither case reaches RunCommand, so no
    // pending grid edit is committed.
    const WindowAction* action = FindAction(id);
    if (action == nullptr || action->Run == nullptr)
        return;
    // A text editor with the focus keeps Copy, Paste and Select All to itself. For example, Ctrl+C
    // in the log copies the selected log text, not the selected key.
    if (action->InTextEditor != TextEditorCommand::None) {
        if (wxTextEntry* editor = FocusedTextEditor()) {
            switch (action->InTextEditor) {
                case TextEditorCommand::Copy:
                    editor->Copy();
                    break;
                case TextEditorCommand::Paste:
                    editor->Paste();
                    break;
                case TextEditorCommand::SelectAll:
                    editor->SelectAll();
                    break;
                case TextEditorCommand::None:
                    break;
            }
            // This returns without RunCommand, so nothing is committed or carried out, and the
            // layout is untouched.
            return;
        }
    }
    // RunCommand drops the call while a transfer runs, commits the grid's open editor, then runs
    // the record and carries out its result. The lambda captures the record by reference and is
    // called before RunAction returns.
    RunCommand([&] { return action->Run(*this); });
}

// Only records with a Label, Enabled or Checked function are touched; every other item keeps what
// CreateMenuBar gave it.
void CMarlo_UtilityDlg::RefreshActions() {
    wxMenuBar* bar = GetMenuBar();
    const ActionState state = CurrentActionState();
    for (const WindowAction& action : Actions()) {
        if (action.Kind == ActionKind::Separator ||
            (!action.Label && !action.Enabled && !action.Checked))
            continue;
        const ActionView view = ViewOf(action, state);
        // A button has no menu item, so only its enabled state is set. It is skipped if it has not
        // been created on the panel.
        if (action.Kind == ActionKind::Button) {
            if (wxWindow* button = Panel->FindWindow(action.Id))
                button->Enable(view.Enabled);
            continue;
        }
        // GetMenuBar gives nullptr while no bar is set, and an id missing from the bar is skipped,
        // so a refresh before CreateMenuBar does nothing to the menus.
        if (bar == nullptr || bar->FindItem(action.Id) == nullptr)
            continue;
        // Only the parts the record has a function for are set. For example, Undo gets its label
        // and enabled state, but no tick.
        if (action.Label)
            bar->SetLabel(action.Id, wxString::FromUTF8(view.Text));
        if (action.Enabled)
            bar->Enable(action.Id, view.Enabled);
        if (action.Checked)
            bar->Check(action.Id, view.Checked);
    }
}

}  // namespace marlo
