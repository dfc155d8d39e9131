/*
 * Checks the true-size legend sheet: a raster of the keyboard surface, 181 x 69 mm by the sizes
 * asserted here, drawn at a chosen dpi, along with the files and PDF pages made from it. The
 * fixture places four keys on a scale-one canvas to cover legends, borders, corners and pictures.
 * Raster tests render through RenderTrueSizeSheet or ExportTrueSizeSheet. They then compare pixels
 * with the window's own sheet export or read header bytes back from BMP and PNG files. PDF tests
 * write pages with ExportSheetDocument, then parse the MediaBox or render the page back with
 * poppler and measure keys in millimetres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "canvas_test_support.h"
#include "files/file_io.h"
#include "pdf_test_support.h"
#include "sheet/bitmap_file.h"
#include "sheet/legend_sheet_export.h"
#include "sheet/png_file.h"
#include "sheet/sheet_document.h"
#include "sheet/true_size_sheet.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::At;
using test::HavePoppler;
using test::PdfRenderedBack;
using test::ReadAll;
using test::RegionAtDpi;

// Little-endian read; the top byte is widened first so a shift by 24 never reaches the sign bit of
// int, e.g. bytes 46 5C 00 00 give 0x5C46 = 23622.
uint32_t ReadLe32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Big-endian read as PNG stores it, e.g. bytes 00 00 2E 23 give 11811.
uint32_t ReadBe32(const std::vector<uint8_t>& b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// A layout with everything the sheet draws: legends in three alignments, borders, rounded
// corners, a picture on the background and one on a key, an overlap and a selected key.
class TrueSizeTest : public ::testing::Test, public test::ScaleOneCanvas {
protected:
    // The 2 x 2 picture gives the key picture four distinct colours, and the selection of key 1
    // adds the selected-key drawing. Key 3 ends at 181 x 69 mm, which sets the surface size.
    void SetUp() override {
        ASSERT_TRUE(
            test::WriteQuadrantPng(folder_.File("q.png"), 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF));
        settings.BackgroundColor = 0xE0F0FF;
        KeyInfo& a = AddKey(0, 2, 3, 30, 12);
        a.Label = "Enter &Total";
        a.LabelAlign = "MiddleCenter";
        a.BorderThickness = 3;
        a.BorderColor = 0x800000;
        a.RoundCornerRadius = 10;
        a.FillColor = 0x80FF80;
        KeyInfo& b = AddKey(1, 40, 10, 20, 20);
        b.Image = folder_.File("q.png");
        b.BorderThickness = 2;
        KeyInfo& c = AddKey(2, 55, 25, 30, 15);
        c.Label = "Void line item";
        c.LabelAlign = "BottomRight";
        c.FillColor = 0xFFFFFF;
        KeyInfo& d = AddKey(3, 150, 50, 31, 19);  // at the surface's far corner
        d.Label = "Cash";
        d.LabelAlign = "TopLeft";
        d.FillColor = 0x4040C0;
        d.FontColor = 0xFFFFFF;
        table.Selection = KeySelection::Only(1);
    }

    test::TempFolder folder_;
};

TEST_F(TrueSizeTest, AtSixPixelsPerMmItIsTheExportedSheetInsideTheKeyboardArea) {
    // At this resolution the scale is 1.0, six pixels per millimetre, so 181 x 69 mm gives 1086 x
    // 414 pixels.
    const TrueSizeSheet sheet = RenderTrueSizeSheet(renderer, table, settings, kScreenSheetDpi);
    ASSERT_TRUE(sheet.surface) << sheet.reason;
    ASSERT_EQ(sheet.width, 1086);
    ASSERT_EQ(sheet.height, 414);

    CanvasRenderer exporter;
    cairo_surface_t* exported = exporter.RenderLegendSheet(table, settings, scale);
    ASSERT_NE(exported, nullptr);
    // The scale-one canvas puts the keyboard area at (32, 32), so each true-size pixel must equal
    // the exported pixel shifted by 32 in both directions.
    int differing = 0;
    for (int32_t y = 0; y < sheet.height; ++y) {
        for (int32_t x = 0; x < sheet.width; ++x)
            differing += At(sheet.surface.get(), x, y) != At(exported, x + 32, y + 32);
    }
    EXPECT_EQ(differing, 0);
}

TEST(TrueSizeScale, SurfaceSizeFollowsTheResolution) {
    const struct {
        double dpi;
        int32_t width;
        int32_t height;
    } cases[] = {{152.4, 1086, 414}, {300.0, 2138, 815}, {600.0, 4276, 1630}, {72.0, 513, 196}};
    for (const auto& c : cases) {
        EXPECT_EQ(SurfacePixelsWide(c.dpi), c.width) << c.dpi;
        EXPECT_EQ(SurfacePixelsHigh(c.dpi), c.height) << c.dpi;
        const Scale s = TrueSizeScale(c.dpi);
        // 152.4 dpi is the scale-one resolution, so 300 dpi gives a factor of about 1.969 in both
        // directions.
        EXPECT_FLOAT_EQ(s.ScaleX, static_cast<float>(c.dpi / 152.4));
        EXPECT_EQ(s.ScaleX, s.ScaleY);
    }
    // At scale one the keyboard area must match the one the 1150 x 698 window computes.
    EXPECT_EQ(TrueSizeScale(152.4).KeyboardArea, ComputeScale(1150, 698).KeyboardArea);
}

TEST_F(TrueSizeTest, LegendsBordersAndCornersGrowWithTheScale) {
    // A negative height scales as a character height, -13 to -26. Zero takes the 16-pixel cell
    // height, which doubles to 32.
    table[0].Font.lfHeight = -13;
    table[2].Font.lfHeight = 0;  // the default cell height, 16 pixels
    const KeyTable doubled = TableAtScale(table, ScaleFromFactors(2.0f, 2.0f));
    EXPECT_EQ(doubled[0].Font.lfHeight, -26);
    EXPECT_EQ(doubled[2].Font.lfHeight, 32);
    EXPECT_EQ(doubled[0].BorderThickness, 6);
    EXPECT_EQ(doubled[0].RoundCornerRadius, 20);
    // Key 0 spans 2..32 mm by 3..15 mm. At six pixels per millimetre that is 12, 18, 192, 90, and
    // doubled it is 24, 36, 384, 180.
    EXPECT_EQ(doubled[0].AreaRect, (Rect{24, 36, 384, 180}));
    EXPECT_EQ(doubled[0].X, 2);  // millimetres are untouched
    // Slot 10 was never added, so it stays empty after scaling.
    EXPECT_TRUE(doubled[10].AreaRect.IsEmpty());
    EXPECT_EQ(doubled.Selection.Primary(), 1);
}

TEST_F(TrueSizeTest, KeysLandWithinATenthOfAMillimetre) {
    for (const double dpi : {300.0, 600.0, 1200.0}) {
        const TrueSizeSheet sheet = RenderTrueSizeSheet(renderer, table, settings, dpi);
        ASSERT_TRUE(sheet.surface) << dpi;
        const double pxPerMm = dpi / 25.4;
        // Key 3's face colour, away from its legend; its box runs to the surface's far corner.
        const Rect box = test::InkBox(sheet.surface.get(), {0, 0, sheet.width, sheet.height},
                                      settings.BackgroundColor);
        EXPECT_NEAR(box.right / pxPerMm, 181.0, 0.1) << dpi;
        EXPECT_NEAR(box.bottom / pxPerMm, 69.0, 0.1) << dpi;
        EXPECT_NEAR(box.left / pxPerMm, 2.0, 0.1) << dpi;
        EXPECT_NEAR(box.top / pxPerMm, 3.0, 0.1) << dpi;
        // The point 180.5 mm by 60 mm lies inside key 3 (150..181 by 50..69 mm) and away from its
        // top-left legend.
        EXPECT_EQ(At(sheet.surface.get(), static_cast<int32_t>(180.5 * pxPerMm),
                     static_cast<int32_t>(60 * pxPerMm)),
                  0x4040C0u)
            << dpi;
    }
}

TEST_F(TrueSizeTest, ResolutionsOutsideTheRangeAreRefused) {
    // 49.9 and 1200.1 are just outside the accepted range, while 1200 passes in the test above.
    // Zero, negative values and NaN are also refused, each with a reason.
    for (const double dpi : {0.0, 49.9, 1200.1, -600.0, std::nan("")}) {
        const TrueSizeSheet sheet = RenderTrueSizeSheet(renderer, table, settings, dpi);
        EXPECT_FALSE(sheet.surface) << dpi;
        EXPECT_FALSE(sheet.reason.empty()) << dpi;
    }
}

TEST_F(TrueSizeTest, RasterFilesCarryTheirResolution) {
    const std::string bmpPath = folder_.File("sheet.bmp");
    ExportResult r =
        ExportTrueSizeSheet(renderer, bmpPath, table, settings, 600.0, 24, WriteFileAtomically);
    ASSERT_TRUE(r.Ok) << r.Reason;
    const std::vector<uint8_t> bmp = ReadAll(bmpPath);
    // A 54-byte file and info header, then 1630 rows padded to BmpStride.
    ASSERT_EQ(bmp.size(), 54u + BmpStride(4276, 24) * 1630);
    EXPECT_EQ(ReadLe32(bmp, 18), 4276u);
    EXPECT_EQ(ReadLe32(bmp, 22), 1630u);
    // Offsets 18, 22, 38 and 42 of the BMP info header hold width, height and horizontal and
    // vertical pixels per metre.
    EXPECT_EQ(ReadLe32(bmp, 38), 23622u);  // 600 / 0.0254, rounded
    EXPECT_EQ(ReadLe32(bmp, 42), 23622u);

    const std::string pngPath = folder_.File("sheet.png");
    r = ExportTrueSizeSheet(renderer, pngPath, table, settings, 300.0, 32, WriteFileAtomically);
    ASSERT_TRUE(r.Ok) << r.Reason;
    const std::vector<uint8_t> png = ReadAll(pngPath);
    // Signature, IHDR (25 bytes), then pHYs: length 9, x and y per metre, unit 1, CRC.
    ASSERT_GT(png.size(), 54u);
    EXPECT_EQ(ReadBe32(png, 33), 9u);
    EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "pHYs");
    // 300 / 0.0254 is 11811.02 pixels per metre.
    EXPECT_EQ(ReadBe32(png, 41), 11811u);
    EXPECT_EQ(ReadBe32(png, 45), 11811u);
    EXPECT_EQ(png[49], 1);
    EXPECT_EQ(ReadBe32(png, 50), 0x78A53F76u);  // CRC-32 of "pHYs" and its data
    // Still a PNG that decodes to the sheet.
    cairo_surface_t* decoded = cairo_image_surface_create_from_png(pngPath.c_str());
    EXPECT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(decoded), 2138);
    cairo_surface_destroy(decoded);

    // The window's own export says nothing of its size, in either format.
    CanvasRenderer plain;
    ASSERT_TRUE(
        ExportLegendSheet(plain, pngPath, table, settings, scale, 32, WriteFileAtomically).Ok);
    const std::vector<uint8_t> screenPng = ReadAll(pngPath);
    // Searching for the four bytes "pHYs" shows that the window's PNG has no resolution chunk.
    EXPECT_EQ(std::search(screenPng.begin(), screenPng.end(), png.begin() + 37, png.begin() + 41),
              screenPng.end());
}

TEST(InsertPngResolution, RefusesBytesThatAreNoPng) {
    std::vector<uint8_t> bytes(40, 0);
    // Forty zero bytes lack the PNG signature, so the call fails and leaves the buffer at its
    // size.
    EXPECT_FALSE(InsertPngResolution(bytes, 1000));
    EXPECT_EQ(bytes.size(), 40u);
    std::vector<uint8_t> empty;
    EXPECT_FALSE(InsertPngResolution(empty, 1000));
}

// "/MediaBox [ 0 0 W H ]" of the first page, in points.
std::pair<double, double> MediaBox(const std::vector<uint8_t>& pdf) {
    const std::string text(pdf.begin(), pdf.end());
    const size_t at = text.find("/MediaBox [");
    if (at == std::string::npos)
        return {0.0, 0.0};
    // The tag is 11 characters long. The next 64 characters hold the four numbers.
    std::istringstream box(text.substr(at + 11, 64));
    double left = -1.0, top = -1.0, width = 0.0, height = 0.0;
    // A failed parse or a box not at the origin yields {0, 0}, which fails the size checks in the
    // caller.
    if (!(box >> left >> top >> width >> height) || left != 0.0 || top != 0.0)
        return {0.0, 0.0};
    return {width, height};
}

TEST_F(TrueSizeTest, PdfPagesHaveTheirPaperSize) {
    const struct {
        SheetPaper paper;
        double width;
        double height;
    } cases[] = {{SheetPaper::A4, 841.89, 595.28},
                 {SheetPaper::Letter, 792.0, 612.0},
                 {SheetPaper::Surface, 513.07, 195.59}};
    for (const auto& c : cases) {
        const std::string path = folder_.File("sheet.pdf");
        const SheetContent sheets[] = {{table, settings, "caption"}};
        const ExportResult r =
            ExportSheetDocument(path, SheetFormat::Pdf, sheets, c.paper, {}, WriteFileAtomically);
        ASSERT_TRUE(r.Ok) << r.Reason;
        const std::vector<uint8_t> pdf = ReadAll(path);
        ASSERT_GT(pdf.size(), 4u);
        // Every PDF begins with "%PDF-".
        EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
        const auto [w, h] = MediaBox(pdf);
        EXPECT_NEAR(w, c.width, 0.01);
        EXPECT_NEAR(h, c.height, 0.01);
    }
}

TEST(SheetPdf, SixtyKeysOnA4LandWhereTheyAreOnTheKeyboard) {
    if (!HavePoppler())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    test::ScaleOneCanvas layout;
    test::TempFolder folder;
    layout.settings.BackgroundColor = 0xFFFFFF;
    std::map<Colour, int> slotOfColour;
    for (int slot = 0; slot < 60; ++slot) {
        // Ten columns and six rows of 16 x 9 mm keys, 18 mm apart across and 11 mm down. The last
        // key ends at 178 x 64 mm, inside the surface.
        KeyInfo& key = layout.AddKey(slot, 1 + (slot % 10) * 18, 1 + (slot / 10) * 11, 16, 9);
        // Red steps by column and green by row, so each of the 60 keys has its own colour to tell
        // it apart in the rendered page.
        key.FillColor = MakeColour(static_cast<uint8_t>(20 + (slot % 10) * 20),
                                   static_cast<uint8_t>(10 + (slot / 10) * 30), 77);
        key.BorderThickness = 1;
        // The border shares the fill colour, so the measured box spans the whole key, border
        // included.
        key.BorderColor = key.FillColor;
        slotOfColour[key.FillColor] = slot;
    }
    const double dpi = 600.0;
    const std::string path = folder.File("keys.pdf");
    const SheetContent sheets[] = {{layout.table, layout.settings, "keys.ckf"}};
    const ExportResult r = ExportSheetDocument(path, SheetFormat::Pdf, sheets, SheetPaper::A4, {},
                                               WriteFileAtomically);
    ASSERT_TRUE(r.Ok) << r.Reason;

    // Render back the surface with a 2 mm border, then measure every key in page millimetres.
    const PlacedSurface page = LayoutSheetPage(SheetPaper::A4).surfaces.at(0);
    const double pxPerMm = dpi / 25.4;
    // The surface's place on the page, widened by 2 mm on each side: 181 + 2 = 183 and 69 + 2 =
    // 71, in page pixels at 600 dpi.
    const Rect region{static_cast<int32_t>((page.leftMm - 2) * pxPerMm),
                      static_cast<int32_t>((page.topMm - 2) * pxPerMm),
                      static_cast<int32_t>((page.leftMm + 183) * pxPerMm),
                      static_cast<int32_t>((page.topMm + 71) * pxPerMm)};
    const PdfRenderedBack back(path, RegionAtDpi(dpi, region), folder.File("back"));
    ASSERT_NE(back.Surface(), nullptr);
    std::map<int, Rect> boxes;
    const int32_t w = cairo_image_surface_get_width(back.Surface());
    const int32_t h = cairo_image_surface_get_height(back.Surface());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const auto found = slotOfColour.find(At(back.Surface(), x, y));
            if (found == slotOfColour.end())
                continue;
            // The first pixel of a colour starts its box; each later one widens it.
            auto [it, added] = boxes.try_emplace(found->second, Rect{x, y, x + 1, y + 1});
            Rect& b = it->second;
            b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                 std::max(b.bottom, y + 1)};
        }
    }
    // Every key colour must survive rendering; a blended or missing key would drop a slot.
    ASSERT_EQ(boxes.size(), 60u);
    for (const auto& [slot, box] : boxes) {
        const KeyInfo& key = layout.table[slot];
        // Converts back from region pixels to page millimetres, then to millimetres on the
        // surface.
        const auto mmX = [&](int32_t px) { return (region.left + px) / pxPerMm - page.leftMm; };
        const auto mmY = [&](int32_t px) { return (region.top + px) / pxPerMm - page.topMm; };
        EXPECT_NEAR(mmX(box.left), key.X, 0.1) << slot;
        EXPECT_NEAR(mmX(box.right), key.X + key.Width, 0.1) << slot;
        EXPECT_NEAR(mmY(box.top), key.Y, 0.1) << slot;
        EXPECT_NEAR(mmY(box.bottom), key.Y + key.Height, 0.1) << slot;
    }
}

TEST_F(TrueSizeTest, CropMarksSitOutsideEachCorner) {
    if (!HavePoppler())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const double dpi = 300.0;
    const std::string path = folder_.File("a4.pdf");
    const SheetContent sheets[] = {{table, settings, "x.ckf"}};
    ASSERT_TRUE(
        ExportSheetDocument(path, SheetFormat::Pdf, sheets, SheetPaper::A4, {}, WriteFileAtomically)
            .Ok);
    // A4 landscape at 300 dpi: 297 mm is 3507.9 pixels and 210 mm is 2480.3.
    const Rect whole{0, 0, 3508, 2480};  // A4 landscape at 300 dpi
    const PdfRenderedBack back(path, RegionAtDpi(dpi, whole), folder_.File("a4"));
    ASSERT_NE(back.Surface(), nullptr);
    const double pxPerMm = dpi / 25.4;
    const auto ink = [&](double mmX, double mmY) {
        // Any dark pixel within a pixel of the point: marks are 0.25 pt, about one pixel here.
        const auto cx = static_cast<int32_t>(std::lround(mmX * pxPerMm));
        const auto cy = static_cast<int32_t>(std::lround(mmY * pxPerMm));
        for (int32_t y = cy - 1; y <= cy + 1; ++y)
            for (int32_t x = cx - 1; x <= cx + 1; ++x)
                if ((At(back.Surface(), x, y) & 0xFF) < 0xC0)
                    return true;
        return false;
    };
    const PlacedSurface page = LayoutSheetPage(SheetPaper::A4).surfaces.at(0);
    for (const MmLine& mark : page.cropMarks) {
        const double midX = (mark.x1 + mark.x2) / 2;
        const double midY = (mark.y1 + mark.y2) / 2;
        EXPECT_TRUE(ink(midX, midY)) << midX << "," << midY;
        // Nothing in the gap between the mark and the corner.
        const double gapX = mark.x1 + (mark.x1 - mark.x2) * 0.4;
        const double gapY = mark.y1 + (mark.y1 - mark.y2) * 0.4;
        EXPECT_FALSE(ink(gapX, gapY)) << gapX << "," << gapY;
    }
    // The caption is drawn below the marks.
    const Rect caption{static_cast<int32_t>(page.captionLeftMm * pxPerMm),
                       static_cast<int32_t>(page.captionTopMm * pxPerMm),
                       static_cast<int32_t>((page.captionLeftMm + 100) * pxPerMm),
                       static_cast<int32_t>((page.captionTopMm + 5) * pxPerMm)};
    // A 100 x 5 mm box at the caption's place must hold some non-white pixels.
    EXPECT_FALSE(test::InkBox(back.Surface(), caption, 0xFFFFFF).IsEmpty());
}

}  // namespace
}  // namespace marlo
