// The Properties command end to end through the headless host, opened from
// an entry's context menu: two files with mixed read-only, a folder with
// "Apply to subfolders", one file's time, what "Contains:" counts, and a
// storage card's drive properties. Attribute and time changes are read back
// from the real files through the device.
#include "karvo_run.h"
#include "support/dump_reader.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using karvo_test::DumpOf;
using karvo_test::JsonValue;
using karvo_test::StateDump;
using Rect = karvo_test::DumpRect;

struct Control {
    bool found = false;
    std::string cls, text;
    Rect rect{};
    bool visible = false, enabled = false;
    int checked = 0;
};

// Control `id` of the dump's windows; where several share the id (the two
// pages), the visible one.
Control Find(const std::string& json, int id) {
    const StateDump dump = DumpOf(json);
    Control best;
    for (const JsonValue* w : dump.AllWindows()) {
        if ((*w)["id"].Int() != id) continue;
        Control c{true,
                  (*w)["class"].Utf8(),
                  (*w)["text"].Utf8(),
                  (*w)["rect"].Rect(),
                  (*w)["visible"].Bool(),
                  (*w)["enabled"].Bool(),
                  static_cast<int>((*w)["checked"].Int())};
        if (!best.found || (c.visible && !best.visible)) best = c;
    }
    return best;
}

// A menu bar item of the front menu bar (the open sheet's or dialog's).
Rect BarItem(const std::string& json, const std::string& text) {
    const StateDump dump = DumpOf(json);
    const JsonValue* bar = dump.FindWindow("menu_worker");
    const JsonValue* item = bar ? karvo_test::ItemWithText(*bar, text) : nullptr;
    return item ? (*item)["rect"].Rect() : Rect{};
}

bool DialogOpen(const std::string& json) { return DumpOf(json).FindWindow("#32770") != nullptr; }

std::string Centre(const Rect& r) { return karvo_test::ScriptPoint(r); }
std::string TapOn(const Rect& r) { return "tap " + Centre(r) + "\nwait 100\n"; }

class PropertiesE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "device");
        std::filesystem::create_directories(dir / "card");
        dir.Write("first.txt", "quit\n");
        ASSERT_EQ(Run("first.txt").exitCode, 0);
        // The test reads and sets the real files through the device too.
        ASSERT_TRUE(platform::MountRoot((dir / "device").string()));
    }
    void TearDown() override { platform::MountRoot(MakeEmptyRoot()); }
    std::string MakeEmptyRoot() {
        std::filesystem::create_directories(dir / "empty");
        return (dir / "empty").string();
    }
    // Pane 1 on device folder `folder`; the application buttons mark and
    // move (APP2) and open the cursor entry's menu (APP3).
    void Settings(const std::string& folder) const {
        WriteSettings("config.ini", "file_pane_1_path = \"" + folder + "\";\n");
        WriteSettings("buttons.ini", "filter_toggle_and_move = 194;\nfile_menu = 195;\n");
    }
    void WriteSettings(const std::string& name, const std::string& text) const { dir.WriteSettings(name, text); }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--card", "SD=" + (dir / "card").string(),
                         "--script", (dir / script).string()});
    }
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
    // Runs `body` after start-up and returns the dumps it names, in order.
    std::vector<std::string> RunScript(const std::string& body, std::initializer_list<const char*> dumps) {
        dir.Write("script.txt", "wait 300\n" + body + "quit\n");
        const auto r = Run("script.txt");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> out;
        for (const char* d : dumps) out.push_back(dir.Read(d));
        return out;
    }
    // The cursor entry's menu (APP3), then its first item, "Properties".
    static constexpr const char* kOpenProperties = "key APP3\nwait 100\nkey DOWN\nwait 50\nkey RETURN\nwait 200\n";

    static DWORD Attributes(const char16_t* path) { return GetFileAttributesW(path) & ~FILE_ATTRIBUTE_NORMAL; }
    static void SetAttributes(const char16_t* path, DWORD attributes) {
        ASSERT_TRUE(SetFileAttributesW(path, attributes)) << GetLastError();
    }
    static void SetWriteYear(const char16_t* path, WORD year) {
        HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        SYSTEMTIME t{year, 1, 0, 2, 12, 0, 0, 0};
        FILETIME ft{};
        SystemTimeToFileTime(&t, &ft);
        SetFileTime(h, nullptr, nullptr, &ft);
        CloseHandle(h);
    }
    static WORD WriteYear(const char16_t* path) {
        WIN32_FIND_DATAW data{};
        HANDLE h = FindFirstFileW(path, &data);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        FindClose(h);
        SYSTEMTIME t{};
        FileTimeToSystemTime(&data.ftLastWriteTime, &t);
        return t.wYear;
    }

    TempFolder dir;
};

constexpr DWORD kRO = FILE_ATTRIBUTE_READONLY, kHidden = FILE_ATTRIBUTE_HIDDEN, kArchive = FILE_ATTRIBUTE_ARCHIVE;

// The sheet's tabs run along its bottom edge, where the dump does not list
// them: "Properties" first, then "Time/Attributes" right of it.
constexpr const char* kTimeTab = "tap 105 284\nwait 100\n";

TEST_F(PropertiesE2eTest, TwoFilesWithMixedReadOnlyGetHiddenAndKeepTheirOwnReadOnlyAndTimes) {
    std::filesystem::create_directories(dir / "device/P");
    dir.Write("device/P/a.txt", "aaaa");
    dir.Write("device/P/b.txt", "bb");
    SetWriteYear(u"\\P\\a.txt", 2001);
    SetWriteYear(u"\\P\\b.txt", 2002);
    SetAttributes(u"\\P\\a.txt", kRO | kArchive);
    SetAttributes(u"\\P\\b.txt", kArchive);
    Settings("\\P\\");
    // Both marked, then the menu of the marked entries and Properties.
    const std::string open =
        std::string("key DOWN\nwait 50\nkey APP2\nwait 50\nkey APP2\nwait 50\nkey UP\nwait 50\n") + kOpenProperties;
    auto d = RunScript(open + Dump("props.json") + "shot " + (dir / "props.png").string() + "\n" + kTimeTab +
                           Dump("time.json") + "key ESCAPE\nwait 100\n",
                       {"props.json", "time.json"});
    ASSERT_TRUE(DialogOpen(d[0]));
    // The program's icon for several entries: black lines on white.
    Image shot;
    ASSERT_TRUE(ReadPng(dir / "props.png", shot));
    const Rect icon = Find(d[0], 1142).rect;
    int black = 0;
    for (int y = icon[1]; y < icon[3]; ++y)
        for (int x = icon[0]; x < icon[2]; ++x) black += shot.At(x, y) == 0;
    EXPECT_GT(black, 40);
    EXPECT_EQ(Find(d[0], 1143).text, "2 files, 0 folders");
    EXPECT_EQ(Find(d[0], 1144).text, "Multiple files");
    EXPECT_EQ(Find(d[0], 1148).text, "\\P\\");
    EXPECT_EQ(Find(d[0], 1150).text, "6 bytes (6 bytes)");
    EXPECT_FALSE(Find(d[0], 1183).visible) << "no folder first: no Contains:";
    const std::string& time = d[1];
    ASSERT_TRUE(Find(time, 1120).visible) << "the Time/Attributes page is shown";
    EXPECT_EQ(Find(time, 1120).checked, BST_INDETERMINATE) << "read-only on one of the two";
    EXPECT_EQ(Find(time, 1119).checked, BST_CHECKED) << "archive on both";
    EXPECT_EQ(Find(time, 1121).checked, BST_UNCHECKED);
    EXPECT_FALSE(Find(time, 1123).enabled) << "ROM";
    for (int id : {1151, 1152, 1141, 1142}) EXPECT_FALSE(Find(time, id).enabled) << id << ": several entries";
    EXPECT_TRUE(Find(time, 1118).enabled) << "two entries";

    // Tick Hidden and press Ok.
    d = RunScript(open + kTimeTab + TapOn(Find(time, 1121).rect) + Dump("ticked.json") + TapOn(BarItem(time, "Ok")) +
                      Dump("done.json"),
                  {"ticked.json", "done.json"});
    EXPECT_EQ(Find(d[0], 1121).checked, BST_CHECKED);
    EXPECT_FALSE(DialogOpen(d[1]));
    EXPECT_EQ(Attributes(u"\\P\\a.txt"), kRO | kHidden | kArchive);
    EXPECT_EQ(Attributes(u"\\P\\b.txt"), kHidden | kArchive);
    EXPECT_EQ(WriteYear(u"\\P\\a.txt"), 2001) << "no time for several entries";
    EXPECT_EQ(WriteYear(u"\\P\\b.txt"), 2002);
}

TEST_F(PropertiesE2eTest, OneFilesTimeSetFromCurrentAndNothingElseAndOkWithoutChangesChangesNothing) {
    std::filesystem::create_directories(dir / "device/P");
    dir.Write("device/P/a.txt", "aaaa");
    SetAttributes(u"\\P\\a.txt", kArchive);
    SetWriteYear(u"\\P\\a.txt", 2001);
    Settings("\\P\\");
    const std::string open = std::string("key DOWN\nwait 50\n") + kOpenProperties;
    auto d = RunScript(open + Dump("props.json") + kTimeTab + Dump("time.json") + "key ESCAPE\nwait 100\n",
                       {"props.json", "time.json"});
    EXPECT_EQ(Find(d[0], 1143).text, "a.txt");
    EXPECT_EQ(Find(d[0], 1144).text, "Text Document");
    EXPECT_EQ(Find(d[0], 1150).text, "4 bytes (4 bytes)");
    const std::string time = d[1];
    for (int id : {1151, 1152, 1141, 1142}) EXPECT_TRUE(Find(time, id).enabled) << id;
    EXPECT_FALSE(Find(time, 1118).enabled) << "one file: nothing below it";
    EXPECT_EQ(Find(time, 1119).checked, BST_CHECKED);

    // Ok after only looking changes nothing.
    RunScript(open + kTimeTab + TapOn(BarItem(time, "Ok")), {});
    EXPECT_EQ(WriteYear(u"\\P\\a.txt"), 2001);
    // "Current", then Ok: the time alone is set.
    RunScript(open + kTimeTab + TapOn(Find(time, 1142).rect) + TapOn(BarItem(time, "Ok")), {});
    EXPECT_GE(WriteYear(u"\\P\\a.txt"), 2024);
    EXPECT_EQ(Attributes(u"\\P\\a.txt"), kArchive);
}

TEST_F(PropertiesE2eTest, FolderContainsItsTreeAndApplyToSubfoldersClearsArchiveThroughoutButNoFolderTime) {
    for (const char* d : {"device/F/Sub", "device/Outside"}) std::filesystem::create_directories(dir / d);
    for (const char* f : {"device/F/x", "device/F/y", "device/F/Sub/z", "device/Outside/t"}) dir.Write(f, "12345");
    std::filesystem::create_symlink(dir / "device/Outside", dir / "device/F/link");
    for (const char16_t* p : {u"\\F", u"\\F\\x", u"\\F\\y", u"\\F\\Sub", u"\\F\\Sub\\z", u"\\Outside\\t"})
        SetAttributes(p, kArchive);
    SetWriteYear(u"\\F\\x", 2001);
    Settings("\\");
    // The root lists F, Outside, Program Files and the card: F is the first.
    const std::string open = std::string(kOpenProperties);
    auto d = RunScript(open + Dump("props.json") + kTimeTab + Dump("time.json") + "key ESCAPE\nwait 100\n",
                       {"props.json", "time.json"});
    EXPECT_EQ(Find(d[0], 1143).text, "F");
    // x, y, z and the link (not entered); Sub; the chosen folder itself is not counted.
    EXPECT_EQ(Find(d[0], 1149).text, "4 files, 1 folders");
    EXPECT_TRUE(Find(d[0], 1183).visible);
    EXPECT_EQ(Find(d[0], 1150).text.substr(0, 8), "15 bytes") << "the link counts no bytes of what it points to";
    const std::string time = d[1];
    EXPECT_TRUE(Find(time, 1118).enabled);

    d = RunScript(open + kTimeTab + TapOn(Find(time, 1119).rect) + TapOn(Find(time, 1118).rect) + Dump("set.json") +
                      TapOn(BarItem(time, "Ok")),
                  {"set.json"});
    EXPECT_EQ(Find(d[0], 1119).checked, BST_UNCHECKED);
    EXPECT_EQ(Find(d[0], 1118).checked, BST_CHECKED);
    for (const char16_t* p : {u"\\F", u"\\F\\x", u"\\F\\y", u"\\F\\Sub", u"\\F\\Sub\\z"})
        EXPECT_EQ(Attributes(p) & kArchive, 0u) << static_cast<int>(p[1]);
    EXPECT_EQ(Attributes(u"\\Outside\\t") & kArchive, kArchive) << "nothing through the link";
    EXPECT_EQ(WriteYear(u"\\F\\x"), 2001) << "the time was not changed";
}

TEST_F(PropertiesE2eTest, AStorageCardsFolderGetsTheDrivePropertiesWithUsedTotalAndFreeSpace) {
    std::filesystem::create_directories(dir / "card/Sub");
    for (const char* f : {"card/1", "card/2", "card/Sub/3"}) dir.Write(f, "abc");
    Settings("\\");
    // The root lists Program Files, then the card SD: the second entry.
    const auto d = RunScript(std::string("key DOWN\nwait 50\n") + kOpenProperties + Dump("drive.json") +
                                 "key ESCAPE\nwait 100\n" + Dump("closed.json"),
                             {"drive.json", "closed.json"});
    const std::string& drive = d[0];
    ASSERT_TRUE(DialogOpen(drive));
    EXPECT_EQ(Find(drive, 1143).text, "SD");
    EXPECT_EQ(Find(drive, 1150).text, "9 bytes (9 bytes)");
    EXPECT_EQ(Find(drive, 1149).text, "3 files, 1 folders");
    const std::regex space(R"re(^\d+(\.\d)? [KMG ]*(bytes|K|M|G)? ?\((\d{1,3})( \d{3})* bytes\)$)re");
    EXPECT_TRUE(std::regex_match(Find(drive, 1153).text, space)) << Find(drive, 1153).text;
    EXPECT_TRUE(std::regex_match(Find(drive, 1154).text, space)) << Find(drive, 1154).text;
    EXPECT_NE(Find(drive, 1153).text, "0 bytes (0 bytes)");
    // Each value's box holds its text, wrapped where the line is too short,
    // and the next line starts below it: none is cut or covered.
    const int line = Find(drive, 1149).rect[3] - Find(drive, 1149).rect[1];
    for (const auto& [value, next] : {std::pair{1150, 1149}, {1153, 1154}}) {
        const Rect box = Find(drive, value).rect;
        EXPECT_LE(box[3], Find(drive, next).rect[1]) << value << " ends above " << next;
        // A figure in the hundreds of gigabytes with its bytes (31 characters) needs two lines at 240 pixels.
        if (Find(drive, value).text.size() >= 30) {
            EXPECT_GT(box[3] - box[1], line) << value << " wraps in a taller box";
        }
    }
    EXPECT_FALSE(DialogOpen(d[1]));
}

// The card goes while the sheet is open on a file of it: the panes follow
// the card only once the sheet has closed, so the entries the sheet was given
// stay the pane's until then (the sanitizer build sees any use after free).
TEST_F(PropertiesE2eTest, ACardRemovedUnderTheOpenSheetMovesThePaneOnlyAfterIt) {
    dir.Write("card/c.txt", "cccc");
    Settings("\\SD\\");
    const std::string open = std::string("key DOWN\nwait 50\n") + kOpenProperties;
    auto d = RunScript(open + Dump("open.json") + "card remove SD\nwait 100\n" + Dump("removed.json") +
                           "key RETURN\nwait 300\n" + Dump("closed.json"),
                       {"open.json", "removed.json", "closed.json"});
    EXPECT_EQ(Find(d[0], 1143).text, "c.txt");
    EXPECT_TRUE(DialogOpen(d[1]));
    EXPECT_EQ(DumpOf(d[1]).Pane(0)["path"].Utf8(), "\\SD\\") << "the pane stays while the sheet is open";
    EXPECT_EQ(DumpOf(d[2]).Pane(0)["path"].Utf8(), "\\") << "and follows the card once it has closed";
}

TEST_F(PropertiesE2eTest, TheCountGrowsTickByTickWhileTheSheetStaysLive) {
    std::filesystem::create_directories(dir / "device/Big/d");
    for (int i = 0; i < 10000; ++i) dir.Write("device/Big/d/f" + std::to_string(i), "");
    Settings("\\");
    const auto d = RunScript("key APP3\nwait 100\nkey DOWN\nwait 50\nkey RETURN\nwait 1\n" + Dump("early.json") +
                                 "wait 500\n" + Dump("late.json") + "key ESCAPE\nwait 100\n",
                             {"early.json", "late.json"});
    const std::regex count(R"re((\d+) files, 1 folders)re");
    std::smatch m;
    const std::string early = Find(d[0], 1149).text;
    ASSERT_TRUE(std::regex_match(early, m, count)) << early;
    EXPECT_GT(std::stoi(m[1]), 0) << "counted in the first ticks";
    EXPECT_LT(std::stoi(m[1]), 10000) << "the sheet was shown before the count ended";
    EXPECT_EQ(Find(d[1], 1149).text, "10000 files, 1 folders");
}

TEST_F(PropertiesE2eTest, AFailingChangeAsksCantChangePropertiesAndSkipLeavesTheFile) {
    std::filesystem::create_directories(dir / "device/P");
    dir.Write("device/P/a.txt", "aaaa");
    SetWriteYear(u"\\P\\a.txt", 2001);
    // Read-only: it cannot be opened to set its time.
    SetAttributes(u"\\P\\a.txt", kRO);
    Settings("\\P\\");
    const std::string open = std::string("key DOWN\nwait 50\n") + kOpenProperties + kTimeTab;
    auto d = RunScript(open + Dump("time.json") + "key ESCAPE\nwait 100\n", {"time.json"});
    const std::string time = d[0];
    d = RunScript(open + TapOn(Find(time, 1142).rect) + TapOn(BarItem(time, "Ok")) + Dump("asked.json") +
                      "key ESCAPE\nwait 100\n",
                  {"asked.json"});
    const std::string& asked = d[0];
    ASSERT_TRUE(DialogOpen(asked)) << "the question";
    EXPECT_EQ(Find(asked, 1169).text, "Can't change properties");
    EXPECT_EQ(Find(asked, 1090).text, "\\P\\a.txt");
    for (int id : {1177, 1175, 1176, 1178}) EXPECT_TRUE(Find(asked, id).visible) << id;
    d = RunScript(open + TapOn(Find(time, 1142).rect) + TapOn(BarItem(time, "Ok")) + TapOn(Find(asked, 1175).rect) +
                      Dump("skipped.json"),
                  {"skipped.json"});
    EXPECT_FALSE(DialogOpen(d[0]));
    EXPECT_EQ(WriteYear(u"\\P\\a.txt"), 2001);
    EXPECT_EQ(Attributes(u"\\P\\a.txt"), kRO);
}

}  // namespace
