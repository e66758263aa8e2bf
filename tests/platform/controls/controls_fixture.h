// A clean window system on a 240x320 screen in virtual time with the control
// classes registered, a parent window that records the WM_COMMAND and
// WM_NOTIFY it receives, and input fed through the host's queue.
#pragma once

#include "gdi/surface.h"
#include "gui/pump.h"

#include <platform/controls.h>
#include <platform/device_setup.h>
#include <platform/gdi.h>
#include <platform/gui.h>
#include <platform/kernel.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Note {
    UINT message = 0;  // WM_COMMAND or WM_NOTIFY
    int id = 0;
    UINT code = 0;
    HWND from = nullptr;
    // Copied from the notification's structure where it has one.
    int item = -1;
    UINT newState = 0, oldState = 0, changed = 0;
    int pos = 0, delta = 0;
    std::u16string text;
    bool hasText = false;
    SYSTEMTIME time{};
};

class ControlsTest : public ::testing::Test {
protected:
    using Reaction = std::function<std::optional<LRESULT>(const Note&)>;

    void SetUp() override;
    void TearDown() override;

    HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, RECT r, int id, DWORD exStyle = 0);
    // Dispatches everything pending (translating keys to characters).
    void Drain();
    void Tap(int x, int y);
    void Down(int x, int y);
    void Move(int x, int y);
    void Up(int x, int y);
    void Key(UINT vk);
    void Type(std::u16string_view text);
    void Wait(int ms);
    // The centre of a control (or a point in it) in screen pixels.
    POINT Center(HWND h) const;
    void TapCenter(HWND h) {
        const POINT p = Center(h);
        Tap(p.x, p.y);
    }
    std::u16string Text(HWND h) const;

    std::vector<UINT> Codes(int id) const;  // every code recorded for a control, in order
    int CountOf(int id, UINT code) const;
    const Note* Last(int id, UINT code) const;

    HWND parent = nullptr;
    std::vector<Note> notes;
    Reaction react;  // may answer a notification
    static ControlsTest* current;

private:
    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

inline uint32_t Pixel(int x, int y) { return gdi::ScreenSurface().At(x, y); }
inline uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
