// Image lists: rows of equally sized images with transparency.
#include "gdi/canvas.h"
#include "gdi/gdi_object.h"
#include "gdi/icon.h"
#include "gdi/image.h"
#include "gdi/sys_colors.h"

#include <platform/kernel.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

using namespace gdi;

namespace {

// All images in a list share its width and height: Cut and FromIcon both produce exactly that size
// before anything is stored.
struct ImageList {
    int width = 0;
    int height = 0;
    // Bit 0 is ILC_MASK and the bits under 0xFE hold the colour format. KeepsAlpha compares that
    // field as a whole because the formats are codes, not separate flags.
    UINT flags = 0;
    // CLR_NONE means that drawing with the list's default background fills nothing behind the
    // image.
    COLORREF background = CLR_NONE;
    std::vector<Image> images;

    // Masked and 32-bit lists keep transparency; others are opaque.
    bool KeepsAlpha() const { return (flags & ILC_MASK) || (flags & 0xFE) == ILC_COLOR32; }
};

std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>>& Lists() {
    static std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>> lists;
    return lists;
}

// Sets the last error itself, so callers only need to return their own failure value.
ImageList* Find(HIMAGELIST list) {
    const auto it = Lists().find(list);
    if (it == Lists().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

// A white (or light) mask pixel marks a transparent image pixel.
bool MaskTransparent(uint32_t mask_pixel) {
    const uint32_t r = mask_pixel >> 16 & 0xFF;
    const uint32_t g = mask_pixel >> 8 & 0xFF;
    const uint32_t b = mask_pixel & 0xFF;
    // The weights add up to 100, so the threshold is scaled by 100 instead of dividing the sum.
    // Pure green gives 255 * 59 = 15045, above 12800, and is transparent; pure red gives 7650 and
    // is not.
    return r * 30 + g * 59 + b * 11 >= 128 * 100;
}

// Cuts a bitmap into list-sized images. `transparent(x, y, pixel)` says
// which pixels become transparent.
template <typename Transparent>
std::vector<Image> Cut(const ImageList& list, const Surface& bitmap, Transparent transparent) {
    std::vector<Image> out;
    // Only whole images count: a bitmap 50 wide cut at 16 gives 3, and the last 2 columns are
    // ignored. The width test avoids dividing by zero.
    const int count = list.width > 0 ? bitmap.width / list.width : 0;
    for (int n = 0; n < count; ++n) {
        Image image;
        image.width = list.width;
        image.height = list.height;
        // Starting from zero leaves the rows below a bitmap shorter than the list fully
        // transparent.
        image.argb.assign(static_cast<size_t>(list.width) * list.height, 0);
        for (int y = 0; y < list.height && y < bitmap.height; ++y)
            for (int x = 0; x < list.width; ++x) {
                const int bx = n * list.width + x;
                const uint32_t p = bitmap.At(bx, y);
                // The predicate gets coordinates in the whole bitmap, not in the single image, so
                // a mask can be laid out just like the picture strip. Lists that keep no alpha
                // ignore it.
                const bool clear = list.KeepsAlpha() && transparent(bx, y, p);
                image.argb[static_cast<size_t>(y) * list.width + x] = clear ? 0 : (0xFF000000u | p);
            }
        out.push_back(std::move(image));
    }
    return out;
}

// Returns the index of the first image added: two images appended to a list of three give 3. A
// bitmap too narrow for one image gives -1.
int Append(ImageList& list, std::vector<Image> images) {
    if (images.empty()) return -1;
    const int first = static_cast<int>(list.images.size());
    for (Image& image : images) list.images.push_back(std::move(image));
    return first;
}

Image FromIcon(const ImageList& list, const Image& icon) {
    // Scaling to the list's size is what lets icons of other sizes join the list.
    Image image = Scaled(icon, list.width, list.height);
    if (!list.KeepsAlpha()) {
        // An opaque list shows the icon on black.
        for (uint32_t& p : image.argb) {
            const uint32_t a = p >> 24;
            // The lambda reads p by reference, which works because all three channels are computed
            // before p is assigned. A channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            const auto ch = [&](int shift) { return ((p >> shift & 0xFF) * a / 255) << shift; };
            p = 0xFF000000u | ch(16) | ch(8) | ch(0);
        }
    }
    return image;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int) {
    if (!SizeAllowed(width, height) || initial < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_unique<ImageList>();
    list->width = width;
    list->height = height;
    list->flags = flags;
    // The initial count is only a hint for reserving space. The cap of 1024 bounds the memory
    // taken up front, and the list can still grow past it.
    list->images.reserve(static_cast<size_t>(std::min(initial, 1024)));
    const HIMAGELIST handle = reinterpret_cast<HIMAGELIST>(list.get());
    Lists().emplace(handle, std::move(list));
    return handle;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    if (!Find(list)) return FALSE;
    Lists().erase(list);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    const ImageList* l = Find(list);
    // Zero stands for both an empty list and a bad handle; only the latter sets the last error.
    return l ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
    const ImageList* l = Find(list);
    if (!l || !width || !height) return FALSE;
    *width = l->width;
    *height = l->height;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    ImageList* l = Find(list);
    const BitmapObject* bitmap = FindBitmap(image);
    if (!l || !bitmap) return -1;
    // The mask is optional: when no bitmap is found, m is null and every pixel read from the
    // picture stays opaque. The same holds for pixels outside a smaller mask.
    const BitmapObject* m = FindBitmap(mask);
    return Append(*l, Cut(*l, bitmap->surface, [m](int x, int y, uint32_t) {
        return m && x < m->surface.width && y < m->surface.height && MaskTransparent(m->surface.At(x, y));
    }));
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF key) {
    ImageList* l = Find(list);
    const BitmapObject* bitmap = FindBitmap(image);
    if (!l || !bitmap) return -1;
    // The key must be reordered to match surface pixels: 0x0080FF becomes 0xFF8000. The match is
    // exact, so near shades stay opaque.
    const uint32_t k = ToPixel(key & 0xFFFFFF);
    return Append(*l, Cut(*l, bitmap->surface, [k](int, int, uint32_t p) { return p == k; }));
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    ImageList* l = Find(list);
    const Image* picture = FindIcon(icon);
    // An index of -1 passes as a request to append, while one equal to the count is refused. The
    // count is cast to int because an unsigned comparison would turn -1 into a huge number.
    if (!l || !picture || index < -1 || index >= static_cast<int>(l->images.size())) return -1;
    Image image = FromIcon(*l, *picture);
    if (index == -1) {
        l->images.push_back(std::move(image));
        return static_cast<int>(l->images.size()) - 1;
    }
    l->images[static_cast<size_t>(index)] = std::move(image);
    return index;
}

int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
    ImageList* l = Find(list);
    const BitmapObject* bitmap = FindBitmap(image);
    if (!l || !bitmap || index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
    const BitmapObject* m = FindBitmap(mask);
    std::vector<Image> cut = Cut(*l, bitmap->surface, [m](int x, int y, uint32_t) {
        return m && x < m->surface.width && y < m->surface.height && MaskTransparent(m->surface.At(x, y));
    });
    // The cut is empty when the bitmap is narrower than one image; the old image is then left in
    // place. Of a wider strip, only the first image is used.
    if (cut.empty()) return FALSE;
    l->images[static_cast<size_t>(index)] = std::move(cut.front());
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    ImageList* l = Find(list);
    if (!l || index < -1 || index >= static_cast<int>(l->images.size())) return FALSE;
    // An index of -1 empties the list. Removing a single image moves those after it down by one,
    // so indices held by callers shift.
    if (index == -1) l->images.clear();
    else l->images.erase(l->images.begin() + index);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
    ImageList* l = Find(list);
    if (!l) return CLR_NONE;
    return std::exchange(l->background, color);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    const ImageList* l = Find(list);
    return l ? l->background : CLR_NONE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
    const ImageList* l = Find(list);
    if (!l || index < 0 || index >= static_cast<int>(l->images.size())) return nullptr;
    // The icon gets its own copy of the pixels, so it outlives the list and has to be released
    // with DestroyIcon.
    return AddIcon(l->images[static_cast<size_t>(index)]);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int width, int height, COLORREF background,
                      COLORREF foreground, UINT style) {
    const ImageList* l = Find(list);
    DeviceContext* d = FindDc(dc);
    if (!l || !d || index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
    const Image& image = l->images[static_cast<size_t>(index)];
    // The size selects how much of the image is drawn from its top left corner; nothing is scaled.
    // If it exceeds the image, BlendImage clips the picture while the background fill still covers
    // the full size.
    if (width <= 0) width = l->width;
    if (height <= 0) height = l->height;
    const RECT part{0, 0, width, height};
    Canvas canvas(*d);
    // The mask is drawn fully opaque, black for alpha of 128 or more and white below, so it
    // returns before any background or tint is considered.
    if (style & ILD_MASK) {
        Image mask = image;
        for (uint32_t& p : mask.argb) p = (p >> 24) >= 128 ? 0xFF000000u : 0xFFFFFFFFu;
        BlendImage(canvas, mask, part, x, y);
        return TRUE;
    }
    // The default must be resolved before the CLR_NONE test, because the list's own background may
    // itself be CLR_NONE.
    if (background == CLR_DEFAULT) background = l->background;
    if (!(style & ILD_TRANSPARENT) && background != CLR_NONE)
        canvas.Fill(RECT{x, y, x + width, y + height}, ToPixel(background & 0xFFFFFF));
    int weight = 0;
    if (style & ILD_BLEND50) weight = 128;
    else if (style & ILD_BLEND25) weight = 64;
    // The tint is worked out in every case but has no effect while the weight is 0.
    const COLORREF tint =
        (foreground == CLR_DEFAULT || foreground == CLR_NONE) ? SysColor(COLOR_HIGHLIGHT & 0xFF) : foreground;
    BlendImage(canvas, image, part, x, y, ToPixel(tint & 0xFFFFFF), weight);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int width, int grow, COLORREF key, UINT type, UINT) {
    if (type != IMAGE_BITMAP || width <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HBITMAP bitmap = LoadBitmapW(instance, name);
    const BitmapObject* b = FindBitmap(bitmap);
    if (!b) return nullptr;
    const int count = b->surface.width / width;
    const HIMAGELIST list =
        ImageList_Create(width, b->surface.height, key == CLR_NONE ? ILC_COLOR : ILC_MASK, count, grow);
    if (list) {
        if (key == CLR_NONE) ImageList_Add(list, bitmap, nullptr);
        else ImageList_AddMasked(list, bitmap, key);
    }
    // The list holds copies of the pixels, so the bitmap can go whether or not the list was
    // created.
    DeleteObject(bitmap);
    return list;
}
