#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/config_report.h"
#include "device/hid_device.h"
#include "device/transfer_result.h"

namespace marlo::testing {

// One thing a transfer did, in order: a feature call with its bytes, or a pause.
struct TransferEvent {
    enum Kind { Set, Get, Pause };
    Kind What = Set;
    std::vector<uint8_t> Bytes;  // Set: what was sent; Get: the buffer as it was handed in
    int Milliseconds = 0;

    bool operator==(const TransferEvent&) const = default;
};

// A device that records every call into a shared event list, answers GetFeature with the
// report it holds for buffer[2], and fails the call numbered FailAtCall (1-based).
class RecordingHidDevice : public HidDevice {
public:
    explicit RecordingHidDevice(std::vector<TransferEvent>& events) : events_(events) {}

    bool SetFeature(std::span<const uint8_t> report) override {
        events_.push_back({TransferEvent::Set, {report.begin(), report.end()}, 0});
        return ++calls_ != FailAtCall;
    }
    bool GetFeature(std::span<uint8_t> report) override {
        events_.push_back({TransferEvent::Get, {report.begin(), report.end()}, 0});
        if (++calls_ == FailAtCall)
            return false;
        const ConfigReport& answer = Answers[report[2] % kConfigReportCount];
        std::copy(answer.begin(), answer.end(), report.begin());
        return true;
    }

    int FailAtCall = 0;
    ConfigReports Answers{};

private:
    std::vector<TransferEvent>& events_;
    int calls_ = 0;
};

inline PauseFunction RecordPauses(std::vector<TransferEvent>& events) {
    return [&events](int ms) { events.push_back({TransferEvent::Pause, {}, ms}); };
}

// A bus over a fixed list; Open hands out recording devices and remembers which paths it opened.
class FakeHidBus : public HidBus {
public:
    std::vector<HidInterfaceInfo> Enumerate() override {
        if (!NextEnumerations.empty()) {
            Interfaces = NextEnumerations.front();
            NextEnumerations.erase(NextEnumerations.begin());
        }
        return Interfaces;
    }
    std::unique_ptr<HidDevice> Open(const std::string& path) override {
        Opened.push_back(path);
        if (path == RefusePath)
            return nullptr;
        return std::make_unique<RecordingHidDevice>(Events);
    }

    std::vector<HidInterfaceInfo> Interfaces;
    // Lists that the next enumerations return in turn (then Interfaces stays at the last one), to
    // model devices changing between the probe and the opening.
    std::vector<std::vector<HidInterfaceInfo>> NextEnumerations;
    std::vector<std::string> Opened;
    std::string RefusePath;
    std::vector<TransferEvent> Events;
};

}  // namespace marlo::testing
