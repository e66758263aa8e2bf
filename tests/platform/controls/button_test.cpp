/*
 * Drives button controls through stylus taps, keys and messages and checks what they report, store
 * and paint. Each test makes its buttons as children of the fixture's parent window, whose
 * procedure records notifications in `notes`; counts are looked up there by control id and code.
 * State is read back through button messages, the JSON dump or screen pixels. Tests that look at
 * pixels drain the message queue first, so that pending painting is done.
 */
#include "controls_fixture.h"

#include "host/state_dump_json.h"

namespace {

class ButtonTest : public ControlsTest {};

TEST_F(ButtonTest, TapOnPushButtonClicksOnceAndDragOffCancels) {
    HWND b = Make(WC_BUTTON, u"Go", BS_PUSHBUTTON, {10, 10, 90, 40}, 7);
    TapCenter(b);
    EXPECT_EQ(CountOf(7, BN_CLICKED), 1);
    EXPECT_EQ(GetFocus(), b);

    // The point is the centre of the 10..90 by 10..40 button. Sliding off clears the pushed look,
    // and releasing outside gives no click, so the count stays at the 1 from the first tap.
    // Capture must be given up all the same.
    Down(50, 25);
    EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Move(150, 150);
    EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Up(150, 150);
    EXPECT_EQ(CountOf(7, BN_CLICKED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, SpaceKeyClicksFocusedButton) {
    HWND b = Make(WC_BUTTON, u"Go", BS_DEFPUSHBUTTON, {10, 10, 90, 40}, 7);
    SetFocus(b);
    Key(VK_SPACE);
    EXPECT_EQ(CountOf(7, BN_CLICKED), 1);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, AutomaticBoxesCycleTheirStates) {
    struct Case {
        DWORD style;
        std::vector<int> states;  // after each tap
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED}},  // the parent decides
    };
    for (const Case& c : cases) {
        HWND b = Make(WC_BUTTON, u"Box", c.style, {10, 10, 200, 30}, 9);
        // Each case reuses id 9, so clicks left from the case before would be added to this one's
        // count.
        notes.clear();
        for (size_t i = 0; i < c.states.size(); ++i) {
            TapCenter(b);
            EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), c.states[i]) << "style " << c.style << " tap " << i;
        }
        // Each tap notifies even when the state stays put: the BS_CHECKBOX case expects two clicks
        // with no change of check.
        EXPECT_EQ(CountOf(9, BN_CLICKED), static_cast<int>(c.states.size()));
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, SetCheckKeepsStatesTheTypeCanShow) {
    HWND two = Make(WC_BUTTON, u"a", BS_AUTOCHECKBOX, {0, 0, 100, 20}, 1);
    HWND three = Make(WC_BUTTON, u"b", BS_AUTO3STATE, {0, 30, 100, 50}, 2);
    SendMessageW(two, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageW(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    // A two-state box has no indeterminate look, so the value is stored as checked instead of
    // being refused.
    EXPECT_EQ(SendMessageW(two, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_TRUE(notes.empty());  // setting by message notifies nobody
}

TEST_F(ButtonTest, DumpCarriesTheCheckState) {
    HWND b = Make(WC_BUTTON, u"Hidden", BS_AUTO3STATE, {0, 0, 100, 20}, 3);
    SendMessageW(b, BM_SETCHECK, BST_INDETERMINATE, 0);
    const std::string dump = host::StateDumpJson();
    // The match covers the whole run of fields, so their order and spacing matter as well as the
    // values. The final 2 is BST_INDETERMINATE.
    EXPECT_NE(
        dump.find(
            R"("class": "BUTTON", "id": 3, "text": "Hidden", "rect": [0, 0, 100, 20], "visible": true, "enabled": true, "focused": false, "checked": 2)"),
        std::string::npos)
        << dump;
}

TEST_F(ButtonTest, GroupBoxStaysBehindTheControlsItHolds) {
    Make(WC_BUTTON, u"Group", BS_GROUPBOX, {0, 0, 200, 100}, 1);
    HWND radio = Make(WC_BUTTON, u"In", BS_AUTORADIOBUTTON, {10, 20, 100, 40}, 2);
    Drain();
    // The point lies inside both rectangles, so the hit test has to pass over the group box to
    // find the radio button.
    EXPECT_EQ(WindowFromPoint(POINT{20, 30}), radio);
    Tap(20, 30);
    EXPECT_EQ(SendMessageW(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Wherever a group box stands in the z-order it stays there, clips none of
// its siblings and lets taps through to them or to its parent.
TEST_F(ButtonTest, GroupBoxNeitherClipsItsSiblingsNorCatchesTaps) {
    HWND group = Make(WC_BUTTON, u"Group", BS_GROUPBOX, {0, 0, 200, 100}, 1);
    HWND push = Make(WC_BUTTON, u"Push", BS_PUSHBUTTON, {10, 20, 100, 40}, 2);
    // Checked before Drain, so hit testing may not depend on a first paint having rearranged
    // anything.
    EXPECT_EQ(WindowFromPoint(POINT{12, 22}), push);  // before anything has painted
    EXPECT_EQ(WindowFromPoint(POINT{150, 60}), parent);
    Drain();
    // The group box is still the first child, which is the top of the z-order; the button below it
    // must show and take taps without being moved up.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), group);
    EXPECT_EQ(GetWindow(group, GW_HWNDNEXT), push);
    EXPECT_EQ(Pixel(12, 22), Rgb(GetSysColor(COLOR_BTNFACE)));
    // The rectangle's bottom, 100, is exclusive, so the last row of the frame is 99.
    EXPECT_EQ(Pixel(150, 99), Rgb(GetSysColor(COLOR_WINDOWFRAME)));  // the frame's bottom edge
    EXPECT_EQ(Pixel(150, 60), Rgb(GetSysColor(COLOR_WINDOW)));

    // A sibling made after the box has painted shows and takes taps too.
    HWND late = Make(WC_BUTTON, u"Late", BS_PUSHBUTTON, {110, 50, 190, 80}, 3);
    Drain();
    EXPECT_EQ(GetWindow(parent, GW_CHILD), group);
    EXPECT_EQ(Pixel(112, 52), Rgb(GetSysColor(COLOR_BTNFACE)));
    Tap(112, 52);
    EXPECT_EQ(CountOf(3, BN_CLICKED), 1);
    EXPECT_EQ(GetFocus(), late);
    // This point is inside the group box but below the late button, which ends at 80. The tap
    // reaches neither, so the focus stays and the box reports no click.
    Tap(150, 90);
    EXPECT_EQ(GetFocus(), late);
    EXPECT_EQ(CountOf(1, BN_CLICKED), 0);
    EXPECT_EQ(Pixel(112, 52), Rgb(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(ButtonTest, AutoRadioUnchecksOnlyItsGroup) {
    HWND a = Make(WC_BUTTON, u"A", BS_AUTORADIOBUTTON | WS_GROUP, {0, 0, 100, 20}, 1);
    HWND b = Make(WC_BUTTON, u"B", BS_AUTORADIOBUTTON, {0, 30, 100, 50}, 2);
    // WS_GROUP starts a new group here, which leaves A and B as one group and C alone in the next.
    HWND c = Make(WC_BUTTON, u"C", BS_AUTORADIOBUTTON | WS_GROUP, {0, 60, 100, 80}, 3);
    // Checking by message lets A and C both start checked, so the tap on B shows which of them it
    // clears.
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(c, BM_SETCHECK, BST_CHECKED, 0);
    TapCenter(b);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(CountOf(2, BN_CLICKED), 1);
}

TEST_F(ButtonTest, DisabledButtonIgnoresTheStylus) {
    HWND b = Make(WC_BUTTON, u"Go", BS_PUSHBUTTON | WS_DISABLED, {10, 10, 90, 40}, 7);
    TapCenter(b);
    // A click sent by message must be ignored too, not only one made with the stylus.
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(CountOf(7, BN_CLICKED), 0);
}

TEST_F(ButtonTest, ParentMayDestroyTheButtonInItsClick) {
    HWND b = Make(WC_BUTTON, u"Close", BS_AUTOCHECKBOX, {10, 10, 90, 40}, 7);
    // Runs inside the parent's handling of the click, so the button's window is gone while its own
    // tap handling is still under way. Capture must not stay with the destroyed window.
    react = [&](const Note& n) -> std::optional<LRESULT> {
        if (n.code == BN_CLICKED) DestroyWindow(n.from);
        return std::nullopt;
    };
    TapCenter(b);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentToDraw) {
    int drawn = 0;
    UINT lastState = 0;
    WNDPROC base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWL_WNDPROC));
    // A lambda used as a window procedure cannot capture, so it reaches the old procedure and the
    // counters through statics. The two pointers refer to locals and have meaning only while this
    // test body runs.
    static WNDPROC s_base;
    static int* s_drawn;
    static UINT* s_state;
    s_base = base;
    s_drawn = &drawn;
    s_state = &lastState;
    SetWindowLongPtrW(parent, GWL_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                          if (m == WM_DRAWITEM) {
                              const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
                              if (di->CtlType == ODT_BUTTON && di->CtlID == 5) {
                                  ++*s_drawn;
                                  *s_state = di->itemState;
                                  FillRect(di->hDC, &di->rcItem, GetStockObject(BLACK_BRUSH));
                              }
                              return TRUE;
                          }
                          // Everything but WM_DRAWITEM goes on to the fixture's procedure; without
                          // that the click would not be recorded in `notes`.
                          return CallWindowProcW(s_base, h, m, w, l);
                      }));
    Make(WC_BUTTON, u"", BS_OWNERDRAW, {20, 20, 60, 60}, 5);
    Drain();
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(Pixel(40, 40), 0u);
    // `lastState` holds the state of the latest draw request, so the button must have asked for a
    // redraw after the press, and again after the release, for these checks to pass.
    Down(40, 40);
    EXPECT_TRUE(lastState & ODS_SELECTED);
    Up(40, 40);
    EXPECT_FALSE(lastState & ODS_SELECTED);
    EXPECT_EQ(CountOf(5, BN_CLICKED), 1);
}

TEST_F(ButtonTest, CheckBoxDrawsItsMarkOnAWhiteField) {
    HWND b = Make(WC_BUTTON, u"Tick", BS_AUTOCHECKBOX, {10, 10, 120, 30}, 4);
    Drain();
    // The box sits at the left, vertically centred; its frame is black, its field white.
    EXPECT_EQ(Pixel(10, 20), 0u);
    // Counts pure black pixels in the 9 by 10 area from (12, 15) to (20, 24), which leaves the
    // box's frame out.
    auto blackInside = [] {
        int n = 0;
        for (int y = 15; y < 25; ++y)
            for (int x = 12; x < 21; ++x) n += Pixel(x, y) == 0;
        return n;
    };
    EXPECT_EQ(blackInside(), 0);
    TapCenter(b);
    Drain();
    // Asks for more than 8 of the 90 pixels, so the exact shape of the mark is left open.
    EXPECT_GT(blackInside(), 8);
}

}  // namespace
