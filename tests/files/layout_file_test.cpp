/*
 * Tests saving and opening layout files. SaveLayoutFile writes a table and settings and returns a
 * LayoutSaveResult, and OpenLayoutFile reads a file back into a LayoutOpenResult against a Scale.
 * Each result carries Ok, a Reason and a fixed LogLine for the window, and an open also carries
 * the failing ErrorLine. A save with an empty path, as from a cancelled dialog, logs nothing,
 * while an open with one logs its failure line. SaveLogText joins the log line and the reason of a
 * refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/layout_file.h"
#include "files/layout_writer.h"
#include "layout_fixtures.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::EditedSettings;
using test::EditedTable;
using test::ReadFile;
using test::TempFolder;
using test::TestScale;
using test::WriteFile;

TEST(LayoutFile, SaveThenOpenRestoresTheLayout) {
    TempFolder folder;
    const std::string path = folder.File("shop.ckf");
    const LayoutSaveResult saved = SaveLayoutFile(path, EditedTable(), EditedSettings());
    ASSERT_TRUE(saved.Ok) << saved.Reason;
    EXPECT_EQ(saved.LogLine, "Save File Success!\r\n");
    // The saved bytes must equal the stored data file exactly, so any change to the written format
    // shows here.
    EXPECT_EQ(ReadFile(path), test::ReadDataFile("edited_layout.ckf"));

    const LayoutOpenResult opened = OpenLayoutFile(path, TestScale(), KeyboardSettings{});
    ASSERT_TRUE(opened.Ok) << opened.Reason;
    EXPECT_EQ(opened.LogLine, "Open File Success!\r\n");
    EXPECT_EQ(opened.Table, EditedTable());
    EXPECT_EQ(opened.Settings, EditedSettings());
}

TEST(LayoutFile, OpenFailuresLogTheFixedLineAndSayWhy) {
    TempFolder folder;
    const std::string broken = folder.File("broken.ckf");
    WriteFile(broken, "[Setting2]\r\nTouchDelay=3\r\nTouchSensitivity=\r\n");
    struct Case {
        const char* name;
        std::string path;
        int errorLine;
    };
    const Case cases[] = {
        {"cancelled dialog", "", 0},
        {"missing file", folder.File("absent.ckf"), 0},
        {"a folder", folder.Path().string(), 0},
        {"bad settings line", broken, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutOpenResult r = OpenLayoutFile(c.path, TestScale(), KeyboardSettings{});
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.LogLine, "Open File Fail!\r\n");
        EXPECT_EQ(r.ErrorLine, c.errorLine);
        EXPECT_FALSE(r.Reason.empty());
    }
}

TEST(LayoutFile, SaveThatCannotWriteLogsFailureAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.File("shop.ckf");
    WriteFile(path, "previous layout");
    KeyTable table = EditedTable();
    // A line break in a label cannot be stored. The save is refused, the reason names slot 5 as
    // Key6, and the old file keeps its content.
    table[5].Label = "two\nlines";
    const LayoutSaveResult unstorable = SaveLayoutFile(path, table, KeyboardSettings{});
    EXPECT_FALSE(unstorable.Ok);
    EXPECT_EQ(unstorable.LogLine, "Save File Fail!\r\n");
    EXPECT_NE(unstorable.Reason.find("Key6 Label"), std::string::npos);
    EXPECT_EQ(ReadFile(path), "previous layout");

    // A missing folder fails with the same log line.
    const LayoutSaveResult noFolder =
        SaveLayoutFile(folder.File("gone/shop.ckf"), EditedTable(), KeyboardSettings{});
    EXPECT_FALSE(noFolder.Ok);
    EXPECT_EQ(noFolder.LogLine, "Save File Fail!\r\n");
}

// The reader keeps a CR that is not followed by LF inside the text, so such a layout opens; it
// must save and open again unchanged.
TEST(LayoutFile, TextsWithLoneCarriageReturnsSaveAndOpenAgain) {
    TempFolder folder;
    const std::string path = folder.File("cr.ckf");
    // Lone CRs in the middle, at the start, at the end, doubled and on their own, one text for
    // each of slots 0 to 4.
    const std::string texts[] = {"a\rb", "\rstart", "end\r", "two\r\rin a row", "\r"};
    KeyTable table = EditedTable();
    for (size_t i = 0; i < std::size(texts); ++i)
        table[static_cast<int>(i)].Label = texts[i];
    table[6].Image = "/tmp/odd\rname.png";
    table[7].KeycodeName = "A\r";
    KeyboardSettings settings = EditedSettings();
    settings.BackgroundImage = "back\rground.png";

    const LayoutSaveResult saved = SaveLayoutFile(path, table, settings);
    ASSERT_TRUE(saved.Ok) << saved.Reason;
    const LayoutOpenResult opened = OpenLayoutFile(path, TestScale(), KeyboardSettings{});
    ASSERT_TRUE(opened.Ok) << opened.Reason;
    EXPECT_EQ(opened.Table, table);
    EXPECT_EQ(opened.Settings, settings);
    // Saving what was opened gives the same bytes.
    const std::string first = ReadFile(path);
    // Saving the opened values again must give the same bytes, so reading and writing agree on how
    // a lone CR is stored.
    ASSERT_TRUE(SaveLayoutFile(path, opened.Table, opened.Settings).Ok);
    EXPECT_EQ(ReadFile(path), first);
}

// The window logs the fixed line, then why, as marlo prints it.
TEST(LayoutFile, SaveLogTextAddsTheReasonOfARefusal) {
    TempFolder folder;
    KeyTable table = EditedTable();
    table[2].Label = "two\nlines";
    const LayoutSaveResult refused = SaveLayoutFile(folder.File("a.ckf"), table, {});
    EXPECT_NE(refused.Reason.find("Label holds a line break"), std::string::npos);
    // The reason follows the fixed line, and each of them ends in CR LF.
    EXPECT_EQ(SaveLogText(refused), "Save File Fail!\r\n" + refused.Reason + "\r\n");
    const LayoutSaveResult saved = SaveLayoutFile(folder.File("b.ckf"), EditedTable(), {});
    EXPECT_EQ(SaveLogText(saved), "Save File Success!\r\n");
    // A cancelled save gives no log text at all.
    EXPECT_EQ(SaveLogText(SaveLayoutFile("", EditedTable(), {})), "");
}

TEST(LayoutFile, CancelledSaveDoesNothingAndLogsNothing) {
    const LayoutSaveResult r = SaveLayoutFile("", EditedTable(), KeyboardSettings{});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.LogLine, "");
}

}  // namespace
}  // namespace marlo
