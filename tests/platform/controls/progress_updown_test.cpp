/*
 * Checks a progress bar's position rules and painted fill, then an up-down control tied to an edit
 * field. The up-down tests share a pair built in SetUp, with the number at 49, one below its upper
 * limit of 50. A step can come from a tap, a held button or an arrow key; the parent is asked
 * first and may refuse, and the result is written into the edit. The edit's text is therefore the
 * main thing compared.
 */
#include "controls_fixture.h"

namespace {

class ProgressTest : public ControlsTest {};

TEST_F(ProgressTest, PositionClampsStepsWrapAndFillDraws) {
    HWND p = Make(PROGRESS_CLASS, u"", 0, {10, 10, 110, 20}, 40);
    EXPECT_EQ(SendMessageW(p, PBM_SETRANGE, 0, MAKELPARAM(0, 100)), MAKELRESULT(0, 100));  // old range: the default
    // Setting the position returns the one before it, so 0 is the starting position, and the next
    // call returns this 50.
    EXPECT_EQ(SendMessageW(p, PBM_SETPOS, 50, 0), 0);
    EXPECT_EQ(SendMessageW(p, PBM_SETPOS, 150, 0), 50);
    EXPECT_EQ(SendMessageW(p, PBM_GETPOS, 0, 0), 100);
    SendMessageW(p, PBM_SETPOS, 95, 0);
    // 95 + 10 is 105, which is 5 past the upper limit, so the bar restarts at 5.
    SendMessageW(p, PBM_STEPIT, 0, 0);  // step 10 past the end starts over
    EXPECT_EQ(SendMessageW(p, PBM_GETPOS, 0, 0), 5);
    PBRANGE r{};
    // TRUE asks for the lower limit as the result, while the structure receives both.
    EXPECT_EQ(SendMessageW(p, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r)), 0);
    EXPECT_EQ(r.iHigh, 100);

    SendMessageW(p, PBM_SETPOS, 50, 0);
    Drain();
    const uint32_t bar = Rgb(GetSysColor(COLOR_HIGHLIGHT));
    const uint32_t field = Rgb(GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(10, 15), 0u);      // frame
    EXPECT_EQ(Pixel(30, 15), bar);     // filled half
    EXPECT_EQ(Pixel(100, 15), field);  // empty half
    EXPECT_EQ(Pixel(59, 15), bar);     // 98 inner pixels, 49 filled: 11..59
    EXPECT_EQ(Pixel(60, 15), field);
}

class UpDownTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The edit is created immediately before the up-down, which adopts the previous window as
        // its buddy.
        edit = Make(WC_EDIT, u"", WS_BORDER, {10, 10, 90, 34}, 50);
        ud = Make(UPDOWN_CLASS, u"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, {0, 0, 16, 24},
                  51);
        SendMessageW(ud, UDM_SETRANGE32, 1, 50);
        SendMessageW(ud, UDM_SETPOS32, 0, 49);
        notes.clear();
    }
    // Read from the window each time, since the control moves itself to its buddy and does not
    // stay where it was created.
    POINT UpHalf() const {
        RECT r;
        GetWindowRect(ud, &r);
        return POINT{(r.left + r.right) / 2, r.top + 3};
    }
    POINT DownHalf() const {
        RECT r;
        GetWindowRect(ud, &r);
        return POINT{(r.left + r.right) / 2, r.bottom - 3};
    }
    HWND edit = nullptr;
    HWND ud = nullptr;
};

TEST_F(UpDownTest, SitsAtBuddysRightAndShowsItsNumber) {
    EXPECT_EQ(SendMessageW(ud, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(edit));
    RECT e, u;
    GetWindowRect(edit, &e);
    GetWindowRect(ud, &u);
    // The pair still ends at the edit's original right edge, 90: the edit was narrowed to make
    // room.
    EXPECT_EQ(e.right, u.left);
    EXPECT_EQ(u.right, 90);
    EXPECT_EQ(Text(edit), u"49");
}

TEST_F(UpDownTest, TapsStepWithinRangeAndNotify) {
    const POINT up = UpHalf();
    Tap(up.x, up.y);
    EXPECT_EQ(Text(edit), u"50");
    const Note* d = Last(51, UDN_DELTAPOS);
    ASSERT_NE(d, nullptr);
    // The notification carries the position before the step, and the change that is proposed.
    EXPECT_EQ(d->pos, 49);
    EXPECT_EQ(d->delta, 1);
    Tap(up.x, up.y);  // at the top: stays
    EXPECT_EQ(Text(edit), u"50");
    EXPECT_EQ(SendMessageW(ud, UDM_GETPOS32, 0, 0), 50);
    const POINT down = DownHalf();
    Tap(down.x, down.y);
    EXPECT_EQ(Text(edit), u"49");
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(UpDownTest, ParentMayRefuseAStepAndHeldButtonRepeats) {
    react = [](const Note& n) -> std::optional<LRESULT> {
        // A nonzero answer to UDN_DELTAPOS cancels the step.
        return n.code == UDN_DELTAPOS ? std::optional<LRESULT>(1) : std::nullopt;
    };
    const POINT down = DownHalf();
    Tap(down.x, down.y);
    EXPECT_EQ(Text(edit), u"49");
    react = nullptr;
    Down(down.x, down.y);
    // The press steps once, then repeats come at 400, 500 and so on up to 900 ms: seven steps, 49
    // to 42. The extra 50 ms keeps the end clear of a repeat.
    Wait(400 + 100 * 5 + 50);  // first repeat after 400 ms, then every 100 ms
    Up(down.x, down.y);
    EXPECT_EQ(Text(edit), u"42");
}

TEST_F(UpDownTest, TypedBuddyTextIsReadBackAndArrowKeysStep) {
    SetWindowTextW(edit, u"7");
    // The position is taken from the edit's current text, not from the last value set. The low
    // word is the number, the high word the error flag.
    EXPECT_EQ(SendMessageW(ud, UDM_GETPOS, 0, 0), MAKELRESULT(7, 0));
    SetWindowTextW(edit, u"x");
    EXPECT_NE(HIWORD(SendMessageW(ud, UDM_GETPOS, 0, 0)), 0);  // not a number: error flag
    SetWindowTextW(edit, u"7");
    SetFocus(edit);
    Key(VK_UP);
    EXPECT_EQ(Text(edit), u"8");
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Text(edit), u"6");
}

TEST_F(UpDownTest, WrapStyleGoesRound) {
    HWND e2 = Make(WC_EDIT, u"", 0, {10, 100, 90, 124}, 52);
    HWND u2 = Make(UPDOWN_CLASS, u"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_WRAP, {100, 100, 116, 124}, 53);
    SendMessageW(u2, UDM_SETRANGE, 0, MAKELPARAM(5, 3));  // upper 5, lower 3
    SendMessageW(u2, UDM_SETPOS, 0, MAKELPARAM(5, 0));
    // The key goes straight to the up-down, since this one lacks UDS_ARROWKEYS. From the upper
    // limit 5, one step up wraps to 3.
    SendMessageW(u2, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Text(e2), u"3");
}

}  // namespace
