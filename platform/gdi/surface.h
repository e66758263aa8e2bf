// Surfaces and screen device contexts: the link between the window system
// (platform/gui) and drawing. Internal to the device layer.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <vector>

namespace gdi {

// A 32-bit pixel buffer: one 0x00RRGGBB value per pixel, rows top to bottom.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    void Resize(int w, int h);
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The device's framebuffer, which every window paints into.
Surface& ScreenSurface();
// Resizes the framebuffer (start-up, rotation); its contents become black.
void ResizeScreen(int width, int height);
// The bounding rectangle of what was drawn on the screen since the last call,
// empty when nothing was. The host presents that part.
RECT TakeScreenDamage();

// A device context that draws into the screen. Logical (0,0) is at `origin`
// in screen pixels; output is clipped to `visible`, a set of non-overlapping
// screen rectangles (the window's visible region, or that intersected with
// the area being painted). Free it with DeleteDC.
HDC CreateScreenDC(POINT origin, std::vector<RECT> visible);
// Moves an existing screen context to a new origin and visible region.
void SetScreenDCRegion(HDC dc, POINT origin, std::vector<RECT> visible);

}  // namespace gdi
