#include "device/linux/udev_monitor.h"

#include <gtest/gtest.h>
#include <libudev.h>

namespace marlo {
namespace {

// Whether this machine lets a process listen to udev's events at all (some containers have no
// netlink socket for it).
bool UdevReachable() {
    udev* context = udev_new();
    if (context == nullptr)
        return false;
    udev_monitor* probe = udev_monitor_new_from_netlink(context, "udev");
    const bool reachable = probe != nullptr && udev_monitor_enable_receiving(probe) >= 0;
    if (probe != nullptr)
        udev_monitor_unref(probe);
    udev_unref(context);
    return reachable;
}

// Where udev is reachable the monitor must start; either way Stop returns and leaves no thread.
TEST(UdevHidrawMonitor, StartsWhereUdevIsReachableAndStopsCleanly) {
    const bool reachable = UdevReachable();
    UdevHidrawMonitor monitor;
    EXPECT_EQ(monitor.Start([](DeviceChange) {}), reachable);
    EXPECT_EQ(monitor.Running(), reachable);
    EXPECT_FALSE(monitor.Start([](DeviceChange) {})) << "a running monitor does not start twice";
    monitor.Stop();
    EXPECT_FALSE(monitor.Running());
    monitor.Stop();
    if (reachable) {
        EXPECT_TRUE(monitor.Start([](DeviceChange) {})) << "a stopped monitor starts again";
        monitor.Stop();
    }
}

TEST(UdevHidrawMonitor, NeedsSomeoneToTell) {
    UdevHidrawMonitor monitor;
    EXPECT_FALSE(monitor.Start(nullptr));
    EXPECT_FALSE(monitor.Running());
}

TEST(UdevHidrawMonitor, OnlyAddAndRemoveAreFollowed) {
    EXPECT_EQ(DeviceChangeFromAction("add"), DeviceChange::Arrival);
    EXPECT_EQ(DeviceChangeFromAction("remove"), DeviceChange::Removal);
    for (const char* other : {"change", "bind", "unbind", "move", "online", ""})
        EXPECT_EQ(DeviceChangeFromAction(other), std::nullopt);
}

}  // namespace
}  // namespace marlo
