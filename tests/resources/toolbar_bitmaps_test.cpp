// The tool bar's image strips: their size, nine distinct pictures each with
// a transparent background, the large strip the small one doubled, and the
// registered resources loading as bitmaps. Both strips are also written as
// PNG files beside the program so that a person can look at them.
#include "resources/toolbar_bitmaps.h"
#include "resources/pixel_pictures.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

constexpr int kCount = toolbar_bitmap::kImageCount;

// One image of the strip, row by row.
std::vector<uint32_t> ImageOf(const std::vector<uint32_t>& strip, int size, int index) {
    std::vector<uint32_t> out;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.push_back(strip[static_cast<size_t>(y * size * kCount + index * size + x)]);
    return out;
}

TEST(ToolBarBitmapsTest, NineDistinctPicturesOnATransparentGround) {
    const std::vector<uint32_t> strip = ToolBarStripPixels(1);
    ASSERT_EQ(strip.size(), static_cast<size_t>(16 * kCount * 16));
    std::set<std::vector<uint32_t>> seen;
    for (int i = 0; i < kCount; ++i) {
        const std::vector<uint32_t> image = ImageOf(strip, 16, i);
        size_t transparent = 0;
        for (uint32_t c : image) transparent += c == toolbar_bitmap::kKeyColour ? 1 : 0;
        EXPECT_GT(transparent, 0u) << "image " << i << " has no transparent ground";
        EXPECT_GT(image.size() - transparent, 20u) << "image " << i << " is nearly empty";
        seen.insert(image);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kCount)) << "two buttons share a picture";
}

TEST(ToolBarBitmapsTest, LargeStripIsTheSmallOneDoubled) {
    const std::vector<uint32_t> small = ToolBarStripPixels(1);
    const std::vector<uint32_t> large = ToolBarStripPixels(2);
    const int sw = 16 * kCount, lw = 32 * kCount;
    ASSERT_EQ(large.size(), static_cast<size_t>(lw * 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < lw; ++x)
            ASSERT_EQ(large[static_cast<size_t>(y * lw + x)], small[static_cast<size_t>((y / 2) * sw + x / 2)])
                << x << "," << y;
}

TEST(ToolBarBitmapsTest, RegisteredStripsLoadAndAreWrittenForViewing) {
    RegisterToolBarResources();
    const std::filesystem::path out = std::filesystem::path(KARVO_BINARY).parent_path();
    struct Case {
        int id, scale;
        const char* file;
    } cases[] = {{toolbar_bitmap::kStrip, 1, "toolbar_2010.png"}, {toolbar_bitmap::kStripLarge, 2, "toolbar_2012.png"}};
    for (const Case& c : cases) {
        HBITMAP bmp = LoadBitmapW(nullptr, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(bmp, nullptr) << c.id;
        BITMAP info{};
        ASSERT_NE(GetObjectW(bmp, sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, 16 * c.scale * kCount) << c.id;
        EXPECT_EQ(info.bmHeight, 16 * c.scale) << c.id;
        DeleteObject(bmp);

        const std::vector<uint8_t> png = EncodePng(16 * c.scale * kCount, 16 * c.scale, ToolBarStripPixels(c.scale));
        std::ofstream(out / c.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        EXPECT_TRUE(std::filesystem::exists(out / c.file));
    }
    // The menu bar the buttons sit on: a menu without items.
    HMENU bar = LoadMenuW(nullptr, MAKEINTRESOURCEW(toolbar_bitmap::kMenuBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 0);
    DestroyMenu(bar);
}

}  // namespace
