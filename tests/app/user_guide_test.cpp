/*
 * Tests UserGuidePage, which picks the guide page for the first asked language that has a
 * translated folder. Also tests MessageLanguages, which derives that list of languages from the
 * locale variables. Each fixture test works in its own temporary folder, emptied before the test
 * and removed after it.
 */
#include "app/user_guide.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace marlo {
namespace {

class UserGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests from sharing a
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("marlo-guide-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an earlier run are removed first so they cannot change which page is
        // found.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Page(const std::string& relative) {
        std::filesystem::create_directories((folder / relative).parent_path());
        // Only the file's existence matters, not its content.
        std::ofstream(folder / relative) << "<html></html>";
    }
    std::filesystem::path folder;
};

TEST_F(UserGuideTest, TakesTheFirstTranslatedLanguageElseEnglish) {
    Page("index.html");
    Page("de/index.html");
    Page("pt_BR/index.html");
    struct Case {
        std::vector<std::string> languages;
        std::string page;
    };
    // Encoding and modifier are dropped, and a region falls back to the bare language
    // (de_AT.UTF-8@euro finds de). A region folder is used where it exists (pt_BR). A language
    // with no folder is passed over for the next one asked. C, or a name with path parts, gives
    // the top-level English page.
    const Case cases[] = {
        {{}, "index.html"},
        {{"C"}, "index.html"},
        {{"fr_FR.UTF-8"}, "index.html"},
        {{"de"}, "de/index.html"},
        {{"de_AT.UTF-8@euro"}, "de/index.html"},
        {{"fr", "de_CH"}, "de/index.html"},
        {{"pt_BR.UTF-8"}, "pt_BR/index.html"},
        {{"pt_PT"}, "index.html"},
        {{"../de"}, "index.html"},
    };
    for (const Case& c : cases) {
        std::string asked;
        for (const std::string& language : c.languages)
            asked += language + " ";
        EXPECT_EQ(UserGuidePage(folder, c.languages), folder / c.page) << asked;
    }
}

TEST_F(UserGuideTest, NothingWhenTheGuideIsNotInstalled) {
    // A missing guide folder gives an empty path.
    EXPECT_EQ(UserGuidePage(folder / "missing", {"de"}), std::filesystem::path());
    Page("de/index.html");
    // With no top-level index.html, asking for English finds nothing, since English is the
    // top-level page and not an en folder.
    EXPECT_EQ(UserGuidePage(folder, {"en"}), std::filesystem::path());
}

}  // namespace
}  // namespace marlo

namespace marlo {
namespace {

// Fields are in the order Language, All, Messages, Lang. The locale is the first non-empty of All,
// Messages and Lang. When it is missing, or exactly C or POSIX, the list is empty. Otherwise
// LANGUAGE's colon-separated entries come first, with empty ones dropped, and the locale follows,
// as the pl::de case shows.
TEST(MessageLanguages, FollowGettextsOrderAndTheCLocale) {
    struct Case {
        LocaleEnvironment environment;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {{}, {}},
        {{"de", "", "", ""}, {}},
        {{"de:fr", "C", "", ""}, {}},
        {{"", "", "", "POSIX"}, {}},
        {{"", "", "", "de_DE.UTF-8"}, {"de_DE.UTF-8"}},
        {{"", "", "ja_JP.UTF-8", "de_DE.UTF-8"}, {"ja_JP.UTF-8"}},
        {{"", "fr_FR.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"}, {"fr_FR.UTF-8"}},
        {{"pl::de", "C.UTF-8", "", ""}, {"pl", "de", "C.UTF-8"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageLanguages(c.environment), c.languages)
            << c.environment.Language << "|" << c.environment.All << "|" << c.environment.Messages
            << "|" << c.environment.Lang;
}

}  // namespace
}  // namespace marlo
