#include <wx/button.h>

#include "app/main_window.h"

namespace marlo {

// Connection to the keyboard. Until the device link is wired no keyboard is ever found.
void CMarlo_UtilityDlg::StartDeviceLink() {}

void CMarlo_UtilityDlg::CheckKeyboardConnection() {
    KeyboardConnected = false;
    CloseKeyboard();
    AppendLog(KeyboardConnected ? "Keyboard is connected!\r\n" : "Keyboard is disconnected! \r\n");
    EnableTransferButtons(KeyboardConnected);
}

void CMarlo_UtilityDlg::OnDeviceArrival() {
    if (!KeyboardConnected)
        CheckKeyboardConnection();
}

void CMarlo_UtilityDlg::OnDeviceRemoval() {
    if (KeyboardConnected)
        CheckKeyboardConnection();
}

void CMarlo_UtilityDlg::EnableTransferButtons(bool enable) {
    ReadFromKeyboard->Enable(enable);
    WriteToKeyboard->Enable(enable);
}

void CMarlo_UtilityDlg::CloseKeyboard() {}

void CMarlo_UtilityDlg::OnReadFromKeyboard(wxCommandEvent&) {}

void CMarlo_UtilityDlg::OnWriteToKeyboard(wxCommandEvent&) {}

}  // namespace marlo
