// Device contexts and the calls that set their state.
#include "gdi/device_context.h"

#include "gdi/font_instance.h"
#include "gdi/gdi_object.h"
#include "gdi/rect_math.h"

#include <platform/kernel.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace gdi {

namespace {

// Owns the contexts. As a function-local static it is built on first use, so start-up order does
// not matter.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& Contexts() {
    static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> contexts;
    return contexts;
}

HDC AddDc(std::unique_ptr<DeviceContext> dc) {
    // The handle is the object's own address, read before the pointer is moved from. FindDc looks
    // it up in the table and does not cast it, so a value that is not in the table gives null.
    const HDC handle = reinterpret_cast<HDC>(dc.get());
    Contexts().emplace(handle, std::move(dc));
    return handle;
}

}  // namespace

// A screen context has no bitmap: state_.bitmap stays null and Target uses the screen surface.
// Each selection is counted through Hold and given back in the destructor.
DeviceContext::DeviceContext(POINT origin, std::vector<RECT> visible)
    : memory_(false), origin_(origin), visible_(std::move(visible)) {
    Hold(state_.pen = GetStockObject(BLACK_PEN));
    Hold(state_.brush = GetStockObject(WHITE_BRUSH));
    Hold(state_.font = SystemFont());
}

DeviceContext::DeviceContext() : memory_(true) {
    Hold(state_.pen = GetStockObject(BLACK_PEN));
    Hold(state_.brush = GetStockObject(WHITE_BRUSH));
    Hold(state_.font = SystemFont());
    state_.bitmap = DefaultBitmap();
    Hold(state_.bitmap);
}

DeviceContext::~DeviceContext() {
    // Saved states hold counts of their own, so those left by a Save without a Restore are given
    // back too.
    for (DcState& s : saved_) {
        Release(s.pen);
        Release(s.brush);
        Release(s.font);
        Release(s.bitmap);
    }
    Release(state_.pen);
    Release(state_.brush);
    Release(state_.font);
    Release(state_.bitmap);
}

// Counts one more selection of an object. An ordinary bitmap also records this context, which lets
// Select refuse it elsewhere; stock bitmaps skip that, since several contexts can share them.
void DeviceContext::Hold(HGDIOBJ object) {
    if (GdiObject* o = FindObject(object)) {
        ++o->selections;
        if (o->Kind() == ObjectKind::Bitmap && !o->stock)
            static_cast<BitmapObject*>(o)->selected_in = reinterpret_cast<HDC>(this);
    }
}

void DeviceContext::Release(HGDIOBJ object) {
    if (GdiObject* o = FindObject(object)) {
        --o->selections;
        // While a saved state still counts the bitmap it stays tied to this context; only the last
        // release frees it for another.
        if (o->Kind() == ObjectKind::Bitmap && o->selections == 0) static_cast<BitmapObject*>(o)->selected_in = nullptr;
    }
}

Surface& DeviceContext::Target() const {
    if (!memory_) return ScreenSurface();
    BitmapObject* bitmap = FindBitmap(state_.bitmap);
    return bitmap->surface;
}

void DeviceContext::SetScreenRegion(POINT origin, std::vector<RECT> visible) {
    origin_ = origin;
    visible_ = Region(std::move(visible));
    // The cached clip is built from the origin and the visible region, so it is dropped with them.
    InvalidateClip();
}

const std::vector<RECT>& DeviceContext::DeviceClip() const {
    const Surface& target = Target();
    // A target of another size forces a rebuild without any call on this context. Other changes
    // have to go through InvalidateClip.
    if (clip_valid_ && clip_width_ == target.width && clip_height_ == target.height) return device_clip_;
    const RECT bounds{0, 0, target.width, target.height};
    Region clip = memory_ ? Region(bounds) : visible_.Intersected(bounds);
    if (state_.clip) {
        // The clip region is logical and the rest is in target pixels, so a copy is shifted: with
        // the origin at (10, 20), a clip of 0,0,5,5 becomes 10,20,15,25.
        Region user = *state_.clip;
        user.Offset(origin_.x, origin_.y);
        clip = clip.Intersected(user);
    }
    // Callers get a reference to this vector, and a Canvas keeps a view of it, which ends at the
    // next rebuild.
    device_clip_ = clip.Rects();
    clip_valid_ = true;
    clip_width_ = target.width;
    clip_height_ = target.height;
    return device_clip_;
}

Region DeviceContext::LogicalClip() const {
    Region r(DeviceClip());
    r.Offset(-origin_.x, -origin_.y);
    return r;
}

Region DeviceContext::LogicalVisible() const {
    const Surface& target = Target();
    // Unlike DeviceClip, this leaves out the clip region and does not cut the screen's visible
    // region to the surface.
    Region r = memory_ ? Region(RECT{0, 0, target.width, target.height}) : visible_;
    r.Offset(-origin_.x, -origin_.y);
    return r;
}

void DeviceContext::SetClip(std::optional<Region> clip) {
    state_.clip = std::move(clip);
    InvalidateClip();
}

HGDIOBJ DeviceContext::Select(HGDIOBJ object) {
    GdiObject* o = FindObject(object);
    if (!o) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->Kind()) {
        case ObjectKind::Pen: slot = &state_.pen; break;
        case ObjectKind::Brush: slot = &state_.brush; break;
        case ObjectKind::Font: slot = &state_.font; break;
        case ObjectKind::Bitmap: {
            if (!memory_) return nullptr;
            auto* b = static_cast<BitmapObject*>(o);
            // An ordinary bitmap can be in one context at a time; selecting it again in the same
            // one is allowed.
            if (!b->stock && b->selected_in && b->selected_in != reinterpret_cast<HDC>(this)) return nullptr;
            slot = &state_.bitmap;
            InvalidateClip();
            break;
        }
        case ObjectKind::Region: return nullptr;
    }
    const HGDIOBJ previous = *slot;
    if (previous == object) return previous;
    Hold(object);
    *slot = object;
    Release(previous);
    return previous;
}

const FontInstance* DeviceContext::Font() const {
    const FontObject* f = FindFont(state_.font);
    if (f && f->stock) SystemFont();  // keeps the stock font sized for the screen
    if (f == nullptr || !f->instance) f = FindFont(SystemFont());
    return f ? f->instance.get() : nullptr;
}

int DeviceContext::Save() {
    // The copy names the same objects again, so it takes counts of its own. The returned level
    // starts at 1 and is what Restore accepts.
    saved_.push_back(state_);
    DcState& s = saved_.back();
    Hold(s.pen);
    Hold(s.brush);
    Hold(s.font);
    Hold(s.bitmap);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int saved) {
    const int depth = static_cast<int>(saved_.size());
    // A negative number counts back from the newest save: with three saved, -1 gives 3 and -3
    // gives 1. A level out of range fails before the state is touched.
    if (saved < 0) saved = depth + 1 + saved;
    if (saved < 1 || saved > depth) return false;
    // Newer levels are dropped: restoring level 1 of 3 discards 3 and 2, then uses up 1.
    while (static_cast<int>(saved_.size()) > saved) {
        DcState& s = saved_.back();
        Release(s.pen);
        Release(s.brush);
        Release(s.font);
        Release(s.bitmap);
        saved_.pop_back();
    }
    Release(state_.pen);
    Release(state_.brush);
    Release(state_.font);
    Release(state_.bitmap);
    state_ = std::move(saved_.back());
    saved_.pop_back();
    // The saved state's selections move over to the current state.
    if (memory_) {
        if (auto* b = FindBitmap(state_.bitmap); b && !b->stock) b->selected_in = reinterpret_cast<HDC>(this);
    }
    InvalidateClip();
    return true;
}

DeviceContext* FindDc(HDC dc) {
    if (!dc) return nullptr;
    const auto it = Contexts().find(dc);
    return it == Contexts().end() ? nullptr : it->second.get();
}

DeviceContext* DcOrError(HDC dc) {
    DeviceContext* d = FindDc(dc);
    if (!d) SetLastError(ERROR_INVALID_HANDLE);
    return d;
}

HDC CreateScreenDC(POINT origin, std::vector<RECT> visible) {
    return AddDc(std::make_unique<DeviceContext>(origin, std::move(visible)));
}

void SetScreenDCRegion(HDC dc, POINT origin, std::vector<RECT> visible) {
    // Memory contexts ignore this: their area is the bitmap and their origin stays (0,0).
    if (DeviceContext* d = FindDc(dc); d && d->IsScreen()) d->SetScreenRegion(origin, std::move(visible));
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC) { return AddDc(std::make_unique<DeviceContext>()); }

BOOL DeleteDC(HDC dc) {
    if (!FindDc(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Contexts().erase(dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return nullptr;
    // A region is copied into the clip and not held like other objects, and the result is its kind
    // cast to a handle, not a previous object.
    if (RegionObject* r = FindRegion(object))
        return reinterpret_cast<HGDIOBJ>(
            static_cast<intptr_t>(SelectClipRgn(dc, object) == ERROR ? 0 : r->region.Kind()));
    const HGDIOBJ previous = d->Select(object);
    if (!previous) SetLastError(ERROR_INVALID_PARAMETER);
    return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return nullptr;
    switch (type) {
        case OBJ_PEN: return d->State().pen;
        case OBJ_BRUSH: return d->State().brush;
        case OBJ_FONT: return d->State().font;
        case OBJ_BITMAP: return d->State().bitmap;
        default: return nullptr;
    }
}

int SaveDC(HDC dc) {
    DeviceContext* d = DcOrError(dc);
    return d ? d->Save() : 0;
}

BOOL RestoreDC(HDC dc, int saved) {
    DeviceContext* d = DcOrError(dc);
    return d && d->Restore(saved) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC dc, int index) {
    DeviceContext* d = FindDc(dc);
    // A handle that is no context is answered for the screen.
    const Surface& target = d ? d->Target() : ScreenSurface();
    switch (index) {
        case HORZRES: return target.width;
        case VERTRES: return target.height;
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case LOGPIXELSX:
        case LOGPIXELSY: return ScreenDpi();
        default: return 0;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return CLR_INVALID;
    // The top byte is dropped, so a stored colour never equals CLR_INVALID, which marks failure.
    return std::exchange(d->State().text_color, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext* d = DcOrError(dc);
    return d ? d->State().text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return CLR_INVALID;
    return std::exchange(d->State().bk_color, color & 0xFFFFFF);
}

COLORREF GetBkColor(HDC dc) {
    DeviceContext* d = DcOrError(dc);
    return d ? d->State().bk_color : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* d = DcOrError(dc);
    // 0 is neither mode, so it can mark failure.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(d->State().bk_mode, mode);
}

int GetBkMode(HDC dc) {
    DeviceContext* d = DcOrError(dc);
    return d ? d->State().bk_mode : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
    DeviceContext* d = DcOrError(dc);
    // 0 is a valid alignment (TA_TOP | TA_LEFT), so failure is shown by all bits set.
    if (!d) return 0xFFFFFFFFu;
    return std::exchange(d->State().text_align, align);
}

UINT GetTextAlign(HDC dc) {
    DeviceContext* d = DcOrError(dc);
    return d ? d->State().text_align : 0xFFFFFFFFu;
}
