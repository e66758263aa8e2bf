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

#include <limits>

namespace {

// Puts the window system, the clock and the screen into a known state, since the dump contains all
// three and is compared as exact text. The two window classes registered here are the ones the
// tests' windows use.
class StateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::ResetForTests();
        // Virtual time stands at 1234 ms, which is where the dump's "time_ms" comes from; real
        // time would differ from run to run.
        platform::UseVirtualTime(true, 1234);
        gdi::ResizeScreen(240, 320);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"FileManagerClass";
        RegisterClassW(&wc);
        // The same structure serves for both classes, with just the name changed between the two
        // calls.
        wc.lpszClassName = u"BUTTON";
        RegisterClassW(&wc);
    }
    void TearDown() override {
        // The hook and the providers outlast the test that set them, and the hook refers to that
        // test's local variables. They are taken out here so that no later dump calls them.
        platform::SetWindowDumpHook(u"BUTTON", nullptr);
        platform::SetProgramDumpProvider(nullptr);
        platform::SetShellDumpProvider(nullptr);
        gui::ResetForTests();
        platform::UseVirtualTime(false);
    }
};

TEST(JsonQuoteTest, EveryCharacterOutsidePrintableAsciiIsEscaped) {
    // The edge of printable ASCII is tested from both sides: "~" (7E) is written as it is, 7F is
    // escaped. DC80 is half of a surrogate pair without its partner; it is escaped as a single
    // unit and not replaced or dropped.
    const std::u16string s{u'a', u'"', u'\\', u'\n', 0x7F, 0xE9, 0xDC80, 0xF03A, u'~'};
    EXPECT_EQ(host::JsonQuote(s), "\"a\\\"\\\\\\u000a\\u007f\\u00e9\\udc80\\uf03a~\"");
}

TEST_F(StateDumpTest, WindowsFrontFirstWithHooksAndTheProgramsPart) {
    // Windows are made with a position and a size but dumped as edges: top 26 and height 268 give
    // a bottom of 294.
    HWND main = CreateWindowExW(0, u"FileManagerClass", u"Karvo", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                                nullptr, nullptr);
    // A child's position counts from its parent, while the dump gives screen coordinates: 10 down
    // inside a window at 26 is 36, and 20 high ends at 56. For a child window the menu argument
    // carries its id, here 1.
    HWND button = CreateWindowExW(0, u"BUTTON", u"OK\u00e9", WS_VISIBLE | WS_CHILD | WS_DISABLED, 10, 10, 50, 20, main,
                                  reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // Without WS_CHILD the window given as parent is only the owner, so the popup is listed beside
    // main and not among its children. It lacks WS_VISIBLE, yet hidden windows are dumped too.
    HWND popup = CreateWindowExW(0, u"FileManagerClass", u"", 0, 0, 0, 10, 10, main, nullptr, nullptr, nullptr);
    ASSERT_TRUE(button && popup);
    // The hook is set for "button" and still serves the class "BUTTON", as class names ignore
    // case. It must be called for that one window alone.
    platform::SetWindowDumpHook(u"button", [&](HWND h, platform::WindowDumpDetails& d) {
        EXPECT_EQ(h, button);
        d.checked = 1;
        d.items.push_back(platform::DumpItem{u"one", 7, true, false, true, RECT{1, 2, 3, 4}});
        // Only text and id are given, so the rest takes its defaults: unchecked, enabled, not
        // selected. With no rectangle set, the item has no "rect" key at all.
        d.items.push_back(platform::DumpItem{u"two", 8});
    });
    platform::SetShellDumpProvider([] { return platform::ShellDumpState{true, true}; });
    platform::SetProgramDumpProvider([] {
        using platform::DumpValue;
        DumpValue entries = DumpValue::Array();
        entries.Append(DumpValue()
                           .Set("name", u"..")
                           .Set("folder", true)
                           .Set("marked", false)
                           .Set("rect", DumpValue::Rect(RECT{1, 18, 118, 31})));
        // This entry is given no rectangle, and the expected text accordingly has no "rect" for
        // it.
        entries.Append(DumpValue().Set("name", u"hidden").Set("folder", false).Set("marked", true));
        DumpValue pane;
        // The marked size of 5000000000 does not fit in 32 bits, so it shows that sizes pass
        // through whole.
        pane.Set("path", u"\\")
            .Set("active", true)
            .Set("maximized", false)
            .Set("view", 1)
            .Set("sort", 2)
            .Set("reverse", false)
            .Set("cursor", 0)
            .Set("top", 0)
            .Set("marked_count", 0)
            .Set("marked_size", uint64_t{5000000000})
            .Set("rect", DumpValue::Rect(RECT{0, 26, 240, 157}))
            .Set("list_rect", DumpValue::Rect(RECT{0, 17, 240, 113}))
            .Set("row_height", 14)
            .Set("rows_per_column", 6)
            .Set("capacity", 12)
            .Set("entries", std::move(entries));
        // The members of the returned object join the dump's top level after "windows"; there is
        // no object of their own around them.
        return DumpValue().Set("panes", DumpValue::Array().Append(std::move(pane)));
    });
    // The order of the keys, the spacing and the newline at the end are all part of what is
    // compared.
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

    // The cursor is read when the dump is made, so the change shows in the next one.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_NE(host::StateDumpJson().find("\"cursor\": \"wait\""), std::string::npos);
}

// The program's tree is written as it is given: members in their order,
// nesting, escaping in keys and texts, whole numbers at both ends of 64 bits.
TEST(ProgramDumpTest, TheTreeIsWrittenExactly) {
    using platform::DumpValue;
    const std::u16string odd{u'q', u'"', u'\\', 0x01, 0xDC80, 0xFFFF};
    DumpValue tree;
    // "z" is set before "a" to show that members are not sorted. The smallest signed and the
    // largest unsigned value need both kinds of 64-bit integer, as neither type holds both.
    tree.Set("z", true)
        .Set("a", false)
        .Set("min", std::numeric_limits<int64_t>::min())
        .Set("max", std::numeric_limits<uint64_t>::max())
        .Set("negative", -1)
        .Set("small", uint8_t{7})
        .Set("text", odd)
        .Set("k\"ey", u"")
        .Set("empty_object", DumpValue::Object())
        .Set("empty_array", DumpValue::Array())
        .Set("nested", DumpValue::Array()
                           .Append(DumpValue().Set("inner", DumpValue::Array().Append(1).Append(u"x")))
                           .Append(DumpValue::Array())
                           .Append(0));
    host::JsonWriter j;
    j.Value(tree);
    EXPECT_EQ(j.Text(),
              "{\"z\": true, \"a\": false, \"min\": -9223372036854775808, \"max\": 18446744073709551615, "
              "\"negative\": -1, \"small\": 7, \"text\": \"q\\\"\\\\\\u0001\\udc80\\uffff\", \"k\\\"ey\": \"\", "
              "\"empty_object\": {}, \"empty_array\": [], \"nested\": [{\"inner\": [1, \"x\"]}, [], 0]}");

    // Only an object's members join the dump, after the device's own.
    host::JsonWriter members;
    // A plain text has no members, so the first call adds nothing, not even a comma. At(10) is
    // "nested", the eleventh member counted from 0, and its At(0) is the object holding "inner".
    members.BeginObject()
        .Key("device")
        .Int(1)
        .Members(DumpValue(u"not an object"))
        .Members(tree.At(10).At(0))
        .EndObject();
    EXPECT_EQ(members.Text(), "{\"device\": 1, \"inner\": [1, \"x\"]}");
}

TEST_F(StateDumpTest, WithoutAProviderTheProgramAddsNothing) {
    platform::SetProgramDumpProvider(nullptr);
    // No window was made in this test, so the list is empty and, without a provider, the object
    // closes right after it. Only the end is compared, as the start is covered above.
    const std::string text = host::StateDumpJson();
    EXPECT_TRUE(text.ends_with("\"windows\": []}\n")) << text;
    platform::SetProgramDumpProvider([] { return platform::DumpValue().Set("mine", 2); });
    const std::string added = host::StateDumpJson();
    EXPECT_TRUE(added.ends_with("\"windows\": [], \"mine\": 2}\n")) << added;
}

}  // namespace
