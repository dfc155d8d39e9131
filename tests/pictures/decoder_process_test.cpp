#include "pictures/decoder_process.h"

#include <cairo.h>
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "pictures/picture_file.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using namespace std::chrono_literals;

const DecoderBudget kUsual{256ULL << 20, 10s};

class DecoderProcess : public ::testing::Test {
protected:
    void SetUp() override {
        picture_ = folder_.File("picture.gif");
        test::WriteFile(picture_, test::ReadFile(std::string(MARLO_TEST_DATA_DIR) +
                                                 "/fuzz/picture/palette-2x2.gif"));
        fd_ = ::open(picture_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override { ::close(fd_); }

    test::TempFolder folder_;
    std::string picture_;
    int fd_ = -1;
};

TEST_F(DecoderProcess, DecodesThePictureItIsGiven) {
    const ProcessDecode decoded = DecodeInDecoderProcess(fd_, PictureFormat::Gif, kUsual);
    ASSERT_NE(decoded.surface, nullptr) << decoded.failure;
    EXPECT_EQ(cairo_image_surface_get_width(decoded.surface), 2);
    EXPECT_EQ(cairo_image_surface_get_height(decoded.surface), 2);
    cairo_surface_flush(decoded.surface);
    const auto* words =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(decoded.surface));
    const int stride = cairo_image_surface_get_stride(decoded.surface) / 4;
    EXPECT_EQ(words[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(words[1] & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(words[stride] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(words[stride + 1] & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(decoded.surface);
}

// A decoder that crashes, hangs, runs out of memory, answers nonsense or is not there gives a
// reason, never a picture; a hung one is stopped at the deadline, not waited for. The fake server
// misbehaves as the format tells it.
TEST_F(DecoderProcess, MisbehavingDecoderGivesAReason) {
    const std::string fake = MARLO_FAKE_PICTURE_DECODER;
    const struct {
        const char* what;
        PictureFormat format;
        std::string program;
        std::string failure;
    } cases[] = {
        {"crash", PictureFormat::Png, fake, "the picture decoder crashed (Segmentation fault)"},
        {"hang", PictureFormat::Jpeg, fake, "the picture decoder took longer than 0.3 seconds"},
        {"hang with its output closed", PictureFormat::Tiff, fake,
         "the picture decoder took longer than 0.3 seconds"},
        {"nonsense", PictureFormat::Gif, fake, "the picture decoder gave no picture"},
        {"out of memory", PictureFormat::Bmp, fake,
         "the picture decoder needed more than 256 MB of memory"},
        {"missing", PictureFormat::Gif, folder_.File("no-such-decoder"),
         "the picture decoder is missing: " + folder_.File("no-such-decoder")},
    };
    const DecoderBudget budget{kUsual.memoryBytes, 300ms};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const ProcessDecode decoded = DecodeInDecoderProcess(fd_, c.format, budget, c.program);
        EXPECT_EQ(decoded.surface, nullptr);
        EXPECT_EQ(decoded.failure, c.failure);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    }
}

// A server that has gone (killed, crashed) is started again for the next picture, also when it
// went with a picture on its way.
TEST_F(DecoderProcess, ServerThatWentAwayIsStartedAgain) {
    const std::string fake = MARLO_FAKE_PICTURE_DECODER;
    for (const PictureFormat format :
         {PictureFormat::Icon, PictureFormat::Webp, PictureFormat::Icon, PictureFormat::Webp}) {
        const ProcessDecode decoded = DecodeInDecoderProcess(fd_, format, kUsual, fake);
        ASSERT_NE(decoded.surface, nullptr) << decoded.failure;
        EXPECT_EQ(cairo_image_surface_get_width(decoded.surface), 1);
        cairo_surface_destroy(decoded.surface);
    }
}

// The real decoder keeps to the memory it is given: a picture that needs more is not decoded,
// and the same picture decodes with the usual limit.
TEST_F(DecoderProcess, PictureNeedingMoreMemoryThanAllowedIsNotDecoded) {
    const std::string large = folder_.File("large.jpg");
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 4000, 4000);
    gdk_pixbuf_fill(pixbuf, 0x336699FF);
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, large.c_str(), "jpeg", nullptr, nullptr));
    g_object_unref(pixbuf);
    const int fd = ::open(large.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const DecoderBudget tight{40ULL << 20, kUsual.deadline};  // the picture alone takes 48 MB
    const ProcessDecode refused = DecodeInDecoderProcess(fd, PictureFormat::Jpeg, tight);
    EXPECT_EQ(refused.surface, nullptr);
    EXPECT_FALSE(refused.failure.empty());
    const ProcessDecode decoded = DecodeInDecoderProcess(fd, PictureFormat::Jpeg, kUsual);
    ::close(fd);
    ASSERT_NE(decoded.surface, nullptr) << decoded.failure;
    EXPECT_EQ(cairo_image_surface_get_width(decoded.surface), 4000);
    cairo_surface_destroy(decoded.surface);
}

// The decoder is found beside the running program as it is installed: in the build tree a link
// stands where the package puts the program.
TEST(PictureDecoderPath, LiesAtItsPlaceRelativeToTheProgram) {
    const std::filesystem::path path = PictureDecoderPath();
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(path, (self.parent_path() / MARLO_PICTURE_DECODER_FROM_PROGRAM).lexically_normal());
    EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path;
}

}  // namespace
}  // namespace marlo
