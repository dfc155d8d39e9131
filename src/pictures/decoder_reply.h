#pragma once

#include <cstdint>

namespace marlo {

// What the picture decoder process writes to its standard output: one reply, then for a picture
// its rows top to bottom, each width premultiplied 0xAARRGGBB words in the machine's byte order
// (the words of a Cairo image surface), or for a failure textLength bytes of text. Both ends are
// this program, built together, so the layout needs no versioning beyond the magic.
struct DecoderReply {
    static constexpr uint32_t kMagic = 0x3144504D;  // "MPD1"
    enum Status : uint32_t {
        Picture = 0,     // rows follow
        Failed = 1,      // the loader's reason follows
        OutOfMemory = 2  // the decoder ran out of the memory it may use
    };

    uint32_t magic = kMagic;
    uint32_t status = Picture;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t opaque = 0;  // 1: every pixel is opaque (a CAIRO_FORMAT_RGB24 picture)
    uint32_t textLength = 0;
};

// A failure text longer than this is cut.
inline constexpr uint32_t kMaxDecoderText = 1024;

}  // namespace marlo
