// Runs the built `marlo` binary as a user would, on small fixtures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Fixture layouts for these tests; each path built from it ends in a file name.
const std::string kData = std::string(MARLO_TEST_DATA_DIR) + "/cli/";

// exitCode stays -1 when the shell cannot be started or the program does not exit normally.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using marlo::test::ReadFile;

// Each test runs in its own TempFolder, and Path names a file inside it.
class MarloTool : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }

    // Backups go to the test's folder, never to the user's.
    ToolRun Marlo(const std::string& args, const std::string& environment = "") const {
        // The shell parses this line, so args may hold several words and environment several
        // VAR=value assignments. Stdout is read through the pipe, while stderr goes to a file that
        // is read after pclose.
        const std::string errPath = Path("stderr.txt");
        const std::string command = "XDG_DATA_HOME=" + Path("data") + " " + environment + " " +
                                    std::string(MARLO_BINARY) + " " + args + " 2>" + errPath;
        ToolRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return run;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = ReadFile(errPath);
        return run;
    }

    marlo::test::TempFolder folder_;
};

// The show line gives the key value as [Modify Keycode] in hex and the beep as pitch/duration;
// slot 1's Index is 2.
TEST_F(MarloTool, ConvertShowAndCheck) {
    const std::string ckf = Path("two.ckf");
    ASSERT_EQ(Marlo("convert " + kData + "two_keys.json " + ckf).exitCode, 0);

    const ToolRun show = Marlo("show " + ckf);
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("TouchDelay 4, TouchSensitivity 6"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("2 of 60 slots used"), std::string::npos);
    EXPECT_NE(show.out.find("slot 1 Index 2: X 40 Y 10 20 x 10 mm, label \"Key2\" (MiddleCenter), "
                            "key \"Shift+Ctrl+F5\" [03 3E], beep 9/1"),
              std::string::npos)
        << show.out;

    const ToolRun check = Marlo("check " + ckf);
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, "no problems\n");
}

TEST_F(MarloTool, TableWritesTheKeysAndAppliesASpreadsheetsTable) {
    const std::string ckf = Path("two.ckf");
    ASSERT_EQ(Marlo("convert " + kData + "two_keys.json " + ckf).exitCode, 0);
    const std::string header =
        "Key,Label,KeyValue,BeepPitch,BeepDuration,X,Y,Width,Height,FillColor,FontColor,"
        "LabelAlign,Image\n";
    // Without an output file, table prints CSV; a .tsv output gets tabs.
    const ToolRun shown = Marlo("table " + ckf);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, header +
                             "Key1,Total,F1,5,3,10,10,20,10,#D3D3D3,#000000,MiddleCenter,\n"
                             "Key2,Key2,Shift+Ctrl+F5,9,1,40,10,20,10,#D3D3D3,#000000,"
                             "MiddleCenter,\n");
    ASSERT_EQ(Marlo("table " + ckf + " " + Path("keys.tsv")).exitCode, 0);
    EXPECT_EQ(ReadFile(Path("keys.tsv")).substr(0, 10), "Key\tLabel\t");

    // A semicolon table as a spreadsheet saves it, with a byte-order mark and CR LF.
    marlo::test::WriteFile(Path("products.csv"),
                           "\xEF\xBB\xBFKey;Label;KeyValue;X;Y;Width;Height\r\n"
                           "Key1;\"Cola 0,5 l\";Ctrl+Shift+F2;;;;\r\n"
                           "Key5;Beer;F7;100;50;300;10\r\n");
    // Empty cells keep the key's values, so Key1 keeps X 10, Y 10, 20 x 10, and its key value is
    // rewritten as Shift+Ctrl. Key5 is made at X 100, so its width of 300 is cut to 181 - 100 = 81
    // mm, ending at the surface's edge, with a note naming row 3 and column Width.
    const ToolRun applied =
        Marlo("table " + ckf + " --apply " + Path("products.csv") + " " + Path("out.ckf"));
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(applied.out, Path("products.csv") +
                               ": row 3, column Width: 300 was stored as 81\n"
                               "1 keys changed, 1 made\n");
    const ToolRun result = Marlo("table " + Path("out.ckf"));
    EXPECT_NE(result.out.find("Key1,\"Cola 0,5 l\",Shift+Ctrl+F2,5,3,10,10,20,10,"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Key5,Beer,F7,5,3,100,50,81,10,"), std::string::npos) << result.out;

    // A refused value names row and column, and nothing is written.
    marlo::test::WriteFile(Path("bad.csv"), "Key,Label,BeepPitch\nKey1,a,5\nKey2,b,loud\n");
    const ToolRun refused =
        Marlo("table " + ckf + " --apply " + Path("bad.csv") + " " + Path("bad.ckf"));
    // The header counts as row 1, so the bad value is in row 3. The run exits 1 and writes no
    // output file.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "marlo: " + Path("bad.csv") +
                               ": row 3, column BeepPitch: \"loud\" is not a number (digits "
                               "only)\n");
    EXPECT_FALSE(fs::exists(Path("bad.ckf")));

    // Usage errors exit 2: --apply with no output file, a .txt output, and --apply with a .csv
    // output.
    for (const char* args : {" --apply t.csv", " out.txt", " --apply t.csv out.csv"})
        EXPECT_EQ(Marlo("table " + ckf + args).exitCode, 2) << args;
}

// Slots 2 and 8 both send Modify 1, Keycode 58 and are reported as Key3 and Key9. Slots 9 and 10
// set no key value and raise no clash with each other.
TEST_F(MarloTool, CheckFindsEveryKeyValueSentByMoreThanOneKey) {
    marlo::test::WriteFile(Path("clash.json"),
                           R"({"keys": [
        {"slot": 2, "X": 0, "Y": 0, "Width": 10, "Height": 10, "Modify": 1, "Keycode": 58,
         "KeycodeName": "Ctrl+F1"},
        {"slot": 8, "X": 20, "Y": 0, "Width": 10, "Height": 10, "Modify": 1, "Keycode": 58,
         "KeycodeName": "Ctrl+F1"},
        {"slot": 9, "X": 40, "Y": 0, "Width": 10, "Height": 10},
        {"slot": 10, "X": 60, "Y": 0, "Width": 10, "Height": 10}]})");
    const ToolRun check = Marlo("check " + Path("clash.json"));
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "Key3 and Key9 both send Ctrl+F1\n");
}

// A layout file may hold any text as a key's label align; the canvas places only the nine names,
// exactly as written, so another text leaves the key without its legend.
TEST_F(MarloTool, CheckWarnsOfALabelAlignTheCanvasDoesNotPlace) {
    marlo::test::WriteFile(Path("align.json"),
                           R"({"keys": [
        {"slot": 0, "X": 0, "Y": 0, "Width": 20, "Height": 10, "LabelAlign": "middlecenter"},
        {"slot": 1, "X": 30, "Y": 0, "Width": 20, "Height": 10, "LabelAlign": "TopLeft"}]})");
    const std::string ckf = Path("align.ckf");
    ASSERT_EQ(Marlo("convert " + Path("align.json") + " " + ckf).exitCode, 0);
    // The run exits 1 although the file converted, because a warning fails the check. Only slot
    // 0's lower-case name is reported, as Key1.
    const ToolRun check = Marlo("check " + ckf);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out,
              "Key1 label align \"middlecenter\" is none of TopLeft, TopCenter, TopRight, "
              "MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight: its "
              "legend is not drawn\n");
}

// second is the layout file turned back into JSON. It must equal show --json of the fixture byte
// for byte, so every field survives both conversions, a non-ASCII label and lfWeight among them.
TEST_F(MarloTool, JsonRoundTripThroughTheLayoutFileKeepsEveryField) {
    const std::string first = Path("first.json");
    const std::string ckf = Path("layout.ckf");
    const std::string second = Path("second.json");
    // A JSON form with every field changed: show --json of a converted fixture, edited.
    ASSERT_EQ(Marlo("convert " + kData + "every_field.json " + ckf).exitCode, 0);
    ASSERT_EQ(Marlo("convert " + ckf + " " + second).exitCode, 0);
    const ToolRun shown = Marlo("show --json " + kData + "every_field.json");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(ReadFile(second), shown.out);
    EXPECT_NE(shown.out.find("\"Label\": \"\xE6\x94\xB6\xE9\x93\xB6\""), std::string::npos);
    EXPECT_NE(shown.out.find("\"lfWeight\": 700"), std::string::npos);
}

TEST_F(MarloTool, ReportsMatchTheGoldenBytes) {
    const ToolRun run = Marlo("reports " + kData + "two_keys.json");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ReadFile(kData + "two_keys.reports.txt"));
}

TEST_F(MarloTool, ExportWritesTheLegendSheetBitmap) {
    const std::string bmp = Path("sheet.bmp");
    const ToolRun run = Marlo("export " + kData + "two_keys.json " + bmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadFile(bmp);
    // u32 reads little-endian. Offsets 2, 10, 18, 22 and 28 hold the file size, pixel data offset,
    // width, height and bits per pixel.
    ASSERT_EQ(bytes.size(), 2198854u);  // 54 + 1150 x 478 x 4
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 2198854u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 1150u);
    EXPECT_EQ(u32(22), 478u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 32);
    // Rows are stored bottom first; the pixel (x, y) of the sheet is at this offset.
    auto pixel = [&](int x, int y) { return u32(54 + ((477 - y) * 1150 + x) * 4) & 0xFFFFFF; };
    // Slot 0 spans canvas pixels (92, 92)-(212, 152): its face is light grey near the corner.
    EXPECT_EQ(pixel(97, 97), 0xD3D3D3u);
    EXPECT_EQ(pixel(600, 400), 0xFFFFFFu) << "white keyboard background";

    // A larger client size with 24 bits is written as PNG, whose signature holds PNG at bytes 1 to
    // 3. A 16-bit depth and a zero width are usage errors.
    const ToolRun png = Marlo("export " + kData + "two_keys.json " + Path("big.png") +
                              " --client 2300x1396 --bpp 24");
    EXPECT_EQ(png.exitCode, 0) << png.err;
    EXPECT_EQ(ReadFile(Path("big.png")).substr(1, 3), "PNG");
    EXPECT_EQ(Marlo("export " + kData + "two_keys.json x.bmp --bpp 16").exitCode, 2);
    EXPECT_EQ(Marlo("export " + kData + "two_keys.json x.bmp --client 0x5").exitCode, 2);
}

// A layout copied to the till with its pictures: the paths it stores point where it was made.
// Each picture is found beside the layout (a relative path from the layout's folder, wherever
// marlo runs), check says where, the sheet shows them, and the stored paths stay as they were.
TEST_F(MarloTool, PicturesThatMovedWithTheLayoutAreFoundBesideIt) {
    const std::string pictures = std::string(MARLO_TEST_DATA_DIR) + "/fuzz/picture/";
    fs::create_directories(Path("till/pics"));
    fs::copy_file(pictures + "rgb-6x4.bmp", Path("till/coffee.bmp"));
    fs::copy_file(pictures + "rgb-3x2.png", Path("till/pics/tea.png"));
    std::ofstream(Path("till/layout.json")) << R"({"settings": {}, "keys": [
             {"slot": 0, "X": 10, "Y": 10, "Width": 20, "Height": 10, "Label": "",
              "Image": "C:\\pics\\coffee.bmp"},
             {"slot": 1, "X": 40, "Y": 10, "Width": 20, "Height": 10, "Label": "",
              "Image": "pics/tea.png"}]})";
    const std::string ckf = Path("till/layout.ckf");
    ASSERT_EQ(Marlo("convert " + Path("till/layout.json") + " " + ckf).exitCode, 0);

    // Only Key1, stored as a Windows path, is noted. Key2's relative path resolves from the
    // layout's folder without a note.
    const ToolRun check = Marlo("check " + ckf);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out, "Key1 picture \"C:\\pics\\coffee.bmp\" found at \"" +
                             Path("till/coffee.bmp") + "\"\nno problems\n");

    const std::string bmp = Path("sheet.bmp");
    ASSERT_EQ(Marlo("export " + ckf + " " + bmp).exitCode, 0);
    const std::string bytes = ReadFile(bmp);
    ASSERT_EQ(bytes.size(), 2198854u);
    // Slot 0 covers x 92 to 212, 120 px for 20 mm, so 6 px per mm. Slot 1 starts 30 mm, or 180 px,
    // further right, so its centre is 152 + 180 = 332 on the same row 122.
    auto pixel = [&](int x, int y) {
        const size_t at = 54 + ((477 - y) * 1150 + x) * 4;
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16;
    };
    // The keys' centres show their pictures, not the light grey face.
    EXPECT_NE(pixel(152, 122), 0xD3D3D3u);
    EXPECT_NE(pixel(332, 122), 0xD3D3D3u);
    // The vector sheet finds them as well: both pictures are in the SVG.
    const std::string svg = Path("sheet.svg");
    ASSERT_EQ(Marlo("export " + ckf + " " + svg).exitCode, 0);
    const std::string drawn = ReadFile(svg);
    size_t images = 0;
    // Counts each "<image" in the SVG; both pictures must be embedded.
    for (size_t at = drawn.find("<image"); at != std::string::npos;
         at = drawn.find("<image", at + 1))
        ++images;
    EXPECT_EQ(images, 2u);

    // show still gives the stored path as written.
    EXPECT_NE(Marlo("show " + ckf).out.find("picture \"C:\\pics\\coffee.bmp\""), std::string::npos);
}

TEST_F(MarloTool, ExportWritesTheTrueSizeSheet) {
    const std::string pdf = Path("sheet.pdf");
    ToolRun run = Marlo("export " + kData + "two_keys.json " + pdf + " --page surface --dpi 300");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadFile(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // 181 mm is 181 / 25.4 x 72 = 513.07 points; landscape A4's 297 mm width is 841.89 points.
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 513.07"), std::string::npos);  // 181 x 69 mm
    run = Marlo("export " + kData + "two_keys.json " + Path("a4.pdf"));  // landscape A4
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFile(Path("a4.pdf")).find("/MediaBox [ 0 0 841.889"), std::string::npos);

    // An SVG's page is the surface unless --page says otherwise; cut lines are red hairlines.
    run = Marlo("export " + kData + "two_keys.json " + Path("sheet.svg") + " --cut-lines");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string svg = ReadFile(Path("sheet.svg"));
    EXPECT_NE(svg.find(R"(width="181mm" height="69mm" viewBox="0 0 181 69")"), std::string::npos);
    EXPECT_NE(svg.find("stroke:rgb(100%,0%,0%)"), std::string::npos);
    run = Marlo("export " + kData + "two_keys.json " + Path("letter.svg") + " --page letter");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFile(Path("letter.svg")).find(R"(width="279.4mm" height="215.9mm")"),
              std::string::npos);

    // A raster with --dpi is the surface alone with its resolution: 600 dpi, 23622 per metre.
    run = Marlo("export " + kData + "two_keys.json " + Path("sheet.bmp") + " --dpi 600 --bpp 24");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bmp = ReadFile(Path("sheet.bmp"));
    ASSERT_GT(bmp.size(), 54u);
    // 181 mm at 600 dpi is 4275.6 px, stored as 4276 (0x10B4), and 69 mm gives 1630 (0x065E).
    // Offset 38 holds both resolutions, 23622 (0x5C46) per metre.
    EXPECT_EQ(bmp.substr(18, 8), std::string("\xB4\x10\0\0\x5E\x06\0\0", 8));  // 4276 x 1630
    EXPECT_EQ(bmp.substr(38, 8), std::string("\x46\x5C\0\0\x46\x5C\0\0", 8));

    const std::string layout = kData + "two_keys.json ";
    const struct {
        std::string args;
        int exitCode;
    } refused[] = {
        {layout + Path("x.pdf") + " --dpi 20", 2},
        {layout + Path("x.pdf") + " --dpi 600dpi", 2},
        {layout + Path("x.pdf") + " --page a3", 2},
        {layout + Path("x.bmp") + " --page a4", 2},
        {layout + Path("x.png") + " --cut-lines", 2},
        {layout + Path("x.bmp") + " --copies 2", 2},
        {layout + layout + Path("x.png"), 2},  // several layouts make no bitmap
        {layout + Path("x.pdf") + " --client 1150x698", 2},
        {layout + Path("x.pdf") + " --copies 0", 2},
        {layout + Path("x.pdf") + " --copies 1001", 2},
        {layout + Path("x.svg") + " --copies 4", 2},  // more than one page of an SVG
        {layout + layout + Path("x.svg") + " --page surface", 2},
        {layout + Path("missing/x.pdf"), 1},
        {layout + kData + "missing.json " + Path("x.pdf"), 1},
    };
    // Usage errors exit 2, and a missing output folder or input file exits 1; each run must say
    // why on stderr. --client is refused for PDF, and --page, --copies and --cut-lines are refused
    // for bitmaps.
    for (const auto& r : refused) {
        run = Marlo("export " + r.args);
        EXPECT_EQ(run.exitCode, r.exitCode) << r.args;
        EXPECT_FALSE(run.err.empty()) << r.args;
    }
}

// Several layouts, each --copies times, one under another on portrait pages, in the order given.
TEST_F(MarloTool, ExportPutsSeveralSheetsOnAPage) {
    // Page counts are read with pdfinfo; without it the test is skipped.
    if (std::system("pdfinfo -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const std::string layouts = kData + "two_keys.json " + kData + "every_field.json ";
    const struct {
        std::string options;
        const char* pages;
        const char* size;
    } cases[] = {
        {" --copies 3", "Pages:           2", "595.276 x 841.89 pts (A4)"},  // 6 sheets
        {" --copies 10 --page letter", "Pages:           7", "612 x 792 pts (letter)"},
        {"", "Pages:           1", "595.276 x 841.89 pts (A4)"},
    };
    for (const auto& c : cases) {
        // Each round writes the same output path again.
        const std::string pdf = Path("sheets.pdf");
        const ToolRun run = Marlo("export " + layouts + pdf + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        FILE* info = popen(("pdfinfo '" + pdf + "'").c_str(), "r");
        ASSERT_NE(info, nullptr);
        std::string text;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, info) != nullptr)
            text += buffer;
        pclose(info);
        EXPECT_NE(text.find(c.pages), std::string::npos) << c.options << "\n" << text;
        EXPECT_NE(text.find(c.size), std::string::npos) << c.options << "\n" << text;
    }
}

TEST_F(MarloTool, WriteThenReadThroughTheSimulatedKeyboard) {
    const std::string memory = Path("keyboard.sim");
    const std::string back = Path("back.json");

    // The memory file does not exist yet, so the simulated keyboard reports itself uninitialised
    // and read exits 1.
    const ToolRun uninitialised = Marlo("read " + back + " --simulate-keyboard " + memory);
    EXPECT_EQ(uninitialised.exitCode, 1);
    EXPECT_NE(uninitialised.out.find("Keyboard is Uninitialized!"), std::string::npos);

    const ToolRun write = Marlo("write " + kData + "two_keys.json --simulate-keyboard " + memory);
    EXPECT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(write.out, "Keyboard is connected!\nWrite To Keyboard Success!\n");

    const ToolRun read = Marlo("read " + back + " --simulate-keyboard " + memory);
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, "Keyboard is connected!\nRead From Keyboard Success!\n");

    // The layout read back keeps each key's place, key value and beep.
    const ToolRun shown = Marlo("show " + back);
    EXPECT_NE(shown.out.find("TouchDelay 4, TouchSensitivity 6"), std::string::npos);
    EXPECT_NE(shown.out.find("slot 0 Index 1: X 10 Y 10 20 x 10 mm, label \"Key1\" "
                             "(MiddleCenter), key \"F1\" [00 3A], beep 5/3"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("key \"Shift+Ctrl+F5\" [03 3E], beep 9/1"), std::string::npos);

    // The simulated keyboard is listed as device 0, with its id pair and a 136-byte feature
    // report.
    const ToolRun devices = Marlo("devices --simulate-keyboard " + memory);
    EXPECT_EQ(devices.out,
              "0  simulated:keyboard  1018:1008  feature report 136 bytes  <- keyboard\n");
}

TEST_F(MarloTool, FailuresAndUsageErrorsHaveTheirExitCodes) {
    {
        std::ofstream bad(Path("bad.ckf"), std::ios::binary);
        bad << "[Setting2]\r\nTouchDelay=3\r\nTouchSensitivity=\r\n";
    }
    const ToolRun bad = Marlo("show " + Path("bad.ckf"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("bad.ckf:3:"), std::string::npos) << bad.err;

    {
        std::ofstream overlap(Path("overlap.json"));
        overlap << R"({"keys": [{"slot": 0, "X": 0, "Y": 0, "Width": 10, "Height": 10},
                                {"slot": 1, "X": 5, "Y": 5, "Width": 10, "Height": 10}]})";
    }
    const ToolRun check = Marlo("check " + Path("overlap.json"));
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "slot 0 (Index 1) overlaps slot 1 (Index 2)\n");
    // write runs the same overlap check and stops before the memory file exists.
    const ToolRun write =
        Marlo("write " + Path("overlap.json") + " --simulate-keyboard " + Path("k.sim"));
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_NE(write.err.find("Key layout is overlaped!Please adjust the Key!"), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("k.sim"))) << "refused before the keyboard is touched";

    const ToolRun json = Marlo("convert " + kData + "bad_type.json " + Path("x.ckf"));
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_NE(json.err.find("keys[0].Width: expected an integer"), std::string::npos) << json.err;

    struct Usage {
        const char* args;
        int code;
    };
    // Usage errors exit 2, help exits 0, and a file that cannot be read exits 1.
    for (const Usage& u :
         {Usage{"", 2}, Usage{"frobnicate", 2}, Usage{"show", 2}, Usage{"show a b", 2},
          Usage{"show x.ckf --nope", 2}, Usage{"check x.ckf --json", 2}, Usage{"convert a", 2},
          Usage{"--help", 0}, Usage{"write --help", 0}, Usage{"show /no/such.ckf", 1}}) {
        EXPECT_EQ(Marlo(u.args).exitCode, u.code) << u.args;
    }
    // A known option that the command does not take is a usage error naming it, followed by that
    // command's usage.
    const ToolRun misplaced = Marlo("show x.ckf --simulate-keyboard k.sim");
    EXPECT_EQ(misplaced.exitCode, 2);
    EXPECT_EQ(misplaced.err,
              "marlo show: --simulate-keyboard does not apply\nusage: marlo show FILE.ckf "
              "[--json]\n");
}

TEST_F(MarloTool, GridAddsKeysByTheGridRuleOrRefusesWithoutWriting) {
    const std::string grid = Path("grid.ckf");
    const ToolRun made = Marlo("grid " + grid + " --rows 5 --columns 8");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Columns step 22 mm, from X 3 to X 157 = 3 + 7 x 22; rows step 13 mm, from Y 2 to Y 54 = 2 +
    // 4 x 13.
    EXPECT_EQ(made.out, "Added 40 keys of 21 x 12 mm in 5 rows and 8 columns\n");
    const ToolRun show = Marlo("show " + grid);
    EXPECT_NE(show.out.find("40 of 60 slots used"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("slot 0 Index 1: X 3 Y 2 21 x 12 mm, label \"Key1\" (MiddleCenter)"),
              std::string::npos)
        << show.out;
    EXPECT_NE(show.out.find("slot 39 Index 40: X 157 Y 54 21 x 12 mm"), std::string::npos);
    EXPECT_EQ(Marlo("check " + grid).out, "no problems\n");

    // Beside the keys of a layout: a second grid in the free strip is fine, one over them not.
    const ToolRun beside = Marlo("grid " + Path("more.json") + " --into " + kData +
                                 "two_keys.json --rows 1 --columns 4 --area 0,50,181,19 --gap 2");
    // The fixture's two keys end at Y 20, above the strip that starts at Y 50, so four more keys
    // make 6 used slots.
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_NE(Marlo("show " + Path("more.json")).out.find("6 of 60 slots used"), std::string::npos);

    struct Refused {
        const char* args;
        int code;
        const char* reason;
    };
    // TWO and GRID are replaced by the fixture and the grid made above. 15 rows leave keys 3 mm
    // high, the grid left 20 of 60 slots free, and X 170 + 20 passes the 181 mm surface.
    const Refused refusals[] = {
        {"--rows 2 --columns 2 --into TWO", 1,
         "a new key would overlap Key1, which is not selected"},
        {"--rows 15 --columns 4", 1, "The keys would be 44 x 3 mm, smaller than the smallest key"},
        {"--rows 5 --columns 5 --into GRID", 1, "25 keys need as many free slots; 20 are free"},
        {"--rows 1 --columns 1 --area 170,0,20,10", 1, "does not lie on the surface"},
        {"--columns 2", 2, "grid needs --rows"},
        {"--rows 2 --columns x", 2, "--columns wants a whole number, not 'x'"},
        {"--rows 2 --columns 2 --area 1,2,3", 2, "--area wants X,Y,W,H"},
        {"--rows 2 --columns 2 --into /no/such.ckf", 1, "/no/such.ckf"},
    };
    for (const Refused& r : refusals) {
        std::string args = r.args;
        if (const size_t at = args.find("TWO"); at != std::string::npos)
            args.replace(at, 3, kData + "two_keys.json");
        if (const size_t at = args.find("GRID"); at != std::string::npos)
            args.replace(at, 4, grid);
        const ToolRun run = Marlo("grid " + Path("refused.ckf") + " " + args);
        EXPECT_EQ(run.exitCode, r.code) << args;
        EXPECT_NE(run.err.find(r.reason), std::string::npos) << args << ": " << run.err;
        // No refusal leaves the output file behind.
        EXPECT_FALSE(fs::exists(Path("refused.ckf"))) << args;
    }
}

// A layout file given as the memory file is refused before anything is written, and its bytes stay
// the same.
TEST_F(MarloTool, AMemoryFileThatIsNotOneIsRefusedAndKept) {
    ASSERT_EQ(Marlo("convert " + kData + "two_keys.json " + Path("till.ckf")).exitCode, 0);
    const std::string before = ReadFile(Path("till.ckf"));
    const ToolRun write =
        Marlo("write " + kData + "two_keys.json --simulate-keyboard " + Path("till.ckf"));
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_NE(write.err.find("till.ckf is not a simulated keyboard's memory file"),
              std::string::npos)
        << write.err;
    EXPECT_EQ(ReadFile(Path("till.ckf")), before);
}

TEST_F(MarloTool, WriteKeepsABackupAndVerifyAgreesWithTheKeyboard) {
    const std::string sim = " --simulate-keyboard " + Path("k.sim");
    ASSERT_EQ(Marlo("write " + kData + "two_keys.json" + sim).exitCode, 0);
    const ToolRun verified = Marlo("verify " + kData + "two_keys.json" + sim);
    EXPECT_EQ(verified.exitCode, 0) << verified.err;
    EXPECT_EQ(verified.out, "The keyboard holds " + kData + "two_keys.json\n");

    const ToolRun second = Marlo("write " + kData + "every_field.json" + sim);
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const std::string backups = Path("data") + "/marlo-utility/backups";
    // After both writes, only one backup exists, the one the second write names; it lies under
    // marlo-utility/backups in the XDG_DATA_HOME that Marlo sets.
    ASSERT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()), 1);
    const std::string backup = fs::directory_iterator(backups)->path().string();
    EXPECT_EQ(second.out, "Keyboard is connected!\nKeyboard configuration saved to " + backup +
                              "\nWrite To Keyboard Success!\n");

    // The backup is what the keyboard held before: the first layout, as far as it stores it.
    const ToolRun previous = Marlo("diff " + kData + "two_keys.json " + backup + sim);
    // Diffing against the fixture finds Key1's label changed, because the backup lacks the
    // legends.
    EXPECT_NE(previous.out.find("Key1 Label"), std::string::npos) << "legends are not stored";
    // keyboard compares the backup with what the simulated keyboard now holds, every_field.json,
    // whose TouchDelay is 9.
    const ToolRun holds = Marlo("diff " + backup + " keyboard" + sim);
    EXPECT_EQ(holds.exitCode, 1);
    EXPECT_NE(holds.out.find("TouchDelay: 4 -> 9"), std::string::npos) << holds.out;
    // Writing the backup back restores the first layout: verify passes and the diff is empty.
    ASSERT_EQ(Marlo("write " + backup + sim).exitCode, 0);
    EXPECT_EQ(Marlo("verify " + kData + "two_keys.json" + sim).exitCode, 0);
    EXPECT_EQ(Marlo("diff " + backup + " keyboard" + sim).out, "");
}

TEST_F(MarloTool, AKeyboardStoringAByteWrongFailsTheWriteAndTheVerify) {
    const std::string sim = " --simulate-keyboard " + Path("k.sim");
    // The fault setting makes the simulated keyboard keep a different value for Key2. Reading it
    // back, write names the key and exits 1.
    const ToolRun write =
        Marlo("write " + kData + "two_keys.json" + sim, "MARLO_SIMULATED_FAULT=wrong-key=2");
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(write.out,
              "Keyboard is connected!\nWrite To Keyboard Fail!\n"
              "Keyboard holds a different value for Key2\n");
    const ToolRun verify = Marlo("verify " + kData + "two_keys.json" + sim);
    EXPECT_EQ(verify.exitCode, 1);
    // Key2's Keycode is held one higher than written.
    EXPECT_EQ(verify.out, "Key2 Keycode: 0x3E -> 0x3F\nThe keyboard does not hold " + kData +
                              "two_keys.json: 1 difference\n");
    // Without the check the same keyboard seems fine.
    EXPECT_EQ(Marlo("write " + kData + "two_keys.json --no-verify --no-backup" + sim,
                    "MARLO_SIMULATED_FAULT=wrong-key=2")
                  .exitCode,
              0);
    EXPECT_EQ(Marlo("reports " + kData + "two_keys.json").out,
              ReadFile(kData + "two_keys.reports.txt"));
}

TEST_F(MarloTool, WriteAllReportsEachKeyboardAndSucceedsOnlyWhenAllDo) {
    const std::string sims = " --simulate-keyboard " + Path("1.sim") + " --simulate-keyboard " +
                             Path("2.sim") + " --simulate-keyboard " + Path("3.sim");
    const ToolRun devices = Marlo("devices" + sims);
    EXPECT_EQ(devices.out,
              "0  simulated:keyboard  1018:1008  feature report 136 bytes  <- keyboard\n"
              "1  simulated:keyboard2  1018:1008  feature report 136 bytes  <- keyboard\n"
              "2  simulated:keyboard3  1018:1008  feature report 136 bytes  <- keyboard\n");
    // The second keyboard fails at its 8th data report (after the 32 calls of the backup read).
    const ToolRun all = Marlo("write " + kData + "two_keys.json --all" + sims,
                              "MARLO_SIMULATED_FAULT=2/fail-at-call=40");
    // Keyboards 1 and 3 are written around the failed second, so one failure does not stop the
    // others, yet the run exits 1.
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_EQ(all.out,
              "simulated:keyboard: Write To Keyboard Success!\n"
              "simulated:keyboard2: Write To Keyboard Fail!; The keyboard did not accept "
              "configuration report 8 of 16\n"
              "simulated:keyboard3: Write To Keyboard Success!\n"
              "2 of 3 keyboards written\n");
    // The failed keyboard's memory file is never created.
    EXPECT_FALSE(fs::exists(Path("2.sim"))) << "the failed write stored nothing";
    // Without the fault, all three are written and each one verifies.
    EXPECT_EQ(Marlo("write " + kData + "two_keys.json --all" + sims).exitCode, 0);
    for (const char* sim : {"1.sim", "2.sim", "3.sim"}) {
        EXPECT_EQ(
            Marlo("verify " + kData + "two_keys.json --simulate-keyboard " + Path(sim)).exitCode, 0)
            << sim;
    }
    // --all together with --device is a usage error.
    EXPECT_EQ(Marlo("write " + kData + "two_keys.json --all --device /dev/null").exitCode, 2);
}

TEST_F(MarloTool, DiffOfTwoFilesNamesEveryDifferingValue) {
    marlo::test::WriteFile(Path("tea.json"),
                           R"({"keys": [{"slot": 4, "X": 10, "Y": 0, "Width": 10, "Height": 10,
                                        "Label": "Tea"}]})");
    marlo::test::WriteFile(Path("coffee.json"),
                           R"({"settings": {"TouchDelay": 5},
                               "keys": [{"slot": 4, "X": 12, "Y": 0, "Width": 10, "Height": 10,
                                        "Label": "Coffee"}]})");
    const ToolRun diff = Marlo("diff " + Path("tea.json") + " " + Path("coffee.json"));
    EXPECT_EQ(diff.exitCode, 1);
    // tea.json sets no TouchDelay and diffs as 3. Differences exit 1, equal files 0, a missing
    // second file 1, and a single file 2.
    EXPECT_EQ(diff.out,
              "TouchDelay: 3 -> 5\nKey5 X: 10 -> 12\nKey5 Label: \"Tea\" -> \"Coffee\"\n");
    EXPECT_EQ(Marlo("diff " + Path("tea.json") + " " + Path("tea.json")).exitCode, 0);
    EXPECT_EQ(Marlo("diff " + Path("tea.json") + " " + Path("none.json")).exitCode, 1);
    EXPECT_EQ(Marlo("diff " + Path("tea.json")).exitCode, 2);
}

}  // namespace
