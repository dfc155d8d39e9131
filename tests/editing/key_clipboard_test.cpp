/*
 * Tests for copying one key to clipboard text and pasting it back. KeyClipboardText turns a single
 * slot into text. PasteKey reads that text, puts the key in the first free slot two millimetres
 * right and down, and selects only that slot. Text that is not exactly one valid key gives NotAKey
 * and leaves the table equal to what it was. KeyIsFull is returned only when the text is a key and
 * no slot is free.
 */
#include "editing/key_clipboard.h"

#include <gtest/gtest.h>

#include "model/geometry.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

class KeyClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        SetKeyRect(table[0], kUnit, 10, 20, 15, 12);
        table[0].Label = "Tea";
        table[0].KeycodeName = "F1";
        table[0].Keycode = 0x3A;
        table.Selection = KeySelection::Only(0);
    }

    // The clipboard text of slot 0 with its rectangle replaced.
    std::string TextWithRect(int32_t x, int32_t y, int32_t width, int32_t height) {
        KeyTable other = table;
        SetKeyRect(other[0], kUnit, x, y, width, height);
        return KeyClipboardText(other, 0);
    }

    KeyTable table;
};

// Slot 0 at (10, 20) pastes into slot 1 at (12, 22). Index becomes 2, the number of the slot that
// received the key, not the copied key's own number. The selection moves off the source.
TEST_F(KeyClipboard, CopiedKeyPastesIntoTheFirstFreeSlotShiftedAndSelected) {
    const std::string text = KeyClipboardText(table, 0);
    const PasteResult result = PasteKey(table, text, kUnit);
    ASSERT_EQ(result.Outcome, PasteOutcome::Pasted);
    EXPECT_EQ(result.Slot, 1);
    EXPECT_EQ(table[1].Label, "Tea");
    EXPECT_EQ(table[1].Keycode, 0x3A);
    EXPECT_EQ(table[1].Index, 2);
    EXPECT_EQ(table[1].X, 12);
    EXPECT_EQ(table[1].Y, 22);
    EXPECT_EQ(table.Selection.Primary(), 1);
    EXPECT_FALSE(table.Selection.IsMarked(0));
}

TEST_F(KeyClipboard, KeyFromOffTheSurfaceIsBroughtOnto) {
    struct Case {
        int32_t x, y, width, height;
        int32_t expectX, expectY;
    };
    // A key at (500, 300) sized 10 by 9 is pulled back to 181 − 10 = 171 and 69 − 9 = 60. These
    // are the furthest positions at which it still fits the 181 by 69 surface. A key at (−10, −5)
    // ends at (2, 2).
    for (const Case& c : {Case{-10, -5, 10, 10, 2, 2}, Case{500, 300, 10, 9, 171, 60}}) {
        SCOPED_TRACE(c.x);
        KeyTable target = table;
        const PasteResult result =
            PasteKey(target, TextWithRect(c.x, c.y, c.width, c.height), kUnit);
        ASSERT_EQ(result.Outcome, PasteOutcome::Pasted);
        EXPECT_EQ(target[result.Slot].X, c.expectX);
        EXPECT_EQ(target[result.Slot].Y, c.expectY);
    }
}

TEST_F(KeyClipboard, AnythingElseChangesNothing) {
    const KeyTable before = table;
    // The cases are plain text, empty text, a whole layout document, a key of zero width (which
    // reads as a free slot), keys larger than the surface in either direction, and valid key text
    // with a trailing character.
    const std::string texts[] = {
        "Tea",
        "",
        "{\"settings\":{},\"keys\":[]}",
        TextWithRect(10, 10, 0, 5),   // a free slot: no key
        TextWithRect(0, 0, 182, 10),  // wider than the surface
        TextWithRect(0, 0, 10, 70),   // taller than the surface
        KeyClipboardText(table, 0) + "x",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PasteKey(table, text, kUnit).Outcome, PasteOutcome::NotAKey);
        // A refused paste must not touch even the selection.
        EXPECT_EQ(table, before);
    }
}

TEST_F(KeyClipboard, FullTableSaysKeyIsFullOnlyForAKey) {
    // Slots 1 and up are placed in rows of 18, ten millimetres apart, so every slot holds a key.
    for (int slot = 1; slot < kSlotCount; ++slot)
        SetKeyRect(table[slot], kUnit, slot % 18 * 10, slot / 18 * 10, 5, 5);
    const KeyTable full = table;
    EXPECT_EQ(PasteKey(table, KeyClipboardText(table, 0), kUnit).Outcome, PasteOutcome::KeyIsFull);
    // A full table still reports non-key text as NotAKey, so the full-table message appears only
    // when a key could have been pasted.
    EXPECT_EQ(PasteKey(table, "Tea", kUnit).Outcome, PasteOutcome::NotAKey);
    EXPECT_EQ(table, full);
}

}  // namespace
}  // namespace marlo
