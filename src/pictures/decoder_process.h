#pragma once

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "pictures/picture_header.h"

namespace marlo {

// What a picture decoder process may use, from what the picture's header declares: address space
// for the loader and its libraries plus so much for each pixel (the decoded picture, the loader's
// own copy, the rows on their way), up to a ceiling; and time, more for larger pictures. A 64
// megapixel TIFF with alpha, the most demanding picture allowed, needs 640 MB and several seconds.
struct DecoderLimits {
    uint64_t baseBytes = 128ULL << 20;
    uint64_t bytesPerPixel = 12;
    uint64_t maxBytes = 1ULL << 30;
    std::chrono::milliseconds baseTime{3000};
    std::chrono::milliseconds timePerMegapixel{150};
};

// What one decode may use.
struct DecoderBudget {
    uint64_t memoryBytes = 0;
    std::chrono::milliseconds deadline{0};
};
DecoderBudget BudgetFor(const DecoderLimits& limits, const PictureHeader& header);

struct ProcessDecode {
    cairo_surface_t* surface = nullptr;  // the caller owns it
    std::string failure;                 // why there is no surface
};

// Decodes the picture file open on fd, of the format its header showed, in a process of its own:
// the picture decoder program installed with this one (picture_decoder_main.cpp). A decoder that
// crashes, runs past the deadline or needs more memory than it may have gives a failure that says
// so; it never takes this process with it. Safe to call from several threads at once.
ProcessDecode DecodeInDecoderProcess(int fd, PictureFormat format, const DecoderBudget& budget);
// The same with another decoder program, which must answer as the real one does.
ProcessDecode DecodeInDecoderProcess(int fd, PictureFormat format, const DecoderBudget& budget,
                                     const std::string& program);

// Where the picture decoder program is looked for: a fixed place relative to the running program,
// never a search path.
std::string PictureDecoderPath();

}  // namespace marlo
