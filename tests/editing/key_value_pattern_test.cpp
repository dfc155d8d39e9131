/*
 * Tests the runs of key values a start value opens and how AssignKeyValuesCommand gives them to
 * keys. PatternValues returns nothing for a start outside the F-key, letter, digit and
 * bracketed-digit runs. Otherwise it returns the values from the start to the end of its run,
 * followed by whole passes with Shift, Ctrl and Ctrl+Shift added when the wrap asks for them.
 * ReadingOrder sorts keys into rows and each row left to right. The command gives values in that
 * order, passing over values other placed keys send, and changes nothing when the run is too short
 * or no slot holds a placed key.
 */
#include "editing/key_value_pattern.h"

#include <gtest/gtest.h>

#include "editing/reading_order.h"
#include "model/geometry.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

// Converts values to their display text so cases compare names instead of codes.
std::vector<std::string> Names(const std::vector<KeyValue>& values) {
    std::vector<std::string> names;
    for (const KeyValue value : values)
        names.push_back(KeyValueText(value));
    return names;
}

// Only texts that parse are passed here, so Value is taken without a check.
KeyValue Parsed(const char* text) {
    return *ParseKeyValueText(text).Value;
}

TEST(KeyValuePattern, RunsAndTheirWrap) {
    // With the wrap, each added pass covers the whole run from F1. F11 gives F11 and F12, then
    // three passes of twelve: 2 + 36 = 38 values, and index 12 is Shift+F11. Bracketed digits run
    // from (5) to (0), giving six values.
    const struct {
        const char* start;
        PatternWrap wrap;
        size_t count;
        const char* first;
        const char* thirteenth;  // nullptr: fewer values
        const char* last;
    } cases[] = {
        {"F1", PatternWrap::Stop, 12, "F1", nullptr, "F12"},
        {"F1", PatternWrap::ShiftCtrlCtrlShift, 48, "F1", "Shift+F1", "Shift+Ctrl+F12"},
        {"F11", PatternWrap::ShiftCtrlCtrlShift, 38, "F11", "Shift+F11", "Shift+Ctrl+F12"},
        // The start's own Ctrl makes the Ctrl passes repeat the others: they add nothing.
        {"Ctrl+F1", PatternWrap::ShiftCtrlCtrlShift, 24, "Ctrl+F1", "Shift+Ctrl+F1",
         "Shift+Ctrl+F12"},
        {"Ctrl+Alt+a", PatternWrap::Stop, 26, "Alt+Ctrl+a", "Alt+Ctrl+m", "Alt+Ctrl+z"},
        {"1!", PatternWrap::Stop, 10, "1!", nullptr, "0)"},
        {"Alt+(5)", PatternWrap::Stop, 6, "Alt+(5)", nullptr, "Alt+(0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const auto values = PatternValues({Parsed(c.start), c.wrap});
        ASSERT_TRUE(values);
        const std::vector<std::string> names = Names(*values);
        ASSERT_EQ(names.size(), c.count);
        EXPECT_EQ(names.front(), c.first);
        if (c.thirteenth) {
            EXPECT_EQ(names[12], c.thirteenth);
        }
        EXPECT_EQ(names.back(), c.last);
    }
    // Enter and A open no run, so PatternValues is empty for both.
    EXPECT_FALSE(PatternValues({Parsed("Enter"), PatternWrap::Stop}));
    EXPECT_FALSE(PatternValues({Parsed("A"), PatternWrap::Stop}));
}

class AssignKeyValues : public ::testing::Test {
protected:
    void SetUp() override { ResetKeyTable(table, kUnit); }

    // Keys default to 10 x 10 mm, so a key's middle is 5 mm below its top.
    void Place(int slot, int x, int y, int w = 10, int h = 10) {
        SetKeyRect(table[slot], kUnit, x, y, w, h);
    }

    std::vector<std::string> ValuesOf(const std::vector<int>& slots) const {
        std::vector<std::string> names;
        for (const int slot : slots)
            names.push_back(table[slot].KeycodeName);
        return names;
    }

    KeyTable table;
};

// Rows top to bottom, each left to right; a key a millimetre out of line stays in its row.
TEST_F(AssignKeyValues, ReadingOrderGoesByRows) {
    Place(0, 40, 21);         // second row
    Place(1, 20, 1);          // first row, a millimetre low
    Place(2, 0, 20);          // second row
    Place(3, 40, 0);          // first row
    Place(4, 0, 0);           // first row
    Place(5, 20, 24, 10, 4);  // second row: its top is above the middle of slot 2
    EXPECT_EQ(ReadingOrder(table, {0, 1, 2, 3, 4, 5}), (std::vector<int>{4, 1, 3, 2, 5, 0}));
}

// The slots are given as 3, 2, 1, 0 but reading order is 0, 1, 2, 3. Slot 9 sends F2, so slot 0
// gets F1 and slot 1 skips to F3, which slot 2 held itself. Slots 2 and 3 then get F4 and F5, and
// the log names the first and last value given.
TEST_F(AssignKeyValues, ValuesGoInReadingOrderPassingOverOnesOtherKeysSend) {
    Place(0, 0, 0);
    Place(1, 20, 0);
    Place(2, 0, 20);
    Place(3, 20, 20);
    Place(9, 100, 40);  // not given a value: keeps F2
    SetKeyValue(table[9], Parsed("F2"));
    Place(10, 120, 40);  // the keyboard types "A" as Shift+a
    SetKeyValue(table[10], Parsed("A"));
    SetKeyValue(table[2], Parsed("F3"));  // its own old value does not block anything

    const CommandResult result =
        AssignKeyValuesCommand(table, {3, 2, 1, 0}, {Parsed("F1"), PatternWrap::Stop});
    EXPECT_EQ(ValuesOf({0, 1, 2, 3}), (std::vector<std::string>{"F1", "F3", "F4", "F5"}));
    EXPECT_EQ(table[9].KeycodeName, "F2");
    EXPECT_TRUE(result.LayoutChanged);
    EXPECT_EQ(result.StepName, "Assign Key Values");
    EXPECT_EQ(result.LogLines,
              std::vector<std::string>{"Key values assigned to 4 keys: F1 to F5\r\n"});

    // Slot 10 sends A, the same as Shift+a, so the run starts at Shift+b.
    AssignKeyValuesCommand(table, {0, 1}, {Parsed("Shift+a"), PatternWrap::Stop});
    EXPECT_EQ(ValuesOf({0, 1}), (std::vector<std::string>{"Shift+b", "Shift+c"}));
}

// Slots 0 to 13 are placed in one row, and the placed slot 30 sends F1. In the first case F1 is
// taken, which leaves 11 of the 12 F-keys for 12 keys. Slots 40 and 41 are free, so the third case
// has no key to give a value.
TEST_F(AssignKeyValues, RefusalsChangeNothing) {
    for (int slot = 0; slot < 14; ++slot)
        Place(slot, slot * 12, 0);
    SetKeyValue(table[20 - 1], Parsed("F12"));  // a free slot's value blocks nothing
    Place(30, 0, 40);
    SetKeyValue(table[30], Parsed("F1"));
    const KeyTable before = table;
    const struct {
        std::vector<int> slots;
        const char* start;
        const char* log;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         "F1",
         "Assign Key Values: from F1 the pattern has 11 values no other key sends, for 12 keys; "
         "nothing was changed\r\n"},
        {{0},
         "Enter",
         "Assign Key Values: start at a key of F1 to F12, a to z, 1 to 0 or (1) to (0), not "
         "Enter; nothing was changed\r\n"},
        {{40, 41}, "F1", "Assign Key Values: no key to give a value; nothing was changed\r\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result =
            AssignKeyValuesCommand(table, c.slots, {Parsed(c.start), PatternWrap::Stop});
        EXPECT_EQ(result.LogLines, std::vector<std::string>{c.log});
        EXPECT_FALSE(result.LayoutChanged);
        // A refusal leaves every key and the selection as they were, not just the keys named.
        EXPECT_EQ(table, before);
    }
    // With the wrap there are values enough.
    AssignKeyValuesCommand(table, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                           {Parsed("F1"), PatternWrap::ShiftCtrlCtrlShift});
    EXPECT_EQ(table[0].KeycodeName, "F2");
    EXPECT_EQ(table[10].KeycodeName, "F12");
    EXPECT_EQ(table[11].KeycodeName, "Shift+F1");
    EXPECT_EQ(table[13].KeycodeName, "Shift+F3");
}

}  // namespace
}  // namespace marlo
