/*
 * Tests PollingMonitor, which compares device path lists taken at a fixed period and reports
 * changes through a callback on its own thread. ChangesBetween reports at most one Removal and one
 * Arrival per comparison, with Removal first, whatever the number of paths that changed. Start
 * refuses a second start while running. Stop must wake the thread during its wait and not wait out
 * the period.
 */
#include "device/windows/polling_monitor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace marlo {
namespace {

using Paths = std::vector<std::string>;

TEST(PollingMonitor, ChangesBetweenTwoLists) {
    using enum DeviceChange;
    struct Case {
        const char* what;
        Paths before;
        Paths after;
        std::vector<DeviceChange> changes;
    };
    for (const Case& c : {
             Case{"nothing changed", {"a", "b"}, {"a", "b"}, {}},
             Case{"one came", {"a"}, {"a", "b"}, {Arrival}},
             Case{"one went", {"a", "b"}, {"b"}, {Removal}},
             Case{"one swapped for another", {"a", "b"}, {"a", "c"}, {Removal, Arrival}},
             Case{"the first ever", {}, {"a"}, {Arrival}},
             Case{"all gone", {"a", "b"}, {}, {Removal}},
         }) {
        // "all gone" loses two paths yet expects a single Removal, so the result says which kinds
        // of change happened, not how many.
        EXPECT_EQ(ChangesBetween(c.before, c.after), c.changes) << c.what;
    }
}

// A keyboard plugged in between two lists is reported once; Stop ends the thread at once rather
// than after the period.
TEST(PollingMonitor, ReportsAnArrivalAndStopsPromptly) {
    // The list function runs on the monitor's thread, so the test edits present only under this
    // mutex.
    std::mutex mutex;
    Paths present = {"a"};
    PollingMonitor monitor(
        [&] {
            std::lock_guard lock(mutex);
            return present;
        },
        std::chrono::milliseconds(10));
    std::atomic<int> arrivals{0};
    std::atomic<int> removals{0};
    ASSERT_TRUE(monitor.Start(
        [&](DeviceChange change) { (change == DeviceChange::Arrival ? arrivals : removals)++; }));
    EXPECT_FALSE(monitor.Start([](DeviceChange) {})) << "a running monitor does not start twice";
    {
        std::lock_guard lock(mutex);
        present = {"a", "kb"};
    }
    // The loop waits up to 1000 × 5 ms = 5 s for the arrival; the 50 ms after it gives the monitor
    // time to report a duplicate, which the check below would catch.
    for (int wait = 0; wait < 1000 && arrivals == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(removals, 0);

    PollingMonitor slow([] { return Paths{}; }, std::chrono::hours(1));
    ASSERT_TRUE(slow.Start([](DeviceChange) {}));
    slow.Stop();  // would hang for an hour if the wait were not woken
    EXPECT_FALSE(slow.Running());

    monitor.Stop();
    EXPECT_FALSE(monitor.Running());
}

}  // namespace
}  // namespace marlo
