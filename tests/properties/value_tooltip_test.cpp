/*
 * Checks ValueTooltip, which returns the full text when a cell cuts it and an empty string
 * otherwise. The text is TextWidth wide, starts TextStart into a cell CellWidth wide, and a 4 +
 * 194 text fits a 200 cell while 4 + 195 does not. Empty text gets no tip, and an INT_MAX start
 * still counts as cut.
 */
#include "properties/value_tooltip.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace marlo {
namespace {

TEST(ValueTooltip, FullTextOnlyWhenTheCellCutsIt) {
    const std::string path = "/pictures/legend sheets/bg.png";
    struct Case {
        const char* Name;
        std::string Text;
        int TextWidth, TextStart, CellWidth;
        std::string Tip;
    };
    const Case cases[] = {
        {"fits with room to spare", path, 100, 4, 200, ""},
        {"fits to the margin", path, 194, 4, 200, ""},
        {"one pixel into the margin", path, 195, 4, 200, path},
        {"cut because a colour swatch comes first", "Light Gray", 60, 28, 80, "Light Gray"},
        {"column squeezed to nothing", "5", 8, 4, 0, "5"},
        {"empty value", "", 0, 4, 0, ""},
        {"huge start does not wrap around", "x", 8, INT_MAX, 100, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ValueTooltip(c.Text, c.TextWidth, c.TextStart, c.CellWidth), c.Tip);
    }
}

}  // namespace
}  // namespace marlo
