/*
 * Checks the text buffer behind an edit field by direct calls, then the edit control itself
 * through keys, characters, stylus and messages. The buffer tests settle what the limit, the digit
 * filter and the selection do to inserted text. The control tests create a field under the
 * fixture's parent, give it focus before typing, and compare its text with the notifications the
 * parent received. The last ones measure placement and the caret on the screen.
 */
#include "controls_fixture.h"

#include "controls/edit/edit_buffer.h"

namespace {

using controls::EditBuffer;

TEST(EditBufferTest, InsertHonoursLimitFilterAndSelection) {
    EditBuffer b;
    b.SetLimit(5);
    bool cut = false;
    // Insert succeeds if any part fits: five of seven units go in, and the flag reports that the
    // rest was cut.
    EXPECT_TRUE(b.Insert(u"abcdefg", &cut));
    EXPECT_EQ(b.Text(), u"abcde");
    EXPECT_TRUE(cut);
    EXPECT_FALSE(b.Insert(u"x", &cut));  // full
    b.Select(1, 3);
    // Replacing "bc" leaves three units, so two of the four new ones fit under the limit of 5. The
    // caret ends after them, at 3.
    EXPECT_TRUE(b.Insert(u"XYZW", &cut));  // two selected units free room for two
    EXPECT_EQ(b.Text(), u"aXYde");
    EXPECT_EQ(b.Caret(), 3u);

    EditBuffer digits;
    digits.SetDigitsOnly(true);
    EXPECT_TRUE(digits.Insert(u"1a2-3"));
    EXPECT_EQ(digits.Text(), u"123");
    digits.Select(0, 3);
    EXPECT_FALSE(digits.Insert(u"x"));  // nothing allowed: the selection stays
    EXPECT_EQ(digits.Text(), u"123");
    EXPECT_TRUE(digits.HasSelection());
}

TEST(EditBufferTest, SetTextCutsAtLimitAndDeletesWork) {
    EditBuffer b;
    b.SetLimit(3);
    EXPECT_TRUE(b.SetText(u"abcdef"));
    EXPECT_EQ(b.Text(), u"abc");
    // A position past the end is pulled back to the text's length, 3.
    b.MoveTo(99, false);
    EXPECT_EQ(b.Caret(), 3u);
    EXPECT_TRUE(b.Backspace());
    EXPECT_EQ(b.Text(), u"ab");
    b.MoveTo(0, false);
    EXPECT_TRUE(b.DeleteForward());
    EXPECT_EQ(b.Text(), u"b");
    EXPECT_FALSE(b.Backspace());  // caret at the start
}

class EditTest : public ControlsTest {};

TEST_F(EditTest, TypingFromKeysAndPanelNotifiesEveryChange) {
    HWND e = Make(WC_EDIT, u"", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 200, 34}, 11);
    TapCenter(e);
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(CountOf(11, EN_SETFOCUS), 1);
    Key('A');     // key, translated to 'a'
    Type(u"bc");  // characters as the input panel sends them
    EXPECT_EQ(Text(e), u"abc");
    EXPECT_EQ(CountOf(11, EN_CHANGE), 3);
    // Left puts the caret between b and c, so Backspace removes the b. Moving the caret raises no
    // EN_CHANGE: three typed characters and two deletions make the five counted below.
    Key(VK_LEFT);
    Key(VK_BACK);
    EXPECT_EQ(Text(e), u"ac");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), u"c");
    EXPECT_EQ(CountOf(11, EN_CHANGE), 5);
    SetFocus(parent);
    EXPECT_EQ(CountOf(11, EN_KILLFOCUS), 1);
}

TEST_F(EditTest, NumberFieldRefusesOtherCharacters) {
    HWND e = Make(WC_EDIT, u"", ES_NUMBER, {10, 10, 200, 34}, 11);
    SetFocus(e);
    Type(u"1x2 3");
    EXPECT_EQ(Text(e), u"123");
    // Five characters were typed, but the refused x and space raise no EN_CHANGE.
    EXPECT_EQ(CountOf(11, EN_CHANGE), 3);
}

TEST_F(EditTest, LimitCutsTypedAndSetText) {
    HWND e = Make(WC_EDIT, u"", 0, {10, 10, 200, 34}, 11);
    SendMessageW(e, EM_LIMITTEXT, 4, 0);
    // The limit also binds text set by the program: eight units become four.
    SetWindowTextW(e, u"abcdefgh");
    EXPECT_EQ(Text(e), u"abcd");
    EXPECT_EQ(GetWindowTextLengthW(e), 4);
    SetFocus(e);
    // An empty selection at the end leaves nothing for z to replace, so there is no room for it.
    SendMessageW(e, EM_SETSEL, 4, 4);
    Type(u"z");
    EXPECT_EQ(Text(e), u"abcd");
    EXPECT_EQ(CountOf(11, EN_MAXTEXT), 1);
}

TEST_F(EditTest, SelectionMessagesAndReplace) {
    HWND e = Make(WC_EDIT, u"hello world", 0, {10, 10, 200, 34}, 11);
    SendMessageW(e, EM_SETSEL, 0, -1);
    // Starting at 9 makes a result that was never written differ from both expected values.
    DWORD a = 9, b = 9;
    SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 11u);
    SendMessageW(e, EM_SETSEL, 6, 11);
    SendMessageW(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"there"));
    EXPECT_EQ(Text(e), u"hello there");
    // With null pointers the start and end come back packed in the result. The caret follows the
    // new word, at 6 + 5 = 11.
    EXPECT_EQ(SendMessageW(e, EM_GETSEL, 0, 0), MAKELRESULT(11, 11));
}

TEST_F(EditTest, ReadOnlyIgnoresTypingButMovesCaret) {
    HWND e = Make(WC_EDIT, u"fixed", ES_READONLY, {10, 10, 200, 34}, 11);
    SetFocus(e);
    Type(u"x");
    Key(VK_BACK);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), u"fixed");
    EXPECT_EQ(CountOf(11, EN_CHANGE), 0);
}

TEST_F(EditTest, StylusPlacesCaretAndDragSelects) {
    HWND e = Make(WC_EDIT, u"abcdefghij", 0, {10, 10, 230, 34}, 11);
    Tap(11, 20);  // left edge: caret before the first character
    EXPECT_EQ(SendMessageW(e, EM_GETSEL, 0, 0), MAKELRESULT(0, 0));
    Down(11, 20);
    // The stylus goes past the last character, which selects through the end, all ten units. The
    // next typed character then replaces them all.
    Move(228, 20);
    Up(228, 20);
    EXPECT_EQ(SendMessageW(e, EM_GETSEL, 0, 0), MAKELRESULT(0, 10));
    Type(u"Z");
    EXPECT_EQ(Text(e), u"Z");
}

TEST_F(EditTest, AlignmentPlacesShortText) {
    struct Case {
        DWORD style;
        int expectedMin, expectedMax;  // where the first character may start
    };
    // The field spans x 10 to 210. Centred text must start a little left of the middle, 110, and
    // right-aligned text close to 210.
    const Case cases[] = {{ES_LEFT, 10, 14}, {ES_CENTER, 90, 120}, {ES_RIGHT, 170, 200}};
    for (const Case& c : cases) {
        HWND e = Make(WC_EDIT, u"abc", c.style, {10, 10, 210, 34}, 11);
        // EM_POSFROMCHAR answers in client coordinates, so the field's left edge, 10, is added for
        // the tap.
        const int x = 10 + LOWORD(SendMessageW(e, EM_POSFROMCHAR, 0, 0));
        EXPECT_GE(x, c.expectedMin) << c.style;
        EXPECT_LE(x, c.expectedMax) << c.style;
        // A tap at the text's start puts the caret there.
        Tap(x, 20);
        EXPECT_EQ(SendMessageW(e, EM_GETSEL, 0, 0), MAKELRESULT(0, 0)) << c.style;
        // All three fields share one rectangle, so each has to go before the next is tapped.
        DestroyWindow(e);
    }
}

TEST_F(EditTest, CaretShowsOnlyWithFocus) {
    HWND e = Make(WC_EDIT, u"", 0, {10, 10, 200, 34}, 11);
    Drain();
    // Counts black pixels in the field's first ten columns. The field is empty and has no border,
    // so black there can only come from the caret.
    auto darkPixels = [] {
        int n = 0;
        for (int y = 10; y < 34; ++y)
            for (int x = 10; x < 20; ++x) n += Pixel(x, y) == 0;
        return n;
    };
    EXPECT_EQ(darkPixels(), 0);
    SetFocus(e);
    Drain();
    EXPECT_GT(darkPixels(), 5);
}

}  // namespace
