#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/layout_file.h"
#include "files/layout_json.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"
#include "model/geometry.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::TempFolder;
using test::WriteFile;

TEST(InputLimits, HundredMegabyteLayoutIsRefusedBeforeItIsRead) {
    TempFolder folder;
    const std::string path = folder.File("disk_image.ckf");
    WriteFile(path, "[Setting2]\r\n");
    // Sparse: the test costs no disk space, and reading it all would show as a slow test.
    std::filesystem::resize_file(path, 100u * 1024 * 1024);
    const LayoutOpenResult r = OpenLayoutFile(path, Scale{}, KeyboardSettings{});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.LogLine, kOpenFailLog);
    EXPECT_NE(r.Reason.find("larger than"), std::string::npos) << r.Reason;
}

TEST(InputLimits, OverlongLineIsRefusedWithItsNumber) {
    std::string bytes = "[Setting2]\r\nTouchDelay=3\r\nTouchSensitivity=5\r\nBackgroundImage=";
    bytes.append(1024 * 1024 + 1, 'a');
    bytes += "\r\n";
    const LayoutReadResult r = ReadLayout(bytes, Scale{}, KeyboardSettings{});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 4);
    EXPECT_NE(r.reason.find("1 MB"), std::string::npos) << r.reason;
}

// Colours keep their visible value through save and open, whatever number the file or the JSON
// form held: the top byte means nothing, and a negative number used to come back clamped.
TEST(InputLimits, ColoursSurviveSaveAndOpen) {
    struct Case {
        const char* written;  // as it stands in the file
        Colour opened;
    };
    const Case cases[] = {
        {"D3D3D3", 0xD3D3D3}, {"-32", 0xFFFFCE},      {"FFFFFFCE", 0xFFFFFF},
        {"0x1FF", 0x1FF},     {"FF00FF00", 0xFFFFFF},  // beyond int32: the nearest limit
    };
    const Scale scale;
    KeyTable reset;
    ResetKeyTable(reset, scale);
    const std::string file = WriteLayout(reset, KeyboardSettings{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::string bytes = file;
        const std::string fill = "Key1 Fill Color=D3D3D3\r\n";
        bytes.replace(bytes.find(fill), fill.size(),
                      std::string("Key1 Fill Color=") + c.written + "\r\n");
        const LayoutReadResult opened = ReadLayout(bytes, scale, KeyboardSettings{});
        ASSERT_TRUE(opened.ok) << opened.reason;
        EXPECT_EQ(opened.table[0].FillColor, c.opened);
        const LayoutReadResult again =
            ReadLayout(WriteLayout(opened.table, opened.settings), scale, KeyboardSettings{});
        ASSERT_TRUE(again.ok);
        EXPECT_EQ(again.table, opened.table);
    }

    // A colour with its top byte set, as the JSON form may give, saves as the colour it shows.
    KeyTable table = reset;
    table[0].FillColor = 0xFFABCDEF;
    KeyboardSettings settings;
    settings.BackgroundColor = 0x80FFFFFF;
    const LayoutReadResult back = ReadLayout(WriteLayout(table, settings), scale, settings);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.table[0].FillColor, 0xABCDEFu);
    EXPECT_EQ(back.settings.BackgroundColor, 0xFFFFFFu);
}

TEST(InputLimits, HostileJsonIsRefusedWithoutCrashing) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        deep,
        "{\"keys\": [{\"slot\": 1e400}]}",
        "{\"keys\": [{\"slot\": -1}]}",
        "{\"keys\": [{\"slot\": 60}]}",
        "{\"keys\": [{\"slot\": 0, \"Width\": 2147483648}]}",
        std::string("{\"keys\": \"\xFF\xFE\"}"),
        "",
    };
    for (const std::string& text : cases) {
        const JsonLayoutResult r = LayoutFromJson(text, Scale{});
        EXPECT_FALSE(r.ok) << text.substr(0, 60);
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace
}  // namespace marlo
