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

// Whether a cut before `i` would part a character from its second half or
// from a mark that belongs to it.
bool SplitsACharacter(std::u16string_view text, size_t i) {
    if (i == 0 || i >= text.size()) return false;
    const char16_t c = text[i];
    if (c >= 0xDC00 && c <= 0xDFFF && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF) return true;
    return (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A || text[i - 1] == 0x200D;
}

// Names shortened in their middle keep their start, their end and (for a
// file) their extension, at the pane's two font heights.
TEST_F(TextFittingTest, FitTextInMiddleKeepsStartEndAndExtension) {
    std::u16string marks;  // "é" and "ö" written as a letter and its mark
    for (int i = 0; i < 12; ++i) marks += i % 2 ? u"o\u0308" : u"e\u0301";
    marks += u".txt";
    std::u16string emoji;
    for (int i = 0; i < 14; ++i) emoji += u"\U0001F600";
    emoji += u".png";
    const struct Case {
        const char* label;
        std::u16string name;
        int narrower;              // pixels less than the name's width; 0: as wide
        std::u16string extension;  // what must end the result
    } cases[] = {
        {"fits exactly", u"IMG_20220115_001.jpg", 0, u""},
        {"one character over", u"IMG_20220115_001.jpg", 1, u".jpg"},
        {"camera name, in a narrow column", u"IMG_20220115_001.jpg", -80, u".jpg"},
        {"very long", std::u16string(247, u'a') + u"_end.mp3", -110, u"_end.mp3"},
        {"no extension", u"Quarterly figures for the board", -110, u"board"},
        {"dot first only", u".bash_history_of_a_long_session", -110, u"session"},
        {"CJK", u"\u65C5\u884C\u306E\u5199\u771F\u30A2\u30EB\u30D0\u30E0\u4E8C\u301C\u4E09.jpeg", -100, u".jpeg"},
        {"Japanese with voicing marks", u"\u304B\u3099\u304D\u3099\u304F\u3099\u3051\u3099\u3053\u3099\u304B\u3099.txt",
         -90, u".txt"},
        {"combining marks", marks, -60, u".txt"},
        {"outside the first plane", emoji, -100, u".png"},
        {"Russian", u"\u0424\u043E\u0442\u043E\u0433\u0440\u0430\u0444\u0438\u0438 \u0441 \u0434\u0430\u0447\u0438.jpg",
         -90, u".jpg"},
    };
    for (const int height : {13, 26}) {
        LOGFONTW description{};
        description.lfHeight = height;
        description.lfWeight = FW_NORMAL;
        const std::u16string face = u"tahoma";
        face.copy(description.lfFaceName, face.size());
        HFONT sized = CreateFontIndirectW(&description);
        ASSERT_NE(sized, nullptr);
        SelectObject(canvas.dc(), sized);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.label << " at " << height);
            const int full = Width(c.name);
            // The given rooms scale with the font.
            const int width = c.narrower >= 0 ? full - c.narrower : -c.narrower * height / 13;
            ASSERT_GT(width, 0);
            const std::u16string fitted = FitTextInMiddle(canvas.dc(), c.name, width, true);
            if (width >= full) {
                EXPECT_EQ(fitted, c.name);  // a name that fits is left alone
                continue;
            }
            const size_t cut = fitted.find(u'\u2026');
            ASSERT_NE(cut, std::u16string::npos);
            EXPECT_EQ(fitted.find(u'\u2026', cut + 1), std::u16string::npos);
            const std::u16string head = fitted.substr(0, cut), tail = fitted.substr(cut + 1);
            EXPECT_FALSE(head.empty());
            EXPECT_TRUE(c.name.starts_with(head));
            EXPECT_TRUE(c.name.ends_with(tail));
            EXPECT_TRUE(tail.ends_with(c.extension));
            EXPECT_GT(tail.size(), c.extension.size()) << "the end of the base shows too";
            EXPECT_FALSE(SplitsACharacter(c.name, head.size()));
            EXPECT_FALSE(SplitsACharacter(c.name, c.name.size() - tail.size()));
            EXPECT_LE(Width(fitted), width);
            // The room is used: not more than a few characters' width is left.
            EXPECT_GT(Width(fitted), width - 3 * height);
        }
        SelectObject(canvas.dc(), font);
        DeleteObject(sized);
    }
    // The camera name keeps its counter and extension.
    const std::u16string camera = u"IMG_20220115_001.jpg";
    const std::u16string fitted = FitTextInMiddle(canvas.dc(), camera, Width(u"IMG_20\u202615_001.jpg"), true);
    EXPECT_TRUE(fitted.ends_with(u"_001.jpg"));
    EXPECT_TRUE(fitted.starts_with(u"IMG_"));
    // Too narrow for anything but the ellipsis.
    EXPECT_EQ(FitTextInMiddle(canvas.dc(), camera, 1, true), u"\u2026");
}

}  // namespace
