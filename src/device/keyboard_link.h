#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/hid_device.h"
#include "model/user_text.h"

namespace marlo {

inline constexpr uint16_t kKeyboardVendorId = 0x1018;
inline constexpr uint16_t kKeyboardProductId = 0x1008;
inline constexpr int32_t kKeyboardFeatureReportLength = 136;
inline constexpr int kProbedInterfaceCount = 50;

// Log texts, each logged as TrLine(text).
inline constexpr const char* kLogConnected = TrNoop("Keyboard is connected!");
// Translators: the space before the line's end is part of the text.
inline constexpr const char* kLogDisconnected = TrNoop("Keyboard is disconnected! ");
inline constexpr const char* kLogAccessDenied =
    TrNoop("Keyboard found, but access was denied: install the udev rule (see README)");

// What a connection check or device event found.
struct LinkResult {
    // Lines for the message log, in order; empty when the event ran no check.
    std::vector<std::string> LogLines{};
    // Whether the keyboard counts as connected afterwards, also when no check ran.
    bool Connected = false;
};

// Is this interface the keyboard? Vendor, product and feature report length must all match.
bool IsKeyboardInterface(const HidInterfaceInfo& info);

// The keyboard connection the main window owns: finds the keyboard among the first 50 HID
// interfaces (the last match wins), holds its open device and follows device changes.
//
//   KeyboardLink link(std::make_unique<SysfsHidBus>());
//   Apply(link.CheckKeyboardConnection());                    // at start-up
//   Apply(link.OnDeviceArrival()); Apply(link.OnDeviceRemoval());   // on any hidraw change
//   WriteToKeyboard(table, settings, link.KeyboardHandle(), SleepPause);
//   link.CloseKeyboard();                                     // when the window is destroyed
class KeyboardLink {
public:
    explicit KeyboardLink(std::unique_ptr<HidBus> bus);

    // Probes positions 0..49, reopens the keyboard if found, and always logs the connection line
    // (plus the access line when a keyboard is present but this user may not open it).
    LinkResult CheckKeyboardConnection();

    // Any HID interface arrived: checks again only while disconnected.
    LinkResult OnDeviceArrival();
    // Any HID interface went away: checks again only while connected.
    LinkResult OnDeviceRemoval();

    void CloseKeyboard();

    bool KeyboardConnected() const { return connected_; }
    int32_t KeyboardInterfaceIndex() const { return interfaceIndex_; }
    // The open keyboard, or null. While connected it may be a device whose opening failed: every
    // transfer on it then fails at its first report.
    HidDevice* KeyboardHandle() const { return handle_.get(); }

    HidBus& Bus() { return *bus_; }

private:
    void OpenKeyboard();
    LinkResult CurrentState() const;

    std::unique_ptr<HidBus> bus_;
    bool connected_ = false;
    int32_t interfaceIndex_ = 0;
    std::unique_ptr<HidDevice> handle_;
};

}  // namespace marlo
