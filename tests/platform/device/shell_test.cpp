// The handheld shell: the menu bar with soft keys and tool bar, the task
// bar and full screen, full-screen dialogs, the input panel and
// tap-and-hold.
#include "handheld_shell_fixture.h"

#include "device/shell_layout.h"
#include "device/wait_cursor.h"
#include "gui/screen.h"
#include "host/state_dump_json.h"

#include <algorithm>

namespace {

// Taps, holds and types on the shell's bars, input panel and dialogs, then checks the window
// messages, screen rectangles and state dump that result. MenuBarTest gives its tests a main
// window plus helpers that make bars and read back commands; GestureTest wraps the tap-and-hold
// call. Expected numbers rest on a 240 x 320 screen with bars 26 pixels high, unless a test
// resizes it. A modal dialog, a popup menu or a hold runs its own message loop and blocks the
// test, so the steps meant for it are queued with Then or ThenTap beforehand. The message log
// keeps growing until log.clear().
constexpr WORD kBarMenu = 5007;

// Fixture for tests that need an owner window for a bar. SetUp registers the two-key menu under
// kBarMenu and makes the window, but no bar: a test picks its own resource and flags through
// MakeBar.
class MenuBarTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bytes_ = platform::MenuTemplateBuilder().Item(1, u"Ok").Item(2, u"Cancel").Bytes();
        platform::RegisterResource(RT_MENU, kBarMenu, bytes_);
        // Fills the space between the bars: the task bar takes rows 0 to 25 and the menu bar rows
        // 294 to 319.
        main = Top({0, 26, 240, 294});
    }
    // Creates a bar owned by main and hands back its window. A failed creation is recorded but
    // does not stop the test, since ASSERT macros cannot be used in a function that returns a
    // value; callers that depend on the bar assert on the result.
    HWND MakeBar(UINT resource, DWORD flags) {
        SHMENUBARINFO mb{};
        mb.cbSize = sizeof mb;
        mb.hwndParent = main;
        mb.dwFlags = flags;
        mb.nToolBarId = resource;
        EXPECT_TRUE(SHCreateMenuBar(&mb));
        return mb.hwndMB;
    }
    // Adds one button of each kind under test: a check button, a check button with a drop-down
    // arrow, and a plain push button. An ASSERT failing here leaves only this helper, so the
    // calling test would still run on.
    void AddButtons(HWND bar) {
        TBBUTTON b[3] = {};
        b[0] = TBBUTTON{0, 1067, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0};
        b[1] = TBBUTTON{1, 1002, TBSTATE_ENABLED, TBSTYLE_CHECK | TBSTYLE_DROPDOWN, {}, 0, 0};
        b[2] = TBBUTTON{2, 1004, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0};
        ASSERT_TRUE(SendMessageW(bar, TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(b)));
        // Tips are matched to buttons by position, so this array must keep the order of b: the
        // third tip belongs to button 1004.
        const char16_t* tips[] = {u"Toggle FastNav", u"Toggle FastSel", u"Copy/Move file(s)"};
        ASSERT_TRUE(SendMessageW(bar, TB_SETTOOLTIPS, 3, reinterpret_cast<LPARAM>(tips)));
    }
    // A button's rectangle in screen pixels.
    RECT ButtonRect(HWND bar, int id) {
        // TB_GETRECT answers in the bar's client coordinates, while taps are given in screen
        // coordinates. With the bar's client origin at (0, 294), a client y of 10 becomes 304.
        RECT r{};
        EXPECT_TRUE(SendMessageW(bar, TB_GETRECT, id, reinterpret_cast<LPARAM>(&r)));
        POINT o{0, 0};
        ClientToScreen(bar, &o);
        return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
    }
    // Lists the command ids main has received since the log was last cleared, in order of arrival.
    // The list is cumulative, which is why later checks in a test repeat the earlier ids.
    std::vector<WORD> Commands() const {
        std::vector<WORD> ids;
        // The low word of wParam is the command id; the high word, a notification code, is
        // dropped.
        for (const Seen& s : Of(WM_COMMAND, main)) ids.push_back(LOWORD(s.wParam));
        return ids;
    }
    HWND main = nullptr;
    std::vector<BYTE> bytes_;
};

TEST_F(MenuBarTest, SoftKeysSendTheirCommandsFromTheBottomOfTheScreen) {
    HWND bar = MakeBar(kBarMenu, 0);
    ASSERT_TRUE(bar);
    EXPECT_EQ(SHFindMenuBar(main), bar);
    const RECT r = ScreenRectOf(bar);
    // The bar's top edge is 320 - 26 = 294, so the taps at y = 310 in these tests land inside it.
    EXPECT_EQ(r.top, 320 - 26);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(r.right - r.left, 240);
    EXPECT_TRUE(FindShown(u"HHTaskBar")) << "the task bar is there with the menu bar";
    EXPECT_EQ(ScreenRectOf(FindShown(u"HHTaskBar")).bottom, 26);
    Drain();
    const std::string json = host::StateDumpJson();
    EXPECT_NE(json.find("\"Cancel\""), std::string::npos);
    // The two soft keys lie side by side from the left edge.
    Tap(5, 310);
    Tap(60, 310);
    EXPECT_EQ(Commands(), (std::vector<WORD>{1, 2}));
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(bar)) << "the bar goes with its window";
}

// The same unregistered id is used twice: without SHCMBF_EMPTYBAR the menu has to be found and
// creation fails, with it no menu is looked up and the bar is made.
TEST_F(MenuBarTest, MissingMenuResourceFailsAndEmptyBarNeedsNone) {
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = main;
    mb.nToolBarId = 4999;
    EXPECT_FALSE(SHCreateMenuBar(&mb));
    EXPECT_EQ(mb.hwndMB, nullptr);
    // FindWindowW also finds hidden windows, so this shows that the failed call left no half-made
    // bar behind.
    EXPECT_EQ(FindWindowW(u"menu_worker", nullptr), nullptr);
    HWND empty = MakeBar(4999, SHCMBF_EMPTYBAR | SHCMBF_HIDESIPBUTTON);
    ASSERT_TRUE(empty);
    // The two taps hit the places where a full bar has its first soft key and its input panel
    // button.
    Tap(10, 310);
    Tap(230, 310);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(device::InputPanelShown()) << "no input panel button on this bar";
}

TEST_F(MenuBarTest, ToolBarButtonsCheckDropDownAndKeepTheirStates) {
    HWND bar = MakeBar(100, SHCMBF_EMPTYBAR);
    AddButtons(bar);
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(bar, TB_GETSTATE, 1067, 0), TBSTATE_ENABLED);
    // An unknown id gives -1, which cannot be mistaken for 0, the state of a button with no flags
    // set.
    EXPECT_EQ(SendMessageW(bar, TB_GETSTATE, 4242, 0), -1);

    // A check button toggles its own state and sends its command.
    const RECT fastNav = ButtonRect(bar, 1067);
    Tap((fastNav.left + fastNav.right) / 2, 310);
    EXPECT_EQ(SendMessageW(bar, TB_GETSTATE, 1067, 0), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(Commands(), std::vector<WORD>{1067});

    // The arrow of a drop-down button notifies; its face is the button.
    handlers[main] = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // The checks inside the handler run only if a notification arrives; the count of WM_NOTIFY
        // messages after the tap proves that one did.
        if (m == WM_NOTIFY) {
            const auto* nm = reinterpret_cast<const NMTOOLBARW*>(l);
            EXPECT_EQ(nm->hdr.code, static_cast<UINT>(TBN_DROPDOWN));
            EXPECT_EQ(nm->iItem, 1002);
            EXPECT_EQ(nm->hdr.hwndFrom, bar);
            // TBDDRET_DEFAULT reports the drop-down as handled, so the toolbar does not go on to
            // treat the tap as a button press.
            return TBDDRET_DEFAULT;
        }
        return std::nullopt;
    };
    const RECT fastSel = ButtonRect(bar, 1002);
    // Three pixels in from the right edge is on the arrow; four pixels in from the left edge,
    // tapped below, is on the face.
    Tap(fastSel.right - 3, 310);
    EXPECT_EQ(Of(WM_NOTIFY, main).size(), 1u);
    EXPECT_EQ(Commands(), std::vector<WORD>{1067}) << "the arrow sends no command";
    // Button 1002 also has TBSTYLE_CHECK, so this tap leaves it checked. The TB_SETSTATE check
    // further down relies on that.
    Tap(fastSel.left + 4, 310);
    EXPECT_EQ(Commands(), (std::vector<WORD>{1067, 1002}));

    // A disabled button does nothing; TB_SETSTATE sets exactly the state given.
    ASSERT_TRUE(SendMessageW(bar, TB_SETSTATE, 1004, MAKELONG(0, 0)));
    const RECT copy = ButtonRect(bar, 1004);
    Tap((copy.left + copy.right) / 2, 310);
    // Still the two commands from before, 1067 and 1002: the tap on the disabled button added
    // none.
    EXPECT_EQ(Commands().size(), 2u);
    // The state was enabled and checked; passing TBSTATE_ENABLED alone replaces both flags instead
    // of adding to them.
    SendMessageW(bar, TB_SETSTATE, 1002, MAKELONG(TBSTATE_ENABLED, 0));
    EXPECT_EQ(SendMessageW(bar, TB_GETSTATE, 1002, 0), TBSTATE_ENABLED) << "the check mark goes";

    // The dump lists the buttons with their tips, states and rectangles.
    Drain();
    const std::string json = host::StateDumpJson();
    EXPECT_NE(json.find("\"Copy/Move file(s)\""), std::string::npos);
    EXPECT_NE(json.find("\"Toggle FastNav\""), std::string::npos);
}

TEST_F(MenuBarTest, ThePopupSoftKeyOpensItsMenuAboveTheBar) {
    const auto bytes =
        platform::MenuTemplateBuilder().Popup(u"Menu").Item(41, u"First").Item(42, u"Second").EndPopup().Bytes();
    platform::RegisterResource(RT_MENU, 5008, bytes);
    HWND bar = MakeBar(5008, 0);
    ASSERT_TRUE(bar);
    // Must be queued before the tap, because opening the menu blocks inside its own loop until an
    // item is chosen. The step runs within that loop, while the menu window exists.
    Then([&] {
        HWND menuWindow = FindShown(u"#32768");
        ASSERT_TRUE(menuWindow);
        const RECT r = ScreenRectOf(menuWindow);
        EXPECT_EQ(r.bottom, 320 - 26) << "bottom-aligned to the bar's top";
        // Ten pixels above the menu's bottom edge lies the last item, "Second", hence command 42.
        // The tap is only queued, for the menu's own loop to pick up.
        karvo_test::QueueTap({r.left + 20, r.bottom - 10});
    });
    Tap(10, 310);
    Drain();
    EXPECT_EQ(Commands(), std::vector<WORD>{42});
}

TEST_F(MenuBarTest, BarsAreTwiceAsTallOnAHighResolutionScreen) {
    // Twice 240 x 320, so the 26-pixel bars become 52. The screen is resized before the bar is
    // made; a bar that already exists when the screen changes is tested further down.
    gdi::ResizeScreen(480, 640);
    HWND bar = MakeBar(kBarMenu, 0);
    const RECT r = ScreenRectOf(bar);
    EXPECT_EQ(r.top, 640 - 52);
    EXPECT_EQ(r.right, 480);
    EXPECT_EQ(ScreenRectOf(FindShown(u"HHTaskBar")).bottom, 52);
    SIPINFO si{};
    si.cbSize = sizeof si;
    SipGetInfo(&si);
    // The visible desktop is what both bars leave free: rows 52 to 587.
    EXPECT_EQ(si.rcVisibleDesktop.top, 52);
    EXPECT_EQ(si.rcVisibleDesktop.bottom, 640 - 52);
}

TEST_F(MenuBarTest, TheInputPanelButtonRaisesAKeyboardThatTypesIntoTheFocus) {
    HWND bar = MakeBar(kBarMenu, 0);
    ASSERT_TRUE(bar);
    // A second top-level window, there to show that the setting change is broadcast and not sent
    // to the bar's owner alone.
    HWND other = Top({0, 100, 50, 150});
    // Typed characters go to the focus window, so main has to hold the focus again after the other
    // window was made.
    SetActiveWindow(main);
    SetFocus(main);
    Tap(235, 310);  // the input panel button at the right end
    EXPECT_TRUE(device::InputPanelShown());
    const auto changes = Of(WM_SETTINGCHANGE);
    // Asserted, not just expected, because the next line indexes the first entry.
    ASSERT_GE(changes.size(), 2u) << "every top-level window hears of it";
    EXPECT_EQ(changes[0].wParam, static_cast<WPARAM>(SPI_SETSIPINFO));
    EXPECT_FALSE(Of(WM_SETTINGCHANGE, other).empty());
    SIPINFO si{};
    si.cbSize = sizeof si;
    ASSERT_TRUE(SipGetInfo(&si));
    EXPECT_TRUE(si.fdwFlags & SIPF_ON);
    // The panel is 80 pixels high and sits on the menu bar, covering rows 214 to 293, so the
    // visible desktop ends at 214.
    EXPECT_EQ(si.rcVisibleDesktop.bottom, 320 - 26 - 80);
    EXPECT_EQ(si.rcSipRect.top, 320 - 26 - 80);
    HWND panel = FindShown(u"SipWndClass");
    ASSERT_TRUE(panel);
    EXPECT_EQ(ScreenRectOf(panel).bottom, 320 - 26);

    // Keys of the first row: "1" at the left, "q" below it.
    const RECT p = ScreenRectOf(panel);
    // The panel has a one-pixel edge above and below four rows of keys: (80 - 2) / 4 = 19 pixels a
    // row. The taps aim at the middle of a row, y = 214 + 1 + 9 = 224 for the first and 243 for
    // the second.
    const int row = (p.bottom - p.top - 2) / 4;
    Tap(p.left + 5, p.top + 1 + row / 2);
    Tap(p.left + 12, p.top + 1 + row + row / 2);
    const auto chars = Of(WM_CHAR, main);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(u'1'));
    EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>(u'q'));
    EXPECT_EQ(GetFocus(), main) << "typing does not take the focus";

    // Drops the announcement made when the panel was raised, so that what is found next comes from
    // lowering it.
    log.clear();
    ASSERT_TRUE(SipShowIM(SIPF_OFF));
    EXPECT_FALSE(FindShown(u"SipWndClass"));
    EXPECT_FALSE(Of(WM_SETTINGCHANGE, main).empty());
    log.clear();
    SipShowIM(SIPF_OFF);
    EXPECT_TRUE(Of(WM_SETTINGCHANGE, main).empty()) << "no change, no announcement";
}

TEST_F(MenuBarTest, FullScreenHidesTheTaskBarAndFullScreenDialogsFillTheDesktop) {
    MakeBar(kBarMenu, 0);
    ASSERT_TRUE(SHFullScreen(main, SHFS_HIDETASKBAR));
    EXPECT_FALSE(FindShown(u"HHTaskBar"));
    EXPECT_NE(host::StateDumpJson().find("\"fullscreen\": true"), std::string::npos);
    SIPINFO si{};
    si.cbSize = sizeof si;
    SipGetInfo(&si);
    // With the task bar hidden the visible desktop starts at the top of the screen instead of at
    // 26.
    EXPECT_EQ(si.rcVisibleDesktop.top, 0);
    SHFullScreen(main, SHFS_SHOWTASKBAR);
    EXPECT_TRUE(FindShown(u"HHTaskBar"));

    const auto bytes = platform::DialogTemplateBuilder(WS_POPUP | WS_BORDER, 0, 0, 100, 40, u"Progress").Bytes();
    platform::RegisterResource(RT_DIALOG, 9200, bytes);
    // Static because a lambda passed as a dialog procedure cannot capture locals. It is reset on
    // the next line since a static keeps its value if the test is run again in the same process.
    static int doneCommands = 0;
    doneCommands = 0;
    HWND dlg = CreateDialogParamW(
        nullptr, MAKEINTRESOURCEW(9200), main,
        [](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
            if (m == WM_COMMAND && LOWORD(w) == IDOK) ++doneCommands;
            return FALSE;
        },
        0);
    ASSERT_TRUE(dlg);
    SHINITDLGINFO init{SHIDIM_FLAGS, dlg, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_EMPTYMENU};
    ASSERT_TRUE(SHInitDialog(&init));
    const RECT r = ScreenRectOf(dlg);
    EXPECT_EQ(r.left, 0);
    // The template asks for a small dialog of 100 x 40 units; SHIDIF_SIZEDLGFULLSCREEN overrides
    // that and stretches it over the area between the bars, rows 26 to 293.
    EXPECT_EQ(r.top, 26);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 320 - 26);
    EXPECT_TRUE(SHFindMenuBar(dlg)) << "SHIDIF_EMPTYMENU gives the dialog an empty bar";
    EXPECT_TRUE(GetWindowLongW(dlg, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CAPTIONOKBTN));
    // The Done button is the task bar's "ok" while the dialog is in front.
    ShowWindow(dlg, SW_SHOW);
    SetActiveWindow(dlg);
    // The point (226, 13) is halfway down the 26-pixel task bar, near its right end. The tap
    // reaches the dialog as an IDOK command.
    Tap(240 - 14, 13);
    EXPECT_EQ(doneCommands, 1);
    SHDoneButton(dlg, SHDB_HIDE);
    EXPECT_FALSE(GetWindowLongW(dlg, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CAPTIONOKBTN));
    Tap(240 - 14, 13);
    EXPECT_EQ(doneCommands, 1) << "hidden, it does nothing";
}

// DialogBoxParamW returns only after EndDialog, so the queued steps run inside its loop in the
// order given. The two taps must come before the step that ends the dialog, and its 3 comes back
// as the call's result.
TEST_F(MenuBarTest, TheBarOfAWindowUnderAModalDialogTakesNoTaps) {
    MakeBar(kBarMenu, 0);
    const auto bytes = platform::DialogTemplateBuilder(WS_POPUP | WS_BORDER, 0, 0, 100, 40, u"Modal").Bytes();
    platform::RegisterResource(RT_DIALOG, 9201, bytes);
    ThenTap(5, 310);    // "Ok" of the main window's bar
    ThenTap(235, 310);  // the input panel button still works
    Then([] { EndDialog(FindWindowW(u"#32770", nullptr), 3); });
    EXPECT_EQ(DialogBoxParamW(
                  nullptr, MAKEINTRESOURCEW(9201), main,
                  [](HWND, UINT m, WPARAM, LPARAM) -> INT_PTR { return m == WM_INITDIALOG; }, 0),
              3);
    // The tap on "Ok" was swallowed, not delayed: it is still absent after the dialog has closed.
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(device::InputPanelShown());
    Tap(5, 310);
    EXPECT_EQ(Commands(), std::vector<WORD>{1}) << "and taps again once the dialog is gone";
}

class GestureTest : public ShellTest {
protected:
    // Runs the recogniser as if the stylus had gone down at the given client point. The call
    // blocks until the hold is recognised or cancelled, and returns 0 when cancelled.
    DWORD Hold(HWND w, POINT client, DWORD flags = SHRG_RETURNCMD) {
        SHRGINFO rg{sizeof(SHRGINFO), w, client, flags};
        return SHRecognizeGesture(&rg);
    }
};

TEST_F(GestureTest, RestingHalfASecondIsRecognised) {
    HWND w = Top({0, 26, 240, 294});
    const DWORD start = GetTickCount();
    bool ringSeen = false;
    // Moves the clock to a point where the ring should already show but the half second has not
    // yet passed.
    Then([&] { platform::AdvanceVirtualTime(200); });
    Then([&] {
        ringSeen = FindShown(u"SHRGRing") != nullptr;
        karvo_test::QueueMove({52, 78});  // a tremble of two pixels is still rest
    });
    EXPECT_EQ(Hold(w, {50, 50}), static_cast<DWORD>(GN_CONTEXTMENU));
    // The range allows for the steps of the virtual clock: not before 500 ms, and well before 700.
    EXPECT_GE(GetTickCount() - start, 500u);
    EXPECT_LT(GetTickCount() - start, 700u);
    EXPECT_TRUE(ringSeen) << "the feedback ring shows while the stylus rests";
    EXPECT_FALSE(FindWindowW(u"SHRGRing", nullptr)) << "and goes afterwards";
}

// Both cases act after 150 ms, before the hold counts. The hold point is in client coordinates and
// the stylus events in screen coordinates: client (50, 50) is screen (50, 76), so the move to (60,
// 76) travels ten pixels, against the two that still count as rest.
TEST_F(GestureTest, ALiftOrAMoveCancelsAndTheStylusMessageStaysForTheWindow) {
    HWND w = Top({0, 26, 240, 294});
    struct Case {
        gui::Stylus action;
        POINT at;
        UINT message;
    };
    for (const Case& c :
         {Case{gui::Stylus::Up, {50, 76}, WM_LBUTTONUP}, Case{gui::Stylus::Move, {60, 76}, WM_MOUSEMOVE}}) {
        // Without this the first case's messages would still be in the log during the second.
        log.clear();
        Then([&] { platform::AdvanceVirtualTime(150); });
        Then([&] { gui::QueueStylus(c.action, c.at); });
        const DWORD start = GetTickCount();
        EXPECT_EQ(Hold(w, {50, 50}), 0u);
        EXPECT_LT(GetTickCount() - start, 500u);
        Drain();
        // Exactly one message: the recogniser saw it but left it in the queue, and Drain then
        // delivered it to the window.
        EXPECT_EQ(Of(c.message, w).size(), 1u);
        EXPECT_FALSE(FindWindowW(u"SHRGRing", nullptr));
    }
}

TEST_F(GestureTest, NotifyParentSendsTheContextMenuNotification) {
    HWND parent = Top({0, 26, 240, 294});
    HWND child = CreateWindowExW(0, u"ShellTestTop", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, parent,
                                 reinterpret_cast<HMENU>(uintptr_t{77}), nullptr, nullptr);
    UINT code = 0;
    handlers[parent] = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // Keeps only the code of the latest notification; it stays 0 if none arrives.
        if (m == WM_NOTIFY) code = reinterpret_cast<const NMHDR*>(l)->code;
        return std::nullopt;
    };
    // SHRG_RETURNCMD is left out here, yet the gesture is still returned as well as sent to the
    // parent.
    EXPECT_EQ(Hold(child, {5, 5}, SHRG_NOTIFYPARENT | SHRG_NOANIMATION), static_cast<DWORD>(GN_CONTEXTMENU));
    EXPECT_EQ(code, static_cast<UINT>(GN_CONTEXTMENU));
}

}  // namespace

namespace {

// TRUE for WM_INITDIALOG lets the dialog manager choose the first focus, which is the edit field,
// the first item with WS_TABSTOP.
INT_PTR PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

TEST_F(MenuBarTest, SipPrefRaisesTheInputPanelWhileATextFieldHasTheFocus) {
    const auto bytes =
        platform::DialogTemplateBuilder(WS_POPUP | WS_BORDER, 0, 0, 120, 60, u"Rename")
            .Font(8, u"Tahoma")
            .Item(u"SIPPREF", 4000, u"", 0, -10, -10, 5, 5)
            .Item(platform::DialogTemplateBuilder::kEdit, 1100, u"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 4, 4,
                  100, 12)
            .Item(platform::DialogTemplateBuilder::kButton, IDOK, u"Ok", WS_VISIBLE | WS_TABSTOP, 4, 30, 40, 14)
            .Bytes();
    // The SIPPREF item comes first in the template and has neither WS_VISIBLE nor WS_TABSTOP, so
    // it is created before the field it watches and never takes the focus itself.
    platform::RegisterResource(RT_DIALOG, 9300, bytes);
    HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(9300), main, &PlainProc, 0);
    ASSERT_TRUE(dlg);
    ShowWindow(dlg, SW_SHOW);
    HWND edit = GetDlgItem(dlg, 1100);
    ASSERT_TRUE(edit);
    Drain();  // the hidden control attaches to the fields once they exist
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_TRUE(device::InputPanelShown()) << "the field had the focus when the dialog opened";

    // The keyboard types into the field.
    HWND panel = FindShown(u"SipWndClass");
    ASSERT_TRUE(panel);
    const RECT p = ScreenRectOf(panel);
    const int row = (p.bottom - p.top - 2) / 4;
    // The taps come in the opposite order from the earlier keyboard test, so "q1" also shows that
    // characters arrive in the order typed.
    Tap(p.left + 12, p.top + 1 + row + row / 2);  // "q"
    Tap(p.left + 5, p.top + 1 + row / 2);         // "1"
    WCHAR text[8] = {};
    GetWindowTextW(edit, text, 8);
    EXPECT_EQ(std::u16string(text), u"q1");

    // From here on the focus alone lowers and raises the panel; no call to SipShowIM is made.
    SetFocus(GetDlgItem(dlg, IDOK));
    EXPECT_FALSE(device::InputPanelShown()) << "a button does not want the panel";
    SetFocus(edit);
    EXPECT_TRUE(device::InputPanelShown());
    DestroyWindow(dlg);
}

}  // namespace

namespace {

TEST_F(ShellTest, TheWaitCursorIsDrawnOverAFrameOnlyWhileSet) {
    gdi::Surface frame;
    frame.Resize(240, 320);
    // One flat colour lets any drawn pixel be told apart by a plain comparison.
    std::fill(frame.pixels.begin(), frame.pixels.end(), 0x123456u);
    EXPECT_FALSE(device::DrawWaitCursorIfShown(frame));
    EXPECT_TRUE(std::all_of(frame.pixels.begin(), frame.pixels.end(), [](uint32_t p) { return p == 0x123456u; }));
    // The cursor is not part of the frame and would outlast this test, so the old one is kept and
    // put back at the end.
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_TRUE(device::DrawWaitCursorIfShown(frame));
    EXPECT_NE(host::StateDumpJson().find("\"cursor\": \"wait\""), std::string::npos);
    const RECT r = device::WaitCursorRect(240, 320);
    size_t changed = 0, outside = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            // The conditional picks which counter to increase. The rectangle's right and bottom
            // edges count as outside, as is usual for a RECT.
            if (frame.At(x, y) != 0x123456u) (in ? changed : outside) += 1;
        }
    }
    EXPECT_GT(changed, 500u);
    EXPECT_EQ(outside, 0u);
    SetCursor(old);
}

}  // namespace

namespace {

TEST_F(MenuBarTest, HoldingAToolButtonShowsItsTipAndPressesNothing) {
    HWND bar = MakeBar(100, SHCMBF_EMPTYBAR);
    AddButtons(bar);
    const RECT copy = ButtonRect(bar, 1004);
    const POINT at{(copy.left + copy.right) / 2, 310};
    // Only the stylus-down is queued; the lift comes later, so that the tip can be examined while
    // the stylus still rests.
    karvo_test::QueueDown(at);
    // The hold is recognised while the pump waits inside the stylus-down.
    Then([] { platform::AdvanceVirtualTime(600); });
    Drain();
    HWND tip = FindShown(u"MenuBarTip");
    ASSERT_TRUE(tip);
    // Text and rectangle are read before the lift, because the lift destroys the tip window.
    WCHAR text[40] = {};
    GetWindowTextW(tip, text, 40);
    const std::u16string tipText = text;
    const RECT tipRect = ScreenRectOf(tip);
    EXPECT_EQ(tipText, u"Copy/Move file(s)");
    EXPECT_LE(tipRect.bottom, 320 - 26) << "above the bar";
    karvo_test::QueueUp(at);
    Drain();
    EXPECT_FALSE(FindWindowW(u"MenuBarTip", nullptr)) << "the lift takes the tip away";
    EXPECT_TRUE(Commands().empty()) << "and presses nothing";
    // Shows that the hold suppressed only its own lift and left the button working.
    Tap(at.x, at.y);
    EXPECT_EQ(Commands(), std::vector<WORD>{1004}) << "a plain tap still presses it";
}

}  // namespace

namespace {

TEST_F(MenuBarTest, BarsAndInputPanelFollowTheScreenWhenItTurns) {
    HWND bar = MakeBar(kBarMenu, 0);
    // Bar and panel are both up before the screen turns, so existing windows have to be moved and
    // resized, not just made at the right size.
    SipShowIM(SIPF_ON);
    gui::ResizeDeviceScreen(320, 240);
    Drain();
    EXPECT_EQ(ScreenRectOf(bar).top, 240 - 26);
    EXPECT_EQ(ScreenRectOf(bar).right, 320);
    EXPECT_EQ(ScreenRectOf(FindShown(u"HHTaskBar")).right, 320);
    const RECT panel = ScreenRectOf(FindShown(u"SipWndClass"));
    EXPECT_EQ(panel.bottom, 240 - 26);
    EXPECT_EQ(panel.right, 320);
    SIPINFO si{};
    si.cbSize = sizeof si;
    SipGetInfo(&si);
    // 240 - 26 - 80 = 134: the panel keeps its height and the visible desktop gives up the lost
    // rows.
    EXPECT_EQ(si.rcVisibleDesktop.bottom, 240 - 26 - 80);
    EXPECT_EQ(si.rcVisibleDesktop.right, 320);
}

}  // namespace
