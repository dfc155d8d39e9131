#include <cstdio>
#include <cstdlib>

// Placeholder until the designer window lands: says what it will start.
int main() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        std::fprintf(stderr, "Marlo_Utility: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n");
        return 1;
    }
    std::printf("Marlo_Utility: the keyboard layout designer window will start here.\n");
    return 0;
}
