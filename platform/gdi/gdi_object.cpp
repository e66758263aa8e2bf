// The object table, stock objects, and the object calls of the device API.
#include "gdi/gdi_object.h"

#include "gdi/font_instance.h"
#include "gdi/sys_colors.h"

#include <platform/kernel.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace gdi {

namespace {

// Owns every object behind a handle. Being a function-local static, it is built on first use,
// whichever caller comes first. The unique_ptr values keep objects at a fixed address when the map
// rehashes, which matters because handles are those addresses.
std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>>& Table() {
    static std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>> table;
    return table;
}

// The stock flag makes DeleteObject report success and leave the object in the table, so handles
// kept in statics stay valid.
HGDIOBJ AddStock(std::unique_ptr<GdiObject> object) {
    object->stock = true;
    return AddObject(std::move(object));
}

HGDIOBJ StockBrush(int style, COLORREF color) {
    auto brush = std::make_unique<BrushObject>();
    brush->style = style;
    brush->color = color;
    return AddStock(std::move(brush));
}

HGDIOBJ StockPen(int style, COLORREF color) {
    auto pen = std::make_unique<PenObject>();
    pen->style = style;
    pen->color = color;
    return AddStock(std::move(pen));
}

LOGFONTW SystemLogFont() {
    LOGFONTW lf{};
    lf.lfHeight = SystemFontHeight();
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const char16_t face[] = u"Tahoma";
    // std::end of the array lies past its terminator, so the terminator is copied too.
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    return lf;
}

}  // namespace

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
    // The handle is the object's address and must be read before the move below empties the
    // pointer.
    const HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(object.get());
    Table().emplace(handle, std::move(object));
    return handle;
}

// Looks the handle up rather than casting it, so a value that is not in the table yields null and
// is never dereferenced.
GdiObject* FindObject(HGDIOBJ handle) {
    if (!handle) return nullptr;
    const auto it = Table().find(handle);
    return it == Table().end() ? nullptr : it->second.get();
}

// One 1x1 bitmap, made on the first call and shared by every caller.
HBITMAP DefaultBitmap() {
    static const HBITMAP bitmap = [] {
        auto b = std::make_unique<BitmapObject>();
        b->surface.Resize(1, 1);
        return AddStock(std::move(b));
    }();
    return bitmap;
}

// The handle stays the same for the life of the program, while the font behind it is rebuilt in
// place whenever the screen's dpi changes. Code that keeps the handle therefore sees the new size
// once this has been called again.
HFONT SystemFont() {
    static HFONT font = nullptr;
    static int dpi = 0;
    if (!font) {
        auto f = std::make_unique<FontObject>();
        font = AddStock(std::move(f));
    }
    // The system font is sized for the screen, which is set before programs run.
    if (dpi != ScreenDpi()) {
        dpi = ScreenDpi();
        FontObject* f = FindFont(font);
        f->logfont = SystemLogFont();
        f->instance = FontInstance::Get(f->logfont);
    }
    return font;
}

// Accepts a real brush handle or a system colour index plus one cast to a handle, with or without
// SYS_COLOR_INDEX_FLAG. Returns false, leaving color untouched, for a null brush, an unknown
// handle or an index out of range.
bool BrushColor(HBRUSH brush, COLORREF& color) {
    const auto value = reinterpret_cast<uintptr_t>(brush);
    if (value != 0 && value <= static_cast<uintptr_t>(SYS_COLOR_INDEX_FLAG) + C_SYS_COLOR_TYPES) {
        // Handle value 6 gives index 5, and so does SYS_COLOR_INDEX_FLAG + 6 once the flag is
        // masked off. Values between the two ranges fail the check below.
        const int index = static_cast<int>(value - 1) & ~SYS_COLOR_INDEX_FLAG;
        if (index < 0 || index >= C_SYS_COLOR_TYPES) return false;
        color = SysColor(index);
        return true;
    }
    const BrushObject* b = FindBrush(brush);
    if (!b || b->style == BS_NULL) return false;
    // A system colour is resolved at each call, so the brush follows later changes to it.
    color = b->sys_color >= 0 ? SysColor(b->sys_color) : b->color;
    return true;
}

int ScreenDpi() {
    const Surface& s = ScreenSurface();
    // Uses the longer side, so turning the screen does not change the dpi: 480x640 and 640x480
    // both give 192, 320x240 gives 96.
    return std::max(s.width, s.height) >= 640 ? 192 : 96;
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int object) {
    // The entries must keep the numeric order of the stock constants, because the constant is used
    // as the index below. Both arrays are built on the first call, whichever object is asked for.
    static const HGDIOBJ brushes[] = {
        StockBrush(BS_SOLID, RGB(255, 255, 255)), StockBrush(BS_SOLID, RGB(192, 192, 192)),
        StockBrush(BS_SOLID, RGB(128, 128, 128)), StockBrush(BS_SOLID, RGB(64, 64, 64)),
        StockBrush(BS_SOLID, RGB(0, 0, 0)),       StockBrush(BS_NULL, 0)};
    static const HGDIOBJ pens[] = {StockPen(PS_SOLID, RGB(255, 255, 255)), StockPen(PS_SOLID, RGB(0, 0, 0)),
                                   StockPen(PS_NULL, 0)};
    if (object >= WHITE_BRUSH && object <= NULL_BRUSH) return brushes[object];
    if (object >= WHITE_PEN && object <= NULL_PEN) return pens[object - WHITE_PEN];
    // Goes through SystemFont on each call instead of caching the handle here, so the dpi check
    // runs again.
    if (object == SYSTEM_FONT || object == DEFAULT_GUI_FONT) return SystemFont();
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = FindObject(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Tested before the selection count, so deleting a stock object reports success even while it
    // is selected.
    if (o->stock) return TRUE;
    // An object still selected is kept and the call fails; the caller must select something else
    // first. This path sets no error code.
    if (o->selections > 0) return FALSE;
    // Erasing the entry destroys the object, so o must not be used afterwards.
    Table().erase(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
    const GdiObject* o = FindObject(object);
    if (!o) return 0;
    switch (o->Kind()) {
        case ObjectKind::Pen: return OBJ_PEN;
        case ObjectKind::Brush: return OBJ_BRUSH;
        case ObjectKind::Font: return OBJ_FONT;
        case ObjectKind::Bitmap: return OBJ_BITMAP;
        case ObjectKind::Region: return OBJ_REGION;
    }
    return 0;
}

namespace {

// With no buffer, returns the size needed; otherwise copies as much as fits and returns that byte
// count. A size of 4 for a LOGPEN yields just its style, and a size of zero or less copies
// nothing. T must be a plain structure, since it is copied by memcpy.
template <typename T>
int CopyOut(const T& value, int size, LPVOID buffer) {
    if (!buffer) return static_cast<int>(sizeof(T));
    const int n = std::min<int>(size, sizeof(T));
    if (n <= 0) return 0;
    std::memcpy(buffer, &value, static_cast<size_t>(n));
    return n;
}

}  // namespace

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    GdiObject* o = FindObject(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->Kind()) {
        case ObjectKind::Pen: {
            const auto* p = static_cast<PenObject*>(o);
            // The pen width travels in the x member of the point; y is always 0.
            return CopyOut(LOGPEN{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color}, size, buffer);
        }
        case ObjectKind::Brush: {
            const auto* b = static_cast<BrushObject*>(o);
            COLORREF color = b->color;
            // Reports the system colour's present value, matching what BrushColor would paint
            // with.
            if (b->sys_color >= 0) color = SysColor(b->sys_color);
            return CopyOut(LOGBRUSH{static_cast<UINT>(b->style), color, 0}, size, buffer);
        }
        case ObjectKind::Font:
            if (o->stock) SystemFont();  // keeps the stock font sized for the screen
            return CopyOut(static_cast<FontObject*>(o)->logfont, size, buffer);
        case ObjectKind::Bitmap: {
            const auto* b = static_cast<BitmapObject*>(o);
            // Device bitmaps do not show their bits, as on the handheld.
            BITMAP bm{0, b->surface.width, b->surface.height, b->surface.width * 4, 1, 32, nullptr};
            return CopyOut(bm, size, buffer);
        }
        // Regions have no structure to return and end in the invalid parameter error below.
        case ObjectKind::Region: break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pen = std::make_unique<PenObject>();
    pen->style = style;
    // Widths of zero or less become 1.
    pen->width = std::max(1, width);
    // Keeps the three colour bytes and drops the top one: 0x01FF8040 becomes 0xFF8040.
    pen->color = color & 0xFFFFFF;
    return AddObject(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // CreatePen does the style check and the clamping of the width.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<BrushObject>();
    brush->color = color & 0xFFFFFF;
    return AddObject(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    // Other styles, hatched ones included, are refused, so lbHatch is never read.
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto b = std::make_unique<BrushObject>();
    b->style = static_cast<int>(brush->lbStyle);
    b->color = brush->lbColor & 0xFFFFFF;
    return AddObject(std::move(b));
}
