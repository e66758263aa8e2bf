// The menu bar's tool bar, its two drop-down menus, the command dispatcher,
// the tool bar's enabled states, Exit and starting files, in-process on a
// temporary device. Modal loops (menus, message boxes) run the test's steps
// through a scripted backend.
#include "layout_fixture.h"

#include "device/launcher.h"
#include "device/menu_bar.h"
#include "fileops/operation_errors.h"
#include "pane/file_panel.h"
#include "shell/file_commands.h"
#include "shell/menu_commands.h"
#include "shell/shell_pane_owner.h"
#include "support/scripted_backend.h"

#include <platform/device_setup.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class MenuCommandsTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        gui::SetBackend(&backend);
        device::SetLaunchRecording(true);
        device::TakeLaunchRequests();
        TakeReachedFileCommands();
        config::first_launch = false;
        config::splitter_y = 40;
        config::conf_exit = false;
        device.MakeHostDir("Files");
        device.MakeHostDir("Empty");
        for (const char* name : {"Files/a.txt", "Files/b.txt", "Files/c.txt"}) device.WriteHostFile(name, "x");
        config::file_pane_1_path = u"\\Files\\";
        config::file_pane_2_path = u"\\";
    }
    void TearDown() override {
        LayoutTest::TearDown();
        gui::SetBackend(nullptr);
        device::SetLaunchRecording(false);
    }

    void Then(std::function<void()> step) { backend.Then(std::move(step)); }
    static void QueueKeys(std::initializer_list<UINT> keys) { karvo_test::QueueKeys(keys); }
    // Stylus down and up at a screen point, both queued before either is
    // handled (a tap, not a hold).
    void Tap(int x, int y) {
        karvo_test::QueueTap(POINT{x, y});
        PumpNotingQuit();
    }
    // Delivers what is queued; a quit message is noted, not lost.
    void PumpNotingQuit() { karvo_test::PumpUntilIdle(10000, &quitSeen); }
    // The screen rectangle of tool bar button `index`.
    static RECT ButtonRect(int index) {
        RECT bar{}, r{};
        GetWindowRect(MenuBar(), &bar);
        SendMessageW(MenuBar(), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return RECT{bar.left + r.left, bar.top + r.top, bar.left + r.right, bar.top + r.bottom};
    }
    void TapButton(int index) {
        const RECT r = ButtonRect(index);
        Tap(r.left + 4, (r.top + r.bottom) / 2);
    }
    static LRESULT State(int id) { return SendMessageW(MenuBar(), TB_GETSTATE, static_cast<WPARAM>(id), 0); }
    bool QuitPosted() {
        PumpNotingQuit();
        return std::exchange(quitSeen, false);
    }
    static HWND FrontOfClass(const char16_t* cls) {
        HWND w = FindWindowW(cls, nullptr);
        return w && IsWindowVisible(w) ? w : nullptr;
    }
    static std::u16string ItemText(HWND dialog, int id) {
        WCHAR text[128] = {};
        GetDlgItemTextW(dialog, id, text, 128);
        return text;
    }
    static bool TaskBarShown() {
        HWND bar = FindWindowW(u"HHTaskBar", nullptr);
        return bar && IsWindowVisible(bar);
    }
    // Lets `ms` of device time pass in timer periods, delivering what falls due.
    static void Pass(int ms) {
        for (int t = 0; t < ms; t += 200) {
            platform::AdvanceVirtualTime(200);
            Pump();
        }
    }

    karvo_test::ScriptedBackend backend;
    bool quitSeen = false;
};

TEST_F(MenuCommandsTest, ToolBarHoldsNineButtonsWithTheStripOfTheScreen) {
    struct Case {
        int width, height;
        bool fastnav;
        int imageSize;
    } cases[] = {{240, 320, false, 16}, {480, 640, true, 32}};
    const int ids[] = {1067, 1002, 1004, 1072, 1005, 1007, 1008, 1010, 1073};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        gdi::ResizeScreen(c.width, c.height);
        WriteProgramFile("config.ini",
                         std::string("first_launch = false;\nfastnav = ") + (c.fastnav ? "true" : "false") + ";\n");
        ASSERT_TRUE(Start());
        ASSERT_EQ(SendMessageW(MenuBar(), TB_BUTTONCOUNT, 0, 0), 9);
        for (int i = 0; i < 9; ++i) {
            TBBUTTON b{};
            ASSERT_TRUE(SendMessageW(MenuBar(), TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b)));
            EXPECT_EQ(b.idCommand, ids[i]);
            EXPECT_EQ(b.iBitmap, i);
            const BYTE style = i == 0 ? TBSTYLE_CHECK : i == 1 ? TBSTYLE_CHECK | TBSTYLE_DROPDOWN : TBSTYLE_BUTTON;
            EXPECT_EQ(b.fsStyle, style) << ids[i];
            const BYTE state = i == 0 && c.fastnav ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED;
            EXPECT_EQ(b.fsState, state) << ids[i];
        }
        const device::MenuBarState* bar = device::MenuBarOf(MenuBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->imageWidth, c.imageSize);
        EXPECT_EQ(bar->imageCount, 9);
        ASSERT_EQ(bar->buttons.size(), 9u);
        EXPECT_EQ(bar->buttons[0].tip, u"Toggle FastNav");
        EXPECT_EQ(bar->buttons[2].tip, u"Copy/Move file(s)");
        EXPECT_EQ(bar->buttons[8].tip, u"Miscellaneous");
        EXPECT_TRUE(bar->keys.empty()) << "menu bar 100 has no soft keys";
        Shutdown();
        NewProcess();
    }
}

TEST_F(MenuCommandsTest, EachButtonAndPaneCommandReachesItsCommand) {
    ASSERT_TRUE(Start());
    // The built operations open their dialogs, which this script cancels.
    const auto cancelDialog = [this] {
        Then([] {
            HWND dialog = FrontOfClass(u"#32770");
            ASSERT_NE(dialog, nullptr);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
    };
    // Tapped on the bar, by position.
    const std::pair<int, FileCommand> buttons[] = {
        {2, FileCommand::CopyMove},     {3, FileCommand::Rename}, {4, FileCommand::Delete},
        {5, FileCommand::CreateFolder}, {6, FileCommand::Find},
    };
    for (const auto& [index, command] : buttons) {
        if (command != FileCommand::Find) cancelDialog();
        // Find opens its sheet: the user cancels it.
        if (command == FileCommand::Find)
            Then([] { SendMessageW(FindWindowW(u"#32770", nullptr), WM_COMMAND, IDCANCEL, 0); });
        // Rename and Delete need an entry under the cursor.
        ActivePane()->PlaceCursorOnName(u"b.txt");
        TapButton(index);
        EXPECT_TRUE(backend.steps.empty()) << "button " << index + 1;
        EXPECT_EQ(TakeReachedFileCommands(), std::vector<FileCommand>{command}) << "button " << index + 1;
    }
    // What a pane's menus send to the main window. Copy/Move first: the
    // dialogs of Add bookmark and Properties let virtual time pass, and
    // this pane is too small to keep its cursor where it is meanwhile.
    const std::pair<int, FileCommand> pane[] = {
        {257, FileCommand::CopyMove},    {258, FileCommand::Rename},     {259, FileCommand::Delete},
        {252, FileCommand::AddBookmark}, {256, FileCommand::Properties},
    };
    for (const auto& [id, command] : pane) {
        if (command != FileCommand::Properties) cancelDialog();
        // The sheet opens only while the cursor is on an entry.
        if (command == FileCommand::Properties)
            Then([] {
                if (HWND sheet = FrontOfClass(u"#32770")) PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
            });
        ActivePane()->PlaceCursorOnName(u"b.txt");
        SendMessageW(MainWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        if (command != FileCommand::Properties) {
            EXPECT_TRUE(backend.steps.empty()) << id;
        }
        backend.steps.clear();
        EXPECT_EQ(TakeReachedFileCommands(), std::vector<FileCommand>{command}) << id;
    }
    for (int id : {0, 110, 114, 264, 266, 1003, 1074}) DispatchCommand(id);
    EXPECT_TRUE(TakeReachedFileCommands().empty());
    EXPECT_FALSE(QuitPosted());
    EXPECT_FALSE(config::fullscreen);
}

TEST_F(MenuCommandsTest, ModeButtonsShowTheirModes) {
    ASSERT_TRUE(Start());
    for (bool on : {true, false}) {
        TapButton(1);
        EXPECT_EQ(FastSelMode(), on);
        EXPECT_EQ(State(1002), on ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED);
        TapButton(0);
        EXPECT_EQ(config::fastnav, on);
        EXPECT_EQ(State(1067), on ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED);
    }
    // From the hardware buttons the same.
    ToggleFastNav();
    EXPECT_TRUE(config::fastnav);
    EXPECT_EQ(State(1067), TBSTATE_CHECKED | TBSTATE_ENABLED);
}

TEST_F(MenuCommandsTest, EnabledStatesFollowTheActivePane) {
    ASSERT_TRUE(Start());
    FilePanel_c& pane = *Pane1();
    const int watched[] = {1002, 1004, 1072, 1005};
    const auto states = [&] {
        std::vector<LRESULT> out;
        for (int id : watched) out.push_back(State(id));
        return out;
    };
    const LRESULT on = TBSTATE_ENABLED;
    using V = std::vector<LRESULT>;
    EXPECT_EQ(states(), (V{on, on, on, on})) << "three files";

    pane.MarkByName(u"a.txt", 1);
    EXPECT_EQ(states(), (V{on, on, on, on})) << "one marked";
    pane.MarkByName(u"b.txt", 1);
    EXPECT_EQ(states(), (V{on, on, 0, on})) << "two marked: no rename";
    pane.SetAllMarks(0);
    EXPECT_EQ(states(), (V{on, on, on, on}));

    // FastSel on, then disabled and enabled again: the button keeps its
    // check mark as long as the mode is on.
    ToggleFastSel();
    const LRESULT checked = TBSTATE_CHECKED;
    pane.ChangePath(u"\\Empty\\");
    pane.Read();
    EXPECT_EQ(states(), (V{checked, 0, 0, 0})) << "the parent entry alone";
    EXPECT_EQ(State(1010), on) << "the other buttons stay";
    pane.ChangePath(u"\\Files\\");
    pane.Read();
    EXPECT_EQ(states(), (V{checked | on, on, on, on}));
    ToggleFastSel();
    EXPECT_EQ(states(), (V{on, on, on, on}));
    pane.ChangePath(u"\\Empty\\");
    pane.Read();
    EXPECT_EQ(states(), (V{0, 0, 0, 0}));
    pane.ChangePath(u"\\Files\\");
    pane.Read();
    EXPECT_EQ(states(), (V{on, on, on, on}));

    // A state is sent only when the wanted value changes.
    SendMessageW(MenuBar(), TB_SETSTATE, 1004, MAKELONG(TBSTATE_ENABLED | TBSTATE_PRESSED, 0));
    UpdateToolBar();
    EXPECT_EQ(State(1004), TBSTATE_ENABLED | TBSTATE_PRESSED);
    SendMessageW(MenuBar(), TB_SETSTATE, 1004, MAKELONG(TBSTATE_ENABLED, 0));

    // No entries at all: the root whose listing fails.
    platform::InjectFault("FindFirstFileW", 1, ERROR_ACCESS_DENIED);
    Pane2()->Read();
    ASSERT_EQ(Pane2()->GetEntryCount(), 0);
    EXPECT_EQ(states(), (V{on, on, on, on})) << "pane 2 is not active";
    ActivatePane(*Pane2());
    EXPECT_EQ(states(), (V{0, 0, 0, 0})) << "activating it updates the bar";
    MaximizePane(*Pane1());
    EXPECT_EQ(states(), (V{on, on, on, on})) << "maximizing makes pane 1 active";
}

TEST_F(MenuCommandsTest, SelectionMenuOpensAboveTheBarAndMarksTheActivePane) {
    ASSERT_TRUE(Start());
    FilePanel_c& pane = *Pane1();
    const RECT arrow = ButtonRect(1);
    const RECT first = ButtonRect(0);
    struct Case {
        int downs;
        int32_t marked;  // after the choice, starting with a.txt marked
    } cases[] = {{5, 3}, {4, 0}, {3, 2}};
    for (const Case& c : cases) {
        pane.SetAllMarks(0);
        pane.MarkByName(u"a.txt", 1);
        RECT menu{};
        Then([&] {
            HWND popup = FrontOfClass(u"#32768");
            ASSERT_NE(popup, nullptr);
            GetWindowRect(popup, &menu);
            for (int i = 0; i < c.downs; ++i) QueueKeys({VK_DOWN});
            QueueKeys({VK_RETURN});
        });
        Tap(arrow.right - 3, (arrow.top + arrow.bottom) / 2);
        EXPECT_TRUE(backend.steps.empty()) << "the menu opened";
        EXPECT_EQ(pane.GetMarkedCount(), c.marked) << c.downs;
        // Bottom-aligned one pixel below the bar's top; right-aligned at the
        // first button's right edge, so pushed back onto the screen at 0.
        EXPECT_EQ(menu.bottom, first.top + 1);
        EXPECT_EQ(menu.left, 0);
        EXPECT_LT(menu.right, 240);
        EXPECT_EQ(TakeReachedFileCommands().size(), 0u);
        EXPECT_FALSE(FastSelMode()) << "the arrow does not toggle the mode";
    }
    // Another button's drop-down notification opens nothing.
    NMTOOLBARW nm{};
    nm.hdr.hwndFrom = MenuBar();
    nm.hdr.code = TBN_DROPDOWN;
    nm.iItem = 1073;
    Then([] {
        ADD_FAILURE() << "a menu opened for 1073";
        QueueKeys({VK_ESCAPE});
    });
    SendMessageW(MainWindow(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(backend.steps.size(), 1u);
    backend.steps.clear();
}

TEST_F(MenuCommandsTest, FullscreenFromTheMiscellaneousMenuRecentresTheSplitter) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(config::splitter_y, 40);
    const RECT misc = ButtonRect(8);
    for (bool before : {false, true}) {
        RECT menu{};
        bool checked = !before;
        Then([&] {
            HWND popup = FrontOfClass(u"#32768");
            ASSERT_NE(popup, nullptr);
            GetWindowRect(popup, &menu);
            checked = (GetMenuState(Shell().miscMenu, 266, MF_BYCOMMAND) & MF_CHECKED) != 0;
            QueueKeys({VK_DOWN, VK_RETURN});
        });
        TapButton(8);
        EXPECT_TRUE(backend.steps.empty());
        EXPECT_EQ(checked, before) << "\"Fullscreen\" shows the mode";
        // Left-aligned at the ninth button's right edge: pushed back to end
        // at the screen's right edge; bottom-aligned one pixel into the bar.
        EXPECT_EQ(menu.right, 240);
        EXPECT_GT(menu.left, 0);
        EXPECT_EQ(menu.bottom, misc.top + 1);
        EXPECT_EQ(config::fullscreen, !before);
        EXPECT_EQ(ScreenRect(MainWindow()).top, before ? 26 : 0);
        EXPECT_EQ(config::splitter_y, (ClientHeight() - 6) / 2) << "centred";
        EXPECT_EQ(ScreenRect(Bar()).top, ScreenRect(MainWindow()).top + config::splitter_y);
    }
}

TEST_F(MenuCommandsTest, ExitAsksOnlyWhenConfExitIsSet) {
    struct Case {
        bool confirm;
        int answer;  // 0: not asked
        bool quits;
    } cases[] = {{false, 0, true}, {true, IDNO, false}, {true, IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteProgramFile("config.ini",
                         std::string("first_launch = false;\nconf_exit = ") + (c.confirm ? "true" : "false") + ";\n");
        ASSERT_TRUE(Start());
        ASSERT_EQ(config::conf_exit, c.confirm);
        std::u16string header, text;
        if (c.answer) {
            Then([&] {
                HWND box = FrontOfClass(u"#32770");
                ASSERT_NE(box, nullptr);
                header = ItemText(box, 1186);
                text = ItemText(box, 1192);
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED), 0);
            });
        }
        // Exit is the menu's last item.
        Then([] { QueueKeys({VK_DOWN, VK_DOWN, VK_RETURN}); });
        std::reverse(backend.steps.begin(), backend.steps.end());
        TapButton(8);
        EXPECT_TRUE(backend.steps.empty());
        if (c.answer) {
            EXPECT_EQ(header, u"Exit?");
            EXPECT_EQ(text, u"Do you wish to exit?");
        }
        EXPECT_EQ(QuitPosted(), c.quits);
        Shutdown();
        NewProcess();
    }
}

TEST_F(MenuCommandsTest, FileStartedInFullScreenReappliesItAfterComingBack) {
    config::fullscreen = true;
    ASSERT_TRUE(Start());
    Pass(800);  // the start-up's own re-apply is done
    ASSERT_FALSE(TaskBarShown());
    const HWND main = MainWindow();
    // The program is left and comes back; meanwhile the shell shows its
    // task bar again, as it does for another program.
    const auto leaveAndComeBack = [&] {
        SendMessageW(main, WM_ACTIVATE, WA_INACTIVE, 0);
        SendMessageW(main, WM_ACTIVATE, WA_ACTIVE, 0);
        SHFullScreen(main, SHFS_SHOWTASKBAR);
    };

    // Without a started file nothing is applied again.
    leaveAndComeBack();
    Pass(800);
    EXPECT_TRUE(TaskBarShown());
    SHFullScreen(main, SHFS_HIDETASKBAR);

    const int32_t a = [&] {
        for (int32_t i = 0; i < Pane1()->GetEntryCount(); ++i)
            if (Pane1()->GetEntry(i).cFileName == std::u16string_view(u"a.txt")) return i;
        return -1;
    }();
    ASSERT_GE(a, 0);
    Pane1()->StartFile(a);
    const auto launches = device::TakeLaunchRequests();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, "xdg-open");
    ASSERT_EQ(launches[0].args.size(), 1u);
    EXPECT_EQ(launches[0].args[0], device.HostPath("Files/a.txt"));

    leaveAndComeBack();
    Pass(400);
    EXPECT_TRUE(TaskBarShown()) << "not yet at 400 ms";
    Pass(200);
    EXPECT_FALSE(TaskBarShown()) << "applied again at 600 ms";
    EXPECT_EQ(ScreenRect(main).top, 0);

    // Only once: the next return applies nothing more.
    leaveAndComeBack();
    Pass(800);
    EXPECT_TRUE(TaskBarShown());
}

TEST_F(MenuCommandsTest, FailedStartShowsTheErrorBoxForKnownCodes) {
    ASSERT_TRUE(Start());
    struct Case {
        const char16_t* folder;
        const char16_t* name;
        const char16_t* text;  // null: no box
    } cases[] = {
        {u"\\Files\\", u"gone.txt", u"File not found"},
        {u"\\Nowhere\\", u"x.txt", u"Path not found"},
        {u"", u"", nullptr},  // the shell refuses an empty name: no text for it
    };
    for (const Case& c : cases) {
        std::u16string header, text;
        Then([&] {
            HWND box = FrontOfClass(u"#32770");
            ASSERT_NE(box, nullptr);
            header = ItemText(box, 1186);
            text = ItemText(box, 1192);
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        ShellStartFile(c.folder, c.name);
        if (c.text) {
            EXPECT_TRUE(backend.steps.empty()) << "a box was shown";
            EXPECT_EQ(header, u"Error");
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_EQ(backend.steps.size(), 1u) << "no box";
            backend.steps.clear();
        }
        EXPECT_TRUE(device::TakeLaunchRequests().empty());
    }
    EXPECT_FALSE(config::fullscreen);
}

// The host's opener finds no application for the file and says so by its
// exit code: the start fails with the "Error" box like the others.
TEST_F(MenuCommandsTest, AnOpenerWithoutApplicationShowsTheErrorBox) {
    ASSERT_TRUE(Start());
    const std::string bin = karvo_test::MakeHostTempDir("opener");
    {
        std::FILE* f = std::fopen((bin + "/xdg-open").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("#!/bin/sh\nexit 4\n", f);
        std::fclose(f);
        chmod((bin + "/xdg-open").c_str(), 0755);
    }
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    setenv("PATH", (bin + ":" + saved).c_str(), 1);
    device::SetLaunchRecording(false);
    std::u16string header, text;
    Then([&] {
        HWND box = FrontOfClass(u"#32770");
        ASSERT_NE(box, nullptr);
        header = ItemText(box, 1186);
        text = ItemText(box, 1192);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ShellStartFile(u"\\Files\\", u"a.txt");
    device::SetLaunchRecording(true);
    setenv("PATH", saved.c_str(), 1);
    karvo_test::RemoveHostTree(bin);
    EXPECT_TRUE(backend.steps.empty()) << "a box was shown";
    EXPECT_EQ(header, u"Error");
    EXPECT_EQ(text, u"No application is associated with this file");
}

TEST(OpenErrorTextTest, OnlyTheShellsCodesHaveAText) {
    const std::pair<DWORD, std::u16string_view> cases[] = {
        {2, u"File not found"},
        {3, u"Path not found"},
        {5, u"Access denied"},
        {8, u"Out of memory"},
        {26, u"Cannot share an open file"},
        {28, u"DDE operation timed out"},
        {29, u"DDE operation failed"},
        {30, u"DDE operation is busy"},
        {32, u"Dynamic-link library not found"},
        {1155, u"No application is associated with this file"},
        {0, u""},
        {4, u""},
        {31, u""},
        {87, u""},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(OpenErrorText(code), text) << code;
}

}  // namespace

namespace {

// The pairing check of the shell's handler table with the registry: the
// table itself passes, and each kind of mistake in a copy of it is counted.
TEST(CommandHandlerPairingTest, FindsMissingDoubledAndStrayHandlers) {
    const std::span<const CommandHandlerEntry> table = CommandHandlers();
    EXPECT_EQ(CommandHandlerFaults(table), 0);
    for (const CommandRow& row : kCommandRows) {
        const CommandHandlerEntry* h = nullptr;
        for (const CommandHandlerEntry& e : table)
            if (e.command == row.command) h = &e;
        EXPECT_EQ(h != nullptr, row.handler == CommandHandler::Shell) << row.id;
    }
    std::vector<CommandHandlerEntry> missing(table.begin() + 1, table.end());
    EXPECT_EQ(CommandHandlerFaults(missing), 1);
    std::vector<CommandHandlerEntry> doubled(table.begin(), table.end());
    doubled.push_back(table.front());
    EXPECT_EQ(CommandHandlerFaults(doubled), 1);
    // A handler for a command that the pane carries out.
    std::vector<CommandHandlerEntry> stray(table.begin(), table.end());
    stray.push_back({Command::SortName, table.front().run, nullptr});
    EXPECT_EQ(CommandHandlerFaults(stray), 1);
    // A handler left unset.
    std::vector<CommandHandlerEntry> unset(table.begin(), table.end());
    unset.front().run = nullptr;
    EXPECT_EQ(CommandHandlerFaults(unset), 1);
}

}  // namespace
