// A value too long for its one-line box: the box grows to its wrapped
// lines and the lines below it move down by as much; a label beside it
// stays; a text that fits changes nothing; the box never shrinks.
#include "dialog_fixture.h"

#include "support/control_text.h"
#include "ui/message_box.h"

#include <platform/resource_registry.h>

namespace {

constexpr WORD kTemplate = 6395;
constexpr int kLabel = 1000, kValue = 1001, kBelow = 1002;

class WrappedTextTest : public DialogTest {
protected:
    // The value box spans 52 to 157 across and 10 to 20 down; the line below starts at 24 and ends
    // at 51 across. The two share no column, so that line must move because it is lower, not
    // because the box would cover it.
    void SetUp() override {
        DialogTest::SetUp();
        platform::DialogTemplateBuilder b(WS_POPUP, 0, 0, 160, 80, u"");
        b.Font(8, u"Tahoma");
        b.Item(platform::DialogTemplateBuilder::kStatic, kLabel, u"Total space:", WS_VISIBLE | SS_LEFT, 3, 10, 48, 10);
        b.Item(platform::DialogTemplateBuilder::kStatic, kValue, u"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 52, 10, 105,
               10);
        b.Item(platform::DialogTemplateBuilder::kStatic, kBelow, u"Free space:", WS_VISIBLE | SS_LEFT, 3, 24, 48, 10);
        bytes_ = b.Bytes();
        platform::RegisterResource(RT_DIALOG, kTemplate, bytes_);
        // The dialog is modeless and stays hidden, since its style lacks WS_VISIBLE; its controls
        // still have real rectangles to compare. TearDown has to destroy it, as no modal loop ends
        // it.
        dialog_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kTemplate), nullptr, &Proc, 0);
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(dialog_);
        DialogTest::TearDown();
    }
    static INT_PTR Proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
    RECT Rect(int id) const {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog_, id), &r);
        return r;
    }
    // The height the text takes wrapped in the value box's width and font.
    int WrappedHeight(const std::u16string& text) const {
        HWND value = GetDlgItem(dialog_, kValue);
        HDC dc = GetDC(value);
        // A fresh device context has the system font; without the control's own font the measured
        // height would not match the box.
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(value, WM_GETFONT, 0, 0)));
        // With DT_CALCRECT and DT_WORDBREAK the width given here is the wrapping limit, and the
        // call draws nothing but moves the bottom to fit the lines.
        RECT r{0, 0, Rect(kValue).right - Rect(kValue).left, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        ReleaseDC(value, dc);
        return r.bottom - r.top;
    }
    HWND dialog_ = nullptr;
    std::vector<BYTE> bytes_;
};

TEST_F(WrappedTextTest, ALongValueGrowsItsBoxAndMovesTheLinesBelow) {
    const RECT value = Rect(kValue), below = Rect(kBelow), label = Rect(kLabel);
    SetWindowTextWrapped(GetDlgItem(dialog_, kValue), u"1.0 G");
    EXPECT_EQ(Rect(kValue).bottom, value.bottom) << "a text that fits changes nothing";
    EXPECT_EQ(Rect(kBelow).top, below.top);

    const std::u16string total = u"252.0 G (270 553 174 016 bytes)";
    SetWindowTextWrapped(GetDlgItem(dialog_, kValue), total);
    const RECT grown = Rect(kValue);
    // If the text fitted on one line in this font, the checks below would hold without any growth,
    // so the test stops here in that case.
    ASSERT_GT(WrappedHeight(total), value.bottom - value.top) << "the text needs more than the one line";
    EXPECT_GE(grown.bottom - grown.top, WrappedHeight(total)) << "every line inside the box";
    EXPECT_EQ(grown.top, value.top);
    // Equal shifts keep the gap between the two lines: a box that grows by 12 pixels pushes the
    // next line down by 12.
    EXPECT_EQ(Rect(kBelow).top - below.top, grown.bottom - value.bottom) << "the next line moves down as much";
    EXPECT_GE(Rect(kBelow).top, grown.bottom) << "and is not covered";
    EXPECT_EQ(Rect(kLabel).top, label.top) << "the label beside it stays";
    EXPECT_EQ(karvo_test::WindowText(GetDlgItem(dialog_, kValue)), total);

    // The same short text as at the start now leaves the box at its grown height, so the result
    // depends on what was shown before.
    SetWindowTextWrapped(GetDlgItem(dialog_, kValue), u"1.0 G");
    EXPECT_EQ(Rect(kValue).bottom, grown.bottom) << "the box does not shrink back";
}

}  // namespace
