// Shortening texts at their front with "..." for windows and drawing.
#include "base/text_fitting.h"

#include "gui/pump.h"
#include "support/memory_canvas.h"

#include <platform/api.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using karvo_test::Canvas;

// A rectangle without area counts as empty, also when its sides are reversed.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// A plain 14-pixel sans font in grey levels, drawn white on a black canvas.
class TextFittingTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::ResetForTests();
        InitCommonControls();
        LOGFONTW description{};
        description.lfHeight = 14;
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = DEFAULT_CHARSET;
        description.lfQuality = DEFAULT_QUALITY;
        const std::u16string face = u"tahoma";
        // Copies the letters without a terminator; the zeroed structure supplies it.
        face.copy(description.lfFaceName, face.size());
        font = CreateFontIndirectW(&description);
        ASSERT_NE(font, nullptr);
        // Selected into the canvas so that Width and the fitting functions measure with the same
        // font.
        SelectObject(canvas.dc(), font);
        SetBkMode(canvas.dc(), TRANSPARENT);
        SetTextColor(canvas.dc(), RGB(255, 255, 255));
    }
    void TearDown() override {
        // The font must leave the device context first, since GDI does not delete an object that
        // is still selected.
        SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        gui::ResetForTests();
    }
    int Width(std::u16string_view text) const {
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc(), text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    Canvas canvas{200, 40, RGB(0, 0, 0)};
    HFONT font = nullptr;
};

// The widths are taken from the measured text, not fixed, so the cases hold whatever font the
// device really supplies.
TEST_F(TextFittingTest, KeepsTheEndOfTheText) {
    const std::u16string path = u"\\Storage Card\\Documents\\Projects\\Reports\\2024";
    const int full = Width(path);
    struct Case {
        int width;
        bool allowEqual;
    };
    // The limits run from an exact fit, through one pixel too few, down to 10 pixels, where there
    // is little room beyond the dots.
    for (const Case c : {Case{full, true}, Case{full, false}, Case{full - 1, true}, Case{full / 2, true},
                         Case{full / 2, false}, Case{40, false}, Case{10, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.allowEqual);
        const std::u16string fitted = FitTextAtFront(canvas.dc(), path, c.width, c.allowEqual);
        // An exact fit stays whole even with allowEqual false, so that flag concerns only the
        // shortened text.
        if (c.width >= full) {
            EXPECT_EQ(fitted, path);  // not wider: unchanged, even when exactly as wide
            continue;
        }
        ASSERT_GE(fitted.size(), 3u);
        EXPECT_EQ(fitted.substr(0, 3), u"...");
        const std::u16string tail = fitted.substr(3);
        EXPECT_TRUE(path.ends_with(tail)) << std::string(tail.begin(), tail.end());
        // When only the dots are left they may be wider than the limit, so the width is checked
        // only if some of the text survived.
        if (fitted.size() > 3) {
            if (c.allowEqual) EXPECT_LE(Width(fitted), c.width);
            else EXPECT_LT(Width(fitted), c.width);
        }
    }
    // Characters outside the first plane stay whole.
    std::u16string emoji;
    // Each round adds a surrogate pair and an "x", so two of every three cut positions fall next
    // to or inside a pair.
    for (int i = 0; i < 30; ++i) emoji += u"\U0001F600x";
    for (const int width : {20, 31, 47, 60}) {
        const std::u16string fitted = FitTextAtFront(canvas.dc(), emoji, width, false);
        for (size_t i = 3; i < fitted.size(); ++i) {
            const char16_t c = fitted[i];
            // A low surrogate needs its high half directly before it. At index 3 the unit before
            // it would be the last dot, meaning the cut had split a pair.
            if (c >= 0xDC00 && c <= 0xDFFF) {
                ASSERT_GT(i, 3u) << width;
                EXPECT_TRUE(fitted[i - 1] >= 0xD800 && fitted[i - 1] <= 0xDBFF) << width;
            }
        }
    }
    // Far too narrow: only the dots are left.
    EXPECT_EQ(FitTextAtFront(canvas.dc(), path, 1, true), u"...");
    // An empty text has no width, so it is not wider than 0 and gets no dots.
    EXPECT_EQ(FitTextAtFront(canvas.dc(), u"", 0, false), u"");
}

TEST_F(TextFittingTest, DrawTextFittedStartsAtTheTopLeft) {
    const RECT r{20, 10, 90, 30};
    DrawTextFitted(canvas.dc(), r, u"\\Windows\\Start Menu\\Programs\\Accessories");
    // The whole canvas is searched, not just the rectangle, so ink drawn outside it is noticed.
    const RECT ink = canvas.InkOtherThan(RGB(0, 0, 0), RECT{0, 0, 200, 40});
    ASSERT_FALSE(Empty(ink));
    EXPECT_GE(ink.left, r.left);
    // A glyph may start slightly right of its origin, hence the two pixels of slack.
    EXPECT_LE(ink.left, r.left + 2);  // the first dot
    EXPECT_LE(ink.right, r.right);
    EXPECT_GE(ink.top, r.top);
}

TEST_F(TextFittingTest, SetWindowTextFittedUsesTheWindowFontAndWidth) {
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 240, 100, nullptr, nullptr, nullptr, nullptr);
    // A plain child without a border, so the full 80 pixels are there for the text.
    HWND label =
        CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    // The label gets the font that the canvas holds; otherwise Width could not judge the label's
    // text.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const std::u16string text = u"\\My Documents\\Personal\\Letters\\Bank.txt";
    SetWindowTextFitted(label, text);
    WCHAR shown[128] = {};
    GetWindowTextW(label, shown, 128);
    const std::u16string result(shown);
    ASSERT_EQ(result.substr(0, 3), u"...");
    EXPECT_TRUE(text.ends_with(result.substr(3)));
    // Strictly narrower than the label: the window variant does not use up an exact fit.
    EXPECT_LT(Width(result), 80);
    // A text that fits is set as it is.
    SetWindowTextFitted(label, u"Bank.txt");
    GetWindowTextW(label, shown, 128);
    EXPECT_EQ(std::u16string(shown), u"Bank.txt");
    // Destroys the label along with its parent, before TearDown deletes the font it uses.
    DestroyWindow(parent);
}

}  // namespace
