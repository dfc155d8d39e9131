#include "app/main_window.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include "app/app_icon.h"
#include "app/button_label.h"
#include "app/dialog_units.h"
#include "app/layout_drop_target.h"
#include "app/message_log.h"
#include "app/window_fit.h"
#include "app/window_ids.h"
#include "files/recovery_copy.h"
#include "model/geometry.h"
#include "pictures/picture_cache.h"
#include "properties/fitted_places.h"
#include "properties/fitted_windows.h"
#include "properties/property_grid_binding.h"
#include "properties/wx_user_text.h"

namespace marlo {

namespace {

constexpr const char* kCaption = TrNoop("Quorvin   -   Intelligent custom function software");
constexpr int kRedrawTimerId = 1;
constexpr int kRedrawDelayMs = 200;

// The pixels a button takes around its label: its tightest size less the text.
int LabelPadding(wxButton& button) {
    auto* probe = new wxButton(button.GetParent(), wxID_ANY, button.GetLabel(), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT);
    probe->Hide();
    const int padding = probe->GetBestSize().x - probe->GetTextExtent(button.GetLabel()).x;
    probe->Destroy();
    return padding;
}

// A button narrower than its text's width (a small screen, a longer translation) shows the text
// on two lines.
void FitLabelToWidth(wxButton& button, const std::string& text, int width) {
    const std::string shown = FitButtonLabel(
        text, width - LabelPadding(button),
        [&](const std::string& t) { return button.GetTextExtent(wxString::FromUTF8(t)).x; });
    if (button.GetLabel().utf8_string() != shown)
        button.SetLabel(wxString::FromUTF8(shown));
}

Rect ToRect(const wxRect& r) {
    return Rect{r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
}

}  // namespace

CMarlo_UtilityDlg::CMarlo_UtilityDlg(const StartOptions& options)
    : wxFrame(nullptr, wxID_ANY, TrWx(kCaption), wxDefaultPosition, wxDefaultSize,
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
    CreateMenuBar();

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
    StartClient = client;
    StartScale = ViewScale;
    LaidOutClient = client;
    LayOutControls();

    StartDeviceLink();
    CheckKeyboardConnection();

    // The settings, the canvas editing state and the selection start as their types' defaults.
    PrepareGrids();
    ShowSettingsGrid();
    BuildKeyGrid();
    ResetKeyTable(Keys, ViewScale);
    UndoHistory.Start(CurrentLayout());
    PrepareKeyTestLight();
    // The grids' row names are known now: in another language they may need a wider grid.
    LayOutControls();

    Bind(wxEVT_ACTIVATE, &CMarlo_UtilityDlg::OnActivate, this);
    Bind(wxEVT_TIMER, &CMarlo_UtilityDlg::OnTimer, this, kRedrawTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &CMarlo_UtilityDlg::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CMarlo_UtilityDlg::OnCharHook, this);
    Panel->Bind(wxEVT_PAINT, &CMarlo_UtilityDlg::OnPaintCanvas, this);
    BindMouseEvents();
    Bind(wxEVT_SIZE, &CMarlo_UtilityDlg::OnSize, this);

    CreateRecentLayoutsMenu();
    LoadUserSettings();
    if (!KeptPlaceRestored)
        Centre();
    AddButton->SetFocus();
    StartRecovery();
}

void CMarlo_UtilityDlg::CreateControls() {
    Panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);

    auto place = [this](wxWindow* window, int x, int y, int width, int height,
                        ControlGrowth growth = ControlGrowth::Fixed) {
        const Rect r = DialogRectToPixels(x, y, width, height);
        window->SetSize(ControlRect(r));
        PlacedControls.push_back({window, r, growth});
    };

    // Creation order is the tab order.
    auto* band = new wxStaticBox(Panel, wxID_ANY, wxEmptyString);
    place(band, 5, 1, 757, 118, ControlGrowth::DownAndRight);
    AddButton = CreateActionButton(kIdAddKey);
    place(AddButton, 18, 41, 44, 32);
    // Hidden, and does nothing when pressed.
    ExportButton = new wxButton(Panel, kIdExport, TrWx("Export"));
    place(ExportButton, 19, 92, 50, 14);
    ExportButton->Hide();
    ExportButton->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
    ReadKeyboardButton = CreateActionButton(kIdReadFromKeyboard);
    place(ReadKeyboardButton, 94, 41, 97, 33);
    WriteKeyboardButton = CreateActionButton(kIdWriteToKeyboard);
    place(WriteKeyboardButton, 200, 41, 108, 32);
    // Under the transfer buttons, in the band's free space; shown only while a transfer runs.
    TransferGauge = new wxGauge(Panel, wxID_ANY, 1);
    place(TransferGauge, 94, 86, 214, 10);
    TransferGauge->Hide();

    // The grids share one place; PrepareGrids creates them there.
    GridPlace = DialogRectToPixels(318, 8, 174, 107);

    auto* log =
        new wxTextCtrl(Panel, kIdMessageLog, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxBORDER_SUNKEN);
    place(log, 497, 10, 260, 105, ControlGrowth::DownAndRight);
    Log = std::make_unique<MessageLog>(log);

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

void CMarlo_UtilityDlg::OnSize(wxSizeEvent& event) {
    event.Skip();  // the frame sizes its panel
    FollowClientSize();
}

void CMarlo_UtilityDlg::FollowClientSize() {
    const wxSize client = GetClientSize();
    if (client == LaidOutClient)
        return;
    LaidOutClient = client;
    // Below the start size the drawing keeps its start scale, so a window manager's few pixels
    // less never move a key.
    const Scale scale = ComputeScale(std::max(client.GetWidth(), StartClient.GetWidth()),
                                     std::max(client.GetHeight(), StartClient.GetHeight()));
    const bool rescaled = scale.ScaleX != ViewScale.ScaleX || scale.ScaleY != ViewScale.ScaleY;
    ViewScale = scale;
    if (rescaled) {
        RescaleKeys(Keys, ViewScale);
        UndoHistory.Rescale(ViewScale);
    }
    LayOutControls();
    if (rescaled) {
        Panel->Refresh();
        RedrawCanvas();
    }
}

void CMarlo_UtilityDlg::LayOutControls() {
    const BandGrowth band =
        GrowthOfBand(StartClient.GetWidth(), StartScale, LaidOutClient.GetWidth(), ViewScale);
    // The controls' places at this client size. In another language a button grows to its text
    // (after breaking it onto two lines where one is too wide), a grid to its row names, and the
    // controls right of them move along, taking the width from the log, which keeps its right
    // edge and at least half its width. The band's frame stays as it is.
    std::vector<FixedPlace> places;
    const bool translated = TextsTranslated();
    for (const PlacedControl& placed : PlacedControls) {
        const wxRect shown = ControlRect(placed.Place);
        FixedPlace place{.Place = ToRect(shown)};
        if (auto* button = wxDynamicCast(placed.Control, wxButton)) {
            FitLabelToWidth(*button, ButtonText(*button), shown.GetWidth());
            if (translated && button->IsShown()) {
                const wxSize needed = TextSize(*button);
                place.NeededWidth = needed.x;
                place.NeededHeight = needed.y;
            }
        } else if (placed.Control == LogControl()) {
            place.LeastWidth = shown.GetWidth() / 2;
        } else if (IsGridWindow(placed.Control)) {
            place.NeededWidth = shown.GetWidth() + GridNameColumnWidth() - kNameColumnWidth;
        }
        places.push_back(place);
    }
    std::vector<Rect> fitted;
    if (translated) {
        // The frame holds the others; it takes no part in their flow.
        std::vector<FixedPlace> flowing;
        for (size_t i = 0; i < places.size(); ++i) {
            if (wxDynamicCast(PlacedControls[i].Control, wxStaticBox) == nullptr)
                flowing.push_back(places[i]);
        }
        const std::vector<Rect> flowed = FitPlacesToTexts(flowing);
        size_t next = 0;
        for (size_t i = 0; i < places.size(); ++i)
            fitted.push_back(wxDynamicCast(PlacedControls[i].Control, wxStaticBox) == nullptr
                                 ? flowed[next++]
                                 : places[i].Place);
        // The transfer's progress spans the two transfer buttons above it, wherever they went.
        const auto placeOf = [&](const wxWindow* control) -> Rect& {
            for (size_t i = 0; i < PlacedControls.size(); ++i) {
                if (PlacedControls[i].Control == control)
                    return fitted[i];
            }
            return fitted.front();
        };
        Rect& gauge = placeOf(TransferGauge);
        gauge.left = placeOf(ReadKeyboardButton).left;
        gauge.right = placeOf(WriteKeyboardButton).right;
    } else {
        for (const FixedPlace& place : places)
            fitted.push_back(place.Place);
    }
    for (size_t i = 0; i < PlacedControls.size(); ++i) {
        const Rect grown = GrowControl(fitted[i], PlacedControls[i].Growth, band);
        PlacedControls[i].Control->SetSize(grown.left, grown.top, static_cast<int>(grown.Width()),
                                           static_cast<int>(grown.Height()));
    }
    // A grid made wider for its row names keeps the name column they need.
    if (translated) {
        const int nameColumn = GridNameColumnWidth();
        for (wxWindow* grid : {SettingsGrid, KeyGrid}) {
            if (grid != nullptr)
                static_cast<wxPropertyGrid*>(grid)->SetSplitterPosition(nameColumn);
        }
    }
}

// The text a command button shows, before any break into two lines.
std::string CMarlo_UtilityDlg::ButtonText(const wxButton& button) const {
    const WindowAction* action = FindAction(button.GetId());
    return action ? Tr(action->Text) : button.GetLabel().utf8_string();
}

// Both grids share their place, so they share the wider of their name columns.
int CMarlo_UtilityDlg::GridNameColumnWidth() const {
    int width = kNameColumnWidth;
    for (wxWindow* grid : {SettingsGrid, KeyGrid}) {
        if (grid != nullptr)
            width = std::max(width, NameColumnWidth(*static_cast<wxPropertyGrid*>(grid)));
    }
    return width;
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

// Closing is a command like any other: it sees the value typed into a grid. A close that cannot
// be refused keeps unsaved work for the next start.
void CMarlo_UtilityDlg::OnClose(wxCloseEvent& event) {
    // The transfer's thread uses the keyboard and the window waits for it: close after it.
    if (TransferRunning) {
        CloseAfterTransfer = true;
        if (event.CanVeto())
            event.Veto();
        return;
    }
    bool close = true;
    RunCommand([&] {
        close = !event.CanVeto() || GuardUnsavedWork(TrNoop("closing"));
        return CommandResult{};
    });
    if (!close) {
        event.Veto();
        return;
    }
    SaveUserSettings(true);
    OnDestroy(event.CanVeto() ? RecoveryAtExit::Remove : RecoveryAtExit::KeepUnsavedWork);
    event.Skip();  // the frame destroys itself
}

void CMarlo_UtilityDlg::OnDestroy(RecoveryAtExit atExit) {
    RedrawTimer.Stop();
    CloseKeyboard();
    EndRecovery(atExit);
}

}  // namespace marlo
