#include <arpa/inet.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_file.h"
#include "render/canvas_renderer.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

void AppendChunk(std::string& png, const char* type, const std::string& data) {
    const uint32_t length = htonl(static_cast<uint32_t>(data.size()));
    png.append(reinterpret_cast<const char*>(&length), 4);
    const std::string body = std::string(type, 4) + data;
    png += body;
    const uint32_t crc = htonl(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    png.append(reinterpret_cast<const char*>(&crc), 4);
}

// A complete, valid black-and-white PNG of the given size; tiny on disk however large it is.
std::string BlankPng(uint32_t width, uint32_t height) {
    std::string header(13, '\0');
    const uint32_t w = htonl(width);
    const uint32_t h = htonl(height);
    header.replace(0, 4, reinterpret_cast<const char*>(&w), 4);
    header.replace(4, 4, reinterpret_cast<const char*>(&h), 4);
    header[8] = 1;  // bit depth 1, greyscale
    // Each row: filter byte 0, then width bits.
    const size_t rowBytes = 1 + (width + 7) / 8;
    std::vector<uint8_t> raw(rowBytes * height, 0);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", "");
    return png;
}

// A good coloured picture as cairo writes it.
std::string GoodPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 48);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return ReadFile(path);
}

class PictureFaults : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string good = GoodPng(folder_.File("good.png"));
        WriteFile(folder_.File("truncated.png"), good.substr(0, good.size() / 2));
        WriteFile(folder_.File("header_only.png"), good.substr(0, 33));
        WriteFile(folder_.File("not_a_picture.jpg"), "Total;12.50;EUR\n");
        WriteFile(folder_.File("empty.png"), "");
        WriteFile(folder_.File("huge.png"), BlankPng(20000, 20000));
        // Icons that took a gigabyte and seconds, or the program: a 16384 x 16384 PNG inside a
        // 48-pixel icon entry, and an entry pointing a gigabyte past the end of a 316-byte file.
        const std::string data = MARLO_TEST_DATA_DIR;
        WriteFile(folder_.File("huge_entry.ico"), ReadFile(data + "/canvas/huge_entry.ico"));
        WriteFile(
            folder_.File("entry_past_end.ico"),
            ReadFile(data + "/fuzz/picture/picture-oom-87d1faab1d8d819675bb598462e0d599a3cc36bf"));
    }
    TempFolder folder_;
};

TEST_F(PictureFaults, BrokenAndHugePicturesAreNotLoaded) {
    PictureCache cache;
    cache.BeginFrame();
    ASSERT_NE(cache.Get(folder_.File("good.png")), nullptr);
    // A valid picture of 400 megapixels is refused from its size alone, before decoding.
    ASSERT_LT(ReadFile(folder_.File("huge.png")).size(), 1024u * 1024u);
    for (const char* name : {"header_only.png", "not_a_picture.jpg", "empty.png", "huge.png",
                             "huge_entry.ico", "entry_past_end.ico"})
        EXPECT_EQ(cache.Get(folder_.File(name)), nullptr) << name;
    // A cut picture may show its first rows or nothing, but is never read beyond its end.
    cairo_surface_t* cut = cache.Get(folder_.File("truncated.png"));
    if (cut != nullptr) {
        EXPECT_EQ(cairo_image_surface_get_width(cut), 64);
        EXPECT_EQ(cairo_image_surface_get_height(cut), 48);
    }
    cache.EndFrame();
}

// Each is turned away by what its header declares, before any loader sees it.
TEST_F(PictureFaults, HostileIconsAreTurnedAwayByTheirHeaders) {
    const struct {
        const char* name;
        const char* failure;
    } cases[] = {
        {"huge_entry.ico", "16384 x 16384 pixels is more than the 64 million a picture may have"},
        {"entry_past_end.ico", "an entry of the icon lies outside the file"},
    };
    for (const auto& c : cases) {
        const PictureLoad load = LoadPicture(folder_.File(c.name));
        EXPECT_EQ(load.surface, nullptr) << c.name;
        EXPECT_EQ(load.failure, c.failure) << c.name;
    }
}

TEST_F(PictureFaults, KeysWithBadPicturesStillDrawTheirFace) {
    const Scale scale = ComputeScale(1150, 698);
    KeyTable table;
    ResetKeyTable(table, scale);
    const char* names[] = {"truncated.png",  "header_only.png",   "not_a_picture.jpg",
                           "empty.png",      "huge.png",          "missing.png",
                           "huge_entry.ico", "entry_past_end.ico"};
    int slot = 0;
    for (const char* name : names) {
        KeyInfo& key = table[slot];
        SetKeyRect(key, scale, 2 + 22 * slot, 10, 20, 20);
        key.Label.clear();
        key.FillColor = 0x00FF00;
        key.Image = folder_.File(name);
        ++slot;
    }
    KeyboardSettings settings;
    settings.BackgroundImage = folder_.File("huge.png");
    settings.BackgroundColor = 0xFFFFFF;
    settings.ShowGrid = 0;  // grid lines would cross the keys' centres

    CanvasRenderer renderer;
    cairo_surface_t* frame = renderer.RenderCanvas(table, settings, scale);
    ASSERT_NE(frame, nullptr);
    cairo_surface_flush(frame);
    const unsigned char* pixels = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    // Keys are placed on the keyboard area, which sits inside the canvas.
    const int offsetX = scale.KeyboardArea.left - scale.CanvasRect.left;
    const int offsetY = scale.KeyboardArea.top - scale.CanvasRect.top;
    for (int k = 1; k < slot; ++k) {  // the truncated picture may cover its key
        SCOPED_TRACE(names[k]);
        const Rect& r = table[k].AreaRect;
        const int x = offsetX + (r.left + r.right) / 2;
        const int y = offsetY + (r.top + r.bottom) / 2;
        uint32_t pixel = 0;
        std::memcpy(&pixel, pixels + y * stride + x * 4, 4);
        EXPECT_EQ(pixel & 0xFFFFFF, 0x00FF00u);  // cairo's RGB24: green is green in both orders
    }
}

TEST_F(PictureFaults, PictureOnAKeyReachingPastTheNumberRange) {
    const Scale scale = ComputeScale(1150, 698);
    KeyTable table;
    ResetKeyTable(table, scale);
    KeyInfo& key = table[0];
    SetKeyRect(key, scale, -10, 5, std::numeric_limits<int32_t>::max(), 20);
    key.Label.clear();
    key.Image = folder_.File("good.png");
    KeyboardSettings settings;
    settings.ShowGrid = 0;
    CanvasRenderer renderer;
    for (const bool sheet : {false, true}) {
        cairo_surface_t* frame = sheet ? renderer.RenderLegendSheet(table, settings, scale)
                                       : renderer.RenderCanvas(table, settings, scale);
        ASSERT_NE(frame, nullptr);
    }
}

}  // namespace
}  // namespace marlo
