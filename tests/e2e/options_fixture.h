// The Options sheet end to end: a device made by a first start with the
// settings a test gives, scripts that open the sheet from the tool bar and
// work its pages, and readers for what the dump, the screen and the
// settings files show afterwards.
#pragma once

#include "karvo_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace options_e2e {

struct Control {
    bool found = false;
    std::string cls, text;
    int rect[4] = {};
    bool enabled = false;
    int checked = 0;
    int CentreX() const { return (rect[0] + rect[2]) / 2; }
    int CentreY() const { return (rect[1] + rect[3]) / 2; }
};

// The visible control `id` of the windows in front of the main window (the
// sheet's open page, a message box or the key-capture box; the frontmost
// first); with `visibleOnly` false, a hidden one too.
Control FrontControl(const std::string& json, int id, bool visibleOnly = true);
// The texts of the items the visible control `id` lists.
std::vector<std::string> ItemTexts(const std::string& json, int id);
// The screen rectangle of the first item named `text` that a menu bar, tool
// bar or list shows; all zero when none does.
std::vector<int> ItemRect(const std::string& json, const std::string& text);

struct Pane {
    int rect[4] = {};
    int list[4] = {};  // relative to the pane
    int markedCount = -1;
};
std::vector<Pane> Panes(const std::string& json);
// The splitter's rectangle in screen pixels; all zero without one.
std::vector<int> SplitterRect(const std::string& json);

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
    // ASCII text of a settings file the program wrote; the value a key
    // holds in it, or "missing".
    std::string ReadSettings(const std::string& name) const;
    std::string Setting(const std::string& file, const std::string& key) const;

    // Script lines.
    std::string TapAt(int x, int y) const;
    std::string Key(const std::string& key) const { return "key " + key + "\nwait 50\n"; }
    std::string Dump(const std::string& name) const { return "dump " + (dir / name).string() + "\n"; }
    std::string Shot(const std::string& name) const { return "shot " + (dir / name).string() + "\n"; }
    // The centre of control `id` of page `page`, of row `row` of the
    // Buttons page's list, and of the named item of the tool bar or the
    // sheet's menu bar.
    std::string TapControl(int page, int id) const;
    std::string TapRow(int row) const;
    std::string TapItem(const std::string& json, const std::string& text) const;
    std::string OpenOptions() const { return TapItem(start_, "Options") + "wait 200\n"; }
    std::string Ok() const { return TapItem(pages_[0], "Ok") + "wait 200\n"; }
    std::string Cancel() const { return TapItem(pages_[0], "Cancel") + "wait 200\n"; }
    std::string InputPanelButton() const { return TapItem(pages_[0], "Input panel") + "wait 100\n"; }
    // The sheet's tab of a page. The tabs are drawn by the sheet, not
    // windows of their own, so the dump does not show them: their centres
    // follow from the titles' widths in the system font.
    std::string Page(int index) const;
    // Control `id` of page `page` as the learning run saw it.
    Control PageControl(int page, int id, bool visibleOnly = true) const {
        return FrontControl(pages_[static_cast<size_t>(page)], id, visibleOnly);
    }
    std::string Json(const std::string& name) const { return dir.Read(name); }

    TempFolder dir;
    std::string screen_ = "240x320";
    int width = 240, height = 320;
    int scale = 1;

private:
    std::string start_;               // the dump of the first start
    std::vector<std::string> pages_;  // the dump of each page, sheet open
};

// Compares the screenshot `shot` with the reference image `name` in
// tests/golden, below the task bar (which shows the clock). With
// KARVO_WRITE_REFERENCES set the shot becomes the reference instead. On a
// difference the shot and a difference picture (differing pixels red) are
// written beside the test binary as <name>.actual.png and <name>.diff.png.
void ExpectMatchesReference(const std::filesystem::path& shot, const std::string& name, int taskBarHeight);

}  // namespace options_e2e
