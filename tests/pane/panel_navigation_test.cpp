// The pane's button actions and navigation: cursor keys in one- and
// two-column views, entering folders, going up onto the folder left,
// starting files, taps with and without FastNav and FastSel, and marking.
#include "panel_fixture.h"

#include "device/launcher.h"
#include "settings/settings_vars.h"
#include "shell/shell_state.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kFreeKey = 200;  // bound to actions by the tests that need it

class PanelNavigationTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        device::SetLaunchRecording(true);
        device::TakeLaunchRequests();
    }
    void TearDown() override {
        SetFastSelMode(false);
        device::SetLaunchRecording(false);
        PanelTest::TearDown();
    }
    // Pane 1 on "\d\" (the parent entry and `files` files) in view `view`.
    void OpenFolder(int files, int view) {
        MakeFiles("d", files);
        config::file_pane_1_path = u"\\d\\";
        config::file_pane_1_view = view;
        MakePane();
        panel->Read();
        ASSERT_EQ(panel->GetEntryCount(), files + 1);
    }
    // Pane 1 on the root holding folder "d" with `files` files and "d\sub".
    void OpenRootWithFolder(int files) {
        MakeFiles("d", files);
        device.MakeHostDir("d/sub");
        MakePane();
        panel->Read();
    }
    int32_t IndexOf(std::u16string_view name) const {
        for (int32_t i = 0; i < panel->GetEntryCount(); ++i)
            if (panel->GetEntry(i).Name() == name) return i;
        return -1;
    }
    std::u16string CursorName() const {
        const int32_t c = panel->GetCursor();
        return c < 0 ? std::u16string() : std::u16string(panel->GetEntry(c).Name());
    }
    int Rows() const { return panel->CurrentView().RowsPerColumn(); }
};

TEST_F(PanelNavigationTest, OneColumnViewScrollsByRowAndPagesLeftAndRight) {
    OpenFolder(60, 0);
    const int rows = Rows();
    ASSERT_GE(rows, 4);
    ASSERT_EQ(panel->CurrentView().Capacity(), rows);
    ASSERT_GT(panel->GetEntryCount(), 3 * rows);

    // Down from the last visible row scrolls one row.
    panel->MoveCursor(rows - 1);
    EXPECT_TRUE(panel->HandleAction(buttons::move_down));
    EXPECT_EQ(panel->Top(), 1);
    EXPECT_EQ(panel->GetCursor(), rows);

    // Right from the fourth row pages and lands on the last visible row;
    // left from there pages back onto the first visible row.
    panel->SetTop(0);
    panel->MoveCursor(3);
    EXPECT_TRUE(panel->HandleAction(buttons::move_right));
    EXPECT_EQ(panel->Top(), rows);
    EXPECT_EQ(panel->GetCursor(), 2 * rows - 1);
    EXPECT_TRUE(panel->HandleAction(buttons::move_left));
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(panel->GetCursor(), 0);

    // The ends of the list hold the cursor.
    EXPECT_TRUE(panel->HandleAction(buttons::move_up));
    EXPECT_EQ(panel->GetCursor(), 0);
    const int32_t last = panel->GetEntryCount() - 1;
    panel->EnsureVisible(last);
    EXPECT_TRUE(panel->HandleAction(buttons::move_down));
    EXPECT_EQ(panel->GetCursor(), last);
    EXPECT_EQ(panel->Top(), last - rows + 1);
}

TEST_F(PanelNavigationTest, TwoColumnViewMovesAColumnAndScrollsByOne) {
    OpenFolder(80, 1);
    const int rows = Rows();
    ASSERT_GE(rows, 6);
    ASSERT_EQ(panel->CurrentView().Capacity(), 2 * rows);
    ASSERT_GT(panel->GetEntryCount(), 4 * rows);

    panel->MoveCursor(5);
    EXPECT_TRUE(panel->HandleAction(buttons::move_right));
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(panel->GetCursor(), rows + 5);
    // From the second column the page moves one column: still row 5 of it.
    EXPECT_TRUE(panel->HandleAction(buttons::move_right));
    EXPECT_EQ(panel->Top(), rows);
    EXPECT_EQ(panel->GetCursor(), 2 * rows + 5);
    EXPECT_EQ(panel->GetCursor() - panel->Top(), rows + 5);
    // And back: first column of the page, then the page moves back.
    EXPECT_TRUE(panel->HandleAction(buttons::move_left));
    EXPECT_EQ(panel->Top(), rows);
    EXPECT_EQ(panel->GetCursor(), rows + 5);
    EXPECT_TRUE(panel->HandleAction(buttons::move_left));
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(panel->GetCursor(), 5);
}

TEST_F(PanelNavigationTest, ExecuteEntersAFolderAndTheParentEntryGoesBackOntoIt) {
    OpenRootWithFolder(3);
    const int32_t d = IndexOf(u"d");
    ASSERT_GE(d, 0);
    panel->MoveCursor(d);
    EXPECT_TRUE(panel->HandleAction(buttons::execute));
    EXPECT_EQ(panel->GetPath(), u"\\d\\");
    EXPECT_EQ(config::file_pane_1_path, u"\\d\\");
    EXPECT_EQ(panel->GetCursor(), 0);
    EXPECT_EQ(panel->Top(), 0);
    ASSERT_EQ(panel->GetEntryCount(), 5);  // "..", "sub" and three files

    panel->MoveCursor(IndexOf(u"sub"));
    EXPECT_TRUE(panel->HandleAction(buttons::execute));
    EXPECT_EQ(panel->GetPath(), u"\\d\\sub\\");
    ASSERT_TRUE(panel->GetEntry(0).IsParent());
    // Execute on ".." goes up with the cursor on the folder left.
    EXPECT_TRUE(panel->HandleAction(buttons::execute));
    EXPECT_EQ(panel->GetPath(), u"\\d\\");
    EXPECT_EQ(CursorName(), u"sub");
    // The up button does the same.
    SendMessageW(panel->Window(), WM_COMMAND, MAKEWPARAM(kUpButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(panel->UpButton()));
    EXPECT_EQ(panel->GetPath(), u"\\");
    EXPECT_EQ(CursorName(), u"d");
}

TEST_F(PanelNavigationTest, GoingUpScrollsTheFolderLeftOntoTheLastVisibleRow) {
    // Enough folders before "Work" in any order to push it off the first page.
    for (int i = 0; i < 60; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "a%02d", i);
        device.MakeHostDir(name);
    }
    device.MakeHostDir("Work");
    config::file_pane_1_path = u"\\Work\\";
    config::file_pane_1_view = 0;
    buttons::move_prev_dir = kFreeKey;
    MakePane();
    panel->Read();
    const int capacity = panel->CurrentView().Capacity();

    EXPECT_TRUE(panel->HandleAction(kFreeKey));
    EXPECT_EQ(panel->GetPath(), u"\\");
    EXPECT_EQ(CursorName(), u"Work");
    ASSERT_GE(panel->GetCursor(), capacity);
    EXPECT_EQ(panel->GetCursor() - panel->Top(), capacity - 1);

    // At the root going up changes nothing.
    const int32_t cursor = panel->GetCursor();
    EXPECT_TRUE(panel->HandleAction(kFreeKey));
    EXPECT_EQ(panel->GetPath(), u"\\");
    EXPECT_EQ(panel->GetCursor(), cursor);
}

TEST_F(PanelNavigationTest, PlacingTheCursorOnANameShowsThatEntryFromAnyPage) {
    OpenFolder(60, 0);
    const int32_t capacity = panel->CurrentView().Capacity();
    ASSERT_LT(capacity + 2, 30);
    const struct {
        std::u16string_view name;
        int32_t cursor;
        int32_t top;
    } cases[] = {
        // On the first page, above the page scrolled to.
        {u"f002.txt", 3, 0},
        // Beyond the first page: on the last visible row.
        {u"f039.txt", 40, 40 - capacity + 1},
        // No such entry: the cursor stays, brought onto the last row too.
        {u"none", 31, 31 - capacity + 1},
    };
    for (const auto& c : cases) {
        panel->SetTop(30);
        panel->MoveCursor(31);
        panel->PlaceCursorOnName(c.name);
        const std::string what(c.name.begin(), c.name.end());
        EXPECT_EQ(panel->GetCursor(), c.cursor) << what;
        EXPECT_EQ(panel->Top(), c.top) << what;
        EXPECT_EQ(static_cast<int32_t>(SendMessageW(panel->GetScrollBar(), SBM_GETPOS, 0, 0)), panel->Top()) << what;
    }
}

TEST_F(PanelNavigationTest, StartingAFileNeedsADotInItsName) {
    device.MakeHostDir("d");
    device.WriteHostFile("d/notes.txt", "x");
    device.WriteHostFile("d/README", "x");
    config::file_pane_1_path = u"\\d\\";
    MakePane();
    panel->Read();

    config::fullscreen = true;
    Shell().reapplyFlag = false;
    panel->MoveCursor(IndexOf(u"notes.txt"));
    EXPECT_TRUE(panel->HandleAction(buttons::execute));
    const auto requests = device::TakeLaunchRequests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].args.size(), 1u);
    EXPECT_EQ(requests[0].args[0], device.HostPath("d/notes.txt"));
    EXPECT_TRUE(Shell().reapplyFlag) << "full screen comes back with the main window";
    EXPECT_EQ(panel->GetPath(), u"\\d\\");

    panel->MoveCursor(IndexOf(u"README"));
    EXPECT_TRUE(panel->HandleAction(buttons::execute));
    EXPECT_TRUE(device::TakeLaunchRequests().empty());
}

TEST_F(PanelNavigationTest, TapSelectsThenOpensUnlessAModeSaysOtherwise) {
    device.WriteHostFile("a.txt", "x");
    OpenRootWithFolder(2);
    const int32_t d = IndexOf(u"d");
    panel->MoveCursor(IndexOf(u"a.txt"));
    ASSERT_NE(d, panel->GetCursor());

    // Plain: the first tap selects, a tap that may not open does not.
    panel->Tap(d, true);
    EXPECT_EQ(panel->GetCursor(), d);
    EXPECT_EQ(panel->GetPath(), u"\\");
    panel->Tap(d, false);
    EXPECT_EQ(panel->GetPath(), u"\\");
    panel->Tap(d, true);
    EXPECT_EQ(panel->GetPath(), u"\\d\\");

    // FastNav: one tap on another entry opens it.
    config::fastnav = true;
    panel->Tap(IndexOf(u"sub"), true);
    EXPECT_EQ(panel->GetPath(), u"\\d\\sub\\");
    config::fastnav = false;
    panel->Tap(0, true);  // ".." is the cursor: goes up
    EXPECT_EQ(panel->GetPath(), u"\\d\\");
    EXPECT_EQ(CursorName(), u"sub");

    // FastSel: taps mark and unmark; ".." tapped twice leaves it and goes up.
    SetFastSelMode(true);
    const int32_t file = IndexOf(u"f000.txt");
    panel->Tap(file, true);
    EXPECT_TRUE(panel->GetEntry(file).IsMarked());
    panel->Tap(file, true);
    EXPECT_FALSE(panel->GetEntry(file).IsMarked());
    EXPECT_EQ(panel->GetPath(), u"\\d\\");
    panel->Tap(0, true);
    EXPECT_TRUE(FastSelMode());
    EXPECT_FALSE(panel->GetEntry(0).IsMarked());
    panel->Tap(0, true);
    EXPECT_FALSE(FastSelMode());
    EXPECT_EQ(panel->GetPath(), u"\\");
    EXPECT_EQ(CursorName(), u"d");
}

TEST_F(PanelNavigationTest, StylusTapsSelectThenOpenAndBelowTheListOpenNothing) {
    device.WriteHostFile("a.txt", "x");
    OpenRootWithFolder(2);
    config::file_pane_1_view = 0;
    panel->SelectView(0);
    panel->SetRect(panel->ClientRect());
    auto tap = [&](int x, int y) {
        SendMessageW(panel->Window(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
        SendMessageW(panel->Window(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    };
    auto tapEntry = [&](int32_t index) {
        RECT r;
        ASSERT_TRUE(panel->CurrentView().EntryRect(index, r));
        tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    const int32_t d = IndexOf(u"d");
    panel->MoveCursor(IndexOf(u"a.txt"));
    tapEntry(d);
    EXPECT_EQ(panel->GetCursor(), d);
    EXPECT_EQ(panel->GetPath(), u"\\");
    tapEntry(d);
    EXPECT_EQ(panel->GetPath(), u"\\d\\");
    EXPECT_EQ(GetCapture(), nullptr);

    // Below the last entry (a file): the cursor goes to it, nothing starts.
    const int32_t last = panel->GetEntryCount() - 1;
    ASSERT_LT(last + 1, panel->CurrentView().Capacity());
    RECT r;
    ASSERT_TRUE(panel->CurrentView().EntryRect(last, r));
    const RECT& list = panel->Layout().list;
    ASSERT_LT(r.bottom + 4, list.bottom);
    for (int i = 0; i < 2; ++i) tap((r.left + r.right) / 2, r.bottom + 4);
    EXPECT_EQ(panel->GetCursor(), last);
    EXPECT_EQ(panel->GetPath(), u"\\d\\");
    EXPECT_TRUE(device::TakeLaunchRequests().empty());
}

TEST_F(PanelNavigationTest, MarkTogglesLeaveTheParentAloneAndMayMoveOn) {
    buttons::filter_toggle = kFreeKey;
    buttons::filter_toggle_and_move = kFreeKey + 1;
    OpenFolder(3, 1);
    // The cursor is on "..", which cannot be marked.
    int before = panel->HeaderInvalidations();
    EXPECT_TRUE(panel->HandleAction(kFreeKey));
    EXPECT_EQ(panel->GetMarkedCount(), 0);
    EXPECT_EQ(panel->HeaderInvalidations(), before);

    panel->MoveCursor(1);
    EXPECT_TRUE(panel->HandleAction(kFreeKey));
    EXPECT_TRUE(panel->GetEntry(1).IsMarked());
    EXPECT_GT(panel->HeaderInvalidations(), before);
    EXPECT_EQ(panel->GetCursor(), 1);
    EXPECT_TRUE(panel->HandleAction(kFreeKey));
    EXPECT_FALSE(panel->GetEntry(1).IsMarked());

    EXPECT_TRUE(panel->HandleAction(kFreeKey + 1));
    EXPECT_TRUE(panel->HandleAction(kFreeKey + 1));
    EXPECT_TRUE(panel->GetEntry(1).IsMarked());
    EXPECT_TRUE(panel->GetEntry(2).IsMarked());
    EXPECT_EQ(panel->GetCursor(), 3);
}

TEST_F(PanelNavigationTest, WhichCodesThePaneAnswers) {
    OpenFolder(3, 1);
    // Unbound actions hold 0, which is never a button.
    EXPECT_FALSE(panel->HandleAction(0));
    EXPECT_FALSE(panel->HandleAction(kFreeKey));
    // The drive list alone leaves the button to the shell...
    buttons::drive_list = kFreeKey;
    EXPECT_FALSE(panel->HandleAction(kFreeKey));
    // ...but a later action on the same button still runs.
    buttons::filter_toggle = kFreeKey;
    panel->MoveCursor(2);
    EXPECT_TRUE(panel->HandleAction(kFreeKey));
    EXPECT_TRUE(panel->GetEntry(2).IsMarked());
    // The file menu is never handled; on ".." it shows nothing.
    buttons::file_menu = kFreeKey + 1;
    panel->MoveCursor(0);
    EXPECT_FALSE(panel->HandleAction(kFreeKey + 1));
    EXPECT_EQ(panel->GetCursor(), 0);
}

TEST_F(PanelNavigationTest, AnEmptyListIgnoresEveryAction) {
    buttons::filter_toggle = kFreeKey;
    buttons::move_prev_dir = kFreeKey + 1;
    MakePane();
    panel->Read();
    ASSERT_EQ(panel->GetEntryCount(), 0);
    ASSERT_EQ(panel->GetCursor(), -1);
    for (int code : {buttons::move_up, buttons::move_down, buttons::move_left, buttons::move_right, buttons::execute,
                     kFreeKey, kFreeKey + 1}) {
        EXPECT_TRUE(panel->HandleAction(code)) << code;
        EXPECT_EQ(panel->GetCursor(), -1) << code;
        EXPECT_EQ(panel->Top(), 0) << code;
    }
    EXPECT_EQ(panel->GetPath(), u"\\");
    EXPECT_TRUE(device::TakeLaunchRequests().empty());
}

}  // namespace
