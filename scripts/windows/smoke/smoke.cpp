// Checks that the Windows libraries link and work together: Pango draws text through Cairo into
// PNG, PDF and SVG files; gdk-pixbuf decodes every picture format the designer reads through its
// built-in loaders; hidapi enumerates; a wxMSW frame shows the drawing until it is closed or the
// given number of seconds has passed (when built with wxWidgets). Prints one line per check and
// exits non-zero on a failure.
//
//   smoke.exe OUTPUT_DIR [SECONDS]
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <hidapi.h>
#include <pango/pangocairo.h>
#include <webp/encode.h>

#include <cstdio>
#include <string>
#include <vector>

#include "smoke.h"

namespace {

int passes = 0;
int failures = 0;

}  // namespace

void Report(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    ++(ok ? passes : failures);
}

namespace {

// Draws a line of text in a framed box; returns the text's ink width in pixels and counts the
// characters no font had a glyph for.
int DrawSample(cairo_t* cr, double width, double height, int* unknownGlyphs = nullptr)
{
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
    cairo_rectangle(cr, 4, 4, width - 8, height - 8);
    cairo_stroke(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    // The generic family: named Windows fonts such as Tahoma are missing from Pango's font list
    // under Wine, where it offers the fonts of the host instead.
    PangoFontDescription* font = pango_font_description_from_string("Sans 20");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Marlo \xC3\x84pfel \xE2\x82\xAC 123", -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 16, 16);
    pango_cairo_show_layout(cr, layout);
    PangoRectangle ink{}, logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (unknownGlyphs) *unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    return ink.width;
}

// Counts the pixels of a surface that are not white.
int InkedPixels(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            if ((row[x] & 0xffffff) != 0xffffff) ++count;
        }
    }
    return count;
}

bool FileHasBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size > 100;
}

cairo_surface_t* CheckCairoAndPango(const std::string& dir)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 480, 120);
    cairo_t* cr = cairo_create(image);
    int unknownGlyphs = -1;
    const int inkWidth = DrawSample(cr, 480, 120, &unknownGlyphs);
    cairo_destroy(cr);
    Report(inkWidth > 100, "Pango lays out text (ink width " + std::to_string(inkWidth) + " px)");
    Report(unknownGlyphs == 0, "a font has every character (" + std::to_string(unknownGlyphs) + " missing)");
    const int inked = InkedPixels(image);
    Report(inked > 500, "text and frame drawn on an image surface (" + std::to_string(inked) + " pixels)");
    const std::string png = dir + "/smoke.png";
    Report(cairo_surface_write_to_png(image, png.c_str()) == CAIRO_STATUS_SUCCESS && FileHasBytes(png),
           "Cairo writes " + png);

    const std::string pdf = dir + "/smoke.pdf";
    cairo_surface_t* page = cairo_pdf_surface_create(pdf.c_str(), 480, 120);
    cr = cairo_create(page);
    DrawSample(cr, 480, 120);
    cairo_destroy(cr);
    cairo_surface_finish(page);
    Report(cairo_surface_status(page) == CAIRO_STATUS_SUCCESS && FileHasBytes(pdf), "Cairo writes " + pdf);
    cairo_surface_destroy(page);

    const std::string svg = dir + "/smoke.svg";
    cairo_surface_t* drawing = cairo_svg_surface_create(svg.c_str(), 480, 120);
    cr = cairo_create(drawing);
    DrawSample(cr, 480, 120);
    cairo_destroy(cr);
    cairo_surface_finish(drawing);
    Report(cairo_surface_status(drawing) == CAIRO_STATUS_SUCCESS && FileHasBytes(svg), "Cairo writes " + svg);
    cairo_surface_destroy(drawing);
    return image;
}

// Decodes bytes with gdk-pixbuf's loader for a format and reports the size it found.
void CheckDecodes(const char* format, const std::vector<unsigned char>& bytes, int width, int height)
{
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, &error);
    bool ok = loader && gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error) &&
              gdk_pixbuf_loader_close(loader, &error);
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    ok = ok && pixbuf && gdk_pixbuf_get_width(pixbuf) == width && gdk_pixbuf_get_height(pixbuf) == height;
    Report(ok, std::string("gdk-pixbuf decodes ") + format + (error ? std::string(": ") + error->message : ""));
    if (error) g_error_free(error);
    if (loader) g_object_unref(loader);
}

void CheckPictures(const std::string& dir)
{
    GError* error = nullptr;
    GdkPixbuf* source = gdk_pixbuf_new_from_file((dir + "/smoke.png").c_str(), &error);
    Report(source != nullptr, "gdk-pixbuf reads smoke.png");
    if (!source) return;
    const int width = gdk_pixbuf_get_width(source), height = gdk_pixbuf_get_height(source);
    GdkPixbuf* small = gdk_pixbuf_scale_simple(source, 48, 12, GDK_INTERP_BILINEAR);
    // Formats gdk-pixbuf can write are written and read back; GIF has no writer, so a minimal
    // GIF is given as bytes.
    for (const char* format : {"png", "jpeg", "tiff", "bmp", "ico"}) {
        gchar* buffer = nullptr;
        gsize size = 0;
        GdkPixbuf* picture = std::string(format) == "ico" ? small : source;
        if (!gdk_pixbuf_save_to_buffer(picture, &buffer, &size, format, &error, nullptr)) {
            Report(false, std::string("gdk-pixbuf writes ") + format + ": " + error->message);
            g_clear_error(&error);
            continue;
        }
        CheckDecodes(format, std::vector<unsigned char>(buffer, buffer + size),
                     gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture));
        g_free(buffer);
    }
    uint8_t* webp = nullptr;
    const size_t webpSize = WebPEncodeRGB(gdk_pixbuf_get_pixels(source), width, height,
                                          gdk_pixbuf_get_rowstride(source), 80, &webp);
    Report(webpSize > 0, "libwebp encodes");
    CheckDecodes("webp", std::vector<unsigned char>(webp, webp + webpSize), width, height);
    WebPFree(webp);
    const std::vector<unsigned char> gif = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff,
        ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};
    CheckDecodes("gif", gif, 1, 1);
    g_object_unref(small);
    g_object_unref(source);
}

void CheckHid()
{
    Report(hid_init() == 0, "hidapi initialises");
    hid_device_info* devices = hid_enumerate(0, 0);
    int count = 0;
    for (hid_device_info* d = devices; d; d = d->next) ++count;
    hid_free_enumeration(devices);
    Report(true, "hidapi enumerates " + std::to_string(count) + " HID interfaces");
    Report(hid_open(0x1018, 0x1008, nullptr) == nullptr, "hidapi finds no keyboard (none attached)");
    hid_exit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: smoke OUTPUT_DIR [SECONDS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 0;
    cairo_surface_t* drawing = CheckCairoAndPango(dir);
    CheckPictures(dir);
    CheckHid();
    if (seconds > 0) {
#ifdef SMOKE_WINDOW
        RunWindow(drawing, seconds, argv[0]);
#else
        std::printf("skip wxMSW window: built without wxWidgets\n");
#endif
    }
    cairo_surface_destroy(drawing);
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
