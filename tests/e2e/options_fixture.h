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
// first).
Control FrontControl(const std::string& json, int id);
// The texts of the items the visible control `id` lists.
std::vector<std::string> ItemTexts(const std::string& json, int id);

struct Pane {
    int rect[4] = {};
    int markedCount = -1;
};
std::vector<Pane> Panes(const std::string& json);
// The splitter's rectangle in screen pixels; all zero without one.
std::vector<int> SplitterRect(const std::string& json);

class OptionsE2eTest : public ::testing::Test {
protected:
    // A device made by a first start at `screen`, then given the settings
    // (ASCII statements) for "config.ini" and "buttons.ini" when not empty.
    void MakeDevice(const std::string& config = {}, const std::string& buttons = {}, const std::string& screen = "240x320");
    // Runs `script` (the lines after the start-up wait) and a final quit.
    KarvoResult Run(const std::string& script);
    // ASCII text of a settings file the program wrote; the value a key
    // holds in it, or "missing".
    std::string ReadSettings(const std::string& name) const;
    std::string Setting(const std::string& file, const std::string& key) const;

    // Script lines; positions in device pixels of a low-resolution screen,
    // doubled on a high-resolution one.
    std::string Tap(int x, int y) const;
    // The same, `fromBottom` pixels above the screen's bottom edge.
    std::string TapBottom(int x, int fromBottom) const { return Tap(x, height / scale - fromBottom); }
    std::string Key(const std::string& key) const { return "key " + key + "\nwait 50\n"; }
    std::string Dump(const std::string& name) const { return "dump " + (dir / name).string() + "\n"; }
    std::string Shot(const std::string& name) const { return "shot " + (dir / name).string() + "\n"; }
    // The tool bar's Options button, and the sheet's tabs by page index.
    std::string OpenOptions() const { return TapBottom(175, 13) + "wait 200\n"; }
    std::string Page(int index) const;
    std::string Ok() const { return TapBottom(16, 13) + "wait 200\n"; }
    std::string Cancel() const { return TapBottom(60, 13) + "wait 200\n"; }
    std::string Json(const std::string& name) const { return dir.Read(name); }

    TempFolder dir;
    std::string screen_ = "240x320";
    int width = 240, height = 320;
    int scale = 1;
};

// Compares the screenshot `shot` with the reference image `name` in
// tests/e2e/reference, below the task bar (which shows the clock). With
// KARVO_WRITE_REFERENCES set the shot becomes the reference instead. A
// differing shot is kept beside the test binary as <name>.actual.png.
void ExpectMatchesReference(const std::filesystem::path& shot, const std::string& name, int taskBarHeight);

}  // namespace options_e2e
