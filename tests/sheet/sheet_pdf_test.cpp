/*
 * Tests the PDF output of the legend sheet and the parts that build it. DeflateRowsInParallel
 * compresses rows in pieces across threads into one zlib stream. PdfDocument writes numbered
 * objects, a cross-reference table and a trailer. EncodeSheetPdf places a cairo sheet image and a
 * caption image into a finished file. Each result is read back independently: the stream with
 * zlib's uncompress, and the file layout by walking its xref table. The caption's ink is compared
 * between a rendering of the PDF and what DrawSheetPage draws at the same resolution.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "pdf_test_support.h"
#include "sheet/parallel_deflate.h"
#include "sheet/pdf_document.h"
#include "sheet/sheet_pdf.h"
#include "sheet/true_size_sheet.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// Rows of noise with runs in them, so deflate has both literals and matches to write.
std::vector<uint8_t> Rows(int32_t rowCount, size_t rowBytes) {
    std::vector<uint8_t> data(static_cast<size_t>(rowCount) * rowBytes);
    // A fixed seed gives the same bytes on every run, so failures repeat.
    uint32_t state = 12345;
    for (size_t i = 0; i < data.size(); ++i) {
        state = state * 1103515245u + 12345u;
        // Every third block of 97 bytes repeats a single byte, making runs. The other blocks take
        // the top byte of the stepped state as noise.
        data[i] =
            (i / 97) % 3 == 0 ? static_cast<uint8_t>(i / 97) : static_cast<uint8_t>(state >> 24);
    }
    return data;
}

// Concatenates the parts in order. The test then expects their total to equal stream.size.
std::vector<uint8_t> Joined(const ZlibStream& stream) {
    std::vector<uint8_t> bytes;
    for (const auto& part : stream.parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TEST(ParallelDeflate, PiecesMakeOneStreamThatInflatesToTheRows) {
    const struct {
        int32_t rows;
        size_t rowBytes;
        int threads;
    } cases[] = {
        {0, 100, 4},      // nothing at all
        {1, 7, 4},        // one row, more threads than rows
        {3, 5, 8},        // fewer rows than threads
        {17, 333, 3},     // rows that do not divide evenly
        {1000, 1, 2},     // one-byte rows
        {5, 0, 2},        // empty rows
        {300, 1501, 3},   // pieces larger than one packing chunk
        {64, 4096, 1},    // a single piece
        {257, 12828, 8},  // sheet-like rows on the most threads
    };
    // Every case runs twice, once with full deflate and once with the run-length-only option, and
    // both must inflate with plain uncompress.
    for (const bool rle : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rows << " x " << c.rowBytes << " on " << c.threads
                                            << (rle ? " rle" : ""));
            const std::vector<uint8_t> rows = Rows(c.rows, c.rowBytes);
            // Row r is copied from offset r * rowBytes. With zero-byte rows nothing is copied.
            const RowPacker pack = [&](int32_t row, uint8_t* out) {
                std::copy_n(rows.begin() + static_cast<ptrdiff_t>(row * c.rowBytes), c.rowBytes,
                            out);
            };
            const ZlibStream stream = DeflateRowsInParallel(
                c.rows, c.rowBytes, pack, {.threads = c.threads, .level = 1, .runLengthOnly = rle});
            ASSERT_TRUE(stream.Ok) << stream.Reason;
            const std::vector<uint8_t> compressed = Joined(stream);
            // The reported size must equal the joined parts, so no part is lost or counted twice.
            EXPECT_EQ(compressed.size(), stream.size);
            // One byte more than the rows, so an inflater that wrote too much would show it.
            std::vector<uint8_t> inflated(rows.size() + 1);
            uLongf inflatedSize = inflated.size();
            ASSERT_EQ(
                uncompress(inflated.data(), &inflatedSize, compressed.data(), compressed.size()),
                Z_OK);
            // Shrunk to what was written, so the comparison checks length as well as content, e.g.
            // an empty result for 0 rows or for 5 empty rows.
            inflated.resize(inflatedSize);
            EXPECT_EQ(inflated, rows);
        }
    }
}

TEST(PdfDocument, NumbersAndTextStrings) {
    const struct {
        double value;
        const char* text;
    } numbers[] = {{841.8897637795, "841.889764"},
                   {0.25, "0.25"},
                   {-3.0, "-3"},
                   {0.0, "0"},
                   {-1e-9, "0"},
                   {595.0, "595"},
                   {1e15, "1000000000000000"},
                   {1.0 / 0.0, "0"},
                   {1.0000004, "1"}};
    // The expected numbers keep at most six decimals with trailing zeros dropped: 841.8897637795
    // becomes 841.889764 and 1.0000004 becomes 1. A tiny negative prints as an unsigned 0, and
    // infinity also prints as 0.
    for (const auto& n : numbers)
        EXPECT_EQ(PdfNumber(n.value), n.text) << n.value;

    const struct {
        const char* utf8;
        const char* pdf;
    } texts[] = {
        {"Legend sheet", "(Legend sheet)"}, {"a(b)\\c", "(a\\(b\\)\\\\c)"}, {"", "()"},
        {"\u0416\u00e9", "<FEFF041600E9>"},  // Cyrillic and Latin-1
        {"\U0001F600", "<FEFFD83DDE00>"},    // beyond the first plane: a surrogate pair
        {"a\xFFz", "<FEFF0061FFFD007A>"},    // a stray byte
        {"\xE2\x82", "<FEFFFFFD>"},          // cut short
        {"\xC0\xAF", "<FEFFFFFD>"},          // overlong
    };
    // Plain ASCII goes in parentheses with parentheses and backslashes escaped. Other text becomes
    // hex UTF-16BE behind FEFF, with a surrogate pair beyond the first plane. A single FFFD stands
    // for a stray byte, a cut-short sequence or an overlong one.
    for (const auto& t : texts)
        EXPECT_EQ(PdfTextString(t.utf8), t.pdf) << t.utf8;
}

// Every object the cross-reference table lists starts where it says, and the trailer points at
// the table.
void ExpectXrefPointsAtObjects(std::span<const uint8_t> pdf) {
    const std::string text(pdf.begin(), pdf.end());
    ASSERT_EQ(text.substr(0, 9), "%PDF-1.4\n");
    ASSERT_GT(static_cast<uint8_t>(text[10]), 127);  // the binary comment line
    const size_t startxref = text.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    // The line after the last startxref gives the table's byte offset. The 10 skips "startxref\n".
    const size_t xref = std::stoul(text.substr(startxref + 10));
    ASSERT_EQ(text.compare(xref, 7, "xref\n0 "), 0);
    // Skipping the 7 bytes "xref\n0 " leaves the object count of the table's single subsection.
    size_t at = xref + 7;
    const size_t count = std::stoul(text.substr(at));
    at = text.find('\n', at) + 1;
    ASSERT_GE(count, 2u);
    // Entry 0 must be the free-list head with generation 65535.
    EXPECT_EQ(text.substr(at, 20), "0000000000 65535 f \n");
    for (size_t object = 1; object < count; ++object) {
        // Each entry is exactly 20 bytes: a ten-digit offset, a five-digit generation, n or f,
        // then space and newline. So object k's entry starts at at + k * 20.
        const std::string entry = text.substr(at + object * 20, 20);
        ASSERT_EQ(entry.substr(18), " \n");
        if (entry == "0000000000 00000 f \n")
            continue;  // never written
        ASSERT_EQ(entry.substr(10, 9), " 00000 n ") << object;
        const size_t offset = std::stoul(entry.substr(0, 10));
        const std::string head = std::to_string(object) + " 0 obj";
        EXPECT_EQ(text.compare(offset, head.size(), head), 0) << object;
    }
    // The trailer's /Size must equal the table's count.
    EXPECT_NE(text.find("/Size " + std::to_string(count) + " "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "%%EOF\n");
}

TEST(PdfDocument, GrowsPastItsFirstGuessAndListsUnwrittenObjectsAsFree) {
    // The document starts from 0 and has to grow to hold 300000 stream bytes.
    PdfDocument doc(0);
    const int32_t root = doc.NewObject();
    // Numbered but never written, so it must appear as free in the table and nowhere as an object.
    const int32_t unused = doc.NewObject();
    const int32_t data = doc.NewObject();
    doc.BeginObject(root);
    doc.Write("<< /Type /Catalog >>\n");
    doc.EndObject();
    doc.BeginObject(data);
    const std::vector<uint8_t> large = Rows(300, 1000);
    // Passed in two uneven pieces, the stream must still come out as one body whose /Length is 300
    // * 1000 = 300000.
    const std::span<const uint8_t> halves[] = {std::span(large).first(1234),
                                               std::span(large).subspan(1234)};
    doc.WriteStream("/Filter /None", halves);
    doc.EndObject();
    // With 0 as the second argument, the trailer is expected to hold no /Info.
    const PdfBytes file = doc.Finish(root, 0);
    ASSERT_TRUE(file.storage);
    const std::span<const uint8_t> bytes(file.storage.get(), file.size);
    ExpectXrefPointsAtObjects(bytes);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("<< /Filter /None /Length 300000 >>\nstream\n"), std::string::npos);
    EXPECT_EQ(text.find("/Info"), std::string::npos);
    // This is the only stream, so its first "stream\n" marks the body, which must match the input
    // byte for byte.
    const size_t stream = text.find("stream\n") + 7;
    EXPECT_TRUE(std::equal(large.begin(), large.end(), bytes.begin() + stream));
    EXPECT_EQ(text.find(std::to_string(unused) + " 0 obj"), std::string::npos);
}

// A plain sheet of one colour at dpi.
SurfacePtr PlainSheet(double dpi, Colour colour = 0xFFFFFF) {
    SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, SurfacePixelsWide(dpi),
                                                SurfacePixelsHigh(dpi)));
    cairo_t* cr = cairo_create(sheet.get());
    // The colour keeps red in the low byte and blue in the high byte: 0x336699 paints red 0x99,
    // green 0x66 and blue 0x33.
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return sheet;
}

TEST(SheetPdf, CrossReferenceTableFindsEveryObject) {
    const SurfacePtr sheet = PlainSheet(72.0, 0x336699);
    // A4 carries a caption and Surface paper does not. Both files must have a table that finds
    // every object.
    for (const SheetPaper paper : {SheetPaper::A4, SheetPaper::Surface}) {
        const PdfEncoding pdf = EncodeSheetPdf(sheet.get(), paper, "sheet.ckf");
        ASSERT_TRUE(pdf.Ok) << pdf.Reason;
        ExpectXrefPointsAtObjects(pdf.Bytes());
        const std::string text(pdf.Bytes().begin(), pdf.Bytes().end());
        EXPECT_NE(text.find("/Title (Legend sheet) /Creator (Marlo_Utility)"), std::string::npos);
        // Image pixels are flate-compressed and drawn without smoothing.
        EXPECT_NE(text.find("/Interpolate false /Filter /FlateDecode"), std::string::npos);
        // The caption is an image on paper that has one, and nothing on a surface-sized page.
        EXPECT_EQ(text.find("/Caption") != std::string::npos, paper == SheetPaper::A4);
    }
    // A caption far wider than the paper is cut at its edge: the image stays within the page.
    const PdfEncoding wide = EncodeSheetPdf(sheet.get(), SheetPaper::A4, std::string(5000, 'W'));
    ASSERT_TRUE(wide.Ok) << wide.Reason;
    ExpectXrefPointsAtObjects(wide.Bytes());
    const std::string text(wide.Bytes().begin(), wide.Bytes().end());
    // The second /Width in the file is taken as the caption image's, after the sheet image's.
    const size_t caption = text.find("/Width ", text.find("/Width ") + 1);
    ASSERT_NE(caption, std::string::npos);
    // A 297 mm landscape A4 width is 297 * 72 / 25.4, about 841.9 pixels. One more is allowed for
    // rounding.
    EXPECT_LE(std::stoi(text.substr(caption + 7)), 297 * 72 / 25.4 + 1);  // 72 dpi: a point a pixel
}

TEST(SheetPdf, RefusesWhatIsNoSheet) {
    // A null surface and a zero-sized surface must both be refused, with a reason and no bytes.
    EXPECT_FALSE(EncodeSheetPdf(nullptr, SheetPaper::A4, "").Ok);
    SurfacePtr empty(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0));
    const PdfEncoding pdf = EncodeSheetPdf(empty.get(), SheetPaper::A4, "");
    EXPECT_FALSE(pdf.Ok);
    EXPECT_FALSE(pdf.Reason.empty());
    EXPECT_TRUE(pdf.Bytes().empty());
}

// The caption's ink on the page at dpi: from the PDF rendered back, and as the printer's drawing
// (DrawSheetPage) puts it.
class CaptionInk : public ::testing::Test {
protected:
    static constexpr double kDpi = 150.0;

    // A pixel box at kDpi, about 5.9 pixels to the mm. It runs from 3 mm left of the caption to
    // 180 mm right of its left edge, and from 1.5 mm above its top to 8 mm below it.
    Rect CaptionRegion() const {
        const double pxPerMm = kDpi / 25.4;
        return {static_cast<int32_t>((page_.captionLeftMm - 3) * pxPerMm),
                // Below the crop marks, which end 2 mm above the caption.
                static_cast<int32_t>((page_.captionTopMm - 1.5) * pxPerMm),
                static_cast<int32_t>((page_.captionLeftMm + 180) * pxPerMm),
                static_cast<int32_t>((page_.captionTopMm + 8) * pxPerMm)};
    }

    // The region's own pixels, from (0, 0).
    static Rect Whole(const Rect& region) {
        return {0, 0, static_cast<int32_t>(region.Width()), static_cast<int32_t>(region.Height())};
    }

    // Draws the whole page on a white surface the size of the region and returns the box of
    // non-white pixels.
    Rect PrintedInk(const std::string& caption) {
        const Rect region = CaptionRegion();
        SurfacePtr paper(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, region.Width(), region.Height()));
        cairo_t* cr = cairo_create(paper.get());
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        // Translating before scaling shifts by device pixels, the units region is in. After the
        // scale, one user unit is one point at kDpi.
        cairo_translate(cr, -region.left, -region.top);
        cairo_scale(cr, kDpi / 72.0, kDpi / 72.0);
        DrawSheetPage(cr, page_, sheet_.get(), caption);
        cairo_destroy(cr);
        return test::InkBox(paper.get(), Whole(region), 0xFFFFFF);
    }

    // The ink box, and whether the darkest ink is black.
    std::pair<Rect, bool> PdfInk(const std::string& caption) {
        // Encodes A4 with this caption, writes the file to the temp folder and renders only the
        // caption region back at kDpi.
        const PdfEncoding pdf = EncodeSheetPdf(sheet_.get(), SheetPaper::A4, caption);
        EXPECT_TRUE(pdf.Ok) << pdf.Reason;
        const std::string path = folder_.File("caption.pdf");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf.Bytes().data()),
                   static_cast<std::streamsize>(pdf.Bytes().size()));
        const Rect region = CaptionRegion();
        const test::PdfRenderedBack back(path, test::RegionAtDpi(kDpi, region),
                                         folder_.File("caption"));
        if (back.Surface() == nullptr)
            return {Rect{}, false};
        bool black = false;
        for (int32_t y = 0; y < region.Height(); ++y)
            for (int32_t x = 0; x < region.Width(); ++x)
                black = black || test::At(back.Surface(), x, y) == 0;
        return {test::InkBox(back.Surface(), Whole(region), 0xFFFFFF), black};
    }

    test::TempFolder folder_;
    // Landscape A4 layout, the same one EncodeSheetPdf uses for A4 in PdfInk.
    SheetPageLayout page_ = LayoutSheetPage(SheetPaper::A4);
    // A white sheet at kDpi, so any dark pixel in the region comes from the caption.
    SurfacePtr sheet_ = PlainSheet(kDpi);
};

TEST_F(CaptionInk, SitsWhereThePrintedCaptionDoesInAnyScript) {
    // The comparison needs an external PDF renderer, so the test skips without one.
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // A Latin name and a Cyrillic and Greek name, so the caption's glyphs come from more than one
    // script.
    for (const std::string name : {"layout.ckf",
                                   "\u041A\u043B\u0430\u0432\u0438\u0430\u0442\u0443"
                                   "\u0440\u0430 \u03B1\u03B2\u03B3.ckf"}) {
        SCOPED_TRACE(name);
        const std::string caption = SheetCaption(name, "2026-12-17");
        const Rect printed = PrintedInk(caption);
        const auto [ink, black] = PdfInk(caption);
        ASSERT_FALSE(printed.IsEmpty());
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_TRUE(black);
        // Each side of the PDF caption's ink must lie within 2 pixels of the drawn one, about a
        // third of a mm at 150 dpi.
        EXPECT_NEAR(ink.left, printed.left, 2);
        EXPECT_NEAR(ink.top, printed.top, 2);
        EXPECT_NEAR(ink.right, printed.right, 2);
        EXPECT_NEAR(ink.bottom, printed.bottom, 2);
    }
    // An empty caption string puts no ink in the region.
    EXPECT_TRUE(PdfInk("").first.IsEmpty());
}

}  // namespace
}  // namespace marlo
