#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "device/checked_write.h"
#include "device/counting_device.h"
#include "device/keyboard_session.h"
#include "device/read_from_keyboard.h"
#include "device/write_to_keyboard.h"
#include "editing/device_commands.h"
#include "files/keyboard_backups.h"
#include "model/geometry.h"
#include "properties/wx_user_text.h"

namespace marlo {
namespace {

// How often the progress bar follows the transfer; also the most the window waits after it.
constexpr int kTransferPollMs = 15;

}  // namespace

// Opens the HID bus (or the simulated keyboard) and starts following hotplug events. The monitor
// calls back on its own thread; the event is carried over to the window's thread before it is
// handled.
void CMarlo_UtilityDlg::StartDeviceLink() {
    KeyboardSource source;
    if (!Options.SimulatedKeyboardPath.empty())
        source.SimulatedKeyboardFiles.push_back(Options.SimulatedKeyboardPath);
    source.SimulatedFaults = SimulatedFaultsFromEnvironment();
    KeyboardBus bus = OpenKeyboardBus(source, OpenSystemHidBus);
    for (const std::string& warning : bus.Warnings)
        AppendLog(warning);
    Link = std::make_unique<KeyboardLink>(std::move(bus.Bus));
    if (Options.SimulatedKeyboardPath.empty()) {
        Monitor->Start(
            [this](DeviceChange change) { CallAfter([this, change] { OnDeviceChange(change); }); });
    }
}

void CMarlo_UtilityDlg::CheckKeyboardConnection() {
    ApplyLinkResult(Link->CheckKeyboardConnection());
}

void CMarlo_UtilityDlg::OnDeviceChange(DeviceChange change) {
    if (IsBeingDeleted() || !Link)
        return;
    // Never during a transfer: the transfer's thread holds the keyboard's handle.
    if (TransferRunning) {
        DeferredDeviceChanges.push_back(change);
        return;
    }
    ApplyLinkResult(change == DeviceChange::Arrival ? Link->OnDeviceArrival()
                                                    : Link->OnDeviceRemoval());
}

void CMarlo_UtilityDlg::ApplyLinkResult(const LinkResult& result) {
    KeyboardConnected = result.Connected;
    CarryOut(LinkCommandResult(result));  // its refresh sets the transfer buttons
}

// Stops hotplug events and closes the keyboard's handle; the window is going away.
void CMarlo_UtilityDlg::CloseKeyboard() {
    Monitor->Stop();
    if (Link)
        Link->CloseKeyboard();
}

void CMarlo_UtilityDlg::RunTransfer(int expectedCalls,
                                    const std::function<void(HidDevice*)>& transfer) {
    HidDevice* device = Link->KeyboardHandle();
    if (device == nullptr) {
        transfer(nullptr);
        return;
    }
    CountingHidDevice counted(*device);
    TransferRunning = true;
    {
        wxBusyCursor busy;
        // Every window of the program takes no input until the transfer is over: no edit, no
        // second command. Painting goes on in the loop below.
        wxWindowDisabler noInput;
        TransferGauge->SetRange(std::max(expectedCalls, 1));
        TransferGauge->SetValue(0);
        TransferGauge->Show();
        std::atomic<bool> finished = false;
        wxGUIEventLoop loop;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            TransferGauge->SetValue(std::min(counted.Calls(), TransferGauge->GetRange()));
            if (finished && loop.IsRunning())
                loop.Exit();
        });
        std::optional<std::thread> worker;
        try {
            worker.emplace([&] {
                transfer(&counted);
                finished = true;
            });
        } catch (const std::system_error&) {
            // No thread to be had: the transfer runs here, the window waiting as it must.
            transfer(&counted);
            finished = true;
        }
        if (worker) {
            poll.Start(kTransferPollMs);
            loop.Run();
            poll.Stop();
            worker->join();
        }
        TransferGauge->Hide();
    }
    TransferRunning = false;
    // What arrived meanwhile, in its order.
    const std::vector<DeviceChange> changes = std::exchange(DeferredDeviceChanges, {});
    for (const DeviceChange change : changes)
        OnDeviceChange(change);
    if (std::exchange(CloseAfterTransfer, false))
        CallAfter([this] { Close(); });
}

CommandResult CMarlo_UtilityDlg::ReadFromKeyboardCommand() {
    wxBusyCursor busy;
    return ReadCommandResult(
        ReadFromKeyboard(Keys, Keyboard, ViewScale, Link->KeyboardHandle(), SleepPause));
}

// Backed up before and read back after, so Success means the keyboard holds the layout. The
// transfer takes its own copy of the layout, so painting reads nothing it writes.
CommandResult CMarlo_UtilityDlg::WriteToKeyboardCommand() {
    const CheckedWriteOptions options;
    const BackupSink backup = [folder = DefaultBackupFolder()](const KeyTable& table,
                                                               const KeyboardSettings& settings) {
        return SaveKeyboardBackup(folder, table, settings, std::time(nullptr));
    };
    const auto write = [&, keys = Keys, settings = Keyboard, scale = ViewScale](HidDevice* device) {
        return WriteToKeyboardChecked(keys, settings, device, SleepPause, scale, options, backup);
    };
    CheckedWriteResult written;
    if (KeysOverlap(Keys) || Link->KeyboardHandle() == nullptr) {
        // Refused before the keyboard is asked anything: no progress to show.
        written = write(Link->KeyboardHandle());
    } else {
        RunTransfer(CheckedWriteCalls(options),
                    [&](HidDevice* device) { written = write(device); });
    }
    return WriteCommandResult(written);
}

// The Open dialog in the backup folder with the newest backup chosen; then the normal Open.
CommandResult CMarlo_UtilityDlg::RestoreKeyboardBackup() {
    if (!GuardUnsavedWork(TrNoop("opening another layout")))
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
