// Selecting and clearing by mask end to end: the dialog opened from the
// application buttons bound to "Select filter" and "Clear filter", typed
// into, confirmed with the action key, cancelled, and its check box tapped;
// the marks and counts read from the dump, the masks and the check box from
// the files the program writes at exit.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using karvo_test::DumpOf;
using karvo_test::StateDump;

// The open dialog (null without one): the first dialog window of the dump.
const karvo_test::JsonValue* OpenDialog(const StateDump& dump) { return dump.FindWindow("#32770"); }
bool HasDialog(const std::string& json) { return OpenDialog(DumpOf(json)) != nullptr; }

struct Control {
    bool found = false;
    std::string cls, text;
    int rect[4] = {};
    int checked = 0;
};

// The dialog's control `id` as the dump shows it.
Control DialogControl(const std::string& json, int id) {
    const StateDump dump = DumpOf(json);
    Control c;
    const auto* dialog = OpenDialog(dump);
    const auto* control = dialog ? karvo_test::FindControl(*dialog, id) : nullptr;
    if (!control) return c;
    c.found = true;
    c.cls = (*control)["class"].Utf8();
    c.text = (*control)["text"].Utf8();
    const karvo_test::DumpRect r = (*control)["rect"].Rect();
    for (int i = 0; i < 4; ++i) c.rect[i] = r[static_cast<size_t>(i)];
    c.checked = static_cast<int>((*control)["checked"].Int());
    return c;
}

// The texts a dialog control lists as its items, in order.
std::vector<std::string> ItemTexts(const std::string& json, int id) {
    const StateDump dump = DumpOf(json);
    std::vector<std::string> texts;
    const auto* dialog = OpenDialog(dump);
    const auto* control = dialog ? karvo_test::FindControl(*dialog, id) : nullptr;
    if (!control) return texts;
    for (const auto& item : (*control)["items"].Elements()) texts.push_back(item["text"].Utf8());
    return texts;
}

std::set<std::string> MarkedNames(const std::string& json) {
    const StateDump dump = DumpOf(json);
    std::set<std::string> names;
    for (const auto& e : dump.Pane(0)["entries"].Elements())
        if (e["marked"].Bool()) names.insert(e["name"].Utf8());
    return names;
}

int MarkedCount(const std::string& json) {
    const StateDump dump = DumpOf(json);
    return dump.PaneCount() > 0 ? static_cast<int>(dump.Pane(0)["marked_count"].Int()) : -1;
}

bool InputPanelVisible(const std::string& json) { return DumpOf(json)["input_panel"]["visible"].Bool(); }

class SelectMaskE2eTest : public ::testing::Test {
protected:
    // A device made by a first start, with pane 1 on "\d\" (two folders and
    // four files), "Select filter" on APP1, "Clear filter" on APP2, and the
    // recent masks `recent` (oldest first).
    void MakeDevice(const std::vector<std::string>& recent) {
        std::filesystem::create_directories(dir / "device");
        dir.Write("first.txt", "quit\n");
        const auto r = Run("first.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::filesystem::create_directories(dir / "device/d/Sub");
        std::filesystem::create_directories(dir / "device/d/x.txt");
        for (const char* name : {"a.txt", "b.TXT", "c.doc", "noext"}) dir.Write(std::string("device/d/") + name, "1");
        WriteSettings("config.ini", "file_pane_1_path = \"\\d\\\";\n");
        WriteSettings("buttons.ini", "filter_select_filter = 193;\nfilter_clear_filter = 194;\n");
        std::string lines;
        for (const std::string& mask : recent) lines += "recent_filter \"" + mask + "\";\n";
        WriteSettings("recent.txt", lines);
    }
    void WriteSettings(const std::string& name, const std::string& text) const { dir.WriteSettings(name, text); }
    std::string ReadSettings(const std::string& name) const { return dir.ReadSettings(name); }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / script).string()});
    }
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }

    TempFolder dir;
};

TEST_F(SelectMaskE2eTest, SelectAndClearMarkAtOnceCancelKeepsAllAndUsedMasksAreSaved) {
    MakeDevice({"*.doc", "*.txt"});
    dir.Write("script.txt",
              "wait 300\n"
              "key APP1\nwait 100\n" +
                  Dump("open.json") + "key RETURN\nwait 100\n" + Dump("selected.json") + "key APP2\nwait 100\n" +
                  Dump("clearing.json") + "type b*\nkey RETURN\nwait 100\n" + Dump("cleared.json") +
                  "key APP1\nwait 100\ntype zzz\nkey ESCAPE\nwait 100\n" + Dump("cancelled.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string open = dir.Read("open.json");
    ASSERT_TRUE(HasDialog(open)) << "APP1 opens the dialog";
    EXPECT_EQ(DialogControl(open, 1157).text, "Select files:");
    const Control combo = DialogControl(open, 1195);
    EXPECT_EQ(combo.cls, "COMBOBOX");
    EXPECT_EQ(combo.text, "*.txt") << "the newest mask comes first";
    EXPECT_EQ(ItemTexts(open, 1195), (std::vector<std::string>{"*.txt", "*.doc"}));
    const Control box = DialogControl(open, 1077);
    EXPECT_EQ(box.text, "Include folders");
    EXPECT_EQ(box.checked, 0);
    EXPECT_EQ(DialogControl(open, 1).text, "OK");
    EXPECT_EQ(DialogControl(open, 2).text, "Cancel");
    EXPECT_TRUE(InputPanelVisible(open)) << "the mask field raises the input panel";
    EXPECT_EQ(MarkedCount(open), 0);

    const std::string selected = dir.Read("selected.json");
    EXPECT_FALSE(HasDialog(selected));
    EXPECT_FALSE(InputPanelVisible(selected));
    EXPECT_EQ(MarkedNames(selected), (std::set<std::string>{"a.txt", "b.TXT"}));
    EXPECT_EQ(MarkedCount(selected), 2);

    const std::string clearing = dir.Read("clearing.json");
    EXPECT_EQ(DialogControl(clearing, 1157).text, "Clear selection:");
    EXPECT_EQ(DialogControl(clearing, 1195).text, "*.txt");

    const std::string cleared = dir.Read("cleared.json");
    EXPECT_EQ(MarkedNames(cleared), (std::set<std::string>{"a.txt"}));
    EXPECT_EQ(MarkedCount(cleared), 1);

    const std::string cancelled = dir.Read("cancelled.json");
    EXPECT_FALSE(HasDialog(cancelled));
    EXPECT_EQ(MarkedNames(cancelled), (std::set<std::string>{"a.txt"}));

    // Oldest first: the reused "*.txt" stays, "b*" is new, the cancelled
    // "zzz" never arrives.
    const std::string recent = ReadSettings("recent.txt");
    EXPECT_NE(recent.find("recent_filter \"*.doc\";\nrecent_filter \"*.txt\";\nrecent_filter \"b*\";\n\n"),
              std::string::npos)
        << recent;
    EXPECT_EQ(recent.find("zzz"), std::string::npos);
}

TEST_F(SelectMaskE2eTest, TappedIncludeFoldersMarksFoldersButNeverTheParentAndIsSaved) {
    MakeDevice({});
    // Where the check box lies, from a first look at the dialog.
    dir.Write("look.txt", "wait 300\nkey APP1\nwait 100\n" + Dump("look.json") + "key ESCAPE\nwait 100\nquit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const std::string look = dir.Read("look.json");
    EXPECT_EQ(DialogControl(look, 1195).text, "*") << "no recent mask: the field starts with \"*\"";
    EXPECT_TRUE(ItemTexts(look, 1195).empty());
    const Control box = DialogControl(look, 1077);
    ASSERT_TRUE(box.found);
    const int x = (box.rect[0] + box.rect[2]) / 2, y = (box.rect[1] + box.rect[3]) / 2;

    dir.Write("script.txt",
              "wait 300\nkey APP1\nwait 100\n"
              "tap " +
                  std::to_string(x) + " " + std::to_string(y) + "\nwait 100\n" + Dump("ticked.json") +
                  "key RETURN\nwait 100\n" + Dump("marked.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(DialogControl(dir.Read("ticked.json"), 1077).checked, 1);
    const std::string marked = dir.Read("marked.json");
    EXPECT_EQ(MarkedNames(marked), (std::set<std::string>{"Sub", "x.txt", "a.txt", "b.TXT", "c.doc", "noext"}));
    EXPECT_EQ(MarkedCount(marked), 6);
    EXPECT_NE(ReadSettings("config.ini").find("filter_include_folders = true;"), std::string::npos);
    EXPECT_NE(ReadSettings("recent.txt").find("recent_filter \"*\";"), std::string::npos);
}

// The mask typed with the stylus alone, on the input panel the dialog
// raises: its symbols layer has '*' and '.', Shift makes one capital.
TEST_F(SelectMaskE2eTest, InputPanelTypesAMaskByTaps) {
    MakeDevice({});
    dir.Write("device/d/Report.PDF", "1");
    dir.Write("device/d/e.pdf", "1");
    // The key under character `key` in the panel's layer as a dump shows it.
    const auto keyTap = [](const std::string& json, char16_t key) {
        const StateDump dump = DumpOf(json);
        const auto* panel = dump.FindWindow("SipWndClass");
        const auto* item = panel ? karvo_test::ItemWithId(*panel, key) : nullptr;
        EXPECT_TRUE(item) << "no key " << static_cast<int>(key);
        return item ? "tap " + karvo_test::ScriptPoint((*item)["rect"].Rect()) + "\nwait 50\n" : std::string();
    };
    const char16_t kSwitch = 0x0F, kShift = 0x0E;
    dir.Write("letters.txt", "wait 300\nkey APP1\nwait 100\n" + Dump("letters.json") + "key ESCAPE\nwait 100\nquit\n");
    ASSERT_EQ(Run("letters.txt").exitCode, 0);
    const std::string letters = dir.Read("letters.json");
    dir.Write("symbols.txt", "wait 300\nkey APP1\nwait 100\n" + keyTap(letters, kSwitch) + Dump("symbols.json") +
                                 "key ESCAPE\nwait 100\nquit\n");
    ASSERT_EQ(Run("symbols.txt").exitCode, 0);
    const std::string symbols = dir.Read("symbols.json");

    // "*" is in the field and selected when the dialog opens: typing replaces it.
    dir.Write("script.txt", "wait 300\nkey APP1\nwait 100\n" + keyTap(letters, u'\b') + keyTap(letters, kSwitch) +
                                keyTap(symbols, u'*') + keyTap(symbols, u'.') + keyTap(symbols, kSwitch) +
                                keyTap(letters, kShift) + keyTap(letters, u'p') + keyTap(letters, u'd') +
                                keyTap(letters, u'f') + Dump("typed.json") + keyTap(letters, u'\r') +
                                Dump("marked.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(DialogControl(dir.Read("typed.json"), 1195).text, "*.Pdf") << "Shift holds for one letter";
    const std::string marked = dir.Read("marked.json");
    EXPECT_FALSE(HasDialog(marked)) << "the panel's Enter confirms the dialog";
    EXPECT_EQ(MarkedNames(marked), (std::set<std::string>{"Report.PDF", "e.pdf"}));
}

}  // namespace
