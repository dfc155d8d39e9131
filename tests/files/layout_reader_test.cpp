/*
 * Checks ReadLayout against hand-built and golden layout files. Each ReaderCases entry feeds bytes
 * through Read, which always passes TestScale and CurrentSettings. The test then compares the Ok
 * flag, the 1-based error line and an optional check of the result. The edited golden file is 1567
 * lines: 7 header lines ([Setting2], five settings, [Key]) and 60 slots of 26 lines each, so
 * offsets below are written as 7 + slot * 26 + line. Further tests write with WriteLayout and read
 * the result back, check rectangles at another scale and refuse input over 64 MB.
 */
#include <gtest/gtest.h>

#include <functional>

#include "files/layout_reader.h"
#include "files/layout_writer.h"
#include "layout_fixtures.h"
#include "model/geometry.h"

namespace marlo {
namespace {

using test::EditedSettings;
using test::EditedTable;
using test::JoinLines;
using test::ReadDataFile;
using test::ResetTable;
using test::SplitLines;
using test::TestScale;

// Settings the window holds before the Open; a file that leaves a setting out keeps these.
KeyboardSettings CurrentSettings() {
    KeyboardSettings settings;
    // Every value differs from what the test files hold, so a setting kept from before can be told
    // from one read; for example ShowGrid 0 stays when the file stops early.
    settings.TouchDelay = 9;
    settings.TouchSensitivity = 8;
    settings.BackgroundImage = "/old/bg.png";
    settings.BackgroundColor = 0x123;
    settings.ShowGrid = 0;
    return settings;
}

// Every case reads with the same scale and the same earlier settings, so expectations can use
// CurrentSettings() for anything the file leaves out.
LayoutReadResult Read(std::string_view bytes) {
    return ReadLayout(bytes, TestScale(), CurrentSettings());
}

// The default 1567 is the golden file's whole length (7 + 60 * 26), so GoldenLines(7 + 3 * 26)
// stops right after the third slot; the min keeps resize from ever growing the vector.
std::vector<std::string> GoldenLines(size_t count = 1567) {
    std::vector<std::string> lines = SplitLines(ReadDataFile("edited_layout.ckf"));
    lines.resize(std::min(count, lines.size()));
    return lines;
}

// The edited golden file with one line replaced (1-based line number).
std::string GoldenWithLine(size_t lineNumber, const std::string& text) {
    std::vector<std::string> lines = GoldenLines();
    // lineNumber counts from 1, so 10 replaces lines[9]; it must lie in 1..1567.
    lines[lineNumber - 1] = text;
    return JoinLines(lines);
}

// A file in the older form: no Modify and Keycode lines.
std::string OlderForm(const std::vector<std::string>& slotNames) {
    std::vector<std::string> lines = {"[Setting]",
                                      "TouchDelay=4",
                                      "TouchSensitivity=6",
                                      "BackgroundImage=",
                                      "BackgroundColor=FF",
                                      "ShowGrid=1",
                                      "[Key]"};
    for (size_t s = 0; s < slotNames.size(); ++s) {
        // The trailing blank keeps the Key1 prefix from also matching the Key10 to Key19 lines.
        const std::string p = "Key" + std::to_string(s + 1) + " ";
        for (const std::string& line : SplitLines(ReadDataFile("reset_layout.ckf"))) {
            if (!line.starts_with(p))
                continue;
            // Dropping these two lines leaves 24 lines per slot instead of 26.
            if (line.starts_with(p + "Modify=") || line.starts_with(p + "Keycode="))
                continue;
            // KeycodeName takes the caller's name and BeepPitch the 1-based slot number, so the
            // check can see that fields after the dropped lines land in the right slot.
            if (line.starts_with(p + "KeycodeName="))
                lines.push_back(p + "KeycodeName=" + slotNames[s]);
            else if (line.starts_with(p + "BeepPitch="))
                lines.push_back(p + "BeepPitch=" + std::to_string(s + 1));
            else
                lines.push_back(line);
        }
    }
    return JoinLines(lines);
}

// One table row: ok is the expected Ok flag, errorLine the expected failing line (0 on success),
// and check an optional extra test of the result.
struct ReaderCase {
    std::string name;
    std::string bytes;
    bool ok;
    int errorLine;
    std::function<void(const LayoutReadResult&)> check;
};

// Slots the file never reaches must come back exactly as in the reset table.
void ExpectResetKeys(const LayoutReadResult& r) {
    EXPECT_EQ(r.table, ResetTable());
}

std::vector<ReaderCase> ReaderCases() {
    return {
        {"only the first line keeps the settings and resets every slot", "[Setting2]\r\n", true, 0,
         [](const LayoutReadResult& r) {
             EXPECT_EQ(r.settings, CurrentSettings());
             ExpectResetKeys(r);
         }},
        {"no line end after the only line", "[Setting2]", true, 0, ExpectResetKeys},
        {"the older first line alone", "[Setting]\r\n", true, 0, ExpectResetKeys},
        {"an empty file fails", "", false, 1, nullptr},
        {"lower-case first line fails", "[setting2]\r\n[Key]\r\n", false, 1, nullptr},
        {"first line with a trailing blank fails", "[Setting2] \r\n", false, 1, nullptr},
        {"names before = do not matter", "[Setting2]\r\nFoo=7\r\n", true, 0,
         [](const LayoutReadResult& r) {
             // The second line sets TouchDelay whatever its name, because settings are read by
             // position.
             KeyboardSettings expected = CurrentSettings();
             expected.TouchDelay = 7;
             EXPECT_EQ(r.settings, expected);
         }},
        {"fewer than five settings before [Key] keep the rest",
         "[Setting2]\r\nA=1\r\nB=2\r\n[Key]\r\n", true, 0,
         [](const LayoutReadResult& r) {
             // A=1 and B=2 fill the first two settings by position; [Key] then ends the settings,
             // so the picture and ShowGrid keep their earlier values.
             EXPECT_EQ(r.settings.TouchDelay, 1);
             EXPECT_EQ(r.settings.TouchSensitivity, 2);
             EXPECT_EQ(r.settings.BackgroundImage, "/old/bg.png");
             EXPECT_EQ(r.settings.ShowGrid, 0);
         }},
        {"an empty TouchDelay value fails", "[Setting2]\r\nTouchDelay=\r\n", false, 2, nullptr},
        {"a setting without a name fails", "[Setting2]\r\n=3\r\n", false, 2, nullptr},
        {"a setting without = fails", "[Setting2]\r\nTouchDelay 3\r\n", false, 2, nullptr},
        {"an empty BackgroundImage value is an empty path",
         "[Setting2]\r\nA=1\r\nB=2\r\nBackgroundImage=\r\n", true, 0,
         [](const LayoutReadResult& r) { EXPECT_EQ(r.settings.BackgroundImage, ""); }},
        {"the background picture takes anything after the first =",
         "[Setting2]\r\nA=1\r\nB=2\r\n=a=b.png\r\nC=ff\r\nD=1\r\n", true, 0,
         [](const LayoutReadResult& r) {
             // The fourth line is the picture, so everything after its first = is the path; C=ff
             // is read as hex, giving 0xFF.
             EXPECT_EQ(r.settings.BackgroundImage, "a=b.png");
             EXPECT_EQ(r.settings.BackgroundColor, 0xFFu);
             EXPECT_EQ(r.settings.ShowGrid, 1);
         }},
        {"a sixth settings line fails",
         "[Setting2]\r\nA=1\r\nB=2\r\nC=\r\nD=3\r\nE=1\r\nF=1\r\n[Key]\r\n", false, 7, nullptr},
        {"three slots then the end: the rest are reset", JoinLines(GoldenLines(7 + 3 * 26)), true,
         0,
         [](const LayoutReadResult& r) {
             // Only three slots are read and the rest are reset, yet the result must equal
             // EditedTable(); so every later slot of the edited layout matches the reset one.
             KeyTable expected = EditedTable();
             EXPECT_EQ(r.table, expected);
             EXPECT_EQ(r.settings, EditedSettings());
         }},
        {"a file ending inside a slot keeps what was read of its rectangle",
         JoinLines(GoldenLines(7 + 2 * 26 + 18)), true, 0,
         [](const LayoutReadResult& r) {
             const KeyInfo& key = r.table[2];
             EXPECT_EQ(key.X, 10);
             EXPECT_EQ(key.Width, 0);
             EXPECT_EQ(key.Image, "/home/user/pictures/key.png");
             EXPECT_EQ(key.Font.lfFaceName, "Arial");
             EXPECT_EQ(key.KeycodeName, "");
             EXPECT_EQ(key.BeepPitch, 5);
         }},
        {"LF-only line ends read like CR LF", JoinLines(GoldenLines(), "\n"), true, 0,
         [](const LayoutReadResult& r) {
             // Joined with "\n" only; each line must read the same as with CR LF.
             EXPECT_EQ(r.table, EditedTable());
             EXPECT_EQ(r.settings, EditedSettings());
         }},
        {"lines after the last slot are ignored", JoinLines(GoldenLines()) + "garbage\r\n=\r\n",
         true, 0, [](const LayoutReadResult& r) { EXPECT_EQ(r.table, EditedTable()); }},
        {"a key number line without a value fails at that line",
         GoldenWithLine(7 + 26 + 18, "Key2 X="), false, 7 + 26 + 18, nullptr},
        {"an empty alignment fails", GoldenWithLine(10, "Key1 Label Align="), false, 10, nullptr},
        {"an empty face name fails", GoldenWithLine(14, "Key1 lfFaceName="), false, 14, nullptr},
        {"texts take any line: empty, without = or with more =",
         JoinLines({"[Setting2]", "[Key]", "Key1 Index=1", "no equals sign", "A=B=C", "X=0", "X=0",
                    "X=0", "X=Tahoma", "X=1", "X=0", "X=0", "X=0", "X=0", "X=400", "X=0", "X=0",
                    "X=0", "="}),
         true, 0,
         [](const LayoutReadResult& r) {
             EXPECT_EQ(r.table[0].Label, "no equals sign");
             EXPECT_EQ(r.table[0].LabelAlign, "B=C");
             EXPECT_EQ(r.table[0].Image, "");
         }},
        {"the reader is positional: names, numbers and Index are not compared",
         GoldenWithLine(8, "Key7 Whatever=99"), true, 0,
         [](const LayoutReadResult& r) {
             EXPECT_EQ(r.table[0].Index, 99);
             EXPECT_EQ(r.table[0].Label, "Caf\xC3\xA9");
         }},
        {"numbers: blanks, signs, 0x, trailing junk, clamping and low bytes",
         JoinLines({"[Setting2]", "D=  -12abc", "S=+99999999999", "I=",    "C=0xfFfFfF",
                    "G=x",        "[Key]",      "K=-7",           "L=",    "A=A",
                    "F=-1",       "F=0X",       "C=300",          "N=F",   "H=-99999999999",
                    "I=-1",       "O=2.9",      "S=0x10",         "U=257", "W=7e2",
                    "B=1FFFFFFFF"}),
         true, 0,
         [](const LayoutReadResult& r) {
             // "  -12abc" skips the blanks and stops at the junk. +99999999999 clamps to INT_MAX,
             // "0xfFfFfF" is hex in mixed case, and "x" gives 0.
             EXPECT_EQ(r.settings.TouchDelay, -12);
             EXPECT_EQ(r.settings.TouchSensitivity, 2147483647);
             EXPECT_EQ(r.settings.BackgroundColor, 0xFFFFFFu);
             EXPECT_EQ(r.settings.ShowGrid, 0);
             // Slot lines in order: Index, Label, LabelAlign, FillColor, FontColor, lfCharSet,
             // lfFaceName, lfHeight, lfItalic, lfOrientation, lfStrikeOut, lfUnderline, lfWeight,
             // BorderColor.
             const KeyInfo& key = r.table[0];
             EXPECT_EQ(key.Index, -7);
             EXPECT_EQ(key.FillColor, 0xFFFFFFu);  // -1, kept to the colour's 0x00BBGGRR bits
             EXPECT_EQ(key.FontColor, 0u);         // "0X" with no digits after it
             EXPECT_EQ(key.Font.lfCharSet, 44);    // 300 keeps its low 8 bits
             // -99999999999 clamps to INT_MIN, written as -2147483647 - 1 because 2147483648 alone
             // does not fit an int.
             EXPECT_EQ(key.Font.lfHeight, -2147483647 - 1);
             // -1 in a byte field keeps its low 8 bits, giving 255; 257 gives 1 below the same
             // way.
             EXPECT_EQ(key.Font.lfItalic, 255);
             // Decimal parsing stops at the point, so 2.9 gives 2, and 7e2 gives 7.
             EXPECT_EQ(key.Font.lfOrientation, 2);
             EXPECT_EQ(key.Font.lfStrikeOut, 0);  // decimal stops at the x
             EXPECT_EQ(key.Font.lfUnderline, 1);
             EXPECT_EQ(key.Font.lfWeight, 7);
             EXPECT_EQ(key.BorderColor, 0xFFFFFFu);  // clamped, then kept to the colour's bits
         }},
        {"key value bytes keep their low 8 bits", GoldenWithLine(30, "Key1 Modify=1FF"), true, 0,
         [](const LayoutReadResult& r) { EXPECT_EQ(r.table[0].Modify, 0xFF); }},
        {"a face name beyond 31 characters is cut",
         GoldenWithLine(14, "Key1 lfFaceName=" + std::string(40, 'F')), true, 0,
         [](const LayoutReadResult& r) {
             // Of 40 characters only the first 31 are kept.
             EXPECT_EQ(r.table[0].Font.lfFaceName, std::string(31, 'F'));
         }},
        {"older form: the key value comes from the name, slots are 24 lines",
         OlderForm({"a", "Del", "", "Ctrl+a"}), true, 0,
         [](const LayoutReadResult& r) {
             // The older [Setting] header still reads its five settings by position.
             EXPECT_EQ(r.settings.TouchDelay, 4);
             EXPECT_EQ(r.table[0].KeycodeName, "a");
             // With no Keycode line the value is looked up from KeycodeName; Modify, also absent,
             // comes back 0.
             EXPECT_EQ(r.table[0].Keycode, 0x04);
             EXPECT_EQ(r.table[0].Modify, 0);
             EXPECT_EQ(r.table[1].Keycode, 0x4C);
             EXPECT_EQ(r.table[2].Keycode, 0);
             EXPECT_EQ(r.table[3].Keycode, 0);  // not a catalogue name
             // BeepPitch lies after both dropped lines, so s + 1 in every slot shows each 24-line
             // slot lined up.
             for (int s = 0; s < 4; ++s)
                 EXPECT_EQ(r.table[s].BeepPitch, s + 1);
             // Only four slots were written, so the fifth is reset.
             EXPECT_EQ(r.table[4], ResetTable()[4]);
         }},
        {"a Latin-1 byte becomes its character", ReadDataFile("edited_layout.ckf"), true, 0,
         [](const LayoutReadResult& r) { EXPECT_EQ(r.table[0].Label, "Caf\xC3\xA9"); }},
        {"a UTF-8 file with broken bytes fails at that line",
         "\xEF\xBB\xBF[Setting2]\r\nA=1\r\nB=2\r\nBackgroundImage=\xC3(\r\n", false, 4, nullptr},
        {"a byte-order mark before another first line fails", "\xEF\xBB\xBF[Setting]x\r\n", false,
         1, nullptr},
        {"a line over 1 MB fails",
         "[Setting2]\r\nA=1\r\nB=2\r\nBackgroundImage=" + std::string(1024 * 1024, 'p') + "\r\n",
         false, 4, nullptr},
    };
}

TEST(LayoutReader, Cases) {
    for (const ReaderCase& c : ReaderCases()) {
        // All cases share one test, so each failure is labelled with its case name.
        SCOPED_TRACE(c.name);
        const LayoutReadResult r = Read(c.bytes);
        // An Ok mismatch ends the whole test, not just this case, and prints Reason.
        ASSERT_EQ(r.Ok, c.ok) << r.Reason;
        if (c.ok) {
            // A successful read always leaves the selection empty, whatever the window held.
            EXPECT_EQ(r.table.Selection, KeySelection{});
        } else {
            EXPECT_EQ(r.errorLine, c.errorLine);
            EXPECT_FALSE(r.Reason.empty());
        }
        if (c.check)
            c.check(r);
    }
}

// A negative TouchDelay and a colour of 0 check signs and a colour written as a bare 0.
TEST(LayoutReader, SaveThenOpenGivesBackEveryStoredField) {
    KeyboardSettings settings = EditedSettings();
    settings.TouchDelay = -3;
    settings.BackgroundColor = 0;
    const KeyTable table = test::EveryFieldTable();
    const LayoutReadResult r = Read(WriteLayout(table, settings));
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.settings, settings);
    // Compared slot by slot over all 60 so a failure names the slot.
    for (int s = 0; s < 60; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(r.table[s], table[s]);
    }
}

TEST(LayoutReader, FontMembersTheFileDoesNotHoldComeBackAtTheirResetValues) {
    KeyTable table = ResetTable();
    table[0].Font.lfWidth = 12;
    table[0].Font.lfQuality = 5;
    table[0].Font.lfPitchAndFamily = 0x31;
    // lfWidth, lfQuality and lfPitchAndFamily are not stored, so reading gives the whole font back
    // as LogFont{}.
    const LayoutReadResult r = Read(WriteLayout(table, KeyboardSettings{}));
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.table[0].Font, LogFont{});
}

TEST(LayoutReader, TextsBeyondLatin1SurviveTheRoundTrip) {
    KeyTable table = ResetTable();
    table[0].Label = "\xE7\xA1\xAE\xE5\xAE\x9A";                                    // 确定
    table[0].Font.lfFaceName = "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91";  // 微软雅黑
    table[1].Label = "Caf\xC3\xA9";
    table[1].Image = "/home/\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD/key.png";  // иван
    KeyboardSettings settings;
    settings.BackgroundImage = "/home/\xE7\x94\xA8\xE6\x88\xB7/bg.png";  // 用户
    // Texts beyond Latin-1 make the writer use UTF-8, and reading must decode them back unchanged.
    const LayoutReadResult r = Read(WriteLayout(table, settings));
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.table, table);
    EXPECT_EQ(r.settings, settings);
}

TEST(LayoutReader, RectanglesAreDerivedAtTheGivenScale) {
    // 575 x 349 is half of 1150 x 698. The golden third slot (10, 20, 30, 15) must get the
    // rectangle and handles SetKeyRect derives at this scale.
    const Scale half = ComputeScale(575, 349);
    const LayoutReadResult r =
        ReadLayout(ReadDataFile("edited_layout.ckf"), half, KeyboardSettings{});
    ASSERT_TRUE(r.Ok);
    KeyInfo expected = EditedTable()[2];
    SetKeyRect(expected, half, 10, 20, 30, 15);
    EXPECT_EQ(r.table[2].AreaRect, expected.AreaRect);
    EXPECT_EQ(r.table[2].DialogHandles, expected.DialogHandles);
}

TEST(LayoutReader, OversizedInputIsRefusedWithoutParsing) {
    std::string bytes = "[Setting2]\r\n";
    // One byte past 64 MB is refused by size alone, so errorLine stays 0 and the reason names the
    // limit.
    bytes.resize(64 * 1024 * 1024 + 1, ' ');
    const LayoutReadResult r = Read(bytes);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.errorLine, 0);
    EXPECT_NE(r.Reason.find("64 MB"), std::string::npos);
}

}  // namespace
}  // namespace marlo
