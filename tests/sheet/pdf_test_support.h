/*
 * Helpers for tests that check exported documents with external tools. They test whether poppler's
 * pdftoppm and rsvg-convert are installed, capture a shell command's standard output, and own a
 * cairo surface loaded from the PNG that pdftoppm or rsvg-convert renders. Each owner runs its
 * command in the constructor, and Surface returns null whenever the command or the load failed, so
 * callers test a single pointer.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace marlo::test {

inline std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool HavePoppler() {
    // A tool counts as present when its version query exits with status 0; all output is
    // discarded.
    return std::system("pdftoppm -v >/dev/null 2>&1") == 0;
}

inline bool HaveRsvg() {
    return std::system("rsvg-convert --version >/dev/null 2>&1") == 0;
}

// What the shell command writes to its standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string text;
    // If popen fails the result is empty; otherwise reading continues until fread returns 0 at the
    // end of output.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

// The PDF's page rendered back by poppler with the given pdftoppm options.
class PdfRenderedBack {
public:
    PdfRenderedBack(const std::string& pdf, const std::string& options, const std::string& prefix) {
        // -singlefile makes pdftoppm write prefix.png with no page number appended, which is the
        // name loaded below.
        const std::string command =
            "pdftoppm -png -singlefile " + options + " '" + pdf + "' '" + prefix + "'";
        if (std::system(command.c_str()) == 0)
            surface_ = cairo_image_surface_create_from_png((prefix + ".png").c_str());
    }
    ~PdfRenderedBack() {
        if (surface_ != nullptr)
            cairo_surface_destroy(surface_);
    }
    // Copies are deleted because the destructor destroys surface_, and two copies would destroy it
    // twice.
    PdfRenderedBack(const PdfRenderedBack&) = delete;
    PdfRenderedBack& operator=(const PdfRenderedBack&) = delete;

    cairo_surface_t* Surface() const {
        // cairo_image_surface_create_from_png returns an error surface rather than null when
        // loading fails, so the status is checked too.
        return surface_ != nullptr && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS
                   ? surface_
                   : nullptr;
    }

private:
    cairo_surface_t* surface_ = nullptr;
};

// An SVG rendered by librsvg at dpi.
class SvgRenderedBack {
public:
    SvgRenderedBack(const std::string& svg, double dpi, const std::string& png) {
        // -d and -p set the horizontal and vertical resolution, both to dpi.
        const std::string command = "rsvg-convert -d " + std::to_string(dpi) + " -p " +
                                    std::to_string(dpi) + " -o '" + png + "' '" + svg + "'";
        if (std::system(command.c_str()) == 0)
            surface_ = cairo_image_surface_create_from_png(png.c_str());
    }
    ~SvgRenderedBack() {
        if (surface_ != nullptr)
            cairo_surface_destroy(surface_);
    }
    SvgRenderedBack(const SvgRenderedBack&) = delete;
    SvgRenderedBack& operator=(const SvgRenderedBack&) = delete;

    cairo_surface_t* Surface() const {
        return surface_ != nullptr && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS
                   ? surface_
                   : nullptr;
    }

private:
    cairo_surface_t* surface_ = nullptr;
};

// Options that render the region of the page, in pixels at dpi.
inline std::string RegionAtDpi(double dpi, const Rect& region) {
    // -r sets the resolution; -x, -y, -W and -H crop to the region's pixel origin and size.
    return "-r " + std::to_string(dpi) + " -x " + std::to_string(region.left) + " -y " +
           std::to_string(region.top) + " -W " + std::to_string(region.Width()) + " -H " +
           std::to_string(region.Height());
}

}  // namespace marlo::test
