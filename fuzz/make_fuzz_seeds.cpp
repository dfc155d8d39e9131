// Writes the starting corpus of each fuzz target from the test fixtures:
//   make_fuzz_seeds TEST_DATA_DIR CORPUS_DIR
// CORPUS_DIR gets one folder per target (layout_reader, layout_json, config_decoder,
// report_descriptor, renderer, picture, png_original, key_list_json).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "device/config_report.h"
#include "files/layout_json.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReportBytes(const marlo::KeyTable& table, const marlo::KeyboardSettings& settings) {
    std::string bytes;
    for (int n = 0; n < marlo::kConfigReportCount; ++n) {
        const marlo::ConfigReport report = marlo::BuildConfigReport(n, table, settings);
        bytes.append(report.begin(), report.end());
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds TEST_DATA_DIR CORPUS_DIR\n");
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path corpus = argv[2];
    const marlo::Scale scale;
    std::error_code error;

    for (const char* name : {"reset_layout.ckf", "edited_layout.ckf"}) {
        const std::string bytes = ReadBytes(data / "files" / name);
        WriteBytes(corpus / "layout_reader" / name, bytes);
        const marlo::LayoutReadResult layout = marlo::ReadLayout(bytes, scale, {});
        if (!layout.Ok)
            continue;
        WriteBytes(corpus / "config_decoder" / (std::string(name) + ".reports"),
                   ReportBytes(layout.table, layout.settings));
        // The same layout with a label beyond Latin-1, which is stored as UTF-8 with a mark.
        marlo::KeyTable wide = layout.table;
        wide[0].Label = "\xE2\x82\xAC \xE4\xB8\xAD";
        WriteBytes(corpus / "layout_reader" / (std::string("utf8_") + name),
                   marlo::WriteLayout(wide, layout.settings));
        // The used keys as the clipboard holds them: the first alone, then all as an array.
        std::string keys;
        for (int slot = 0; slot < marlo::kSlotCount; ++slot) {
            if (layout.table[slot].AreaRect.IsEmpty())
                continue;
            const std::string key = marlo::KeyToJsonText(slot, layout.table[slot]);
            if (keys.empty())
                WriteBytes(corpus / "key_list_json" / (std::string("one_") + name), key);
            keys += (keys.empty() ? "[" : ",") + key;
        }
        if (!keys.empty())
            WriteBytes(corpus / "key_list_json" / (std::string("all_") + name), keys + "]");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "cli", error))
        if (entry.path().extension() == ".json")
            WriteBytes(corpus / "layout_json" / entry.path().filename(), ReadBytes(entry.path()));
    int descriptors = 0;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(data / "device", error))
        if (entry.path().filename() == "report_descriptor")
            WriteBytes(corpus / "report_descriptor" / std::to_string(++descriptors),
                       ReadBytes(entry.path()));
    // The renderer reads its input as a stream of choices; a few plain byte patterns start it.
    WriteBytes(corpus / "renderer" / "zeros", std::string(256, '\0'));
    WriteBytes(corpus / "renderer" / "ones", std::string(256, '\xFF'));
    std::string ramp;
    for (int i = 0; i < 1024; ++i)
        ramp.push_back(static_cast<char>(i * 37));
    WriteBytes(corpus / "renderer" / "ramp", ramp);
    // The picture fixtures of the canvas tests: PNG, an icon with a PNG entry, WebP, TIFF.
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "canvas", error))
        if (entry.is_regular_file()) {
            WriteBytes(corpus / "picture" / entry.path().filename(), ReadBytes(entry.path()));
            if (entry.path().extension() == ".png")
                WriteBytes(corpus / "png_original" / entry.path().filename(),
                           ReadBytes(entry.path()));
        }
    // The plain PNGs among the picture seeds start the reader of PNGs carried into documents.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(data / "fuzz" / "picture", error))
        if (entry.path().extension() == ".png")
            WriteBytes(corpus / "png_original" / entry.path().filename(), ReadBytes(entry.path()));
    // Inputs that once made a target fail stay in its corpus, so every run replays them.
    for (const fs::directory_entry& target : fs::directory_iterator(data / "fuzz", error))
        for (const fs::directory_entry& entry : fs::directory_iterator(target.path(), error))
            if (entry.is_regular_file())
                WriteBytes(corpus / target.path().filename() / entry.path().filename(),
                           ReadBytes(entry.path()));
    return 0;
}
