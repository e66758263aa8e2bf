// Bitmaps, blits, resources, icons and image lists.
#include "memory_dc.h"
#include "png_bytes.h"

#include <platform/kernel.h>
#include <platform/resource_registry.h>

#include <gtest/gtest.h>

namespace {

// Draws small pictures through GDI calls and compares the resulting pixels with pictures written
// as text. Colours map to characters through kLegend: Paint turns characters into pixels, and a
// MemoryDc's Picture turns pixels back into characters. Resource tests encode a PNG in memory,
// register it under an id and load it through the usual API, so no image files are needed. A
// bitmap is selected into a temporary context to be copied, then deselected before it is used
// elsewhere or deleted. Ids that are never registered serve the failure cases.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
const std::map<COLORREF, char> kLegend = {{kWhite, '.'}, {kRed, 'R'},     {kBlue, 'B'},
                                          {kGreen, 'G'}, {kMagenta, 'M'}, {kBlack, '#'}};

// Paints a picture given as characters of kLegend into a context.
void Paint(HDC dc, const std::vector<std::string>& rows) {
    // A character that is not in the legend matches no colour and leaves its pixel as it was.
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            for (const auto& [color, ch] : kLegend)
                if (ch == rows[y][x]) SetPixel(dc, static_cast<int>(x), static_cast<int>(y), color);
}

// Reorders the channels: a COLORREF has red in its lowest byte, whereas the result has alpha on
// top, then red, green and blue. Opaque kRed goes from 0x000000FF to 0xFFFF0000.
uint32_t Argb(COLORREF c, uint32_t alpha = 255) {
    return (alpha << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST(Blit, CopyClipsToTheSourceAndTheDestination) {
    MemoryDc src(3, 2);
    Paint(src.dc(), {"RGB", "BGR"});
    // The copy asks for 4 x 3 pixels from a 3 x 2 source, so column 4 and row 2 of the destination
    // have nothing to receive and stay white.
    MemoryDc dst(5, 3);
    // Half of the source rectangle lies outside the source: those pixels stay.
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 0, 4, 3, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({".RGB.", ".BGR.", "....."}));
    dst.Clear(kWhite);
    // Limits drawing to columns 0 to 2. The copy starts at column 1, so only its first two
    // columns, "RG" and "BG", get through.
    IntersectClipRect(dst.dc(), 0, 0, 3, 3);
    BitBlt(dst.dc(), 1, 1, 3, 2, src.dc(), 0, 0, SRCCOPY);
    SelectClipRgn(dst.dc(), nullptr);
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({".....", ".RG..", ".BG.."}));
}

TEST(Blit, RasterOperations) {
    struct Case {
        DWORD rop;
        COLORREF expect;  // source red over a blue destination, green brush
    };
    // The operations work on the bits of each channel. NOTSRCCOPY turns red (255, 0, 0) into (0,
    // 255, 255), and DSTINVERT turns blue (0, 0, 255) into (255, 255, 0).
    const Case cases[] = {
        {SRCCOPY, kRed},
        {SRCINVERT, kMagenta},  // red ^ blue
        {SRCPAINT, kMagenta},   // red | blue
        {SRCAND, kBlack},       // red & blue
        {NOTSRCCOPY, RGB(0, 255, 255)},
        {DSTINVERT, RGB(255, 255, 0)},
        {PATCOPY, kGreen},
        {PATINVERT, RGB(0, 255, 255)},  // green ^ blue
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
    };
    MemoryDc src(1, 1, kRed);
    for (const Case& c : cases) {
        // A fresh blue pixel for each case, since several operations read the destination and
        // would otherwise depend on the case before.
        MemoryDc dst(1, 1, kBlue);
        const HBRUSH green = CreateSolidBrush(kGreen);
        const HGDIOBJ old = SelectObject(dst.dc(), green);
        EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, c.rop));
        EXPECT_EQ(dst.At(0, 0), c.expect) << std::hex << c.rop;
        // The brush has to be out of the context before it is deleted.
        SelectObject(dst.dc(), old);
        DeleteObject(green);
    }
}

TEST(Blit, OverlappingCopyWithinOneSurfaceIsExact) {
    MemoryDc m(5, 1);
    Paint(m.dc(), {"RGB.."});
    // Moving right over itself: a naive copy from left to right would read pixels it had just
    // written and give "RRRR.".
    BitBlt(m.dc(), 1, 0, 3, 1, m.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(m.Picture(kLegend)[0], "RRGB.");
    // Moving left is the opposite trap, where a copy from right to left would give "BBBB.". Column
    // 3 is outside the target and keeps its B.
    BitBlt(m.dc(), 0, 0, 3, 1, m.dc(), 1, 0, SRCCOPY);
    EXPECT_EQ(m.Picture(kLegend)[0], "RGBB.");
}

TEST(Blit, TransparentImageSkipsTheKeyColourAndStretches) {
    MemoryDc src(3, 2);
    Paint(src.dc(), {"MRM", "RMB"});
    MemoryDc dst(6, 4, kGreen);
    // Magenta pixels of the source are skipped, so the green shows there: "MRM" becomes "GRG".
    EXPECT_TRUE(TransparentImage(dst.dc(), 0, 0, 3, 2, src.dc(), 0, 0, 3, 2, kMagenta));
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({"GRGGGG", "RGBGGG", "GGGGGG", "GGGGGG"}));
    // The source may be a bitmap; a doubled size repeats each pixel.
    dst.Clear(kGreen);
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 3, 2);
    const HDC tmp = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(tmp, bitmap);
    BitBlt(tmp, 0, 0, 3, 2, src.dc(), 0, 0, SRCCOPY);
    // The bitmap is released from its context first, because it is passed to TransparentImage by
    // its own handle below.
    SelectObject(tmp, old);
    DeleteDC(tmp);
    // Source pixel (1, 0) covers columns 2 and 3 of rows 0 and 1. The key colour is doubled in the
    // same way and still leaves no trace.
    EXPECT_TRUE(TransparentImage(dst.dc(), 0, 0, 6, 4, bitmap, 0, 0, 3, 2, kMagenta));
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({"GGRRGG", "GGRRGG", "RRGGBB", "RRGGBB"}));
    DeleteObject(bitmap);
}

TEST(Bitmaps, LoadBitmapDecodesRegisteredPng) {
    static const std::vector<BYTE> png =
        EncodePng(3, 2, {Argb(kRed), Argb(kGreen), Argb(kBlue), Argb(kBlack), Argb(kWhite), Argb(kMagenta, 0)});
    platform::RegisterResource(RT_BITMAP, 4101, png);
    const HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(4101));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    GetObjectW(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    MemoryDc dst(3, 2);
    const HDC src = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(src, bitmap);
    BitBlt(dst.dc(), 0, 0, 3, 2, src, 0, 0, SRCCOPY);
    // A bitmap keeps colours only; the transparent pixel shows its colour.
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({"RGB", "#.M"}));
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bitmap);

    // LoadImageW with an explicit size scales the same 3 x 2 resource to 6 x 4.
    const HBITMAP scaled = static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCEW(4101), IMAGE_BITMAP, 6, 4, 0));
    ASSERT_NE(scaled, nullptr);
    GetObjectW(scaled, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 6);
    DeleteObject(scaled);

    // Clears any earlier error, so the code read below must come from the failed load.
    SetLastError(0);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(4199)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // Registered but not a PNG: the lookup succeeds, decoding fails, and the caller gets null just
    // as for a missing id.
    static const std::vector<BYTE> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    platform::RegisterResource(RT_BITMAP, 4102, junk);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(4102)), nullptr);
}

TEST(Bitmaps, CreateBitmapTakesMonochromeRows) {
    // Two rows of 3 pixels, each padded to 16 bits: 101, 010.
    const BYTE bits[] = {0xA0, 0x00, 0x40, 0x00};
    const HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, bits);
    ASSERT_NE(bitmap, nullptr);
    const HDC src = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(src, bitmap);
    // Red occurs in neither monochrome colour, so a pixel the copy missed would show. Set bits
    // come out white and clear bits black, which makes 101 read ".#.".
    MemoryDc dst(3, 2, kRed);
    BitBlt(dst.dc(), 0, 0, 3, 2, src, 0, 0, SRCCOPY);
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({".#.", "#.#"}));
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bitmap);
    // A bitmap without width is refused.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
}

TEST(Icons, DrawWithAlpha) {
    static const std::vector<BYTE> png = EncodePng(2, 2, {Argb(kRed), Argb(kRed, 0), Argb(kBlack, 128), Argb(kBlue)});
    platform::RegisterResource(RT_GROUP_ICON, 4201, png);
    const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(4201));
    ASSERT_NE(icon, nullptr);
    MemoryDc dst(3, 3);
    // A width and height of 0 draw the icon at its own size, 2 x 2, covering (1, 1) to (2, 2).
    EXPECT_TRUE(DrawIconEx(dst.dc(), 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(dst.At(1, 1), kRed);
    EXPECT_EQ(dst.At(2, 1), kWhite);
    // Black at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127 in each channel.
    EXPECT_EQ(dst.At(1, 2), RGB(127, 127, 127));
    EXPECT_EQ(dst.At(2, 2), kBlue);
    // A size that would need gigabytes fails instead.
    EXPECT_FALSE(DrawIconEx(dst.dc(), 0, 0, icon, 100000, 100000, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(ImageList_Create(100000, 100000, ILC_MASK, 1, 1), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
    EXPECT_TRUE(DestroyIcon(icon));
    // The first call ended the handle's life, so destroying it again reports failure.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(4299)), nullptr);
}

TEST(ImageLists, AddCutsAStripAndMasksTransparentPixels) {
    MemoryDc strip(4, 2);
    // Cut at a width of 2, the strip gives the images "RM" over "MR" and "BB" over "GM". The mask
    // is cut the same way: the first image gets two transparent pixels, the second none.
    Paint(strip.dc(), {"RMBB", "MRGM"});
    MemoryDc mask(4, 2, kBlack);
    Paint(mask.dc(), {"#.##", ".###"});  // white (.) = transparent

    const HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR | ILC_MASK, 2, 2);
    ASSERT_NE(list, nullptr);
    // Bitmaps must be free of contexts to be read; copy them out.
    auto detach = [](MemoryDc& m) {
        // Returns a new bitmap that the caller owns; the test deletes both at its end.
        const HBITMAP b = CreateCompatibleBitmap(nullptr, m.width(), m.height());
        const HDC tmp = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(tmp, b);
        BitBlt(tmp, 0, 0, m.width(), m.height(), m.dc(), 0, 0, SRCCOPY);
        SelectObject(tmp, old);
        DeleteDC(tmp);
        return b;
    };
    const HBITMAP image = detach(strip);
    const HBITMAP bits = detach(mask);
    // Adding returns the index of the first new image. The strip holds two, so this gives 0 and
    // the masked add below gives 2.
    EXPECT_EQ(ImageList_Add(list, image, bits), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(ImageList_AddMasked(list, image, kMagenta), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);

    MemoryDc dst(4, 2, kGreen);
    EXPECT_TRUE(ImageList_Draw(list, 0, dst.dc(), 0, 0, ILD_TRANSPARENT));
    EXPECT_TRUE(ImageList_Draw(list, 3, dst.dc(), 2, 0, ILD_NORMAL));
    // Image 0: its mask's white pixels keep the green below; image 3: the
    // magenta key pixels stay transparent.
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({"RGBB", "GRGG"}));

    // A selected image is mixed with the highlight colour.
    ImageList_Draw(list, 0, dst.dc(), 0, 0, ILD_SELECTED);
    const COLORREF selected = dst.At(0, 0);
    EXPECT_NE(selected, kRed);
    // Drawn selected, the red pixel is neither pure red nor pure highlight: it has more red than
    // the highlight and some blue.
    EXPECT_GT(GetRValue(selected), GetRValue(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_GT(GetBValue(selected), 0);

    // With a background colour, ILD_NORMAL fills behind the image.
    ImageList_SetBkColor(list, kWhite);
    ImageList_Draw(list, 0, dst.dc(), 0, 0, ILD_NORMAL);
    // The masked pixel now shows the list's white background and not what was on the destination.
    EXPECT_EQ(dst.Picture(kLegend)[0].substr(0, 2), "R.");
    // Four images have indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_FALSE(ImageList_Draw(list, 4, dst.dc(), 0, 0, ILD_NORMAL));

    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    // An index of -1 removes whatever is left in the list.
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    DeleteObject(image);
    DeleteObject(bits);
}

TEST(ImageLists, LoadImageCutsABitmapResourceWithAKeyColour) {
    // Three 2 x 1 images: red, magenta (the key) and blue.
    static const std::vector<BYTE> png =
        EncodePng(6, 1, {Argb(kRed), Argb(kMagenta), Argb(kMagenta), Argb(kBlue), Argb(kBlue), Argb(kBlue)});
    platform::RegisterResource(RT_BITMAP, 4401, png);
    const HIMAGELIST list = ImageList_LoadImageW(nullptr, MAKEINTRESOURCEW(4401), 2, 1, kMagenta, IMAGE_BITMAP, 0);
    ASSERT_NE(list, nullptr);
    // The count follows from the widths: 6 / 2 = 3 images.
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    MemoryDc dst(6, 1, kGreen);
    for (int i = 0; i < 3; ++i) ImageList_Draw(list, i, dst.dc(), 2 * i, 0, ILD_TRANSPARENT);
    // The pairs are red and key, key and blue, blue and blue. With the key showing green they read
    // "RG", "GB" and "BB".
    EXPECT_EQ(dst.Picture(kLegend)[0], "RGGBBB");
    ImageList_Destroy(list);
    EXPECT_EQ(ImageList_LoadImageW(nullptr, MAKEINTRESOURCEW(4499), 2, 1, kMagenta, IMAGE_BITMAP, 0), nullptr);
}

TEST(ImageLists, IconsKeepAlphaAndScaleToTheListSize) {
    static const std::vector<BYTE> png =
        EncodePng(4, 4,
                  {Argb(kRed), Argb(kRed), Argb(kBlue, 0), Argb(kBlue, 0), Argb(kRed), Argb(kRed), Argb(kBlue, 0),
                   Argb(kBlue, 0), Argb(kGreen, 0), Argb(kGreen, 0), Argb(kBlue), Argb(kBlue), Argb(kGreen, 0),
                   Argb(kGreen, 0), Argb(kBlue), Argb(kBlue)});
    // The 4 x 4 icon is made of 2 x 2 blocks of one colour and alpha. Halved to the list's size,
    // each block becomes one pixel, so the result does not depend on how the scaling samples.
    platform::RegisterResource(RT_ICON, 4301, png);
    const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(4301));
    const HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR16 | ILC_MASK, 1, 1);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, icon), 0);
    // Index 5 does not exist in a list of one image, and replacing there fails instead of
    // appending.
    EXPECT_EQ(ImageList_ReplaceIcon(list, 5, icon), -1);
    int w = 0, h = 0;
    ImageList_GetIconSize(list, &w, &h);
    EXPECT_EQ(w, 2);
    MemoryDc dst(2, 2, kWhite);
    ImageList_Draw(list, 0, dst.dc(), 0, 0, ILD_TRANSPARENT);
    // The transparent blocks hold blue and green, so a lost alpha channel would show up as those
    // colours instead of white.
    EXPECT_EQ(Joined(dst.Picture(kLegend)), Joined({"R.", ".B"}));
    ImageList_Destroy(list);
    DestroyIcon(icon);
}

}  // namespace
