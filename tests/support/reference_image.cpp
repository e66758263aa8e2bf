// Reference images: PNG reading and writing through libpng, pictures of the
// screen and of memory contexts, and the comparison with its failure files.
#include "support/reference_image.h"

#include "gdi/surface.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace karvo_test {
namespace {

// Picks one 8-bit channel out of 0x00RRGGBB: shift 16 is red, 8 green and 0 blue, so 0x123456 with
// shift 8 gives 0x34.
int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Each channel must pass by itself; differences are not added up. With tolerance 2, 0x102030 is
// close to 0x122232 but not to 0x132030. The top byte plays no part.
bool Close(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

// The reference faded towards white, with the pixels that differ in red.
Image Difference(const Image& actual, const Image& expected, int tolerance) {
    // The picture starts all red and is as large as the larger width and height, so a pixel the
    // loop skips stays red. That covers both differing pixels and those that only one of the
    // pictures has.
    Image diff(std::max(actual.width, expected.width), std::max(actual.height, expected.height), 0xFF0000);
    for (int y = 0; y < diff.height; ++y)
        for (int x = 0; x < diff.width; ++x) {
            const bool inA = x < actual.width && y < actual.height;
            const bool inE = x < expected.width && y < expected.height;
            if (!inA || !inE || !Close(actual.At(x, y), expected.At(x, y), tolerance)) continue;
            const uint32_t p = expected.At(x, y);
            uint32_t faded = 0;
            // Each channel is squeezed into the range 192 to 255: 0 becomes 192, 100 becomes 217
            // and 255 becomes 255. The sum never leaves its byte, so the channels cannot run into
            // each other.
            for (int shift : {16, 8, 0}) faded |= static_cast<uint32_t>(192 + Channel(p, shift) / 4) << shift;
            diff.At(x, y) = faded;
        }
    return diff;
}

}  // namespace

bool ReadPng(const std::filesystem::path& path, Image& out, std::string* error) {
    png_image image{};
    // The libpng simplified interface needs a zeroed structure with the version set before any
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = path.string() + ": " + image.message;
        return false;
    }
    // Set between the two read calls: it asks libpng to convert whatever the file holds to three
    // bytes a pixel, and PNG_IMAGE_SIZE below works out the buffer from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        if (error) *error = path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The caller's picture is replaced only here, after both read steps succeeded; a failed read
    // leaves it as it was.
    out = Image(static_cast<int>(image.width), static_cast<int>(image.height));
    // The bytes 0x12, 0x34, 0x56 become the pixel 0x123456; WritePng takes them apart in the same
    // order.
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    return true;
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error) {
    // Three bytes a pixel with no padding between rows, which is what the row stride of 0 passed
    // to libpng below stands for.
    std::vector<png_byte> rgb(image.pixels.size() * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        rgb[i * 3] = static_cast<png_byte>(image.pixels[i] >> 16);
        // The cast keeps only the low byte: 0x123456 shifted by 8 is 0x1234, of which 0x34 is
        // stored.
        rgb[i * 3 + 1] = static_cast<png_byte>(image.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(image.pixels[i]);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        if (error) *error = path.string() + ": " + png.message;
        return false;
    }
    return true;
}

Image ScreenImage() {
    const gdi::Surface& s = gdi::ScreenSurface();
    Image out(s.width, s.height);
    // The pixels are copied, so later painting does not change a picture already taken.
    out.pixels = s.pixels;
    return out;
}

Image ScreenImage(RECT part) {
    const gdi::Surface& s = gdi::ScreenSurface();
    // The part is clipped to the screen before the picture is sized, so the result can be smaller
    // than asked for. On a screen 240 wide, a part from 200 to 260 gives a picture 40 wide.
    // WindowImage relies on this for a window that hangs over an edge.
    part.left = std::max<LONG>(part.left, 0);
    part.top = std::max<LONG>(part.top, 0);
    part.right = std::min<LONG>(part.right, s.width);
    part.bottom = std::min<LONG>(part.bottom, s.height);
    // A part wholly off the screen gives a 0 by 0 picture.
    if (part.right <= part.left || part.bottom <= part.top) return Image{};
    Image out(part.right - part.left, part.bottom - part.top);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.At(x, y) = s.At(part.left + x, part.top + y);
    return out;
}

Image WindowImage(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return ScreenImage(r);
}

Image DcImage(HDC dc, int width, int height) {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            // COLORREF keeps red in its lowest byte, the reverse of the picture's order, so the
            // channels are swapped: RGB(0x12, 0x34, 0x56) is 0x00563412 and is stored as 0x123456.
            out.At(x, y) = (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
        }
    return out;
}

void BlankOut(Image& image, RECT area) {
    // The area is clipped to the picture, so it may reach past the edges; its right and bottom are
    // exclusive.
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, image.height); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, image.width); ++x)
            image.At(x, y) = 0xFF00FF;
}

bool UpdatingReferences() {
    const char* v = std::getenv("KARVO_UPDATE_GOLDEN");
    // Only the exact value 1 counts; an unset variable or any other text leaves the references
    // alone.
    return v && std::string_view(v) == "1";
}

std::filesystem::path ReferencePath(std::string_view name) {
    return std::filesystem::path(KARVO_SOURCE_DIR) / "tests" / "golden" / (std::string(name) + ".png");
}

std::filesystem::path FailureFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link to the running program cannot be read, the current folder takes the place of
    // the program's folder.
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "reference_failures";
}

::testing::AssertionResult MatchesReference(const Image& actual, std::string_view name, int tolerance) {
    const std::filesystem::path reference = ReferencePath(name);
    std::string error;
    // Decided before the reference is read: in this mode nothing is compared, and an existing
    // reference is overwritten.
    if (UpdatingReferences()) {
        std::filesystem::create_directories(reference.parent_path());
        if (!WritePng(reference, actual, &error)) return ::testing::AssertionFailure() << error;
        std::printf("reference image written: %s\n", reference.c_str());
        return ::testing::AssertionSuccess();
    }

    Image expected;
    const bool haveReference = ReadPng(reference, expected, &error);
    std::string why;
    if (!haveReference) {
        why = "no reference image (" + error + "); run with KARVO_UPDATE_GOLDEN=1 to make it";
    } else if (expected.width != actual.width || expected.height != actual.height) {
        why = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", reference " +
              std::to_string(expected.width) + "x" + std::to_string(expected.height);
    } else {
        int differing = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x)
                if (!Close(actual.At(x, y), expected.At(x, y), tolerance)) {
                    // The old count is tested, so only the first differing pixel is kept, going
                    // row by row from the top.
                    if (differing++ == 0) firstX = x, firstY = y;
                }
        if (differing == 0) {
            // What an earlier failure left is no longer true.
            std::error_code ec;
            // The error code overload does not throw, and its result is ignored: usually there is
            // no file to remove.
            std::filesystem::remove(FailureFolder() / (std::string(name) + ".actual.png"), ec);
            std::filesystem::remove(FailureFolder() / (std::string(name) + ".diff.png"), ec);
            return ::testing::AssertionSuccess();
        }
        char first[96];
        std::snprintf(first, sizeof first, "first at (%d, %d): 0x%06X, reference 0x%06X", firstX, firstY,
                      actual.At(firstX, firstY), expected.At(firstX, firstY));
        why = std::to_string(differing) + " pixels differ by more than " + std::to_string(tolerance) + ", " + first;
    }

    const std::filesystem::path folder = FailureFolder();
    std::error_code ec;
    // The folder is made only once a check has failed. An error here is not examined, because the
    // writes below then fail and say so in the message.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path actualFile = folder / (std::string(name) + ".actual.png");
    const std::filesystem::path diffFile = folder / (std::string(name) + ".diff.png");
    auto failure = ::testing::AssertionFailure() << "\"" << name << "\"";
    if (haveReference) failure << " differs from " << reference.string();
    failure << ": " << why << "\n  actual: ";
    if (WritePng(actualFile, actual, &error)) failure << actualFile.string();
    else failure << "not written (" << error << ")";
    // Without a reference there is nothing to compare against, so no difference picture is
    // written. With unequal sizes one is, and the part outside either picture shows red.
    if (haveReference) {
        failure << "\n  difference: ";
        if (WritePng(diffFile, Difference(actual, expected, tolerance), &error)) failure << diffFile.string();
        else failure << "not written (" << error << ")";
    }
    return failure;
}

}  // namespace karvo_test
