// The pane's stylus input through the message queue: drag selections and
// their automatic scrolling, tap-and-hold menus, the scroll bar, the header
// buttons, and drags that leave the pane or are cancelled.
#include "panel_fixture.h"

#include "gui/menu_tracker.h"
#include "gui/pump.h"
#include "settings/settings_vars.h"
#include "shell/shell_state.h"

#include <platform/device_setup.h>

#include <set>
#include <vector>

namespace {

// Lets virtual time pass while a loop waits; when a popup menu is open it
// notes which menu it is and presses the keys planned for it (Escape when
// none are).
class MenuBackend : public gui::Backend {
public:
    void Wait(int64_t timeoutMs) override {
        if (gui::MenuTracking* t = gui::ActiveMenuTracking(); t && !t->levels.empty() && !keysSent_) {
            shown.push_back(t->levels[0].menu);
            keysSent_ = true;
            if (keys.empty()) keys.push_back(VK_ESCAPE);
            for (UINT vk : keys) karvo_test::QueueKey(vk);
            return;
        }
        if (!gui::ActiveMenuTracking()) keysSent_ = false;
        idleMs_ += timeoutMs < 0 ? 1000 : std::max<int64_t>(timeoutMs, 1);
        if (idleMs_ > 20000) {
            ADD_FAILURE() << "a loop is still waiting";
            PostQuitMessage(99);
            idleMs_ = 0;
            return;
        }
        platform::AdvanceVirtualTime(static_cast<uint64_t>(timeoutMs < 0 ? 1000 : std::max<int64_t>(timeoutMs, 1)));
    }
    void Poll(bool) override {}

    std::vector<HMENU> shown;  // the first level of each menu opened
    std::vector<UINT> keys;    // for the next menu

private:
    bool keysSent_ = false;
    int64_t idleMs_ = 0;
};

enum class At { kMiddle, kEdge };
struct Move {
    int32_t entry;
    At at = At::kMiddle;
};

class PanelStylusTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        platform::UseVirtualTime(true, 1000);
        gui::SetBackend(&backend);
        SetFastSelMode(false);
        config::file_pane_1_view = 0;  // one column: entry i is row i - top
    }
    void TearDown() override {
        SetFastSelMode(false);
        PanelTest::TearDown();
        gui::SetBackend(nullptr);
        platform::UseVirtualTime(false);
    }
    void OpenRoot(int files, RECT rect = RECT{0, 0, 240, 300}) {
        MakeFiles("", files);
        MakePane(rect);
        panel->Read();
        ASSERT_EQ(panel->ViewIndex(), 0);
    }
    RECT EntryRect(int32_t index) const {
        RECT r{};
        EXPECT_TRUE(panel->CurrentView().EntryRect(index, r)) << index;
        return r;
    }
    POINT PointOf(Move m) const {
        const RECT r = EntryRect(m.entry);
        // The edge: on the entry, outside its middle half.
        return POINT{(r.left + r.right) / 2, m.at == At::kMiddle ? (r.top + r.bottom) / 2 : r.top + 1};
    }
    // Screen point of pane point `p`.
    POINT OnScreen(POINT p) const {
        ClientToScreen(panel->Window(), &p);
        return p;
    }
    // Queues a stylus event at pane point `p` (not yet delivered).
    void Queue(gui::Stylus action, POINT p) const { gui::QueueStylus(action, OnScreen(p)); }
    static void Pump() { karvo_test::PumpUntilIdle(); }
    // Down on `from` and on to each of `moves`: the first move goes with
    // the down (it tells the down from a tap-and-hold), the others one by
    // one (queued moves in a row merge into the last).
    void Drag(int32_t from, const std::vector<Move>& moves) {
        karvo_test::QueueDown(OnScreen(PointOf({from})));
        for (size_t i = 0; i < moves.size(); ++i) karvo_test::Move(OnScreen(PointOf(moves[i])));
    }
    void MoveTo(POINT p) { karvo_test::Move(OnScreen(p)); }
    void Up(POINT p) { karvo_test::Up(OnScreen(p)); }
    // Down at `p` with the stylus left resting there, then lifted.
    void Hold(POINT p) { karvo_test::Hold(OnScreen(p)); }
    std::set<int32_t> Marked() const {
        std::set<int32_t> marked;
        for (int32_t i = 0; i < panel->GetEntryCount(); ++i)
            if (panel->GetEntry(i).IsMarked()) marked.insert(i);
        return marked;
    }
    int ScrollPos() const { return static_cast<int>(SendMessageW(panel->GetScrollBar(), SBM_GETPOS, 0, 0)); }

    MenuBackend backend;
};

// ---- drag selection ----------------------------------------------------------------

struct DragCase {
    const char* name;
    bool fastSel;
    std::vector<int32_t> before;  // marked before the drag
    int32_t from;
    std::vector<Move> moves;
    std::set<int32_t> marked;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class PanelDragTest : public PanelStylusTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PanelDragTest, MarksTheRangeFromTheStartToTheStylus) {
    const DragCase& c = GetParam();
    OpenRoot(20);
    SetFastSelMode(c.fastSel);
    for (int32_t i : c.before) panel->SetMark(i, 1);
    Drag(c.from, c.moves);
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(panel->GetMarkedCount(), static_cast<int32_t>(c.marked.size()));
    EXPECT_EQ(panel->DragStart(), c.from);
    EXPECT_EQ(panel->GetCursor(), c.moves.back().entry);
    EXPECT_EQ(GetCapture(), panel->Window());
    // Lifting ends the drag without a tap: the marks and the folder stay.
    const int before = panel->HeaderInvalidations();
    Up(PointOf(c.moves.back()));
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(panel->GetPath(), u"\\");
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(panel->StylusPressed());
    EXPECT_EQ(panel->DragStart(), -1);
    EXPECT_EQ(panel->DragEnd(), -1);
    EXPECT_EQ(panel->HeaderInvalidations(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PanelDragTest,
    ::testing::Values(DragCase{"Down3To7", false, {}, 3, {{7}}, {3, 4, 5, 6, 7}},
                      DragCase{"StepByStep", false, {}, 3, {{4}, {5}, {6}, {7}}, {3, 4, 5, 6, 7}},
                      DragCase{"BackTo5", false, {}, 3, {{7}, {5}}, {3, 4, 5}},
                      DragCase{"UpPast3To1", false, {}, 3, {{7}, {5}, {1}}, {1, 2, 3}},
                      DragCase{"BackToTheMiddleOf3", false, {}, 3, {{7}, {5}, {1}, {3}}, {}},
                      DragCase{"BackToTheEdgeOf3", false, {}, 3, {{7}, {5}, {1}, {3, At::kEdge}}, {3}},
                      DragCase{"CrossingDown", false, {}, 3, {{1}, {6}}, {3, 4, 5, 6}},
                      DragCase{"EarlierMarksCleared", false, {10, 12}, 3, {{5}}, {3, 4, 5}},
                      DragCase{"FastSelKeepsEarlierMarks", true, {10, 12}, 3, {{5}}, {3, 4, 5, 10, 12}},
                      DragCase{"FastSelShrinkUnmarksWhatTheDragLeft", true, {5}, 3, {{7}, {4}}, {3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelStylusTest, TapAndSmallTrembleAreNoDrag) {
    OpenRoot(10);
    panel->SetMark(8, 1);
    // A tremble within the entry is no drag: the marks stay and the up taps.
    const RECT r = EntryRect(4);
    Queue(gui::Stylus::Down, POINT{r.left + 10, r.top + 3});
    Queue(gui::Stylus::Move, POINT{r.left + 12, r.top + 5});
    Queue(gui::Stylus::Up, POINT{r.left + 12, r.top + 5});
    Pump();
    EXPECT_EQ(Marked(), (std::set<int32_t>{8}));
    EXPECT_EQ(panel->GetCursor(), 4);
    EXPECT_TRUE(backend.shown.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PanelStylusTest, DownBesideTheEntriesStartsFromTheFirstEntryReached) {
    OpenRoot(3);
    const RECT last = EntryRect(2);
    // Below the last entry: the pressed entry waits for the first entry
    // reached, and the drag starts from there.
    Queue(gui::Stylus::Down, POINT{20, last.bottom + 20});
    Pump();
    EXPECT_TRUE(panel->StylusPressed());
    EXPECT_EQ(panel->PressedEntry(), -1);
    MoveTo(PointOf({1}));
    EXPECT_EQ(panel->PressedEntry(), 1);
    EXPECT_EQ(panel->DragStart(), -1);
    MoveTo(PointOf({0}));
    EXPECT_EQ(Marked(), (std::set<int32_t>{0, 1}));
    Up(PointOf({0}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// ---- automatic scrolling -----------------------------------------------------------------

TEST_F(PanelStylusTest, InfoLineBandScrollsDownAndHeaderBandUpOneRowPerTick) {
    OpenRoot(40, RECT{0, 0, 240, 131});
    const int32_t capacity = panel->CurrentView().Capacity();
    ASSERT_GT(capacity, 3);
    ASSERT_LT(capacity + 4, 40);
    // Without a drag the timer scrolls nothing: a move along entry 2 is
    // no drag yet.
    const RECT e2 = EntryRect(2);
    Queue(gui::Stylus::Down, POINT{e2.left + 5, e2.top + 5});
    Queue(gui::Stylus::Move, POINT{e2.left + 60, e2.top + 5});
    Pump();
    ASSERT_TRUE(panel->StylusPressed());
    ASSERT_EQ(panel->DragStart(), -1);
    panel->OnTimer();
    EXPECT_EQ(panel->Top(), 0);

    MoveTo(PointOf({3}));
    const int h = panel->Layout().height;
    MoveTo(POINT{100, h - 2});
    EXPECT_EQ(panel->AutoScrollDirection(), PaneHitKind::kInfoLine);
    EXPECT_EQ(panel->GetCursor(), capacity - 1);
    for (int tick = 1; tick <= 3; ++tick) {
        panel->OnTimer();
        EXPECT_EQ(panel->Top(), tick);
        EXPECT_EQ(ScrollPos(), tick);
        const int32_t last = tick + capacity - 1;
        EXPECT_EQ(panel->GetCursor(), last);
        std::set<int32_t> expected;
        for (int32_t i = 2; i <= last; ++i) expected.insert(i);
        EXPECT_EQ(Marked(), expected) << "tick " << tick;
    }

    // Over the header text the drag shrinks to the top entry, and each tick
    // scrolls up a row, past the start to the first entry.
    const RECT text = panel->Layout().headerText;
    MoveTo(POINT{(text.left + text.right) / 2, (text.top + text.bottom) / 2});
    EXPECT_EQ(panel->AutoScrollDirection(), PaneHitKind::kHeader);
    EXPECT_EQ(Marked(), (std::set<int32_t>{2, 3}));
    const std::vector<std::set<int32_t>> up = {{2}, {1, 2}, {0, 1, 2}, {0, 1, 2}};
    for (size_t tick = 0; tick < up.size(); ++tick) {
        panel->OnTimer();
        EXPECT_EQ(panel->Top(), std::max(0, 2 - static_cast<int>(tick)));
        EXPECT_EQ(panel->GetCursor(), panel->Top());
        EXPECT_EQ(Marked(), up[tick]) << "tick " << tick;
    }
    // Back in the list the scrolling stops.
    MoveTo(PointOf({1}));
    panel->OnTimer();
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(Marked(), (std::set<int32_t>{1, 2}));
    Up(PointOf({1}));
}

TEST_F(PanelStylusTest, InfoLineBandStopsAtTheLastEntry) {
    OpenRoot(12, RECT{0, 0, 240, 131});
    const int32_t capacity = panel->CurrentView().Capacity();
    ASSERT_LT(capacity, 12);
    Drag(1, {{2}});
    MoveTo(POINT{100, panel->Layout().height - 2});
    for (int tick = 0; tick < 20; ++tick) panel->OnTimer();
    EXPECT_EQ(panel->Top(), 12 - capacity);
    EXPECT_EQ(panel->GetCursor(), 11);
    EXPECT_EQ(panel->GetMarkedCount(), 11);
    Up(POINT{100, panel->Layout().height - 2});
}

// ---- leaving the pane and cancelling -----------------------------------------------------

TEST_F(PanelStylusTest, DragLeavingThePaneHitsNothingAndEndsCleanly) {
    OpenRoot(20, RECT{0, 0, 160, 300});
    Drag(3, {{5}});
    ASSERT_EQ(Marked(), (std::set<int32_t>{3, 4, 5}));
    // Beside the pane at the height of entry 8 and of the info line band,
    // then below it: the capture brings the moves, none of them hits.
    const RECT e8 = EntryRect(8);
    for (POINT p : {POINT{200, (e8.top + e8.bottom) / 2}, POINT{200, panel->Layout().height - 2},
                    POINT{80, panel->Layout().height + 10}}) {
        EXPECT_EQ(panel->PaneHitTest(p.x, p.y).kind, PaneHitKind::kNone) << p.x << "," << p.y;
        MoveTo(p);
        EXPECT_EQ(panel->AutoScrollDirection(), PaneHitKind::kNone);
        panel->OnTimer();
    }
    EXPECT_EQ(Marked(), (std::set<int32_t>{3, 4, 5}));
    EXPECT_EQ(panel->GetCursor(), 5);
    EXPECT_EQ(panel->Top(), 0);
    Up(POINT{80, panel->Layout().height + 10});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(panel->StylusPressed());
    EXPECT_EQ(Marked(), (std::set<int32_t>{3, 4, 5}));
}

TEST_F(PanelStylusTest, CancelDragReleasesTheCaptureAndStopsMarking) {
    OpenRoot(40, RECT{0, 0, 240, 131});
    Drag(3, {{5}});
    MoveTo(POINT{100, panel->Layout().height - 2});
    ASSERT_EQ(GetCapture(), panel->Window());
    const std::set<int32_t> marked = Marked();
    const int32_t cursor = panel->GetCursor();
    panel->CancelDrag();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(panel->StylusPressed());
    EXPECT_EQ(panel->DragStart(), -1);
    EXPECT_EQ(panel->AutoScrollDirection(), PaneHitKind::kNone);
    // The stylus still moving and lifting changes nothing.
    panel->OnTimer();
    SendMessageW(panel->Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 40));
    SendMessageW(panel->Window(), WM_LBUTTONUP, 0, MAKELPARAM(20, 40));
    EXPECT_EQ(Marked(), marked);
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(panel->GetCursor(), cursor);
}

// ---- tap-and-hold ---------------------------------------------------------------------

TEST_F(PanelStylusTest, HoldOnTheParentOrBelowTheLastEntryShowsNoMenu) {
    device.MakeHostDir("d");
    MakeFiles("d", 2);
    MakePane();
    panel->ChangePath(u"\\d\\");
    panel->Read();
    ASSERT_TRUE(panel->GetEntry(0).IsParent());
    // A hold is a tap where no menu opens: off the cursor, so that the
    // tap on ".." does not go up.
    panel->MoveCursor(1);
    Hold(PointOf({0}));
    EXPECT_EQ(panel->GetCursor(), 0);
    const RECT last = EntryRect(2);
    Hold(POINT{20, last.bottom + 20});
    EXPECT_TRUE(backend.shown.empty());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(panel->GetCursor(), 2) << "the tap below the last entry";
    EXPECT_EQ(panel->GetPath(), u"\\d\\");
}

TEST_F(PanelStylusTest, HoldOnAnEntryShowsItsMenuWhoseMarkAndClearAllWork) {
    OpenRoot(6);
    panel->SetMark(1, 1);
    // Properties, Copy/Move, Rename, Delete, Mark.
    backend.keys = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
    Hold(PointOf({4}));
    ASSERT_EQ(backend.shown.size(), 1u);
    EXPECT_EQ(backend.shown[0], resources.EntryMenu(false));
    EXPECT_EQ(panel->GetCursor(), 4);
    EXPECT_EQ(Marked(), (std::set<int32_t>{1, 4})) << "the hold keeps earlier marks";
    EXPECT_FALSE(panel->CursorOnly());
    // A marked entry: its menu; ... Clear, Clear all.
    backend.keys = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
    Hold(PointOf({1}));
    ASSERT_EQ(backend.shown.size(), 2u);
    EXPECT_EQ(backend.shown[1], resources.EntryMenu(true));
    EXPECT_EQ(panel->GetCursor(), 1);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(panel->StylusPressed());
}

TEST_F(PanelStylusTest, HoldOnTheHeaderTextShowsThePaneMenuAndATapThereNone) {
    OpenRoot(6);
    const RECT text = panel->Layout().headerText;
    const POINT p{(text.left + text.right) / 2, (text.top + text.bottom) / 2};
    Queue(gui::Stylus::Down, p);
    Queue(gui::Stylus::Up, p);
    Pump();
    EXPECT_TRUE(backend.shown.empty());
    // "Add bookmark...", then "Sort" opened, "Unsorted" to "Time".
    backend.keys = {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
    Hold(p);
    ASSERT_EQ(backend.shown.size(), 1u);
    EXPECT_EQ(backend.shown[0], panel->Menus().PaneMenu());
    EXPECT_EQ(panel->SortMode(), 4);
    EXPECT_EQ(config::file_pane_1_sort, 4);
    EXPECT_FALSE(panel->StylusPressed());
    EXPECT_EQ(GetCapture(), nullptr);
}

// ---- pane menu commands -----------------------------------------------------------------

int g_parentCommands = 0;
LRESULT CountingParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) ++g_parentCommands;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(PanelStylusTest, PaneMenuReadsOnlyWhenTheSortChanges) {
    OpenRoot(4);
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingParent));
    g_parentCommands = 0;
    panel->RunMenuCommand(102);
    panel->SetMark(2, 1);
    // The current mode again: no new read, the mark stays.
    panel->RunMenuCommand(102);
    EXPECT_EQ(panel->GetMarkedCount(), 1);
    // The separator is no command, not even the shell's.
    panel->RunMenuCommand(107);
    EXPECT_EQ(panel->GetMarkedCount(), 1);
    EXPECT_EQ(g_parentCommands, 0);
    // Another mode reads the folder again, which clears the marks.
    panel->RunMenuCommand(103);
    EXPECT_EQ(panel->SortMode(), 2);
    EXPECT_EQ(panel->GetMarkedCount(), 0);
}

// ---- scroll bar and header buttons ------------------------------------------------------

struct ScrollCase {
    const char* name;
    int code;
    int position;
    int top;        // -1: the largest top
    int scrollPos;  // where the scroll bar's thumb is afterwards
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class PanelScrollTest : public PanelStylusTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PanelScrollTest, CodesMoveThePageOrResetTheThumb) {
    const ScrollCase& c = GetParam();
    OpenRoot(60, RECT{0, 0, 240, 131});
    const int capacity = panel->CurrentView().Capacity();
    ASSERT_EQ(capacity, 6);
    panel->SetTop(20);
    SendMessageW(panel->GetScrollBar(), SBM_SETPOS, 3, FALSE);
    SendMessageW(panel->Window(), WM_VSCROLL, MAKEWPARAM(c.code, c.position), 0);
    EXPECT_EQ(panel->Top(), c.top == -1 ? 60 - capacity : c.top);
    EXPECT_EQ(ScrollPos(), c.scrollPos);
    EXPECT_GE(panel->GetCursor(), panel->Top()) << "the cursor stays on the page";
    EXPECT_LT(panel->GetCursor(), panel->Top() + capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PanelScrollTest,
    ::testing::Values(ScrollCase{"LineUp", SB_LINEUP, 0, 19, 3}, ScrollCase{"LineDown", SB_LINEDOWN, 0, 21, 3},
                      ScrollCase{"PageUp", SB_PAGEUP, 0, 14, 3}, ScrollCase{"PageDown", SB_PAGEDOWN, 0, 26, 3},
                      ScrollCase{"ThumbPosition", SB_THUMBPOSITION, 40, 40, 3},
                      ScrollCase{"ThumbTrackBeyondTheEnd", SB_THUMBTRACK, 59, -1, 3},
                      ScrollCase{"Top", SB_TOP, 0, 20, 20}, ScrollCase{"Bottom", SB_BOTTOM, 0, 20, 20},
                      ScrollCase{"EndScroll", SB_ENDSCROLL, 0, 20, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelStylusTest, LineUpAtTheTopAndPageDownAtTheEndStay) {
    OpenRoot(10, RECT{0, 0, 240, 131});
    SendMessageW(panel->Window(), WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    EXPECT_EQ(panel->Top(), 0);
    for (int i = 0; i < 3; ++i) SendMessageW(panel->Window(), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(panel->Top(), 10 - panel->CurrentView().Capacity());
}

// The scroll message carries 16 bits of the thumb's position: a list longer
// than that must still scroll to where the thumb is dragged.
TEST_F(PanelStylusTest, ThumbDraggedPastSixteenBitsOfPositionScrollsThere) {
    constexpr int kCount = 66000;
    memory.AddFiles(u"\\", kCount);
    MakePane(RECT{0, 0, 240, 131}, memory);
    panel->Read();
    ASSERT_EQ(panel->GetEntryCount(), kCount);
    ASSERT_EQ(panel->ViewIndex(), 0);
    const int32_t maxTop = kCount - panel->CurrentView().Capacity();
    ASSERT_GT(maxTop, 0xFFFF);
    HWND bar = panel->GetScrollBar();
    ASSERT_TRUE(IsWindowVisible(bar));
    RECT r;
    GetWindowRect(bar, &r);
    MapWindowPoints(nullptr, panel->Window(), reinterpret_cast<POINT*>(&r), 2);
    const int x = (r.left + r.right) / 2;
    const int thickness = r.right - r.left;
    // The thumb sits at the top of the track, just below the line-up arrow.
    Queue(gui::Stylus::Down, POINT{x, r.top + thickness + 1});
    Pump();
    MoveTo(POINT{x, r.bottom + 40});
    EXPECT_EQ(panel->Top(), maxTop) << "while the thumb is dragged";
    Up(POINT{x, r.bottom + 40});
    EXPECT_EQ(panel->Top(), maxTop) << "where the thumb was let go";
    EXPECT_EQ(ScrollPos(), maxTop);
    EXPECT_EQ(panel->GetCursor(), maxTop);
}

TEST_F(PanelStylusTest, HeaderButtonsGiveTheFocusBack) {
    device.MakeHostDir("d");
    MakeFiles("d", 1);
    MakePane();
    panel->ChangePath(u"\\d\\");
    panel->Read();
    for (const auto& [id, button] :
         {std::pair{kDriveButtonId, panel->DriveButton()}, std::pair{kUpButtonId, panel->UpButton()}}) {
        SetFocus(button);
        ASSERT_EQ(GetFocus(), button);
        SendMessageW(panel->Window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        EXPECT_EQ(GetFocus(), parent) << id;
    }
    EXPECT_EQ(panel->GetPath(), u"\\") << "the up button went up";
}

}  // namespace
