// The program's start-up and shutdown on a temporary device, in-process.
#include "shell_fixture.h"

#include "base/path_helpers.h"
#include "gdi/surface.h"
#include "gui/screen.h"
#include "pane/file_panel.h"
#include "settings/settings_vars.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "support/input.h"

#include <platform/api.h>
#include <platform/device_setup.h>

namespace {

// The rectangle is in screen pixels, so the task bar's height counts in its top edge. It stays all
// zeros if the call fails.
RECT WindowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Two runs on one device. The first checks the resolved values in memory and in the saved files;
// the second starts from a hand-written file that leaves most settings out.
TEST_F(ShellTest, FirstStartWritesResolvedFilesAndSecondStartReadsThem) {
    ASSERT_TRUE(Initialise());
    // 240 wide, thickness not yet set: 240 / 2 - 0; then the first launch
    // centres the stacked splitter in the 268-pixel client area.
    EXPECT_EQ(config::splitter_thickness, 6);
    // Centring with the resolved thickness would give (240 - 6) / 2 = 117, so 120 pins the order:
    // this value is computed before the thickness is known, and the stacked layout does not centre
    // it.
    EXPECT_EQ(config::splitter_x, 120);
    EXPECT_EQ(config::splitter_y, 268 / 2 - 3);
    EXPECT_EQ(config::pane_slider_size_x, 12);
    EXPECT_EQ(config::font_height, 14);
    // Cleared during the start, so the saved file keeps the next start from centring the splitter
    // again.
    EXPECT_FALSE(config::first_launch);
    Shutdown();

    const std::string conf = ProgramFile("config.ini");
    // Each text ends in ";\n" so that a longer number cannot match: "splitter_x = 120" alone would
    // also be found in "splitter_x = 1200". The path is a single backslash in the file, not an
    // escaped pair.
    for (const char* line : {"splitter_thickness = 6;\n", "splitter_x = 120;\n", "splitter_y = 131;\n",
                             "font_height = 14;\n", "pane_slider_size_x = 12;\n", "first_launch = false;\n",
                             "file_pane_1_path = \"\\\";\n", "color_scheme = \"blue\";\n"})
        EXPECT_NE(conf.find(line), std::string::npos) << line << conf;
    EXPECT_NE(ProgramFile("buttons.ini").find("move_up = 38;\n"), std::string::npos);
    EXPECT_TRUE(ProgramFileExists("recent.txt"));

    // A second start: the saved values come back and the splitter is no
    // longer centred.
    WriteProgramFile("config.ini",
                     "splitter_y = 40;\nfirst_launch = false;\nfile_pane_2_path = \"Temp\";\n"
                     "file_pane_2_sort = 1;\n");
    device.MakeHostDir("Temp");
    // Without this the settings left in memory by the first run could pass for values read from
    // the file.
    NewProcess();
    ASSERT_TRUE(Initialise());
    // A centred splitter would be at 131 again. 40 is also below the 60 a drag keeps for the first
    // pane, so a start leaves a saved position under that minimum as it is.
    EXPECT_EQ(config::splitter_y, 40);
    EXPECT_EQ(config::splitter_thickness, 6) << "resolved again";
    EXPECT_EQ(Pane2()->GetPath(), u"\\Temp\\");
    EXPECT_EQ(config::file_pane_2_path, u"\\Temp\\") << "the normalised path goes back into the setting";
    EXPECT_EQ(Pane2()->SortMode(), 1);
    // Stops the test here if the list is empty, because the next line reads entry 0.
    ASSERT_GE(Pane2()->GetEntryCount(), 1);
    EXPECT_TRUE(Pane2()->GetEntry(0).IsParent());
    EXPECT_EQ(ActivePane(), Pane1());
    EXPECT_EQ(OtherPane(), Pane2());
    EXPECT_TRUE(Pane1()->IsActive());
    EXPECT_FALSE(Pane2()->IsActive());
    EXPECT_GT(Pane1()->HeaderInvalidations(), 0);
    Shutdown();
}

TEST_F(ShellTest, HighResolutionScreenResolvesLargerDefaults) {
    // The screen must change before Initialise, which picks the defaults from it: at 480 x 640
    // they are twice those of 240 x 320 (6 to 12, 12 to 24, 14 to 28).
    gdi::ResizeScreen(480, 640);
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(config::splitter_thickness, 12);
    EXPECT_EQ(config::pane_slider_size_x, 24);
    EXPECT_EQ(config::font_height, 28);
    // Half of the real width would be 240.
    EXPECT_EQ(config::splitter_x, 120) << "computed from the remembered width, 240";
    Shutdown();
}

TEST_F(ShellTest, ProgramFolderIsLowerCasedAndSettingsAreFoundThere) {
    device.MakeHostDir("Program Files/Tools");
    // Set before the start, since the settings are looked for beside the module. ProgramFolder
    // drops the file name and keeps the trailing backslash.
    platform::SetModuleFileName(u"\\Program Files\\Tools\\Karvo.exe");
    EXPECT_EQ(ProgramFolder(), u"\\program files\\tools\\");
    const std::u16string conf =
        u"\xFEFF"
        u"font_height = 20;\n";
    std::string bytes;
    // Writes UTF-16 with the low byte first: the mark 0xFEFF becomes FF FE, and 'f' (0x66) becomes
    // 66 00.
    for (char16_t c : conf) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    // WriteProgramFile would put the file into the Karvo folder, which this test must leave
    // without one.
    device.WriteHostFile("Program Files/Tools/config.ini", bytes);
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(config::font_height, 20);
    Shutdown();
    EXPECT_TRUE(device.HostExists("Program Files/Tools/buttons.ini"));
    EXPECT_FALSE(ProgramFileExists("config.ini")) << "nothing goes to another folder";
}

TEST_F(ShellTest, FailedStartStillWritesTheFilesWithResolvedValues) {
    // The class is taken, so the main window's registration fails.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"FileManagerClass";
    ASSERT_NE(RegisterClassW(&wc), 0);
    // Sets one value and leaves out the thickness, so finding 6 in the file later shows that the
    // defaults were resolved although the window could not be made.
    WriteProgramFile("config.ini", "font_bold = true;\n");
    EXPECT_FALSE(Initialise());
    // Called after a failed Initialise too; the three files are expected even then.
    Shutdown();
    const std::string conf = ProgramFile("config.ini");
    EXPECT_NE(conf.find("font_bold = true;\n"), std::string::npos) << "the values read";
    EXPECT_NE(conf.find("splitter_thickness = 6;\n"), std::string::npos) << "and the resolved defaults";
    EXPECT_TRUE(ProgramFileExists("buttons.ini"));
    EXPECT_TRUE(ProgramFileExists("recent.txt"));
}

TEST_F(ShellTest, SecondInstanceBringsTheFirstForwardAndWritesNothing) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"FileManagerClass";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND first = CreateWindowExW(0, u"FileManagerClass", u"Karvo", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                 nullptr, nullptr);
    // Same class, different title, and brought to the front: a search by class alone could pick
    // this window instead of the first.
    HWND other = CreateWindowExW(0, u"FileManagerClass", u"Other", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                 nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    WCHAR none[] = u"";
    EXPECT_EQ(WinMain(nullptr, nullptr, none, SW_SHOW), 0);
    EXPECT_EQ(GetForegroundWindow(), first);
    // Unlike a failed start, which leaves all three files behind, this exit must not touch the
    // settings of the running instance.
    EXPECT_FALSE(ProgramFileExists("config.ini"));
    EXPECT_FALSE(ProgramFileExists("buttons.ini"));
    EXPECT_FALSE(ProgramFileExists("recent.txt"));
}

TEST_F(ShellTest, SizeWithSameResolutionOnlyStoresTheClientSize) {
    ASSERT_TRUE(Initialise());
    const RECT before = WindowRect(MainWindow());
    const RECT pane = WindowRect(Pane1()->Window());
    // The message is sent by hand with the width in the low word and the height in the high word.
    // The screen itself keeps its size, so the handler sees no change of resolution.
    SendMessageW(MainWindow(), WM_SIZE, 0, MAKELPARAM(100, 50));
    EXPECT_EQ(ClientWidth(), 100);
    EXPECT_EQ(ClientHeight(), 50);
    EXPECT_TRUE(SameRect(WindowRect(MainWindow()), before));
    EXPECT_TRUE(SameRect(WindowRect(Pane1()->Window()), pane)) << "the geometry is not applied again";
    Shutdown();
}

TEST_F(ShellTest, RotationReappliesTheGeometry) {
    ASSERT_TRUE(Initialise());
    gui::ResizeDeviceScreen(320, 240);
    EXPECT_EQ(ScreenWidth(), 320);
    EXPECT_EQ(ScreenHeight(), 240);
    const RECT main = WindowRect(MainWindow());
    EXPECT_EQ(main.right - main.left, 320);
    EXPECT_EQ(ClientWidth(), 320);
    // Side by side now, from the stored splitter_x (120) clamped to the client.
    const RECT left = WindowRect(Pane1()->Window());
    const RECT right = WindowRect(Pane2()->Window());
    // The right pane starts at 120 + 6 = 126, after the bar. Centring anew would put the bar at
    // (320 - 6) / 2 = 157, so these edges also show that the stored position is used.
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.right, 120);
    EXPECT_EQ(right.left, 126);
    EXPECT_EQ(right.right, 320);
    EXPECT_EQ(left.top, right.top);
    Shutdown();
}

TEST_F(ShellTest, DeviceChangeRebuildsTheStorageCardList) {
    ASSERT_TRUE(Initialise());
    EXPECT_TRUE(StorageCards().Cards().empty());
    // Adding the card does not refresh the list by itself; the checks below depend on which
    // message follows.
    device.AddCard(u"Storage Card");
    SendMessageW(MainWindow(), WM_DEVICECHANGE, 0x0007, 0);  // another event: no rebuild
    EXPECT_TRUE(StorageCards().Cards().empty());
    EXPECT_EQ(SendMessageW(MainWindow(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0), 1);
    ASSERT_EQ(StorageCards().Cards().size(), 1u);
    // The name is a character array, so it is wrapped in a string to compare the text and not the
    // addresses.
    EXPECT_EQ(std::u16string(StorageCards().Cards()[0].cFileName), u"Storage Card");
    EXPECT_EQ(Pane1()->GetEntryCount(), 2) << "the pane on the root lists the card";
    // The card has to be gone before the message is sent, because the list is rebuilt from what is
    // present at that moment.
    ASSERT_TRUE(platform::RemoveCard(u"Storage Card"));
    SendMessageW(MainWindow(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
    EXPECT_TRUE(StorageCards().Cards().empty());
    // Back to the program folder's entry alone; the root has no parent entry.
    EXPECT_EQ(Pane1()->GetEntryCount(), 1);
    Shutdown();
}

TEST_F(ShellTest, ColourSchemeGivesColoursAndGroups) {
    InstallColourSchemes();
    device.MakeHostDir("Folder");
    device.WriteHostFile("tool.exe", "");
    struct Case {
        const char* scheme;
        uint32_t paneBack;
    };
    for (const Case& c : {Case{"blue", 0x800000}, Case{"dark", 0x181818}, Case{"light", 0xFFFFFF}}) {
        // Each round starts clean, so colours and groups of the scheme before cannot satisfy the
        // checks.
        NewProcess();
        WriteProgramFile("config.ini", std::string("color_scheme = \"") + c.scheme + "\";\n");
        ASSERT_TRUE(Initialise()) << c.scheme;
        // The blue scheme's background equals the built-in one checked at the end, so this line
        // proves a loaded scheme only for dark and light; for blue the group count does.
        EXPECT_EQ(colors::pane_back, c.paneBack) << c.scheme;
        EXPECT_EQ(Shell().colourGroups.groups.Count(), 7u) << c.scheme;
        // Mode 2 puts the folders first: "Folder", "Program Files", then tool.exe.
        ASSERT_EQ(Pane1()->GetEntryCount(), 3);
        const ColourGroup* folder = Pane1()->GetEntry(0).colourGroup;
        const ColourGroup* tool = Pane1()->GetEntry(2).colourGroup;
        // Both pointers are asserted because the checks below dereference them.
        ASSERT_NE(folder, nullptr);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(folder->anyAttributes, static_cast<uint32_t>(FILE_ATTRIBUTE_DIRECTORY)) << c.scheme;
        EXPECT_NE(folder->nameColour, tool->nameColour) << c.scheme;
        EXPECT_NE(folder->nameColour, c.paneBack) << "readable on the background";
        Shutdown();
    }
    // No scheme: the built-in colours and no groups.
    NewProcess();
    WriteProgramFile("config.ini", "color_scheme = \"\";\n");
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(Shell().colourGroups.groups.Count(), 0u);
    EXPECT_EQ(colors::pane_back, 0x800000u);
    Shutdown();
}

TEST_F(ShellTest, FullScreenStartArmsTheReapplyCountdownForThreeTicks) {
    WriteProgramFile("config.ini", "fullscreen = true;\n");
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(Shell().reapplyCountdown, 3);
    // Already cleared when Initialise returns, which is why the later activation finds nothing to
    // arm.
    EXPECT_FALSE(Shell().reapplyFlag);
    // Three ticks of the 200 ms timer run it down, and then it stays idle.
    for (int i = 0; i < 4; ++i) {
        // Moving the clock only makes the timer due; the pump delivers it. The fourth round is one
        // more than needed and shows that the count stops at 0 (3, 2, 1, 0, 0).
        platform::AdvanceVirtualTime(200);
        karvo_test::PumpUntilIdle();
    }
    EXPECT_EQ(Shell().reapplyCountdown, 0);
    const RECT main = WindowRect(MainWindow());
    EXPECT_EQ(main.top, 0) << "full screen covers the task bar";
    // Activation again does not re-arm it: the flag was used.
    SendMessageW(MainWindow(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(Shell().reapplyCountdown, 0);
    Shutdown();
}

TEST_F(ShellTest, CloseEndsTheLoopWithExitCodeZero) {
    ASSERT_TRUE(Initialise());
    // Posted, not sent, so that the close is handled inside the loop below, as in a normal run.
    PostMessageW(MainWindow(), WM_CLOSE, 0, 0);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
    // GetMessageW answers 0 for WM_QUIT but still fills in the message, so the exit code can be
    // read from wParam after the loop.
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 0u);
    Shutdown();
    EXPECT_TRUE(ProgramFileExists("config.ini"));
}

}  // namespace
