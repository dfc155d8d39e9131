#include "pictures/picture_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "pictures/picture_cache.h"
#include "temp_folder.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

// A layout folder holding coffee.png and sub/tea.png, and a folder elsewhere holding milk.png.
class PictureLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Layouts() + "/sub");
        fs::create_directories(folder_.File("elsewhere"));
        for (const std::string& path : {Layouts() + "/coffee.png", Layouts() + "/sub/tea.png",
                                        folder_.File("elsewhere/milk.png")})
            ASSERT_TRUE(test::WriteQuadrantPng(path, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF));
    }
    std::string Layouts() const { return folder_.File("layouts"); }

    test::TempFolder folder_;
};

TEST_F(PictureLocationTest, StoredPathOrTheSameNameBesideTheLayout) {
    const std::string layouts = Layouts();
    const std::string milk = folder_.File("elsewhere/milk.png");
    // A drive path is read where it points on Windows; elsewhere it is a relative name.
    const auto ownPlace = [&](const std::string& stored) {
        return fs::path(stored).is_absolute() ? stored : layouts + "/" + stored;
    };
    const struct {
        const char* what;
        std::string stored;
        std::string folder;
        std::string path;
        bool beside;
    } cases[] = {
        {"a path that exists is read where it points", milk, layouts, milk, false},
        {"a path from another machine", "/home/ann/pics/coffee.png", layouts,
         layouts + "/coffee.png", true},
        {"a Windows path counts by its last component", "C:\\pics\\coffee.png", layouts,
         layouts + "/coffee.png", true},
        {"a relative Windows path too", "pics\\coffee.png", layouts, layouts + "/coffee.png", true},
        {"a relative path is taken from the layout's folder", "sub/tea.png", layouts,
         layouts + "/sub/tea.png", false},
        {"a relative path whose folder is gone", "other/tea.png", layouts + "/sub",
         layouts + "/sub/tea.png", true},
        {"found nowhere: the stored path's own place", "C:\\pics\\sugar.png", layouts,
         ownPlace("C:\\pics\\sugar.png"), false},
        {"a path naming no file", "C:\\pics\\", layouts, ownPlace("C:\\pics\\"), false},
        {"an absolute path found nowhere", folder_.File("elsewhere/sugar.png"), layouts,
         folder_.File("elsewhere/sugar.png"), false},
        {"without a layout file the path is taken as it is", "sub/tea.png", "", "sub/tea.png",
         false},
        {"no picture", "", layouts, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureLocation location = LocatePicture(c.stored, c.folder);
        EXPECT_EQ(location.path, c.path);
        EXPECT_EQ(location.besideLayout, c.beside);
    }
}

TEST(LayoutFolder, IsTheAbsoluteFolderOfTheFile) {
    // The system's own root: "/" here, a drive on Windows.
    const fs::path root = fs::current_path().root_path();
    EXPECT_EQ(LayoutFolderOf((root / "srv" / "tills" / ".." / "layouts" / "shop.ckf").string()),
              (root / "srv" / "layouts").string());
    EXPECT_EQ(LayoutFolderOf("shop.ckf"), fs::current_path().string());
    EXPECT_EQ(LayoutFolderOf(""), "");
}

// The window and the sheet draw through the cache: it finds a moved picture, notices one copied
// beside the layout later, and follows the layout to another folder.
TEST_F(PictureLocationTest, CacheLooksPicturesUpFromTheLayoutsFolder) {
    PictureCache cache;
    const std::string stored = "C:\\pics\\coffee.png";
    cache.BeginFrame();
    EXPECT_EQ(cache.GetScaled(stored, 4, 4), nullptr);  // no layout folder yet
    cache.EndFrame();

    cache.SetLayoutFolder(Layouts());
    cache.BeginFrame();
    EXPECT_NE(cache.GetScaled(stored, 4, 4), nullptr);
    EXPECT_EQ(cache.GetScaled("C:\\pics\\milk.png", 4, 4), nullptr);
    cache.EndFrame();

    fs::copy_file(folder_.File("elsewhere/milk.png"), Layouts() + "/milk.png");
    EXPECT_TRUE(cache.BeginFrame());
    EXPECT_NE(cache.GetScaled("C:\\pics\\milk.png", 4, 4), nullptr);
    cache.EndFrame();

    cache.SetLayoutFolder(folder_.File("elsewhere"));
    cache.BeginFrame();
    EXPECT_EQ(cache.GetScaled(stored, 4, 4), nullptr);
    EXPECT_NE(cache.GetScaled("C:\\pics\\milk.png", 4, 4), nullptr);
    cache.EndFrame();
}

// Pictures prepared while the window starts are looked up the same way, so the first frame takes
// them instead of decoding them again.
TEST_F(PictureLocationTest, PrefetchLooksUpAsTheCacheDoes) {
    const std::vector<PictureRequest> requests = {
        {"C:\\pics\\coffee.png", 4, 4}, {"/home/ann/coffee.png", 4, 4}, {"sub/tea.png", 4, 4}};
    auto prefetch = std::make_shared<PicturePrefetch>(requests, Layouts());
    prefetch->Wait();
    PictureCache cache;
    cache.SetLayoutFolder(Layouts());
    cache.AdoptPrefetch(prefetch);
    prefetch.reset();
    cache.BeginFrame();
    for (const PictureRequest& request : requests)
        EXPECT_NE(cache.GetScaled(request.path, 4, 4), nullptr) << request.path;
    cache.EndFrame();
    EXPECT_EQ(cache.DecodeCount(), 2);  // two pictures, each taken from the prefetch
    EXPECT_EQ(cache.OriginalsHeld(), 0u);
}

}  // namespace
}  // namespace marlo
