#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "pictures/picture_cache.h"

namespace marlo {

// What a sheet is drawn into, for the form its pictures take.
enum class PictureTarget {
    Pixels,
    Pdf,  // and PostScript: a JPEG goes in as its own bytes
    Svg,  // a JPEG as its own bytes, everything else as PNG
};

// Pictures as a printed sheet takes them: each at its own resolution, never enlarged, made smaller
// only where it would print finer than maxDpi at its printed size. A JPEG going into a PDF or SVG
// keeps its own bytes (Cairo's MIME data) and is not decoded at all. An SVG carries every other
// picture as PNG: a plain PNG file at its own size as it is, the rest encoded here for speed
// (Cairo's own encoder compresses hard, several times slower than the whole PDF).
//
//   SheetPictures pictures(cache, 600.0);
//   cairo_surface_t* picture = pictures.ForBox(key.Image, widthMm, heightMm, target);
//   // paint it stretched over the box
//
// The surfaces belong to this object and live as long as it does; the same picture asked for at
// the same size is the same surface, so a document holds it once.
class SheetPictures {
public:
    SheetPictures(PictureCache& cache, double maxDpi);
    ~SheetPictures();
    SheetPictures(const SheetPictures&) = delete;
    SheetPictures& operator=(const SheetPictures&) = delete;

    // The folder of the layout file the pictures' paths come from (picture_location.h).
    void SetLayoutFolder(const std::string& folder);

    // nullptr when the picture does not load.
    cairo_surface_t* ForBox(const std::string& path, double widthMm, double heightMm,
                            PictureTarget target);

    // The pixel size a picture of this size gets over the box: its own, or less where it would
    // print finer than maxDpi.
    static std::pair<int32_t, int32_t> PrintedPixels(int32_t width, int32_t height, double widthMm,
                                                     double heightMm, double maxDpi);

private:
    using Key = std::tuple<std::string, int32_t, int32_t>;
    cairo_surface_t* Embeddable(const std::string& path, double widthMm, double heightMm);
    // ownSize: whether the picture keeps the pixels of its file.
    cairo_surface_t* Decoded(const std::string& path, double widthMm, double heightMm,
                             bool& ownSize);
    // Gives the picture the PNG bytes an SVG carries; false when it cannot.
    static bool AttachPng(cairo_surface_t* picture, const std::string& file, bool atItsOwnSize);

    PictureCache& cache_;
    double maxDpi_;
    std::string folder_;
    std::map<Key, cairo_surface_t*> made_;  // owned; nullptr when it did not load
    // Both by the file found for a path, so the same name in two layouts' folders is two pictures.
    // JPEGs carrying their own bytes; nullptr for a file that is no such JPEG.
    std::map<std::string, cairo_surface_t*> jpegs_;
};

}  // namespace marlo
