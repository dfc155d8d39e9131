#include "properties/legend_font_size.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

TEST(LegendFontSize, PointsAreStoredAsWholePixelsAndShownAsStored) {
    const struct {
        double points;
        int32_t height;
        const char* shown;
    } cases[] = {
        {10.0, -13, "9.8"},  // 13.33 px: the row shows what is kept
        {12.0, -16, "12.0"}, {24.0, -32, "24.0"},
        {7.5, -10, "7.5"},   {8.3, -11, "8.2"},  // 8.25: the tie goes to the even digit
        {0.2, 0, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(LegendFontHeight(c.points), c.height);
        EXPECT_EQ(LegendFontSizeText(c.height), c.shown);
    }
    // A positive height is a cell height, read as the character height.
    EXPECT_EQ(LegendFontSizeText(16), "12.0");
    EXPECT_DOUBLE_EQ(LegendFontPoints(-13), 9.75);
}

}  // namespace
}  // namespace marlo
