#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/system_devices.h"

namespace marlo {

// What changed between two sorted lists of interface paths: a removal when a path went, an
// arrival when one came (both, removal first, when one was swapped for another).
std::vector<DeviceChange> ChangesBetween(const std::vector<std::string>& before,
                                         const std::vector<std::string>& after);

// Follows arrivals and removals by listing the interfaces again every period on a thread of its
// own: no window or message loop is needed, and a keyboard is noticed within the period.
//
//   PollingMonitor monitor(HidInterfacePaths, std::chrono::seconds(1));
//   monitor.Start([](DeviceChange c) { ... });       // Stop() or destruction joins the thread
class PollingMonitor : public DeviceChangeMonitor {
public:
    using Lister = std::function<std::vector<std::string>()>;
    PollingMonitor(Lister list, std::chrono::milliseconds period);
    ~PollingMonitor() override;
    PollingMonitor(const PollingMonitor&) = delete;
    PollingMonitor& operator=(const PollingMonitor&) = delete;

    bool Start(Callback callback) override;
    void Stop() override;
    bool Running() const override { return thread_.joinable(); }

private:
    void Run(Callback callback, std::vector<std::string> known);

    Lister list_;
    std::chrono::milliseconds period_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace marlo
