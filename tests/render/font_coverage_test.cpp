#include "render/font_coverage_fontconfig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace marlo {
namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A fontconfig configuration holding DejaVu Sans alone: it has Latin, Greek, Cyrillic, Hebrew and
// Arabic, but no Thai and no Chinese.
class OneFontCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDejaVuSans))
            GTEST_SKIP() << kDejaVuSans
                         << " is missing (scripts/bootstrap installs fonts-dejavu-core)";
        config = FcConfigCreate();
        ASSERT_EQ(FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(kDejaVuSans)),
                  FcTrue);
    }
    void TearDown() override {
        if (config != nullptr)
            FcConfigDestroy(config);
    }
    FcConfig* config = nullptr;
};

TEST_F(OneFontCoverage, ListsEachCharacterWithoutAGlyphOnceInOrder) {
    const struct {
        const char* text;
        size_t listAtMost;
        std::u32string first;
        size_t more;
    } cases[] = {
        {"Cola \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 5, U"", 0},
        // Thai ko kai, kho khai, ko kai again: listed once each, in order of appearance.
        {"A\xE0\xB8\x81 \xE0\xB8\x82\xE0\xB8\x81", 5, U"\u0E01\u0E02", 0},
        // 中文 after the Thai: one beyond the limit is counted, not listed.
        {"\xE0\xB8\x81\xE4\xB8\xAD\xE6\x96\x87", 2, U"\u0E01\u4E2D", 1},
        // Controls, line breaks, spaces, joiners, variation selectors and direction marks need
        // no glyph; a byte that is not UTF-8 is passed over.
        {"a\r\nb\t\xE3\x80\x80\xE2\x80\x8D\xEF\xB8\x8F\xE2\x80\x8F\xFF", 5, U"", 0},
    };
    for (const auto& c : cases) {
        const MissingCharacters missing = CharactersNoFontDraws(c.text, c.listAtMost, config);
        EXPECT_EQ(std::u32string(missing.first.begin(), missing.first.end()), c.first) << c.text;
        EXPECT_EQ(missing.moreCount, c.more) << c.text;
    }
}

TEST(LabelFontWarning, NamesTheKeyAndTheFirstCharactersNoFontDraws) {
    // Adlam letters: few machines have a font for this script.
    const std::string letters[] = {"\xF0\x9E\xA4\x80", "\xF0\x9E\xA4\x81", "\xF0\x9E\xA4\x82",
                                   "\xF0\x9E\xA4\x83", "\xF0\x9E\xA4\x84", "\xF0\x9E\xA4\x85",
                                   "\xF0\x9E\xA4\x86"};
    if (CharactersNoFontDraws(letters[0], 1).Empty())
        GTEST_SKIP() << "a font for the Adlam script is installed; no character lacks a font here";
    EXPECT_EQ(LabelFontWarning("Key7", "Cola"), std::nullopt);
    EXPECT_EQ(LabelFontWarning("Key7", "Tea " + letters[0]),
              "Key7 label has characters no installed font can draw: " + letters[0]);
    std::string all;
    for (const std::string& letter : letters)
        all += letter + letter;
    EXPECT_EQ(LabelFontWarning("Key12", all),
              "Key12 label has characters no installed font can draw: " + letters[0] + " " +
                  letters[1] + " " + letters[2] + " " + letters[3] + " " + letters[4] +
                  " (and 2 more)");
}

}  // namespace
}  // namespace marlo
