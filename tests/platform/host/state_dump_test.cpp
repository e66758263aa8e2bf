// The state dump's JSON: its exact shape, string escaping, and the hooks
// through which controls and the program add to it.
#include "gdi/surface.h"
#include "gui/pump.h"
#include "host/json_writer.h"
#include "host/state_dump_json.h"

#include <platform/device_setup.h>
#include <platform/gui.h>
#include <platform/state_dump.h>

#include <gtest/gtest.h>

namespace {

// Checks the JSON text that host::StateDumpJson builds from the screen, the clock, the window tree
// and the panes. The fixture brings the shared GUI state to a known start: it resets it, stops the
// clock at 1234 ms, sizes the screen to 240 by 320 and registers two window classes. The test then
// makes windows, installs one hook and two providers, and compares the whole dump with one literal
// string. Teardown removes the hook and providers, since they are set through global functions and
// the hook refers to locals of the test body.
class StateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::ResetForTests();
        platform::UseVirtualTime(true, 1234);
        gdi::ResizeScreen(240, 320);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"FileManagerClass";
        RegisterClassW(&wc);
        wc.lpszClassName = u"BUTTON";
        RegisterClassW(&wc);
    }
    void TearDown() override {
        platform::SetWindowDumpHook(u"BUTTON", nullptr);
        platform::SetPaneDumpProvider(nullptr);
        platform::SetShellDumpProvider(nullptr);
        gui::ResetForTests();
        platform::UseVirtualTime(false);
    }
};

TEST(JsonQuoteTest, EveryCharacterOutsidePrintableAsciiIsEscaped) {
    const std::u16string s{u'a', u'"', u'\\', u'\n', 0x7F, 0xE9, 0xDC80, 0xF03A, u'~'};
    EXPECT_EQ(host::JsonQuote(s), "\"a\\\"\\\\\\u000a\\u007f\\u00e9\\udc80\\uf03a~\"");
}

TEST_F(StateDumpTest, WindowsFrontFirstWithHooksAndPanes) {
    // The dump gives rectangles as left, top, right, bottom, so y 26 with height 268 becomes 294.
    HWND main = CreateWindowExW(0, u"FileManagerClass", u"Karvo", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                                nullptr, nullptr);
    // A child's position counts from its parent, but the dump uses screen coordinates: y 10 inside
    // a parent at 26 gives 36, and 36 + 20 = 56. For a child window the menu argument carries the
    // control id, here 1.
    HWND button = CreateWindowExW(0, u"BUTTON", u"OK\u00e9", WS_VISIBLE | WS_CHILD | WS_DISABLED, 10, 10, 50, 20, main,
                                  reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // Without WS_CHILD, main is the owner and not the parent, so this window is dumped beside main
    // and not among its children.
    HWND popup = CreateWindowExW(0, u"FileManagerClass", u"", 0, 0, 0, 10, 10, main, nullptr, nullptr, nullptr);
    ASSERT_TRUE(button && popup);
    // Registered in lower case for the class "BUTTON": hooks are matched without regard to case.
    platform::SetWindowDumpHook(u"button", [&](HWND h, platform::WindowDumpDetails& d) {
        EXPECT_EQ(h, button);
        d.checked = 1;
        d.items.push_back(platform::DumpItem{u"one", 7, true, false, true, RECT{1, 2, 3, 4}});
        // The fields left out show the defaults: unchecked, enabled, not selected, and no "rect"
        // key at all.
        d.items.push_back(platform::DumpItem{u"two", 8});
    });
    platform::SetShellDumpProvider([] { return platform::ShellDumpState{true, true}; });
    platform::SetPaneDumpProvider([] {
        platform::PaneDump p;
        p.path = u"\\";
        p.active = true;
        p.view = 1;
        p.sort = 2;
        p.cursor = 0;
        // Above 4294967295, so a size cut to 32 bits would show up in the dump.
        p.markedSize = 5000000000ull;
        p.rect = RECT{0, 26, 240, 157};
        p.listRect = RECT{0, 17, 240, 113};
        p.rowHeight = 14;
        p.rowsPerColumn = 6;
        p.capacity = 12;
        p.entries.push_back(platform::PaneEntryDump{u"..", true, false, RECT{1, 18, 118, 31}});
        p.entries.push_back(platform::PaneEntryDump{u"hidden", false, true, std::nullopt});
        return std::vector<platform::PaneDump>{p};
    });
    // Key order, spacing and the final line feed are all part of the comparison. Pane fields the
    // provider leaves unset, such as "maximized" and "top", must appear with their defaults.
    const std::string want =
        "{\"screen\": {\"width\": 240, \"height\": 320}, \"time_ms\": 1234, \"fullscreen\": true, "
        "\"input_panel\": {\"visible\": true}, \"cursor\": \"arrow\", \"windows\": ["
        "{\"class\": \"FileManagerClass\", \"id\": 0, \"text\": \"Karvo\", \"rect\": [0, 26, 240, 294], "
        "\"visible\": true, \"enabled\": true, \"focused\": true, \"checked\": 0, \"items\": [], \"children\": ["
        "{\"class\": \"BUTTON\", \"id\": 1, \"text\": \"OK\\u00e9\", \"rect\": [10, 36, 60, 56], \"visible\": true, "
        "\"enabled\": false, \"focused\": false, \"checked\": 1, \"items\": ["
        "{\"text\": \"one\", \"id\": 7, \"checked\": true, \"enabled\": false, \"selected\": true, \"rect\": [1, 2, 3, "
        "4]}, "
        "{\"text\": \"two\", \"id\": 8, \"checked\": false, \"enabled\": true, \"selected\": false}], \"children\": "
        "[]}]}, "
        "{\"class\": \"FileManagerClass\", \"id\": 0, \"text\": \"\", \"rect\": [0, 0, 10, 10], \"visible\": false, "
        "\"enabled\": true, \"focused\": false, \"checked\": 0, \"items\": [], \"children\": []}], "
        "\"panes\": [{\"path\": \"\\\\\", \"active\": true, \"maximized\": false, \"view\": 1, \"sort\": 2, "
        "\"reverse\": false, \"cursor\": 0, \"top\": 0, \"marked_count\": 0, \"marked_size\": 5000000000, "
        "\"rect\": [0, 26, 240, 157], \"list_rect\": [0, 17, 240, 113], \"row_height\": 14, \"rows_per_column\": 6, "
        "\"capacity\": 12, \"entries\": [{\"name\": \"..\", \"folder\": true, \"marked\": false, \"rect\": [1, 18, "
        "118, 31]}, "
        "{\"name\": \"hidden\", \"folder\": false, \"marked\": true}]}]}\n";
    // Top-level windows are listed in z-order: send the popup to the back.
    SetWindowPos(popup, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(host::StateDumpJson(), want);

    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_NE(host::StateDumpJson().find("\"cursor\": \"wait\""), std::string::npos);
}

}  // namespace
