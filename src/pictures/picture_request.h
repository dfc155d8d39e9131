#pragma once

#include <cstdint>
#include <string>

namespace marlo {

// A picture wanted at a size: a key's picture at its face's size, the background at the canvas's.
struct PictureRequest {
    std::string path;
    int32_t width = 0;
    int32_t height = 0;
};

// Whether a copy scaled to this size is worth keeping between frames: copies of more than 16
// megapixels are not kept, and such pictures are stretched at each redraw instead.
inline bool KeepableScaledCopy(int32_t width, int32_t height) {
    constexpr int64_t kMaxScaledPixels = 16LL * 1024 * 1024;
    return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= kMaxScaledPixels;
}

}  // namespace marlo
