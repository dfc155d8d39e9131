/*
 * Tests the helpers that write a whole file by replacing it and that read a whole file under a
 * size limit. Each test makes its own TempFolder and checks the returned Ok flag and Reason text.
 * It also checks the folder's Listing, so a temporary file left next to the target after a success
 * or a failure would show. SaveFileAtomically returns a FileWriteResult, WriteExportFile reports
 * through a reason string passed by reference, and ReadWholeFile returns a FileReadResult holding
 * the bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_io.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

TEST(SaveFileAtomically, CreatesAndReplacesLeavingNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.File("layout.ckf");
    ASSERT_TRUE(SaveFileAtomically(path, "first").Ok);
    EXPECT_EQ(ReadFile(path), "first");
    // Replacing a file that already exists must also succeed; if it does not, the Reason is
    // printed with the failure.
    const FileWriteResult second = SaveFileAtomically(path, "second, longer");
    ASSERT_TRUE(second.Ok) << second.Reason;
    EXPECT_EQ(ReadFile(path), "second, longer");
    // Listing puts a space after each entry, so this single name means the replacement left no
    // temporary file behind.
    EXPECT_EQ(folder.Listing(), "layout.ckf ");
}

// Exports are replaced the same way, only without waiting for the disk.
TEST(WriteExportFile, ReplacesWholeOrNotAtAll) {
    TempFolder folder;
    const std::string path = folder.File("sheet.bmp");
    std::string reason;
    ASSERT_TRUE(WriteExportFile(path, "first", reason)) << reason;
    ASSERT_TRUE(WriteExportFile(path, "second, longer", reason)) << reason;
    EXPECT_EQ(ReadFile(path), "second, longer");
    EXPECT_EQ(folder.Listing(), "sheet.bmp ");
    // The parent folder does not exist, so the write fails; the reason must name that folder, and
    // the earlier file at path keeps its content.
    EXPECT_FALSE(WriteExportFile(folder.File("no-folder/sheet.bmp"), "x", reason));
    EXPECT_NE(reason.find("no-folder"), std::string::npos) << reason;
    EXPECT_EQ(ReadFile(path), "second, longer");
}

TEST(SaveFileAtomically, FailuresNameTheProblemAndLeaveNothingBehind) {
    TempFolder folder;
    // Two folder levels are missing, and the failure reason must quote the part of the path that
    // could not be reached.
    const FileWriteResult missing = SaveFileAtomically(folder.File("no/such/layout.ckf"), "x");
    EXPECT_FALSE(missing.Ok);
    EXPECT_NE(missing.Reason.find("no/such"), std::string::npos) << missing.Reason;

    // A folder standing where the file should go cannot be replaced.
    std::filesystem::create_directory(folder.Path() / "taken.ckf");
    const FileWriteResult taken = SaveFileAtomically(folder.File("taken.ckf"), "x");
    EXPECT_FALSE(taken.Ok);
    // The folder is still a folder afterwards, and the listing below still shows it alone, so the
    // failed attempt left no temporary file.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken.ckf"));
    EXPECT_EQ(folder.Listing(), "taken.ckf ");

    // An empty path is refused rather than taken as a file name.
    EXPECT_FALSE(SaveFileAtomically("", "x").Ok);
}

TEST(ReadWholeFile, ReadsEverythingUpToTheLimit) {
    TempFolder folder;
    const std::string path = folder.File("data");
    // A zero byte near the start and 200000 bytes after it check that reading neither stops at a
    // NUL nor cuts a long content short.
    const std::string bytes = std::string("a\0b", 3) + std::string(200000, 'z');
    WriteFile(path, bytes);
    const FileReadResult whole = ReadWholeFile(path, bytes.size());
    ASSERT_TRUE(whole.Ok) << whole.Reason;
    EXPECT_EQ(whole.bytes, bytes);

    // A limit one byte below the size refuses the file and hands back no partial bytes; with the
    // call above passing exactly bytes.size(), this shows the limit is inclusive.
    const FileReadResult tooBig = ReadWholeFile(path, bytes.size() - 1);
    EXPECT_FALSE(tooBig.Ok);
    EXPECT_TRUE(tooBig.bytes.empty());
    EXPECT_NE(tooBig.Reason.find("larger than"), std::string::npos);
}

TEST(ReadWholeFile, MissingFileAndFolderFailClearly) {
    TempFolder folder;
    const FileReadResult missing = ReadWholeFile(folder.File("absent.ckf"), 100);
    EXPECT_FALSE(missing.Ok);
    EXPECT_NE(missing.Reason.find("absent.ckf"), std::string::npos);
    // A folder path is a read failure, not an empty file.
    EXPECT_FALSE(ReadWholeFile(folder.Path().string(), 100).Ok);
}

}  // namespace
}  // namespace marlo
