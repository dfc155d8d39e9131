// The true-size legend sheet from the window: printing at actual size onto a page DC, and the PDF
// and true-size image items through their file dialogs.

#include <cairo.h>
#include <dlfcn.h>
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/gtk/print.h>
#include <wx/menu.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/legend_sheet_printout.h"
#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "files/file_io.h"
#include "gui_test_main.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "properties_gui_support.h"
#include "sheet/legend_sheet_export.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

constexpr Colour kKeyFill = 0x2040E0;  // 0x00BBGGRR: red 0xE0, green 0x40, blue 0x20

// A layout of one key at X 10, Y 20, 30 x 15 mm on a white surface.
struct OneKeyLayout {
    KeyTable table;
    KeyboardSettings settings;
    OneKeyLayout() {
        const Scale scale = ComputeScale(1150, 698);
        ResetKeyTable(table, scale);
        SetKeyRect(table[0], scale, 10, 20, 30, 15);
        table[0].Label.clear();
        table[0].FillColor = kKeyFill;
        table[0].BorderThickness = 1;
        table[0].BorderColor = kKeyFill;
        settings.BackgroundColor = 0xFFFFFF;
    }
};

TEST(LegendSheetPrintout, OneMillimetreOnThePageIsOneMillimetreOnPaper) {
    // A4 landscape at 100 dpi, printed (DC of the page's size) and previewed (a DC half as big).
    const int pageWidth = 1169;
    const int pageHeight = 827;
    for (const int shrink : {1, 2}) {
        OneKeyLayout layout;
        LegendSheetPrintout printout(layout.table, layout.settings, "shop.ckf");
        wxBitmap page(pageWidth / shrink, pageHeight / shrink, 24);
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPPIPrinter(100, 100);
        printout.SetPageSizePixels(pageWidth, pageHeight);
        printout.SetPaperRectPixels(wxRect(0, 0, pageWidth, pageHeight));
        ASSERT_TRUE(printout.OnPrintPage(1));
        dc.SelectObject(wxNullBitmap);

        const double pxPerMm = 100.0 / 25.4 / shrink;
        EXPECT_NEAR(printout.DevicePixelsPerMm(), pxPerMm, 0.01);  // the DC is a whole pixel count
        const wxRect surface = printout.LastSurfaceRect();
        EXPECT_NEAR(surface.width / pxPerMm, 181.0, 0.5) << shrink;
        EXPECT_NEAR(surface.height / pxPerMm, 69.0, 0.5) << shrink;
        EXPECT_NEAR(surface.x / pxPerMm, 58.0, 0.5) << shrink;  // centred: (297 - 181) / 2
        EXPECT_NEAR(surface.y / pxPerMm, 70.5, 0.5) << shrink;  // (210 - 69) / 2

        const wxImage image = page.ConvertToImage();
        const auto px = [&](double mmX, double mmY) {
            return image.GetRed(static_cast<int>(std::lround(mmX * pxPerMm)),
                                static_cast<int>(std::lround(mmY * pxPerMm)));
        };
        // The key's middle, 58 + 25 mm across and 70.5 + 27.5 mm down the paper.
        EXPECT_NEAR(px(58 + 25, 70.5 + 27.5), 0xE0, 8) << shrink;
        EXPECT_EQ(px(58 + 5, 70.5 + 5), 0xFF) << shrink;  // the white surface
        // The crop mark along the top edge left of the top-left corner, 5.5 mm out: at least a
        // pixel wide on a DC of pixels, so it shows dark within a pixel of its place.
        const int markX = static_cast<int>(std::lround((58 - 5.5) * pxPerMm));
        const int markY = static_cast<int>(std::lround(70.5 * pxPerMm));
        int darkest = 255;
        for (int y = markY - 1; y <= markY + 1; ++y)
            darkest = std::min(darkest, static_cast<int>(image.GetRed(markX, y)));
        EXPECT_LT(darkest, 0x80) << shrink;
    }
}

// Copies per page: the sheets lie one under another on the upright page, each where the page
// layout puts it; copies beyond what fits go on a further page.
TEST(LegendSheetPrintout, CopiesPerPageStackTheSheetsOnTheUprightPage) {
    const int pageWidth = 827;  // A4 portrait at 100 dpi
    const int pageHeight = 1169;
    const double pxPerMm = 100.0 / 25.4;
    const struct {
        int copies;
        int pages;
        int onFirstPage;
    } cases[] = {{2, 1, 2}, {3, 1, 3}, {4, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        OneKeyLayout layout;
        LegendSheetPrintout printout(layout.table, layout.settings, "shop.ckf", {}, c.copies);
        wxBitmap page(pageWidth, pageHeight, 24);
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPPIPrinter(100, 100);
        printout.SetPageSizePixels(pageWidth, pageHeight);
        printout.SetPaperRectPixels(wxRect(0, 0, pageWidth, pageHeight));
        printout.OnPreparePrinting();
        EXPECT_EQ(printout.PageCount(), c.pages);
        ASSERT_TRUE(printout.OnPrintPage(1));
        EXPECT_FALSE(printout.HasPage(c.pages + 1));
        dc.SelectObject(wxNullBitmap);

        const wxImage image = page.ConvertToImage();
        const std::vector<SheetPageLayout> planned = LayoutStackedPagesOn(210.0, 297.0, c.copies);
        ASSERT_EQ(planned.front().surfaces.size(), static_cast<size_t>(c.onFirstPage));
        for (const PlacedSurface& surface : planned.front().surfaces) {
            // The key's middle, 25 mm right and 27.5 mm down of the surface's corner.
            const int x = static_cast<int>(std::lround((surface.leftMm + 25) * pxPerMm));
            const int y = static_cast<int>(std::lround((surface.topMm + 27.5) * pxPerMm));
            EXPECT_NEAR(image.GetRed(x, y), 0xE0, 8) << surface.topMm;
            EXPECT_NEAR(image.GetBlue(x, y), 0x20, 8) << surface.topMm;
        }
    }
}

// Pixels of a page rendered by wx (preview, printer DC) or read back from a file.
struct PagePixels {
    wxImage image;
    Colour At(int x, int y) const {
        return MakeColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // Every pixel within the rectangle whose colour is within 96 of this one in each channel.
    wxRect Near(const wxRect& area, Colour colour) const {
        int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
        for (int y = std::max(0, area.y); y < std::min(image.GetHeight(), area.GetBottom() + 1);
             ++y) {
            for (int x = std::max(0, area.x); x < std::min(image.GetWidth(), area.GetRight() + 1);
                 ++x) {
                const Colour c = At(x, y);
                bool near = true;
                for (int shift = 0; shift < 24; shift += 8)
                    near = near && std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                            static_cast<int>((colour >> shift) & 0xFF)) < 96;
                if (!near)
                    continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
    }
};

// Keys with legends, the kind a zoomed preview once drew garbled ("Cosh", "Muffi").
struct LegendLayout {
    KeyTable table;
    KeyboardSettings settings;
    LegendLayout() {
        const Scale scale = ComputeScale(1150, 698);
        ResetKeyTable(table, scale);
        const struct {
            int x, y, w, h;
            const char* label;
        } keys[] = {{10, 10, 24, 12, "Cash"},
                    {40, 10, 24, 12, "Muffin"},
                    {70, 10, 30, 20, "Coffee to go, large"}};
        for (int slot = 0; slot < 3; ++slot) {
            SetKeyRect(table[slot], scale, keys[slot].x, keys[slot].y, keys[slot].w, keys[slot].h);
            table[slot].Label = keys[slot].label;
            table[slot].LabelAlign = "MiddleCenter";
            table[slot].FillColor = 0xFFFFFF;
            table[slot].BorderThickness = 0;
            table[slot].Font.lfHeight = -40;
        }
        settings.BackgroundColor = 0xF0F0F0;
    }
};

bool HavePdftoppm() {
    return std::system("pdftoppm -v >/dev/null 2>&1") == 0;
}

// The first page of a PDF at exactly width x height pixels.
PagePixels PdfPage(const std::string& pdf, int width, int height, const std::string& prefix) {
    const std::string command = "pdftoppm -png -singlefile -scale-to-x " + std::to_string(width) +
                                " -scale-to-y " + std::to_string(height) + " '" + pdf + "' '" +
                                prefix + "'";
    PagePixels page;
    if (std::system(command.c_str()) != 0)
        return page;
    cairo_surface_t* png = cairo_image_surface_create_from_png((prefix + ".png").c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(png);
        const int h = cairo_image_surface_get_height(png);
        page.image.Create(w, h, false);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png));
            for (int x = 0; x < w; ++x)
                page.image.SetRGB(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
        }
    }
    cairo_surface_destroy(png);
    return page;
}

// The preview draws on a bitmap of the page at its zoom, the page given in printer pixels at
// 600 dpi: at any zoom it shows what the PDF export's page shows at that size.
TEST(LegendSheetPrintout, PreviewAtAnyZoomShowsThePdfPage) {
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const LegendLayout layout;
    const std::string folder =
        fs::temp_directory_path() / ("marlo-preview-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string pdf = folder + "/page.pdf";
    const SheetContent sheets[] = {{layout.table, layout.settings, "shop.ckf"}};
    ASSERT_TRUE(
        ExportSheetDocument(pdf, SheetFormat::Pdf, sheets, SheetPaper::A4, {}, WriteFileAtomically)
            .Ok);
    const int pageWidth = 7016;  // A4 landscape at 600 dpi
    const int pageHeight = 4961;
    for (const double zoom : {0.85, 1.0, 1.2}) {
        SCOPED_TRACE(zoom);
        // At 100 % the page is about its size on a 96 dpi screen.
        const int width = static_cast<int>(std::lround(pageWidth * 96.0 / 600.0 * zoom));
        const int height = static_cast<int>(std::lround(pageHeight * 96.0 / 600.0 * zoom));
        LegendSheetPrintout printout(layout.table, layout.settings, "shop.ckf");
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout.SetDC(&dc);
            printout.SetPPIPrinter(600, 600);
            printout.SetPageSizePixels(pageWidth, pageHeight);
            printout.SetPaperRectPixels(wxRect(0, 0, pageWidth, pageHeight));
            ASSERT_TRUE(printout.OnPrintPage(1));
            printout.SetDC(nullptr);
        }
        const PagePixels preview{bitmap.ConvertToImage()};
        const PagePixels page = PdfPage(pdf, width, height, folder + "/page");
        ASSERT_TRUE(page.image.IsOk());
        const double pxPerMm = width / 297.0;
        for (int slot = 0; slot < 3; ++slot) {
            const KeyInfo& key = layout.table[slot];
            SCOPED_TRACE(key.Label);
            const wxRect area(static_cast<int>((58 + key.X) * pxPerMm) + 2,
                              static_cast<int>((70.5 + key.Y) * pxPerMm) + 2,
                              static_cast<int>(key.Width * pxPerMm) - 4,
                              static_cast<int>(key.Height * pxPerMm) - 4);
            const wxRect want = page.Near(area, 0x000000);
            const wxRect got = preview.Near(area, 0x000000);
            ASSERT_FALSE(want.IsEmpty());
            // Two renderers antialias an edge differently: within two pixels. A missing or
            // moved letter, a line broken elsewhere, is many more.
            EXPECT_NEAR(got.x, want.x, 2);
            EXPECT_NEAR(got.y, want.y, 2);
            EXPECT_NEAR(got.GetRight(), want.GetRight(), 2);
            EXPECT_NEAR(got.GetBottom(), want.GetBottom(), 2);
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The print path end to end: wxPrinter without its dialog, printing to a PDF file through the
// toolkit's own print-to-file printer, puts the surface where the PDF export puts it.
// GTK's own calls, found in the toolkit wx has loaded (its headers are not installed).
template <typename Function>
Function Toolkit(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Answers the toolkit's print dialog with Print as soon as it shows a printer: the printer named
// in the settings, here the file printer (GTK finds no file printer without its dialog). After
// ten seconds without one, with Cancel. Called every 50 ms with a count of its calls.
gboolean PressPrintWhenReady(gpointer calls) {
    const bool late = ++*static_cast<int*>(calls) > 200;
    using ListToplevels = GList* (*)();
    using SelectedPrinter = GObject* (*)(GObject*);
    using Respond = void (*)(GObject*, int);
    const GType dialogType = g_type_from_name("GtkPrintUnixDialog");
    GList* windows = Toolkit<ListToplevels>("gtk_window_list_toplevels")();
    bool answered = false;
    for (GList* w = windows; w != nullptr && dialogType != 0; w = w->next) {
        auto* window = static_cast<GObject*>(w->data);
        if (!g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(window), dialogType))
            continue;
        if (!late && Toolkit<SelectedPrinter>("gtk_print_unix_dialog_get_selected_printer")(
                         window) == nullptr)
            continue;
        Toolkit<Respond>("gtk_dialog_response")(window, late ? -6 : -5);  // Cancel, OK
        answered = true;
    }
    g_list_free(windows);
    return answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

TEST(LegendSheetPrintout, PrintedToAFileTheSurfaceLiesWhereThePdfExportPutsIt) {
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const LegendLayout layout;
    const std::string folder =
        fs::temp_directory_path() / ("marlo-print-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string exported = folder + "/exported.pdf";
    const SheetContent sheets[] = {{layout.table, layout.settings, "shop.ckf"}};
    ASSERT_TRUE(ExportSheetDocument(exported, SheetFormat::Pdf, sheets, SheetPaper::A4, {},
                                    WriteFileAtomically)
                    .Ok);

    const std::string printed = folder + "/printed.pdf";
    wxPrintData data;
    data.SetOrientation(wxLANDSCAPE);
    data.SetPaperId(wxPAPER_A4);
    data.SetPrinterName("Print to File");
    data.ConvertToNative();
    GtkPrintSettings* settings =
        static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig();
    using SetSetting = void (*)(GtkPrintSettings*, const char*, const char*);
    using DefaultSettings = GObject* (*)();
    const auto set = Toolkit<SetSetting>("gtk_print_settings_set");
    // Only the file printer: the print system's backend would look for printers on the system
    // bus, which a test machine need not have.
    g_object_set(Toolkit<DefaultSettings>("gtk_settings_get_default")(), "gtk-print-backends",
                 "file", nullptr);
    set(settings, "output-file-format", "pdf");
    gchar* uri = g_filename_to_uri(printed.c_str(), nullptr, nullptr);
    set(settings, "output-uri", uri);
    g_free(uri);
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    LegendSheetPrintout printout(layout.table, layout.settings, "shop.ckf");
    const test::LetModalRun printDialog("wxGtkPrintDialog");
    int calls = 0;
    g_timeout_add(50, PressPrintWhenReady, &calls);
    ASSERT_TRUE(printer.Print(nullptr, &printout, true)) << wxPrinter::GetLastError();

    // Both pages at 300 dpi: the surface's grey and each legend's ink in the same place, within
    // a pixel (0.085 mm). The print once put the surface 7.8 mm right of the page's centre.
    const int width = 3508;
    const int height = 2480;
    const PagePixels want = PdfPage(exported, width, height, folder + "/exported");
    const PagePixels got = PdfPage(printed, width, height, folder + "/printed");
    ASSERT_TRUE(want.image.IsOk());
    ASSERT_TRUE(got.image.IsOk()) << "nothing printed to " << printed;
    const auto surfaceBox = [](const PagePixels& page) {
        wxRect box;
        for (int y = 0; y < page.image.GetHeight(); y += 4) {
            for (int x = 0; x < page.image.GetWidth(); ++x) {
                if (page.At(x, y) == 0xF0F0F0)
                    box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
            }
        }
        return box;
    };
    const wxRect surface = surfaceBox(want);
    const double pxPerMm = width / 297.0;
    EXPECT_NEAR(surface.x / pxPerMm, 58.0, 0.2);  // centred: (297 - 181) / 2
    EXPECT_NEAR(surface.width / pxPerMm, 181.0, 0.2);
    const wxRect printedSurface = surfaceBox(got);
    EXPECT_NEAR(printedSurface.x, surface.x, 1);
    EXPECT_NEAR(printedSurface.y, surface.y, 4);
    EXPECT_NEAR(printedSurface.GetRight(), surface.GetRight(), 1);
    EXPECT_NEAR(printedSurface.GetBottom(), surface.GetBottom(), 4);
    for (int slot = 0; slot < 3; ++slot) {
        const KeyInfo& key = layout.table[slot];
        SCOPED_TRACE(key.Label);
        const wxRect area(static_cast<int>((58 + key.X) * pxPerMm) + 2,
                          static_cast<int>((70.5 + key.Y) * pxPerMm) + 2,
                          static_cast<int>(key.Width * pxPerMm) - 4,
                          static_cast<int>(key.Height * pxPerMm) - 4);
        const wxRect ink = want.Near(area, 0x000000);
        const wxRect printedInk = got.Near(area, 0x000000);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_NEAR(printedInk.x, ink.x, 1);
        EXPECT_NEAR(printedInk.y, ink.y, 1);
        EXPECT_NEAR(printedInk.GetRight(), ink.GetRight(), 1);
        EXPECT_NEAR(printedInk.GetBottom(), ink.GetBottom(), 1);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// While it lives, the process's file system checks are those of the user "nobody" when it runs
// as root, and its own otherwise.
class OrdinaryUser {
public:
    OrdinaryUser() : wasRoot_(::geteuid() == 0) { ok_ = !wasRoot_ || ::seteuid(65534) == 0; }
    ~OrdinaryUser() {
        if (wasRoot_ && ::seteuid(0) != 0)
            std::abort();  // the rest of the run would test nothing sound
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    bool Ok() const { return ok_; }

private:
    bool wasRoot_;
    bool ok_ = false;
};

class SheetFromWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "marlo-sheet-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        window = StartMainWindow({}, "Marlo_Utility");
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
        SetKeyRect(window->Table()[0], window->CanvasScale(), 5, 5, 10, 10);
    }
    void TearDown() override {
        if (window != nullptr)
            window->Destroy();
        wxYield();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void ChooseMenuItem(const char* item, const std::string& path) {
        const int id = window->GetMenuBar()->FindMenuItem("File", wxString::FromUTF8(item));
        ASSERT_NE(id, wxNOT_FOUND) << item;
        wxCommandEvent event(wxEVT_MENU, id);
        MARLO_EXPECT_DIALOGS(window->ProcessWindowEvent(event),
                             wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    }

    std::string Head(const std::string& path, size_t count) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(count, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        return bytes.substr(0, static_cast<size_t>(in.gcount()));
    }

    fs::path folder;
    CMarlo_UtilityDlg* window = nullptr;
};

TEST_F(SheetFromWindow, ExportPdfSvgAndTrueSizeImageWriteTheirFiles) {
    const std::string pdf = (folder / "sheet.pdf").string();
    ChooseMenuItem("Export PDF\u2026", pdf);
    EXPECT_EQ(Head(pdf, 5), "%PDF-");

    // The SVG is the surface alone, in millimetres.
    const std::string svg = (folder / "sheet.svg").string();
    ChooseMenuItem("Export SVG\u2026", svg);
    EXPECT_NE(Head(svg, 400).find("width=\"181mm\" height=\"69mm\" viewBox=\"0 0 181 69\""),
              std::string::npos);

    const std::string png = (folder / "sheet.png").string();
    ChooseMenuItem("Export True-size Image\u2026", png);
    // PNG signature, IHDR, then the resolution chunk.
    EXPECT_EQ(Head(png, 41).substr(37), "pHYs");
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\nExport PDF Success! Saved as " +
                                     pdf + "\r\nExport SVG Success! Saved as " + svg +
                                     "\r\nExport Bitmap Success! Saved as " + png + "\r\n");
}

// Each export names its file when it succeeds, and says why when it fails: here a folder the user
// may not write into.
TEST_F(SheetFromWindow, ExportsLogTheFileOrTheReasonTheyFailed) {
    const struct {
        const char* item;
        const char* fileName;
        const char* success;
        const char* failure;
    } cases[] = {
        {"Export Bitmap", "sheet.bmp", "Export Bitmap Success! Saved as ", "Export Bitmap Fail!"},
        {"Export PDF\u2026", "sheet.pdf", "Export PDF Success! Saved as ", "Export PDF Fail!"},
        {"Export SVG\u2026", "sheet.svg", "Export SVG Success! Saved as ", "Export SVG Fail!"},
        {"Export True-size Image\u2026", "true.png", "Export Bitmap Success! Saved as ",
         "Export Bitmap Fail!"},
    };
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::string written = (folder / c.fileName).string();
        const std::string before = window->LogText();
        ChooseMenuItem(c.item, written);
        EXPECT_TRUE(fs::exists(written));
        EXPECT_EQ(window->LogText(), before + c.success + written + "\r\n");

        const std::string refused = (locked / c.fileName).string();
        const std::string beforeFailure = window->LogText();
        {
            // Folder permissions do not bind root: the export runs as an ordinary user would.
            const OrdinaryUser user;
            ASSERT_TRUE(user.Ok());
            ChooseMenuItem(c.item, refused);
        }
        EXPECT_FALSE(fs::exists(refused));
        EXPECT_EQ(window->LogText(), beforeFailure + c.failure + "\r\ncannot create a file in \"" +
                                         locked.string() + "\": Permission denied\r\n");
    }
}
}  // namespace
}  // namespace marlo
