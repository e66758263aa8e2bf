// A gallery of the shell's pieces on one screen, at 240x320 and 480x640:
// a message-box dialog, an open menu with a submenu and marks, the menu bar
// with soft keys and tool bar, the task bar and the input panel. Checked
// against reference images in tests/golden/ (the task bar's clock left out),
// and the fixed parts by pixel.
#include "handheld_shell_fixture.h"

#include "gui/menu_tracker.h"
#include "host/screenshot.h"
#include "support/reference_image.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// A tool bar image strip: `count` square images in distinct colours on the
// transparent key colour, as PNG bytes.
std::vector<BYTE> ImageStrip(int size, int count) {
    gdi::Surface s;
    s.Resize(size * count, size);
    const uint32_t colours[] = {0xC03030, 0x30A030, 0x3050C0, 0xE0A020};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size * count; ++x) {
            const int inner = x % size;
            const bool body = inner >= size / 8 && inner < size - size / 8 && y >= size / 8 && y < size - size / 8;
            s.pixels[static_cast<size_t>(y * s.width + x)] = body ? colours[(x / size) % 4] : 0xFF00FF;
        }
    }
    // A name of this process's own: the gallery's cases run side by side.
    const auto path = std::filesystem::temp_directory_path() /
                      ("karvo_strip_" + std::to_string(getpid()) + "_" + std::to_string(size) + ".png");
    std::string error;
    EXPECT_TRUE(host::WritePng(s, path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The template leaves both texts empty, so they are filled in here, before the dialog is shown.
INT_PTR MessageBoxProc(HWND dlg, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetDlgItemTextW(dlg, 1186, u"Exit?");
        SetDlgItemTextW(dlg, 1192, u"Do you wish to exit?");
        return TRUE;
    }
    return FALSE;
}

// The parameter is the scale: 1 for 240x320 and 2 for 480x640. Pixel positions in the test are
// multiplied by it.
class GalleryTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(GalleryTest, ShellPiecesTogether) {
    const int k = GetParam();
    // Replaces the 240x320 screen from SetUp, and has to come before any window is made and laid
    // out.
    gdi::ResizeScreen(240 * k, 320 * k);
    const auto strip = ImageStrip(16 * k, 4);
    platform::RegisterResource(RT_BITMAP, 2010, strip);
    const auto bar = platform::MenuTemplateBuilder().Item(1, u"Ok").Item(2, u"Cancel").Bytes();
    platform::RegisterResource(RT_MENU, 5007, bar);
    const auto box =
        platform::DialogTemplateBuilder(WS_POPUP | WS_BORDER | DS_MODALFRAME, 2, 40, 128, 66, u"")
            .Font(8, u"Tahoma")
            .Item(platform::DialogTemplateBuilder::kStatic, 1186, u"", WS_VISIBLE | SS_CENTER, 3, 3, 120, 10)
            .Item(platform::DialogTemplateBuilder::kStatic, 1192, u"", WS_VISIBLE | SS_CENTER, 4, 19, 121, 25)
            .Item(platform::DialogTemplateBuilder::kButton, 6, u"Yes", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10,
                  48, 50, 14)
            .Item(platform::DialogTemplateBuilder::kButton, 7, u"No", WS_VISIBLE | WS_TABSTOP, 68, 48, 50, 14)
            .Bytes();
    platform::RegisterResource(RT_DIALOG, 5071, box);

    HWND main = Top({0, 26 * k, 240 * k, 294 * k});
    SetWindowTextW(main, u"Karvo");
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = main;
    mb.nToolBarId = 5007;
    ASSERT_TRUE(SHCreateMenuBar(&mb));
    // The result is the index of the first added image. It has to be 0 for the buttons below to
    // name the squares of the strip directly as 0, 1 and 2.
    ASSERT_EQ(CommandBar_AddBitmap(mb.hwndMB, nullptr, 2010, 4, 16 * k, 16 * k), 0);
    // One button is checked, one has a drop-down arrow, and the last has no TBSTATE_ENABLED and is
    // drawn disabled.
    TBBUTTON b[3] = {TBBUTTON{0, 1067, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK, {}, 0, 0},
                     TBBUTTON{1, 1002, TBSTATE_ENABLED, TBSTYLE_CHECK | TBSTYLE_DROPDOWN, {}, 0, 0},
                     TBBUTTON{2, 1004, 0, TBSTYLE_BUTTON, {}, 0, 0}};
    SendMessageW(mb.hwndMB, TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(b));
    // A modeless dialog, so it stays on the screen while the menu runs its own loop below.
    HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(5071), main, &MessageBoxProc, 0);
    ASSERT_TRUE(dlg);
    ShowWindow(dlg, SW_SHOW);
    SipShowIM(SIPF_ON);

    HMENU sort = CreatePopupMenu();
    AppendMenuW(sort, MF_STRING, 301, u"Name");
    AppendMenuW(sort, MF_STRING, 302, u"Size");
    // Gives Name the radio mark and clears it from the rest of the range 301 to 302.
    CheckMenuRadioItem(sort, 301, 302, 301, MF_BYCOMMAND);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 266, u"Fullscreen");
    // With MF_POPUP the item's number is the submenu's handle, and the submenu then belongs to
    // this menu.
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sort), u"Sort");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 264, u"Exit");

    const std::string name = "shell_gallery_" + std::to_string(240 * k) + "x" + std::to_string(320 * k);
    // Down selects Fullscreen, Down again selects Sort, and Right opens its submenu. The keys are
    // script steps because they have to arrive while the menu is tracking.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT}) ThenKey(key);
    Then([&] {
        // Paints what is still pending in each window, so the picture does not depend on how far
        // painting had come.
        for (HWND h : {FindWindowW(u"HHTaskBar", nullptr), main, dlg, mb.hwndMB, FindWindowW(u"SipWndClass", nullptr)})
            UpdateWindow(h);
        // Starts at the frontmost menu window and goes on through the windows behind it, which
        // takes in both menu levels.
        for (HWND h = FindWindowW(u"#32768", nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) UpdateWindow(h);
        Drain();
        // The clock shows the host's time of day.
        karvo_test::Image screen = karvo_test::ScreenImage();
        karvo_test::BlankOut(screen, RECT{196 * k, 0, 236 * k, 26 * k});
        EXPECT_TRUE(karvo_test::MatchesReference(screen, name));

        // The menu bar's top line, the task bar's colour, the checked tool
        // button's image and the highlighted Sort entry are where they belong.
        EXPECT_EQ(PixelAt(120 * k, 320 * k - 26 * k), Rgb(GetSysColor(COLOR_BTNSHADOW)));
        EXPECT_EQ(PixelAt(120 * k, 3 * k), Rgb(GetSysColor(COLOR_ACTIVECAPTION)));
        RECT tb{};
        SendMessageW(mb.hwndMB, TB_GETRECT, 1067, reinterpret_cast<LPARAM>(&tb));
        // The first colour of the strip, read near the centre of the button: 13 * k is half the
        // bar's height. One pixel right and down still falls inside the square's body.
        EXPECT_EQ(PixelAt((tb.left + tb.right) / 2 + 1, 320 * k - 13 * k + 1), 0xC03030u);
        EXPECT_EQ(PixelAt(tb.left + 2, 320 * k - 26 * k + 2 * k + 1), Rgb(GetSysColor(COLOR_3DLIGHT)))
            << "a checked button is sunken";
        gui::MenuTracking* t = gui::ActiveMenuTracking();
        ASSERT_TRUE(t);
        // Stops the step before levels[0] and itemRects[1] are read if the submenu did not open.
        ASSERT_EQ(t->levels.size(), 2u) << "the menu and its submenu are open";
        POINT o{0, 0};
        ClientToScreen(t->levels[0].window, &o);
        // Item 1 is Sort. Its rectangle is relative to the menu window, so the window's origin on
        // the screen is added before the pixel is read.
        const RECT sortItem = t->levels[0].itemRects[1];
        EXPECT_EQ(PixelAt(o.x + sortItem.left + 2, o.y + sortItem.top + 1), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
        // Ends the tracking; without it TrackPopupMenuEx would go on waiting for input and not
        // return.
        EndMenu();
    });
    TrackPopupMenuEx(menu, TPM_RETURNCMD, 20 * k, 60 * k, main, nullptr);
    // Destroys the Sort submenu too, since it is attached to this menu.
    DestroyMenu(menu);
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryTest, ::testing::Values(1, 2));

}  // namespace
