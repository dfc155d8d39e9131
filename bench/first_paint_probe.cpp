// Starts the program and watches its window from outside, as a user's eye would: the time from
// the start to the moment the canvas showed the picture it then keeps, and the program's resident
// memory at that moment. The program is ended afterwards.
//
//   first_paint_probe [--save-window OUT.png] PROGRAM [ARGUMENT...]
//   -> "painted-ms 312 rss-kb 61234" on standard output; exit code 1 when no window was painted
//
// With --save-window the whole settled window is also written as a PNG: the build makes the user
// guide's screenshots this way, from the program as a user sees it.
//
// The lower half of the window (the canvas; the controls above it are left out) is read from the
// X server every few milliseconds. The canvas counts as painted at its last change before it has
// stayed the same for kSettledMs; memory is read from /proc at each change, so the value kept is
// the one of that last change.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib defines short macro names (None, Bool, Status).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(2);
constexpr auto kSettledMs = std::chrono::milliseconds(1500);
constexpr auto kGiveUp = std::chrono::seconds(30);
// Smaller windows are the toolkit's helpers, not the main window.
constexpr int kMinimumWindowSide = 200;

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

std::optional<pid_t> WindowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

// The program's shown top-level window; with no window manager, top-levels are the root's
// children.
std::optional<Window> ProgramWindow(Display* display, pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.width < kMinimumWindowSide ||
            attributes.height < kMinimumWindowSide)
            continue;
        if (WindowPid(display, children[i]) == pid)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// The lower half of the window's pixels, or nothing while it cannot be read.
std::optional<std::vector<char>> CanvasPixels(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    const int top = attributes.height / 2;
    XImage* image = XGetImage(display, window, 0, top, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height - top), AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    std::vector<char> pixels(image->data, image->data + static_cast<size_t>(image->bytes_per_line) *
                                                            static_cast<size_t>(image->height));
    XDestroyImage(image);
    return pixels;
}

// The window as shown, as a PNG; a 24-bit TrueColor visual (Xvfb's and every desktop's) has the
// pixel layout of Cairo's RGB24.
bool SaveWindow(Display* display, Window window, const char* path) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    bool saved = false;
    if (image->bits_per_pixel == 32 && image->depth >= 24) {
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(image->data), CAIRO_FORMAT_RGB24, image->width,
            image->height, image->bytes_per_line);
        saved = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
    }
    XDestroyImage(image);
    return saved;
}

// A window that goes away between the query and the read is not an error here.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* savedWindowPath = nullptr;
    int programArg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--save-window") == 0) {
        savedWindowPath = argv[2];
        programArg = 3;
    }
    if (argc <= programArg) {
        std::fprintf(stderr, "usage: %s [--save-window OUT.png] PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    // An X server that resets when its last client leaves (Xvfb's default) refuses connections for
    // a moment after the probe before has ended.
    Display* display = XOpenDisplay(nullptr);
    for (int tries = 0; display == nullptr && tries < 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        execv(argv[programArg], argv + programArg);
        std::perror(argv[programArg]);
        _exit(127);
    }

    std::optional<Window> window;
    std::vector<char> shown;
    Clock::time_point lastChange{};
    long residentKb = -1;
    bool painted = false;
    while (Clock::now() - start < kGiveUp) {
        std::this_thread::sleep_for(kPollInterval);
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s: the program ended before its window was painted\n", argv[0]);
            return 1;
        }
        if (!window) {
            window = ProgramWindow(display, pid);
            continue;
        }
        std::optional<std::vector<char>> pixels = CanvasPixels(display, *window);
        const Clock::time_point now = Clock::now();
        if (pixels && *pixels != shown) {
            shown = std::move(*pixels);
            lastChange = now;
            residentKb = ResidentKb(pid);
        } else if (!shown.empty() && now - lastChange >= kSettledMs) {
            painted = true;
            break;
        }
    }
    const bool saveFailed =
        painted && savedWindowPath != nullptr && !SaveWindow(display, *window, savedWindowPath);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (saveFailed) {
        std::fprintf(stderr, "%s: cannot save the window to %s\n", argv[0], savedWindowPath);
        return 1;
    }
    if (!painted) {
        std::fprintf(stderr, "%s: the window was not painted within %lld s\n", argv[0],
                     static_cast<long long>(kGiveUp.count()));
        return 1;
    }
    const auto paintedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(lastChange - start).count();
    std::printf("painted-ms %lld rss-kb %ld\n", static_cast<long long>(paintedMs), residentKb);
    return 0;
}
