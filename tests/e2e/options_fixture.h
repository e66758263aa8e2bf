// The Options sheet end to end: a device made by a first start with the
// settings a test gives, scripts that open the sheet from the tool bar and
// work its pages, and readers for what the dump, the screen and the
// settings files show afterwards.
#pragma once

#include "karvo_run.h"
#include "support/dump_reader.h"
#include "support/reference_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace options_e2e {

using karvo_test::DumpRect;
using karvo_test::StateDump;

// What the dump shows of one control, kept after the dump is gone.
struct Control {
    bool found = false;
    std::string cls, text;
    DumpRect rect{};
    bool enabled = false;
    int checked = 0;
};

// The visible control `id` of the windows in front of the main window (the
// sheet's open page, a message box or the key-capture box; the frontmost
// first); with `visibleOnly` false, a hidden one too.
Control FrontControl(const StateDump& dump, int id, bool visibleOnly = true);
// The texts of the items the visible control `id` lists.
std::vector<std::string> ItemTexts(const StateDump& dump, int id);
// The screen rectangle of the first item named `text` that a menu bar, tool
// bar or list shows; all zero when none does.
DumpRect ItemRect(const StateDump& dump, const std::string& text);

struct Pane {
    DumpRect rect{};
    DumpRect list{};  // relative to the pane
    int markedCount = -1;
    int view = -1;
    std::string path;
    int cursor = -2, top = -1;
};
std::vector<Pane> Panes(const StateDump& dump);
// The splitter's rectangle in screen pixels; all zero without one.
DumpRect SplitterRect(const StateDump& dump);

class OptionsE2eTest : public ::testing::Test {
protected:
    // A device made by a first start at `screen`, then given the settings
    // (ASCII statements) for "config.ini" and "buttons.ini" when not empty.
    // A second start opens the sheet and dumps every page, so that the
    // script helpers below tap the points the dumps show.
    void MakeDevice(const std::string& config = {}, const std::string& buttons = {},
                    const std::string& screen = "240x320");
    // Runs `script` (the lines after the start-up wait) and a final quit.
    KarvoResult Run(const std::string& script);
    // Text of a settings file the program wrote; the value a key holds in
    // it, or "missing".
    std::string ReadSettings(const std::string& name) const;
    std::string Setting(const std::string& file, const std::string& key) const;

    // Script lines.
    std::string TapAt(const std::string& point) const { return "tap " + point + "\nwait 50\n"; }
    std::string Key(const std::string& key) const { return "key " + key + "\nwait 50\n"; }
    std::string Dump(const std::string& name) const { return "dump " + (dir / name).string() + "\n"; }
    std::string Shot(const std::string& name) const { return "shot " + (dir / name).string() + "\n"; }
    // The centre of control `id` of page `page`, of row `row` of the
    // Buttons page's list, and of the named item of the tool bar or the
    // sheet's menu bar.
    std::string TapControl(int page, int id) const;
    std::string TapRow(int row) const;
    std::string TapItem(const StateDump& dump, const std::string& text) const;
    std::string OpenOptions() const { return TapItem(start_, "Options") + "wait 200\n"; }
    std::string Ok() const { return TapItem(pages_[0], "Ok") + "wait 200\n"; }
    std::string Cancel() const { return TapItem(pages_[0], "Cancel") + "wait 200\n"; }
    std::string InputPanelButton() const { return TapItem(pages_[0], "Input panel") + "wait 100\n"; }
    // The sheet's tab of a page, where the sheet's items in the dump put it
    // when the sheet opens (all six fit the strip).
    std::string Page(int index) const;
    // Control `id` of page `page` as the learning run saw it.
    Control PageControl(int page, int id, bool visibleOnly = true) const {
        return FrontControl(pages_[static_cast<size_t>(page)], id, visibleOnly);
    }
    // A dump the script wrote; one that cannot be read fails the test.
    StateDump ReadDump(const std::string& name) const { return karvo_test::DumpFile(dir / name); }

    TempFolder dir;
    std::string screen_ = "240x320";
    int width = 240, height = 320;
    int scale = 1;

private:
    StateDump start_;               // the dump of the first start
    std::vector<StateDump> pages_;  // the dump of each page, sheet open
    std::vector<DumpRect> tabs_;    // the tabs of the sheet as it opens
};

}  // namespace options_e2e
