#include "model/key_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace marlo {
namespace {

std::vector<int> Marked(const KeySelection& selection) {
    std::vector<int> marked;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (selection.IsMarked(slot))
            marked.push_back(slot);
    }
    return marked;
}

TEST(KeySelection, OnlyIsOneMarkedKeyOrNothing) {
    const KeySelection one = KeySelection::Only(9);
    EXPECT_EQ(one.Slots(), std::vector<int>{9});
    EXPECT_EQ(one.Primary(), 9);
    EXPECT_EQ(Marked(one), std::vector<int>{9});
    for (int outside : {-1, 60, 1000}) {
        const KeySelection none = KeySelection::Only(outside);
        EXPECT_TRUE(none.IsEmpty()) << outside;
        EXPECT_EQ(none.Primary(), -1) << outside;
        EXPECT_EQ(none, KeySelection{}) << outside;
    }
}

// The order of selection decides the primary key; a key selected again moves to the end.
TEST(KeySelection, TheLastSelectedKeyIsThePrimaryOne) {
    KeySelection selection;
    for (int slot : {3, 7, 12, 3})
        selection.Add(slot);
    EXPECT_EQ(selection.Slots(), (std::vector<int>{7, 12, 3}));
    EXPECT_EQ(selection.Primary(), 3);
    EXPECT_TRUE(selection.Contains(12));
    EXPECT_FALSE(selection.Contains(4));

    selection.Remove(3);
    EXPECT_EQ(selection.Primary(), 12);
    EXPECT_EQ(Marked(selection), (std::vector<int>{7, 12}));
    selection.Remove(40);  // not selected: nothing changes
    selection.Add(-1);
    EXPECT_EQ(selection.Slots(), (std::vector<int>{7, 12}));
    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(Marked(selection).empty());
}

// A key without its mark stays selected, and shows the mark again once it is selected again.
TEST(KeySelection, UnmarkedKeysStaySelected) {
    KeySelection selection = KeySelection::Only(5);
    selection.Unmark(5);
    EXPECT_EQ(selection.Primary(), 5);
    EXPECT_FALSE(selection.IsMarked(5));
    EXPECT_NE(selection, KeySelection::Only(5));
    selection.Add(5);
    EXPECT_EQ(selection, KeySelection::Only(5));
}

}  // namespace
}  // namespace marlo
