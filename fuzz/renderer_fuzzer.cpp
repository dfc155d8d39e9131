// Builds a layout with any field values from the input (huge or negative rectangles, borders,
// radii and font sizes, empty or long labels, odd faces, missing or broken pictures) and renders
// the canvas or the legend sheet.
#include <cairo.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/key_table.h"
#include "render/canvas_renderer.h"

namespace {

// One folder per process, named with its id, so fuzz jobs running side by side never share picture
// files; it is removed when the process exits.
std::filesystem::path pictureFolder;
// The prepared choices Picture picks from: the six paths made under the folder, then an empty
// path.
std::vector<std::string> picturePaths;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A good picture, a cut one, one that is not a picture, an empty file, a folder and a path that
// does not exist.
void MakePictures() {
    // Built once in LLVMFuzzerInitialize, before any input, so every path in picturePaths already
    // names what it should.
    pictureFolder = std::filesystem::temp_directory_path() /
                    ("marlo-render-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pictureFolder);
    const std::filesystem::path good = pictureFolder / "good.png";
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 7, 5);
    cairo_surface_write_to_png(surface, good.c_str());
    cairo_surface_destroy(surface);
    const std::string png = ReadBytes(good);
    // Keeps the first half of the good PNG's bytes; a 100-byte file becomes 50 bytes, so the
    // signature is intact but the data stops early.
    WriteBytes(pictureFolder / "truncated.png", png.substr(0, png.size() / 2));
    WriteBytes(pictureFolder / "text.png", "not a picture\n");
    WriteBytes(pictureFolder / "empty.jpg", "");
    // A folder with a picture's extension, so a loader is handed something that opens but is no
    // file.
    std::filesystem::create_directories(pictureFolder / "folder.bmp");
    for (const char* name :
         {"good.png", "truncated.png", "text.png", "empty.jpg", "folder.bmp", "missing.gif"})
        picturePaths.push_back((pictureFolder / name).string());
    // The empty path stands for a key or background with no picture set.
    picturePaths.push_back("");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(pictureFolder, ignored);
    });
}

// One bool decides the range: either any int32, reaching huge and negative values such as
// INT32_MIN, or the small range a real layout would use, e.g. -5..40 for a border.
int32_t AnyOrSmall(FuzzedDataProvider& in, int32_t low, int32_t high) {
    return in.ConsumeBool() ? in.ConsumeIntegral<int32_t>()
                            : in.ConsumeIntegralInRange<int32_t>(low, high);
}

std::string Picture(FuzzedDataProvider& in) {
    // Either one of the prepared paths or a random string of up to 64 characters, which most
    // likely names nothing.
    return in.PickValueInArray<int>({0, 1}) == 0
               ? picturePaths[in.ConsumeIntegralInRange<size_t>(0, picturePaths.size() - 1)]
               : in.ConsumeRandomLengthString(64);
}

void FillKey(FuzzedDataProvider& in, marlo::KeyInfo& key, const marlo::Scale& scale) {
    static constexpr std::array<const char*, 10> kAlignments = {
        "TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft",  "MiddleCenter",
        "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight", "Sideways"};
    // A bool caps the label at 16 or 20000 characters, so both short and very long labels are laid
    // out.
    key.Label = in.ConsumeRandomLengthString(in.ConsumeBool() ? 16 : 20000);
    key.LabelAlign = kAlignments[in.ConsumeIntegralInRange<size_t>(0, kAlignments.size() - 1)];
    key.FillColor = in.ConsumeIntegral<uint32_t>();
    key.FontColor = in.ConsumeIntegral<uint32_t>();
    key.BorderColor = in.ConsumeIntegral<uint32_t>();
    key.BorderThickness = AnyOrSmall(in, -5, 40);
    key.RoundCornerRadius = AnyOrSmall(in, -5, 100);
    key.Font.lfHeight = AnyOrSmall(in, -200, 200);
    key.Font.lfWidth = AnyOrSmall(in, -50, 50);
    key.Font.lfWeight = AnyOrSmall(in, 0, 1000);
    key.Font.lfItalic = in.ConsumeIntegral<uint8_t>();
    key.Font.lfUnderline = in.ConsumeIntegral<uint8_t>();
    key.Font.lfStrikeOut = in.ConsumeIntegral<uint8_t>();
    key.Font.lfCharSet = in.ConsumeIntegral<uint8_t>();
    key.Font.lfPitchAndFamily = in.ConsumeIntegral<uint8_t>();
    // Without this the face keeps the name ResetKeyTable gave the slot.
    if (in.ConsumeBool())
        key.Font.lfFaceName = in.ConsumeRandomLengthString(40);
    key.Image = Picture(in);
    const int32_t x = AnyOrSmall(in, -20, 200);
    const int32_t y = AnyOrSmall(in, -20, 80);
    const int32_t width = AnyOrSmall(in, -20, 200);
    const int32_t height = AnyOrSmall(in, -20, 80);
    // The rectangle goes in last and through SetKeyRect with the scale, so it is set the way the
    // program sets it rather than by writing fields directly.
    marlo::SetKeyRect(key, scale, x, y, width, height);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakePictures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so a single renderer draws every input in turn.
    static marlo::CanvasRenderer renderer;
    FuzzedDataProvider in(data, size);
    const bool legendSheet = in.ConsumeBool();
    // Zero is allowed for both sides, so a scale built from an empty view is rendered too.
    const marlo::Scale scale = marlo::ComputeScale(in.ConsumeIntegralInRange<int32_t>(0, 1600),
                                                   in.ConsumeIntegralInRange<int32_t>(0, 1000));
    marlo::KeyboardSettings settings;
    settings.BackgroundColor = in.ConsumeIntegral<uint32_t>();
    // AnyOrSmall lets ShowGrid hold values other than 0 and 1.
    settings.ShowGrid = AnyOrSmall(in, 0, 1);
    settings.BackgroundImage = Picture(in);
    marlo::KeyTable table;
    marlo::ResetKeyTable(table, scale);
    const int keyCount = in.ConsumeIntegralInRange<int>(0, marlo::kSlotCount);
    // Stops once the input is used up, since the provider then only hands back minimal values and
    // the remaining keys would all be alike.
    for (int k = 0; k < keyCount && in.remaining_bytes() > 0; ++k) {
        // Slots may repeat; a later fill overwrites the earlier one.
        const int slot = in.ConsumeIntegralInRange<int>(0, marlo::kSlotCount - 1);
        FillKey(in, table[slot], scale);
        if (in.ConsumeBool())
            table.Selection.Add(slot);  // the last one added is the primary key
    }
    if (in.ConsumeBool())
        marlo::HideSelectionMarks(table);
    if (legendSheet)
        renderer.RenderLegendSheet(table, settings, scale);
    else
        renderer.RenderCanvas(table, settings, scale);
    return 0;
}
