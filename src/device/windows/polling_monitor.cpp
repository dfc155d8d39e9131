/*
 * Detects devices arriving and leaving by polling. Start takes a first listing on the caller's
 * thread and launches Run, which waits one period, lists again, reports the difference through
 * ChangesBetween and keeps the new list. Stop sets stopping_ under the mutex and notifies, so the
 * wait returns at once instead of at the end of the period, then joins. The destructor calls Stop,
 * so the thread never outlives the object.
 */
#include "device/windows/polling_monitor.h"

#include <algorithm>
#include <iterator>

namespace marlo {

std::vector<DeviceChange> ChangesBetween(const std::vector<std::string>& before,
                                         const std::vector<std::string>& after) {
    std::vector<std::string> gone;
    // set_difference only gives the right differences when both lists are sorted, as
    // HidInterfacePaths returns them.
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(gone));
    std::vector<std::string> came;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(came));
    std::vector<DeviceChange> changes;
    // There is one event per kind, however many paths changed: three new interfaces give a single
    // Arrival.
    if (!gone.empty())
        changes.push_back(DeviceChange::Removal);
    if (!came.empty())
        changes.push_back(DeviceChange::Arrival);
    return changes;
}

PollingMonitor::PollingMonitor(Lister list, std::chrono::milliseconds period)
    : list_(std::move(list)), period_(period) {}

PollingMonitor::~PollingMonitor() {
    Stop();
}

bool PollingMonitor::Start(Callback callback) {
    if (thread_.joinable() || !list_)
        return false;
    {
        std::lock_guard lock(mutex_);
        // Reset so that a monitor stopped earlier can be started again.
        stopping_ = false;
    }
    // The first list is taken here, so a change right after Start is not missed.
    thread_ = std::thread(&PollingMonitor::Run, this, std::move(callback), list_());
    return true;
}

void PollingMonitor::Stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PollingMonitor::Run(Callback callback, std::vector<std::string> known) {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // With a predicate, wait_for returns true only when stopping_ is set; a timeout with
            // stopping_ false goes on to list.
            if (wake_.wait_for(lock, period_, [this] { return stopping_; }))
                return;
        }
        // Listing and callbacks run outside the lock, so Stop can set the flag meanwhile and then
        // waits in join for this round to end.
        std::vector<std::string> present = list_();
        for (const DeviceChange change : ChangesBetween(known, present))
            callback(change);
        known = std::move(present);
    }
}

}  // namespace marlo
