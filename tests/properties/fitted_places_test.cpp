#include "properties/fitted_places.h"

#include <gtest/gtest.h>

#include <vector>

namespace marlo {
namespace {

// Three buttons in a row above a label, as a dialog lays them out.
//   [A 0..40] gap 10 [B 50..90] gap 10 [C 100..140]      (rows 0..20)
//   [label 0..140]                                       (rows 30..40)
std::vector<FixedPlace> Row() {
    return {{.Place = {0, 0, 40, 20}},
            {.Place = {50, 0, 90, 20}},
            {.Place = {100, 0, 140, 20}},
            {.Place = {0, 30, 140, 40}}};
}

TEST(FittedPlaces, ControlsWhoseTextsFitKeepTheirPlaces) {
    std::vector<FixedPlace> controls = Row();
    controls[1].NeededWidth = 30;  // less than its place: no change
    controls[3].NeededHeight = 10;
    const std::vector<Rect> fitted = FitPlacesToTexts(controls);
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(fitted[i], controls[i].Place) << i;
    EXPECT_EQ(AreaAroundFittedPlaces(controls, fitted, {150, 50}), (AreaSize{150, 50}));
}

TEST(FittedPlaces, AWiderControlPushesItsRowAndTheDialogGrows) {
    const struct {
        const char* name;
        size_t grows;
        int32_t neededWidth, neededHeight;
        std::vector<Rect> expected;
        AreaSize area;
    } cases[] = {
        {"first grows: the others move by as much",
         0,
         65,
         0,
         {{0, 0, 65, 20}, {75, 0, 115, 20}, {125, 0, 165, 20}, {0, 30, 140, 40}},
         {175, 50}},
        {"middle grows: the one before stays",
         1,
         45,
         0,
         {{0, 0, 40, 20}, {50, 0, 95, 20}, {105, 0, 145, 20}, {0, 30, 140, 40}},
         {155, 50}},
        {"taller: the label below moves down, the row stays",
         2,
         0,
         26,
         {{0, 0, 40, 20}, {50, 0, 90, 20}, {100, 0, 140, 26}, {0, 36, 140, 46}},
         {150, 56}},
    };
    for (const auto& c : cases) {
        std::vector<FixedPlace> controls = Row();
        controls[c.grows].NeededWidth = c.neededWidth;
        controls[c.grows].NeededHeight = c.neededHeight;
        const std::vector<Rect> fitted = FitPlacesToTexts(controls);
        EXPECT_EQ(fitted, c.expected) << c.name;
        EXPECT_EQ(AreaAroundFittedPlaces(controls, fitted, {150, 50}), c.area) << c.name;
    }
}

TEST(FittedPlaces, TheLargestPushWinsAndOnlyControlsInTheSameRowOrColumnMove) {
    //   [A 0..40]  [B 50..90]      (rows 0..20)
    //   [C 0..20]                  (rows 30..40)      [D 50..90] (rows 30..40)
    std::vector<FixedPlace> controls = {{.Place = {0, 0, 40, 20}, .NeededWidth = 60},
                                        {.Place = {50, 0, 90, 20}},
                                        {.Place = {0, 30, 20, 40}, .NeededWidth = 30},
                                        {.Place = {50, 30, 90, 40}},
                                        // right of both rows: pushed by the larger of the two
                                        {.Place = {100, 0, 120, 40}}};
    const std::vector<Rect> fitted = FitPlacesToTexts(controls);
    EXPECT_EQ(fitted[1], (Rect{70, 0, 110, 20}));
    EXPECT_EQ(fitted[3], (Rect{60, 30, 100, 40}));
    EXPECT_EQ(fitted[4], (Rect{120, 0, 140, 40}));
}

TEST(FittedPlaces, AControlKeepingItsRightEdgeNarrowsDownToItsLeastWidth) {
    // Buttons, then a log from 100 to 300 that may narrow to 150.
    const auto withButton = [](int32_t neededWidth) {
        return std::vector<FixedPlace>{
            {.Place = {0, 0, 40, 20}, .NeededWidth = neededWidth},
            {.Place = {100, 0, 300, 20}, .LeastWidth = 150},
        };
    };
    EXPECT_EQ(FitPlacesToTexts(withButton(0))[1], (Rect{100, 0, 300, 20}));
    EXPECT_EQ(FitPlacesToTexts(withButton(70))[1], (Rect{130, 0, 300, 20}));
    EXPECT_EQ(FitPlacesToTexts(withButton(90))[1], (Rect{150, 0, 300, 20}));
    // Beyond that it stays at its least width and sticks out.
    EXPECT_EQ(FitPlacesToTexts(withButton(120))[1], (Rect{180, 0, 330, 20}));
}

}  // namespace
}  // namespace marlo
