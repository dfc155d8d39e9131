/*
 * Checks the vector legend sheets. PDF and SVG exports are rendered back by poppler or librsvg at
 * 600 dpi and compared with the raster true-size sheet. The documents' text, fonts, embedded
 * pictures, page sizes, cut lines, stacking of several sheets onto pages and failure logging are
 * inspected through the poppler tools or the SVG text. Fixtures build layouts on a scale-one
 * canvas, write pictures with gdk-pixbuf into a temporary folder, and export through
 * ExportSheetDocument with WriteFileAtomically. Helpers find the bounding box of a colour inside a
 * region of a surface and compare boxes and colours within tolerances, and tests that need an
 * absent external tool skip themselves.
 */
#include "sheet/sheet_drawer.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "files/file_io.h"
#include "pdf_test_support.h"
#include "sheet/legend_sheet_export.h"
#include "sheet/sheet_document.h"
#include "sheet/true_size_sheet.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::At;

constexpr double kDpi = 600.0;
// 600 / 25.4 is about 23.62 pixels per millimetre; every millimetre position below is turned into
// pixels with it.
constexpr double kPxPerMm = kDpi / 25.4;

// A picture of four flat quadrants (red, green, blue, grey), as PNG with half-transparent
// quadrants on the right or as JPEG, written by gdk-pixbuf.
bool WritePicture(const std::string& path, int width, int height, bool jpeg) {
    // The alpha argument is true only for PNG, since JPEG has no alpha, so the pixbuf has 4
    // channels or 3.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, !jpeg, 8, width, height);
    if (pixbuf == nullptr)
        return false;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // Rows may be padded, so pixel addresses use the row stride rather than width × channels.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    static constexpr guchar kQuadrants[4][3] = {
        {220, 30, 30}, {30, 200, 40}, {40, 50, 220}, {128, 128, 128}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // q is 0 for the top-left quadrant, plus 1 on the right half and plus 2 on the bottom
            // half, indexing red, green, blue and grey in kQuadrants.
            const int q = (x >= width / 2 ? 1 : 0) + (y >= height / 2 ? 2 : 0);
            guchar* p = pixels + y * stride + x * channels;
            std::copy_n(kQuadrants[q], 3, p);
            if (!jpeg)
                p[3] = x >= width / 2 ? 128 : 255;
        }
    }
    const gboolean saved =
        jpeg ? gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", nullptr, "quality", "95", nullptr)
             : gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return saved != FALSE;
}

// The pixels of the region at 600 dpi for a rectangle in millimetres, grown by margin.
Rect PixelsOf(double x, double y, double w, double h, double marginMm = 0.0) {
    // Left and top are truncated and right and bottom rounded up, so the box covers every pixel
    // the rectangle touches. Example: for x 2, w 30 and margin 1, left is 1 × 23.62, truncated to
    // 23, and right is 33 × 23.62 = 779.5, rounded up to 780.
    return {static_cast<int32_t>((x - marginMm) * kPxPerMm),
            static_cast<int32_t>((y - marginMm) * kPxPerMm),
            static_cast<int32_t>(std::ceil((x + w + marginMm) * kPxPerMm)),
            static_cast<int32_t>(std::ceil((y + h + marginMm) * kPxPerMm))};
}

Rect Clipped(const Rect& r, cairo_surface_t* surface) {
    // Keeps scans inside the surface, for instance around key 3 at the far corner with a 1 mm
    // margin; Rect holds left, top, right and bottom.
    return Intersect(r, Rect{0, 0, cairo_image_surface_get_width(surface),
                             cairo_image_surface_get_height(surface)});
}

// Every pixel of exactly this colour in the region.
Rect ColourBox(cairo_surface_t* surface, const Rect& region, Colour colour) {
    const Rect r = Clipped(region, surface);
    // The box starts inverted, with its right at the region's left and its left at the region's
    // right, so the first matching pixel sets all four edges; with no match it stays empty and an
    // empty Rect is returned.
    Rect box{r.right, r.bottom, r.left, r.top};
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            if (At(surface, x, y) != colour)
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box.IsEmpty() ? Rect{} : box;
}

// Every pixel near the colour (text ink: antialiased edges left out).
Rect NearColourBox(cairo_surface_t* surface, const Rect& region, Colour colour) {
    const Rect r = Clipped(region, surface);
    Rect box{r.right, r.bottom, r.left, r.top};
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            const Colour c = At(surface, x, y);
            bool near = true;
            // A pixel counts as near when each of its three low bytes differs from the colour's by
            // less than 96; the top byte is not compared.
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                        static_cast<int>((colour >> shift) & 0xFF)) < 96;
            if (!near)
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box.IsEmpty() ? Rect{} : box;
}

void ExpectBoxesNear(const Rect& got, const Rect& want, double toleranceMm, const char* what) {
    // An empty box means the colour was not found at all, so the edge comparisons stop there.
    ASSERT_FALSE(want.IsEmpty()) << what;
    ASSERT_FALSE(got.IsEmpty()) << what;
    // Example: 0.1 mm is about 2.36 pixels at 600 dpi.
    const double tolerance = toleranceMm * kPxPerMm;
    EXPECT_NEAR(got.left, want.left, tolerance) << what;
    EXPECT_NEAR(got.top, want.top, tolerance) << what;
    EXPECT_NEAR(got.right, want.right, tolerance) << what;
    EXPECT_NEAR(got.bottom, want.bottom, tolerance) << what;
}

bool ColoursNear(Colour a, Colour b, int tolerance) {
    // Same per-channel comparison as NearColourBox, but inclusive: a channel may differ by exactly
    // tolerance.
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

// A layout with what the sheet draws: legends in several alignments, wrapped, underlined and
// light on dark, borders, rounded corners, a half-transparent PNG and a JPEG picture, two
// overlapping keys, a background colour.
class VectorSheet : public ::testing::Test, public test::ScaleOneCanvas {
protected:
    // A table slot and the first line of its legend as text extraction must find it.
    struct TextKey {
        int slot;
        const char* firstLine;
    };
    static constexpr TextKey kTextKeys[] = {
        {0, "Enter Total"}, {2, "Void line"}, {3, "Cash"}, {4, "A long legend"}};

    void SetUp() override {
        // The pictures are written first because keys 1 and 5 refer to them by path.
        ASSERT_TRUE(WritePicture(folder_.File("half.png"), 64, 48, false));
        ASSERT_TRUE(WritePicture(folder_.File("photo.jpg"), 120, 100, true));
        settings.BackgroundColor = 0xE0F0FF;
        KeyInfo& a = AddKey(0, 2, 3, 30, 12);
        a.Label = "Enter &Total";
        a.LabelAlign = "MiddleCenter";
        a.BorderThickness = 3;
        a.BorderColor = 0x800000;
        a.RoundCornerRadius = 10;
        a.FillColor = 0x80FF80;
        a.Font.lfHeight = -20;
        KeyInfo& b = AddKey(1, 40, 10, 20, 20);
        b.Image = folder_.File("half.png");
        b.BorderThickness = 2;
        b.FillColor = 0xFFFFFF;
        KeyInfo& c = AddKey(2, 55, 35, 30, 15);
        c.Label = "Void line item";
        c.LabelAlign = "BottomRight";
        c.FillColor = 0xFFFFFF;
        c.Font.lfHeight = -24;
        // 150 + 31 = 181 and 50 + 19 = 69, the surface size the SVG page test expects.
        KeyInfo& d = AddKey(3, 150, 50, 31, 19);  // at the surface's far corner
        d.Label = "Cash";
        d.LabelAlign = "TopLeft";
        d.FillColor = 0x4040C0;
        d.FontColor = 0xFFFFFF;
        KeyInfo& e = AddKey(4, 100, 5, 40, 30);
        e.Label = "A long legend that wraps over several lines in its key";
        e.LabelAlign = "TopCenter";
        e.FillColor = 0xC0FFFF;
        e.BorderThickness = 1;
        // With the border in the fill colour, the fill's colour box spans the whole key, border
        // included.
        e.BorderColor = e.FillColor;
        e.RoundCornerRadius = 30;
        e.Font.lfHeight = -22;
        KeyInfo& f = AddKey(5, 10, 30, 30, 25);
        f.Image = folder_.File("photo.jpg");
        // Keys 6 and 7 span 70 to 78 and 74 to 82 mm across and 10 to 18 and 14 to 22 mm down, so
        // they overlap in the 4 mm square starting at 74, 14.
        AddKey(6, 70, 10, 8, 8).FillColor = 0x808080;
        AddKey(7, 74, 14, 8, 8).FillColor = 0x808080;
    }

    std::string Write(SheetFormat format, SheetPaper paper, const SheetOptions& options = {},
                      const std::string& caption = "till 7.ckf") {
        // Each format writes one fixed file name in the folder, so a second Write in the same
        // format replaces the first.
        const std::string path = folder_.File(format == SheetFormat::Pdf ? "sheet.pdf" : "s.svg");
        const SheetContent sheets[] = {{table, settings, caption}};
        const ExportResult r =
            ExportSheetDocument(path, format, sheets, paper, options, WriteFileAtomically);
        // EXPECT rather than ASSERT, so the path is still returned and the caller's later checks
        // report what went wrong.
        EXPECT_TRUE(r.Ok) << r.Reason;
        return path;
    }

    // The raster true-size sheet and a vector one rendered back agree on every key's face and
    // legend, on the pictures and the colours.
    void ExpectLikeTheRasterSheet(cairo_surface_t* back) {
        ASSERT_NE(back, nullptr);
        const TrueSizeSheet raster = RenderTrueSizeSheet(renderer, table, settings, kDpi);
        ASSERT_TRUE(raster.surface);
        // Within one pixel, the back-rendered page has the true-size sheet's pixel size, so the
        // same coordinates address the same place in both.
        EXPECT_NEAR(cairo_image_surface_get_width(back), raster.width, 1);
        EXPECT_NEAR(cairo_image_surface_get_height(back), raster.height, 1);
        cairo_surface_t* sheet = raster.surface.get();
        for (const TextKey& text : kTextKeys) {
            const KeyInfo& key = table[text.slot];
            SCOPED_TRACE(key.Label);
            // The face box is searched 1 mm around the key, so a face drawn too big would show.
            const Rect around = PixelsOf(key.X, key.Y, key.Width, key.Height, 1.0);
            ExpectBoxesNear(ColourBox(back, around, key.FillColor),
                            ColourBox(sheet, around, key.FillColor), 0.1, "face");
            // The legend search stays inside the border, a layout pixel being a sixth of a
            // millimetre, plus 0.3 mm; for key 0's 3-pixel border that is 0.5 + 0.3 = 0.8 mm.
            const double inset = key.BorderThickness / 6.0 + 0.3;
            const Rect inside = PixelsOf(key.X + inset, key.Y + inset, key.Width - 2 * inset,
                                         key.Height - 2 * inset);
            ExpectBoxesNear(NearColourBox(back, inside, key.FontColor),
                            NearColourBox(sheet, inside, key.FontColor), 0.3, "legend");
        }
        // The pictures' quadrants, 1 mm inside the picture's corners; a JPEG decodes a little
        // differently from one decoder to the next.
        for (const int slot : {1, 5}) {
            const KeyInfo& key = table[slot];
            // Inset by the border only; the sample points then sit at a quarter and three quarters
            // of the picture box, one per quadrant.
            const double inset = key.BorderThickness / 6.0;
            for (const auto& [fx, fy] :
                 {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}) {
                const double mmX = key.X + inset + (key.Width - 2 * inset) * fx;
                const double mmY = key.Y + inset + (key.Height - 2 * inset) * fy;
                const auto x = static_cast<int32_t>(mmX * kPxPerMm);
                const auto y = static_cast<int32_t>(mmY * kPxPerMm);
                // Up to 6 steps per channel are allowed for decoder differences.
                EXPECT_TRUE(ColoursNear(At(back, x, y), At(sheet, x, y), 6))
                    << "slot " << slot << " at " << mmX << ", " << mmY << ": " << std::hex
                    << At(back, x, y) << " " << At(sheet, x, y);
            }
        }
        // A colour in the layout is the same RGB in every drawing of it.
        const auto point = [](double mmX, double mmY) {
            return std::pair{static_cast<int32_t>(mmX * kPxPerMm),
                             static_cast<int32_t>(mmY * kPxPerMm)};
        };
        // (120, 60) lies on the background clear of every key; (20, 5) is on key 0, (165, 65) on
        // key 3 and (120, 32) on key 4.
        for (const auto& [x, y] : {point(120, 60), point(20, 5), point(165, 65), point(120, 32)}) {
            EXPECT_EQ(At(back, x, y), At(sheet, x, y)) << x << "," << y;
        }
        // This also ties the background point to the layout's own colour, not just to the raster
        // sheet.
        EXPECT_EQ(At(back, point(120, 60).first, point(120, 60).second), settings.BackgroundColor);
        // The overlap mark: yellow with red hatching in both.
        const Rect overlap = PixelsOf(74.3, 14.3, 3.4, 3.4);
        EXPECT_FALSE(ColourBox(back, overlap, 0x00FFFF).IsEmpty());
        EXPECT_FALSE(NearColourBox(back, overlap, 0x0000FF).IsEmpty());
    }

    test::TempFolder folder_;
};

TEST_F(VectorSheet, PdfRendersBackAsTheTrueSizeSheet) {
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // Surface paper gives a page the surface's size, so page pixels line up with the raster
    // sheet's.
    const std::string pdf = Write(SheetFormat::Pdf, SheetPaper::Surface);
    // -r 600 renders the whole page at kDpi.
    const test::PdfRenderedBack back(pdf, "-r 600", folder_.File("back"));
    ExpectLikeTheRasterSheet(back.Surface());
}

TEST_F(VectorSheet, SvgRendersBackAsTheTrueSizeSheet) {
    if (!test::HaveRsvg())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const std::string svg = Write(SheetFormat::Svg, SheetPaper::Surface);
    const test::SvgRenderedBack back(svg, kDpi, folder_.File("back.png"));
    ExpectLikeTheRasterSheet(back.Surface());
}

TEST_F(VectorSheet, PdfTextIsTextInEmbeddedFonts) {
    if (!test::HavePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    // A non-ASCII layout name in the caption checks that text extracted as UTF-8 keeps it.
    const std::string caption = SheetCaption(
        "\u041A\u043B\u0430\u0432\u0438\u0430\u0442\u0443\u0440\u0430 7.ckf", "2026-12-17");
    const std::string pdf = Write(SheetFormat::Pdf, SheetPaper::A4, {}, caption);
    // With "-" as the output file, pdftotext writes to standard output.
    const std::string text = test::CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' -");
    for (const TextKey& key : kTextKeys)
        EXPECT_NE(text.find(key.firstLine), std::string::npos) << key.firstLine << "\n" << text;
    EXPECT_NE(text.find(caption), std::string::npos) << text;

    // "name type encoding emb sub uni object ID", a rule, then one line a font.
    std::istringstream fonts(test::CommandOutput("pdffonts '" + pdf + "'"));
    std::string line;
    int listed = 0;
    // Rows 0 and 1 are pdffonts' heading and its rule.
    for (int row = 0; std::getline(fonts, line); ++row) {
        if (row < 2)
            continue;
        ++listed;
        std::istringstream fields(line);
        std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
        // object ID is two numbers, so counting from the end the fields are generation, object
        // number, uni, sub, emb.
        ASSERT_GE(words.size(), 7u) << line;
        // emb, sub, uni: counted from the end (name and type have no spaces, the encoding may).
        EXPECT_EQ(words[words.size() - 5], "yes") << "embedded: " << line;
        EXPECT_EQ(words[words.size() - 4], "yes") << "a subset: " << line;
    }
    EXPECT_GE(listed, 2) << "legend and caption fonts";
}

TEST_F(VectorSheet, SvgPageIsTheSurfaceInMillimetresUnlessAPaperIsGiven) {
    const struct {
        SheetPaper paper;
        const char* size;
    } cases[] = {
        {SheetPaper::Surface, R"(width="181mm" height="69mm" viewBox="0 0 181 69")"},
        {SheetPaper::A4, R"(width="297mm" height="210mm" viewBox="0 0 297 210")"},
    };
    // Surface paper uses the surface's 181 by 69 mm with a millimetre viewBox; A4 here gives 297
    // by 210 mm.
    for (const auto& c : cases) {
        const std::string svg = test::ReadFile(Write(SheetFormat::Svg, c.paper));
        EXPECT_NE(svg.find(c.size), std::string::npos) << svg.substr(0, 300);
    }
}

// A picture goes in at its own resolution, never enlarged, made smaller only beyond 600 dpi at
// its printed size; a JPEG that needs no change keeps its own bytes.
TEST_F(VectorSheet, PicturesKeepTheirResolutionUpTo600Dpi) {
    if (!test::HavePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Both are far finer than 600 dpi on the 10 mm keys they are placed on below.
    ASSERT_TRUE(WritePicture(folder_.File("fine.png"), 2000, 1000, false));
    ASSERT_TRUE(WritePicture(folder_.File("fine.jpg"), 1000, 800, true));
    // Clears the fixture's keys so that only these four pictures are in the document.
    ResetKeyTable(table, scale);
    AddKey(0, 10, 10, 30, 25).Image = folder_.File("photo.jpg");  // 101 dpi: as it is
    AddKey(1, 50, 10, 20, 20).Image = folder_.File("half.png");   // 81 dpi: not enlarged
    AddKey(2, 80, 10, 10, 10).Image = folder_.File("fine.png");   // 5080 x 2540 dpi
    AddKey(3, 100, 10, 10, 10).Image = folder_.File("fine.jpg");  // 2540 x 2032 dpi
    // Borders set to 0 so each picture spans its whole key, the size the dpi figures above assume.
    for (int slot = 0; slot < 4; ++slot)
        table[slot].BorderThickness = 0;
    const std::string pdf = Write(SheetFormat::Pdf, SheetPaper::Surface);

    // "page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio"
    std::istringstream list(test::CommandOutput("pdfimages -list '" + pdf + "'"));
    std::vector<std::string> images;
    std::string line;
    for (int row = 0; std::getline(list, line); ++row) {
        std::istringstream fields(line);
        std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
        // Fields: 2 is the type, 3 width, 4 height and 8 encoding. Rows of another type, such as
        // smask, are skipped, so half.png's transparency adds no line.
        if (row >= 2 && words.size() > 8 && words[2] == "image")
            images.push_back(words[3] + "x" + words[4] + " " + words[8]);
    }
    // 10 mm at 600 dpi is 236.2 pixels: 237.
    std::sort(images.begin(), images.end());
    // Both fine pictures come out 237 by 237, 10 mm at 600 dpi on each axis; the reduced JPEG is
    // listed as "image", no longer "jpeg".
    EXPECT_EQ(images, (std::vector<std::string>{"120x100 jpeg", "237x237 image", "237x237 image",
                                                "64x48 image"}));
    // The JPEG's own bytes, unchanged.
    const std::string file = test::ReadFile(pdf);
    // Finding the whole of photo.jpg in the PDF's bytes shows it was embedded unchanged.
    EXPECT_NE(file.find(test::ReadFile(folder_.File("photo.jpg"))), std::string::npos);
}

// The Base64 of bytes' first count bytes (a multiple of 3).
std::string Base64Start(const std::string& bytes, size_t count) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // Only whole 3-byte groups are encoded, so no padding characters arise; 48 bytes give 64
    // characters. It stops early if bytes is shorter than count.
    for (size_t i = 0; i + 3 <= count && i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) |
                           (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                           static_cast<uint8_t>(bytes[i + 2]);
        // Four 6-bit indices per group, high bits first.
        for (int shift = 18; shift >= 0; shift -= 6)
            base64 += kAlphabet[(v >> shift) & 63];
    }
    return base64;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Searching again from at + 1 also counts overlapping matches.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// An SVG carries a JPEG and a plain PNG at their own size as the files' bytes, each once however
// many keys show it; a picture made smaller goes in as a PNG of its own that shows what the
// raster sheet shows, half-transparent pixels included.
TEST_F(VectorSheet, SvgCarriesPicturesAsTheirFilesWhereItCan) {
    // photo.jpg and half.png come from SetUp; only fine.png is new here.
    ASSERT_TRUE(WritePicture(folder_.File("fine.png"), 2000, 1000, false));
    ResetKeyTable(table, scale);
    AddKey(0, 10, 10, 30, 25).Image = folder_.File("photo.jpg");
    AddKey(1, 50, 10, 20, 20).Image = folder_.File("half.png");
    AddKey(2, 80, 10, 20, 20).Image = folder_.File("half.png");
    // 2000 pixels over 30 mm is about 1693 dpi, beyond 600, so this picture has to be made
    // smaller.
    AddKey(3, 110, 10, 30, 30).Image = folder_.File("fine.png");  // 1693 x 847 dpi
    for (int slot = 0; slot < 4; ++slot)
        table[slot].BorderThickness = 0;
    const std::string path = Write(SheetFormat::Svg, SheetPaper::Surface);
    const std::string svg = test::ReadFile(path);
    // A data URI's first bytes are its file's first 48 bytes in Base64.
    const auto fileUri = [this](const char* type, const char* file) {
        return std::string("data:image/") + type + ";base64," +
               Base64Start(test::ReadFile(folder_.File(file)), 48);
    };
    EXPECT_EQ(Occurrences(svg, fileUri("jpeg", "photo.jpg")), 1u);
    // Once, even though keys 1 and 2 both show half.png.
    EXPECT_EQ(Occurrences(svg, fileUri("png", "half.png")), 1u);
    // fine.png was made smaller, so its own bytes never appear.
    EXPECT_EQ(Occurrences(svg, fileUri("png", "fine.png")), 0u);
    // Two PNG URIs: half.png's file and the reduced copy of fine.png.
    EXPECT_EQ(Occurrences(svg, "data:image/png;base64,"), 2u);

    // The byte checks above run even without rsvg-convert; only the rendered comparison is
    // skipped.
    if (!test::HaveRsvg())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const test::SvgRenderedBack back(path, kDpi, folder_.File("back.png"));
    ASSERT_NE(back.Surface(), nullptr);
    const TrueSizeSheet raster = RenderTrueSizeSheet(renderer, table, settings, kDpi);
    ASSERT_TRUE(raster.surface);
    const KeyInfo& key = table[3];
    for (const auto& [fx, fy] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}) {
        // With no border, the picture box is the key itself.
        const auto x = static_cast<int32_t>((key.X + key.Width * fx) * kPxPerMm);
        const auto y = static_cast<int32_t>((key.Y + key.Height * fy) * kPxPerMm);
        // Up to 3 steps per channel: the reduced PNG must match the raster sheet, including the
        // half-transparent right quadrants over the background.
        EXPECT_TRUE(ColoursNear(At(back.Surface(), x, y), At(raster.surface.get(), x, y), 3))
            << fx << ", " << fy << ": " << std::hex << At(back.Surface(), x, y) << " "
            << At(raster.surface.get(), x, y);
    }
}

// Cut lines: every key's outline and the surface's, pure red, only when asked for.
class CutLines : public ::testing::Test, public test::ScaleOneCanvas {
protected:
    // Key 0's 3-pixel border and 24-pixel radius are 0.5 mm and 4 mm; grey fills and borders on a
    // white background hold no red, so any red pixel belongs to a cut line.
    void SetUp() override {
        settings.BackgroundColor = 0xFFFFFF;
        AddKey(0, 10, 10, 30, 20).BorderThickness = 3;
        table[0].RoundCornerRadius = 24;
        AddKey(1, 60, 30, 20, 15);
        for (const int slot : {0, 1}) {
            table[slot].FillColor = 0xE0E0E0;
            table[slot].BorderColor = 0x404040;
        }
    }

    // The returned surface belongs to back_ and is destroyed by the next Render call, so it must
    // be used before rendering again.
    cairo_surface_t* Render(bool cutLines) {
        const std::string path = folder_.File(cutLines ? "cut.pdf" : "plain.pdf");
        const SheetContent sheets[] = {{table, settings, ""}};
        const ExportResult r =
            ExportSheetDocument(path, SheetFormat::Pdf, sheets, SheetPaper::Surface,
                                {.cutLines = cutLines}, WriteFileAtomically);
        EXPECT_TRUE(r.Ok) << r.Reason;
        back_ = std::make_unique<test::PdfRenderedBack>(path, "-r 600", folder_.File("back"));
        return back_->Surface();
    }

    // Loose thresholds, so antialiased pixels of a thin red stroke still count.
    static bool Red(Colour c) { return RedOf(c) > 200 && GreenOf(c) < 90 && BlueOf(c) < 90; }

    // Red ink within 0.1 mm of the point.
    static bool RedNear(cairo_surface_t* s, double mmX, double mmY) {
        const auto cx = static_cast<int32_t>(mmX * kPxPerMm);
        const auto cy = static_cast<int32_t>(mmY * kPxPerMm);
        // A 7 by 7 window, three pixels each way, about 0.13 mm at 600 dpi.
        for (int32_t y = cy - 3; y <= cy + 3; ++y)
            for (int32_t x = cx - 3; x <= cx + 3; ++x)
                if (Red(At(s, x, y)))
                    return true;
        return false;
    }

    static int64_t RedCount(cairo_surface_t* s) {
        int64_t count = 0;
        for (int32_t y = 0; y < cairo_image_surface_get_height(s); ++y)
            for (int32_t x = 0; x < cairo_image_surface_get_width(s); ++x)
                count += Red(At(s, x, y));
        return count;
    }

    test::TempFolder folder_;
    std::unique_ptr<test::PdfRenderedBack> back_;
};

TEST_F(CutLines, AreRedStrokesAtTheKeyAndSurfaceEdges) {
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    cairo_surface_t* plain = Render(false);
    ASSERT_NE(plain, nullptr);
    // Without cutLines there is no red pixel anywhere on the page.
    EXPECT_EQ(RedCount(plain), 0);

    cairo_surface_t* cut = Render(true);
    ASSERT_NE(cut, nullptr);
    for (const int slot : {0, 1}) {
        const KeyInfo& k = table[slot];
        const double midX = k.X + k.Width / 2.0;
        const double midY = k.Y + k.Height / 2.0;
        EXPECT_TRUE(RedNear(cut, k.X, midY)) << slot;
        EXPECT_TRUE(RedNear(cut, k.X + k.Width, midY)) << slot;
        EXPECT_TRUE(RedNear(cut, midX, k.Y)) << slot;
        EXPECT_TRUE(RedNear(cut, midX, k.Y + k.Height)) << slot;
        EXPECT_FALSE(RedNear(cut, midX, midY)) << "no fill: " << slot;
        // 0.5 mm inside the left edge is about 11.8 pixels in, beyond RedNear's window, so red
        // there would mean a stroke inside the key.
        EXPECT_FALSE(RedNear(cut, k.X + 0.5, midY)) << "on the edge, not inside: " << slot;
    }
    // The rounded key's corner is cut round: nothing at the square corner itself.
    EXPECT_FALSE(RedNear(cut, 10.0, 10.0));
    // Points 0.05 mm inside each edge of the 181 by 69 mm surface.
    for (const auto& [x, y] : {std::pair{0.05, 30.0}, {180.95, 30.0}, {90.0, 0.05}, {90.0, 68.95}})
        EXPECT_TRUE(RedNear(cut, x, y)) << "surface edge at " << x << ", " << y;
}

TEST_F(CutLines, SvgStrokesArePureRedHairlinesWithoutFill) {
    // Needs no external tool: only the SVG text is read.
    const std::string path = folder_.File("cut.svg");
    const SheetContent sheets[] = {{table, settings, ""}};
    ASSERT_TRUE(ExportSheetDocument(path, SheetFormat::Svg, sheets, SheetPaper::Surface,
                                    {.cutLines = true}, WriteFileAtomically)
                    .Ok);
    const std::string svg = test::ReadFile(path);
    // The exact style a cut stroke carries: no fill, 0.1 wide in the page's millimetre units, pure
    // red, fully opaque.
    const std::string stroke =
        "fill:none;stroke-width:0.1;stroke-linecap:butt;stroke-linejoin:miter;"
        "stroke:rgb(100%,0%,0%);stroke-opacity:1;";
    size_t count = 0;
    for (size_t at = svg.find(stroke); at != std::string::npos; at = svg.find(stroke, at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << "the keys' outlines, then the surface's";
}

// Several sheets one under another: in order, the same places on every page.
TEST(StackedSheets, LandInOrderOnAsManyPagesAsNeeded) {
    if (!test::HavePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    test::TempFolder folder;
    // Each layout gets its own canvas, so every sheet has an independent table and settings.
    std::vector<test::ScaleOneCanvas> layouts(7);
    std::vector<SheetContent> sheets;
    for (size_t i = 0; i < layouts.size(); ++i) {
        KeyInfo& key = layouts[i].AddKey(0, 20, 20, 40, 20);
        // The red channel runs 0, 30, up to 180 over the seven sheets, so each sheet's key has its
        // own colour.
        key.FillColor = MakeColour(static_cast<uint8_t>(30 * i), 100, 200);
        key.BorderThickness = 0;
        sheets.push_back({layouts[i].table, layouts[i].settings, "layout " + std::to_string(i)});
    }
    const std::string path = folder.File("sheets.pdf");
    ASSERT_TRUE(
        ExportSheetDocument(path, SheetFormat::Pdf, sheets, SheetPaper::A4, {}, WriteFileAtomically)
            .Ok);
    // The expected placements of 7 sheets on A4: three pages, each with its list of placed
    // surfaces.
    const std::vector<SheetPageLayout> pages = LayoutStackedPages(SheetPaper::A4, 7);
    ASSERT_EQ(pages.size(), 3u);
    // pdfinfo pads the label, hence the run of spaces.
    EXPECT_NE(test::CommandOutput("pdfinfo '" + path + "'").find("Pages:           3"),
              std::string::npos);
    constexpr double kPreviewDpi = 100.0;
    size_t next = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const test::PdfRenderedBack back(
            path, "-r 100 -f " + std::to_string(p + 1) + " -l " + std::to_string(p + 1),
            folder.File("page" + std::to_string(p)));
        ASSERT_NE(back.Surface(), nullptr);
        // 297 mm at 100 dpi is about 1169 pixels high.
        EXPECT_NEAR(cairo_image_surface_get_height(back.Surface()), 297 / 25.4 * kPreviewDpi, 1);
        const std::string text =
            test::CommandOutput("pdftotext -f " + std::to_string(p + 1) + " -l " +
                                std::to_string(p + 1) + " '" + path + "' -");
        size_t lastCaption = 0;
        for (const PlacedSurface& placed : pages[p].surfaces) {
            const Colour want = layouts[next].table[0].FillColor;
            // 40 and 30 mm are the centre of the key placed at 20, 20 with size 40 by 20.
            const auto x = static_cast<int32_t>((placed.leftMm + 40) * kPreviewDpi / 25.4);
            const auto y = static_cast<int32_t>((placed.topMm + 30) * kPreviewDpi / 25.4);
            EXPECT_EQ(At(back.Surface(), x, y), want) << "sheet " << next;
            const size_t caption = text.find(sheets[next].caption);
            EXPECT_NE(caption, std::string::npos) << sheets[next].caption;
            // Captions that appear in non-decreasing positions in the page's text show the sheets
            // are placed in order; lastCaption restarts on each page.
            EXPECT_GE(caption, lastCaption);
            lastCaption = caption;
            ++next;
        }
    }
    // Every one of the 7 sheets was found on some page, each exactly once.
    EXPECT_EQ(next, sheets.size());
}

TEST(SheetDocuments, FailuresAreLoggedAndKeepThePreviousFile) {
    test::ScaleOneCanvas layout;
    test::TempFolder folder;
    const std::string existing = folder.File("keep.svg");
    test::WriteFile(existing, "previous");
    // Has the writer's shape of path, data and reason out; it fails with a reason that has to
    // reach the log.
    const auto refuse = [](const std::string&, std::string_view, std::string& reason) {
        reason = "disk full";
        return false;
    };
    const SheetContent one[] = {{layout.table, layout.settings, "a.ckf"}};
    // Here only the writer fails, so the format and paper themselves are acceptable.
    ExportResult r =
        ExportSheetDocument(existing, SheetFormat::Svg, one, SheetPaper::Surface, {}, refuse);
    EXPECT_EQ(ExportLogLines(r),
              (std::vector<std::string>{"Export SVG Fail!\r\n", "disk full\r\n"}));
    // An SVG holds one page: two surface-sized pages cannot go into one.
    const SheetContent two[] = {one[0], one[0]};
    // With the real writer, this refusal comes from the export itself.
    r = ExportSheetDocument(existing, SheetFormat::Svg, two, SheetPaper::Surface, {},
                            WriteFileAtomically);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.LogLine, "Export SVG Fail!\r\n");
    EXPECT_FALSE(r.Reason.empty());
    // The parent folder does not exist.
    r = ExportSheetDocument(folder.File("missing/sheet.pdf"), SheetFormat::Pdf, one, SheetPaper::A4,
                            {}, WriteFileAtomically);
    EXPECT_EQ(r.LogLine, "Export PDF Fail!\r\n");
    // After both failed exports to it, keep.svg still holds its old text.
    EXPECT_EQ(test::ReadFile(existing), "previous");
    // A cancelled dialog: no file name, nothing logged.
    EXPECT_EQ(
        ExportSheetDocument("", SheetFormat::Pdf, one, SheetPaper::A4, {}, WriteFileAtomically)
            .LogLine,
        "");
    // With A4 paper the same two sheets fit on one SVG page and the export succeeds.
    r = ExportSheetDocument(folder.File("ok.svg"), SheetFormat::Svg, two, SheetPaper::A4, {},
                            WriteFileAtomically);
    EXPECT_EQ(ExportLogLines(r), (std::vector<std::string>{"Export SVG Success! Saved as " +
                                                           folder.File("ok.svg") + "\r\n"}));
}

}  // namespace
}  // namespace marlo
