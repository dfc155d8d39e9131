#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "raster/large_image_surface.h"

namespace marlo {

// Writes row `row` (rowBytes long) into `out`. Called from several threads at once, each with
// rows of its own.
using RowPacker = std::function<void(int32_t row, uint8_t* out)>;

struct DeflateOptions {
    int threads = 1;             // pieces compressed side by side; at least 1
    int level = 1;               // zlib's level, 1 fastest
    bool runLengthOnly = false;  // Z_RLE: matches only with the byte before, faster on noise
};

// One standard zlib stream (header, deflate data, Adler-32) held in the pieces the threads made.
struct ZlibStream {
    bool Ok = false;
    std::string Reason;                           // why Ok is false
    std::vector<std::span<const uint8_t>> parts;  // in order; their concatenation is the stream
    size_t size = 0;                              // of all parts together
    std::vector<LargeBuffer> storage;             // what parts point into
};

// Compresses rowCount rows of rowBytes each, packed by `pack`, as one zlib stream that any
// inflater reads: the rows are cut into up to `threads` pieces, each deflated raw on its own
// thread (a full flush ends all but the last), the pieces follow one zlib header, and the
// Adler-32 of all rows closes the stream.
//
//   ZlibStream z = DeflateRowsInParallel(height, width * 3, PackRgbRow, {.threads = 4});
ZlibStream DeflateRowsInParallel(int32_t rowCount, size_t rowBytes, const RowPacker& pack,
                                 const DeflateOptions& options);

// The threads worth starting here: the machine's hardware threads, 1 to 8.
int DeflateThreadCount();

}  // namespace marlo
