// Device contexts: where drawing goes (the screen or a bitmap), the clip,
// the selected objects and the drawing state.
#pragma once

#include <platform/gdi.h>

#include "gdi/region.h"
#include "gdi/surface.h"

#include <optional>
#include <vector>

namespace gdi {

class FontInstance;

struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF bk_color = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    UINT text_align = TA_TOP | TA_LEFT;
    POINT position{0, 0};
    // Logical coordinates; none means no clip region.
    std::optional<Region> clip;
};

class DeviceContext {
public:
    // A context on the screen.
    DeviceContext(POINT origin, std::vector<RECT> visible);
    // A memory context with the default bitmap.
    DeviceContext();
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool IsMemory() const { return memory_; }
    bool IsScreen() const { return !memory_; }
    Surface& Target() const;
    // Where logical (0,0) lies in the target's pixels.
    POINT Origin() const { return origin_; }
    void SetScreenRegion(POINT origin, std::vector<RECT> visible);

    // The clip in target pixels: the visible region (the bitmap, for a memory
    // context), the clip region and the target's bounds together.
    const std::vector<RECT>& DeviceClip() const;
    // The same in logical coordinates, as a region.
    Region LogicalClip() const;
    // Everything the context could draw on, in logical coordinates.
    Region LogicalVisible() const;
    void SetClip(std::optional<Region> clip);

    DcState& State() { return state_; }
    const DcState& State() const { return state_; }
    // Swaps the selected object of its kind; returns the previous one or
    // null when `object` cannot be selected here.
    HGDIOBJ Select(HGDIOBJ object);
    // The selected font's instance; null only on a machine without fonts.
    const FontInstance* Font() const;

    int Save();
    bool Restore(int saved);
    // Pen pattern position along the current line chain.
    int dash_phase = 0;

private:
    void Hold(HGDIOBJ object);
    void Release(HGDIOBJ object);
    void InvalidateClip() { clip_valid_ = false; }

    bool memory_;
    POINT origin_{0, 0};
    Region visible_;
    DcState state_;
    std::vector<DcState> saved_;
    mutable std::vector<RECT> device_clip_;
    mutable bool clip_valid_ = false;
    mutable int clip_width_ = -1;
    mutable int clip_height_ = -1;
};

// The context behind a handle, or null for anything else.
DeviceContext* FindDc(HDC dc);
// The same for a drawing call: a handle that is not a context also sets the
// last error to ERROR_INVALID_HANDLE.
DeviceContext* DcOrError(HDC dc);

}  // namespace gdi
