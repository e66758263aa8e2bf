// What every control shares: per-window state kept in the window's extra
// bytes, class registration, notifications to the parent, its font and the
// colours its parent asks for.
#pragma once

#include <platform/controls.h>
#include <platform/gdi.h>
#include <platform/gui.h>

#include <memory>
#include <string>

namespace controls {

// Window extra bytes every control class reserves: one state pointer.
constexpr int kStateBytes = sizeof(LONG_PTR);

template <class State>
State* StateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}

// Hands the state to the window; freed by DetachState in WM_DESTROY.
template <class State>
State* AttachState(HWND hwnd, std::unique_ptr<State> state) {
    State* raw = state.release();
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(raw));
    return raw;
}

template <class State>
void DetachState(HWND hwnd) {
    std::unique_ptr<State> owned(StateOf<State>(hwnd));
    SetWindowLongPtrW(hwnd, 0, 0);
}

// Registers a control class unless it is registered already.
void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style = CS_DBLCLKS | CS_GLOBALCLASS);

// WM_COMMAND (id, code, hwnd) to the parent. Returns false when the control
// did not survive it, so the caller touches nothing more of it.
bool NotifyCommand(HWND control, int code);
// WM_NOTIFY to the parent with the header filled in; `alive` (optional) tells
// whether the control still exists afterwards.
LRESULT NotifyParent(HWND control, NMHDR& header, UINT code, bool* alive = nullptr);

int ControlId(HWND control);
// The screen's size factor: 2 on a high-resolution screen, else 1.
int Scale();

// A control's font: the one WM_SETFONT gave, else the system font.
class FontSlot {
public:
    HFONT Get() const { return font_ ? font_ : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }
    HFONT Raw() const { return font_; }
    void Set(HFONT font) { font_ = font; }

private:
    HFONT font_ = nullptr;
};

// The brush the parent chooses for the control (WM_CTLCOLOR*), having set up
// the DC's text and background colours; the window colour when it does not.
HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlColorMessage);

// Text as the control keeps it.
std::u16string WindowText(HWND hwnd);
// Text from an LPARAM that may be null.
std::u16string TextArg(LPARAM lParam);
// Copies `text` into a caller's buffer of `size` units; returns the units copied.
int CopyOut(const std::u16string& text, LPWSTR out, int size);

}  // namespace controls
