#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "raster/large_image_surface.h"

namespace marlo {

// A PDF 1.4 file built object by object into one buffer: header with its binary comment line,
// numbered objects, the cross-reference table and the trailer.
//
//   PdfDocument doc(expectedBytes);
//   const int32_t root = doc.NewObject();
//   ...
//   doc.BeginObject(root);
//   doc.Write("<< /Type /Catalog /Pages 2 0 R >>\n");
//   doc.EndObject();
//   PdfBytes file = doc.Finish(root, info);
struct PdfBytes {
    LargeBuffer storage;
    size_t size = 0;
};

class PdfDocument {
public:
    // Takes the buffer at once; a good guess saves the copies of a growing buffer.
    explicit PdfDocument(size_t expectedBytes = 0);

    // A number for an object written later, so objects can refer to each other in any order.
    int32_t NewObject();

    // Starts object `number` ("N 0 obj") at the current offset, which the cross-reference table
    // records.
    void BeginObject(int32_t number);
    void EndObject();

    void Write(std::string_view text);

    // "<< ENTRIES /Length N >> stream ... endstream" with the data given in pieces, copied once.
    void WriteStream(std::string_view entries, std::span<const std::span<const uint8_t>> pieces);
    void WriteStream(std::string_view entries, std::span<const uint8_t> data);

    size_t Size() const { return size_; }

    // Appends the cross-reference table and the trailer and hands the file over. Objects never
    // begun are listed as free. The document is empty afterwards; its storage is null when
    // memory ran out on the way.
    PdfBytes Finish(int32_t rootObject, int32_t infoObject);

private:
    void Append(const uint8_t* data, size_t length);

    LargeBuffer buffer_;
    size_t capacity_ = 0;
    size_t size_ = 0;
    bool failed_ = false;          // memory ran out: nothing more is kept
    std::vector<size_t> offsets_;  // by object number - 1; 0 while not begun
};

// A number as PDF writes it: fixed-point, at most six decimals, no trailing zeros, never an
// exponent ("841.889764", "0.25", "-3").
std::string PdfNumber(double value);

// A text string: "(ASCII)" with ( ) \ escaped, or "<FEFF...>" (UTF-16BE) when the UTF-8 text has
// other characters. Malformed UTF-8 bytes become U+FFFD.
std::string PdfTextString(std::string_view utf8);

}  // namespace marlo
