// Stylus and key routing: hit testing, client coordinates, capture, focus,
// activation, disabled windows, hot keys and character translation.
#include "gui_fixture.h"

#include <platform/kernel.h>

namespace {

// Checks where queued stylus and key input ends up. Each test builds a small window tree with Top
// and Child, drains the creation messages, clears the log and then queues input. The expectations
// read the recorded messages back from the log, while return values and calls such as GetFocus or
// GetCapture show the state that is left. A window's entry in handlers lets a test act inside its
// window procedure, which is how capture is taken and released in mid-gesture.
class InputTest : public GuiTest {
protected:
    void Tap(int x, int y) { karvo_test::Tap(POINT{x, y}); }
    void Key(UINT vk) { karvo_test::Key(vk); }
    // Keeps log order across all windows, so index 0 is the earliest match whichever window got
    // it. The result is a copy, so clearing the log later does not disturb it.
    std::vector<Recorded> Of(UINT message) const {
        std::vector<Recorded> out;
        for (const Recorded& r : log) {
            if (r.message == message) out.push_back(r);
        }
        return out;
    }
};

TEST_F(InputTest, StylusGoesToTheDeepestWindowInClientCoordinates) {
    HWND top = Top({0, 20, 240, 300});
    HWND child = Child(top, {10, 10, 110, 60});
    // Child positions add up: child starts at screen (10, 30) and grandchild at (60, 30). A tap at
    // (70, 35) is therefore (10, 5) inside grandchild.
    HWND grandchild = Child(child, {50, 0, 100, 50});
    Drain();
    ClearLog();
    Tap(30, 40);    // in child: client (20, 10)
    Tap(70, 35);    // in grandchild: client (10, 5)
    Tap(200, 200);  // in top: client (200, 180)
    const auto downs = Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(downs[0].lParam, MAKELPARAM(20, 10));
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(downs[1].hwnd, grandchild);
    EXPECT_EQ(downs[1].lParam, MAKELPARAM(10, 5));
    EXPECT_EQ(downs[2].hwnd, top);
    EXPECT_EQ(downs[2].lParam, MAKELPARAM(200, 180));
    // The button is already up when this message is built, so MK_LBUTTON is gone from wParam,
    // unlike in the matching down.
    EXPECT_EQ(Of(WM_LBUTTONUP)[0].wParam, 0u);
}

TEST_F(InputTest, CaptureGetsEverythingWithSignedCoordinates) {
    HWND top = Top({0, 0, 240, 320});
    HWND child = Child(top, {100, 100, 150, 150});
    Drain();
    // Capture lasts from the down to the up, so the move and the up must reach child although both
    // lie outside it.
    handlers[child] = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN) SetCapture(h);
        if (m == WM_LBUTTONUP) ReleaseCapture();
        return std::nullopt;
    };
    ClearLog();
    gui::QueueStylus(gui::Stylus::Down, {110, 110});
    gui::QueueStylus(gui::Stylus::Move, {20, 30});
    gui::QueueStylus(gui::Stylus::Up, {5, 5});
    // Same point as the up before it, but queued after the release, so this one is hit tested
    // again.
    gui::QueueStylus(gui::Stylus::Down, {5, 5});
    Drain();
    const auto moves = Of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, child);
    // Child starts at (100, 100), so the move to (20, 30) becomes (-80, -70). GET_X_LPARAM
    // sign-extends the 16-bit half; LOWORD would give 65456 instead of -80.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -80);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), -70);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    const auto ups = Of(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].hwnd, child);
    EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), -95);
    EXPECT_EQ(Count(child, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    const auto downs = Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1].hwnd, top) << "after release the window under the point gets it";
}

TEST_F(InputTest, DisabledWindowsGetNoInput) {
    HWND top = Top({0, 0, 240, 320});
    HWND child = Child(top, {0, 0, 50, 50});
    Drain();
    EnableWindow(child, FALSE);
    ClearLog();
    Tap(10, 10);
    EXPECT_EQ(Count(child, WM_LBUTTONDOWN), 0);
    // A tap on a disabled child is swallowed; it does not fall through to the parent underneath.
    EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 0);
    EnableWindow(child, TRUE);
    Tap(10, 10);
    EXPECT_EQ(Count(child, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, TapActivatesAnotherTopLevelWindowAndFocusFollows) {
    HWND a = Top({0, 0, 120, 320});
    HWND b = Top({120, 0, 240, 320});
    Drain();
    // The window created last starts out active. The tap on a proves nothing unless b holds the
    // activation first.
    ASSERT_EQ(GetActiveWindow(), b);
    ClearLog();
    Tap(10, 10);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    ASSERT_GE(MessagesOf(b).size(), 2u);
    // The old window is told first, then the new one, and WA_CLICKACTIVE tells a tap from
    // activation by a program call.
    const auto acts = Of(WM_ACTIVATE);
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[0].hwnd, b);
    EXPECT_EQ(LOWORD(acts[0].wParam), WA_INACTIVE);
    EXPECT_EQ(acts[1].hwnd, a);
    EXPECT_EQ(LOWORD(acts[1].wParam), WA_CLICKACTIVE);
    // The activation comes before the tap itself.
    const auto seq = MessagesOf(a);
    // If the activation never arrived, find returns the end of seq and the comparison below fails,
    // so a missing message is caught as well as a late one.
    const auto act = std::find(seq.begin(), seq.end(), static_cast<UINT>(WM_ACTIVATE));
    const auto down = std::find(seq.begin(), seq.end(), static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_LT(act, down);
}

TEST_F(InputTest, KeysGoToTheFocusAndCharactersAreTranslated) {
    HWND top = Top({0, 0, 240, 320});
    HWND edit = Child(top, {0, 0, 100, 20});
    Drain();
    SetFocus(edit);
    ClearLog();
    Key('A');
    // Shift goes down before B and up after it, since translation depends on the Shift state:
    // plain A gives 'a', shifted B gives 'B'.
    gui::QueueKey(VK_SHIFT, true);
    Key('B');
    gui::QueueKey(VK_SHIFT, false);
    Key(VK_RETURN);
    Key(VK_LEFT);
    // Queued as a finished character, so it adds a WM_CHAR but no key-down or key-up.
    gui::QueueChar(u'\u00e9');
    Drain();
    std::u16string typed;
    for (const Recorded& r : Of(WM_CHAR)) {
        EXPECT_EQ(r.hwnd, edit);
        typed.push_back(static_cast<char16_t>(r.wParam));
    }
    // Return yields a carriage return. Shift and Left yield no character, so four characters come
    // from five keys and one queued character.
    EXPECT_EQ(typed, u"aB\r\u00e9");
    // A, Shift, B, Return and Left: one key-down and one key-up each.
    EXPECT_EQ(Count(edit, WM_KEYDOWN), 5);
    EXPECT_EQ(Count(edit, WM_KEYUP), 5);
    const auto ups = Of(WM_KEYUP);
    // Bit 31 of lParam is set on a release. The cast to DWORD keeps the mask test unsigned and 32
    // bits wide.
    EXPECT_NE(static_cast<DWORD>(ups[0].lParam) & 0x80000000u, 0u) << "key-up transition bit";
}

TEST_F(InputTest, FocusChangesAreAnnouncedInOrder) {
    HWND top = Top({0, 0, 240, 320});
    HWND a = Child(top, {0, 0, 10, 10});
    HWND b = Child(top, {10, 0, 20, 10});
    Drain();
    SetFocus(a);
    // Cleared after focus is on a, so the exact count of two below covers the move from a to b
    // alone.
    ClearLog();
    EXPECT_EQ(SetFocus(b), a);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, a);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(log[1].hwnd, b);
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_SETFOCUS));
    // Hiding the focus moves it to the parent; destroying it leaves none.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetFocus(), top);
    // Focus goes back to a visible child first, because the destroy case needs the focused window
    // itself to be the one destroyed.
    SetFocus(a);
    DestroyWindow(a);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, HotKeysGoToTheRegisteringWindow) {
    HWND main = Top({0, 0, 240, 320});
    HWND edit = Child(main, {0, 0, 100, 20});
    Drain();
    SetFocus(edit);
    ASSERT_TRUE(RegisterHotKey(main, VK_APP1, 0, VK_APP1));
    // The id 42 differs from the key code on purpose: wParam must carry the id, while lParam
    // carries the modifiers in its low word and the key in its high word.
    ASSERT_TRUE(RegisterHotKey(main, 42, MOD_CONTROL, 'Q'));
    ASSERT_TRUE(RegisterHotKey(main, VK_APP2, MOD_KEYUP, VK_APP2));
    // The id and the window both differ from the first registration, so the refusal rests on the
    // key and modifiers alone.
    EXPECT_FALSE(RegisterHotKey(edit, 7, 0, VK_APP1)) << "a key has one owner";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED));
    EXPECT_TRUE(RegisterHotKey(main, VK_APP1, 0, VK_APP1)) << "registering the same again is fine";
    ClearLog();

    Key(VK_APP1);
    Key('Q');  // without Ctrl: an ordinary key
    gui::QueueKey(VK_CONTROL, true);
    Key('Q');
    gui::QueueKey(VK_CONTROL, false);
    Key(VK_APP2);
    Drain();
    const auto hot = Of(WM_HOTKEY);
    // One for VK_APP1, one for Ctrl+Q, and two for VK_APP2, whose MOD_KEYUP flag reports the
    // release as well as the press.
    ASSERT_EQ(hot.size(), 4u);
    EXPECT_EQ(hot[0].hwnd, main);
    EXPECT_EQ(hot[0].wParam, static_cast<WPARAM>(VK_APP1));
    EXPECT_EQ(HIWORD(hot[0].lParam), VK_APP1);
    EXPECT_EQ(hot[1].wParam, 42u);
    EXPECT_EQ(LOWORD(hot[1].lParam), MOD_CONTROL);
    EXPECT_EQ(hot[2].wParam, static_cast<WPARAM>(VK_APP2));
    EXPECT_EQ(hot[3].wParam, static_cast<WPARAM>(VK_APP2));
    EXPECT_NE(LOWORD(hot[3].lParam) & MOD_KEYUP, 0) << "release reported for MOD_KEYUP keys";
    EXPECT_EQ(Count(edit, WM_KEYDOWN), 2) << "the plain Q and Ctrl";
    for (const Recorded& r : Of(WM_KEYDOWN)) EXPECT_NE(r.wParam, static_cast<WPARAM>(VK_APP1));

    ASSERT_TRUE(UnregisterHotKey(main, VK_APP1));
    // The first call removed the registration, so a second one has nothing to remove and fails.
    EXPECT_FALSE(UnregisterHotKey(main, VK_APP1));
    ClearLog();
    Key(VK_APP1);
    // With the registration gone the key is ordinary again and goes to the focus.
    EXPECT_EQ(Count(edit, WM_KEYDOWN), 1);
    // Ctrl+Q was still registered to main here, so registering it anew succeeds only if destroying
    // the window released it.
    DestroyWindow(main);
    EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL, 'Q')) << "a destroyed window's keys are free";
}

}  // namespace
