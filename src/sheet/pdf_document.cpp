/*
 * Builds a PDF file in one growing buffer. The constructor writes the header, NewObject hands out
 * object numbers, BeginObject records each object's byte offset, and Finish turns those offsets
 * into the cross-reference table and trailer before handing the buffer over. Every write goes
 * through Append, which grows the buffer. Once an allocation fails, Append sets failed_ and drops
 * all later writes, so Finish returns null storage rather than a truncated file. PdfNumber and
 * PdfTextString format values to be written inside objects; the text form decodes UTF-8 through
 * NextCodePoint.
 */
#include "sheet/pdf_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace marlo {
namespace {

// A comment of bytes above 127 after the header tells transfer programs the file is binary.
constexpr std::string_view kHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

// The next code point of UTF-8 text at `at`, which moves past it; U+FFFD for a malformed byte.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    // The caller must ensure at < text.size(); the lead byte is consumed here.
    const auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80)
        return lead;
    int trailing = 0;
    char32_t code = 0;
    // The lead's high bits give the sequence length: 110xxxxx means one trailing byte, 1110xxxx
    // two, 11110xxx three. A stray continuation byte or a longer lead yields U+FFFD, and only that
    // one byte is consumed.
    if ((lead & 0xE0) == 0xC0) {
        trailing = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        trailing = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        trailing = 3;
        code = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 0; i < trailing; ++i) {
        // A missing or non-continuation byte is not consumed, so the next call starts decoding at
        // it.
        if (at >= text.size() || (static_cast<uint8_t>(text[at]) & 0xC0) != 0x80)
            return U'\uFFFD';
        code = (code << 6) | (static_cast<uint8_t>(text[at++]) & 0x3F);
    }
    // Overlong forms are rejected. C0 80 decodes to 0, below the two-byte minimum of 0x80, so it
    // becomes U+FFFD. Surrogates and values above U+10FFFF are rejected the same way.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[trailing] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return U'\uFFFD';
    return code;
}

void AppendHex16(std::string& out, uint32_t unit) {
    char hex[5];
    // Masking to 16 bits keeps the output at four digits, which fit hex[5] together with the
    // terminator.
    std::snprintf(hex, sizeof hex, "%04X", unit & 0xFFFF);
    out += hex;
}

}  // namespace

PdfDocument::PdfDocument(size_t expectedBytes)
    : buffer_(AllocateLargeBuffer(expectedBytes + kHeader.size())),
      capacity_(buffer_ ? expectedBytes + kHeader.size() : 0) {
    Write(kHeader);
}

void PdfDocument::Append(const uint8_t* data, size_t length) {
    if (failed_ || length == 0)
        return;
    // The buffer grows to double its capacity, or to exactly what is needed if that is more. With
    // capacity 100, size 90 and 30 new bytes, it grows to 200.
    if (size_ + length > capacity_) {
        const size_t capacity = std::max(capacity_ * 2, size_ + length);
        LargeBuffer bigger = AllocateLargeBuffer(capacity);
        if (!bigger) {
            failed_ = true;
            return;
        }
        // buffer_ is null when the constructor's allocation failed, so nothing is copied from it.
        if (size_ > 0)
            std::memcpy(bigger.get(), buffer_.get(), size_);
        buffer_ = std::move(bigger);
        capacity_ = capacity;
    }
    std::memcpy(buffer_.get() + size_, data, length);
    size_ += length;
}

int32_t PdfDocument::NewObject() {
    // Numbers start at 1, since entry 0 of the cross-reference table is the free-list head.
    offsets_.push_back(0);
    return static_cast<int32_t>(offsets_.size());
}

void PdfDocument::BeginObject(int32_t number) {
    // A number never handed out is ignored and nothing is written.
    if (number < 1 || static_cast<size_t>(number) > offsets_.size())
        return;
    // The offset is taken before the "N 0 obj" line, which is where the table must point. An
    // offset of 0 means "not begun"; the header fills offset 0, so no object can start there.
    offsets_[number - 1] = size_;
    Write(std::to_string(number) + " 0 obj\n");
}

void PdfDocument::EndObject() {
    Write("endobj\n");
}

void PdfDocument::Write(std::string_view text) {
    Append(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void PdfDocument::WriteStream(std::string_view entries,
                              std::span<const std::span<const uint8_t>> pieces) {
    // The length is summed first because the dictionary holding /Length comes before the data.
    size_t length = 0;
    for (const auto& piece : pieces)
        length += piece.size();
    Write("<< ");
    if (!entries.empty()) {
        Write(entries);
        Write(" ");
    }
    Write("/Length " + std::to_string(length) + " >>\nstream\n");
    for (const auto& piece : pieces)
        Append(piece.data(), piece.size());
    // The newline before endstream is not counted in /Length.
    Write("\nendstream\n");
}

void PdfDocument::WriteStream(std::string_view entries, std::span<const uint8_t> data) {
    WriteStream(entries, std::span<const std::span<const uint8_t>>(&data, 1));
}

PdfBytes PdfDocument::Finish(int32_t rootObject, int32_t infoObject) {
    // startxref must point at the "xref" keyword itself.
    const size_t xref = size_;
    // The count includes the free entry 0.
    const size_t count = offsets_.size() + 1;
    Write("xref\n0 " + std::to_string(count) + "\n");
    // Every entry is exactly 20 bytes, its end of line two of them.
    Write("0000000000 65535 f \n");
    char entry[32];
    // Objects numbered but never begun get free entries of generation 0.
    for (const size_t offset : offsets_) {
        if (offset == 0)
            std::snprintf(entry, sizeof entry, "0000000000 00000 f \n");
        else
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        Write(entry);
    }
    std::string trailer = "trailer\n<< /Size " + std::to_string(count) + " /Root " +
                          std::to_string(rootObject) + " 0 R";
    if (infoObject > 0)
        trailer += " /Info " + std::to_string(infoObject) + " 0 R";
    trailer += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    Write(trailer);
    // All state is reset, so a later write starts an empty buffer.
    offsets_.clear();
    PdfBytes file;
    if (!failed_) {
        file.storage = std::move(buffer_);
        file.size = size_;
    }
    buffer_.reset();
    capacity_ = size_ = 0;
    failed_ = false;
    return file;
}

std::string PdfNumber(double value) {
    if (!std::isfinite(value))
        return "0";
    char text[64];
    // Fixed notation with six decimals. 841.8897637 gives "841.889764", and 2.5 gives "2.500000",
    // trimmed below to "2.5". A value too long for 64 characters fails and becomes "0".
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (error != std::errc())
        return "0";
    std::string number(text, end);
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0')
            number.pop_back();
        if (number.back() == '.')
            number.pop_back();
    }
    // A tiny negative value such as -0.0000001 prints as "-0.000000" and trims to "-0"; it is
    // written as "0".
    if (number == "-0")
        number = "0";
    return number;
}

std::string PdfTextString(std::string_view utf8) {
    bool ascii = true;
    // Only printable ASCII qualifies. A control character or any byte above 126 sends the whole
    // text to the hex form.
    for (const char c : utf8)
        ascii = ascii && static_cast<uint8_t>(c) >= 0x20 && static_cast<uint8_t>(c) < 0x7F;
    if (ascii) {
        std::string out = "(";
        for (const char c : utf8) {
            if (c == '(' || c == ')' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + ")";
    }
    // FEFF is the byte-order mark that marks the string as UTF-16BE.
    std::string out = "<FEFF";
    for (size_t at = 0; at < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, at);
        if (code < 0x10000) {
            AppendHex16(out, code);
        } else {
            // A code point above U+FFFF is split into a surrogate pair. U+1F600 gives above
            // 0xF600, high unit D800 + 0x3D = D83D and low unit DC00 + 0x200 = DE00.
            const uint32_t above = code - 0x10000;
            AppendHex16(out, 0xD800 + (above >> 10));
            AppendHex16(out, 0xDC00 + (above & 0x3FF));
        }
    }
    return out + ">";
}

}  // namespace marlo
