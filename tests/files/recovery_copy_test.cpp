/*
 * Tests the recovery copy each window keeps. RecoveryCopy writes a layout file, with a lock file
 * beside it, into a folder taken from XDG_STATE_HOME or HOME. ClaimLeftRecoveryCopy later hands
 * out, newest first, a copy whose window has died, holding a claim so no second window is offered
 * it. A LeftRecoveryCopy is read for its layout, source file and write time, then discarded. The
 * source name goes in a trailer that ReadLayout ignores.
 */
#include "files/recovery_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "file_modes.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"
#include "model/geometry.h"
#include "temp_folder.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// One scale for every write and read here, so rectangles come back as written.
const Scale kUnit = ComputeScale(1150, 698);

TEST(RecoveryFolder, ComesFromXdgStateHomeWhenAbsoluteElseFromHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/var/state", "/home/ann", "/var/state/marlo-utility"},
        {"/var/state/", "/home/ann", "/var/state/marlo-utility"},
        {"state", "/home/ann", "/home/ann/.local/state/marlo-utility"},  // relative: ignored
        {"", "/home/ann", "/home/ann/.local/state/marlo-utility"},
        {nullptr, "/home/ann/", "/home/ann/.local/state/marlo-utility"},
        {nullptr, "ann", ""},
        {nullptr, nullptr, ""},
        {"/", nullptr, "/marlo-utility"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        // An absolute XDG_STATE_HOME is used with any trailing slash dropped. An unset, empty or
        // relative one falls back to HOME/.local/state. A relative or unset HOME then gives "",
        // meaning no folder.
        EXPECT_EQ(RecoveryFolderFor(c.xdg, c.home), c.folder);
    }
}

// A reset layout with slot 3 placed and labelled, so a copy read back can be told apart by
// table[2].Label.
KeyTable LayoutWithKey(const std::string& label) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[2], kUnit, 10, 10, 12, 8);
    table[2].Label = label;
    table.Selection.Clear();
    return table;
}

class RecoveryCopyTest : public ::testing::Test {
protected:
    // Two levels under the temp folder, so a test can block it by putting a file at state.
    std::string Folder() const { return (temp.Path() / "state" / "marlo-utility").string(); }

    // The files a window with this name leaves when it dies: its copy and an unlocked lock file.
    std::string LeaveCopy(const std::string& name, const std::string& label) {
        fs::create_directories(Folder());
        const std::string copy = Folder() + "/" + name + ".ckf";
        WriteFile(copy, WriteLayout(LayoutWithKey(label), KeyboardSettings{}));
        WriteFile(Folder() + "/" + name + ".lock", "");
        return copy;
    }

    // Reads at kUnit and returns slot 3's label, or "(unreadable)" when the copy fails to parse.
    std::string Label(const LeftRecoveryCopy& left) const {
        const LayoutReadResult read = left.Read(kUnit, KeyboardSettings{}).layout;
        return read.Ok ? read.table[2].Label : "(unreadable)";
    }

    TempFolder temp;
};

TEST_F(RecoveryCopyTest, WriteCreatesTheFolderAndAFileThatOpensAsTheLayout) {
    RecoveryCopy copy(Folder());
    // No file is named before the first Write.
    EXPECT_EQ(copy.Path(), "");
    KeyboardSettings settings;
    settings.TouchDelay = 7;
    ASSERT_TRUE(copy.Write(LayoutWithKey("Tea"), settings).Ok);
    ASSERT_EQ(copy.Path().rfind(Folder() + "/window-", 0), 0u) << copy.Path();
    EXPECT_EQ(ReadFile(copy.Path()), WriteLayout(LayoutWithKey("Tea"), settings));
    // Where the file system keeps modes, the folder must be open to its owner only.
    if (test::FilesHaveModes()) {
        EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    }

    // A second write replaces the first under the same name.
    const std::string path = copy.Path();
    ASSERT_TRUE(copy.Write(LayoutWithKey("Coffee"), settings).Ok);
    EXPECT_EQ(copy.Path(), path);
    EXPECT_EQ(ReadFile(path), WriteLayout(LayoutWithKey("Coffee"), settings));
}

TEST_F(RecoveryCopyTest, TwoWindowsWriteTwoCopiesAndNeitherIsOfferedWhileTheyRun) {
    RecoveryCopy first(Folder());
    RecoveryCopy second(Folder());
    ASSERT_TRUE(first.Write(LayoutWithKey("One"), {}).Ok);
    ASSERT_TRUE(second.Write(LayoutWithKey("Two"), {}).Ok);
    EXPECT_NE(first.Path(), second.Path());
    // Each live window holds its lock, so neither copy counts as left behind, and both stay on
    // disk.
    EXPECT_FALSE(ClaimLeftRecoveryCopy(Folder()).has_value());
    EXPECT_TRUE(fs::exists(first.Path()));
    EXPECT_TRUE(fs::exists(second.Path()));
}

TEST_F(RecoveryCopyTest, RemoveAfterSaveKeepsTheNameAndCloseLeavesNothing) {
    RecoveryCopy copy(Folder());
    ASSERT_TRUE(copy.Write(LayoutWithKey("Tea"), {}).Ok);
    const std::string path = copy.Path();
    // Remove deletes the copy as after a save, yet a later Write reuses the name; Close also
    // removes the lock file.
    copy.Remove();
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(copy.Write(LayoutWithKey("Tea"), {}).Ok);
    EXPECT_EQ(copy.Path(), path);
    copy.Close();
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(RecoveryCopyTest, CopyOfAWindowThatDiedIsClaimedOnceReadAndDiscarded) {
    const std::string path = LeaveCopy("window-4242-abcdef", "Tea");
    std::optional<LeftRecoveryCopy> left = ClaimLeftRecoveryCopy(Folder());
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->Path(), path);
    EXPECT_EQ(Label(*left), "Tea");
    // Claimed: a second window starting now is not offered it.
    EXPECT_FALSE(ClaimLeftRecoveryCopy(Folder()).has_value());
    // Discard deletes both the copy and its lock file.
    left->Discard();
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(RecoveryCopyTest, AnUnansweredClaimEndsAndTheCopyIsOfferedAgain) {
    LeaveCopy("window-4242-abcdef", "Tea");
    // Dropping the claimed copy unread ends the claim, so the next call finds the copy again.
    ClaimLeftRecoveryCopy(Folder()).reset();
    EXPECT_TRUE(ClaimLeftRecoveryCopy(Folder()).has_value());
}

TEST_F(RecoveryCopyTest, NewestLeftCopyIsClaimedFirstAndTheOthersLater) {
    const std::string older = LeaveCopy("window-1-aaaaaa", "Old");
    LeaveCopy("window-2-bbbbbb", "New");
    // Moving the older file back an hour makes the order rest on modification time.
    fs::last_write_time(older, fs::last_write_time(older) - std::chrono::hours(1));
    std::optional<LeftRecoveryCopy> first = ClaimLeftRecoveryCopy(Folder());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(Label(*first), "New");
    std::optional<LeftRecoveryCopy> second = ClaimLeftRecoveryCopy(Folder());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(Label(*second), "Old");
}

TEST_F(RecoveryCopyTest, LoneLockFilesOfDeadWindowsGoAndOtherFilesStay) {
    fs::create_directories(Folder());
    WriteFile(Folder() + "/window-7-cccccc.lock", "");
    WriteFile(Folder() + "/notes.ckf", "[Setting2]\r\n");
    RecoveryCopy live(Folder());
    ASSERT_TRUE(live.Write(LayoutWithKey("Tea"), {}).Ok);
    live.Remove();  // a live window that saved: only its lock file is left
    // The dead window's lone lock is removed during the claim. notes.ckf is not a window file and
    // stays, as does the live window's lock, so two entries remain.
    EXPECT_FALSE(ClaimLeftRecoveryCopy(Folder()).has_value());
    EXPECT_FALSE(fs::exists(Folder() + "/window-7-cccccc.lock"));
    EXPECT_TRUE(fs::exists(Folder() + "/notes.ckf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
}

TEST_F(RecoveryCopyTest, CopyWithoutItsLockFileIsStillClaimed) {
    const std::string path = LeaveCopy("window-9-dddddd", "Tea");
    fs::remove(Folder() + "/window-9-dddddd.lock");
    // A copy with no lock file still counts as left; once claimed it is not offered again.
    std::optional<LeftRecoveryCopy> left = ClaimLeftRecoveryCopy(Folder());
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->Path(), path);
    EXPECT_FALSE(ClaimLeftRecoveryCopy(Folder()).has_value());
}

TEST_F(RecoveryCopyTest, MissingFolderOffersNothingAndAnUnusableOneFailsTheWrite) {
    EXPECT_FALSE(ClaimLeftRecoveryCopy(Folder()).has_value());
    EXPECT_FALSE(ClaimLeftRecoveryCopy("").has_value());

    // A regular file where the state folder belongs makes creating the folder fail, so Write fails
    // with a reason; an empty folder path fails too.
    WriteFile((temp.Path() / "state").string(), "a file where the folder should be");
    RecoveryCopy blocked(Folder());
    const FileWriteResult result = blocked.Write(LayoutWithKey("Tea"), {});
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Reason, "");
    EXPECT_FALSE(RecoveryCopy("").Write(LayoutWithKey("Tea"), {}).Ok);
}

TEST_F(RecoveryCopyTest, DamagedCopyReadsAsAFailureNotACrash) {
    const std::string path = LeaveCopy("window-5-eeeeee", "Tea");
    WriteFile(path, "not a layout");
    std::optional<LeftRecoveryCopy> left = ClaimLeftRecoveryCopy(Folder());
    ASSERT_TRUE(left.has_value());
    // The claim succeeds on a damaged file; only Read reports the failure, through layout.Ok.
    EXPECT_FALSE(left->Read(kUnit, {}).layout.Ok);
}

// The copy remembers which file the work belongs to and still opens as the plain layout.
TEST_F(RecoveryCopyTest, CopyNamesItsSourceFileAndStaysALayoutFile) {
    // Blanks, UTF-8, a % sign, a CR LF and the empty name of a never-saved layout must all come
    // back unchanged.
    const std::string sources[] = {
        "/home/ann/till.ckf",
        "/home/ann/Kasse 2/Caf\xC3\xA9 \xE2\x82\xAC.ckf",  // blanks and UTF-8
        "/tmp/odd%name\r\nwith a line break.ckf",
        "",  // a layout never saved
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        // Held in an optional so reset() can end the window inside the loop.
        std::optional<RecoveryCopy> copy(std::in_place, Folder());
        ASSERT_TRUE(copy->Write(LayoutWithKey("Tea"), {}, source).Ok);
        const std::string bytes = ReadFile(copy->Path());
        const std::string layout = WriteLayout(LayoutWithKey("Tea"), {});
        // The layout comes first and unchanged, with the source after it. ReadLayout gives the
        // same table with or without that trailer.
        EXPECT_EQ(bytes.rfind(layout, 0), 0u);
        const LayoutReadResult asLayout = ReadLayout(bytes, kUnit, {});
        ASSERT_TRUE(asLayout.Ok) << asLayout.Reason;
        EXPECT_EQ(asLayout.table, ReadLayout(layout, kUnit, {}).table);
        EXPECT_EQ(RecoveredSourceFile(bytes), source);

        // Turned to the system clock so writtenAt can be compared as whole seconds since the
        // epoch.
        const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(copy->Path()));
        copy.reset();  // the window dies: its lock goes, the files stay
        std::optional<LeftRecoveryCopy> left = ClaimLeftRecoveryCopy(Folder());
        ASSERT_TRUE(left.has_value());
        const RecoveredWork work = left->Read(kUnit, {});
        EXPECT_TRUE(work.layout.Ok);
        EXPECT_EQ(work.sourceFile, source);
        EXPECT_EQ(work.writtenAt,
                  std::chrono::floor<std::chrono::seconds>(written).time_since_epoch().count());
        // Discarding empties the folder, so the next source's copy is the only one to claim.
        left->Discard();
    }
}

TEST_F(RecoveryCopyTest, ADamagedSourceLineNamesNoFile) {
    const std::string layout = WriteLayout(LayoutWithKey("Tea"), {});
    const struct {
        std::string trailer;
        std::string source;
    } cases[] = {
        {"[Recovery]\r\nSourceFile=/a/b.ckf\r\n", "/a/b.ckf"},
        {"[Recovery]\r\nSourceFile=/a/b%2", ""},       // cut short
        {"[Recovery]\r\nSourceFile=/a/%zzb\r\n", ""},  // not a hex pair
        {"[Recovery]\r\nSourceFile=/a/%00b\r\n", ""},  // a NUL
        {"[Recovery]\r\nSource=/a/b.ckf\r\n", ""},
        {"[Recovery]\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trailer);
        // Only a complete SourceFile line under [Recovery] yields a name. Each % must be followed
        // by a hex pair other than 00. A missing line end, another key or no section give "".
        EXPECT_EQ(RecoveredSourceFile(layout + c.trailer), c.source);
    }
    // A label cannot pose as the section: every key line starts with its key's name.
    KeyTable table = LayoutWithKey("[Recovery]");
    // A key label shaped like the SourceFile line is not read as one either.
    table[3].Label = "SourceFile=/etc/passwd";
    EXPECT_EQ(RecoveredSourceFile(WriteLayout(table, {})), "");
}

}  // namespace
}  // namespace marlo
