#pragma once

#include <cstdint>

namespace marlo {

// What passes between the program and its picture decoder server (decoder_server.h). Both ends
// are this program, built together, so the layouts need no versioning beyond their magic numbers.

// One picture to decode, sent over the control socket with two descriptors: the picture file
// (read from its start) and the write end of the pipe the reply goes to.
struct DecodeRequest {
    static constexpr uint32_t kMagic = 0x3152504D;  // "MPR1"
    uint32_t magic = kMagic;
    uint32_t format = 0;       // a PictureFormat
    uint64_t memoryBytes = 0;  // address space the decoding process may have
    uint32_t seconds = 0;      // processor and wall time it may take
};

// The reply on the pipe: for a picture its rows follow, top to bottom, each width premultiplied
// 0xAARRGGBB words in the machine's byte order (the words of a Cairo image surface); for a
// failure textLength bytes of text. Then, whatever happened, a DecoderEnd.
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

// The last thing on the pipe: how the decoding process ended, as waitpid reports it.
struct DecoderEnd {
    static constexpr uint32_t kMagic = 0x3145504D;  // "MPE1"
    uint32_t magic = kMagic;
    int32_t waitStatus = 0;
};

}  // namespace marlo
