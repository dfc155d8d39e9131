// Saving on Windows: the read-only attribute and names beyond the ANSI code page.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_io.h"
#include "temp_folder.h"

namespace marlo {
namespace {

TEST(SaveFileAtomically, ReadOnlyFileIsNotReplaced) {
    test::TempFolder folder;
    const std::string path = folder.File("ro.bmp");
    test::WriteFile(path, "old picture");
    // Removing owner write sets the file read-only, so the save must refuse it.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const FileWriteResult refused = SaveFileAtomically(path, "new picture");
    EXPECT_FALSE(refused.Ok);
    EXPECT_NE(refused.Reason.find("cannot write"), std::string::npos) << refused.Reason;
    EXPECT_NE(refused.Reason.find("ro.bmp"), std::string::npos) << refused.Reason;
    EXPECT_EQ(test::ReadFile(path), "old picture");
    // The refusal leaves no temporary file behind: the folder still holds only the original.
    EXPECT_EQ(folder.Listing(), "ro.bmp ");

    // Once write permission is back the same save replaces the file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(SaveFileAtomically(path, "new picture").Ok);
    EXPECT_EQ(test::ReadFile(path), "new picture");
}

// Paths are UTF-8 throughout the program; the file gets the name the user typed.
TEST(SaveFileAtomically, NamesAreUtf8) {
    test::TempFolder folder;
    // The UTF-8 bytes of the same name that the u8 literal at 762 spells out, so the check shows
    // that no code-page conversion changed it.
    const std::string name = "caf\xC3\xA9 \xE2\x98\x95 \xE6\x97\xA5.ckf";
    const std::string path = folder.Path().string() + "\\" + name;
    const FileWriteResult saved = SaveFileAtomically(path, "layout");
    ASSERT_TRUE(saved.Ok) << saved.Reason;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() /
                                        std::filesystem::path(u8"caf\u00E9 \u2615 \u65E5.ckf")));
    const FileReadResult read = ReadWholeFile(path, 100);
    ASSERT_TRUE(read.Ok) << read.Reason;
    EXPECT_EQ(read.bytes, "layout");
    // Replacing an existing file with such a name works too, not only creating one.
    ASSERT_TRUE(SaveFileAtomically(path, "replaced").Ok);
    EXPECT_EQ(ReadWholeFile(path, 100).bytes, "replaced");
}

}  // namespace
}  // namespace marlo
