/*
 * Tests the warning text for a label that holds characters no installed font draws. It is skipped
 * on machines that have a font for the first letter. Seven distinct letters, each written twice,
 * expect the first five to be listed once each, in order and separated by spaces, and the other
 * two to be counted as "(and 2 more)", so repeats add to neither the list nor the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/font_coverage.h"

namespace marlo {
namespace {

TEST(LabelFontWarning, NamesTheKeyAndTheFirstCharactersNoFontDraws) {
    // Adlam letters: few machines have a font for this script.
    const std::string letters[] = {"\xF0\x9E\xA4\x80", "\xF0\x9E\xA4\x81", "\xF0\x9E\xA4\x82",
                                   "\xF0\x9E\xA4\x83", "\xF0\x9E\xA4\x84", "\xF0\x9E\xA4\x85",
                                   "\xF0\x9E\xA4\x86"};
    if (CharactersNoFontDraws(letters[0], 1).Empty())
        GTEST_SKIP() << "a font for the Adlam script is installed; no character lacks a font here";
    // A label that every character can draw gives no warning at all.
    EXPECT_EQ(LabelFontWarning("Key7", "Cola"), std::nullopt);
    EXPECT_EQ(LabelFontWarning("Key7", "Tea " + letters[0]),
              "Key7 label has characters no installed font can draw: " + letters[0]);
    std::string all;
    for (const std::string& letter : letters)
        all += letter + letter;
    EXPECT_EQ(LabelFontWarning("Key12", all),
              "Key12 label has characters no installed font can draw: " + letters[0] + " " +
                  letters[1] + " " + letters[2] + " " + letters[3] + " " + letters[4] +
                  " (and 2 more)");
}

}  // namespace
}  // namespace marlo
