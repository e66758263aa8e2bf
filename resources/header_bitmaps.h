// The pictures of the pane header's buttons (maximize, restore, drive, up),
// normal and pressed, 16 x 16 and 32 x 32 for high-resolution screens.
#pragma once

#include <cstdint>

namespace header_bitmap {
// Resource numbers; the large versions are for high-resolution screens.
enum : uint16_t {
    kRestore = 5014,
    kMaximize = 5015,
    kDrive = 5016,
    kMaximizePressed = 5019,
    kRestorePressed = 5020,
    kMaximizePressedLarge = 5021,
    kRestorePressedLarge = 5022,
    kUp = 5032,
    kDriveLarge = 5056,
    kMaximizeLarge = 5057,
    kRestoreLarge = 5058,
    kUpLarge = 5059,
    kUpPressed = 5065,
    kUpPressedLarge = 5066,
    kDrivePressed = 5067,
    kDrivePressedLarge = 5068,
};
// The colour that stands for "transparent" in the pictures (magenta).
inline constexpr uint32_t kKeyColour = 0xFF00FF;
}  // namespace header_bitmap

// Registers the sixteen pictures as bitmap resources (PNG). Safe to call
// more than once.
void RegisterHeaderBitmaps();
