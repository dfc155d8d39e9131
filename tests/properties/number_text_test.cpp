/*
 * Checks ParseLeadingInteger and FormatNumber. ParseLeadingInteger skips leading blanks, reads an
 * optional sign and digits, and stops at the first other character. It gives 0 when no digit
 * follows the sign, so "- 3" is 0, and it clamps to the int32 range instead of overflowing.
 * FormatNumber writes plain decimal.
 */
#include <gtest/gtest.h>

#include "model/leading_number.h"
#include "properties/number_text.h"

namespace marlo {
namespace {

TEST(LeadingNumber, FollowsTheRowTextRules) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"7", 7},
        {"007", 7},
        {"12ab", 12},
        {"5mm", 5},
        {"  \t42", 42},
        {"+9", 9},
        {"-3", -3},
        {"- 3", 0},
        {"1 2", 1},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483648", -2147483648},
        {"-2147483649", -2147483648},
        {"-99999999999999999999999", -2147483648},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(FormatNumber, IsPlainDecimal) {
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(-12), "-12");
    EXPECT_EQ(FormatNumber(2147483647), "2147483647");
}

}  // namespace
}  // namespace marlo
