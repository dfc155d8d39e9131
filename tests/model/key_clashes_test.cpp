/*
 * Tests FindKeyClashes and KeyClashText: each group of used keys sending one value is reported
 * once, as a sentence naming the keys by Index. The fixture resets the table before every test,
 * and Place gives a slot a small key of its own plus a value.
 */
#include "model/key_clashes.h"

#include <gtest/gtest.h>

#include "model/geometry.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

class KeyClashes : public ::testing::Test {
protected:
    void SetUp() override { ResetKeyTable(table, kUnit); }

    void Place(int slot, KeyValue value) {
        // Keys sit 5 mm apart and are 4 mm wide, so the slots used here never overlap and only
        // their values matter.
        SetKeyRect(table[slot], kUnit, slot * 5 % 170, 0, 4, 4);
        SetKeyValue(table[slot], value);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const KeyClash& clash : FindKeyClashes(table))
            texts.push_back(KeyClashText(table, clash));
        return texts;
    }

    KeyTable table;
};

TEST_F(KeyClashes, EveryValueSentByMoreThanOneKeyIsReportedOnce) {
    Place(2, {kModCtrl, 0x3A});
    Place(8, {kModCtrl, 0x3A});
    Place(4, {0, 0x3E});
    Place(5, {0, 0x3E});
    Place(11, {0, 0x3E});
    Place(6, {kModShift, 0x3A});  // another value: no clash
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Key3 and Key9 both send Ctrl+F1",
                                                 "Key5, Key6 and Key12 all send F5"}));
}

TEST_F(KeyClashes, KeysWithoutACodeAndFreeSlotsDoNotClash) {
    Place(0, {});
    Place(1, {});
    Place(3, {kModCtrl, 0});  // modifiers alone send nothing either
    Place(7, {kModCtrl, 0});
    // Slot 20 gets a value but no rectangle, so it stays free and slot 21 has no partner to clash
    // with.
    SetKeyValue(table[20], {0, 0x3A});  // a free slot keeps a value nobody presses
    Place(21, {0, 0x3A});
    EXPECT_TRUE(Texts().empty());
}

// The keyboard types a capital letter as Shift with the letter.
TEST_F(KeyClashes, ACapitalLetterClashesWithShiftAndItsLetter) {
    Place(0, {0, 0x94});          // "A"
    Place(1, {kModShift, 0x04});  // Shift+a
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Key1 and Key2 both send Shift+a"}));
}

TEST_F(KeyClashes, KeysAreNamedByTheirIndex) {
    Place(0, {0, 0x3A});
    Place(1, {0, 0x3A});
    table[1].Index = 42;
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Key1 and Key42 both send F1"}));
}

}  // namespace
}  // namespace marlo
