#include "device/udev_monitor.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

// Udev may be unreachable (containers without netlink); either way Stop must return and leave no
// thread behind.
TEST(UdevHidrawMonitor, StartsAndStopsCleanly) {
    UdevHidrawMonitor monitor;
    const bool started = monitor.Start([](DeviceChange) {});
    EXPECT_EQ(monitor.Running(), started);
    EXPECT_FALSE(monitor.Start([](DeviceChange) {}));
    monitor.Stop();
    EXPECT_FALSE(monitor.Running());
    monitor.Stop();
}

TEST(UdevHidrawMonitor, OnlyAddAndRemoveAreFollowed) {
    EXPECT_EQ(DeviceChangeFromAction("add"), DeviceChange::Arrival);
    EXPECT_EQ(DeviceChangeFromAction("remove"), DeviceChange::Removal);
    for (const char* other : {"change", "bind", "unbind", "move", "online", ""})
        EXPECT_EQ(DeviceChangeFromAction(other), std::nullopt);
}

}  // namespace
}  // namespace marlo
