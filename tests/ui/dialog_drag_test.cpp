// Dragging a small dialog by its background: it follows the stylus and the
// window below is repainted at every step, not only after the drag.
#include "dialog_fixture.h"

#include "resources/program_resources.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

namespace {

using DialogDragTest = DialogTest;

TEST_F(DialogDragTest, MessageBoxFollowsTheStylusByItsText) {
    HWND main = MainWindow(RGB(0, 0, 255));
    SetDialogHost({.mainWindow = [main] { return main; }});
    RECT before{}, afterFirst{}, afterSecond{};
    int paintsBefore = 0;
    POINT grab{};
    Then([&] {
        HWND d = FrontDialog();
        ASSERT_NE(d, nullptr);
        before = ScreenRectOf(d);
        const RECT t = ScreenRectOf(GetDlgItem(d, kMessageBoxTextId));
        grab = POINT{(t.left + t.right) / 2, (t.top + t.bottom) / 2};
        paintsBefore = mainPaints;
        // Two drags queued at once (input goes before painting): without an
        // update at each move, the window below would be painted only once,
        // after the last one.
        karvo_test::QueueDown(grab);
        karvo_test::QueueMove({grab.x - 30, grab.y + 40});
        karvo_test::QueueUp({grab.x - 30, grab.y + 40});
        karvo_test::QueueDown({grab.x - 30, grab.y + 40});
        karvo_test::QueueMove({grab.x - 50, grab.y + 60});
    });
    Then([&] {
        HWND d = FrontDialog();
        afterSecond = ScreenRectOf(d);
        EXPECT_GE(mainPaints - paintsBefore, 2) << "the main window was not updated at each step";
        // The place the box left shows the main window again.
        EXPECT_EQ(PixelAt(before.right - 2, before.top + 2), Rgb(RGB(0, 0, 255)));
        karvo_test::QueueUp({grab.x - 50, grab.y + 60});
    });
    Then([&] {
        HWND d = FrontDialog();
        EXPECT_EQ(GetCapture(), nullptr) << "the stylus is still captured after it was lifted";
        // A move after the lift changes nothing.
        karvo_test::QueueMove({grab.x - 80, grab.y + 10});
        afterFirst = ScreenRectOf(d);
    });
    Then([&] {
        const RECT now = ScreenRectOf(FrontDialog());
        EXPECT_EQ(now.left, afterFirst.left);
        EXPECT_EQ(now.top, afterFirst.top);
    });
    ThenTapItem(IDOK);
    EXPECT_EQ(ShowMessageBox(main, u"Warning", u"Incorrect destination", kMessageBoxOk), IDOK);

    EXPECT_EQ(afterSecond.left, before.left - 50);
    EXPECT_EQ(afterSecond.top, before.top + 60);
    EXPECT_EQ(afterSecond.right - afterSecond.left, before.right - before.left);
    EXPECT_EQ(afterSecond.bottom - afterSecond.top, before.bottom - before.top);
}

TEST_F(DialogDragTest, WithoutAHostTheOwnerIsRepainted) {
    HWND main = MainWindow(RGB(0, 128, 0));
    int paintsBefore = 0;
    Then([&] {
        const RECT r = ScreenRectOf(FrontDialog());
        paintsBefore = mainPaints;
        const POINT p{r.left + 3, r.top + 3};
        karvo_test::QueueDown(p);
        karvo_test::QueueMove({p.x + 5, p.y + 5});
        karvo_test::QueueUp({p.x + 5, p.y + 5});
        karvo_test::QueueDown({p.x + 5, p.y + 5});
        karvo_test::QueueMove({p.x + 10, p.y + 10});
        karvo_test::QueueUp({p.x + 10, p.y + 10});
    });
    Then([&] { EXPECT_GE(mainPaints - paintsBefore, 2); });
    ThenKey(VK_RETURN);
    EXPECT_EQ(ShowMessageBox(main, u"Error", u"Incorrect destination", kMessageBoxOk), IDOK);
}

}  // namespace
