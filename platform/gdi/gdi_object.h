// Drawing objects (pens, brushes, fonts, bitmaps, regions) behind HGDIOBJ
// handles. A handle is the object's address, checked against the table of
// live objects before use, so a stale or foreign handle is refused.
#pragma once

#include <platform/gdi.h>

#include "gdi/region.h"
#include "gdi/surface.h"

#include <memory>

namespace gdi {

class FontInstance;

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region };

class GdiObject {
public:
    explicit GdiObject(ObjectKind kind) : kind_(kind) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind Kind() const { return kind_; }
    bool stock = false;
    // How many device contexts have it selected; such an object is not deleted.
    int selections = 0;

private:
    ObjectKind kind_;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(ObjectKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(ObjectKind::Brush) {}
    int style = BS_SOLID;
    COLORREF color = 0;
    // System colour brushes follow SetSysColors; -1 for ordinary brushes.
    int sys_color = -1;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(ObjectKind::Font) {}
    LOGFONTW logfont{};
    std::shared_ptr<const FontInstance> instance;
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
    Surface surface;
    // Device context holding it; a bitmap is selected into one at a time.
    HDC selected_in = nullptr;
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(ObjectKind::Region) {}
    Region region;
};

// Takes ownership and returns the handle.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
GdiObject* FindObject(HGDIOBJ handle);

template <typename T>
T* FindAs(HGDIOBJ handle, ObjectKind kind) {
    GdiObject* object = FindObject(handle);
    if (!object || object->Kind() != kind) return nullptr;
    return static_cast<T*>(object);
}
inline PenObject* FindPen(HGDIOBJ h) { return FindAs<PenObject>(h, ObjectKind::Pen); }
inline BrushObject* FindBrush(HGDIOBJ h) { return FindAs<BrushObject>(h, ObjectKind::Brush); }
inline FontObject* FindFont(HGDIOBJ h) { return FindAs<FontObject>(h, ObjectKind::Font); }
inline BitmapObject* FindBitmap(HGDIOBJ h) { return FindAs<BitmapObject>(h, ObjectKind::Bitmap); }
inline RegionObject* FindRegion(HGDIOBJ h) { return FindAs<RegionObject>(h, ObjectKind::Region); }

// The stock 1 x 1 bitmap every memory context starts with.
HBITMAP DefaultBitmap();
// The stock system font (its height follows the screen's resolution).
HFONT SystemFont();

// Colour conversions between COLORREF (0x00BBGGRR) and surface pixels
// (0x00RRGGBB).
constexpr uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF ToColorRef(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

// The colour a brush paints with, for real brushes and for system colour
// index + 1 values; nothing for a null brush or a bad handle.
bool BrushColor(HBRUSH brush, COLORREF& color);

// Dots per inch of the screen: 192 on a high-resolution screen, else 96.
int ScreenDpi();
// The system font's LOGFONT height: 8 points at the screen's resolution.
inline LONG SystemFontHeight() { return -(8 * ScreenDpi() + 36) / 72; }

}  // namespace gdi
