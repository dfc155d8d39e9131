// Build tool: writes the application icon as a PNG of the given size, scaled from the drawn icon
// with nearest-neighbour sampling so its hard pixel edges stay sharp.
//   scale_icon ICON.xpm SIZE OUT.png
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_icon ICON SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "scale_icon: size must be 1..1024\n");
        return 2;
    }
    GError* error = nullptr;
    GdkPixbuf* icon = gdk_pixbuf_new_from_file(argv[1], &error);
    if (icon == nullptr) {
        std::fprintf(stderr, "scale_icon: %s\n", error ? error->message : "cannot load");
        return 1;
    }
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(icon, size, size, GDK_INTERP_NEAREST);
    const bool ok = scaled && gdk_pixbuf_save(scaled, argv[3], "png", &error, nullptr);
    if (!ok)
        std::fprintf(stderr, "scale_icon: %s\n", error ? error->message : "cannot save");
    if (scaled)
        g_object_unref(scaled);
    g_object_unref(icon);
    return ok ? 0 : 1;
}
