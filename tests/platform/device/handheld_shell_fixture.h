// A clean window system and shell on a 240x320 screen in virtual time. The
// modal loops under test (dialogs, menus, sheets, tap-and-hold) wait through
// a scripted backend: each time the pump would wait, the next step of the
// script runs (input, time passing or a check), so a test lays out the
// user's actions before it makes the blocking call.
#pragma once

#include "gdi/surface.h"
#include "gui/pump.h"
#include "support/scripted_backend.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

using ScriptBackend = karvo_test::ScriptedBackend;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Script steps, run in order while a modal loop waits.
    void Then(std::function<void()> step) { backend_.Then(std::move(step)); }
    void ThenTap(int x, int y);
    void ThenKey(UINT vk);
    void ThenWait(uint64_t ms);

    // Immediate input, dispatched at once.
    void Tap(int x, int y);
    void Key(UINT vk);
    int Drain();

    // A top-level window of the recording class; `handler` may answer.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
    HWND Top(RECT r, Handler handler = nullptr);
    std::vector<Seen> Of(UINT message, HWND hwnd = nullptr) const;

    // The rectangle of a window in screen pixels.
    static RECT ScreenRectOf(HWND hwnd);
    // The first visible top-level window of a class, or null.
    static HWND FindShown(LPCWSTR className);

    std::vector<Seen> log;
    std::map<HWND, Handler> handlers;
    static ShellTest* current;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    ScriptBackend backend_;
};

inline uint32_t PixelAt(int x, int y) { return gdi::ScreenSurface().At(x, y); }
inline uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
