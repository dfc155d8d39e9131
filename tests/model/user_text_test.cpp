/*
 * Tests the user-facing text helpers. FillPlaceholders replaces %N with the Nth value, and Tr,
 * TrLine and TrPlural look a text up through an installed translator before filling it; with none
 * installed they return the English. The translated tests install two look-ups over a small map in
 * SetUp and remove them in TearDown, so the other tests see no translator.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/user_text.h"

namespace marlo {
namespace {

TEST(UserText, FillPlaceholdersPutsEachValueWhereItsNumberStands) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* filled;
    };
    const Case cases[] = {
        {"cannot read \"%1\": %2",
         {"a.ckf", "No such file"},
         "cannot read \"a.ckf\": No such file"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1", {"x"}, "x and x"},
        // A "%" that is not a given value's number is text.
        {"print at 100 %", {}, "print at 100 %"},
        {"%", {"x"}, "%"},
        {"50%0 %3", {"a", "b"}, "50%0 %3"},
        // A value is never read for placeholders itself.
        {"open %1 of %2", {"%2", "b"}, "open %2 of b"},
        {"", {"x"}, ""},
    };
    // Only %1 to %N for the N given values are replaced, and inserted values are not scanned
    // again, so a value containing %2 stays as it is.
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, c.values), c.filled) << c.text;
}

TEST(UserText, WithoutTranslatorTheEnglishTextsComeBackUnchanged) {
    EXPECT_EQ(Tr("Save File Success!"), "Save File Success!");
    EXPECT_EQ(TrLine("Open File Fail!"), "Open File Fail!\r\n");
    EXPECT_EQ(Tr("%1 of %2 written", 3, std::string("4")), "3 of 4 written");
    EXPECT_EQ(TrPlural("%1 difference", "%1 differences", 1, 1), "1 difference");
    // Without a translator the singular is used only for a count of 1; 0 and 2 take the plural.
    EXPECT_EQ(TrPlural("%1 difference", "%1 differences", 0, 0), "0 differences");
    EXPECT_EQ(TrPlural("%1 difference", "%1 differences", 2, 2), "2 differences");
    static constexpr const char* kRow = TrNoop("Touch delay");
    EXPECT_STREQ(kRow, "Touch delay");
}

// A catalogue that knows a few texts, counting its look-ups.
std::map<std::string, std::string> gCatalogue;
// Counts calls to both look-ups; a plural look-up adds two, one of its own and one from the LookUp
// it makes.
int gLookups = 0;

std::string LookUp(const char* text) {
    ++gLookups;
    const auto found = gCatalogue.find(text);
    return found == gCatalogue.end() ? std::string(text) : found->second;
}

// A language whose singular is used for 1 and 21, 31, ...
std::string LookUpPlural(const char* singular, const char* plural, unsigned long count) {
    ++gLookups;
    // 21 takes the singular and 11 the plural: count % 10 is 1 for both, but 11 % 100 is 11.
    const bool one = count % 10 == 1 && count % 100 != 11;
    return LookUp(one ? singular : plural);
}

class TranslatedUserText : public ::testing::Test {
protected:
    void SetUp() override {
        gCatalogue = {{"Open File Fail!", "Datei öffnen fehlgeschlagen!"},
                      {"cannot read \"%1\": %2", "%2: „%1“ nicht lesbar"},
                      {"%1 difference", "%1 Unterschied"},
                      {"%1 differences", "%1 Unterschiede"}};
        gLookups = 0;
        SetTranslator(LookUp, LookUpPlural);
    }
    void TearDown() override { SetTranslator(nullptr, nullptr); }
};

TEST_F(TranslatedUserText, ValuesFillTheTranslationInItsOwnOrder) {
    EXPECT_EQ(Tr("cannot read \"%1\": %2", "a.ckf", "Permission denied"),
              "Permission denied: „a.ckf“ nicht lesbar");
    // The line ending is the log's, not the catalogue's.
    EXPECT_EQ(TrLine("Open File Fail!"), "Datei öffnen fehlgeschlagen!\r\n");
    EXPECT_EQ(Tr("not in the catalogue"), "not in the catalogue");
}

TEST_F(TranslatedUserText, PluralFollowsTheCatalogueLanguagesRule) {
    EXPECT_EQ(TrPlural("%1 difference", "%1 differences", 21, 21), "21 Unterschied");
    EXPECT_EQ(TrPlural("%1 difference", "%1 differences", 11, 11), "11 Unterschiede");
}

TEST_F(TranslatedUserText, EmptyTextIsNotLookedUp) {
    // A gettext catalogue answers the empty text with its header.
    gCatalogue[""] = "Project-Id-Version: marlo-utility\n";
    EXPECT_EQ(Tr(""), "");
    // Zero look-ups shows that Tr returns the empty text before calling the translator, so the
    // catalogue header never reaches the user.
    EXPECT_EQ(gLookups, 0);
}

TEST_F(TranslatedUserText, ClearingTheTranslatorBringsBackEnglish) {
    SetTranslator(nullptr, nullptr);
    EXPECT_EQ(TrLine("Open File Fail!"), "Open File Fail!\r\n");
    // After clearing, neither look-up is called at all.
    EXPECT_EQ(gLookups, 0);
}

}  // namespace
}  // namespace marlo
