#pragma once

#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/window_action.h"
#include "app/window_fit.h"
#include "device/keyboard_link.h"
#include "device/system_devices.h"
#include "editing/add_key_grid.h"
#include "editing/command_result.h"
#include "editing/file_commands.h"
#include "editing/layout_history.h"
#include "editing/mouse_commands.h"
#include "editing/mouse_editing_state.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"
#include "pictures/picture_prefetch.h"
#include "render/canvas_renderer.h"
#include "sheet/sheet_document.h"

class wxButton;
class wxFileDialogCustomizeHook;
class wxFileHistory;
class wxGauge;
class wxCursor;
class wxPanel;
class wxTextCtrl;

namespace marlo {

class KeyTableWindow;
class MessageLog;
class RecoveryCopy;

// How the window is started.
struct StartOptions {
    std::string ApplicationName = "Marlo_Utility";  // caption of message boxes
    std::string SimulatedKeyboardPath;              // not empty: simulated keyboard instead of USB
    std::string RecoveryFolder;  // where recovery copies live; empty: the window keeps none
    std::string SettingsPath;    // the settings kept between runs; empty: none are kept
    std::shared_ptr<PicturePrefetch> Pictures;  // pictures of the first layout, decoding already
};

// The main window: owns the whole layout, the device connection and the message log, and turns
// toolkit events into calls on them.
class CMarlo_UtilityDlg : public wxFrame {
public:
    explicit CMarlo_UtilityDlg(const StartOptions& options);
    ~CMarlo_UtilityDlg() override;

    // The window's commands, one record each (main_window_actions.cpp): the menu bar, the
    // command buttons and the refresh after every command are built from them.
    static std::span<const WindowAction> Actions();

    // Adds one message (with its line end) at the log's caret, replacing any selection.
    void AppendLog(const std::string& text);

    // Renders the whole canvas off-screen and puts it on screen.
    void RedrawCanvas();

    // The commands behind the menu items, after their file dialog.
    void OpenLayout(const std::string& path);
    void SaveLayout(const std::string& path);
    void RenderExportBitmap(const std::string& path);

    // Views for the shell and tests.
    KeyTable& Table() { return Keys; }
    KeyboardSettings& Settings() { return Keyboard; }
    const Scale& CanvasScale() const { return ViewScale; }
    std::string LogText() const;
    int RedrawCount() const { return Redraws; }
    bool IsKeyboardConnected() const { return KeyboardConnected; }
    wxButton* AddKeyButton() const { return AddButton; }
    wxButton* ReadButton() const { return ReadKeyboardButton; }
    wxButton* WriteButton() const { return WriteKeyboardButton; }
    wxGauge* TransferProgress() const { return TransferGauge; }
    wxTextCtrl* LogControl() const;
    bool SettingsGridShown() const;
    bool KeyGridShown() const;
    const std::string& ApplicationName() const { return Options.ApplicationName; }
    const LayoutHistory& History() const { return UndoHistory; }
    // The layout differs from the one last opened or saved (or the start-up one).
    bool HasUnsavedChanges() const;
    // The layout's own file, last opened or saved (or restored work's file): Save writes it, the
    // Save As dialog starts at it; empty when the layout has none.
    std::string LayoutFilePath() const;
    // The folder the layout's pictures are looked up from: its file's, empty without a file.
    std::string PictureFolder() const;

    // The key table window (main_window_key_table.cpp); nullptr until first shown.
    KeyTableWindow* KeyTableView() const;
    void ShowKeyTable(bool show);
    bool KeyTableShown() const;
    // View > Show Key Value Clashes: keys sending a key value another key sends are marked on the
    // canvas (on screen only); the slots marked.
    void ShowKeyValueClashes(bool show);
    bool KeyValueClashesShown() const { return ShowClashes; }
    const std::vector<int>& MarkedClashes() const { return ClashSlots; }

    // Key test mode (main_window_test_mode.cpp): the slots lit up by the last press.
    bool InKeyTestMode() const { return KeyTestMode; }
    const std::vector<int>& LitKeys() const { return LitSlots; }
    // The keys the open Add Key Grid dialog would make, drawn over the canvas; empty otherwise.
    const std::vector<MmArea>& GridPreviewKeys() const { return GridPreview; }

    // Recovery copies (main_window_recovery.cpp): kept while the layout has unsaved changes; a
    // timer keeps the copy in step, CheckRecoveryCopy at once.
    bool LayoutUnsaved() const { return HasUnsavedChanges(); }
    void CheckRecoveryCopy();
    std::string RecoveryCopyPath() const;

private:
    // What becomes of the recovery copy when the window goes.
    enum class RecoveryAtExit {
        Remove,           // the user saved or chose to drop the work
        KeepUnsavedWork,  // the close could not be refused: unsaved work stays for the next start
    };

    // Start-up, in the order the window runs it.
    void OnInitDialog();
    void CreateControls();
    void FitToDisplay();
    // A rectangle laid out at 100 % scaling, in this display's pixels.
    wxRect ScaledRect(const Rect& r) const;
    // A control's place: ScaledRect, shrunk as the client area is smaller than designed.
    wxRect ControlRect(const Rect& r) const;
    // A larger window: the canvas is drawn at the scale of the new client size and the band's
    // controls take the room above it (window_fit.h). At or below the start size nothing moves.
    void OnSize(wxSizeEvent& event);
    void FollowClientSize();
    void LayOutControls();
    std::string ButtonText(const wxButton& button) const;
    int GridNameColumnWidth() const;

    // Shell events.
    void OnActivate(wxActivateEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnPaintCanvas(wxPaintEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnDestroy(RecoveryAtExit atExit);

    // What is built from Actions() (main_window_actions.cpp).
    static const WindowAction* FindAction(int id);
    ActionState CurrentActionState() const;
    void CreateMenuBar();
    wxButton* CreateActionButton(int id);
    // Runs the command through RunCommand, as every command of the window runs.
    void RunAction(int id);
    // Menu texts, ticks and enabled states as the state gives them.
    void RefreshActions();

    // Commands that ask for a file first; a cancelled dialog does nothing.
    CommandResult OpenFromDialog();
    CommandResult ExportBitmapFromDialog();
    // Asks whether to save unsaved work before the action ("closing"); true: go ahead.
    bool GuardUnsavedWork(const std::string& action);
    std::string AskSavePath();
    // The layout's own file for Save once it has one; otherwise what the save dialog returns.
    std::string SavePathFor(SaveRequest request);
    CommandResult OpenLayoutCommand(const std::string& path);
    CommandResult SaveLayoutCommand(const std::string& path);
    CommandResult ExportBitmapCommand(const std::string& path);
    void ShowMessage(const std::string& text);

    // The true-size legend sheet (main_window_print.cpp).
    CommandResult ExportPdfFromDialog();
    CommandResult ExportSvgFromDialog();
    CommandResult ExportTrueSizeImageFromDialog();
    CommandResult ChooseCopiesPerPage();
    CommandResult ExportSheetFromDialog(SheetFormat format);
    CommandResult PrintSheet();
    CommandResult PreviewSheet();
    std::string SheetCaptionText() const;

    // The keys as a table (main_window_key_table.cpp).
    CommandResult ImportTableFromDialog();
    CommandResult ExportTableFromDialog();
    CommandResult AssignKeyValuesFromDialog();
    // Arrange (main_window_arrange.cpp): the grid dialog, with the grid it would make shown over
    // the canvas while it is open (on screen only).
    CommandResult AddKeyGridFromDialog();
    // Help > User Guide: the installed guide in the user's language, in the web browser.
    CommandResult OpenUserGuide();
    void ShowGridPreview(const std::vector<MmArea>& keys);
    void PaintGridPreview(cairo_t* cr);
    void ShowLayoutInKeyTable();

    // The clipboard (main_window_clipboard.cpp).
    void CopySelectedKey();
    CommandResult PasteFromClipboard();

    // Key test mode (main_window_test_mode.cpp).
    void PrepareKeyTestLight();
    void SetKeyTestMode(bool on);
    // True when the key-down was test input and must go no further.
    bool TestKeyPress(const wxKeyEvent& event);
    void OnLightTimer(wxTimerEvent& event);
    // Draws the lit keys over the canvas being painted; cr's origin is the window's client origin.
    void PaintLitKeys(cairo_t* cr);
    // The same for the clash marks, and what keeps them in step with the layout.
    void PaintClashMarks(cairo_t* cr);
    void FollowKeyValueClashes();

    // Settings kept between runs and File > Open Recent (main_window_settings.cpp).
    void CreateRecentLayoutsMenu();
    void LoadUserSettings();
    void SaveUserSettings(bool withWindowPlace);
    void NoteRecentLayout(const std::string& path);
    void OpenRecentLayout(int index);

    // Recovery copies (main_window_recovery.cpp).
    void StartRecovery();
    void OfferRecoveryCopy();
    void OnRecoveryTimer(wxTimerEvent& event);
    void EndRecovery(RecoveryAtExit atExit);

    // Every command runs through here: the grid's open editor is committed first, through the
    // same edit rules as Enter, so the command sees the layout on screen; then the command runs
    // and its result is carried out.
    template <class Command>
    void RunCommand(Command&& command) {
        // The window takes no input during a transfer; nothing may act on the layout then.
        if (TransferRunning)
            return;
        CommitPendingEdit();
        CarryOut(command());
    }
    // Carries out what a command returned, in the order CommandResult gives
    // (main_window_results.cpp).
    void CarryOut(const CommandResult& result);
    void ShowCursor(MouseCursor kind);
    static const wxCursor& CursorFor(MouseCursor kind);
    LayoutSnapshot CurrentLayout() const { return {Keys, Keyboard}; }
    void RememberLayoutFile(const std::string& path);

    // Keyboard commands (main_window_keys.cpp).
    void OnCharHook(wxKeyEvent& event);
    bool IsFocusWindow(const wxWindow* window) const;

    // Device connection (main_window_device.cpp).
    void StartDeviceLink();
    void CheckKeyboardConnection();
    void OnDeviceChange(DeviceChange change);
    void ApplyLinkResult(const LinkResult& result);
    void CloseKeyboard();
    CommandResult ReadFromKeyboardCommand();
    CommandResult WriteToKeyboardCommand();
    CommandResult RestoreKeyboardBackup();
    // Runs a transfer with the keyboard on a thread of its own and returns when it has finished;
    // meanwhile the window keeps painting, takes no input, shows the busy cursor and the
    // progress of expectedCalls feature report calls. The transfer gets the keyboard's handle
    // (nullptr when there is none); it must touch nothing the window shows.
    void RunTransfer(int expectedCalls, const std::function<void(HidDevice*)>& transfer);

    // Mouse editing on the canvas (main_window_mouse.cpp).
    void BindMouseEvents();
    // A mouse step as a command; gestures become undo steps when they end.
    void CarryOutMouseStep(MouseGesture before, const MouseStep& step);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    // The rubber band in client pixels while one is drawn.
    std::optional<Rect> RubberBand() const;
    void RefreshRubberBand();
    void PaintRubberBand(cairo_t* cr);
    void RefreshSnapGuides();
    void PaintSnapGuides(cairo_t* cr);

    // Property grids (main_window_grids.cpp).
    void PrepareGrids();
    void ShowSettingsGrid();
    void BuildKeyGrid();
    void RefreshKeyGrid();
    // Commits a value typed into either grid's in-place editor but not yet entered.
    void CommitPendingEdit();
    void OnChildFocus(wxChildFocusEvent& event);
    bool IsGridWindow(const wxWindow* window) const;

    // Window objects (owned by wx through the panel).
    wxPanel* Panel = nullptr;
    wxButton* AddButton = nullptr;
    wxButton* ExportButton = nullptr;
    wxButton* ReadKeyboardButton = nullptr;
    wxButton* WriteKeyboardButton = nullptr;
    wxGauge* TransferGauge = nullptr;  // shown while a transfer runs
    wxWindow* SettingsGrid = nullptr;
    wxWindow* KeyGrid = nullptr;
    Rect GridPlace;  // where both grids sit, in client pixels at 100 % scaling
    struct PlacedControl {
        wxWindow* Control = nullptr;
        Rect Place;  // at 100 % scaling and the designed client size
        ControlGrowth Growth = ControlGrowth::Fixed;
    };
    std::vector<PlacedControl> PlacedControls;
    double ControlShrinkX = 1.0;
    double ControlShrinkY = 1.0;
    // The client size the window started with and its scale; the size last laid out for.
    wxSize StartClient;
    Scale StartScale;
    wxSize LaidOutClient;
    std::unique_ptr<MessageLog> Log;
    wxTimer RedrawTimer;

    StartOptions Options;

    // Device state: the link holds the keyboard's handle; the monitor reports hotplug events.
    bool KeyboardConnected = false;
    std::unique_ptr<KeyboardLink> Link;
    std::unique_ptr<DeviceChangeMonitor> Monitor = MakeDeviceChangeMonitor();
    // A transfer runs: device changes and a close wait for its end.
    bool TransferRunning = false;
    std::vector<DeviceChange> DeferredDeviceChanges;
    bool CloseAfterTransfer = false;

    // The canvas: scale from the client size (never below the start one); the renderer keeps the
    // last picture for painting.
    Scale ViewScale;
    CanvasRenderer Renderer;
    int Redraws = 0;

    // The layout.
    KeyboardSettings Keyboard;
    KeyTable Keys;
    MouseEditingState Mouse;
    // A press on the canvas made it the place Tab walks the keys in, until a control takes the
    // focus.
    bool CanvasFocused = false;
    // The band as last put on screen.
    std::optional<Rect> PaintedBand;
    // The snap guides as last put on screen, in half millimetres.
    std::pair<std::optional<int64_t>, std::optional<int64_t>> PaintedGuides;

    // The legend sheet's print and export choices, kept while the window lives.
    int SheetCopiesPerPage = 1;
    bool SheetCutLines = false;

    // The key table window, owned by wx as the designer's child.
    wxWeakRef<KeyTableWindow> KeyTableFrame;

    // Key value clashes marked on the canvas.
    bool ShowClashes = false;
    std::vector<int> ClashSlots;

    // Key test mode.
    bool KeyTestMode = false;
    std::vector<int> LitSlots;
    std::vector<MmArea> GridPreview;
    wxTimer LightTimer;

    // Recovery copy, with the layout's file bytes as last copied.
    std::unique_ptr<RecoveryCopy> Recovery;
    wxTimer RecoveryTimer;
    std::string CopiedLayoutBytes;

    // Undo steps and the layout last opened or saved; the folder and name Save starts at.
    LayoutHistory UndoHistory;
    std::string LayoutFolder;
    std::string LayoutName;

    // The layouts opened or saved last; the window took the place it closed at last time.
    std::unique_ptr<wxFileHistory> RecentLayouts;
    bool KeptPlaceRestored = false;
};

// A modal file dialog starting in folder with fileName, with the controls customize adds; an
// empty path when the user cancels (main_window_commands.cpp).
std::string AskForPath(CMarlo_UtilityDlg* parent, const char* wildcard, const char* extension,
                       long style, const std::string& folder = {}, const std::string& fileName = {},
                       wxFileDialogCustomizeHook* customize = nullptr);

}  // namespace marlo
