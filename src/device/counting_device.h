#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "device/hid_device.h"

namespace marlo {

// Passes every feature report call on to another device and counts them as they finish, so
// another thread can follow a transfer's progress while it runs.
//
//   CountingHidDevice counted(*device);
//   std::thread worker([&] { WriteToKeyboardChecked(..., &counted, ...); });
//   ... gauge.SetValue(counted.Calls()) ...
class CountingHidDevice : public HidDevice {
public:
    explicit CountingHidDevice(HidDevice& device) : device_(device) {}

    bool SetFeature(std::span<const uint8_t> report) override {
        const bool ok = device_.SetFeature(report);
        calls_.fetch_add(1, std::memory_order_relaxed);
        return ok;
    }
    bool GetFeature(std::span<uint8_t> report) override {
        const bool ok = device_.GetFeature(report);
        calls_.fetch_add(1, std::memory_order_relaxed);
        return ok;
    }

    // Calls finished so far, failed ones included.
    int Calls() const { return calls_.load(std::memory_order_relaxed); }

private:
    HidDevice& device_;
    std::atomic<int> calls_{0};
};

}  // namespace marlo
