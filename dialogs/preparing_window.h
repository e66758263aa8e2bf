// The small window shown while a copy counts a large selection.
#pragma once

#include <platform/types.h>

class PreparingWindow_c {
public:
    PreparingWindow_c() = default;
    ~PreparingWindow_c() { Hide(); }
    PreparingWindow_c(const PreparingWindow_c&) = delete;
    PreparingWindow_c& operator=(const PreparingWindow_c&) = delete;

    // Opens the window and paints it at once (the count goes on without
    // pumping messages).
    void Show(HWND owner);
    void Hide();
    HWND Window() const { return dialog_; }

private:
    HWND dialog_ = nullptr;
};
