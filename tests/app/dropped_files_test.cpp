/*
 * Tests PickDroppedLayout: it opens the first dropped path ending in .ckf in any letter case. A
 * longer extension such as .ckf.bak, a bare ".ckf" name or an empty drop gives nothing.
 */
#include <gtest/gtest.h>

#include "app/dropped_files.h"

namespace marlo {
namespace {

TEST(DroppedFiles, OpensTheFirstLayoutFileAmongTheDropped) {
    using Paths = std::vector<std::string>;
    struct Case {
        Paths dropped;
        std::optional<std::string> opened;
    };
    const Case cases[] = {
        {{"/home/a/till7.ckf"}, "/home/a/till7.ckf"},
        {{"/home/a/logo.png", "/home/a/TILL.CKF", "/home/a/b.ckf"}, "/home/a/TILL.CKF"},
        {{"/home/a/notes.txt", "/home/a/till.ckf.bak"}, std::nullopt},
        {{"/home/a/.ckf"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickDroppedLayout(c.dropped), c.opened);
}

}  // namespace
}  // namespace marlo
