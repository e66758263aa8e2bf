/*
 * Draws the header button images from character pictures and registers them as bitmap resources.
 * On the first registration Render turns each row of kEntries into a pixel buffer, with ColourOf
 * choosing the colours, and encodes it as PNG. The encoded images are kept in the order of
 * kEntries, and that shared index ties each image to its resource id.
 */
#include "resources/header_bitmaps.h"

#include "resources/pixel_pictures.h"

#include <platform/resource_registry.h>

#include <array>
#include <string_view>
#include <vector>

namespace {

// One character a pixel: '.' transparent, '#' black, 'w' white, 'g' light
// grey, 'b' blue.
using Picture = PixelPicture;

// Sixteen strings of sixteen characters, matching the 16 in Render's size. The blank border leaves
// room for the one-pixel shift of the pressed form.
constexpr Picture kMaximizePicture = {
    "................", ".##############.", ".#bbbbbbbbbbbb#.", ".#bbbbbbbbbbbb#.",
    ".#wwwwwwwwwwww#.", ".#wwwwwwwwwwww#.", ".#wwwwwwwwwwww#.", ".#wwwwwwwwwwww#.",
    ".#wwwwwwwwwwww#.", ".#wwwwwwwwwwww#.", ".#wwwwwwwwwwww#.", ".#wwwwwwwwwwww#.",
    ".#wwwwwwwwwwww#.", ".#wwwwwwwwwwww#.", ".##############.", "................",
};

// Two overlapping windows: the front one, lower left, hides part of the one behind it.
constexpr Picture kRestorePicture = {
    "................", "....###########.", "....#bbbbbbbbb#.", "....#bbbbbbbbb#.",
    "....#wwwwwwwww#.", ".##########www#.", ".#bbbbbbbb#www#.", ".#bbbbbbbb#www#.",
    ".#wwwwwwww#www#.", ".#wwwwwwww#####.", ".#wwwwwwww#.....", ".#wwwwwwww#.....",
    ".#wwwwwwww#.....", ".#wwwwwwww#.....", ".##########.....", "................",
};

constexpr Picture kDrivePicture = {
    "................", "..#########.....", "..#ggggggg##....", "..#g#g#g#gg#....",
    "..#g#g#g#ggg#...", "..#gggggggggg#..", "..#gwwwwwwwwg#..", "..#gwwwwwwwwg#..",
    "..#gggggggggg#..", "..############..", "................", "...#########....",
    "....#######.....", ".....#####......", "......###.......", ".......#........",
};

constexpr Picture kUpPicture = {
    "................", ".......#........", "......###.......", ".....#####......",
    "....#######.....", "...#########....", "..###########...", "......###.......",
    "......###.......", "......###.......", "......###.......", "......#########.",
    "......#########.", "......#########.", "................", "................",
};

// Maps a picture character to a 0xRRGGBB value. Only the background depends on `pressed`: '.' and
// any unlisted character give the key colour normally, but dark grey when pressed, so the square
// behind the picture shows.
uint32_t ColourOf(char c, bool pressed) {
    switch (c) {
        case '#': return 0x000000;
        case 'w': return 0xFFFFFF;
        case 'g': return 0xC0C0C0;
        case 'b': return 0x2050C0;
        default: return pressed ? 0x808080 : header_bitmap::kKeyColour;
    }
}

// The picture at `scale` times its size. Pressed: moved one picture pixel
// right and down on a dark square, as a button pushed in.
std::vector<uint8_t> Render(const Picture& picture, int scale, bool pressed) {
    // Scale 1 gives a 16 x 16 image of 256 pixels, scale 2 one of 32 x 32 with 1024.
    const int size = 16 * scale;
    std::vector<uint32_t> pixels(static_cast<size_t>(size * size));
    PaintPixelPicture(
        picture, scale, pressed ? 1 : 0, [pressed](char c) { return ColourOf(c, pressed); }, pixels, size, 0);
    return EncodePng(size, size, pixels);
}

struct Entry {
    uint16_t id;
    const Picture* picture;
    int scale;
    bool pressed;
};

// Four rows for each picture: both scales, each plain and pressed. A new image needs only a row
// here, since the rendering and the registration both walk this table.
constexpr Entry kEntries[] = {
    {header_bitmap::kMaximize, &kMaximizePicture, 1, false},
    {header_bitmap::kMaximizePressed, &kMaximizePicture, 1, true},
    {header_bitmap::kMaximizeLarge, &kMaximizePicture, 2, false},
    {header_bitmap::kMaximizePressedLarge, &kMaximizePicture, 2, true},
    {header_bitmap::kRestore, &kRestorePicture, 1, false},
    {header_bitmap::kRestorePressed, &kRestorePicture, 1, true},
    {header_bitmap::kRestoreLarge, &kRestorePicture, 2, false},
    {header_bitmap::kRestorePressedLarge, &kRestorePicture, 2, true},
    {header_bitmap::kDrive, &kDrivePicture, 1, false},
    {header_bitmap::kDrivePressed, &kDrivePicture, 1, true},
    {header_bitmap::kDriveLarge, &kDrivePicture, 2, false},
    {header_bitmap::kDrivePressedLarge, &kDrivePicture, 2, true},
    {header_bitmap::kUp, &kUpPicture, 1, false},
    {header_bitmap::kUpPressed, &kUpPicture, 1, true},
    {header_bitmap::kUpLarge, &kUpPicture, 2, false},
    {header_bitmap::kUpPressedLarge, &kUpPicture, 2, true},
};

}  // namespace

void RegisterHeaderBitmaps() {
    // The registry keeps views of the bytes: they live as long as the program.
    static const std::vector<std::vector<uint8_t>> encoded = [] {
        std::vector<std::vector<uint8_t>> out;
        // One push for each entry, in table order; skipping one would shift the later images onto
        // the wrong ids.
        for (const Entry& e : kEntries) out.push_back(Render(*e.picture, e.scale, e.pressed));
        return out;
    }();
    // The rendering above runs once, but this loop runs on each call and passes the same stored
    // bytes again. The outer vector is const, so the buffers behind the spans never move.
    for (size_t i = 0; i < std::size(kEntries); ++i)
        platform::RegisterResource(RT_BITMAP, kEntries[i].id,
                                   std::span<const BYTE>(encoded[i].data(), encoded[i].size()));
}
