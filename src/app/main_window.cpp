#include "app/main_window.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/about_dialog.h"
#include "app/app_icon.h"
#include "app/dialog_units.h"
#include "app/layout_drop_target.h"
#include "app/message_log.h"
#include "app/window_fit.h"
#include "app/window_ids.h"
#include "files/recovery_copy.h"
#include "pictures/picture_cache.h"

namespace marlo {

namespace {

constexpr const char* kCaption = "Quorvin   -   Intelligent custom function software";
constexpr int kRedrawTimerId = 1;
constexpr int kRedrawDelayMs = 200;

}  // namespace

CMarlo_UtilityDlg::CMarlo_UtilityDlg(const StartOptions& options)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(kCaption), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCLOSE_BOX | wxCLIP_CHILDREN),
      RedrawTimer(this, kRedrawTimerId),
      Options(options) {
    OnInitDialog();
}

CMarlo_UtilityDlg::~CMarlo_UtilityDlg() {
    RedrawTimer.Stop();
    CloseKeyboard();
    EndRecovery(RecoveryAtExit::Remove);
}

void CMarlo_UtilityDlg::OnInitDialog() {
    Renderer.Pictures().AdoptPrefetch(std::move(Options.Pictures));
    CreateControls();
    SetIcons(MarloUtilityIcons());
    CreateMenuBar();  // with the About item, which has no system menu to live in here

    // The client area below the menu bar is the design's 1150 x 698 pixels at 100 % scaling,
    // unless the screen is too small for that: then the window fits the screen, and the canvas
    // and the controls shrink with the client area.
    const wxSize designed = FromDIP(wxSize(1150, 698));
    SetClientSize(designed);
    FitToDisplay();
    const wxSize client = GetClientSize();
    ViewScale = ComputeScale(client.GetWidth(), client.GetHeight());
    ControlShrinkX = ShrinkFactor(client.GetWidth(), designed.GetWidth());
    ControlShrinkY = ShrinkFactor(client.GetHeight(), designed.GetHeight());
    for (const auto& [control, place] : PlacedControls)
        control->SetSize(ControlRect(place));

    KeyboardConnected = false;
    StartDeviceLink();
    CheckKeyboardConnection();

    Keyboard = KeyboardSettings{};
    PrepareGrids();
    ShowSettingsGrid();
    BuildKeyGrid();
    ResetKeyTable(Keys, ViewScale);
    Mouse = MouseEditingState{};
    Keys.SelectedKey = -1;
    UndoHistory.Start(CurrentLayout());
    UpdateEditMenu();

    Bind(wxEVT_ACTIVATE, &CMarlo_UtilityDlg::OnActivate, this);
    Bind(wxEVT_TIMER, &CMarlo_UtilityDlg::OnTimer, this, kRedrawTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &CMarlo_UtilityDlg::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CMarlo_UtilityDlg::OnCharHook, this);
    Panel->Bind(wxEVT_PAINT, &CMarlo_UtilityDlg::OnPaintCanvas, this);
    BindMouseEvents();

    Centre();
    AddButton->SetFocus();
    StartRecovery();
}

void CMarlo_UtilityDlg::CreateControls() {
    Panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);

    auto place = [this](wxWindow* window, int x, int y, int width, int height) {
        const Rect r = DialogRectToPixels(x, y, width, height);
        window->SetSize(ControlRect(r));
        PlacedControls.emplace_back(window, r);
    };

    // Creation order is the tab order.
    auto* band = new wxStaticBox(Panel, wxID_ANY, wxEmptyString);
    place(band, 5, 1, 757, 118);
    AddButton = new wxButton(Panel, kIdAddKey, "Add Key");
    place(AddButton, 18, 41, 44, 32);
    ExportButton = new wxButton(Panel, kIdExport, "Export");
    place(ExportButton, 19, 92, 50, 14);
    ExportButton->Hide();
    ReadKeyboardButton = new wxButton(Panel, kIdReadFromKeyboard, "Read From Keyboard");
    place(ReadKeyboardButton, 94, 41, 97, 33);
    WriteKeyboardButton = new wxButton(Panel, kIdWriteToKeyboard, "Write To Keyboard");
    place(WriteKeyboardButton, 200, 41, 108, 32);

    // The grids share one place; PrepareGrids creates them there.
    GridPlace = DialogRectToPixels(318, 8, 174, 107);

    auto* log =
        new wxTextCtrl(Panel, kIdMessageLog, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxBORDER_SUNKEN);
    place(log, 497, 10, 260, 105);
    Log = std::make_unique<MessageLog>(log);

    AddButton->Bind(wxEVT_BUTTON, &CMarlo_UtilityDlg::OnAddKey, this);
    ExportButton->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
    ReadKeyboardButton->Bind(wxEVT_BUTTON, &CMarlo_UtilityDlg::OnReadFromKeyboard, this);
    WriteKeyboardButton->Bind(wxEVT_BUTTON, &CMarlo_UtilityDlg::OnWriteToKeyboard, this);
}

void CMarlo_UtilityDlg::CreateMenuBar() {
    auto* file = new wxMenu;
    file->Append(wxID_NEW, "New\tCtrl+N");
    file->Append(wxID_OPEN, "Open\tCtrl+O");
    file->Append(wxID_SAVE, "Save\tCtrl+S");
    file->Append(kIdExportBitmap, "Export Bitmap\tCtrl+E");
    file->Append(kIdExportTrueSizeImage, wxString::FromUTF8("Export True-size Image\u2026"));
    file->Append(kIdExportPdf, wxString::FromUTF8("Export PDF\u2026\tCtrl+Shift+E"));
    file->Append(kIdPrintSheet, wxString::FromUTF8("Print Legend Sheet\u2026\tCtrl+P"));
    file->Append(kIdPrintPreview, wxString::FromUTF8("Print Preview\u2026"));
    file->Append(kIdRestoreKeyboardBackup, wxString::FromUTF8("Restore Keyboard Backup\u2026"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, "Quit\tCtrl+Q");
    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, "Undo\tCtrl+Z");
    wxMenuItem* redo = edit->Append(wxID_REDO, "Redo\tCtrl+Shift+Z");
    redo->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL, 'Y'));
    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, "&About Marlo_Utility...");
    auto* bar = new wxMenuBar;
    bar->Append(file, "File");
    AppendKeyEditItems(edit);
    bar->Append(edit, "Edit");
    bar->Append(CreateKeyboardMenu(), "Keyboard");
    bar->Append(help, "Help");
    SetMenuBar(bar);
    UpdateEditMenu();

    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnUndo, this, wxID_UNDO);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnRedo, this, wxID_REDO);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnExportBitmap, this, kIdExportBitmap);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnExportTrueSizeImage, this, kIdExportTrueSizeImage);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnExportPdf, this, kIdExportPdf);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnPrintSheet, this, kIdPrintSheet);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnPrintPreview, this, kIdPrintPreview);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnRestoreKeyboardBackup, this, kIdRestoreKeyboardBackup);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnAbout, this, wxID_ABOUT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);

    // A layout file dropped anywhere on the window opens as Open would.
    Panel->SetDropTarget(
        new LayoutDropTarget(this, [this](const std::string& path) { OpenLayout(path); }));
}

// Shrinks the window to the work area of its display when it does not fit there.
void CMarlo_UtilityDlg::FitToDisplay() {
    const int index = wxDisplay::GetFromWindow(this);
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    const wxRect area = display.GetClientArea();
    const wxSize frame = GetSize();
    const WindowBox box = FitToWorkArea(
        Rect{area.GetLeft(), area.GetTop(), area.GetRight() + 1, area.GetBottom() + 1},
        frame.GetWidth(), frame.GetHeight());
    if (box.Width < frame.GetWidth() || box.Height < frame.GetHeight())
        SetSize(box.X, box.Y, box.Width, box.Height);
}

wxRect CMarlo_UtilityDlg::ControlRect(const Rect& r) const {
    const wxRect designed = ScaledRect(r);
    const auto x = [this](int v) { return static_cast<int>(std::lround(v * ControlShrinkX)); };
    const auto y = [this](int v) { return static_cast<int>(std::lround(v * ControlShrinkY)); };
    const int left = x(designed.GetLeft());
    const int top = y(designed.GetTop());
    return wxRect(left, top, x(designed.GetLeft() + designed.GetWidth()) - left,
                  y(designed.GetTop() + designed.GetHeight()) - top);
}

wxRect CMarlo_UtilityDlg::ScaledRect(const Rect& r) const {
    return wxRect(FromDIP(wxPoint(r.left, r.top)), FromDIP(wxSize(r.Width(), r.Height())));
}

void CMarlo_UtilityDlg::AppendLog(const std::string& text) {
    Log->Append(text);
}

std::string CMarlo_UtilityDlg::LogText() const {
    return Log->Text();
}

wxTextCtrl* CMarlo_UtilityDlg::LogControl() const {
    return Log->Window();
}

void CMarlo_UtilityDlg::ShowMessage(const std::string& text) {
    wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(Options.ApplicationName), wxOK, this);
}

void CMarlo_UtilityDlg::OnActivate(wxActivateEvent& event) {
    event.Skip();
    if (IsBeingDeleted())
        return;
    RedrawCanvas();
    RedrawTimer.StartOnce(kRedrawDelayMs);  // restarts a running timer
}

void CMarlo_UtilityDlg::OnTimer(wxTimerEvent& event) {
    RedrawTimer.Stop();
    RedrawCanvas();
    event.Skip();
}

void CMarlo_UtilityDlg::OnClose(wxCloseEvent& event) {
    CommitPendingEdit();
    if (!event.CanVeto()) {
        OnDestroy(RecoveryAtExit::KeepUnsavedWork);
    } else if (GuardUnsavedWork("closing")) {
        OnDestroy(RecoveryAtExit::Remove);
    } else {
        event.Veto();
        return;
    }
    event.Skip();  // the frame destroys itself
}

void CMarlo_UtilityDlg::OnDestroy(RecoveryAtExit atExit) {
    RedrawTimer.Stop();
    CloseKeyboard();
    EndRecovery(atExit);
}

void CMarlo_UtilityDlg::OnAbout(wxCommandEvent&) {
    RunCommand([this] {
        CAboutDlg about(this);
        about.ShowModal();
        return CommandResult{};
    });
}

}  // namespace marlo
