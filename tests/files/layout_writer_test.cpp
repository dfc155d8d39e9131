/*
 * Compares WriteLayout output with golden files byte for byte. It also checks FindUnstorableText,
 * which gives nothing for a storable layout and otherwise a message naming the key and field whose
 * text would not read back.
 */
#include <gtest/gtest.h>

#include "files/layout_writer.h"
#include "layout_fixtures.h"

namespace marlo {
namespace {

using test::EditedSettings;
using test::EditedTable;
using test::ReadDataFile;
using test::ResetTable;

TEST(LayoutWriter, ResetLayoutMatchesGoldenFileByteForByte) {
    const std::string golden = ReadDataFile("reset_layout.ckf");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(WriteLayout(ResetTable(), KeyboardSettings{}), golden);
    // 1567 lines: 7 header lines and 60 slots of 26.
    EXPECT_EQ(test::SplitLines(golden).size(), 1567u);
}

// Upper-case "%X" colours without leading zeros (white as FFFFFF, black as 0), "%02X" key value
// bytes (15 as 0F), the font bytes unsigned, Index as the prefix, an empty label, a picture path
// and a Latin-1 label written as one byte per character.
TEST(LayoutWriter, EditedLayoutMatchesGoldenFileByteForByte) {
    const std::string golden = ReadDataFile("edited_layout.ckf");
    ASSERT_FALSE(golden.empty());
    const std::string written = WriteLayout(EditedTable(), EditedSettings());
    EXPECT_EQ(written, golden);
    // The Latin-1 label's last character is written as the single byte E9, not as UTF-8.
    EXPECT_NE(written.find("Key1 Label=Caf\xE9\r\n"), std::string::npos);
}

TEST(LayoutWriter, TextBeyondLatin1SwitchesWholeFileToUtf8WithByteOrderMark) {
    KeyTable table = ResetTable();
    table[1].Label = "\xE7\xA1\xAE\xE5\xAE\x9A";  // 确定
    table[4].Label = "Caf\xC3\xA9";
    const std::string written = WriteLayout(table, KeyboardSettings{});
    // One label beyond Latin-1 puts a UTF-8 byte-order mark before the first line.
    ASSERT_TRUE(written.starts_with("\xEF\xBB\xBF[Setting2]\r\n"));
    EXPECT_NE(written.find("Key2 Label=\xE7\xA1\xAE\xE5\xAE\x9A\r\n"), std::string::npos);
    // Every other text is UTF-8 too, so the file decodes one way throughout.
    EXPECT_NE(written.find("Key5 Label=Caf\xC3\xA9\r\n"), std::string::npos);
}

TEST(LayoutWriter, StorableLayoutsPassTheCheck) {
    EXPECT_FALSE(FindUnstorableText(EditedTable(), EditedSettings()));
    KeyTable table = ResetTable();
    // A label beyond Latin-1 is storable because the writer switches to UTF-8. An empty Image is
    // allowed, unlike an empty alignment or face name.
    table[0].Label = "\xE7\xA1\xAE";
    table[0].Image = "";
    EXPECT_FALSE(FindUnstorableText(table, KeyboardSettings{}));
}

TEST(LayoutWriter, TextsThatWouldNotOpenAgainAreNamed) {
    struct Case {
        const char* name;
        void (*change)(KeyTable&, KeyboardSettings&);
        const char* expected;
    };
    // Each message starts with the 1-based key name (slot 3 is Key4) and the field, and only that
    // start is compared.
    const Case cases[] = {
        {"line feed in a label", [](KeyTable& t, KeyboardSettings&) { t[3].Label = "A\nB"; },
         "Key4 Label holds a line break"},
        {"CR LF in a picture path", [](KeyTable& t, KeyboardSettings&) { t[0].Image = "a\r\nb"; },
         "Key1 Image holds a line"},
        {"line break in the background picture",
         [](KeyTable&, KeyboardSettings& s) { s.BackgroundImage = "x\n"; }, "BackgroundImage"},
        {"empty alignment", [](KeyTable& t, KeyboardSettings&) { t[59].LabelAlign = ""; },
         "Key60 Label Align is empty"},
        {"empty face name", [](KeyTable& t, KeyboardSettings&) { t[1].Font.lfFaceName = ""; },
         "Key2 lfFaceName is empty"},
        {"broken UTF-8", [](KeyTable& t, KeyboardSettings&) { t[2].KeycodeName = "\xFF"; },
         "Key3 KeycodeName is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reset table per case, so the problem can only come from the one change.
        KeyTable table = ResetTable();
        KeyboardSettings settings;
        c.change(table, settings);
        const auto problem = FindUnstorableText(table, settings);
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->starts_with(c.expected)) << *problem;
    }
}

}  // namespace
}  // namespace marlo
