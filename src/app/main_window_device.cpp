#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <ctime>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "device/checked_write.h"
#include "device/linux/keyboard_session.h"
#include "device/read_from_keyboard.h"
#include "device/write_to_keyboard.h"
#include "editing/device_commands.h"
#include "files/keyboard_backups.h"

namespace marlo {

// Opens the HID bus (or the simulated keyboard) and starts following hotplug events. udev calls
// back on its own thread; the event is carried over to the window's thread before it is handled.
void CMarlo_UtilityDlg::StartDeviceLink() {
    KeyboardSource source;
    if (!Options.SimulatedKeyboardPath.empty())
        source.SimulatedKeyboardFiles.push_back(Options.SimulatedKeyboardPath);
    source.SimulatedFaults = SimulatedFaultsFromEnvironment();
    KeyboardBus bus = OpenKeyboardBus(source);
    for (const std::string& warning : bus.Warnings)
        AppendLog(warning);
    Link = std::make_unique<KeyboardLink>(std::move(bus.Bus));
    if (Options.SimulatedKeyboardPath.empty()) {
        Monitor.Start(
            [this](DeviceChange change) { CallAfter([this, change] { OnDeviceChange(change); }); });
    }
}

void CMarlo_UtilityDlg::CheckKeyboardConnection() {
    ApplyLinkResult(Link->CheckKeyboardConnection());
}

void CMarlo_UtilityDlg::OnDeviceChange(DeviceChange change) {
    if (IsBeingDeleted() || !Link)
        return;
    ApplyLinkResult(change == DeviceChange::Arrival ? Link->OnDeviceArrival()
                                                    : Link->OnDeviceRemoval());
}

void CMarlo_UtilityDlg::ApplyLinkResult(const LinkResult& result) {
    KeyboardConnected = Link->KeyboardConnected();
    for (const std::string& line : result.LogLines)
        AppendLog(line);
    RefreshActions();  // the transfer buttons follow the connection
}

// Stops hotplug events and closes the keyboard's handle; the window is going away.
void CMarlo_UtilityDlg::CloseKeyboard() {
    Monitor.Stop();
    if (Link)
        Link->CloseKeyboard();
}

CommandResult CMarlo_UtilityDlg::ReadFromKeyboardCommand() {
    wxBusyCursor busy;
    return ReadCommandResult(
        ReadFromKeyboard(Keys, Keyboard, ViewScale, Link->KeyboardHandle(), SleepPause));
}

// Backed up before and read back after, so Success means the keyboard holds the layout.
CommandResult CMarlo_UtilityDlg::WriteToKeyboardCommand() {
    wxBusyCursor busy;
    const CheckedWriteResult written = WriteToKeyboardChecked(
        Keys, Keyboard, Link->KeyboardHandle(), SleepPause, ViewScale, CheckedWriteOptions{},
        [folder = DefaultBackupFolder()](const KeyTable& table, const KeyboardSettings& settings) {
            return SaveKeyboardBackup(folder, table, settings, std::time(nullptr));
        });
    return WriteCommandResult(TransferResult{written.LogLines, false});
}

// The Open dialog in the backup folder with the newest backup chosen; then the normal Open.
CommandResult CMarlo_UtilityDlg::RestoreKeyboardBackup() {
    if (!GuardUnsavedWork("opening another layout"))
        return {};
    const std::string folder = DefaultBackupFolder();
    const std::optional<std::string> newest = NewestBackup(folder);
    wxFileDialog dialog(this, wxEmptyString, wxString::FromUTF8(folder),
                        newest ? wxFileName(wxString::FromUTF8(*newest)).GetFullName() : "",
                        "(*.ckf)|*.ckf", wxFD_OPEN);
    return OpenLayoutCommand(dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string()
                                                           : std::string());
}

}  // namespace marlo
