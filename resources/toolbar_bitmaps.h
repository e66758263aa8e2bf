// The tool bar's pictures: two image strips of nine button images side by
// side (FastNav, FastSel, Copy/Move, Rename, Delete, Create folder, Find,
// Options, Miscellaneous), 16 x 16 each and 32 x 32 for high-resolution
// screens, and the empty menu bar resource the tool bar sits on.
#pragma once

#include <cstdint>
#include <vector>

namespace toolbar_bitmap {
enum : uint16_t {
    kMenuBar = 100,      // a menu bar without soft keys of its own
    kStrip = 2010,       // nine 16 x 16 images
    kStripLarge = 2012,  // nine 32 x 32 images
};
inline constexpr int kImageCount = 9;
// Magenta stands for "transparent" in the strips.
inline constexpr uint32_t kKeyColour = 0xFF00FF;
}  // namespace toolbar_bitmap

// The strip's pixels (0x00RRGGBB, row by row), 9 * 16 * scale wide and
// 16 * scale high; scale 1 or 2.
std::vector<uint32_t> ToolBarStripPixels(int scale);

// Registers both strips (PNG) and the menu bar. Safe to call more than once.
void RegisterToolBarResources();
