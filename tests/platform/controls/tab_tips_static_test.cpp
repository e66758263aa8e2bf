/*
 * Creates tab controls, tool tips and static labels, works them with simulated stylus and key
 * input, and checks what they notify, where they lie and what they paint. The three fixtures build
 * on ControlsTest: a control is made with a number such as 70 or 91, input is sent at points on
 * the screen, and the notifications are then looked up by that number through Codes and CountOf.
 * Where a test has to answer for the owner it sets react or puts its own window procedure in front
 * of the parent's.
 */
#include "controls_fixture.h"

#include "host/state_dump_json.h"

namespace {

class TabTest : public ControlsTest {
protected:
    HWND MakeTabs(DWORD style) {
        // The rectangle is left, top, right, bottom: 240 wide, 200 high, with its lower edge at
        // 300.
        HWND t = Make(WC_TABCONTROL, u"", style, {0, 100, 240, 300}, 70);
        for (auto text : {u"Style", u"Panes", u"View"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPWSTR>(text);
            // The current item count is the insertion index, so the tabs are appended as 0, 1 and
            // 2 in the order of the list.
            SendMessageW(t, TCM_INSERTITEMW, SendMessageW(t, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
        }
        return t;
    }
    // TCM_GETITEMRECT answers in the control's client coordinates; the centre is converted because
    // the result goes straight to Tap, which takes the same point on the screen.
    POINT TabCenter(HWND t, int i) {
        RECT r{};
        SendMessageW(t, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(t, &p);
        return p;
    }
};

TEST_F(TabTest, TabsAtTheBottomChangeByTapAndKeys) {
    HWND t = MakeTabs(TCS_BOTTOM);
    EXPECT_EQ(SendMessageW(t, TCM_GETCURSEL, 0, 0), 0);
    const POINT second = TabCenter(t, 1);
    EXPECT_GT(second.y, 270);  // in the bottom row
    Tap(second.x, second.y);
    EXPECT_EQ(SendMessageW(t, TCM_GETCURSEL, 0, 0), 1);
    // The owner is asked first, told of the change second and of the click last. The list is
    // compared in full, so it has to be read before the keys below add to it.
    EXPECT_EQ(Codes(70), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
    Key(VK_RIGHT);
    EXPECT_EQ(SendMessageW(t, TCM_GETCURSEL, 0, 0), 2);
    Key(VK_RIGHT);  // no tab beyond the last
    EXPECT_EQ(SendMessageW(t, TCM_GETCURSEL, 0, 0), 2);
    RECT page{0, 0, 240, 200};
    SendMessageW(t, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    RECT tab{};
    SendMessageW(t, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    // With FALSE the message turns a window rectangle into the page area. Tabs at the bottom take
    // their height from the lower edge: a tab 20 high would leave a bottom of 180.
    EXPECT_EQ(page.bottom, 200 - (tab.bottom - tab.top));
}

TEST_F(TabTest, RefusedChangeKeepsTheTabAndSetCurSelIsQuiet) {
    HWND t = MakeTabs(0);
    // Answering TRUE to TCN_SELCHANGING refuses the change; nullopt gives no answer to the other
    // notifications.
    react = [](const Note& n) -> std::optional<LRESULT> {
        return n.code == TCN_SELCHANGING ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    const POINT third = TabCenter(t, 2);
    Tap(third.x, third.y);
    EXPECT_EQ(SendMessageW(t, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(CountOf(70, TCN_SELCHANGE), 0);
    // TCM_SETCURSEL returns the index selected before, so 0 shows again that the refused tap
    // changed nothing. Index 9 is beyond the three tabs: it gives -1 and leaves tab 2 selected, as
    // the dump below confirms.
    EXPECT_EQ(SendMessageW(t, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_EQ(SendMessageW(t, TCM_SETCURSEL, 9, 0), -1);
    // The one query is from the tap. Setting the selection by message asks nobody, so react could
    // not refuse it.
    EXPECT_EQ(CountOf(70, TCN_SELCHANGING), 1);
    const std::string dump = host::StateDumpJson();
    // The text stops before the rectangle's values, so the check holds wherever the tab is laid
    // out.
    EXPECT_NE(dump.find(R"({"text": "View", "id": 2, "checked": false, "enabled": true, "selected": true, "rect": )"),
              std::string::npos);
}

class ToolTipTest : public ControlsTest {};

TEST_F(ToolTipTest, RestingOnASubclassedToolShowsTheTipUntilLift) {
    HWND button = Make(WC_BUTTON, u"B", BS_PUSHBUTTON, {20, 20, 60, 60}, 80);
    HWND tips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASS, u"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(tips, nullptr);
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tip watch that window's
    // messages itself, so nothing has to be relayed to it.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = parent;
    ti.uId = reinterpret_cast<UINT_PTR>(button);
    ti.lpszText = const_cast<LPWSTR>(u"Copy files");
    ASSERT_TRUE(SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
    // The stylus stays down in the middle of the button. The tip is still hidden after 300 and
    // shown by 600, so its delay lies between the two.
    Down(40, 40);
    Wait(300);
    EXPECT_FALSE(IsWindowVisible(tips));
    Wait(300);
    EXPECT_TRUE(IsWindowVisible(tips));
    EXPECT_EQ(Text(tips), u"Copy files");
    RECT r;
    GetWindowRect(tips, &r);
    EXPECT_GE(r.top, 60);  // below the tool
    // The tip window was made without a number of its own, so its notifications are picked out by
    // the sender's handle instead of through CountOf.
    auto count = [&](UINT code) {
        return std::count_if(notes.begin(), notes.end(),
                             [&](const Note& n) { return n.code == code && n.from == tips; });
    };
    EXPECT_EQ(count(TTN_SHOW), 1);
    Up(40, 40);
    EXPECT_FALSE(IsWindowVisible(tips));
    EXPECT_EQ(count(TTN_POP), 1);
    EXPECT_EQ(CountOf(80, BN_CLICKED), 1);  // the button still works
    // A quick tap shows nothing.
    Tap(40, 40);
    // Longer than the 600 by which the resting stylus got its tip, so a timer left running by the
    // tap would show here.
    Wait(700);
    EXPECT_FALSE(IsWindowVisible(tips));
}

TEST_F(ToolTipTest, CallbackTextIsAskedOfTheOwner) {
    HWND tips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASS, u"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // A tracking tip is placed and shown by messages, not by the stylus. Without TTF_IDISHWND, uId
    // is a plain number.
    ti.uFlags = TTF_TRACK;
    ti.hwnd = parent;
    ti.uId = 5;
    // No text is stored with the tool; the tip asks its owner through TTN_GETDISPINFOW when it
    // needs one.
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    static const char16_t kText[] = u"From the owner";
    WNDPROC base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWL_WNDPROC));
    // A window procedure cannot capture, so the previous one is passed through a static. It is
    // assigned in a separate statement because an initializer would run on the first pass only.
    static WNDPROC s_base;
    s_base = base;
    // The plus sign turns the lambda into a plain function pointer, which the cast needs. Messages
    // other than the text query go on to the previous procedure.
    SetWindowLongPtrW(parent, GWL_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                          if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == TTN_GETDISPINFOW) {
                              reinterpret_cast<NMTTDISPINFOW*>(l)->lpszText = const_cast<LPWSTR>(kText);
                              return 0;
                          }
                          return CallWindowProcW(s_base, h, m, w, l);
                      }));
    // The position is packed as x 30 in the low word and y 200 in the high word, and is set before
    // the tip is activated.
    SendMessageW(tips, TTM_TRACKPOSITION, 0, MAKELPARAM(30, 200));
    SendMessageW(tips, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_TRUE(IsWindowVisible(tips));
    EXPECT_EQ(Text(tips), u"From the owner");
    RECT r;
    GetWindowRect(tips, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 200);
    SendMessageW(tips, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(IsWindowVisible(tips));
}

class StaticTest : public ControlsTest {};

TEST_F(StaticTest, PlainLabelPassesTheStylusToItsParentNotifyingOneClicks) {
    std::vector<POINT> downs;
    static std::vector<POINT>* s_downs;
    // The lambda below reaches this test's list through the static pointer, which is set anew on
    // each run.
    s_downs = &downs;
    static WNDPROC s_base;
    s_base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWL_WNDPROC));
    SetWindowLongPtrW(parent, GWL_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                          if (m == WM_LBUTTONDOWN) s_downs->push_back(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
                          return CallWindowProcW(s_base, h, m, w, l);
                      }));
    // A label without SS_NOTIFY is transparent to hit testing, so the stylus reaches the parent
    // under it. The SS_NOTIFY label below takes the tap itself, and the parent's count stays at 1.
    Make(WC_STATIC, u"Drag me", SS_LEFT, {30, 40, 200, 60}, 90);
    Make(WC_STATIC, u"Tap me", SS_NOTIFY, {30, 80, 200, 100}, 91);
    Tap(35, 45);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].x, 35);  // in the parent's coordinates
    EXPECT_EQ(downs[0].y, 45);
    Tap(35, 85);
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(CountOf(91, STN_CLICKED), 1);
}

TEST_F(StaticTest, CentredTextIsDrawnInTheMiddle) {
    Make(WC_STATIC, u"Text", SS_CENTER, {0, 10, 240, 30}, 92);
    Drain();
    // Counts the pixels in columns x0 up to but not including x1, over the label's rows 10 to 29,
    // whose lowest colour byte is under half.
    auto dark = [](int x0, int x1) {
        int n = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = x0; x < x1; ++x) n += (Pixel(x, y) & 0xFF) < 0x80;
        return n;
    };
    // The label's middle is at 120. The strips from 80 to 100 and 140 to 160 are left unchecked,
    // so the width of the text may vary a little.
    EXPECT_GT(dark(100, 140), 10);
    EXPECT_EQ(dark(0, 80), 0);
    EXPECT_EQ(dark(160, 240), 0);
}

}  // namespace
