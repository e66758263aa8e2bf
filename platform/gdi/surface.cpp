// The device's framebuffer and the record of what changed on it.
#include "gdi/surface.h"

#include "gdi/screen_damage.h"

#include <algorithm>

namespace gdi {

namespace {

RECT g_damage{0, 0, 0, 0};

}  // namespace

void Surface::Resize(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    // The assign clears every pixel, also when the size stays the same.
    pixels.assign(static_cast<size_t>(width) * height, 0);
}

Surface& ScreenSurface() {
    static Surface screen;
    return screen;
}

void ResizeScreen(int width, int height) {
    ScreenSurface().Resize(width, height);
    // Replaces pending damage, which was in the old dimensions, with the whole new screen.
    g_damage = RECT{0, 0, ScreenSurface().width, ScreenSurface().height};
}

RECT TakeScreenDamage() {
    const RECT taken = g_damage;
    g_damage = RECT{0, 0, 0, 0};
    return taken;
}

void AddScreenDamage(const RECT& r) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    // An empty box is replaced, not extended: joining (50,50,60,60) to the zero rectangle would
    // give (0,0,60,60).
    if (g_damage.left >= g_damage.right || g_damage.top >= g_damage.bottom) {
        g_damage = r;
        return;
    }
    g_damage.left = std::min(g_damage.left, r.left);
    g_damage.top = std::min(g_damage.top, r.top);
    g_damage.right = std::max(g_damage.right, r.right);
    g_damage.bottom = std::max(g_damage.bottom, r.bottom);
}

}  // namespace gdi
