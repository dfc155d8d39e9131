/*
 * Checks the legend and picture warnings of the layout check. CheckLegends judges each used key's
 * label against the key's size at the design scale, its alignment name and its ampersands.
 * CheckPictures tries to read each used key's picture and the background picture, and words why
 * one fails through the translator that SetTranslator installs. Texts reduces the problems to
 * their wording for comparison.
 */
#include "cli/legend_check.h"

#include <cairo.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "model/geometry.h"
#include "model/user_text.h"
#include "render/font_coverage.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

const Scale kUnit = ComputeScale(1150, 698);

std::vector<std::string> Texts(const std::vector<LayoutProblem>& problems) {
    std::vector<std::string> texts;
    for (const LayoutProblem& p : problems)
        texts.push_back(p.text);
    return texts;
}

TEST(LegendCheck, LegendsThatDrawNothingOrLoseAnAmpersand) {
    struct Case {
        int32_t heightMm;
        const char* label;
        const char* align;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        // The default font is 32 px high; a 3 mm key is 18 px high at the design size.
        {3,
         "Big",
         "MiddleCenter",
         {"Key1 legend does not fit: font 32 px high, key 18 px inside at scale 1.0"}},
        {10, "Big", "MiddleCenter", {}},
        // Only the first line must fit for something to show.
        {6, "One\nTwo\nThree", "TopLeft", {}},
        {3, "", "MiddleCenter", {}},  // nothing to draw anyway
        // No legend is drawn for an unknown alignment, whatever its size.
        {3,
         "Big",
         "Sideways",
         {"Key1 label align \"Sideways\" is none of TopLeft, TopCenter, TopRight, MiddleLeft, "
          "MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight: its legend is not "
          "drawn"}},
        {10, "Salt && Vinegar", "MiddleCenter", {}},
        {10,
         "Fish & Chips",
         "MiddleCenter",
         {"Key1 label \"Fish & Chips\" has a single \"&\", which underlines the next character "
          "instead of showing; write \"&&\" for an ampersand"}},
        {10,
         "&&&",
         "MiddleCenter",
         {"Key1 label \"&&&\" has a single \"&\", which underlines the next character instead of "
          "showing; write \"&&\" for an ampersand"}},
    };
    // Key1 is slot 0, 30 mm wide and heightMm high at X 10, Y 10. A doubled ampersand shows one;
    // in "&&&" the third is left single, so it is reported.
    for (const Case& c : cases) {
        KeyTable table;
        ResetKeyTable(table, kUnit);
        SetKeyRect(table[0], kUnit, 10, 10, 30, c.heightMm);
        table[0].Label = c.label;
        table[0].LabelAlign = c.align;
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.heightMm));
        EXPECT_EQ(Texts(CheckLegends(table, kUnit)), c.problems);
    }
}

TEST(LegendCheck, LabelsWithCharactersNoInstalledFontDraws) {
    const std::string adlam = "\xF0\x9E\xA4\x80\xF0\x9E\xA4\x81";  // U+1E900, U+1E901
    // Only characters no font draws can be reported, so the test is skipped where a font covers
    // these.
    if (CharactersNoFontDraws(adlam, 1).Empty())
        GTEST_SKIP() << "a font for the Adlam script is installed; no character lacks a font here";
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[6], kUnit, 10, 10, 30, 10);
    table[6].Label = adlam + " " + adlam;
    SetKeyRect(table[7], kUnit, 50, 10, 30, 10);
    table[7].Label = "Cola";
    // Each such character is listed once although the label holds it twice. Key7 is slot 6, and
    // slot 7's plain label raises nothing.
    EXPECT_EQ(Texts(CheckLegends(table, kUnit)),
              std::vector<std::string>{"Key7 label has characters no installed font can draw: "
                                       "\xF0\x9E\xA4\x80 \xF0\x9E\xA4\x81"});
}

// Makes a readable 4 x 4 PNG and a text file named .png, and also uses the folder itself and three
// fixtures. The background names a file that does not exist.
TEST(LegendCheck, PicturesThatCannotBeReadAreNamedWithTheReason) {
    const fs::path dir = fs::temp_directory_path() / ("legend_check_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string good = (dir / "good.png").string();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    ASSERT_EQ(cairo_surface_write_to_png(surface, good.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    const std::string text = (dir / "notes.png").string();
    std::ofstream(text) << "not a picture";

    KeyTable table;
    ResetKeyTable(table, kUnit);
    KeyboardSettings settings;
    settings.BackgroundImage = (dir / "gone.png").string();
    const struct {
        int slot;
        std::string image;
    } keys[] = {{0, good},
                {1, text},
                {2, dir.string()},
                {3, std::string(MARLO_TEST_DATA_DIR) + "/canvas/oversized_header.png"},
                {4, std::string(MARLO_TEST_DATA_DIR) + "/canvas/huge_entry.ico"},
                {6, std::string(MARLO_TEST_DATA_DIR) +
                        "/fuzz/picture/picture-oom-87d1faab1d8d819675bb598462e0d599a3cc36bf"}};
    // With keys 20 mm apart by slot and 10 mm wide, none overlap.
    for (const auto& k : keys) {
        SetKeyRect(table[k.slot], kUnit, 20 * k.slot, 0, 10, 10);
        table[k.slot].Image = k.image;
    }
    table[5].Image = text;  // a free slot is never drawn

    const std::vector<std::string> problems = Texts(CheckPictures(table, settings));
    // Six problems: the background first, then keys by slot. Slot 0's good picture and free slot 5
    // add none. For the fourth, only its start is checked.
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_EQ(problems[0], "background picture \"" + settings.BackgroundImage +
                               "\" cannot be read: No such file or directory");
    EXPECT_EQ(problems[1], "Key2 picture \"" + text +
                               "\" cannot be read: not a picture format this program reads");
    EXPECT_EQ(problems[2],
              "Key3 picture \"" + dir.string() + "\" cannot be read: not a regular file");
    EXPECT_NE(problems[3].find("Key4 picture"), std::string::npos) << problems[3];
    // Icons whose entries once took a gigabyte, or the program, are judged by their headers.
    EXPECT_EQ(problems[4], "Key5 picture \"" + keys[4].image +
                               "\" cannot be read: 16384 x 16384 pixels is more than the 64 "
                               "million a picture may have");
    // keys[5] is slot 6, hence Key7.
    EXPECT_EQ(problems[5], "Key7 picture \"" + keys[5].image +
                               "\" cannot be read: an entry of the icon lies outside the file");
    fs::remove_all(dir);
}

// Maps two English texts to German and returns any other text unchanged.
std::string German(const char* text) {
    static const std::map<std::string, std::string> kTexts = {
        {"%1 picture \"%2\" cannot be read: %3", "%1: Bild „%2“ nicht lesbar: %3"},
        {"not a regular file", "keine reguläre Datei"}};
    const auto found = kTexts.find(text);
    return found == kTexts.end() ? text : found->second;
}
// Picks the singular or plural text by count, then translates it as German does.
std::string GermanPlural(const char* singular, const char* plural, unsigned long count) {
    return German(count == 1 ? singular : plural);
}

// The picture code words its reasons in English; the check shows them in the user's language.
TEST(LegendCheck, PictureReasonsAreInTheUsersLanguage) {
    const std::string folder = fs::temp_directory_path().string();
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[1], kUnit, 0, 0, 10, 10);
    table[1].Image = folder;
    // The translator is set for this one call and cleared right after it, before any check, so
    // later tests run without it.
    SetTranslator(German, GermanPlural);
    const std::vector<std::string> problems = Texts(CheckPictures(table, {}));
    SetTranslator(nullptr, nullptr);
    // Both the message pattern and the reason are translated: %1 becomes Key2 for slot 1, and %3
    // becomes the German reason.
    EXPECT_EQ(problems, std::vector<std::string>{"Key2: Bild „" + folder +
                                                 "“ nicht lesbar: keine reguläre Datei"});
}

}  // namespace
}  // namespace marlo
