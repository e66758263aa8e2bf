// Window classes, creation and destruction (also from inside a window's own
// message), geometry, z-order, text and window longs.
#include "gui_fixture.h"

#include <platform/kernel.h>

namespace {

// Checks window management by calling the platform's functions and comparing their results, the
// last error and the recorded messages. Windows of the fixture's recording class write each
// message to the log, and a test can put a handler in the map to act from inside a message, which
// is how destruction in the middle of a message is provoked. Tests that need special class
// settings register a class of their own. The log also holds the messages of creation, so tests
// that count later ones clear it first.
class WindowTest : public GuiTest {};

TEST_F(WindowTest, ClassRegistrationErrors) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Once";
    ASSERT_NE(RegisterClassW(&wc), 0);
    wc.lpszClassName = u"ONCE";
    EXPECT_EQ(RegisterClassW(&wc), 0) << "names compare without case";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    // Created through a third spelling of the name, and kept alive to make the unregistration
    // below fail.
    HWND w = CreateWindowExW(0, u"once", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(UnregisterClassW(u"Once", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(w);
    // Works now that the last window of the class is gone; from here on the name is unknown.
    EXPECT_TRUE(UnregisterClassW(u"Once", nullptr));
    EXPECT_EQ(CreateWindowExW(0, u"Once", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_EQ(CreateWindowExW(0, u"Test", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr)
        << "a child needs a parent";
}

TEST_F(WindowTest, CreationSendsCreateThenSizeAndShowsAfterwards) {
    int param = 5;
    HWND w = CreateWindowExW(0, u"Test", u"Title", WS_VISIBLE, 5, 6, 70, 80, nullptr, nullptr, nullptr, &param);
    ASSERT_NE(w, nullptr);
    const auto seq = MessagesOf(w);
    // Stops the test before the indexing below if too little was recorded.
    ASSERT_GE(seq.size(), 3u);
    EXPECT_EQ(seq[0], static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(seq[1], static_cast<UINT>(WM_SIZE));
    for (const Recorded& r : log) {
        if (r.message == WM_SIZE) {
            // Width in the low word and height in the high word: 80 * 65536 + 70 = 5242950. The
            // client area equals the full size asked for, so this window has no frame.
            EXPECT_EQ(r.lParam, MAKELPARAM(70, 80));
        }
    }
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), w) << "a visible top-level window is activated";
    WCHAR text[16];
    // The returned length leaves out the terminator. A buffer of 3 therefore holds two characters,
    // "Ti", and returns 2.
    EXPECT_EQ(GetWindowTextW(w, text, 16), 5);
    EXPECT_EQ(std::u16string(text), u"Title");
    EXPECT_EQ(GetWindowTextW(w, text, 3), 2) << "truncated to the buffer";
    EXPECT_EQ(std::u16string(text), u"Ti");
}

// Returning -1 from WM_CREATE makes CreateWindowExW destroy the window and return null. Each call
// is counted through the creation parameter, which must point to an int because it is written
// without a check.
LRESULT RefusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        *static_cast<int*>(cs->lpCreateParams) += 1;
        return -1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, CreateRefusedByTheWindowGivesNoWindow) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RefusingProc;
    wc.lpszClassName = u"Refuses";
    ASSERT_NE(RegisterClassW(&wc), 0);
    int calls = 0;
    EXPECT_EQ(CreateWindowExW(0, u"Refuses", u"", WS_VISIBLE, 0, 0, 9, 9, nullptr, nullptr, nullptr, &calls), nullptr);
    EXPECT_EQ(calls, 1);
    // A class that still has windows cannot be unregistered, so success here shows that none was
    // left over.
    EXPECT_TRUE(UnregisterClassW(u"Refuses", nullptr)) << "the refused window is gone";
}

TEST_F(WindowTest, WindowDestroyedDuringItsOwnMessageIsSafe) {
    HWND top = Top({0, 0, 240, 320});
    HWND child = Child(top, {0, 0, 50, 50});
    Drain();
    // Starts as true so that the test fails if the handler never runs.
    bool stillAnswers = true;
    handlers[child] = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN) {
            // Posted while the window is still alive, so the message is already queued when its
            // target dies.
            PostMessageW(h, WM_USER, 0, 0);
            DestroyWindow(h);
            DestroyWindow(h);  // again, from the same message
            // The later calls are reached only if the earlier ones already treat the handle as
            // dead, and any one that still answers makes the result true.
            stillAnswers = IsWindow(h) || GetWindowLongW(h, GWL_STYLE) != 0 || SendMessageW(h, WM_USER, 0, 0) != 0;
            // Capture, focus and invalidation on the dead handle must do nothing. GetCapture is
            // checked below to make sure the capture did not stick.
            SetCapture(h);
            SetFocus(h);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        return std::nullopt;
    };
    // The point lies in the child's 50x50 area, so the down goes to the child. By the time of the
    // up the child is gone.
    karvo_test::QueueTap({10, 10});
    Drain();
    EXPECT_FALSE(stillAnswers);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetCapture(), nullptr);
    // Once, although DestroyWindow was called twice.
    EXPECT_EQ(Count(child, WM_DESTROY), 1);
    EXPECT_EQ(Count(child, WM_USER), 0) << "posted to a window that is gone: dropped";
    EXPECT_EQ(Count(top, WM_LBUTTONUP), 1) << "the release falls to the window now under the point";

    // The slot is reused, but the old handle stays dead.
    HWND again = Child(top, {0, 0, 5, 5});
    EXPECT_NE(again, child);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, DestroyTellsParentThenChildrenAndTakesOwnedWindows) {
    HWND top = Top({0, 0, 240, 320});
    HWND c1 = Child(top, {0, 0, 10, 10});
    HWND c2 = Child(c1, {0, 0, 5, 5});
    HWND owned = Top({0, 0, 20, 20}, WS_VISIBLE, c1);
    EXPECT_EQ(GetParent(owned), top) << "the owner is the top-level window";
    // The timer and the focus are set on the innermost child so that the end of the test can show
    // both are released with it. The log is cleared afterwards, leaving only messages of the
    // destruction.
    SetTimer(c2, 1, 10, nullptr);
    SetFocus(c2);
    ClearLog();
    handlers[c1] = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Re-enters the destruction of the parent while it is under way. The inner call must add
        // no second round of messages to the list below.
        if (m == WM_DESTROY) DestroyWindow(top);  // destroying the parent again from inside
        return std::nullopt;
    };
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> destroys;
    for (const Recorded& r : log) {
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) destroys.emplace_back(r.hwnd, r.message);
    }
    // The owned window goes first and completely. Then WM_DESTROY runs from the parent down and
    // WM_NCDESTROY from the innermost child up, so a parent's last message comes after those of
    // its children.
    const std::vector<std::pair<HWND, UINT>> want{{owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY},
                                                  {c1, WM_DESTROY},    {c2, WM_DESTROY},      {c2, WM_NCDESTROY},
                                                  {c1, WM_NCDESTROY},  {top, WM_NCDESTROY}};
    EXPECT_EQ(destroys, want);
    for (HWND h : {top, c1, c2, owned}) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_FALSE(KillTimer(c2, 1)) << "timers die with their window";
}

TEST_F(WindowTest, GeometryAndZOrder) {
    HWND top = Top({0, 26, 240, 294});
    HWND c = Child(top, {10, 20, 110, 70}, 1004);
    RECT r;
    GetWindowRect(c, &r);
    // The child's rectangle is relative to its parent's client area, which starts at (0, 26): 20 +
    // 26 = 46 and 70 + 26 = 96.
    EXPECT_EQ(r, (RECT{10, 46, 110, 96}));
    POINT p{5, 5};
    ScreenToClient(c, &p);
    // The child starts at (10, 46) on screen, so (5, 5) becomes (5 - 10, 5 - 46). Points outside
    // the window give negative values and are not clamped.
    EXPECT_EQ(p, (POINT{-5, -41}));
    EXPECT_EQ(GetDlgItem(top, 1004), c);
    EXPECT_EQ(GetDlgCtrlID(c), 1004);
    EXPECT_EQ(GetWindowLongW(c, GWL_ID), 1004);

    ClearLog();
    // The flags make the call ignore the zero size and the null insert-after window, so this is a
    // pure move and no WM_SIZE may follow.
    SetWindowPos(c, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Count(c, WM_SIZE), 0);
    EXPECT_EQ(Count(c, WM_MOVE), 1);
    MoveWindow(c, 30, 30, 50, 60, TRUE);
    ASSERT_EQ(Count(c, WM_SIZE), 1);
    for (const Recorded& x : log) {
        if (x.message == WM_SIZE) {
            EXPECT_EQ(x.lParam, MAKELPARAM(50, 60));
        }
    }

    // Covers the parent's whole client area (294 - 26 = 268), so it overlaps the first child and
    // hit tests show which of them is in front.
    HWND d = Child(top, {0, 0, 240, 268});
    EXPECT_EQ(GetWindow(top, GW_CHILD), c) << "later children go behind";
    // Screen (40, 60) is (40, 34) in the parent, inside the first child, which now spans (30, 30)
    // to (80, 90).
    EXPECT_EQ(WindowFromPoint(POINT{40, 60}), c);
    SetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), d);
    EXPECT_EQ(WindowFromPoint(POINT{40, 60}), d);
    ShowWindow(d, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{40, 60}), c) << "hidden windows are not hit";
    EXPECT_EQ(FindWindowW(u"TEST", u"top"), top);
    EXPECT_EQ(FindWindowW(nullptr, u"nope"), nullptr);
}

// Topmost windows stay in front of all others, whatever is raised after
// them: activating, raising with SetWindowPos, and creating a window.
TEST_F(WindowTest, TopmostWindowsStayInFrontWhateverIsRaised) {
    HWND main = Top({0, 26, 240, 294});
    HWND panel = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"Test", u"panel", WS_POPUP | WS_VISIBLE, 0, 134,
                                 240, 160, nullptr, nullptr, nullptr, nullptr);
    // This point lies inside all three windows used here (main, panel and dialog), so the one that
    // is hit is the one in front.
    const POINT onPanel{120, 200};
    EXPECT_EQ(WindowFromPoint(onPanel), panel);
    for (int round = 0; round < 3; ++round) {
        HWND dialog = Top({0, 100, 240, 250}, WS_VISIBLE | WS_POPUP, main);
        EXPECT_EQ(WindowFromPoint(onPanel), panel) << "a new window goes behind the topmost one, round " << round;
        SetActiveWindow(dialog);
        EXPECT_EQ(WindowFromPoint(onPanel), panel) << "activating does not raise above it";
        SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(WindowFromPoint(onPanel), panel) << "nor does HWND_TOP";
        ShowWindow(panel, SW_HIDE);
        // Hiding the panel shows that the dialog really is next at this point, so the earlier hits
        // on the panel came from the z-order.
        EXPECT_EQ(WindowFromPoint(onPanel), dialog);
        ShowWindow(panel, SW_SHOWNOACTIVATE);
        EXPECT_EQ(WindowFromPoint(onPanel), panel) << "shown again without activation, still in front";
        DestroyWindow(dialog);
    }
    // A window made topmost joins them; one made not topmost leaves.
    SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Joining the topmost windows also puts it in front of the panel, which was there already.
    EXPECT_EQ(WindowFromPoint(onPanel), main);
    SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Activation raises it only among the ordinary windows again, so the panel wins the hit.
    SetActiveWindow(main);
    EXPECT_EQ(WindowFromPoint(onPanel), panel);
}

TEST_F(WindowTest, WindowLongsAndExtraBytes) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    // Room for a long at offset 4 (bytes 4 to 7) and also for a 64-bit pointer there (bytes 4 to
    // 11), which ends exactly at the limit.
    wc.cbWndExtra = 12;
    wc.lpszClassName = u"Extra";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND w = CreateWindowExW(0, u"Extra", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Returns the earlier value; the extra bytes start out as zero.
    EXPECT_EQ(SetWindowLongW(w, 4, 77), 0);
    EXPECT_EQ(GetWindowLongW(w, 4), 77);
    int object = 0;
    SetWindowLongPtrW(w, 4, reinterpret_cast<LONG_PTR>(&object));
    EXPECT_EQ(GetWindowLongPtrW(w, 4), reinterpret_cast<LONG_PTR>(&object));
    // Zero is also a legitimate stored value, so only the last error tells a failure apart, and it
    // has to be cleared first.
    SetLastError(0);
    // Offset 12 is the first one past the 12 extra bytes.
    EXPECT_EQ(GetWindowLongW(w, 12), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetWindowLongPtrW(w, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&object));
    EXPECT_EQ(GetWindowLongPtrW(w, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&object));
    // The window takes its procedure from the class it was created with.
    EXPECT_EQ(GetWindowLongPtrW(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    EXPECT_EQ(GetWindowLongW(nullptr, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
