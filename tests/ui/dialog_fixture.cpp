/*
 * Builds and takes down the simulated screen, shell and window class that the dialog tests run on,
 * and supplies their input and measuring helpers. SetUp resets the shared state, then installs the
 * scripted backend; the Then functions queue steps there, which run while a blocking dialog call
 * waits. MainProc is a static window procedure, so it reaches the running test through current_,
 * which is set from SetUp to TearDown.
 */
#include "dialog_fixture.h"

#include "device/launcher.h"
#include "device/shell_layout.h"
#include "resources/program_resources.h"
#include "settings/settings_vars.h"
#include "support/control_text.h"
#include "ui/dialog_frame.h"

DialogTest* DialogTest::current_ = nullptr;

void StepBackend::OnStuck() {
    // 99 is none of the button results the tests expect, so a dialog closed here fails the result
    // check instead of hanging the test.
    if (HWND d = DialogTest::FrontDialog()) EndDialog(d, 99);
}

void DialogTest::SetUp() {
    gui::ResetForTests();
    platform::UseVirtualTime(true, 1000);
    gdi::ResizeScreen(240, 320);
    device::ResetShellForTests();
    device::SetLaunchRecording(true);
    device::TakeLaunchRequests();
    current_ = this;
    gui::SetBackend(&backend_);
    SHInitExtraControls();
    RegisterDialogResources();
    DeleteDialogFonts();
    SetDialogHost({});
    config::fullscreen = false;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DialogTest::MainProc;
    wc.lpszClassName = u"DialogTestMain";
    ASSERT_NE(RegisterClassW(&wc), 0);
}

void DialogTest::TearDown() {
    // A step still queued means the dialog closed, or never opened, before the script had run out.
    EXPECT_TRUE(backend_.steps.empty()) << "script steps left over: " << backend_.steps.size();
    SetDialogHost({});
    DeleteDialogFonts();
    config::fullscreen = false;
    gui::ResetForTests();
    gui::SetBackend(nullptr);
    device::ResetShellForTests();
    device::SetLaunchRecording(false);
    current_ = nullptr;
    platform::UseVirtualTime(false);
}

void DialogTest::Screen(int width, int height) {
    gdi::ResizeScreen(width, height);
    device::ResetShellForTests();
}

void DialogTest::ThenTap(int x, int y) { backend_.ThenTap(POINT{x, y}); }
void DialogTest::ThenKey(UINT vk) { backend_.ThenKey(vk); }
void DialogTest::ThenType(std::u16string_view text) { backend_.ThenType(text); }

void DialogTest::ThenTapItem(int id) {
    // The control is looked up when the step runs: the dialog does not exist yet while the test is
    // still queueing.
    Then([id] {
        HWND item = GetDlgItem(FrontDialog(), id);
        ASSERT_NE(item, nullptr) << "no control " << id;
        karvo_test::QueueTap(karvo_test::CentreOf(item));
    });
}

HWND DialogTest::FrontDialog() {
    HWND h = FindWindowW(u"#32770", nullptr);
    return h && IsWindowVisible(h) ? h : nullptr;
}

RECT DialogTest::ScreenRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

std::u16string DialogTest::TextOf(HWND hwnd) { return karvo_test::WindowText(hwnd); }

HWND DialogTest::MainWindow(COLORREF colour) {
    mainColour = colour;
    return CreateWindowExW(0, u"DialogTestMain", u"Main", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr,
                           nullptr);
}

LRESULT DialogTest::MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT && current_) {
        ++current_->mainPaints;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(current_->mainColour);
        RECT r{};
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Reports the background as erased, because WM_PAINT fills the whole client area.
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
