#include "resources/toolbar_bitmaps.h"

#include "resources/pixel_pictures.h"

#include <platform/menus.h>
#include <platform/resource_registry.h>

#include <array>
#include <string_view>

namespace {

// One character a pixel: '.' transparent, '#' black, 'w' white, 'g' grey,
// 'b' blue, 'y' yellow, 'r' red, 'G' green.
using Picture = PixelPicture;

// The letters in the pictures are case-sensitive: 'g' is grey, while 'G' is green.
constexpr Picture kFastNav = {
    // a lightning bolt
    "................", ".........#####..", "........#yyyy#..", ".......#yyyy#...",
    "......#yyyy#....", ".....#yyyy#####.", "....#yyyyyyyyy#.", "...#######yyy#..",
    "........#yyy#...", ".......#yyy#....", "......#yyy#.....", ".....#yy##......",
    "....#y##........", "....##..........", "................", "................",
};

constexpr Picture kFastSel = {
    // a check mark
    "................", "................", "..............G.", ".............GG.",
    "............GGG.", "...........GGG..", "..G.......GGG...", "..GG.....GGG....",
    "..GGG...GGG.....", "...GGG.GGG......", "....GGGGG.......", ".....GGG........",
    "......G.........", "................", "................", "................",
};

// The sheets are filled with 'w' so that they stay opaque; '.' inside them would let the bar show
// through.
constexpr Picture kCopyMove = {
    // a sheet, an arrow, another sheet
    "#######.........", "#wwwww#.........", "#w###w#.........", "#wwwww#.........",
    "#w###w#.........", "#wwwww#.........", "#w###w#..#######", "#wwwww#..#wwwww#",
    "#######..#w###w#", ".....b...#wwwww#", ".....bb..#w###w#", "bbbbbbbb.#wwwww#",
    "bbbbbbbbb#w###w#", "bbbbbbbb.#wwwww#", ".....bb..#wwwww#", ".....b...#######",
};

constexpr Picture kRename = {
    // a text field with the text cursor in it
    "................", "..........###...", "...........#....", "################",
    "#wwwwwwwwww#www#", "#w##ww#wwww#www#", "#ww#w###www#www#", "#w##ww#w#ww#www#",
    "#w##ww###ww#www#", "#wwwwwwwwww#www#", "################", "...........#....",
    "..........###...", "................", "................", "................",
};

constexpr Picture kDelete = {
    // a cross
    "................", ".rr..........rr.", ".rrr........rrr.", "..rrr......rrr..",
    "...rrr....rrr...", "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......",
    "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...",
    "..rrr......rrr..", ".rrr........rrr.", ".rr..........rr.", "................",
};

constexpr Picture kCreateFolder = {
    // a folder with a plus
    "...........GG...", "...........GG...", ".........GGGGGG.", ".........GGGGGG.",
    "...........GG...", ".####......GG...", "#yyyy#..........", "#yyyyy########..",
    "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "###############.", "................",
};

// The lens is white, not transparent, for the same reason as the sheets; the few 'g' pixels are a
// glint on it.
constexpr Picture kFind = {
    // a magnifier
    "................", "...#####........", "..#wwwww#.......", ".#wwgwwww#......",
    ".#wgwwwww#......", ".#wwwwwww#......", ".#wwwwwww#......", ".#wwwwwww#......",
    "..#wwwww#.......", "...######.......", "........###.....", ".........###....",
    "..........###...", "...........###..", "............##..", "................",
};

constexpr Picture kOptions = {
    // three sliders
    "................", "...###..........", "...#b#..........", "####b###########",
    "...#b#..........", "...###..........", "..........###...", "..........#b#...",
    "###########b####", "..........#b#...", "..........###...", "......###.......",
    "......#b#.......", "#######b########", "......#b#.......", "......###.......",
};

constexpr Picture kMiscellaneous = {
    // three dots
    "................", "................", "................", "................",
    "................", "................", ".###..###..###..", ".###..###..###..",
    ".###..###..###..", "................", "................", "................",
    "................", "................", "................", "................",
};

// In button order: image index = position - 1.
constexpr std::array<const Picture*, toolbar_bitmap::kImageCount> kPictures = {
    &kFastNav, &kFastSel, &kCopyMove, &kRename, &kDelete, &kCreateFolder, &kFind, &kOptions, &kMiscellaneous,
};

// Evaluated by the static_assert below, so a row with a missing or extra character stops the
// build. A table with fewer pictures than kImageCount stops it as well: the remaining pointers
// would be null, and a constant expression may not dereference them.
constexpr bool AllRowsSixteenWide() {
    for (const Picture* p : kPictures)
        for (std::string_view row : *p)
            if (row.size() != 16) return false;
    return true;
}
static_assert(AllRowsSixteenWide());

// Turns a picture character into 0x00RRGGBB. The default covers '.' and also any unlisted
// character, so a mistyped letter gives a transparent pixel, not an error. No listed colour equals
// the key colour; a new one must not either, or its pixels would vanish.
uint32_t ColourOf(char c) {
    switch (c) {
        case '#': return 0x000000;
        case 'w': return 0xFFFFFF;
        case 'g': return 0xA0A0A0;
        case 'b': return 0x2050C0;
        case 'y': return 0xF0D040;
        case 'r': return 0xD02020;
        case 'G': return 0x109030;
        default: return toolbar_bitmap::kKeyColour;
    }
}

}  // namespace

// Paints the pictures side by side into one buffer. At scale 2 an image is 32 pixels wide, so the
// strip is 32 * 9 = 288 by 32, or 9216 pixels; at scale 1 it is 144 by 16.
std::vector<uint32_t> ToolBarStripPixels(int scale) {
    const int size = 16 * scale;
    const int width = size * toolbar_bitmap::kImageCount;
    std::vector<uint32_t> pixels(static_cast<size_t>(width * size));
    // Image i starts at column i * size: the magnifier, at index 6, starts at 6 * 32 = 192 in the
    // large strip. The full strip width is passed along because rows in the buffer are that far
    // apart.
    for (size_t i = 0; i < kPictures.size(); ++i)
        PaintPixelPicture(*kPictures[i], scale, 0, ColourOf, pixels, width, static_cast<int>(i) * size);
    return pixels;
}

// The vectors are made on the first call and reused afterwards, so calling again registers the
// same bytes.
void RegisterToolBarResources() {
    // The registry keeps views of the bytes: they live as long as the program.
    static const std::vector<uint8_t> small = EncodePng(16 * toolbar_bitmap::kImageCount, 16, ToolBarStripPixels(1));
    // The width and height given to the encoder must agree with the scale of the pixels: 32 goes
    // with scale 2, as 16 goes with scale 1 above.
    static const std::vector<uint8_t> large = EncodePng(32 * toolbar_bitmap::kImageCount, 32, ToolBarStripPixels(2));
    // A builder to which nothing is added yields the menu bar without entries.
    static const std::vector<BYTE> menuBar = platform::MenuTemplateBuilder().Bytes();
    platform::RegisterResource(RT_BITMAP, toolbar_bitmap::kStrip, std::span<const BYTE>(small.data(), small.size()));
    platform::RegisterResource(RT_BITMAP, toolbar_bitmap::kStripLarge,
                               std::span<const BYTE>(large.data(), large.size()));
    platform::RegisterResource(RT_MENU, toolbar_bitmap::kMenuBar, menuBar);
}
