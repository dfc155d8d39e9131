#include "pictures/picture_failure.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "pictures/picture_header.h"
#include "pictures/png_picture_reader.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// A German catalogue holding some of the reasons.
std::string German(const char* text) {
    static const std::map<std::string, std::string> kReasons = {
        {picture_failure::kNotRegular, "keine reguläre Datei"},
        {picture_failure::kTooManyPixels,
         "%1 × %2 Pixel sind mehr als die 64 Millionen eines Bildes"},
        {picture_failure::kDamagedPng, "das PNG ist beschädigt: %1"},
        {picture_failure::kDecoderCrashed, "der Bilddecoder ist abgestürzt (%1)"},
        {picture_failure::kDecoderTookTooLong, "der Bilddecoder brauchte länger als %1 Sekunden"}};
    const auto found = kReasons.find(text);
    return found == kReasons.end() ? text : found->second;
}
std::string GermanPlural(const char* singular, const char* plural, unsigned long count) {
    return German(count == 1 ? singular : plural);
}

// The reason a cut-off PNG gives, in libpng's words after ours.
std::string CutOffPngReason() {
    test::TempFolder folder;
    const std::string path = folder.File("cut.png");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20);
    const PlainPngRead read = ReadPlainPng(path, kMaxPicturePixels);
    EXPECT_TRUE(read.handled);
    EXPECT_EQ(read.surface, nullptr);
    return read.failure;
}

// Reasons are made in English, also in the decoder program; where they are shown they are put
// into the user's language with their values, and a text the picture code did not make (a
// picture library's own words) is left as it is.
TEST(PictureFailure, ReasonsAreTranslatedWithTheirValuesWhereShown) {
    const std::string cutOff = CutOffPngReason();
    ASSERT_TRUE(cutOff.starts_with("the PNG is damaged: ")) << cutOff;
    const std::string libpngWords = cutOff.substr(std::string("the PNG is damaged: ").size());
    const struct {
        std::string english;
        std::string german;
    } cases[] = {
        {picture_failure::kNotRegular, "keine reguläre Datei"},
        {TooManyPixels(16384, 9000),
         "16384 × 9000 Pixel sind mehr als die 64 Millionen eines Bildes"},
        {cutOff, "das PNG ist beschädigt: " + libpngWords},
        {"the picture decoder crashed (Segmentation fault)",
         "der Bilddecoder ist abgestürzt (Segmentation fault)"},
        {"the picture decoder took longer than 0.3 seconds",
         "der Bilddecoder brauchte länger als 0.3 Sekunden"},
        // In the catalogue's template but without a translation here: English.
        {"the picture decoder gave no picture", "the picture decoder gave no picture"},
        {"Couldn't recognize the image file format", "Couldn't recognize the image file format"},
        {"not a regular file, or so", "not a regular file, or so"},
        {"the picture decoder crashed", "the picture decoder crashed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslatePictureFailure(c.english), c.english) << "without a catalogue";
    SetTranslator(German, GermanPlural);
    for (const auto& c : cases)
        EXPECT_EQ(TranslatePictureFailure(c.english), c.german);
    SetTranslator(nullptr, nullptr);
}

}  // namespace
}  // namespace marlo
