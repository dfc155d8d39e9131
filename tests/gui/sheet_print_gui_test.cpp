// The true-size legend sheet from the window: printing at actual size onto a page DC, and the PDF
// and true-size image items through their file dialogs.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/legend_sheet_printout.h"
#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "properties_gui_support.h"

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
        // The crop mark along the top edge left of the top-left corner, 5.5 mm out.
        EXPECT_LT(px(58 - 5.5, 70.5), 0x80) << shrink;
    }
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

TEST_F(SheetFromWindow, ExportPdfAndTrueSizeImageWriteTheirFiles) {
    const std::string pdf = (folder / "sheet.pdf").string();
    ChooseMenuItem("Export PDF\u2026", pdf);
    EXPECT_EQ(Head(pdf, 5), "%PDF-");

    const std::string png = (folder / "sheet.png").string();
    ChooseMenuItem("Export True-size Image\u2026", png);
    // PNG signature, IHDR, then the resolution chunk.
    EXPECT_EQ(Head(png, 41).substr(37), "pHYs");
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\nExport PDF Success! Saved as " +
                                     pdf + "\r\nExport Bitmap Success! Saved as " + png + "\r\n");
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
