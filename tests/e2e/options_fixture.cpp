/*
 * Drives the program through scripted headless runs and turns its dumps and settings files into
 * plain values that tests compare. MakeDevice comes first: it starts the program three times, to
 * get a fresh device, to find the sheet's tabs and to record the pages. The tap helpers then aim
 * at positions kept from those runs, in start_, tabs_ and pages_, and return script text that a
 * test joins together and hands to Run. Afterwards the free functions read the new dumps, and
 * Setting reads what was saved.
 */
#include "options_fixture.h"

#include "support/temp_device.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace options_e2e {

namespace {

using karvo_test::JsonValue;

// `text` as a settings file holds it: UTF-16 little-endian after a mark.
std::string SettingsBytes(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : karvo_test::Utf16(text)) {
        // Low byte first: "A" (0x0041) becomes the bytes 41 00, the order in which ReadSettings
        // joins them again.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The visible control `id` (or any with `visibleOnly` false) among the
// windows in front of the main window, front first, children depth first.
const JsonValue* FrontWindowWithId(const StateDump& dump, int id, bool visibleOnly) {
    for (const JsonValue* w : dump.AllWindows()) {
        // The search ends at the main window, so a control there or behind it that has the same id
        // is not mistaken for one of the sheet's.
        if ((*w)["class"].Utf8() == "FileManagerClass") break;
        if ((*w)["id"].Int() == id && (!visibleOnly || (*w)["visible"].Bool())) return w;
    }
    return nullptr;
}

}  // namespace

// The values are copied because the window found belongs to `dump`, which callers often pass as a
// temporary. With no match, `found` stays false and the rectangle zero.
Control FrontControl(const StateDump& dump, int id, bool visibleOnly) {
    Control c;
    const JsonValue* w = FrontWindowWithId(dump, id, visibleOnly);
    if (!w) return c;
    c.found = true;
    c.cls = (*w)["class"].Utf8();
    c.text = (*w)["text"].Utf8();
    c.rect = (*w)["rect"].Rect();
    c.enabled = (*w)["enabled"].Bool();
    c.checked = static_cast<int>((*w)["checked"].Int());
    return c;
}

std::vector<std::string> ItemTexts(const StateDump& dump, int id) {
    std::vector<std::string> texts;
    // A control that is absent or hidden gives the same empty list as one without items.
    if (const JsonValue* w = FrontWindowWithId(dump, id, true))
        for (const JsonValue& item : (*w)["items"].Elements()) texts.push_back(item["text"].Utf8());
    return texts;
}

DumpRect ItemRect(const StateDump& dump, const std::string& text) {
    // Unlike FrontControl, this searches the main window too, where the tool bar is. An item with
    // the right text but no rectangle is passed over and the search goes on.
    for (const JsonValue* w : dump.AllWindows())
        for (const JsonValue& item : (*w)["items"].Elements())
            if (item["text"].Utf8() == text && item.Has("rect")) return item["rect"].Rect();
    return {};
}

std::vector<Pane> Panes(const StateDump& dump) {
    std::vector<Pane> panes;
    for (size_t i = 0; i < dump.PaneCount(); ++i) {
        const JsonValue& p = dump.Pane(i);
        panes.push_back(Pane{p["rect"].Rect(), p["list_rect"].Rect(), static_cast<int>(p["marked_count"].Int()),
                             static_cast<int>(p["view"].Int()), p["path"].Utf8(), static_cast<int>(p["cursor"].Int()),
                             static_cast<int>(p["top"].Int())});
    }
    return panes;
}

DumpRect SplitterRect(const StateDump& dump) {
    const JsonValue* splitter = dump.FindWindow("SplitterClass");
    return splitter ? (*splitter)["rect"].Rect() : DumpRect{};
}

void OptionsE2eTest::MakeDevice(const std::string& config, const std::string& buttons, const std::string& screen) {
    screen_ = screen;
    // "480x640" gives width 480, height 640 and scale 2; "320x240" has a longer side of 320 and
    // gives scale 1.
    width = std::stoi(screen.substr(0, screen.find('x')));
    height = std::stoi(screen.substr(screen.find('x') + 1));
    scale = std::max(width, height) >= 480 ? 2 : 1;
    // A test may call this several times in a loop, so files and settings of the previous device
    // must go first.
    std::filesystem::remove_all(dir / "device");
    std::filesystem::create_directories(dir / "device");
    dir.Write("first.txt", "wait 300\n" + Dump("start.json") + "quit\n");
    const auto r = RunKarvo({"--headless", "--screen", screen_, "--root", (dir / "device").string(), "--script",
                             (dir / "first.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    start_ = ReadDump("start.json");
    const auto write = [&](const std::string& name, const std::string& text) {
        // Empty text leaves the file as the program last wrote it.
        if (!text.empty()) dir.Write("device/Program Files/Karvo/" + name, SettingsBytes(text));
    };
    write("config.ini", config);
    write("buttons.ini", buttons);
    // The learning run: every page once, then the program ends with the
    // sheet open, which changes no setting.
    dir.Write("tabs.txt", "wait 300\n" + OpenOptions() + Dump("tabs.json") + "quit\n");
    const auto t = RunKarvo({"--headless", "--screen", screen_, "--root", (dir / "device").string(), "--script",
                             (dir / "tabs.txt").string()});
    ASSERT_EQ(t.exitCode, 0) << t.err;
    tabs_.clear();
    const StateDump opened = ReadDump("tabs.json");
    for (const JsonValue* w : opened.AllWindows()) {
        // Dialogs with fewer than six items are passed over; the first one that qualifies ends the
        // loop, so tabs_ holds the tabs of a single sheet.
        if ((*w)["class"].Utf8() != "#32770" || (*w)["items"].Size() < 6) continue;
        for (const JsonValue& item : (*w)["items"].Elements())
            if (item["id"].Int() >= 0) tabs_.push_back(item["rect"].Rect());
        break;
    }
    // Page indexes tabs_ without a bounds check, and the loop below goes up to index 5.
    ASSERT_EQ(tabs_.size(), 6u) << "the sheet lists its six tabs";
    // This script needs a run of its own, since Page can only be called once tabs_ is filled.
    std::string learn = OpenOptions();
    for (int page = 0; page < 6; ++page) learn += Page(page) + Dump("page" + std::to_string(page) + ".json");
    const auto l = Run(learn);
    ASSERT_EQ(l.exitCode, 0) << l.err;
    pages_.clear();
    for (int page = 0; page < 6; ++page) pages_.push_back(ReadDump("page" + std::to_string(page) + ".json"));
    // The learning runs had the program open on these files, so the test's settings are written
    // again for its own run to start from.
    write("config.ini", config);
    write("buttons.ini", buttons);
}

KarvoResult OptionsE2eTest::Run(const std::string& script) {
    // The script's last line must end with a newline, or "quit" would be joined to it.
    dir.Write("script.txt", "wait 300\n" + script + "quit\n");
    return RunKarvo({"--headless", "--screen", screen_, "--root", (dir / "device").string(), "--script",
                     (dir / "script.txt").string()});
}

std::string OptionsE2eTest::ReadSettings(const std::string& name) const {
    const std::string bytes = dir.Read("device/Program Files/Karvo/" + name);
    std::u16string units;
    // Starts after the two-byte mark. Without the unsigned casts, a byte such as E9 could be
    // sign-extended, turning 00E9 into FFE9.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    return karvo_test::Utf8(units);
}

std::string OptionsE2eTest::Setting(const std::string& file, const std::string& key) const {
    const std::string text = ReadSettings(file);
    // Matched at the start of a line with " = " included, so "exit" does not find "conf_exit". For
    // "splitter_x = 100;" the statement is 13 characters long, the semicolon is at 16, and "100"
    // is returned. Quotes around a value are kept.
    const std::string statement = key + " = ";
    for (size_t line = 0; line < text.size();) {
        // A last line without a newline ends at the end of the text.
        const size_t next = std::min(text.find('\n', line), text.size());
        const std::string_view statementLine(text.data() + line, next - line);
        const size_t end = statementLine.find(';', statement.size());
        if (statementLine.starts_with(statement) && end != std::string_view::npos)
            return std::string(statementLine.substr(statement.size(), end - statement.size()));
        line = next + 1;
    }
    // Also the answer when the key's line has no semicolon.
    return "missing";
}

std::string OptionsE2eTest::TapControl(int page, int id) const {
    const Control c = PageControl(page, id);
    // A failed check does not stop here: the test is marked failed and a tap on the zero rectangle
    // is still returned.
    EXPECT_TRUE(c.found) << "no control " << id << " on page " << page;
    return TapAt(karvo_test::ScriptPoint(c.rect));
}

std::string OptionsE2eTest::TapRow(int row) const {
    // Rows count from the first one with a rectangle on the recorded Buttons page, so a row
    // further down has to be reached with keys.
    const JsonValue* list = pages_[4].FindWindow("SysListView32");
    EXPECT_TRUE(list) << "the Buttons page shows no list";
    if (!list) return {};
    std::vector<DumpRect> rows;
    for (const JsonValue& item : (*list)["items"].Elements())
        if (item.Has("rect")) rows.push_back(item["rect"].Rect());
    EXPECT_LT(static_cast<size_t>(row), rows.size()) << "row " << row << " is not shown";
    if (static_cast<size_t>(row) >= rows.size()) return {};
    return TapAt(karvo_test::ScriptPoint(rows[static_cast<size_t>(row)]));
}

std::string OptionsE2eTest::TapItem(const StateDump& dump, const std::string& text) const {
    const DumpRect r = ItemRect(dump, text);
    // ItemRect's zero rectangle means not found; the right edge of an item on the screen is above
    // 0.
    EXPECT_NE(r[2], 0) << "no item " << text;
    return TapAt(karvo_test::ScriptPoint(r));
}

std::string OptionsE2eTest::Page(int index) const {
    const DumpRect r = tabs_[static_cast<size_t>(index)];
    EXPECT_NE(r[2], 0) << "tab " << index << " shows on the strip";
    return TapAt(karvo_test::ScriptPoint(r)) + "wait 100\n";
}

}  // namespace options_e2e
