// Bitmap objects and bitmap resources.
#include "gdi/device_context.h"
#include "gdi/gdi_object.h"
#include "gdi/icon.h"
#include "gdi/image.h"

#include <platform/kernel.h>
#include <platform/resource_registry.h>

#include <cstring>

using namespace gdi;

namespace {

// Creates bitmap objects from a size, from raw bits or from program resources. NewBitmap is the
// one place that checks the size and registers the object, and the others fill the surface behind
// the handle it returns. Resources are decoded to an Image first, scaled if asked, and then copied
// to a surface or kept as an icon.
HBITMAP NewBitmap(int width, int height) {
    if (!SizeAllowed(width, height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->surface.Resize(width, height);
    return AddObject(std::move(bitmap));
}

}  // namespace

// The device context is ignored, since bitmaps here share one pixel format.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return NewBitmap(width, height); }

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 24 && bits_per_pixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HBITMAP handle = NewBitmap(width, height);
    // Without bits the new bitmap is returned as NewBitmap made it.
    if (!handle || !bits) return handle;
    Surface& s = FindBitmap(handle)->surface;
    const auto* data = static_cast<const BYTE*>(bits);
    // Rows are padded to a multiple of 16 bits.
    const size_t stride = ((static_cast<size_t>(width) * bits_per_pixel + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
        // A 1-bit row of 10 pixels takes 2 bytes and a 24-bit row of 3 pixels takes 10, one of
        // them padding. The first row is the top one.
        const BYTE* row = data + stride * y;
        for (int x = 0; x < width; ++x) {
            uint32_t p = 0;
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20. Set bits
            // become white and clear bits black.
            if (bits_per_pixel == 1) p = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
            else if (bits_per_pixel == 24) p = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
            else p = (row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16));
            s.pixels[static_cast<size_t>(y) * width + x] = p;
        }
    }
    return handle;
}

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) {
    const std::optional<Image> image = LoadResourceImage(RT_BITMAP, name);
    if (!image) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const HBITMAP handle = NewBitmap(image->width, image->height);
    if (handle) ToSurface(*image, FindBitmap(handle)->surface);
    return handle;
}

HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int width, int height, UINT) {
    std::optional<Image> image;
    if (type == IMAGE_BITMAP) {
        image = LoadResourceImage(RT_BITMAP, name);
    } else if (type == IMAGE_ICON) {
        image = LoadResourceImage(RT_GROUP_ICON, name);
        // The name is tried as an icon group first and as a single icon only when no group is
        // found.
        if (!image) image = LoadResourceImage(RT_ICON, name);
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!image) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Both sizes must be positive to scale; if either is zero or negative, the image keeps its own
    // size.
    if (width > 0 && height > 0) {
        // The requested size is checked before scaling, so a refused size costs no pixel memory.
        if (!SizeAllowed(width, height)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        *image = Scaled(*image, width, height);
    }
    // Icons keep the decoded image, which is handed over here, so it must not be used afterwards.
    if (type == IMAGE_ICON) return AddIcon(std::move(*image));
    const HBITMAP handle = NewBitmap(image->width, image->height);
    if (handle) ToSurface(*image, FindBitmap(handle)->surface);
    return handle;
}
