// A whole pane in every view at both resolutions, with the cursor bar and
// with the cursor outline and pressed buttons, checked against reference
// images in tests/golden/ (which a person can look at).
#include "view_fixture.h"

#include "pane/file_view.h"
#include "pane/pane_bands.h"
#include "settings/settings_vars.h"
#include "support/reference_image.h"

#include <string>

namespace {

// Draws a pane piece by piece and compares the picture with a stored image for each combination of
// screen size, view and look, twenty in all. The test fills the fixture's fake pane with entries
// that vary in name, size and mark, then for every picture computes a layout, makes a canvas and
// hands both to DrawPane. UseScreen comes first in each round, ahead of the views and layouts made
// from the fixture's resources.
class ViewScreenshots : public ViewTest {};

// `pressed` shows the buttons pushed in and the pane maximized.
void DrawPane(HDC dc, const DrawingResources_c& resources, const PaneLayout& l, FakePane& pane, FileView_c& view,
              bool pressed) {
    DrawHeader(dc, resources, l, pane);
    const HeaderBitmaps& b = resources.Bitmaps();
    DrawHeaderButton(dc, resources, l.driveButton, HeaderButtonBitmap(b, HeaderButton::kDrive, pressed, pressed),
                     pane.active);
    DrawHeaderButton(dc, resources, l.upButton, HeaderButtonBitmap(b, HeaderButton::kUp, pressed, pressed),
                     pane.active);
    DrawHeaderButton(dc, resources, l.maximizeButton, HeaderButtonBitmap(b, HeaderButton::kMaximize, pressed, pressed),
                     pane.active);
    DrawInfoLine(dc, resources, l, pane);
    view.SetRect(l.list);
    view.Draw(dc);
}

TEST_F(ViewScreenshots, EveryViewAtBothResolutions) {
    for (const auto& [sw, sh] : {std::pair{240, 320}, {480, 640}}) {
        UseScreen(sw, sh);
        // The fixture's pane lives through both rounds, so without this the second would list the
        // first round's entries as well.
        pane.entries.clear();
        pane.iconIndex = FakePane::kShellIcons;
        pane.path = u"\\Storage Card\\Documents\\Projects\\";
        pane.AddParent();
        pane.AddFolder(u"Archive");
        pane.AddFolder(u"Photos.2023");
        pane.AddFile(u"budget.xls", 48213);
        pane.AddFile(u"notes.txt", 912);
        pane.AddFile(u"presentation final version (2).ppt", 3481221).flags |= ENTRY_MARKED;
        pane.AddFile(u"readme", 12);
        pane.AddFile(u"video.avi", 734003200).flags |= ENTRY_MARKED;
        // A right-to-left name, and below it one whose accents are separate combining characters,
        // bring harder text into the pictures.
        pane.AddFile(u"\u05E9\u05DC\u05D5\u05DD.doc", 20480);
        pane.AddFile(u"e\u0301te\u0301.txt", 333);
        for (int i = 0; i < 30; ++i) {
            const std::string n = "log" + std::to_string(i) + ".txt";
            pane.AddFile(std::u16string(n.begin(), n.end()), 1000u * static_cast<unsigned>(i) + 7);
        }
        pane.cursor = 3;
        auto views = MakeFileViews(resources);
        for (int v = 0; v < 5; ++v) {
            for (const bool bar : {true, false}) {
                config::pane_cursor_bar = bar;
                // Half the screen less 20 pixels: 140 rows at 320 and 300 at 640.
                const int h = sh / 2 - 20;
                const PaneLayout l = ComputePaneLayout(sw, h, resources);
                Canvas canvas(sw, h);
                views[v]->SetOwner(&pane);
                pane.active = bar;
                DrawPane(canvas.dc(), resources, l, pane, *views[v], !bar);
                // For example pane_view0_240_bar; the name picks the reference, so it has to
                // differ for each picture.
                const std::string name =
                    "pane_view" + std::to_string(v) + "_" + std::to_string(sw) + (bar ? "_bar" : "_outline");
                EXPECT_TRUE(karvo_test::MatchesReference(canvas.Picture(), name));
            }
        }
    }
}

}  // namespace
