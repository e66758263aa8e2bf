// A clean window system on a 240x320 screen in virtual time, with a window
// class whose procedure records every message and lets a test react to it.
#pragma once

#include "gdi/surface.h"
#include "gui/pump.h"
#include "support/input.h"

#include <platform/device_setup.h>
#include <platform/gdi.h>
#include <platform/gui.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class GuiTest : public ::testing::Test {
protected:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    void SetUp() override;
    void TearDown() override;

    // A window of the recording class; `brush` is the class background of
    // the painting class ("TestPaint") when not null.
    HWND Top(RECT r, DWORD style = WS_VISIBLE, HWND owner = nullptr);
    HWND Child(HWND parent, RECT r, int id = 0, DWORD style = WS_VISIBLE);

    // Dispatches everything retrievable now (not waiting for timers);
    // returns the number of messages dispatched.
    int Drain(int limit = 1000);
    // The messages of one kind recorded for a window.
    int Count(HWND hwnd, UINT message) const;
    std::vector<UINT> MessagesOf(HWND hwnd) const;
    void ClearLog() { log.clear(); }

    std::vector<Recorded> log;
    std::map<HWND, Handler> handlers;
    static GuiTest* current;

private:
    static LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Screen pixel helper: 0x00RRGGBB.
inline uint32_t Pixel(int x, int y) { return gdi::ScreenSurface().At(x, y); }
inline uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
// Fills the window's client area with a colour from inside WM_PAINT.
void PaintSolid(HWND hwnd, COLORREF color);
