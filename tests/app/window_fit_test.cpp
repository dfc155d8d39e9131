/*
 * Checks the pure geometry that sizes and places the window, so no display is needed.
 * FitToWorkArea shrinks the start size to the work area and centres it, ShrinkFactor scales
 * controls to a narrower client area, and GrowthOfBand with GrowControl hand extra window size to
 * the band of grids and log. KeptPlaceThatFits and PlaceBesideOwner choose where a saved or owned
 * window goes. A Rect holds left, top, right and bottom, while a WindowBox holds x, y, width and
 * height.
 */
#include "app/window_fit.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

// Centring rounds down: (1920 - 1150) / 2 = 385 and (1080 - 749) / 2 = 165.5 give 385, 165. The
// off-origin area is 1280 x 1024, so x is 1920 + 65 = 1985 and y is 137.
TEST(WindowFit, ShrinksToTheWorkAreaAndCentres) {
    const struct {
        const char* name;
        Rect workArea;
        int32_t width, height;
        WindowBox expected;
    } cases[] = {
        {"fits: centred", {0, 0, 1920, 1080}, 1150, 749, {385, 165, 1150, 749}},
        {"1024 x 768: narrower, still whole height",
         {0, 0, 1024, 768},
         1150,
         749,
         {0, 9, 1024, 749}},
        {"1024 x 600 below a panel", {0, 27, 1024, 600}, 1150, 749, {0, 27, 1024, 573}},
        {"work area off the origin", {1920, 0, 3200, 1024}, 1150, 749, {1985, 137, 1150, 749}},
        {"empty work area", {0, 0, 0, 0}, 1150, 749, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitToWorkArea(c.workArea, c.width, c.height), c.expected) << c.name;
}

// The factor is client width over design width, capped at 1; a zero design width gives 1 and a
// zero client width gives 0.
TEST(WindowFit, ControlsShrinkOnlyWithTheClientArea) {
    EXPECT_EQ(ShrinkFactor(1150, 1150), 1.0);
    EXPECT_EQ(ShrinkFactor(1600, 1150), 1.0);
    EXPECT_DOUBLE_EQ(ShrinkFactor(1024, 1150), 1024.0 / 1150);
    EXPECT_EQ(ShrinkFactor(0, 1150), 0.0);
    EXPECT_EQ(ShrinkFactor(500, 0), 1.0);
}

TEST(WindowFit, ALargerWindowGivesTheBandsRoomToGridsAndLog) {
    const Scale start = ComputeScale(1150, 698);
    EXPECT_EQ(GrowthOfBand(1150, start, 1150, start), (BandGrowth{0, 0}));
    // 1.5 times the height: the canvas starts at 330 instead of 220.
    EXPECT_EQ(GrowthOfBand(1150, start, 1600, ComputeScale(1600, 1047)), (BandGrowth{450, 110}));
    // Smaller than the start (never allowed, but harmless): nothing shrinks here.
    EXPECT_EQ(GrowthOfBand(1150, start, 1000, ComputeScale(1000, 600)), (BandGrowth{0, 0}));

    // GrowControl moves the right edge by the band's first value and the bottom by its second:
    // 1136 + 450 = 1586 and 187 + 110 = 297.
    const Rect log{746, 16, 1136, 187};
    const BandGrowth band{450, 110};
    EXPECT_EQ(GrowControl(log, ControlGrowth::DownAndRight, band), (Rect{746, 16, 1586, 297}));
    EXPECT_EQ(GrowControl(log, ControlGrowth::Down, band), (Rect{746, 16, 1136, 297}));
    EXPECT_EQ(GrowControl(log, ControlGrowth::Fixed, band), log);
    EXPECT_EQ(GrowControl(log, ControlGrowth::DownAndRight, {}), log);
}

// The whole work area is 1920 x 1053, since its bottom is 27 + 1053 = 1080. In the last case the
// right edge lies past the int32 range, and the place must still be refused.
TEST(WindowFit, AKeptPlaceIsUsedOnlyWhenItFitsTheScreen) {
    const Rect work{0, 27, 1920, 1080};
    const struct {
        const char* name;
        WindowBox kept;
        bool used;
    } cases[] = {
        {"inside, larger than the start", {100, 60, 1400, 900}, true},
        {"the whole work area", {0, 27, 1920, 1053}, true},
        {"past the right edge (another monitor gone)", {1000, 60, 1400, 900}, false},
        {"above the work area", {100, 0, 1400, 900}, false},
        {"smaller than the start size", {100, 60, 1000, 700}, false},
        {"far off, sizes near the int32 limit", {2147483000, 60, 2147483000, 900}, false},
    };
    for (const auto& c : cases) {
        const std::optional<WindowBox> place = KeptPlaceThatFits(c.kept, work, 1150, 749);
        EXPECT_EQ(place.has_value(), c.used) << c.name;
        if (place) {
            EXPECT_EQ(*place, c.kept) << c.name;
        }
    }
}

// A 900 x 420 table beside a designer on a 1920 x 1080 screen with a 27-pixel panel on top.
TEST(WindowFit, AWindowBesideItsOwnerStaysOnTheScreen) {
    // The cases show the order of tries: right of the owner, then left, below, above, and else the
    // work area's bottom right corner. A place is slid to stay inside, as y 660 = 1080 - 420
    // shows.
    const Rect work{0, 27, 1920, 1080};
    const struct {
        const char* name;
        WindowBox owner;
        WindowBox placed;
    } cases[] = {
        {"room on the right", {100, 100, 800, 700}, {900, 100, 900, 420}},
        {"owner at the right edge: left of it", {1000, 100, 900, 700}, {100, 100, 900, 420}},
        {"owner near the bottom: slid up", {1000, 900, 900, 150}, {100, 660, 900, 420}},
        {"owner as wide as the screen: below", {0, 27, 1920, 500}, {0, 527, 900, 420}},
        {"no room at either side: below", {800, 27, 1120, 500}, {800, 527, 900, 420}},
        {"owner at the bottom, as wide: above", {0, 600, 1920, 480}, {0, 180, 900, 420}},
        {"owner filling the screen: over it, bottom right",
         {0, 27, 1920, 1053},
         {1020, 660, 900, 420}},
        {"owner off the screen to the right", {2500, 100, 800, 700}, {1020, 660, 900, 420}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBesideOwner(c.owner, 900, 420, work), c.placed) << c.name;

    // Larger than the work area: as large as it.
    EXPECT_EQ(PlaceBesideOwner({0, 0, 800, 600}, 1000, 700, Rect{0, 0, 800, 600}),
              (WindowBox{0, 0, 800, 600}));
}

}  // namespace
}  // namespace marlo
