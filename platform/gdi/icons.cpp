// Icons: loading from resources, making from bitmaps, drawing with alpha.
#include "gdi/icon.h"

#include "gdi/canvas.h"
#include "gdi/gdi_object.h"

#include <platform/kernel.h>
#include <platform/resource_registry.h>

#include <memory>
#include <unordered_map>

namespace gdi {

namespace {

// The keys are the addresses of the images the map owns, so erasing an entry both frees the
// picture and retires its handle.
std::unordered_map<HICON, std::unique_ptr<Image>>& Icons() {
    static std::unordered_map<HICON, std::unique_ptr<Image>> icons;
    return icons;
}

}  // namespace

HICON AddIcon(Image image) {
    auto owned = std::make_unique<Image>(std::move(image));
    // The address must be read before ownership moves into the map. The image sits on the heap, so
    // the handle stays right when the map rehashes.
    const HICON handle = reinterpret_cast<HICON>(owned.get());
    Icons().emplace(handle, std::move(owned));
    return handle;
}

// The handle is only compared as a key and not dereferenced, so a stale one gives null. The
// returned pointer lasts until DestroyIcon erases the entry.
const Image* FindIcon(HICON icon) {
    const auto it = Icons().find(icon);
    return it == Icons().end() ? nullptr : it->second.get();
}

}  // namespace gdi

using namespace gdi;

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    std::optional<Image> image = LoadResourceImage(RT_GROUP_ICON, name);
    if (!image) image = LoadResourceImage(RT_ICON, name);
    if (!image) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return AddIcon(std::move(*image));
}

HICON CreateIconIndirect(ICONINFO* info) {
    const BitmapObject* color = info ? FindBitmap(info->hbmColor) : nullptr;
    if (!color) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Image image = FromSurface(color->surface, RECT{0, 0, color->surface.width, color->surface.height});
    // FromSurface made every pixel opaque, so the mask only has to clear alpha. Just exact white
    // counts, the colour bits stay, and pixels beyond a smaller mask remain opaque.
    if (const BitmapObject* mask = FindBitmap(info->hbmMask)) {
        for (int y = 0; y < image.height && y < mask->surface.height; ++y)
            for (int x = 0; x < image.width && x < mask->surface.width; ++x)
                if ((mask->surface.At(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    image.argb[static_cast<size_t>(y) * image.width + x] &= 0x00FFFFFF;
    }
    return AddIcon(std::move(image));
}

BOOL DestroyIcon(HICON icon) {
    if (!Icons().erase(icon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH flicker_free, UINT flags) {
    DeviceContext* d = FindDc(dc);
    const Image* image = FindIcon(icon);
    if (!d || !image) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A size of zero or less means the icon's own size; DrawIcon relies on this by passing 0, 0.
    if (width <= 0) width = image->width;
    if (height <= 0) height = image->height;
    if (!SizeAllowed(width, height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Image shown = Scaled(*image, width, height);
    Canvas canvas(*d);
    COLORREF back = 0;
    // The fill must precede the blend, since it is what shows through the transparent pixels.
    if (flicker_free && BrushColor(flicker_free, back)) canvas.Fill(RECT{x, y, x + width, y + height}, ToPixel(back));
    const RECT all{0, 0, width, height};
    // DI_NORMAL combines the image and mask bits, so both must be set; testing for any one bit
    // would also catch DI_IMAGE alone.
    if ((flags & DI_NORMAL) == DI_NORMAL || flags == 0) {
        BlendImage(canvas, shown, all, x, y);
    } else if (flags & DI_IMAGE) {
        // Forcing alpha to 255 also shows the colours kept under transparent pixels.
        Image opaque = shown;
        for (uint32_t& p : opaque.argb) p |= 0xFF000000u;
        BlendImage(canvas, opaque, all, x, y);
    } else {
        // The mask: black where the icon has ink, white elsewhere.
        Image mask = shown;
        for (uint32_t& p : mask.argb) p = (p >> 24) >= 128 ? 0xFF000000u : 0xFFFFFFFFu;
        BlendImage(canvas, mask, all, x, y);
    }
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
