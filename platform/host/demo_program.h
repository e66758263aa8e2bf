// The demonstration shown until the program's own start-up exists: a main
// window "Karvo" with a title band, a clock line, a progress bar moved by a
// 200 ms timer and a box that counts taps. Its layout is fixed so that
// tests can check its pixels.
#pragma once

#include <platform/types.h>

namespace host::demo {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kBand = RGB(0, 0, 128);
constexpr COLORREF kBandText = RGB(255, 255, 255);
constexpr COLORREF kBoxIdle = RGB(192, 192, 192);
constexpr COLORREF kBoxTapped = RGB(0, 128, 0);
constexpr COLORREF kBarFill = RGB(0, 0, 255);

// Child rectangles in the main window's client area (which is the screen).
constexpr RECT kBandRect{0, 0, 240, 26};
constexpr RECT kClockRect{8, 40, 232, 60};
constexpr RECT kBarRect{8, 70, 232, 86};  // a 1-pixel black frame around the fill
constexpr RECT kBoxRect{60, 110, 180, 170};
// The bar fills one more 1/20 of its inside every 200 ms, wrapping after 4 s.
constexpr int kBarSteps = 20;

int Run(HINSTANCE instance, int showCommand);

}  // namespace host::demo
