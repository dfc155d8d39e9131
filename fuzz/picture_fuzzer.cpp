// Any bytes as a picture file under each name a key's picture may have: the PNG reader, the icon
// directory and every gdk-pixbuf loader see them. The result is a picture or none, never a crash.
#include <cairo.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pictures/picture_file.h"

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
    // The name matters only to loaders that go by it; the first byte picks one.
    static const char* const kNames[] = {"p.png", "p.ico", "p.bmp", "p.jpg", "p.gif", "p.tiff"};
    const char* name = kNames[size > 0 ? data[0] % 6 : 0];
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (cairo_surface_t* picture = marlo::LoadPictureSurface(path.string())) {
        cairo_surface_flush(picture);
        cairo_surface_destroy(picture);
    }
    return 0;
}
