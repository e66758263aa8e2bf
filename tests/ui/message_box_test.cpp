// The three message boxes: their texts and header font, their geometry from
// the templates, the result of each way of closing them, and a template
// that cannot be loaded.
#include "dialog_fixture.h"

#include "resources/program_resources.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

namespace {

using MessageBoxTest = DialogTest;

// One way of closing a box. The meaning of what depends on tap: a control id when true, a virtual
// key code when false. result is the value ShowMessageBox must return.
struct Case {
    int templateId;
    bool tap;   // tap the button, else press the key
    UINT what;  // button id or key code
    INT_PTR result;
};

TEST_F(MessageBoxTest, EachWayOfClosingGivesItsButton) {
    // Return presses the default button, Ok or Yes. Escape gives the refusing button, which is
    // IDNO where the box has no Cancel. Escape on the Ok box is not listed because it leaves that
    // box open; it has its own test below.
    const Case cases[] = {
        {kMessageBoxOk, true, IDOK, IDOK},
        {kMessageBoxOk, false, VK_RETURN, IDOK},
        {kMessageBoxOkCancel, true, IDOK, IDOK},
        {kMessageBoxOkCancel, true, IDCANCEL, IDCANCEL},
        {kMessageBoxOkCancel, false, VK_RETURN, IDOK},
        {kMessageBoxOkCancel, false, VK_ESCAPE, IDCANCEL},
        {kMessageBoxYesNo, true, IDYES, IDYES},
        {kMessageBoxYesNo, true, IDNO, IDNO},
        {kMessageBoxYesNo, false, VK_RETURN, IDYES},
        {kMessageBoxYesNo, false, VK_ESCAPE, IDNO},
    };
    HWND main = MainWindow(RGB(0, 0, 255));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.templateId << " input " << c.what);
        // The input is queued before ShowMessageBox, which does not return until the box is
        // closed.
        if (c.tap) {
            ThenTapItem(static_cast<int>(c.what));
        } else {
            ThenKey(c.what);
        }
        EXPECT_EQ(ShowMessageBox(main, u"Exit?", u"Do you wish to exit?", c.templateId), c.result);
        EXPECT_EQ(FrontDialog(), nullptr);
    }
}

TEST_F(MessageBoxTest, EscapeDoesNotCloseTheOkBox) {
    HWND main = MainWindow(RGB(0, 0, 255));
    ThenKey(VK_ESCAPE);
    // Runs once the key has been handled and the pump waits again. Had Escape closed the box, this
    // step would stay in the script and TearDown would report it.
    Then([] { EXPECT_NE(FrontDialog(), nullptr) << "Escape closed the Ok box"; });
    ThenTapItem(IDOK);
    EXPECT_EQ(ShowMessageBox(main, u"Warning", u"Incorrect folder name", kMessageBoxOk), IDOK);
}

TEST_F(MessageBoxTest, ShowsHeaderInBoldAndTextFromTheTemplateLayout) {
    HWND main = MainWindow(RGB(0, 0, 255));
    // The box exists only while ShowMessageBox blocks, so all the checks on it run as a script
    // step.
    Then([] {
        HWND d = FrontDialog();
        ASSERT_NE(d, nullptr);
        HWND header = GetDlgItem(d, kMessageBoxHeaderId);
        HWND text = GetDlgItem(d, kMessageBoxTextId);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(TextOf(header), u"Warning");
        EXPECT_EQ(TextOf(text), u"This key is already assigned to:\n<Up>\nDo you wish to proceed?");
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)), BoldDialogFont());
        EXPECT_NE(reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)), BoldDialogFont());
        EXPECT_TRUE(GetWindowLongW(header, GWL_STYLE) & SS_CENTER);
        EXPECT_TRUE(GetWindowLongW(text, GWL_STYLE) & SS_CENTER);

        // 128 x 66 dialog units; the header at 3,3 (120 x 10), the text at 4,19 (121 x 25).
        auto units = [d](LONG x, LONG y, LONG cx, LONG cy) {
            // Position and size are converted separately and then added. Converting the far edge
            // as one value could round differently and come out a pixel off.
            RECT at{x, y, 0, 0}, size{0, 0, cx, cy};
            MapDialogRect(d, &at);
            MapDialogRect(d, &size);
            return std::vector<LONG>{at.left, at.top, at.left + size.right, at.top + size.bottom};
        };
        auto inDialog = [d](HWND item) {
            RECT r = ScreenRectOf(item);
            MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&r), 2);
            return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
        };
        RECT client{};
        GetClientRect(d, &client);
        // A template's size describes the client area, so the window's border must stay out of the
        // comparison.
        EXPECT_EQ((std::vector<LONG>{0, 0, client.right, client.bottom}), units(0, 0, 128, 66));
        EXPECT_EQ(inDialog(header), units(3, 3, 120, 10));
        EXPECT_EQ(inDialog(text), units(4, 19, 121, 25));
        // Yes is the default button.
        EXPECT_EQ(LOWORD(SendMessageW(d, DM_GETDEFID, 0, 0)), IDYES);
    });
    // Closing with No, which is not the default, shows that the result comes from the tapped
    // button.
    ThenTapItem(IDNO);
    EXPECT_EQ(ShowMessageBox(main, u"Warning", u"This key is already assigned to:\n<Up>\nDo you wish to proceed?",
                             kMessageBoxYesNo),
              IDNO);
}

TEST_F(MessageBoxTest, MissingTemplateIsNeitherYesNorOk) {
    HWND main = MainWindow(RGB(0, 0, 255));
    // No template is registered as 5999, so the call returns without ever waiting. No step is
    // queued, since it would be left over at TearDown. The result -1 equals no button id, so a
    // caller that compares with IDYES or IDOK does not go ahead.
    const INT_PTR r = ShowMessageBox(main, u"Error", u"text", 5999);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(FrontDialog(), nullptr);
}

}  // namespace
