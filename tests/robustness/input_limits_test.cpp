#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "files/layout_file.h"
#include "files/layout_json.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"
#include "model/geometry.h"
#include "model/rect.h"
#include "raster/gdi_primitives.h"
#include "render/canvas_drawing.h"
#include "render/canvas_renderer.h"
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
    EXPECT_EQ(r.LogLine, "Open File Fail!\r\n");
    EXPECT_NE(r.Reason.find("larger than"), std::string::npos) << r.Reason;
}

TEST(InputLimits, OverlongLineIsRefusedWithItsNumber) {
    std::string bytes = "[Setting2]\r\nTouchDelay=3\r\nTouchSensitivity=5\r\nBackgroundImage=";
    bytes.append(1024 * 1024 + 1, 'a');
    bytes += "\r\n";
    const LayoutReadResult r = ReadLayout(bytes, Scale{}, KeyboardSettings{});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.errorLine, 4);
    EXPECT_NE(r.Reason.find("1 MB"), std::string::npos) << r.Reason;
}

// Colours keep their visible value through save and open, whatever number the file or the JSON
// form held: the top byte means nothing, and a negative number must not come back clamped.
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
        ASSERT_TRUE(opened.Ok) << opened.Reason;
        EXPECT_EQ(opened.table[0].FillColor, c.opened);
        const LayoutReadResult again =
            ReadLayout(WriteLayout(opened.table, opened.settings), scale, KeyboardSettings{});
        ASSERT_TRUE(again.Ok);
        EXPECT_EQ(again.table, opened.table);
    }

    // A colour with its top byte set, as the JSON form may give, saves as the colour it shows.
    KeyTable table = reset;
    table[0].FillColor = 0xFFABCDEF;
    KeyboardSettings settings;
    settings.BackgroundColor = 0x80FFFFFF;
    const LayoutReadResult back = ReadLayout(WriteLayout(table, settings), scale, settings);
    ASSERT_TRUE(back.Ok);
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
        EXPECT_FALSE(r.Ok) << text.substr(0, 60);
        EXPECT_FALSE(r.error.empty());
    }
}

// Keys read from a file may reach the int32 limits; the sizes of their rectangles and of their
// overlaps must still come out right, not wrapped around in 32 bits.
TEST(InputLimits, RectanglesAtTheNumberLimitsKeepTheirSize) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ((Rect{-115, 0, kMax, 1}.Width()), int64_t{kMax} + 115);
    EXPECT_EQ((Rect{0, kMin, 1, kMax}.Height()), int64_t{kMax} - kMin);
    EXPECT_EQ((Rect{kMax, kMax, kMin, kMin}.Width()), int64_t{kMin} - kMax);

    // Two keys spanning the whole range overlap everywhere: the overlap is hatched.
    const Scale scale = ComputeScale(1150, 698);
    KeyTable table;
    ResetKeyTable(table, scale);
    for (const int slot : {0, 1}) {
        SetKeyRect(table[slot], scale, -20, -20, kMax, kMax);
        table[slot].Label.clear();
    }
    KeyboardSettings settings;
    settings.ShowGrid = 0;
    CanvasRenderer renderer;
    ASSERT_NE(renderer.RenderCanvas(table, settings, scale), nullptr);
    DrawTarget target;
    target.surface = renderer.Surface();
    target.width = cairo_image_surface_get_width(target.surface);
    target.height = cairo_image_surface_get_height(target.surface);
    // Eight pixels along a row of the overlap hold one hatch mark; the rest is overlap fill.
    int hatch = 0;
    for (int32_t x = 300; x < 308; ++x) {
        const Colour pixel = PixelAt(target, x, 300);
        EXPECT_TRUE(pixel == kOverlapFill || pixel == kOverlapHatch) << std::hex << pixel;
        hatch += pixel == kOverlapHatch ? 1 : 0;
    }
    EXPECT_EQ(hatch, 1);
}

}  // namespace
}  // namespace marlo
