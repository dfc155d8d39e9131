// What the window keeps between runs: its place, the folder the file dialogs start in and the
// layouts opened or saved last (File > Open Recent).
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/main_window.h"
#include "app/user_settings.h"
#include "app/window_ids.h"
#include "properties/wx_user_text.h"

namespace marlo {

void CMarlo_UtilityDlg::CreateRecentLayoutsMenu() {
    // The history is made even when the menu below cannot be placed, so the list can still be
    // filled and saved. Its ids run upward from kIdRecentLayout1, one per entry.
    RecentLayouts = std::make_unique<wxFileHistory>(kRecentLayoutLimit, kIdRecentLayout1);
    wxMenuBar* bar = GetMenuBar();
    // The File menu is found by its translated title, so this title must match the one the menu
    // bar was built with. Without a menu bar, a File menu or an Open item, no Open Recent appears.
    const int fileIndex = bar ? bar->FindMenu(TrWx("File")) : wxNOT_FOUND;
    if (fileIndex == wxNOT_FOUND)
        return;
    wxMenu* file = bar->GetMenu(static_cast<size_t>(fileIndex));
    size_t openPosition = 0;
    if (file->FindChildItem(wxID_OPEN, &openPosition) == nullptr)
        return;
    auto* recent = new wxMenu;
    // Open Recent goes right after Open: with Open at position 2, it is inserted at 3.
    file->Insert(openPosition + 1, kIdOpenRecent, TrWx("Open Recent"), recent);
    RecentLayouts->UseMenu(recent);
    // One handler covers every entry. With kRecentLayoutLimit 10 the ids run from kIdRecentLayout1
    // to kIdRecentLayout1 + 9, and the third entry's id gives index 2.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { OpenRecentLayout(event.GetId() - kIdRecentLayout1); },
        kIdRecentLayout1, kIdRecentLayout1 + static_cast<int>(kRecentLayoutLimit) - 1);
}

void CMarlo_UtilityDlg::LoadUserSettings() {
    if (Options.SettingsPath.empty())
        return;
    // RecentLayouts is used below without a check, so CreateRecentLayoutsMenu must have run first.
    const UserSettings kept = marlo::LoadUserSettings(Options.SettingsPath);
    LayoutFolder = kept.LayoutFolder;
    Mouse.SnapToKeys = kept.SnapToKeys;
    RefreshActions();  // the menu was built before: its tick follows the kept setting
    // Added oldest first, so the newest ends on top.
    for (auto file = kept.RecentLayouts.rbegin(); file != kept.RecentLayouts.rend(); ++file)
        RecentLayouts->AddFileToHistory(wxString::FromUTF8(*file));
    if (kept.WindowPlace) {
        const int index = wxDisplay::GetFromWindow(this);
        // A window on no display is measured against display 0.
        const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
        const wxRect area = display.GetClientArea();
        const wxSize start = GetSize();
        // wxRect's right and bottom are its last pixel, so one is added to get an edge just past
        // the area. An area 1920 wide from left 0 gives 0 to 1920.
        if (const std::optional<WindowBox> place = KeptPlaceThatFits(
                *kept.WindowPlace,
                Rect{area.GetLeft(), area.GetTop(), area.GetRight() + 1, area.GetBottom() + 1},
                start.GetWidth(), start.GetHeight())) {
            SetSize(place->X, place->Y, place->Width, place->Height);
            KeptPlaceRestored = true;
            FollowClientSize();
        }
    }
}

void CMarlo_UtilityDlg::SaveUserSettings(bool withWindowPlace) {
    if (Options.SettingsPath.empty())
        return;
    // The file is read first so that a save without the window's place keeps the place last
    // written, since the save rewrites the whole file from these values.
    UserSettings settings = marlo::LoadUserSettings(Options.SettingsPath);
    if (withWindowPlace) {
        const wxRect frame = GetRect();
        settings.WindowPlace = WindowBox{frame.x, frame.y, frame.width, frame.height};
    }
    settings.LayoutFolder = LayoutFolder;
    settings.SnapToKeys = Mouse.SnapToKeys;
    // The history's order is kept, newest at index 0, which is the order LoadUserSettings expects.
    settings.RecentLayouts.clear();
    for (size_t i = 0; i < RecentLayouts->GetCount(); ++i)
        settings.RecentLayouts.push_back(RecentLayouts->GetHistoryFile(i).utf8_string());
    marlo::SaveUserSettings(Options.SettingsPath, settings);
}

void CMarlo_UtilityDlg::NoteRecentLayout(const std::string& path) {
    if (path.empty() || !RecentLayouts)
        return;
    RecentLayouts->AddFileToHistory(wxString::FromUTF8(path));
    // Saved at once, without the window's place, so the list is on disk before the window closes.
    SaveUserSettings(false);
}

void CMarlo_UtilityDlg::OpenRecentLayout(int index) {
    if (!RecentLayouts || index < 0 || static_cast<size_t>(index) >= RecentLayouts->GetCount())
        return;
    const std::string path =
        RecentLayouts->GetHistoryFile(static_cast<size_t>(index)).utf8_string();
    std::error_code error;
    // An error while checking the path counts as missing.
    if (!std::filesystem::exists(path, error)) {
        // Gone: Open says so in the log, and the list forgets it.
        RecentLayouts->RemoveFileFromHistory(static_cast<size_t>(index));
        SaveUserSettings(false);
    }
    // The path was copied before the removal above, so it still names the chosen entry.
    OpenLayout(path);
}

}  // namespace marlo
