// A clean window system and shell on a 240x320 screen in virtual time, with
// the program's dialog resources registered. Modal dialogs under test wait
// through a scripted backend: each time the pump would wait, the next step
// of the script runs (input, a check, or closing the dialog), so a test lays
// out the user's actions before it makes the blocking call.
#pragma once

#include "gdi/surface.h"
#include "gui/pump.h"
#include "support/scripted_backend.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A loop still waiting after the script ends closes the dialog in front too.
class StepBackend : public karvo_test::ScriptedBackend {
protected:
    void OnStuck() override;
};

class DialogTest : public ::testing::Test {
public:
    // The dialog in front (class "#32770"), or null.
    static HWND FrontDialog();

protected:
    void SetUp() override;
    void TearDown() override;

    void Then(std::function<void()> step) { backend_.Then(std::move(step)); }
    void ThenTap(int x, int y);
    void ThenKey(UINT vk);
    void ThenType(std::u16string_view text);
    // Taps the centre of a control of the dialog in front.
    void ThenTapItem(int id);

    static RECT ScreenRectOf(HWND hwnd);
    static std::u16string TextOf(HWND hwnd);
    // A top-level window filled with `colour`, counting its WM_PAINT messages.
    HWND MainWindow(COLORREF colour);
    int mainPaints = 0;
    COLORREF mainColour = 0;

    // Switches to a screen of this size (high resolution at 480 and more).
    static void Screen(int width, int height);

private:
    static LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static DialogTest* current_;
    StepBackend backend_;
};

inline uint32_t PixelAt(int x, int y) { return gdi::ScreenSurface().At(x, y); }
inline uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
