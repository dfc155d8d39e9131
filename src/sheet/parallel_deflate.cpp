#include "sheet/parallel_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include "model/user_text.h"

namespace marlo {
namespace {

// Rows are packed and fed to deflate this many bytes at a time: small enough to stay in the
// processor's cache, large enough that the calls cost nothing.
constexpr size_t kChunkBytes = 128 * 1024;

struct Piece {
    int32_t firstRow = 0;
    int32_t endRow = 0;
    bool last = false;
    // Results
    bool ok = false;
    const char* reason = "";  // marked, translated by the calling thread
    LargeBuffer out;
    size_t outSize = 0;
    uLong adler = 1;
    size_t inputBytes = 0;
};

// Runs deflate with `flush` until it has taken all input and, for a flush, written everything;
// the output buffer doubles when it fills up.
bool RunDeflate(z_stream& zs, int flush, LargeBuffer& out, size_t& capacity) {
    for (;;) {
        if (zs.avail_out == 0) {
            const size_t used = capacity;
            auto bigger = AllocateLargeBuffer(capacity * 2);
            if (!bigger)
                return false;
            std::memcpy(bigger.get(), out.get(), used);
            out = std::move(bigger);
            capacity *= 2;
            zs.next_out = out.get() + used;
            zs.avail_out = static_cast<uInt>(capacity - used);
        }
        const int status = deflate(&zs, flush);
        if (status == Z_STREAM_END)
            return true;
        if (status != Z_OK && status != Z_BUF_ERROR)
            return false;
        // Done once deflate leaves room: it has nothing more to write for this call.
        if (zs.avail_in == 0 && zs.avail_out != 0 && flush != Z_FINISH)
            return true;
    }
}

void DeflatePiece(Piece& piece, size_t rowBytes, const RowPacker& pack,
                  const DeflateOptions& options) {
    z_stream zs{};
    if (deflateInit2(&zs, options.level, Z_DEFLATED, -15, 8,
                     options.runLengthOnly ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK) {
        piece.reason = TrNoop("cannot start the compressor");
        return;
    }
    const auto rows = static_cast<size_t>(piece.endRow - piece.firstRow);
    piece.inputBytes = rows * rowBytes;
    size_t capacity = deflateBound(&zs, static_cast<uLong>(piece.inputBytes)) + 64;
    piece.out = AllocateLargeBuffer(capacity);
    const size_t rowsPerChunk = rowBytes == 0 ? rows : std::max<size_t>(1, kChunkBytes / rowBytes);
    auto chunk = AllocateLargeBuffer(std::min(rows, rowsPerChunk) * rowBytes);
    if (!piece.out || !chunk) {
        deflateEnd(&zs);
        piece.reason = TrNoop("out of memory");
        return;
    }
    zs.next_out = piece.out.get();
    zs.avail_out = static_cast<uInt>(capacity);
    uLong adler = adler32(0, Z_NULL, 0);
    bool ok = true;
    for (int32_t row = piece.firstRow; ok && row < piece.endRow;) {
        const auto count = static_cast<int32_t>(
            std::min<size_t>(rowsPerChunk, static_cast<size_t>(piece.endRow - row)));
        for (int32_t i = 0; i < count; ++i)
            pack(row + i, chunk.get() + static_cast<size_t>(i) * rowBytes);
        const size_t bytes = static_cast<size_t>(count) * rowBytes;
        adler = adler32_z(adler, chunk.get(), bytes);
        zs.next_in = chunk.get();
        zs.avail_in = static_cast<uInt>(bytes);
        ok = RunDeflate(zs, Z_NO_FLUSH, piece.out, capacity);
        row += count;
    }
    // A full flush ends the piece on a byte boundary, so the next piece's raw data follows it.
    ok = ok && RunDeflate(zs, piece.last ? Z_FINISH : Z_FULL_FLUSH, piece.out, capacity);
    piece.outSize = capacity - zs.avail_out;
    deflateEnd(&zs);
    if (!ok) {
        piece.reason = TrNoop("cannot compress the image");
        return;
    }
    piece.adler = adler;
    piece.ok = true;
}

// The two bytes that open a zlib stream of 32 KB window at the level.
LargeBuffer ZlibHeader(int level) {
    const int levelBits = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
    constexpr int cmf = 0x78;
    int flg = levelBits << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    auto header = AllocateLargeBuffer(2);
    if (header) {
        header[0] = cmf;
        header[1] = static_cast<uint8_t>(flg);
    }
    return header;
}

}  // namespace

int DeflateThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hardware, 1u, 8u));
}

ZlibStream DeflateRowsInParallel(int32_t rowCount, size_t rowBytes, const RowPacker& pack,
                                 const DeflateOptions& options) {
    ZlibStream result;
    rowCount = std::max(rowCount, 0);
    const int32_t pieceCount = std::clamp(std::min(options.threads, rowCount), 1, 64);
    std::vector<Piece> pieces(static_cast<size_t>(pieceCount));
    for (int32_t i = 0; i < pieceCount; ++i) {
        pieces[i].firstRow = static_cast<int32_t>(static_cast<int64_t>(rowCount) * i / pieceCount);
        pieces[i].endRow =
            static_cast<int32_t>(static_cast<int64_t>(rowCount) * (i + 1) / pieceCount);
        pieces[i].last = i == pieceCount - 1;
    }

    // The calling thread takes the first piece; a thread that cannot be started leaves its piece
    // to be done here afterwards.
    std::vector<std::thread> threads;
    std::vector<Piece*> leftOver;
    for (size_t i = 1; i < pieces.size(); ++i) {
        try {
            threads.emplace_back(DeflatePiece, std::ref(pieces[i]), rowBytes, std::cref(pack),
                                 std::cref(options));
        } catch (const std::system_error&) {
            leftOver.push_back(&pieces[i]);
        }
    }
    DeflatePiece(pieces[0], rowBytes, pack, options);
    for (Piece* piece : leftOver)
        DeflatePiece(*piece, rowBytes, pack, options);
    for (std::thread& thread : threads)
        thread.join();

    auto header = ZlibHeader(options.level);
    auto trailer = AllocateLargeBuffer(4);
    if (!header || !trailer) {
        result.Reason = Tr("out of memory");
        return result;
    }
    uLong adler = adler32(0, Z_NULL, 0);
    result.parts.emplace_back(header.get(), 2);
    result.storage.push_back(std::move(header));
    for (Piece& piece : pieces) {
        if (!piece.ok) {
            result.parts.clear();
            result.storage.clear();
            result.Reason = Tr(piece.reason);
            return result;
        }
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.inputBytes));
        result.parts.emplace_back(piece.out.get(), piece.outSize);
        result.storage.push_back(std::move(piece.out));
    }
    for (int i = 0; i < 4; ++i)
        trailer[i] = static_cast<uint8_t>(adler >> (24 - 8 * i));
    result.parts.emplace_back(trailer.get(), 4);
    result.storage.push_back(std::move(trailer));
    for (const auto& part : result.parts)
        result.size += part.size();
    result.Ok = true;
    return result;
}

}  // namespace marlo
