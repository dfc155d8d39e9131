/*
 * Builds the shared layout values for the file tests. They are a scale made once, a reset table,
 * an edited table and settings that match a stored data file, and a table in which every field of
 * every slot is changed. It also reads files from the test data folder and splits and joins lines.
 * Every table is built on TestScale, so rectangles set through SetKeyRect compare equal after a
 * round trip that uses the same scale.
 */
#include "layout_fixtures.h"

#include <fstream>
#include <sstream>

#include "model/geometry.h"

namespace marlo::test {

const Scale& TestScale() {
    // Made on first use and then kept, so every caller gets the same object.
    static const Scale scale = ComputeScale(1150, 698);
    return scale;
}

KeyTable ResetTable() {
    KeyTable table;
    ResetKeyTable(table, TestScale());
    return table;
}

KeyTable EditedTable() {
    KeyTable table = ResetTable();
    KeyInfo& first = table[0];
    first.Label = "Caf\xC3\xA9";
    SetKeyRect(first, TestScale(), 1, 2, 12, 8);
    first.KeycodeName = "a";
    first.Keycode = 0x04;

    KeyInfo& third = table[2];
    third.Index = 42;
    // The reset label is not empty, so this checks that an empty label is saved and read back as
    // empty.
    third.Label = "";
    third.LabelAlign = "BottomRight";
    third.FillColor = 0xFF8000;
    third.FontColor = 0xFF;
    third.Font.lfCharSet = 134;
    third.Font.lfFaceName = "Arial";
    third.Font.lfHeight = -20;
    third.Font.lfItalic = 1;
    third.Font.lfOrientation = 900;
    third.Font.lfStrikeOut = 1;
    third.Font.lfUnderline = 1;
    third.Font.lfWeight = 700;
    third.BorderColor = 0x123456;
    third.BorderThickness = 2;
    third.RoundCornerRadius = 6;
    third.Image = "/home/user/pictures/key.png";
    SetKeyRect(third, TestScale(), 10, 20, 30, 15);
    third.KeycodeName = "Win+Alt+Shift+Ctrl+F1";
    third.Modify = 0x0F;
    third.Keycode = 0x3A;
    third.BeepPitch = 9;
    third.BeepDuration = 0;
    return table;
}

KeyboardSettings EditedSettings() {
    KeyboardSettings settings;
    settings.TouchDelay = 7;
    settings.TouchSensitivity = 2;
    settings.BackgroundImage = "/home/user/pictures/bg.png";
    settings.BackgroundColor = 0xFFFFFF;
    settings.ShowGrid = 0;
    return settings;
}

KeyTable EveryFieldTable() {
    static const char* const kAligns[] = {"TopLeft",    "TopCenter",    "TopRight",
                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                          "BottomLeft", "BottomCenter", "BottomRight"};
    KeyTable table = ResetTable();
    for (int s = 0; s < 60; ++s) {
        KeyInfo& key = table[s];
        key.Index = 100 + s;
        // Every seventh slot, starting with slot 0, gets an empty label; the others carry a
        // non-ASCII character and an equals sign.
        key.Label = s % 7 == 0 ? "" : "Legend " + std::to_string(s) + " \xC3\xA4=x";
        key.LabelAlign = kAligns[s % 9];
        // Multiplying by s + 1 gives each slot its own colour, for example 0x020406 for slot 1;
        // slot 59 gives 0x3C78B4, so nothing overflows.
        key.FillColor = 0x010203u * static_cast<uint32_t>(s + 1);
        key.FontColor = 0xFFFFFFu - static_cast<uint32_t>(s);
        key.BorderColor = static_cast<uint32_t>(s) << 16;
        // 200 + s % 50 stays within 200..249, which fits a uint8_t.
        key.Font.lfCharSet = static_cast<uint8_t>(200 + s % 50);
        key.Font.lfFaceName = "Face" + std::to_string(s);
        key.Font.lfHeight = -10 - s;
        key.Font.lfItalic = static_cast<uint8_t>(255 - s);
        key.Font.lfOrientation = 10 * s;
        key.Font.lfStrikeOut = static_cast<uint8_t>(s % 2);
        key.Font.lfUnderline = static_cast<uint8_t>(1 + s % 2);
        key.Font.lfWeight = 100 + 10 * s;
        key.BorderThickness = s % 5 + 1;
        key.RoundCornerRadius = s % 11 + 1;
        // Odd slots get a picture and even slots none.
        key.Image = s % 2 ? "/pictures/key" + std::to_string(s) + ".png" : "";
        // With s below 60, both s % 170 and s % 60 are just s; widths run 3..10 and heights 2..6.
        SetKeyRect(key, TestScale(), s % 170, s % 60, 3 + s % 8, 2 + s % 5);
        key.KeycodeName = "Name" + std::to_string(s);
        key.Modify = static_cast<uint8_t>(s % 16);
        // 0xC0 + s runs up to 0xFB for slot 59, so no keycode wraps.
        key.Keycode = static_cast<uint8_t>(0xC0 + s);
        key.BeepPitch = s % 10 + 1;
        key.BeepDuration = 10 - s % 10;
    }
    return table;
}

std::string ReadDataFile(const std::string& name) {
    // Binary mode keeps CR LF line ends as they are; a file that cannot be opened gives an empty
    // string.
    std::ifstream in(std::string(MARLO_TEST_DATA_DIR) + "/files/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    // Each pass takes the text up to the next LF, drops one CR before it and moves past the LF. A
    // last line without an LF is kept, a final LF adds no empty line, and empty input gives no
    // lines.
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string line(bytes.substr(0, end));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view end) {
    std::string out;
    for (const std::string& line : lines) {
        // Every line, the last included, is followed by end.
        out += line;
        out += end;
    }
    return out;
}

}  // namespace marlo::test
