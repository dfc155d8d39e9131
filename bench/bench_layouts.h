/*
 * Shared benchmark fixtures: generated PNG key pictures and a full layout whose keys each point at
 * one of them. Building the layout calls Pictures, so the first layout built in a process also
 * writes the picture files.
 */
#pragma once

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/key_table.h"

// Layouts the benchmarks share.
namespace marlo::bench {

// Sixty distinct 256 x 256 PNG pictures in a temporary folder, made once: opaque gradients, or
// the same with alpha running from 40 to 255 across each picture.
inline const std::vector<std::string>& Pictures(bool translucent) {
    // The folder is named by process id, so concurrent runs keep separate folders.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                           ("marlo_render_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return made;
    }();
    auto make = [](bool alpha) {
        std::vector<std::string> result;
        for (int i = 0; i < kSlotCount; ++i) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
            cairo_t* cr = cairo_create(s);
            cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 256, 256);
            // The colour stops depend on i, so the pictures differ from one another. In the
            // translucent set the top-left stop has alpha 0.16, about 40 of 255, rising to opaque
            // at the bottom-right corner.
            cairo_pattern_add_color_stop_rgba(gradient, 0, i / 60.0, 0.3, 0.8, alpha ? 0.16 : 1);
            cairo_pattern_add_color_stop_rgba(gradient, 1, 0.9, i / 60.0, 0.1, 1);
            cairo_set_source(cr, gradient);
            cairo_paint(cr);
            cairo_pattern_destroy(gradient);
            cairo_destroy(cr);
            const std::string path =
                (folder / ((alpha ? "alpha" : "opaque") + std::to_string(i) + ".png")).string();
            cairo_surface_write_to_png(s, path.c_str());
            cairo_surface_destroy(s);
            result.push_back(path);
        }
        return result;
    };
    // Both initialisers run on the first call, whichever set it asks for, so that call writes both
    // sets of files.
    static const std::vector<std::string> opaque = make(false);
    static const std::vector<std::string> alpha = make(true);
    return translucent ? alpha : opaque;
}

// A full layout: 60 keys of 16 x 10 mm, each with a two-line legend and its own picture.
inline KeyTable PicturedLayout(const Scale& scale, bool translucent) {
    KeyTable table;
    ResetKeyTable(table, scale);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        KeyInfo& key = table[slot];
        // Ten columns on an 18 pitch and rows on an 11 pitch leave gaps of 2 and 1 between 16 x 10
        // keys. For example, slot 17 lands at column 7, row 1, which is position 126, 11.
        SetKeyRect(key, scale, (slot % 10) * 18, (slot / 10) * 11, 16, 10);
        key.Label = "Key " + std::to_string(slot + 1) + "\r\nSecond";
        key.BorderThickness = 2;
        key.RoundCornerRadius = 8;
        key.Image = Pictures(translucent)[static_cast<size_t>(slot)];
        key.Font.lfHeight = -14;
    }
    table.Selection = KeySelection::Only(17);
    return table;
}

}  // namespace marlo::bench
