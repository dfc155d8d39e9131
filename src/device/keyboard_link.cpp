#include "device/keyboard_link.h"

#include <algorithm>

namespace marlo {
namespace {

// Stands for a keyboard that was found but could not be opened: the link still counts it as
// connected, and every transfer fails at its first report.
class UnopenedHidDevice : public HidDevice {
public:
    bool SetFeature(std::span<const uint8_t>) override { return false; }
    bool GetFeature(std::span<uint8_t>) override { return false; }
};

bool HasKeyboardIds(const HidInterfaceInfo& info) {
    return info.VendorId == kKeyboardVendorId && info.ProductId == kKeyboardProductId;
}

}  // namespace

bool IsKeyboardInterface(const HidInterfaceInfo& info) {
    return HasKeyboardIds(info) && info.FeatureReportByteLength == kKeyboardFeatureReportLength;
}

KeyboardLink::KeyboardLink(std::unique_ptr<HidBus> bus) : bus_(std::move(bus)) {}

LinkResult KeyboardLink::CheckKeyboardConnection() {
    connected_ = false;
    bool accessDenied = false;
    const std::vector<HidInterfaceInfo> interfaces = bus_->Enumerate();
    const int probed = std::min<int>(kProbedInterfaceCount, static_cast<int>(interfaces.size()));
    // Every position is examined; a later match overwrites an earlier one.
    for (int i = 0; i < probed; ++i) {
        const HidInterfaceInfo& info = interfaces[static_cast<size_t>(i)];
        if (info.Access == OpenAccess::Denied && HasKeyboardIds(info))
            accessDenied = true;
        if (info.Access == OpenAccess::Openable && IsKeyboardInterface(info)) {
            connected_ = true;
            interfaceIndex_ = i;
        }
    }

    handle_.reset();
    if (connected_)
        OpenKeyboard();

    LinkResult result = CurrentState();
    result.LogLines.push_back(TrLine(connected_ ? kLogConnected : kLogDisconnected));
    if (accessDenied)
        result.LogLines.push_back(TrLine(kLogAccessDenied));
    return result;
}

void KeyboardLink::OpenKeyboard() {
    const std::vector<HidInterfaceInfo> interfaces = bus_->Enumerate();
    if (interfaceIndex_ < 0 || interfaceIndex_ >= static_cast<int32_t>(interfaces.size()))
        return;
    const HidInterfaceInfo& info = interfaces[static_cast<size_t>(interfaceIndex_)];
    handle_.reset();
    handle_ = bus_->Open(info.Path);
    if (!handle_) {
        handle_ = std::make_unique<UnopenedHidDevice>();
        return;
    }
    // Something else took the position since the probe: hold nothing, transfers do nothing.
    if (!HasKeyboardIds(info))
        handle_.reset();
}

LinkResult KeyboardLink::OnDeviceArrival() {
    if (connected_)
        return CurrentState();
    return CheckKeyboardConnection();
}

LinkResult KeyboardLink::OnDeviceRemoval() {
    if (!connected_)
        return CurrentState();
    return CheckKeyboardConnection();
}

void KeyboardLink::CloseKeyboard() {
    handle_.reset();
}

LinkResult KeyboardLink::CurrentState() const {
    LinkResult result;
    result.Connected = connected_;
    return result;
}

}  // namespace marlo
