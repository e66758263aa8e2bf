// The Options sheet end to end: the font previewed and restored by Cancel,
// a colour scheme tried with "Apply" and restored by Cancel (both panes
// read again), the splitter's thickness side by side, the layout forced on
// a landscape screen, the font list following the stored face, and every
// page against its reference image at both screen sizes.
#include "options_fixture.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using namespace options_e2e;

enum PageIndex { kStyle, kPanes, kView, kMisc, kButtons, kConfirmations };

struct Point {
    int x, y;
};

// Marks all entries of both panes through buttons bound for the test:
// APP3 selects all, APP4 switches panes.
constexpr const char* kMarkingButtons = "filter_select_all = 195;\nswitch_panels = 196;\n";

class OptionsSheetE2eTest : public OptionsE2eTest {
protected:
    std::string MarkBothPanes() const { return Key("APP3") + Key("APP4") + Key("APP3") + Key("APP4"); }
    Image Png(const std::string& name) const {
        Image image;
        EXPECT_TRUE(ReadPng(dir / name, image)) << name;
        return image;
    }
    // Whether two shots agree over a rectangle.
    static bool Same(const Image& a, const Image& b, int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (a.At(x, y) != b.At(x, y)) return false;
        return true;
    }
    void MakeMarkedFiles() const {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) dir.Write(std::string("device/") + name, "x");
    }
    // The Style page's preview box (a hidden frame the page paints over),
    // and a point of it that the word "Text" leaves alone.
    Control Preview() const { return PageControl(kStyle, 1088, false); }
    Point PreviewBack() const { return {Preview().rect[0] + 4, Preview().rect[1] + 4}; }
    // A point of pane 1's list below its last entry (the tests' folders
    // fill less than a column).
    static Point PaneBack(const StateDump& dump) {
        const Pane p = Panes(dump).at(0);
        return {p.rect[0] + p.list[0] + 40, p.rect[1] + p.list[3] - 3};
    }
    static bool Same(const Image& a, const Image& b, const Control& c) {
        return Same(a, b, c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    }
};

TEST_F(OptionsSheetE2eTest, TheFontIsPreviewedAtOnceCancelRestoresItOkKeepsIt) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MakeDevice({}, kMarkingButtons);
        MakeMarkedFiles();
        // The first opening and Cancel only make the panes draw afresh, as
        // they do when the sheet closes, so that the shots compare.
        const auto r = Run(MarkBothPanes() + OpenOptions() + Cancel() + Shot("before.png") + Dump("before.json") +
                           OpenOptions() + Shot("open.png") + TapControl(kStyle, 1083) + "wait 100\n" +
                           Shot("bold.png") + (ok ? Ok() : Cancel()) + Shot("after.png") + Dump("after.json"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Image open = Png("open.png"), bold = Png("bold.png");
        EXPECT_FALSE(Same(open, bold, Preview())) << "the preview shows the bold font at once";
        EXPECT_EQ(open.At(PreviewBack().x, PreviewBack().y), bold.At(PreviewBack().x, PreviewBack().y));
        const Image before = Png("before.png"), after = Png("after.png");
        const Pane pane1 = Panes(ReadDump("before.json")).at(0);
        EXPECT_EQ(Same(before, after, pane1.rect[0], pane1.rect[1], pane1.rect[2], pane1.rect[3]), !ok)
            << "the panes draw with the font in force";
        EXPECT_EQ(Setting("config.ini", "font_bold"), ok ? "true" : "false");
        const auto panes = Panes(ReadDump("after.json"));
        ASSERT_EQ(panes.size(), 2u);
        // OK reads both panes again (their marks go); Cancel without a
        // scheme tried reads nothing.
        for (const Pane& p : panes) EXPECT_EQ(p.markedCount == 0, ok);
    }
}

TEST_F(OptionsSheetE2eTest, ASchemeTriedWithApplyIsUndoneByCancelAndBothPanesAreReadAgain) {
    MakeDevice({}, kMarkingButtons);
    MakeMarkedFiles();
    const auto r = Run(MarkBothPanes() + Dump("marked.json") + Shot("before.png") + OpenOptions() + Shot("open.png") +
                       // "blue" is last in the list: one up is "dark".
                       TapControl(kStyle, 1082) + Key("UP") + Key("RETURN") + TapControl(kStyle, 1089) + "wait 100\n" +
                       Shot("tried.png") + Dump("tried.json") + Cancel() + Shot("after.png") + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const Pane& p : Panes(ReadDump("marked.json"))) EXPECT_EQ(p.markedCount, 4);
    EXPECT_EQ(FrontControl(ReadDump("tried.json"), 1082).text, "dark");
    const Image open = Png("open.png"), tried = Png("tried.png");
    const Point preview = PreviewBack(), pane = PaneBack(ReadDump("marked.json"));
    EXPECT_NE(open.At(preview.x, preview.y), tried.At(preview.x, preview.y))
        << "the preview's background follows the scheme tried";
    EXPECT_EQ(open.At(preview.x, preview.y), Png("before.png").At(pane.x, pane.y))
        << "the preview fills with the panes' background";
    EXPECT_EQ(Png("after.png").At(pane.x, pane.y), Png("before.png").At(pane.x, pane.y))
        << "the panes draw in the first scheme again";
    for (const Pane& p : Panes(ReadDump("after.json"))) EXPECT_EQ(p.markedCount, 0) << "read again";
    EXPECT_EQ(Setting("config.ini", "color_scheme"), "\"blue\"");
}

TEST_F(OptionsSheetE2eTest, ASplitterTwelvePixelsThickSideBySideKeepsItsLeftEdge) {
    MakeDevice("pane_force_layout = 1;\nsplitter_x = 100;\nfirst_launch = false;\n");
    // The field's text ended with END, emptied and typed anew.
    const auto r = Run(Dump("before.json") + OpenOptions() + Page(kMisc) + TapControl(kMisc, 1086) + Key("35") +
                       Key("BACK") + Key("BACK") + "type 12\nwait 50\n" + TapControl(kMisc, 1110) + Key("35") +
                       Key("BACK") + Key("BACK") + "type 30\nwait 50\n" + Ok() + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto before = SplitterRect(ReadDump("before.json")), after = SplitterRect(ReadDump("after.json"));
    EXPECT_EQ(before[0], 100);
    EXPECT_EQ(before[2], 106);
    EXPECT_EQ(after[0], 100) << "the bar keeps its left edge";
    EXPECT_EQ(after[2], 112);
    const auto panes = Panes(ReadDump("after.json"));
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_EQ(panes[0].rect[2], 100);
    EXPECT_EQ(panes[1].rect[0], 112);
    EXPECT_EQ(Setting("config.ini", "splitter_thickness"), "12");
    EXPECT_EQ(Setting("config.ini", "splitter_x"), "100");
    EXPECT_EQ(Setting("config.ini", "pane_slider_size_x"), "30");
}

// The arrows of the Misc page's fields stop at the ends of the settings'
// ranges: two taps up from one below the top, two down from one above the
// bottom.
TEST_F(OptionsSheetE2eTest, TheMiscArrowsStopAtTheEndsOfTheSettingsRanges) {
    MakeDevice("splitter_thickness = 19;\npane_slider_size_x = 6;\nfirst_launch = false;\n");
    const Control thickness = PageControl(kMisc, 1088), slider = PageControl(kMisc, 1111);
    ASSERT_TRUE(thickness.found && slider.found);
    const auto arrow = [this](const Control& c, bool up) {
        const int x = (c.rect[0] + c.rect[2]) / 2, h = c.rect[3] - c.rect[1];
        const int y = up ? c.rect[1] + h / 4 : c.rect[3] - 1 - h / 4;
        return TapAt(std::to_string(x) + " " + std::to_string(y));
    };
    const auto r = Run(OpenOptions() + Page(kMisc) + arrow(thickness, true) + arrow(thickness, true) +
                       arrow(slider, false) + arrow(slider, false) + Dump("misc.json") + Ok());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump dump = ReadDump("misc.json");
    EXPECT_EQ(FrontControl(dump, 1086).text, "20");
    EXPECT_EQ(FrontControl(dump, 1110).text, "5");
    EXPECT_EQ(Setting("config.ini", "splitter_thickness"), "20");
    EXPECT_EQ(Setting("config.ini", "pane_slider_size_x"), "5");
}

TEST_F(OptionsSheetE2eTest, VerticalOnALandscapeScreenStacksThePanesAtTheStoredHeight) {
    MakeDevice("splitter_y = 60;\nfirst_launch = false;\n", {}, "320x240");
    // The layout list dropped, one down from "Auto" to "Vertical".
    const auto r = Run(Dump("before.json") + OpenOptions() + Page(kPanes) + TapControl(kPanes, 1097) + Key("DOWN") +
                       Key("RETURN") + Ok() + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto before = Panes(ReadDump("before.json"));
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].rect[1], before[1].rect[1]) << "side by side at first";
    const auto panes = Panes(ReadDump("after.json"));
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_EQ(SplitterRect(ReadDump("after.json")), (DumpRect{0, 86, 320, 92}));
    EXPECT_EQ(panes[0].rect, (DumpRect{0, 26, 320, 86}));
    EXPECT_EQ(panes[1].rect[1], 92);
    EXPECT_EQ(Setting("config.ini", "pane_force_layout"), "0");
}

// The largest font side by side is too tall for stacked panes: "Vertical"
// cuts it down to what the smaller pane can show, above the input panel.
TEST_F(OptionsSheetE2eTest, VerticalCutsDownAFontTheStackedPanesCannotShow) {
    MakeDevice("font_height = 50;\nfirst_launch = false;\n", {}, "320x240");
    const auto r = Run(Dump("before.json") + OpenOptions() + Page(kPanes) + TapControl(kPanes, 1097) + Key("DOWN") +
                       Key("RETURN") + Ok() + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Setting("config.ini", "pane_force_layout"), "0");
    // Room between the bars above the panel: 240 - 52 - 80 = 108; stacked
    // with a 6-pixel bar, each pane 51: three text heights and 8, less one.
    EXPECT_EQ(Setting("config.ini", "font_height"), "13");
    const StateDump before = ReadDump("before.json"), after = ReadDump("after.json");
    ASSERT_EQ(after.PaneCount(), 2u);
    EXPECT_LT(after.Pane(0)["row_height"].Int(), before.Pane(0)["row_height"].Int())
        << "the panes draw with the smaller font";
}

TEST_F(OptionsSheetE2eTest, TheStylePanesViewAndConfirmationsPagesStoreTheirControlsOnOkOnly) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MakeDevice();
        // "Show cursor as bar" tapped; pane 1's view two down from
        // "Two-column" to "Detailed"; "Hidden", 1-column "Icons" and "Exit"
        // tapped.
        const auto r =
            Run(OpenOptions() + TapControl(kStyle, 1114) + Page(kPanes) + TapControl(kPanes, 1094) + Key("DOWN") +
                Key("DOWN") + Key("RETURN") + Page(kView) + TapControl(kView, 1105) + TapControl(kView, 1159) +
                Page(kConfirmations) + TapControl(kConfirmations, 1180) + (ok ? Ok() : Cancel()) + Dump("after.json"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Setting("config.ini", "file_pane_1_view"), ok ? "3" : "1");
        EXPECT_EQ(Setting("config.ini", "file_pane_2_view"), "1");
        EXPECT_EQ(Setting("config.ini", "file_pane_show_hidden"), ok ? "false" : "true");
        EXPECT_EQ(Setting("config.ini", "pane_1c_file_icon"), ok ? "true" : "false");
        EXPECT_EQ(Setting("config.ini", "conf_exit"), ok ? "false" : "true");
        EXPECT_EQ(Setting("config.ini", "pane_cursor_bar"), ok ? "false" : "true");
        const auto panes = Panes(ReadDump("after.json"));
        ASSERT_FALSE(panes.empty());
        EXPECT_EQ(panes[0].view, ok ? 3 : 1) << "pane 1 shows its new view at once";
    }
}

// OK reads both panes again and gives them their settings: the cursors and
// the pages stay where they were, in the view chosen as in the one kept.
TEST_F(OptionsSheetE2eTest, AfterOkTheCursorsStayWhereTheyWere) {
    MakeDevice({}, "switch_panels = 193;\n");
    for (int i = 0; i < 40; ++i) dir.Write("device/f" + std::to_string(100 + i) + ".txt", "x");
    // Pane 1 goes down 25 entries (a page scrolled), pane 2 (after the
    // switch) 3; then pane 1's view becomes "One-column" on the Panes page.
    std::string keys;
    for (int i = 0; i < 25; ++i) keys += "key DOWN\n";
    keys += "key APP1\n";
    for (int i = 0; i < 3; ++i) keys += "key DOWN\n";
    const auto r = Run(keys + Dump("before.json") + OpenOptions() + Page(kPanes) + TapControl(kPanes, 1094) +
                       Key("UP") + Key("RETURN") + Ok() + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto before = Panes(ReadDump("before.json"));
    const auto after = Panes(ReadDump("after.json"));
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(before[0].cursor, 25);
    EXPECT_GT(before[0].top, 0);
    EXPECT_EQ(before[1].cursor, 3);
    EXPECT_EQ(after[0].view, 0);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].path, before[i].path);
        EXPECT_EQ(after[i].cursor, before[i].cursor);
    }
    EXPECT_EQ(after[1].top, before[1].top);
}

TEST_F(OptionsSheetE2eTest, TheFontListFollowsTheStoredFaceAndShowsTheFaceDrawnForAMissingOne) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"tahoma", "Tahoma"},
        {"Liberation S", "Liberation Sans"},    // the start of a family's name
        {"dejavu sans m", "DejaVu Sans Mono"},  // in any case
        {"No Such Face", "Liberation Sans"},    // not installed: the face drawn instead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MakeDevice(std::string("font_name = \"") + c.stored + "\";\n");
        const auto r = Run(OpenOptions() + Dump("open.json") + Cancel());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const StateDump open = ReadDump("open.json");
        EXPECT_EQ(FrontControl(open, 1081).text, c.shown);
        const auto faces = ItemTexts(open, 1081);
        EXPECT_NE(std::find(faces.begin(), faces.end(), "Tahoma"), faces.end());
        EXPECT_NE(std::find(faces.begin(), faces.end(), "Liberation Sans"), faces.end()) << "the device's own faces";
        EXPECT_EQ(Setting("config.ini", "font_name"), std::string("\"") + c.stored + "\"") << "Cancel keeps it";
    }
}

TEST_F(OptionsSheetE2eTest, WithoutSchemeFoldersTheSchemeListIsDisabledAndTheSchemeKept) {
    MakeDevice();
    // A start gives the program folder every scheme it lacks, so a file
    // stands where the schemes' folder would be.
    std::filesystem::remove_all(dir / "device/Program Files/Karvo/Colors");
    dir.Write("device/Program Files/Karvo/Colors", "");
    const auto r = Run(OpenOptions() + Dump("open.json") + TapControl(kStyle, 1089) + Ok());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Control schemes = FrontControl(ReadDump("open.json"), 1082);
    ASSERT_TRUE(schemes.found);
    EXPECT_FALSE(schemes.enabled);
    EXPECT_TRUE(ItemTexts(ReadDump("open.json"), 1082).empty());
    EXPECT_EQ(Setting("config.ini", "color_scheme"), "\"blue\"");
}

TEST_F(OptionsSheetE2eTest, EveryPageMatchesItsReferenceImageAtBothSizes) {
    static const char* const kNames[] = {"style", "panes", "view", "misc", "buttons", "confirmations"};
    for (const char* screen : {"240x320", "480x640"}) {
        MakeDevice({}, {}, screen);
        std::string script = OpenOptions();
        for (int page = kStyle; page <= kConfirmations; ++page)
            script += Page(page) + Shot(std::string(kNames[page]) + ".png");
        const auto r = Run(script + Cancel());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (int page = kStyle; page <= kConfirmations; ++page) {
            // The task bar shows the clock.
            Image shot = Png(std::string(kNames[page]) + ".png");
            karvo_test::BlankOut(shot, RECT{0, 0, width, 26 * scale});
            EXPECT_TRUE(karvo_test::MatchesReference(shot, std::string("options_") + kNames[page] + "_" + screen));
        }
    }
}

// At 240 and 480 pixels wide all six tabs fit the strip whole, side by side
// inside the screen, and a tap on each opens its page.
TEST_F(OptionsSheetE2eTest, EveryTabShowsWholeOnTheStripAndATapOpensItsPage) {
    for (const char* screen : {"240x320", "480x640"}) {
        MakeDevice({}, {}, screen);
        for (int page = kStyle; page <= kConfirmations; ++page) {
            const StateDump dump = ReadDump("page" + std::to_string(page) + ".json");
            const karvo_test::JsonValue* sheet = nullptr;
            for (const karvo_test::JsonValue* w : dump.AllWindows())
                if ((*w)["class"].Utf8() == "#32770" && (*w)["items"].Size() >= 6 && !sheet) sheet = w;
            ASSERT_NE(sheet, nullptr) << screen;
            const auto& tabs = (*sheet)["items"].Elements();
            ASSERT_EQ(tabs.size(), 6u) << "six tabs and no arrows: " << screen;
            int right = 0;
            for (size_t i = 0; i < tabs.size(); ++i) {
                const DumpRect r = tabs[i]["rect"].Rect();
                EXPECT_GE(r[0], right) << "tab " << i << " after the one before it";
                EXPECT_GT(r[2], r[0]);
                EXPECT_LE(r[2], width) << "tab " << i << " inside the screen";
                right = r[2];
                EXPECT_EQ(tabs[i]["selected"].Bool(), static_cast<int>(i) == page) << screen << " page " << page;
            }
        }
    }
}

}  // namespace
