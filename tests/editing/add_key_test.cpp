#include <gtest/gtest.h>

#include "editing/add_key.h"
#include "model/geometry.h"

namespace marlo {
namespace {

TEST(AddKey, ArmsPlacementBelowSixtyAndRefusesAtSixty) {
    const Scale scale = ComputeScale(1150, 698);
    KeyTable table;
    ResetKeyTable(table, scale);
    EXPECT_EQ(OnAddKey(table), AddKeyDecision::ArmPlacement);
    for (int slot = 0; slot < 59; ++slot)
        SetKeyRect(table[slot], scale, slot, 0, 1, 1);
    // A key of width 0 in the last slot does not count as used.
    SetKeyRect(table[59], scale, 70, 0, 0, 5);
    EXPECT_EQ(OnAddKey(table), AddKeyDecision::ArmPlacement);
    SetKeyRect(table[59], scale, 70, 0, 1, 5);
    EXPECT_EQ(OnAddKey(table), AddKeyDecision::KeyIsFull);
    EXPECT_STREQ(kKeyIsFullMessage, "Key is full!");
}

}  // namespace
}  // namespace marlo
