/*
 * Builds key tables in millimetres and checks the problem texts CheckLayout gives, in order. A
 * slot's Index is slot + 1 unless set, so slot 0 reports Index 1, and Key numbers run one above
 * slots.
 */
#include <gtest/gtest.h>

#include "cli/layout_check.h"
#include "model/geometry.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

TEST(LayoutCheck, FindsEachKindOfProblem) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[0], kUnit, 10, 10, 20, 10);
    SetKeyRect(table[1], kUnit, 29, 10, 10, 10);   // overlaps slot 0 by 1 mm
    SetKeyRect(table[2], kUnit, 40, 10, 10, 10);   // touches slot 1 only
    SetKeyRect(table[3], kUnit, 175, 60, 10, 10);  // beyond the surface
    SetKeyRect(table[4], kUnit, 100, 40, 3, 10);   // too narrow
    SetKeyRect(table[5], kUnit, 120, 40, 10, 10);
    table[5].KeycodeName = "F1";
    table[5].Keycode = 0x3B;  // F2
    SetKeyRect(table[6], kUnit, 140, 40, 10, 10);
    table[6].KeycodeName = "Shift+Ctrl+F5";
    table[6].Modify = 0x03;
    table[6].Keycode = 0x3E;
    table[1].Index = 77;
    table[7].KeycodeName = "junk";  // a free slot is not checked
    SetKeyRect(table[8], kUnit, 160, 40, 10, 10);
    table[8].KeycodeName = "F2";
    table[8].Keycode = 0x3B;  // as slot 5 sends

    // Slot 6 raises nothing, since its name matches Modify 0x03 and Keycode 0x3E. The clash of
    // slots 5 and 8 is reported as Key6 and Key9 and worded with F2, not with slot 5's name F1.
    const std::vector<LayoutProblem> problems = CheckLayout(table);
    std::vector<std::string> texts;
    for (const LayoutProblem& p : problems)
        texts.push_back(p.text);
    const std::vector<std::string> expected = {
        "slot 0 (Index 1) overlaps slot 1 (Index 77)",
        "slot 3 (Index 4) lies beyond the 181 x 69 mm surface (X 175, Y 60, 10 x 10 mm)",
        "slot 4 (Index 5) is smaller than 4 mm (3 x 10 mm)",
        "slot 5 (Index 6) is named \"F1\" but its key value is Modify 0x00, Keycode 0x3B",
        "Key6 and Key9 both send F2",
    };
    EXPECT_EQ(texts, expected);
}

TEST(LayoutCheck, CleanLayoutHasNoProblems) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    // One key filling the whole 181 x 69 mm surface lies within it, and a name that is no key
    // combination raises no mismatch.
    SetKeyRect(table[0], kUnit, 0, 0, 181, 69);
    table[0].KeycodeName = "shortcut key";
    EXPECT_TRUE(CheckLayout(table).empty());
}

}  // namespace
}  // namespace marlo
