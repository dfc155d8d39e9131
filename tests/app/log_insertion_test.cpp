#include "app/log_insertion.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

TEST(LogInsertion, GoesInAtTheCaretOrOverTheSelection) {
    // Caret at the end: the message is appended.
    LogInsertion plan = PlanLogInsertion(10, 10, 10, "Hi\r\n");
    EXPECT_EQ(plan.From, 10u);
    EXPECT_EQ(plan.To, 10u);
    EXPECT_EQ(plan.Text, "Hi\r\n");
    EXPECT_EQ(plan.CaretAfter, 14u);

    // The user moved the caret: the message goes there.
    plan = PlanLogInsertion(10, 3, 3, "Hi\r\n");
    EXPECT_EQ(plan.From, 3u);
    EXPECT_EQ(plan.CaretAfter, 7u);

    // A selection, given in either order, is replaced.
    plan = PlanLogInsertion(10, 8, 2, "Hi\r\n");
    EXPECT_EQ(plan.From, 2u);
    EXPECT_EQ(plan.To, 8u);

    // Positions past the end are clamped to it.
    plan = PlanLogInsertion(10, 50, 70, "Hi\r\n");
    EXPECT_EQ(plan.From, 10u);
    EXPECT_EQ(plan.To, 10u);
}

TEST(LogInsertion, StopsAtTheLimit) {
    EXPECT_EQ(kLogCharacterLimit, 4'000'000u);

    // Exactly up to the limit is accepted.
    LogInsertion plan = PlanLogInsertion(kLogCharacterLimit - 4, kLogCharacterLimit - 4,
                                         kLogCharacterLimit - 4, "Hi\r\n");
    EXPECT_EQ(plan.Text, "Hi\r\n");

    // What would go past it is left out.
    plan = PlanLogInsertion(kLogCharacterLimit - 2, kLogCharacterLimit - 2, kLogCharacterLimit - 2,
                            "Hi\r\n");
    EXPECT_EQ(plan.Text, "Hi");
    plan = PlanLogInsertion(kLogCharacterLimit, 0, 0, "Hi\r\n");
    EXPECT_EQ(plan.Text, "");

    // A replaced selection makes room.
    plan = PlanLogInsertion(kLogCharacterLimit, 0, 4, "Hi\r\n");
    EXPECT_EQ(plan.Text, "Hi\r\n");

    // Characters, not bytes, count; a character is never split.
    plan = PlanLogInsertion(8, 8, 8, "\xC3\xA9t\xC3\xA9", 10);
    EXPECT_EQ(plan.Text, "\xC3\xA9t");
    EXPECT_EQ(plan.CaretAfter, 10u);
}

}  // namespace
}  // namespace marlo
