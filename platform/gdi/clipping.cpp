// Region objects and the clip calls of device contexts.
#include "gdi/device_context.h"
#include "gdi/gdi_object.h"
#include "gdi/rect_math.h"

#include <platform/kernel.h>

using namespace gdi;

namespace {

// What ExcludeClipRect cuts from when the context has no clip region, in logical coordinates.
constexpr RECT kEverything{-32768, -32768, 32768, 32768};

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_unique<RegionObject>();
    region->region = Region(Normalized(RECT{left, top, right, bottom}));
    return AddObject(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    RegionObject* r = FindRegion(region);
    if (!r) return FALSE;
    // The handle keeps its object; only the region inside it is replaced.
    r->region = Region(Normalized(RECT{left, top, right, bottom}));
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    RegionObject* d = FindRegion(dest);
    const RegionObject* a = FindRegion(src1);
    // RGN_COPY has no use for src2, so the first source fills its place and a null src2 passes the
    // check below.
    const RegionObject* b = mode == RGN_COPY ? a : FindRegion(src2);
    if (!d || !a || !b) return ERROR;
    switch (mode) {
        case RGN_AND: d->region = a->region.Intersected(b->region); break;
        case RGN_OR: d->region = a->region.United(b->region); break;
        case RGN_XOR: d->region = a->region.Xored(b->region); break;
        case RGN_DIFF: d->region = a->region.Subtracted(b->region); break;
        case RGN_COPY: d->region = Region(a->region.Rects()); break;
        // An unknown mode leaves dest as it was.
        default: return ERROR;
    }
    return d->region.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    RegionObject* r = FindRegion(region);
    if (!r) return ERROR;
    r->region.Offset(dx, dy);
    return r->region.Kind();
}

int GetRgnBox(HRGN region, LPRECT rect) {
    const RegionObject* r = FindRegion(region);
    if (!r || !rect) return ERROR;
    *rect = r->region.Box();
    return r->region.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    const RegionObject* r = FindRegion(region);
    return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    const RegionObject* r = FindRegion(region);
    return r && rect && r->region.Overlaps(*rect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const RegionObject* ra = FindRegion(a);
    const RegionObject* rb = FindRegion(b);
    return ra && rb && ra->region.SameAs(rb->region) ? TRUE : FALSE;
}

int SelectClipRgn(HDC dc, HRGN region) {
    DeviceContext* d = FindDc(dc);
    if (!d) return ERROR;
    if (!region) {
        // A null handle drops the clip region, which leaves the visible region or the bitmap as
        // the limit.
        d->SetClip(std::nullopt);
    } else {
        const RegionObject* r = FindRegion(region);
        if (!r) return ERROR;
        // The context takes a copy, so later changes to the region object do not move the clip.
        d->SetClip(r->region);
    }
    // The kind describes the clip as it now applies, cut to the visible region and the target, and
    // so can differ from the kind of the region passed in.
    return d->LogicalClip().Kind();
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = FindDc(dc);
    if (!d) return ERROR;
    const RECT r = Normalized(RECT{left, top, right, bottom});
    // A reference into the state. The new region is built as the argument of SetClip, before
    // SetClip overwrites what this refers to.
    const auto& clip = d->State().clip;
    // Without a clip region the rectangle itself becomes the clip region; otherwise the clip can
    // only shrink.
    d->SetClip(clip ? clip->Intersected(r) : Region(r));
    return d->LogicalClip().Kind();
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = FindDc(dc);
    if (!d) return ERROR;
    const RECT r = Normalized(RECT{left, top, right, bottom});
    const auto& clip = d->State().clip;
    d->SetClip((clip ? *clip : Region(kEverything)).Subtracted(r));
    return d->LogicalClip().Kind();
}

int GetClipBox(HDC dc, LPRECT rect) {
    DeviceContext* d = FindDc(dc);
    if (!d || !rect) return ERROR;
    const Region clip = d->LogicalClip();
    *rect = clip.Box();
    return clip.Kind();
}

int GetClipRgn(HDC dc, HRGN region) {
    DeviceContext* d = FindDc(dc);
    RegionObject* r = FindRegion(region);
    if (!d || !r) return -1;
    // Only a region set by the clip calls counts here, not the visible region: -1 is a bad handle,
    // 0 no clip region, 1 a copy in logical coordinates.
    if (!d->State().clip) return 0;
    r->region = *d->State().clip;
    return 1;
}
