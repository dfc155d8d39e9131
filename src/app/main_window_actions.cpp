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

namespace marlo {

namespace {

// The text editor holding the focus (a grid's in-place editor, the log), if any.
wxTextEntry* FocusedTextEditor() {
    return dynamic_cast<wxTextEntry*>(wxWindow::FindFocus());
}

}  // namespace

std::span<const WindowAction> CMarlo_UtilityDlg::Actions() {
    using W = CMarlo_UtilityDlg;
    static const WindowAction actions[] = {
        {.Id = wxID_NEW,
         .Menu = "File",
         .Text = "New",
         .Shortcut = "Ctrl+N",
         .Run =
             [](W& w) {
                 if (!w.GuardUnsavedWork("starting a new layout"))
                     return CommandResult{};
                 return NewLayoutCommand(w.Keys, w.Keyboard, w.ViewScale);
             }},
        {.Id = wxID_OPEN,
         .Menu = "File",
         .Text = "Open",
         .Shortcut = "Ctrl+O",
         .Run = [](W& w) { return w.OpenFromDialog(); }},
        {.Id = wxID_SAVE,
         .Menu = "File",
         .Text = "Save",
         .Shortcut = "Ctrl+S",
         .Run = [](W& w) { return w.SaveLayoutCommand(w.SavePathFor(SaveRequest::Save)); }},
        {.Id = wxID_SAVEAS,
         .Menu = "File",
         .Text = "Save As\u2026",
         .Shortcut = "Ctrl+Shift+S",
         .Run = [](W& w) { return w.SaveLayoutCommand(w.SavePathFor(SaveRequest::SaveAs)); }},
        {.Id = kIdExportBitmap,
         .Menu = "File",
         .Text = "Export Bitmap",
         .Shortcut = "Ctrl+E",
         .Run = [](W& w) { return w.ExportBitmapFromDialog(); }},
        {.Id = kIdExportTrueSizeImage,
         .Menu = "File",
         .Text = "Export True-size Image\u2026",
         .Run = [](W& w) { return w.ExportTrueSizeImageFromDialog(); }},
        {.Id = kIdExportPdf,
         .Menu = "File",
         .Text = "Export PDF\u2026",
         .Shortcut = "Ctrl+Shift+E",
         .Run = [](W& w) { return w.ExportPdfFromDialog(); }},
        {.Id = kIdExportSvg,
         .Menu = "File",
         .Text = "Export SVG\u2026",
         .Run = [](W& w) { return w.ExportSvgFromDialog(); }},
        {.Id = kIdPrintSheet,
         .Menu = "File",
         .Text = "Print Legend Sheet\u2026",
         .Shortcut = "Ctrl+P",
         .Run = [](W& w) { return w.PrintSheet(); }},
        {.Id = kIdPrintPreview,
         .Menu = "File",
         .Text = "Print Preview\u2026",
         .Run = [](W& w) { return w.PreviewSheet(); }},
        {.Id = kIdCopiesPerPage,
         .Menu = "File",
         .Text = "Copies per Page\u2026",
         .Help = "How many legend sheets to print one under another on each page",
         .Run = [](W& w) { return w.ChooseCopiesPerPage(); }},
        {.Id = kIdImportTable,
         .Menu = "File",
         .Text = "Import Table\u2026",
         .Help = "Apply a spreadsheet's table of keys (CSV or TSV) to the layout",
         .Run = [](W& w) { return w.ImportTableFromDialog(); }},
        {.Id = kIdExportTable,
         .Menu = "File",
         .Text = "Export Table\u2026",
         .Help = "Write the keys as a spreadsheet table (CSV or TSV)",
         .Run = [](W& w) { return w.ExportTableFromDialog(); }},
        {.Id = kIdRestoreKeyboardBackup,
         .Menu = "File",
         .Text = "Restore Keyboard Backup\u2026",
         .Run = [](W& w) { return w.RestoreKeyboardBackup(); }},
        MenuSeparator("File"),
        {.Id = wxID_EXIT,
         .Menu = "File",
         .Text = "Quit",
         .Shortcut = "Ctrl+Q",
         .Run =
             [](W& w) {
                 w.Close();
                 return CommandResult{};
             }},

        {.Id = wxID_UNDO,
         .Menu = "Edit",
         .Text = "Undo",
         .Shortcut = "Ctrl+Z",
         .Enabled = CanUndo,
         .Label = UndoLabel,
         .Run = [](W& w) { return UndoCommand(w.UndoHistory, w.Keys, w.Keyboard); }},
        {.Id = wxID_REDO,
         .Menu = "Edit",
         .Text = "Redo",
         .Shortcut = "Ctrl+Shift+Z",
         .ExtraShortcut = "Ctrl+Y",
         .Enabled = CanRedo,
         .Label = RedoLabel,
         .Run = [](W& w) { return RedoCommand(w.UndoHistory, w.Keys, w.Keyboard); }},
        MenuSeparator("Edit"),
        {.Id = kIdDuplicateKey,
         .Menu = "Edit",
         .Text = "Duplicate",
         .Shortcut = "Ctrl+D",
         .Run = [](W& w) { return DuplicateKeyCommand(w.Keys, w.ViewScale); }},
        {.Id = wxID_COPY,
         .Menu = "Edit",
         .Text = "Copy",
         .Shortcut = "Ctrl+C",
         .InTextEditor = TextEditorCommand::Copy,
         .Run =
             [](W& w) {
                 w.CopySelectedKey();
                 return CommandResult{};
             }},
        {.Id = wxID_PASTE,
         .Menu = "Edit",
         .Text = "Paste",
         .Shortcut = "Ctrl+V",
         .InTextEditor = TextEditorCommand::Paste,
         .Run = [](W& w) { return w.PasteFromClipboard(); }},
        // No shortcut: the Delete key keeps its own rule in the key hook (it acts only while a
        // focus window has the focus), which a menu shortcut would override everywhere.
        {.Id = wxID_DELETE,
         .Menu = "Edit",
         .Text = "Delete",
         .Run = [](W& w) { return DeleteKeyCommand(w.Keys, w.ViewScale); }},

        {.Kind = ActionKind::Check,
         .Id = kIdKeyTable,
         .Menu = "View",
         .Text = "Key Table",
         .Shortcut = "Ctrl+L",
         .Checked = IsKeyTableShown,
         .Run =
             [](W& w) {
                 w.ShowKeyTable(!w.KeyTableShown());
                 return CommandResult{};
             }},
        {.Kind = ActionKind::Check,
         .Id = kIdShowKeyValueClashes,
         .Menu = "View",
         .Text = "Show Key Value Clashes",
         .Help = "Marks in red the keys that send a key value another key sends too",
         .Checked = AreClashesShown,
         .Run =
             [](W& w) {
                 w.ShowKeyValueClashes(!w.KeyValueClashesShown());
                 return CommandResult{};
             }},

        {.Id = kIdAssignKeyValues,
         .Menu = "Arrange",
         .Text = "Assign Key Values\u2026",
         .Run = [](W& w) { return w.AssignKeyValuesFromDialog(); }},
        MenuSeparator("Arrange"),
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignLeft),
         .Menu = "Arrange",
         .Text = "Align Left",
         .Help = "Move the selected keys' left edges to the primary key's",
         .Enabled = TwoKeysSelected,
         .Run = [](W& w) { return ArrangeCommand(ArrangeAction::AlignLeft, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignRight),
         .Menu = "Arrange",
         .Text = "Align Right",
         .Help = "Move the selected keys' right edges to the primary key's",
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) { return ArrangeCommand(ArrangeAction::AlignRight, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignTop),
         .Menu = "Arrange",
         .Text = "Align Top",
         .Help = "Move the selected keys' top edges to the primary key's",
         .Enabled = TwoKeysSelected,
         .Run = [](W& w) { return ArrangeCommand(ArrangeAction::AlignTop, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignBottom),
         .Menu = "Arrange",
         .Text = "Align Bottom",
         .Help = "Move the selected keys' bottom edges to the primary key's",
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) { return ArrangeCommand(ArrangeAction::AlignBottom, w.Keys, w.ViewScale); }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignCentresHorizontally),
         .Menu = "Arrange",
         .Text = "Align Centres Horizontally",
         .Help = "Put the selected keys' centres under the primary key's, in a column",
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 return ArrangeCommand(ArrangeAction::AlignCentresHorizontally, w.Keys,
                                       w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignCentresVertically),
         .Menu = "Arrange",
         .Text = "Align Centres Vertically",
         .Help = "Put the selected keys' centres level with the primary key's, in a row",
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 return ArrangeCommand(ArrangeAction::AlignCentresVertically, w.Keys, w.ViewScale);
             }},
        MenuSeparator("Arrange"),
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::DistributeHorizontally),
         .Menu = "Arrange",
         .Text = "Distribute Horizontally",
         .Help = "Equal gaps between the selected keys from left to right; the outermost keys stay",
         .Enabled = ThreeKeysSelected,
         .Run =
             [](W& w) {
                 return ArrangeCommand(ArrangeAction::DistributeHorizontally, w.Keys, w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::DistributeVertically),
         .Menu = "Arrange",
         .Text = "Distribute Vertically",
         .Help = "Equal gaps between the selected keys from top to bottom; the outermost keys stay",
         .Enabled = ThreeKeysSelected,
         .Run =
             [](W& w) {
                 return ArrangeCommand(ArrangeAction::DistributeVertically, w.Keys, w.ViewScale);
             }},
        MenuSeparator("Arrange"),
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameWidth),
         .Menu = "Arrange",
         .Text = "Make Same Width",
         .Help = "Give the selected keys the primary key's width",
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 return ArrangeCommand(ArrangeAction::MakeSameWidth, w.Keys, w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameHeight),
         .Menu = "Arrange",
         .Text = "Make Same Height",
         .Help = "Give the selected keys the primary key's height",
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) {
                 return ArrangeCommand(ArrangeAction::MakeSameHeight, w.Keys, w.ViewScale);
             }},
        {.Id = kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameSize),
         .Menu = "Arrange",
         .Text = "Make Same Size",
         .Help = "Give the selected keys the primary key's width and height",
         .Enabled = TwoKeysSelected,
         .Run =
             [](W& w) { return ArrangeCommand(ArrangeAction::MakeSameSize, w.Keys, w.ViewScale); }},
        MenuSeparator("Arrange"),
        {.Id = kIdAddKeyGrid,
         .Menu = "Arrange",
         .Text = "Add Key Grid\u2026",
         .Help = "Rows and columns of keys over the surface or the selected keys' bounds",
         .Run = [](W& w) { return w.AddKeyGridFromDialog(); }},

        {.Kind = ActionKind::Check,
         .Id = kIdTestKeys,
         .Menu = "Keyboard",
         .Text = "Test Keys",
         .Shortcut = "Ctrl+T",
         .Checked = IsTestingKeys,
         .Run =
             [](W& w) {
                 w.SetKeyTestMode(!w.KeyTestMode);
                 return CommandResult{};
             }},

        // An About item has no system menu to live in here.
        {.Id = wxID_ABOUT,
         .Menu = "Help",
         .Text = "&About Marlo_Utility...",
         .Run =
             [](W& w) {
                 CAboutDlg about(&w);
                 about.ShowModal();
                 return CommandResult{};
             }},

        {.Kind = ActionKind::Button,
         .Id = kIdAddKey,
         .Text = "Add Key",
         .Run = [](W& w) { return AddKeyCommand(w.Keys, w.Mouse); }},
        {.Kind = ActionKind::Button,
         .Id = kIdReadFromKeyboard,
         .Text = "Read From Keyboard",
         .Enabled = CanTransfer,
         .Run = [](W& w) { return w.ReadFromKeyboardCommand(); }},
        {.Kind = ActionKind::Button,
         .Id = kIdWriteToKeyboard,
         .Text = "Write To Keyboard",
         .Enabled = CanTransfer,
         .Run = [](W& w) { return w.WriteToKeyboardCommand(); }},
    };
    return actions;
}

const WindowAction* CMarlo_UtilityDlg::FindAction(int id) {
    for (const WindowAction& action : Actions()) {
        if (action.Kind != ActionKind::Separator && action.Id == id)
            return &action;
    }
    return nullptr;
}

ActionState CMarlo_UtilityDlg::CurrentActionState() const {
    return {.History = UndoHistory,
            .KeyboardConnected = KeyboardConnected,
            .KeyTestMode = KeyTestMode,
            .KeyTableShown = KeyTableShown(),
            .ClashesShown = ShowClashes,
            .SelectedKeys = static_cast<int>(KeysInUse(Keys.Selection, Keys).Count())};
}

void CMarlo_UtilityDlg::CreateMenuBar() {
    const ActionState state = CurrentActionState();
    std::vector<std::pair<std::string, wxMenu*>> menus;
    for (const WindowAction& action : Actions()) {
        if (action.Menu == nullptr)
            continue;
        auto found = std::find_if(menus.begin(), menus.end(),
                                  [&](const auto& menu) { return menu.first == action.Menu; });
        if (found == menus.end())
            found = menus.insert(menus.end(), {action.Menu, new wxMenu});
        wxMenu* menu = found->second;
        if (action.Kind == ActionKind::Separator) {
            menu->AppendSeparator();
            continue;
        }
        const wxString text = wxString::FromUTF8(ViewOf(action, state).Text);
        const wxString help = wxString::FromUTF8(action.Help);
        wxMenuItem* item = action.Kind == ActionKind::Check
                               ? menu->AppendCheckItem(action.Id, text, help)
                               : menu->Append(action.Id, text, help);
        if (*action.ExtraShortcut != '\0') {
            wxAcceleratorEntry extra;
            if (extra.FromString(action.ExtraShortcut))
                item->AddExtraAccel(extra);
        }
        const int id = action.Id;
        Bind(
            wxEVT_MENU, [this, id](wxCommandEvent&) { RunAction(id); }, id);
    }
    auto* bar = new wxMenuBar;
    for (const auto& [title, menu] : menus)
        bar->Append(menu, wxString::FromUTF8(title));
    SetMenuBar(bar);
    RefreshActions();
    // Some changes reach the state outside CarryOut (a key chosen in the key table window); a
    // menu about to open shows its items as the state is now.
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        RefreshActions();
        event.Skip();
    });
}

wxButton* CMarlo_UtilityDlg::CreateActionButton(int id) {
    const WindowAction* action = FindAction(id);
    auto* button = new wxButton(Panel, id, wxString::FromUTF8(action ? action->Text : ""));
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunAction(id); });
    return button;
}

// The one path of every command: a focused text editor's own copy and paste aside, the grid's
// open editor is committed first, so the command acts on the layout the screen shows.
void CMarlo_UtilityDlg::RunAction(int id) {
    const WindowAction* action = FindAction(id);
    if (action == nullptr || action->Run == nullptr)
        return;
    if (action->InTextEditor != TextEditorCommand::None) {
        if (wxTextEntry* editor = FocusedTextEditor()) {
            if (action->InTextEditor == TextEditorCommand::Copy)
                editor->Copy();
            else
                editor->Paste();
            return;
        }
    }
    RunCommand([&] { return action->Run(*this); });
}

void CMarlo_UtilityDlg::RefreshActions() {
    wxMenuBar* bar = GetMenuBar();
    const ActionState state = CurrentActionState();
    for (const WindowAction& action : Actions()) {
        if (action.Kind == ActionKind::Separator ||
            (!action.Label && !action.Enabled && !action.Checked))
            continue;
        const ActionView view = ViewOf(action, state);
        if (action.Kind == ActionKind::Button) {
            if (wxWindow* button = Panel->FindWindow(action.Id))
                button->Enable(view.Enabled);
            continue;
        }
        if (bar == nullptr || bar->FindItem(action.Id) == nullptr)
            continue;
        if (action.Label)
            bar->SetLabel(action.Id, wxString::FromUTF8(view.Text));
        if (action.Enabled)
            bar->Enable(action.Id, view.Enabled);
        if (action.Checked)
            bar->Check(action.Id, view.Checked);
    }
}

}  // namespace marlo
