// Find files end to end: the sheet opened from an application button with
// its settings and recent lists, its enabling as boxes are tapped on each
// page, OK storing the settings and starting the search (a pipe passed over
// and counted); the results window filling, finishing and
// navigating the pane to a file hit and to a folder hit; Cancel during the
// scan of a large file, and a second Cancel closing the window. Every point
// tapped comes from the dump of a learning run (the sheet's tabs, which the
// dump does not list, from their titles' places on the tab strip).
#include "karvo_run.h"
#include "support/dump_reader.h"
#include "support/reference_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using karvo_test::DumpFile;
using karvo_test::FindControl;
using karvo_test::ItemWithId;
using karvo_test::JsonValue;
using karvo_test::ScriptPoint;
using karvo_test::StateDump;

constexpr int kNavigate = 1079;

// The sheet's open page (its visible page dialog), else the dialog in front.
const JsonValue* OpenPage(const StateDump& dump) {
    const JsonValue* dialog = dump.FindWindow("#32770");
    if (!dialog) return nullptr;
    for (const JsonValue& child : (*dialog)["children"].Elements())
        if (child["class"].Utf8() == "#32770" && child["visible"].Bool()) return &child;
    return dialog;
}

const JsonValue& Control(const StateDump& dump, int id) {
    static const JsonValue none;
    const JsonValue* page = OpenPage(dump);
    const JsonValue* control = page ? FindControl(*page, id) : nullptr;
    return control ? *control : none;
}

std::vector<std::string> Items(const JsonValue& control) {
    std::vector<std::string> texts;
    for (const JsonValue& item : control["items"].Elements()) texts.push_back(item["text"].Utf8());
    return texts;
}

// A tap on control `id` of the open page, or on the menu bar item `id`.
std::string TapControl(const StateDump& dump, int id) {
    return "tap " + ScriptPoint(Control(dump, id)["rect"].Rect()) + "\nwait 50\n";
}
std::string TapBarItem(const StateDump& dump, int id) {
    const JsonValue* bar = dump.FindItem(id);
    EXPECT_NE(bar, nullptr) << "no menu bar item " << id;
    return bar ? "tap " + ScriptPoint((*ItemWithId(*bar, id))["rect"].Rect()) + "\nwait 50\n" : "";
}

class FindFilesE2eTest : public ::testing::Test {
protected:
    // A device made by a first start, with pane 1 on "\d\", "Find files"
    // on APP1, the settings `config` and the recent entries `recent`.
    void MakeDevice(const std::string& config, const std::string& recent) {
        std::filesystem::create_directories(dir / "device");
        dir.Write("first.txt", "quit\n");
        const auto r = Run("first.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::filesystem::create_directories(dir / "device/d/Sub/Deep");
        dir.Write("device/d/a.txt", "hello world");
        dir.Write("device/d/b.doc", "nothing");
        dir.Write("device/d/Sub/c.txt", "Hello");
        dir.Write("device/d/Sub/Deep/needle.txt", "x");
        WriteSettings("config.ini", "file_pane_1_path = \"\\d\\\";\n" + config);
        WriteSettings("buttons.ini", "operation_search = 193;\n");
        WriteSettings("recent.txt", recent);
    }
    void WriteSettings(const std::string& name, const std::string& text) const { dir.WriteSettings(name, text); }
    std::string ReadSettings(const std::string& name) const { return dir.ReadSettings(name); }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--screen",
                         screen.empty() ? std::to_string(240 * scale) + "x" + std::to_string(320 * scale) : screen,
                         "--root", (dir / "device").string(), "--script", (dir / script).string()});
    }
    // Runs the lines after the start-up wait, then quits; fails on a bad exit.
    void Script(const std::string& lines) {
        dir.Write("script.txt", "wait 300\n" + lines + "quit\n");
        const auto r = Run("script.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    std::string Dump(const std::string& name) const { return "dump " + (dir / name).string() + "\n"; }
    StateDump Read(const std::string& name) const { return DumpFile(dir / name); }

    static std::string Open() { return "key APP1\nwait 100\n"; }
    // The sheet's tabs lie on the strip at the bottom of the sheet: their
    // centres follow from the widths of "Find", "Size/Date" and "Attributes".
    std::string TapTab(int index) const {
        static const int kCentres[] = {18, 65, 122};
        return "tap " + std::to_string(kCentres[index] * scale) + " " + std::to_string((320 - 36) * scale) +
               "\nwait 100\n";
    }
    // Learning run: each page of the sheet as it opens ("open.json",
    // "find.json", "size.json", "attributes.json"), then Cancel. TAB takes
    // the focus off the mask field, so that the input panel goes down and
    // the tabs lie low.
    void Learn() {
        Script(Open() + Dump("open.json") + "key TAB\nwait 100\n" + Dump("find.json") + TapTab(1) + Dump("size.json") +
               TapTab(2) + Dump("attributes.json") + "key ESCAPE\nwait 100\n");
    }
    // Replaces the number in edit `id` of the open page by `number`.
    static std::string Retype(const StateDump& page, int id, const std::string& number) {
        return TapControl(page, id) + "key 35\nkey BACK\nkey BACK\ntype " + number + "\nwait 50\n";
    }

    TempFolder dir;
    int scale = 1;       // 2 for the high-resolution screen of 480 x 640
    std::string screen;  // another screen, "WxH"; empty: 240 x 320 times the scale
};

TEST_F(FindFilesE2eTest, SheetStartsFromSettingsAndRecentListsEnablesAsTappedAndOkStoresIt) {
    MakeDevice("find_case_check = true;\nfind_area = 1;\n",
               "recent_find_mask \"*.doc\";\nrecent_find_mask \"*.txt\";\nrecent_find_text \"hello\";\n");
    Learn();

    const StateDump open = Read("open.json");
    ASSERT_NE(OpenPage(open), nullptr) << "APP1 opens the sheet";
    EXPECT_EQ((*OpenPage(open))["text"].Utf8(), "Find");
    EXPECT_TRUE(open["input_panel"]["visible"].Bool()) << "the mask field has the focus and raises the input panel";
    EXPECT_EQ(Control(open, 1130)["text"].Utf8(), "*.txt") << "newest mask first, selected";
    EXPECT_EQ(Items(Control(open, 1130)), (std::vector<std::string>{"*.txt", "*.doc"}));
    EXPECT_EQ(Items(Control(open, 1119)), (std::vector<std::string>{"hello"}));
    struct Box {
        int id;
        int checked;
        bool enabled;
    } findBoxes[] = {{1131, 0, true}, {1132, 1, false}, {1121, 0, false}, {1118, 0, true},
                     {1120, 1, true}, {1122, 0, true},  {1123, 1, true},  {1124, 0, true}};
    for (const Box& b : findBoxes) {
        EXPECT_EQ(Control(open, b.id)["checked"].Int(), b.checked) << b.id;
        EXPECT_EQ(Control(open, b.id)["enabled"].Bool(), b.enabled) << b.id;
    }
    EXPECT_FALSE(Control(open, 1119)["enabled"].Bool()) << "the text field waits for \"Containing text:\"";
    EXPECT_FALSE(Read("find.json")["input_panel"]["visible"].Bool());

    const StateDump size = Read("size.json");
    EXPECT_EQ((*OpenPage(size))["text"].Utf8(), "Size/Date");
    for (int id : {1133, 1134, 1125}) EXPECT_EQ(Control(size, id)["text"].Utf8(), "0") << id;
    EXPECT_EQ(Control(size, 1122)["text"].Utf8(), "kBytes");
    EXPECT_EQ(Items(Control(size, 1123)), (std::vector<std::string>{"Bytes", "kBytes", "MBytes"}));
    EXPECT_EQ(Control(size, 1126)["text"].Utf8(), "Days");
    EXPECT_EQ(Items(Control(size, 1126)).size(), 5u);
    for (int id : {1133, 1122, 1134, 1123, 1125, 1126, 1129, 1130})
        EXPECT_FALSE(Control(size, id)["enabled"].Bool()) << id << " starts disabled";
    const StateDump attributes = Read("attributes.json");
    EXPECT_EQ((*OpenPage(attributes))["text"].Utf8(), "Attributes");
    for (int id = 1119; id <= 1123; ++id) {
        EXPECT_EQ(Control(attributes, id)["checked"].Int(), 2) << id << " starts indeterminate";
        EXPECT_FALSE(Control(attributes, id)["enabled"].Bool()) << id;
    }

    // The real run: tap the boxes, look after each, then OK. A pipe among
    // the files cannot be read: it is passed over and counted.
    ASSERT_EQ(mkfifo((dir / "device/d/pipe.txt").c_str(), 0644), 0);
    const StateDump find = Read("find.json");
    Script(Open() + "key TAB\nwait 100\n" + TapControl(find, 1118) + Dump("folders.json") + TapControl(find, 1131) +
           Dump("text.json") + TapTab(1) + TapControl(size, 1118) + TapControl(size, 1127) + Dump("ticked.json") +
           TapControl(size, 1127) + TapTab(2) + TapControl(attributes, 1118) + Dump("boxes.json") +
           TapBarItem(find, IDOK) + "wait 500\n" + Dump("results.json"));
    EXPECT_EQ(Control(Read("folders.json"), 1118)["checked"].Int(), 1);
    const StateDump text = Read("text.json");
    for (int id : {1119, 1132, 1121}) EXPECT_TRUE(Control(text, id)["enabled"].Bool()) << id;
    EXPECT_FALSE(Control(text, 1118)["enabled"].Bool()) << "no folder search with a text";
    EXPECT_EQ(Control(text, 1118)["checked"].Int(), 0) << "ticking the text clears the folder box";
    const StateDump ticked = Read("ticked.json");
    for (int id : {1133, 1122, 1129, 1130}) EXPECT_TRUE(Control(ticked, id)["enabled"].Bool()) << id;
    for (int id : {1134, 1123, 1125, 1126}) EXPECT_FALSE(Control(ticked, id)["enabled"].Bool()) << id;
    const StateDump boxes = Read("boxes.json");
    for (int id = 1119; id <= 1123; ++id) EXPECT_TRUE(Control(boxes, id)["enabled"].Bool()) << id;

    // Whole device, "hello" in either encoding and in this case only.
    const StateDump results = Read("results.json");
    const std::vector<std::string> hits = Items(Control(results, 1135));
    const std::set<std::string> found(hits.begin(), hits.end());
    EXPECT_TRUE(found.count("a.txt")) << "UTF-8 text in \\d\\";
    EXPECT_TRUE(found.count("recent.txt")) << "the UTF-16 recent list holds \"hello\"";
    EXPECT_FALSE(found.count("c.txt")) << "\"Hello\" differs in case";
    EXPECT_FALSE(found.count("pipe.txt"));
    EXPECT_EQ(Control(results, 1134)["text"].Utf8(),
              "Search finished. " + std::to_string(hits.size()) + " file(s) found, 1 not readable");

    const std::string config = ReadSettings("config.ini");
    for (const char* line : {"find_text_check = true;", "find_case_check = true;", "find_whole_check = false;",
                             "find_folders = false;", "find_recursive = true;", "find_area = 1;"})
        EXPECT_NE(config.find(line), std::string::npos) << line;
    EXPECT_NE(ReadSettings("recent.txt").find("recent_find_mask \"*.doc\";\nrecent_find_mask \"*.txt\";\n"),
              std::string::npos);
}

// Each condition of the Size/Date and Attributes pages keeps exactly one
// file out: one too small, one too old, one hidden (a name beginning with
// a dot reads as hidden).
TEST_F(FindFilesE2eTest, SizeAgeAndHiddenConditionsEachKeepAFileOut) {
    MakeDevice("file_pane_1_path = \"\\s\\\";\n", "");
    std::filesystem::create_directories(dir / "device/s");
    dir.Write("device/s/small.txt", std::string(10, 's'));
    for (const char* name : {"big.txt", "old.txt", ".hidden.txt"})
        dir.Write(std::string("device/s/") + name, std::string(2048, 'b'));
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(72);
    std::filesystem::last_write_time(dir / "device/s/old.txt", old);
    Learn();
    const StateDump find = Read("find.json"), size = Read("size.json"), attributes = Read("attributes.json");
    EXPECT_EQ(Items(Control(find, 1130)), std::vector<std::string>{"*"}) << "no recent mask: \"*\"";

    // Greater than 1 kBytes; not older than 1 day; Hidden unticked (one tap
    // from indeterminate), the other boxes left indeterminate.
    Script(Open() + "key TAB\nwait 100\n" + TapTab(1) + TapControl(size, 1118) + Retype(size, 1133, "1") +
           TapControl(size, 1124) + Retype(size, 1125, "1") + Dump("conditions.json") + TapTab(2) +
           TapControl(attributes, 1118) + TapControl(attributes, 1121) + Dump("hidden.json") + TapBarItem(find, IDOK) +
           "wait 500\n" + Dump("results.json"));
    const StateDump conditions = Read("conditions.json");
    EXPECT_EQ(Control(conditions, 1133)["text"].Utf8(), "1");
    EXPECT_EQ(Control(conditions, 1125)["text"].Utf8(), "1");
    EXPECT_EQ(Control(Read("hidden.json"), 1121)["checked"].Int(), 0);
    const StateDump results = Read("results.json");
    EXPECT_EQ(Items(Control(results, 1135)), std::vector<std::string>{"big.txt"});
    EXPECT_EQ(Control(results, 1134)["text"].Utf8(), "Search finished. 1 file(s) found");
}

// A search long enough to list its hits in several batches: the list shown
// while it runs is the start of the final one, and the final list holds
// every hit, those of the last batch too, in the walk's order.
TEST_F(FindFilesE2eTest, HitsListedInBatchesEndAsEveryHitInOrder) {
    MakeDevice("file_pane_1_path = \"\\many\\\";\n", "recent_find_mask \"*.log\";\n");
    std::filesystem::create_directories(dir / "device/many");
    std::set<std::string> expected;
    for (int i = 0; i < 12001; ++i) {
        const std::string name = "f" + std::to_string(i) + (i % 8 == 0 ? ".log" : ".txt");
        std::ofstream(dir / "device/many" / name).put('x');
        if (i % 8 == 0) expected.insert(name);
    }
    Script(Open() + "key RETURN\nwait 45\n" + Dump("running.json") + "wait 2000\n" + Dump("results.json"));
    const StateDump running = Read("running.json"), results = Read("results.json");
    ASSERT_EQ(Control(running, 1134)["text"].Utf8().rfind("Search", 0), std::string::npos) << "still searching";
    const std::vector<std::string> early = Items(Control(running, 1135)), all = Items(Control(results, 1135));
    EXPECT_EQ(Control(results, 1134)["text"].Utf8(),
              "Search finished. " + std::to_string(expected.size()) + " file(s) found");
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), expected);
    ASSERT_EQ(all.size(), expected.size());
    EXPECT_GT(early.size(), 0u) << "hits are listed while the search runs";
    EXPECT_LT(early.size(), all.size());
    EXPECT_TRUE(std::equal(early.begin(), early.end(), all.begin())) << "later hits come after the earlier ones";
}

// Learns the results of the search the sheet starts with, then runs it
// again, selects the only hit and navigates to it.
TEST_F(FindFilesE2eTest, NavigateTakesThePaneToAFileHitAndToAFolderHit) {
    struct Case {
        const char* config;
        const char* mask;
        std::string hit, folder, status;
    } cases[] = {
        {"", "needle*", "needle.txt", "\\d\\Sub\\Deep\\", "Search finished. 1 file(s) found"},
        {"find_folders = true;\n", "Dee*", "Deep", "\\d\\Sub\\", "Search finished. 1 file(s) found"},
    };
    for (const Case& c : cases) {
        MakeDevice(c.config, std::string("recent_find_mask \"") + c.mask + "\";\n");
        Script(Open() + "key RETURN\nwait 500\n" + Dump("results.json") + "key ESCAPE\nwait 100\n");
        const StateDump results = Read("results.json");
        const JsonValue& list = Control(results, 1135);
        ASSERT_EQ(Items(list), std::vector<std::string>{c.hit}) << c.mask;
        EXPECT_EQ(list["class"].Utf8(), "SysListView32");
        EXPECT_EQ(Control(results, 1134)["text"].Utf8(), c.status);
        ASSERT_NE(results.FindItem(kNavigate), nullptr) << "a finished search offers Navigate";

        Script(Open() + "key RETURN\nwait 500\n" + "tap " + ScriptPoint(list["items"][0]["rect"].Rect()) +
               "\nwait 50\n" + TapBarItem(results, kNavigate) + "wait 200\n" + Dump("navigated.json"));
        const StateDump navigated = Read("navigated.json");
        EXPECT_EQ(navigated.FindWindow("#32770"), nullptr) << "Navigate closes the window";
        const JsonValue& pane = navigated.Pane(0);
        EXPECT_EQ(pane["path"].Utf8(), c.folder) << c.mask;
        const JsonValue& entry = pane["entries"][static_cast<size_t>(pane["cursor"].Int())];
        EXPECT_EQ(entry["name"].Utf8(), c.hit) << "the cursor is on the hit";
    }
}

// A hit too long for its column shows its start, its end and its extension;
// Navigate still finds the whole name.
TEST_F(FindFilesE2eTest, ALongNameKeepsItsEndInTheResults) {
    const std::string name = "IMG_20220115_123456_holiday_at_the_sea_001.jpg";
    for (const int s : {1, 2}) {
        SCOPED_TRACE(s);
        scale = s;
        MakeDevice("", "recent_find_mask \"IMG*\";\n");
        dir.Write("device/d/Sub/" + name, "j");
        Script(Open() + "key RETURN\nwait 500\n" + Dump("results.json") + "key ESCAPE\nwait 100\n");
        const StateDump results = Read("results.json");
        const JsonValue& list = Control(results, 1135);
        const std::vector<std::string> items = Items(list);
        ASSERT_EQ(items.size(), 1u);
        const std::string shown = items[0];
        const std::string ellipsis = "\xE2\x80\xA6";
        const size_t cut = shown.find(ellipsis);
        ASSERT_NE(cut, std::string::npos) << shown;
        EXPECT_TRUE(shown.starts_with("IMG_")) << shown;
        EXPECT_TRUE(shown.ends_with("_001.jpg")) << shown;
        EXPECT_TRUE(name.starts_with(shown.substr(0, cut)));
        EXPECT_TRUE(name.ends_with(shown.substr(cut + ellipsis.size())));

        Script(Open() + "key RETURN\nwait 500\n" + "tap " + ScriptPoint(list["items"][0]["rect"].Rect()) +
               "\nwait 50\n" + TapBarItem(results, kNavigate) + "wait 200\n" + Dump("navigated.json"));
        const StateDump navigated = Read("navigated.json");
        const JsonValue& pane = navigated.Pane(0);
        EXPECT_EQ(pane["path"].Utf8(), "\\d\\Sub\\");
        EXPECT_EQ(pane["entries"][static_cast<size_t>(pane["cursor"].Int())]["name"].Utf8(), name);
    }
}

TEST_F(FindFilesE2eTest, CancelStopsALongScanAtOnceAndASecondCancelCloses) {
    MakeDevice("file_pane_1_path = \"\\big\\\";\nfind_text_check = true;\n", "recent_find_text \"needle\";\n");
    std::filesystem::create_directories(dir / "device/big");
    {
        std::ofstream big(dir / "device/big/large.bin", std::ios::binary);
        const std::string block(1 << 20, 'z');
        for (int i = 0; i < 64; ++i) big << block;  // 2,048 blocks of the scan
    }
    // Learning run: where Cancel lies while searching and once cancelled.
    Script(Open() + "key RETURN\nwait 20\n" + Dump("searching.json") + "key ESCAPE\nwait 20\n" +
           Dump("cancelled.json") + "key ESCAPE\nwait 100\n");
    const StateDump searching = Read("searching.json");
    EXPECT_EQ(Control(searching, 1134)["text"].Utf8(), "Searching...") << "the window stays live during the scan";
    EXPECT_EQ(searching.FindItem(kNavigate), nullptr) << "no Navigate while searching";

    Script(Open() + "key RETURN\nwait 20\n" + TapBarItem(searching, IDCANCEL) + Dump("stopped.json") +
           TapBarItem(Read("cancelled.json"), IDCANCEL) + "wait 100\n" + Dump("closed.json"));
    const StateDump stopped = Read("stopped.json");
    ASSERT_NE(stopped.FindWindow("#32770"), nullptr) << "the first Cancel keeps the window";
    EXPECT_EQ(Control(stopped, 1134)["text"].Utf8(), "Search cancelled. 0 file(s) found");
    EXPECT_NE(stopped.FindItem(kNavigate), nullptr);
    EXPECT_LT(stopped["time_ms"].Int(), 1000) << "stopped within moments of device time";
    EXPECT_EQ(Read("closed.json").FindWindow("#32770"), nullptr) << "the second Cancel closes it";
}

// The pages and the results window to the pixel, on both screens (the task
// bar's clock and the date pickers' dates blanked out).
TEST_F(FindFilesE2eTest, PagesAndResultsMatchTheirReferenceImages) {
    for (int s : {1, 2}) {
        scale = s;
        const std::string size = s == 1 ? "240x320" : "480x640";
        MakeDevice("", "recent_find_mask \"needle*\";\n");
        Script(Open() + "key TAB\nwait 100\n" + "shot " + (dir / "find.png").string() + "\n" + TapTab(1) +
               Dump("size.json") + "shot " + (dir / "size.png").string() + "\n" + TapTab(2) + "shot " +
               (dir / "attributes.png").string() + "\nkey ESCAPE\nwait 100\n" + Open() + "key RETURN\nwait 500\n" +
               "shot " + (dir / "results.png").string() + "\n");
        const StateDump sizeDump = Read("size.json");
        for (const char* name : {"find", "size", "attributes", "results"}) {
            karvo_test::Image shot;
            ASSERT_TRUE(karvo_test::ReadPng(dir / (std::string(name) + ".png"), shot)) << name;
            karvo_test::BlankOut(shot, RECT{0, 0, shot.width, 26 * s});
            if (std::string(name) == "size") {
                for (int id : {1129, 1130}) {
                    const karvo_test::DumpRect r = Control(sizeDump, id)["rect"].Rect();
                    karvo_test::BlankOut(shot, RECT{r[0], r[1], r[2], r[3]});
                }
            }
            EXPECT_TRUE(karvo_test::MatchesReference(shot, std::string("find_") + name + "_" + size));
        }
    }
}

// The page's visible scroll bar, from the dump.
const JsonValue* PageScrollBar(const StateDump& dump) {
    const JsonValue* page = OpenPage(dump);
    if (!page) return nullptr;
    for (const JsonValue& child : (*page)["children"].Elements())
        if (child["class"].Utf8() == "SCROLLBAR" && child["visible"].Bool()) return &child;
    return nullptr;
}

// With the mask field focused the input panel comes up and the page scrolls
// above it: the field stays in view, the areas below are brought up with the
// page's scroll bar, and a tap then selects one; on both densities and on
// the landscape screen.
TEST_F(FindFilesE2eTest, WithTheInputPanelUpTheAreasScrollIntoReachAndATapSelectsOne) {
    for (const char* size : {"240x320", "480x640", "320x240"}) {
        SCOPED_TRACE(size);
        screen = size;
        scale = std::string(size) == "480x640" ? 2 : 1;
        MakeDevice("", "");
        Script(Open() + Dump("up.json"));
        const StateDump up = Read("up.json");
        ASSERT_TRUE(up["input_panel"]["visible"].Bool());
        const JsonValue* panel = up.FindWindow("SipWndClass");
        ASSERT_NE(panel, nullptr);
        const int panelTop = static_cast<int>((*panel)["rect"].Rect()[1]);
        EXPECT_LE(Control(up, 1130)["rect"].Rect()[3], panelTop) << "the focused mask field is above the panel";
        const JsonValue* bar = PageScrollBar(up);
        ASSERT_NE(bar, nullptr) << "the page is taller than the room above the panel";
        const karvo_test::DumpRect b = (*bar)["rect"].Rect();
        EXPECT_GT(Control(up, 1124)["rect"].Rect()[3], b[3]) << "\"Selected files\" starts below the room";
        std::string down;
        for (int i = 0; i < 12; ++i)
            down += "tap " + std::to_string((b[0] + b[2]) / 2) + " " + std::to_string(b[3] - (b[2] - b[0]) / 2) +
                    "\nwait 50\n";
        Script(Open() + down + Dump("scrolled.json"));
        const StateDump scrolled = Read("scrolled.json");
        const karvo_test::DumpRect selected = Control(scrolled, 1124)["rect"].Rect();
        EXPECT_LE(selected[3], panelTop) << "scrolled up above the panel";
        EXPECT_GE(selected[1], (*OpenPage(scrolled))["rect"].Rect()[1]);
        Script(Open() + down + TapControl(scrolled, 1124) + Dump("tapped.json"));
        const StateDump tapped = Read("tapped.json");
        EXPECT_EQ(Control(tapped, 1124)["checked"].Int(), 1) << "the tap reached \"Selected files\"";
        EXPECT_EQ(Control(tapped, 1122)["checked"].Int(), 0);
    }
}

// The sheet's tab strip as the dump lists it: tab `index`'s tap, or nothing.
std::string TapSheetTab(const StateDump& dump, int index) {
    for (const JsonValue* w : dump.AllWindows()) {
        if ((*w)["class"].Utf8() != "#32770" || (*w)["items"].Size() < 3) continue;
        for (const JsonValue& item : (*w)["items"].Elements())
            if (item["id"].Int() == index && item.Has("rect"))
                return "tap " + ScriptPoint(item["rect"].Rect()) + "\nwait 100\n";
    }
    ADD_FAILURE() << "no tab " << index << " on the strip";
    return {};
}

// Tabs tapped while the input panel is up: the page changes with the tap,
// the panel goes down only once the stylus is lifted, and a tap on the tab
// where the strip then lies reaches it.
TEST_F(FindFilesE2eTest, TabsTappedWithTheInputPanelUpSwitchPagesAndTheNextTapFindsItsTab) {
    MakeDevice("", "");
    Script(Open() + Dump("open.json"));
    const StateDump open = Read("open.json");
    ASSERT_TRUE(open["input_panel"]["visible"].Bool());
    Script(Open() + TapSheetTab(open, 1) + Dump("size.json"));
    const StateDump size = Read("size.json");
    EXPECT_EQ((*OpenPage(size))["text"].Utf8(), "Size/Date");
    EXPECT_FALSE(size["input_panel"]["visible"].Bool()) << "no text field has the focus now";
    Script(Open() + TapSheetTab(open, 1) + TapSheetTab(size, 2) + Dump("attributes.json"));
    EXPECT_EQ((*OpenPage(Read("attributes.json")))["text"].Utf8(), "Attributes");
}

}  // namespace
