#include "app/button_label.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

// Seven pixels a character, as a stand-in for a font.
int SevenPerCharacter(const std::string& text) {
    return static_cast<int>(text.size()) * 7;
}

TEST(ButtonLabel, BreaksIntoTwoBalancedLinesOnlyWhenTheTextDoesNotFit) {
    const struct {
        const char* text;
        int available;
        const char* shown;
    } cases[] = {
        {"Read From Keyboard", 126, "Read From Keyboard"},  // exactly fits
        {"Read From Keyboard", 125, "Read From\nKeyboard"},
        {"Write To Keyboard", 100, "Write To\nKeyboard"},
        {"Add Key", 40, "Add\nKey"},
        {"Add Key", 10, "Add\nKey"},  // too narrow even so: the best there is
        {"Export", 10, "Export"},     // no blank to break at
        {"a b c d e f", 30, "a b c\nd e f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitButtonLabel(c.text, c.available, SevenPerCharacter), c.shown)
            << c.text << " in " << c.available;
}

}  // namespace
}  // namespace marlo
