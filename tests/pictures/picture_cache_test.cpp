/*
 * Tests the picture cache's life cycle across frames. Pictures are fetched by path between
 * BeginFrame and EndFrame. Each is decoded once and kept while every frame uses it, decoded again
 * when the file's modification time changes, and dropped by a frame that does not use it. Scaled
 * copies are kept per size. A PicturePrefetch can make copies ahead of the first frame, and the
 * cache adopts them while their files are unchanged. The tests observe this through DecodeCount
 * and CachedCount, and also cover unloadable files, remembered failures, caching switched off, the
 * prefetch thread count and the common formats.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "canvas_test_support.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_file.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// Sets a file's modification time to the given seconds since the Unix epoch, so that two same-size
// versions of a file differ by a known stamp.
void SetModified(const std::string& path, time_t seconds) {
    // from_sys converts the system-clock time point to the filesystem clock, whose epoch may
    // differ.
    const auto time =
        std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
    std::error_code error;
    std::filesystem::last_write_time(path, time, error);
    // A failed fatal assertion here returns only from this helper; the calling test carries on.
    ASSERT_FALSE(error) << error.message();
}

// Reads the first pixel as 0xRRGGBB. Flushing first makes pending drawing visible in the data, and
// the native 32-bit word keeps red in bits 16 to 23.
Colour TopLeftOf(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const auto p = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture));
    return MakeColour(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                      static_cast<uint8_t>(p));
}

class PictureCacheTest : public ::testing::Test {
protected:
    // Every call writes the same key.png, so a later call replaces the earlier picture at the same
    // path and size, with only the top-left colour changed.
    std::string Picture(Colour topLeft) {
        const std::string path = folder_.File("key.png");
        EXPECT_TRUE(test::WriteQuadrantPng(path, topLeft, 0, 0, 0));
        return path;
    }

    test::TempFolder folder_;
    PictureCache cache_;
};

TEST_F(PictureCacheTest, SecondFrameUsesTheDecodedPicture) {
    const std::string path = Picture(0x0000FF);
    cache_.BeginFrame();
    cairo_surface_t* first = cache_.Get(path);
    ASSERT_NE(first, nullptr);
    // Within one frame, a second lookup returns the very same surface.
    EXPECT_EQ(cache_.Get(path), first);
    cache_.EndFrame();
    cache_.BeginFrame();
    // The next frame reuses it too because the file is unchanged, so only one decode happens in
    // total.
    EXPECT_EQ(cache_.Get(path), first);
    cache_.EndFrame();
    EXPECT_EQ(cache_.DecodeCount(), 1);
}

TEST_F(PictureCacheTest, PictureChangedOnDiskIsDecodedAgain) {
    std::string path = Picture(0x0000FF);
    // Explicit stamps make the two versions differ however quickly they are written.
    SetModified(path, 1000);
    cache_.BeginFrame();
    ASSERT_NE(cache_.Get(path), nullptr);
    cache_.EndFrame();
    path = Picture(0x00FF00);  // same size, new content
    SetModified(path, 2000);
    cache_.BeginFrame();
    cairo_surface_t* again = cache_.Get(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TopLeftOf(again), 0x00FF00u);
    cache_.EndFrame();
    EXPECT_EQ(cache_.DecodeCount(), 2);
}

// Copies made ahead are used by the first frame as long as their files are unchanged: the files
// are rewritten behind the prefetch's back, keeping their stamp in one case only. A size nobody
// prepared is decoded as usual.
TEST_F(PictureCacheTest, FirstFrameUsesCopiesMadeAheadOfItUnlessTheirFileChanged) {
    const std::string kept = folder_.File("kept.png");
    const std::string changed = folder_.File("changed.png");
    const std::string unused = folder_.File("unused.png");
    for (const std::string& path : {kept, changed, unused}) {
        ASSERT_TRUE(test::WriteQuadrantPng(path, 0x0000FF, 0, 0, 0));
        SetModified(path, 1000);
    }
    // kept is asked for twice at the same size, and the missing file cannot be prepared.
    const std::vector<PictureRequest> requests = {{kept, 4, 4},
                                                  {kept, 4, 4},
                                                  {changed, 4, 4},
                                                  {unused, 4, 4},
                                                  {folder_.File("missing"), 4, 4}};
    auto prefetch = std::make_shared<PicturePrefetch>(requests);
    // A missing file is left out, a size asked twice is made once, and what is taken is gone for
    // anyone else.
    auto taken = prefetch->Take();
    // kept, changed and unused remain; the missing path is absent.
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[kept].copies.size(), 1u);
    EXPECT_TRUE(prefetch->Take().empty());
    // The test destroys the copies it took itself.
    for (auto& [path, picture] : taken) {
        for (const PrefetchedPicture::Copy& copy : picture.copies)
            cairo_surface_destroy(copy.surface);
    }
    // Wait blocks until the copies are made, so the rewrites below come after them and the copies
    // show the old colour.
    prefetch = std::make_shared<PicturePrefetch>(requests);
    prefetch->Wait();
    cache_.AdoptPrefetch(prefetch);
    prefetch.reset();
    // A new colour of the same file size, so only the modification time tells them apart.
    for (const std::string& path : {kept, changed})
        ASSERT_TRUE(test::WriteQuadrantPng(path, 0x000080, 0, 0, 0));
    // The sizes match, so only the stamp can reveal the rewrite.
    ASSERT_EQ(std::filesystem::file_size(kept), std::filesystem::file_size(unused));
    // kept gets its old stamp back, so its copy made ahead still counts as current even though its
    // pixels changed; changed gets a new stamp.
    SetModified(kept, 1000);
    SetModified(changed, 2000);

    cache_.BeginFrame();
    cache_.Prepare({{kept, 4, 4}, {changed, 4, 4}});
    // The old colour shows that the copy made ahead was used instead of a fresh decode.
    cairo_surface_t* madeAhead = cache_.GetScaled(kept, 4, 4);
    cairo_surface_t* decodedAgain = cache_.GetScaled(changed, 4, 4);
    // 6 × 6 was never prefetched, so it is decoded from the file.
    cairo_surface_t* otherSize = cache_.GetScaled(kept, 6, 6);
    ASSERT_NE(madeAhead, nullptr);
    ASSERT_NE(decodedAgain, nullptr);
    ASSERT_NE(otherSize, nullptr);
    EXPECT_EQ(TopLeftOf(madeAhead), 0x0000FFu);
    EXPECT_EQ(TopLeftOf(decodedAgain), 0x000080u);
    EXPECT_EQ(TopLeftOf(otherSize), 0x000080u);  // the file as it is now
    cache_.EndFrame();
    // The unused picture went with the first frame.
    EXPECT_EQ(cache_.CachedCount(), 2u);
}

// A machine that cannot say how many cores it has still gets one thread, not one per picture.
TEST(PicturePrefetchThreads, OneCoreIsLeftToTheCallerAndAtLeastOneWorks) {
    const struct {
        unsigned hardware;
        size_t pictures;
        unsigned threads;
    } cases[] = {{0, 60, 1}, {1, 60, 1}, {2, 60, 1}, {8, 60, 7}, {8, 3, 3}, {8, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PicturePrefetch::DefaultThreads(c.hardware, c.pictures), c.threads)
            << c.hardware << " cores, " << c.pictures << " pictures";
    }
}

TEST_F(PictureCacheTest, UnloadablePicturesGiveNothing) {
    const std::string garbage = folder_.File("garbage.png");
    std::ofstream(garbage) << "not a picture";
    const std::string truncated = folder_.File("truncated.png");
    // Only the eight-byte PNG signature, with nothing after it.
    std::ofstream(truncated) << "\x89PNG\r\n\x1a\n";
    const std::string cases[] = {
        "",
        folder_.File("missing.png"),
        garbage,
        truncated,
        folder_.File(""),                                                   // a folder
        std::string(MARLO_TEST_DATA_DIR) + "/canvas/oversized_header.png",  // 9000 x 9000
    };
    cache_.BeginFrame();
    for (const std::string& path : cases)
        EXPECT_EQ(cache_.Get(path), nullptr) << path;
    cache_.EndFrame();
}

TEST_F(PictureCacheTest, FailedDecodeIsRememberedUntilTheFileChanges) {
    const std::string garbage = folder_.File("garbage.png");
    std::ofstream(garbage) << "not a picture";
    for (int frame = 0; frame < 3; ++frame) {
        cache_.BeginFrame();
        EXPECT_EQ(cache_.Get(garbage), nullptr);
        cache_.EndFrame();
    }
    // One decode over three frames: the failure is kept while the file stays unchanged.
    EXPECT_EQ(cache_.DecodeCount(), 1);
}

TEST_F(PictureCacheTest, FrameForgetsPicturesItDidNotUse) {
    const std::string path = Picture(0x0000FF);
    cache_.BeginFrame();
    cache_.Get(path);
    cache_.EndFrame();
    EXPECT_EQ(cache_.CachedCount(), 1u);
    cache_.BeginFrame();
    cache_.EndFrame();
    // A frame that asks for nothing empties the cache when it ends.
    EXPECT_EQ(cache_.CachedCount(), 0u);
}

TEST_F(PictureCacheTest, WithCachingOffEveryLookupDecodes) {
    const std::string path = Picture(0x0000FF);
    cache_.SetCaching(false);
    for (int frame = 0; frame < 2; ++frame) {
        cache_.BeginFrame();
        EXPECT_NE(cache_.Get(path), nullptr);
        EXPECT_NE(cache_.Get(path), nullptr);
        cache_.EndFrame();
    }
    // 2 lookups × 2 frames = 4 decodes.
    EXPECT_EQ(cache_.DecodeCount(), 4);
}

TEST_F(PictureCacheTest, ScaledCopyMatchesStretchingAndIsKept) {
    const std::string path = folder_.File("quadrants.png");
    // The source is 2 × 2 with a different colour per quadrant, so any misplaced stretch shows.
    ASSERT_TRUE(test::WriteQuadrantPng(path, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF));
    cache_.BeginFrame();
    cairo_surface_t* scaled = cache_.GetScaled(path, 7, 5);
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(scaled), 7);
    ASSERT_EQ(cairo_image_surface_get_height(scaled), 5);
    // Drawing the decoded picture stretched gives the same pixels as the scaled copy.
    cairo_surface_t* direct = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 7, 5);
    cairo_surface_t* viaCopy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 7, 5);
    // The same 7 × 5 area is drawn from the decoded picture and from the scaled copy.
    DrawPictureStretched(DrawTarget{direct, nullptr, 7, 5}, cache_.Get(path), 0, 0, 7, 5);
    DrawPictureStretched(DrawTarget{viaCopy, nullptr, 7, 5}, scaled, 0, 0, 7, 5);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(test::At(viaCopy, x, y), test::At(direct, x, y)) << x << "," << y;
    }
    // Centre sampling: column 3 of 7 (centre 3.5 of 7 -> source 1.0) is the right half.
    EXPECT_EQ(test::At(direct, 3, 0), 0x00FF00u);
    // Column 2's centre, 2.5, maps to 2.5 × 2/7 ≈ 0.71 in the source, inside the left pixel.
    EXPECT_EQ(test::At(direct, 2, 0), 0x0000FFu);
    cairo_surface_destroy(direct);
    cairo_surface_destroy(viaCopy);
    cache_.EndFrame();
    cache_.BeginFrame();
    // The next frame gets the same scaled surface back without a second decode.
    EXPECT_EQ(cache_.GetScaled(path, 7, 5), scaled);
    cache_.EndFrame();
    EXPECT_EQ(cache_.DecodeCount(), 1);
}

TEST(PictureFormats, CommonFormatsLoad) {
    // gdk-pixbuf writes these itself, so the round trip needs no fixture files.
    test::TempFolder folder;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 8);
    // The fill value is RGBA; the alpha byte has no effect because this pixbuf has no alpha
    // channel.
    gdk_pixbuf_fill(pixbuf, 0xFF000000);  // red
    for (const char* type : {"png", "jpeg", "bmp", "ico"}) {
        const std::string path = folder.File(std::string("picture.") + type);
        ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), type, nullptr, nullptr)) << type;
        // Each saved file is loaded straight from its path, and its width and top-left red are
        // checked.
        cairo_surface_t* picture = LoadPictureSurface(path);
        ASSERT_NE(picture, nullptr) << type;
        EXPECT_EQ(cairo_image_surface_get_width(picture), 16) << type;
        EXPECT_GE(RedOf(TopLeftOf(picture)), 250) << type;  // jpeg is lossy
        cairo_surface_destroy(picture);
    }
    g_object_unref(pixbuf);
}

}  // namespace
}  // namespace marlo
