// The key dispatcher: each shell action reached from its key, the order in
// which actions sharing a key are compared, the active pane asked first, and
// keys bound to nothing left to the system.
#include "layout_fixture.h"

#include "shell/hardware_buttons.h"
#include "shell/menu_commands.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Binds a key code to shell actions by storing it in their settings, sends it through DispatchKey
// and looks at the effect: the active pane, a mode, the marks, a posted quit or a menu bar button.
// A key goes to the active pane's handler first, and only when that declines is it compared with
// the shell actions. Storing 0 in a setting unbinds its action. The settings and pane state carry
// over from one step of a test to the next, so the order of steps matters.
constexpr UINT kKey = VK_APP4;

class KeysDispatchTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // Both panes show the root, so the files written below are in both listings, which the
        // refresh and marking checks rely on.
        config::file_pane_1_path = u"\\";
        config::file_pane_2_path = u"\\";
        device.WriteHostFile("a.txt", "a");
        device.WriteHostFile("b.txt", "bb");
    }
    void TearDown() override {
        // The handler may capture locals of the test body, which are gone by now, so it is removed
        // before Shutdown can dispatch anything to it.
        SetPaneKeyHandler(nullptr);
        LayoutTest::TearDown();
    }
    static bool QuitPosted() {
        MSG msg;
        // PM_REMOVE takes the quit off the queue, so one posted quit answers true once and cannot
        // satisfy a later check.
        return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    }
    // Gives the menu bar the two check buttons whose states the modes show.
    static void AddModeButtons() {
        TBBUTTON b[2]{};
        b[0].idCommand = command_id::kToggleFastNav;
        b[1].idCommand = command_id::kToggleFastSel;
        for (TBBUTTON& x : b) {
            x.fsState = TBSTATE_ENABLED;
            x.fsStyle = TBSTYLE_CHECK;
        }
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(SendMessageW(MenuBar(), TB_ADDBUTTONS, 2, reinterpret_cast<LPARAM>(b)));
    }
    // TB_GETSTATE answers -1 for an id the bar lacks, so a missing button cannot pass for an
    // unchecked one.
    static LRESULT ButtonState(int id) { return SendMessageW(MenuBar(), TB_GETSTATE, static_cast<WPARAM>(id), 0); }
};

// One row of the action run: the setting is bound to kKey, `before` runs unless it is null, the
// key is dispatched, `check` looks at the result and the setting goes back to 0.
struct ActionCase {
    const char* name;
    int32_t* setting;
    std::function<void()> before;  // set-up just before the key
    std::function<void()> check;   // what the key did
};

// Counts what marking everything should reach, which leaves out the parent entry.
int32_t MarkableCount(const FilePanel_c& pane) {
    int32_t n = 0;
    for (int32_t i = 0; i < pane.GetEntryCount(); ++i) n += pane.GetEntry(i).IsParent() ? 0 : 1;
    return n;
}

bool Lists(const FilePanel_c& pane, std::u16string_view name) {
    for (int32_t i = 0; i < pane.GetEntryCount(); ++i)
        if (pane.GetEntry(i).cFileName == name) return true;
    return false;
}

// One run, the actions in turn, each alone on the key while it is tried.
TEST_F(KeysDispatchTest, EachShellActionRunsFromItsKey) {
    config::conf_exit = false;
    ASSERT_TRUE(Start());
    const ActionCase cases[] = {
        {"toggle_fullscreen", &buttons::toggle_fullscreen, nullptr,
         [] {
             EXPECT_TRUE(config::fullscreen);
             EXPECT_EQ(ScreenRect(MainWindow()).top, 0) << "the geometry is applied";
         }},
        {"switch_panels", &buttons::switch_panels, nullptr, [] { EXPECT_EQ(ActivePane(), Pane2()); }},
        {"maximize_panel", &buttons::maximize_panel, nullptr,
         [] {
             // Pane 2 is the active one here because the switch_panels row ran before; moving the
             // rows breaks this check.
             EXPECT_TRUE(Pane2()->IsMaximized());
             EXPECT_FALSE(Visible(Pane1()->Window()));
         }},
        {"refresh_panels", &buttons::refresh_panels, [this] { device.WriteHostFile("c.txt", "ccc"); },
         [] {
             EXPECT_TRUE(Lists(*Pane1(), u"c.txt")) << "pane 1";
             EXPECT_TRUE(Lists(*Pane2(), u"c.txt")) << "pane 2";
         }},
        {"exit", &buttons::exit, nullptr, [] { EXPECT_TRUE(QuitPosted()); }},
        {"toggle_select", &buttons::toggle_select, nullptr, [] { EXPECT_TRUE(FastSelMode()); }},
        {"toggle_fastnav", &buttons::toggle_fastnav, nullptr, [] { EXPECT_TRUE(config::fastnav); }},
        {"filter_select_all", &buttons::filter_select_all, nullptr,
         [] {
             // At least a.txt, b.txt and the c.txt made by the refresh row, so the equality below
             // cannot pass as 0 == 0.
             EXPECT_GE(MarkableCount(*ActivePane()), 3);
             EXPECT_EQ(ActivePane()->GetMarkedCount(), MarkableCount(*ActivePane()));
             EXPECT_EQ(OtherPane()->GetMarkedCount(), 0);
         }},
        {"filter_select_none", &buttons::filter_select_none, [] { OtherPane()->SetAllMarks(1); },
         [] {
             // The active pane still had all its marks from the row before, so there was something
             // to clear.
             EXPECT_EQ(ActivePane()->GetMarkedCount(), 0);
             EXPECT_EQ(OtherPane()->GetMarkedCount(), MarkableCount(*OtherPane())) << "only the active pane";
             OtherPane()->SetAllMarks(0);
         }},
        {"filter_invert", &buttons::filter_invert, [] { ActivePane()->MarkByName(u"a.txt", 1); },
         [] {
             // Nothing was marked before a.txt was, so inverting marks all the others: with three
             // markable entries, two.
             EXPECT_EQ(ActivePane()->GetMarkedCount(), MarkableCount(*ActivePane()) - 1);
             for (int32_t i = 0; i < ActivePane()->GetEntryCount(); ++i) {
                 const FileEntry& e = ActivePane()->GetEntry(i);
                 if (e.cFileName == std::u16string_view(u"a.txt")) {
                     EXPECT_FALSE(e.IsMarked());
                 }
             }
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        *c.setting = static_cast<int32_t>(kKey);
        if (c.before) c.before();
        EXPECT_TRUE(DispatchKey(kKey));
        c.check();
        *c.setting = 0;
    }
}

TEST_F(KeysDispatchTest, SharedKeyGoesToTheFirstActionInDispatchOrder) {
    // Pairs in dispatch order; the table order puts `exit` first, the
    // dispatcher after the layout and refresh actions.
    config::conf_exit = false;
    ASSERT_TRUE(Start());
    buttons::exit = static_cast<int32_t>(kKey);
    buttons::toggle_fullscreen = static_cast<int32_t>(kKey);
    EXPECT_TRUE(DispatchKey(kKey));
    EXPECT_TRUE(config::fullscreen);
    // The exit action is bound to the same key, so an empty queue shows that the dispatch stopped
    // at the first match.
    EXPECT_FALSE(QuitPosted());

    buttons::toggle_fullscreen = 0;
    buttons::switch_panels = static_cast<int32_t>(kKey);
    buttons::maximize_panel = static_cast<int32_t>(kKey);
    EXPECT_TRUE(DispatchKey(kKey));
    EXPECT_EQ(ActivePane(), Pane2());
    // Both panes unmaximized shows that maximize_panel, bound to the same key, did not run after
    // the switch.
    EXPECT_FALSE(Pane2()->IsMaximized() || Pane1()->IsMaximized());
    EXPECT_FALSE(QuitPosted());

    buttons::switch_panels = 0;
    buttons::maximize_panel = 0;
    buttons::toggle_select = static_cast<int32_t>(kKey);
    buttons::toggle_fastnav = static_cast<int32_t>(kKey);
    EXPECT_TRUE(DispatchKey(kKey));
    EXPECT_TRUE(QuitPosted()) << "exit comes before the two modes";
    EXPECT_FALSE(FastSelMode());

    // With exit unbound the same key reaches the modes, and of those two only the first may
    // change.
    buttons::exit = 0;
    EXPECT_TRUE(DispatchKey(kKey));
    EXPECT_TRUE(FastSelMode());
    EXPECT_FALSE(config::fastnav);
}

TEST_F(KeysDispatchTest, TheActivePaneIsAskedFirst) {
    ASSERT_TRUE(Start());
    buttons::switch_panels = static_cast<int32_t>(kKey);
    std::vector<std::pair<int, UINT>> offered;
    bool paneTakesIt = true;
    SetPaneKeyHandler([&](FilePanel_c& pane, UINT key) {
        offered.emplace_back(pane.Number(), key);
        return paneTakesIt;
    });
    EXPECT_TRUE(DispatchKey(kKey));
    EXPECT_EQ(ActivePane(), Pane1()) << "the pane took the key";
    paneTakesIt = false;
    EXPECT_TRUE(DispatchKey(kKey));
    EXPECT_EQ(ActivePane(), Pane2());
    EXPECT_TRUE(DispatchKey(kKey));
    // Press one is taken by pane 1. Press two is offered to pane 1, declined, and switches to pane
    // 2. Press three is therefore offered to pane 2.
    const std::vector<std::pair<int, UINT>> expected{{1, kKey}, {1, kKey}, {2, kKey}};
    EXPECT_EQ(offered, expected);
}

TEST_F(KeysDispatchTest, UnboundKeysAreNotHandledAndReachTheDefaultProcessing) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(DispatchKey(kKey));
    EXPECT_FALSE(DispatchKey(0)) << "0 is an unbound action, never a key";

    // Through the main window: a bound key press answers 0, as handled.
    buttons::switch_panels = VK_TAB;
    // Key input goes to the window with the focus, so the main window needs it before the key is
    // fed.
    SetFocus(MainWindow());
    karvo_test::Key(VK_TAB);
    EXPECT_EQ(ActivePane(), Pane2());
    // SendMessageW returns the window procedure's own answer; this second press also switches the
    // panes back, hence pane 1 below.
    EXPECT_EQ(SendMessageW(MainWindow(), WM_KEYDOWN, VK_TAB, 1), 0);
    EXPECT_EQ(ActivePane(), Pane1());
}

TEST_F(KeysDispatchTest, ModeTogglesShowTheirStateOnTheToolBar) {
    ASSERT_TRUE(Start());
    AddModeButtons();
    // The first pass turns each mode on and the second turns it off again, which relies on both
    // being off after the start.
    for (bool on : {true, false}) {
        ToggleFastSel();
        EXPECT_EQ(FastSelMode(), on);
        // The whole state is compared, so a toggle that loses the enabled bit while changing the
        // check fails too.
        EXPECT_EQ(ButtonState(command_id::kToggleFastSel), on ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED);
        ToggleFastNav();
        EXPECT_EQ(config::fastnav, on);
        EXPECT_EQ(ButtonState(command_id::kToggleFastNav), on ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED);
    }
}

}  // namespace
