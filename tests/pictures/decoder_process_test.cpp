#include "pictures/decoder_process.h"

#include <cairo.h>
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "pictures/picture_file.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using namespace std::chrono_literals;

const DecoderBudget kUsual{256ULL << 20, 10s};

// A stand-in decoder program: a shell script that misbehaves as told.
std::string FakeDecoder(const test::TempFolder& folder, const std::string& name,
                        const std::string& body) {
    const std::string path = folder.File(name);
    test::WriteFile(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

class DecoderProcess : public ::testing::Test {
protected:
    void SetUp() override {
        picture_ = folder_.File("picture.gif");
        test::WriteFile(picture_, test::ReadFile(std::string(MARLO_TEST_DATA_DIR) +
                                                 "/fuzz/picture/palette-2x2.gif"));
        fd_ = ::open(picture_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override {
        ::close(fd_);
        // Every decoder started was waited for: none is left running or unreaped.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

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

// A decoder that crashes, hangs, answers nonsense or is not there gives a reason, never a picture,
// and is not left behind.
TEST_F(DecoderProcess, MisbehavingDecoderGivesAReason) {
    const struct {
        const char* what;
        std::string program;
        std::string failure;
    } cases[] = {
        {"crash", FakeDecoder(folder_, "crash", "kill -SEGV $$"),
         "the picture decoder crashed (Segmentation fault)"},
        {"hang", FakeDecoder(folder_, "hang", "exec sleep 30"),
         "the picture decoder took longer than 0.3 seconds"},
        {"hang after the reply began", FakeDecoder(folder_, "stall", "printf MPD1; exec sleep 30"),
         "the picture decoder took longer than 0.3 seconds"},
        {"hang with its output closed", FakeDecoder(folder_, "mute", "exec >&-; exec sleep 30"),
         "the picture decoder took longer than 0.3 seconds"},
        {"nonsense", FakeDecoder(folder_, "nonsense", "echo nonsense"),
         "the picture decoder gave no picture"},
        {"silence", FakeDecoder(folder_, "silence", "exit 0"),
         "the picture decoder gave no picture"},
        {"missing", folder_.File("no-such-decoder"),
         "the picture decoder is missing: " + folder_.File("no-such-decoder")},
    };
    const DecoderBudget budget{kUsual.memoryBytes, 300ms};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const ProcessDecode decoded =
            DecodeInDecoderProcess(fd_, PictureFormat::Gif, budget, c.program);
        EXPECT_EQ(decoded.surface, nullptr);
        EXPECT_EQ(decoded.failure, c.failure);
        // A hung decoder is stopped at the deadline, not waited for.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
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
