/*
 * Wraps the list's scroll bar window: Create makes it hidden and without size, Place gives it its
 * position, and Update sets the range and decides whether it shows.
 */
#include "pane/pane_scroll_bar.h"

bool PaneScrollBar_c::Create(HWND pane, int id) {
    window_ = CreateWindowExW(0, u"SCROLLBAR", u"", WS_CHILD | SBS_VERT, 0, 0, 0, 0, pane,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    return window_ != nullptr;
}

void PaneScrollBar_c::Place(const RECT& list, int width) {
    if (!window_) return;
    MoveWindow(window_, list.right - width, list.top, width, list.bottom - list.top - 1, TRUE);
}

void PaneScrollBar_c::Update(int32_t count, int32_t capacity, int32_t top) {
    if (!window_) return;
    if (capacity >= count) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // nMax is inclusive, and the page shortens the travel: 100 entries with a page of 20 give a
    // range of 0 to 99 and a highest position of 80.
    info.nMax = count - 1;
    info.nPage = static_cast<UINT>(capacity);
    info.nPos = top;
    SendMessageW(window_, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
    ShowWindow(window_, SW_SHOW);
}
