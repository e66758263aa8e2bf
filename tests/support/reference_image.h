// Reference-image checks: a picture of the screen, a window or a memory
// context compared with a PNG file in tests/golden/.
//
//   EXPECT_TRUE(MatchesReference(ScreenImage(), "controls_gallery_240x320"));
//
// On a mismatch the failure names two files written beside the test program
// in the build tree (reference_failures/NAME.actual.png and NAME.diff.png,
// where the diff shows differing pixels in red over a faded copy of the
// reference). A reference is made or remade only on purpose: with
// KARVO_UPDATE_GOLDEN=1 in the environment the check writes the actual
// picture as the reference, says so on stdout, and passes.
#pragma once

#include <platform/api.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace karvo_test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

    Image() = default;
    Image(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// 8-bit RGB(A) PNG files; alpha is dropped on reading.
bool ReadPng(const std::filesystem::path& path, Image& out, std::string* error = nullptr);
bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);

// The whole screen, a part of it (screen pixels), a window as it shows on
// the screen, and the bitmap selected into a memory context.
Image ScreenImage();
Image ScreenImage(RECT part);
Image WindowImage(HWND hwnd);
Image DcImage(HDC dc, int width, int height);

// Paints `area` of the picture in one fixed colour: for a part of a screen
// that changes from run to run (a clock), before the comparison.
void BlankOut(Image& image, RECT area);

// Whether this run remakes the references (KARVO_UPDATE_GOLDEN=1).
bool UpdatingReferences();

// tests/golden/NAME.png in the source tree.
std::filesystem::path ReferencePath(std::string_view name);
// Where a failing check writes its pictures: beside the test program.
std::filesystem::path FailureFolder();

// Equal sizes and every pixel within `tolerance` in each of red, green and
// blue of the reference "tests/golden/NAME.png" (0: exactly equal).
::testing::AssertionResult MatchesReference(const Image& actual, std::string_view name, int tolerance = 0);

}  // namespace karvo_test
