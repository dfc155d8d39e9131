// Any bytes as a picture file: the header readers and the PNG reader in this process, every other
// loader in the picture decoder process. The result is a picture or a reason, never a crash, a
// hang or a runaway allocation here.
#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "pictures/picture_file.h"
#include "pictures/picture_header.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = std::filesystem::temp_directory_path() /
             ("marlo-picture-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    marlo::MemoryPictureBytes memory(bytes);
    const marlo::PictureHeaderRead header = marlo::ReadPictureHeader(memory);
    if (!header.header && header.problem.empty())
        std::abort();  // a file turned away always says why

    // The program goes by the bytes, never by the name.
    const std::filesystem::path path = folder / "picture";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(size));
    // Well inside the run's own -timeout whatever the picture's size, so a hanging loader is the
    // decoder's failure to report, not a finding.
    marlo::DecoderLimits limits;
    limits.baseTime = std::chrono::milliseconds(2000);
    limits.timePerMegapixel = std::chrono::milliseconds(0);
    const marlo::PictureLoad load = marlo::LoadPicture(path.string(), limits);
    if (load.surface != nullptr) {
        cairo_surface_flush(load.surface);
        cairo_surface_destroy(load.surface);
    } else if (load.failure.empty()) {
        std::abort();
    }
    return 0;
}
