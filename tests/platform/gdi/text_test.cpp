// Fonts, metrics and text drawing: what is measured is what is drawn.
#include "memory_dc.h"

#include "gdi/font_instance.h"
#include "gdi/surface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A negative height asks for that many pixels per em, a positive one for the height of the whole
// character cell, and zero for a default.
LOGFONTW Font(const std::u16string& face, LONG height, LONG weight = FW_NORMAL, BYTE quality = DEFAULT_QUALITY) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfQuality = quality;
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // stays null-terminated even when it is cut.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return lf;
}

// A memory context with a font selected, black text, transparent background.
class TextDc : public MemoryDc {
public:
    // The base class is built first, so dc() is usable in this body. The font handle is owned
    // here.
    TextDc(int width, int height, const LOGFONTW& lf) : MemoryDc(width, height), font_(CreateFontIndirectW(&lf)) {
        old_ = SelectObject(dc(), font_);
        SetTextColor(dc(), kBlack);
        SetBkMode(dc(), TRANSPARENT);
    }
    ~TextDc() {
        // This runs before ~MemoryDc, while the context still exists; the font must be deselected
        // before it can be deleted.
        SelectObject(dc(), old_);
        DeleteObject(font_);
    }
    TEXTMETRICW Metrics() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc(), &tm);
        return tm;
    }
    // The advance width of the whole string, which may differ from the width of its ink.
    int Extent(const std::u16string& s) const {
        SIZE size{};
        GetTextExtentPoint32W(dc(), s.c_str(), static_cast<int>(s.size()), &size);
        return size.cx;
    }
    // Draws at the current alignment with the font's own advances, since no spacing array is
    // given.
    void Out(int x, int y, const std::u16string& s) const {
        ExtTextOutW(dc(), x, y, 0, nullptr, s.c_str(), static_cast<UINT>(s.size()), nullptr);
    }
    // Grey and coloured pixels count as '#' too, so equal pictures mean equal ink shapes, not
    // equal shades.
    std::vector<std::string> Pixels() const {
        std::vector<std::string> rows;
        for (int y = 0; y < height(); ++y) {
            std::string row;
            for (int x = 0; x < width(); ++x) row += At(x, y) == kWhite ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

private:
    HFONT font_;
    // The font that was selected before. The base class has a private member of the same name for
    // the former bitmap, and the two are separate.
    HGDIOBJ old_;
};

// Reports the face the context really uses, not the name that was asked for.
std::u16string FaceOf(const TextDc& t) {
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(t.dc(), LF_FACESIZE, face);
    return face;
}

TEST(Fonts, DeviceSansNamesAndUnknownFacesResolveToLiberationSans) {
    // The names cover an alias in two spellings, no name at all, and a name that no font has.
    for (const std::u16string face : {u"Tahoma", u"tahoma", u"", u"No Such Face 123"}) {
        TextDc t(4, 4, Font(face, -11));
        EXPECT_EQ(FaceOf(t), u"Liberation Sans") << std::string(face.begin(), face.end());
    }
    TextDc dejavu(4, 4, Font(u"DejaVu Sans", -11));
    // An installed face asked for by its own name is not replaced.
    EXPECT_EQ(FaceOf(dejavu), u"DejaVu Sans");
}

TEST(Fonts, BoldUsesTheRealBoldFace) {
    const auto bold = gdi::FontInstance::Get(Font(u"Tahoma", 13, FW_BOLD));
    const auto semibold = gdi::FontInstance::Get(Font(u"Tahoma", 13, FW_SEMIBOLD));
    const auto regular = gdi::FontInstance::Get(Font(u"Tahoma", 13, FW_NORMAL));
    // The pointers are dereferenced below, so a failed lookup has to end the test here.
    ASSERT_TRUE(bold && semibold && regular);
    // The dot after the name rules out a file such as a bold italic, whose name starts the same
    // way.
    EXPECT_NE(bold->File().find("LiberationSans-Bold."), std::string::npos) << bold->File();
    EXPECT_EQ(semibold->File(), bold->File());
    EXPECT_NE(regular->File().find("LiberationSans-Regular."), std::string::npos) << regular->File();
    EXPECT_EQ(bold->Metrics().tmWeight, FW_BOLD);
}

TEST(Fonts, MetricsComeFromTheWindowsAscentAndDescent) {
    // Liberation Sans: 2048 units an em, Windows ascent 1854, descent 434.
    struct Case {
        LONG height;
        LONG tm_height, ascent, descent, internal_leading;
    };
    // For -11 the em is 11 pixels: 1854 * 11 / 2048 = 9.96 gives ascent 10, 434 * 11 / 2048 = 2.33
    // gives descent 2, together 12, and 12 - 11 leaves an internal leading of 1. For -12 the same
    // steps give 10.86 and 2.54, so 11 + 3 = 14. A positive height is the cell height itself, so
    // 13 and 26 come back unchanged.
    const Case cases[] = {
        {-11, 12, 10, 2, 1}, {-12, 14, 11, 3, 2}, {-16, 17, 14, 3, 1}, {13, 13, 11, 2, 1}, {26, 26, 21, 5, 3},
    };
    for (const Case& c : cases) {
        TextDc t(4, 4, Font(u"Tahoma", c.height));
        const TEXTMETRICW tm = t.Metrics();
        EXPECT_EQ(tm.tmHeight, c.tm_height) << c.height;
        EXPECT_EQ(tm.tmAscent, c.ascent) << c.height;
        EXPECT_EQ(tm.tmDescent, c.descent) << c.height;
        EXPECT_EQ(tm.tmInternalLeading, c.internal_leading) << c.height;
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, t.Extent(u"W"));
        SIZE size{};
        GetTextExtentPoint32W(t.dc(), u"x", 1, &size);
        // The extent's height is the line height whatever the character; a small x measures as
        // tall as the font.
        EXPECT_EQ(size.cy, tm.tmHeight);
    }
}

TEST(Fonts, AbsurdHeightsAreBounded) {
    // The first value is the smallest 32-bit integer, which has no positive counterpart, so merely
    // negating it would overflow. It is written as a subtraction because 2147483648 doesn't fit an
    // int.
    for (LONG height : {-2147483647 - 1, 2147483647, -100000}) {
        const LOGFONTW lf = Font(u"Tahoma", height);
        const HFONT font = CreateFontIndirectW(&lf);
        ASSERT_NE(font, nullptr);
        MemoryDc m(4, 4);
        const HGDIOBJ old = SelectObject(m.dc(), font);
        TEXTMETRICW tm{};
        GetTextMetricsW(m.dc(), &tm);
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_LE(tm.tmHeight, 1300);
        SelectObject(m.dc(), old);
        DeleteObject(font);
    }
}

TEST(Fonts, SystemFontIsTheDeviceSansAtEightPoints) {
    gdi::ResizeScreen(240, 320);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
    // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus
    // sign makes it an em height.
    EXPECT_EQ(lf.lfHeight, -11);
    // A memory context starts with it.
    MemoryDc m(2, 2);
    TEXTMETRICW tm{};
    GetTextMetricsW(m.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 12);
}

TEST(Fonts, ZeroHeightTakesTheSystemFontHeight) {
    gdi::ResizeScreen(240, 320);
    // A height of zero must behave just like the system font's -11, in line height as well as in
    // widths.
    TextDc zero(4, 4, Font(u"Tahoma", 0));
    TextDc system(4, 4, Font(u"Tahoma", -11));
    EXPECT_EQ(zero.Metrics().tmHeight, system.Metrics().tmHeight);
    EXPECT_EQ(zero.Extent(u"Sample"), system.Extent(u"Sample"));
}

TEST(Fonts, EnumerationListsFamiliesAndStopsWhenAsked) {
    std::vector<std::u16string> names;
    // The lambda captures nothing, so that it converts to a plain callback pointer; the vector to
    // fill travels through the LPARAM instead.
    auto collect = [](const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM param) -> int {
        EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
        EXPECT_GT(tm->tmHeight, 0);
        reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(lf->lfFaceName);
        return 1;
    };
    // The result is what the last callback returned, here 1.
    EXPECT_EQ(EnumFontFamiliesW(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&names)), 1);
    // Tahoma is listed even though it resolves to Liberation Sans, so a program that looks for it
    // by name finds it.
    EXPECT_NE(std::find(names.begin(), names.end(), u"Tahoma"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), u"Liberation Sans"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    names.clear();
    // The family name matches regardless of case, and the callback gets the font's own spelling.
    EnumFontFamiliesW(nullptr, u"liberation sans", collect, reinterpret_cast<LPARAM>(&names));
    EXPECT_EQ(names, std::vector<std::u16string>{u"Liberation Sans"});

    int calls = 0;
    auto stop = [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM param) -> int {
        ++*reinterpret_cast<int*>(param);
        return 0;
    };
    // A callback that returns 0 ends the enumeration after one call, and that 0 becomes the
    // result.
    EXPECT_EQ(EnumFontFamiliesW(nullptr, nullptr, stop, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

// The ink of each character lies exactly in its B width, placed by its A
// width, and the advances add up to the extent.
TEST(Text, AbcWidthsExtentsAndInkAgree) {
    const BYTE qualities[] = {DEFAULT_QUALITY, NONANTIALIASED_QUALITY, CLEARTYPE_QUALITY};
    const LONG heights[] = {-11, 13, -16, 26};
    const std::u16string samples[] = {u"Hello", u"fjord", u"0123456789", u"WAV.txt", u"(y)"};
    for (BYTE quality : qualities)
        for (LONG height : heights)
            for (const std::u16string& s : samples) {
                TextDc t(200, 40, Font(u"Tahoma", height, FW_NORMAL, quality));
                const TEXTMETRICW tm = t.Metrics();
                const int x0 = 20;
                const int y0 = 4;
                t.Out(x0, y0, s);
                int pen = 0;
                // Both start far beyond any real position, so the first character with ink
                // replaces them.
                LONG ink_left = 1 << 20, ink_right = -(1 << 20);
                for (char16_t c : s) {
                    ABC abc{};
                    ASSERT_TRUE(GetCharABCWidthsW(t.dc(), c, c, &abc));
                    // A character without ink has no B width and must not move the expected edges.
                    if (abc.abcB > 0) {
                        // With A 1, B 5 and C 1 at pen 0, the ink covers columns 21 to 25 and the
                        // next character starts at pen 7. A negative A puts ink to the left of the
                        // pen.
                        ink_left = std::min<LONG>(ink_left, x0 + pen + abc.abcA);
                        ink_right = std::max<LONG>(ink_right, x0 + pen + abc.abcA + static_cast<LONG>(abc.abcB));
                    }
                    // abcB is unsigned while abcA and abcC may be negative, so it is cast to keep
                    // the sum signed.
                    pen += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
                }
                const std::string what = std::string(s.begin(), s.end()) + " height " + std::to_string(height) +
                                         " quality " + std::to_string(quality);
                // The plain sum equals the extent, so pairs such as W and A are not kerned.
                EXPECT_EQ(pen, t.Extent(s)) << what;
                const RECT ink = t.Ink(kWhite);
                EXPECT_EQ(ink.left, ink_left) << what;
                EXPECT_EQ(ink.right, ink_right) << what;
                EXPECT_GE(ink.top, y0) << what;
                EXPECT_LE(ink.bottom, y0 + tm.tmHeight) << what;
            }
}

TEST(Text, CharactersMissingFromTheFaceComeFromTheFallbackFace) {
    // The snowman is in DejaVu Sans, not in Liberation Sans.
    TextDc t(40, 30, Font(u"Tahoma", -16));
    ABC abc{};
    // First and last character are the same, so a single ABC is enough to receive the result.
    ASSERT_TRUE(GetCharABCWidthsW(t.dc(), 0x2603, 0x2603, &abc));
    EXPECT_GT(abc.abcB, 0u);
    t.Out(2, 2, u"\u2603");
    const RECT ink = t.Ink(kWhite);
    // The measured widths have to come from the same fallback face that draws the character, or
    // the ink would be off.
    EXPECT_EQ(ink.left, 2 + abc.abcA);
    EXPECT_EQ(ink.right - ink.left, static_cast<LONG>(abc.abcB));
    // It is not the missing-character box that an unassigned code point gets.
    TextDc missing(40, 30, Font(u"Tahoma", -16));
    missing.Out(2, 2, u"\u0378");
    // Ink returns all zeros for a blank bitmap, so a different right edge shows that the missing
    // character drew something.
    EXPECT_NE(missing.Ink(kWhite).right, RECT{}.right);
    EXPECT_NE(Joined(missing.Pixels()), Joined(t.Pixels()));
}

TEST(Text, InkOfAStringLiesWithinItsExtent) {
    for (const std::u16string s : {u"Hello", u"Menu", u"123 456", u"Copy files"}) {
        TextDc t(150, 30, Font(u"Tahoma", -11));
        t.Out(10, 5, s);
        const RECT ink = t.Ink(kWhite);
        EXPECT_GE(ink.left, 10);
        // The right edge is exclusive, so ink may fill the extent's last column but not go past
        // it.
        EXPECT_LE(ink.right, 10 + t.Extent(s));
        EXPECT_GE(ink.top, 5);
        EXPECT_LE(ink.bottom, 5 + t.Metrics().tmHeight);
    }
}

TEST(Text, GlyphsSitOnTheBaselineGivenByTheAscent) {
    for (LONG height : {-11, 13, -20}) {
        // Without antialiasing there are no faint pixels that could spill over the baseline and
        // blur the check.
        TextDc t(60, 40, Font(u"Tahoma", height, FW_NORMAL, NONANTIALIASED_QUALITY));
        const TEXTMETRICW tm = t.Metrics();
        t.Out(2, 3, u"HE");
        const RECT flat = t.Ink(kWhite);
        EXPECT_EQ(flat.bottom, 3 + tm.tmAscent) << height;  // the last row of ink is just above the baseline
        // Ink covers everything on the bitmap, so the flat letters must go before the ones with
        // descenders are measured.
        t.Clear(kWhite);
        t.Out(2, 3, u"gp");
        const RECT low = t.Ink(kWhite);
        EXPECT_GT(low.bottom, 3 + tm.tmAscent) << height;
        EXPECT_LE(low.bottom, 3 + tm.tmHeight) << height;
    }
}

TEST(Text, ExtentExGivesFitCountAndPartialWidths) {
    TextDc t(4, 4, Font(u"Tahoma", -11));
    const std::u16string s = u"abcdef";
    int partial[6] = {};
    int fit = -1;
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPointW(t.dc(), s.c_str(), 6, 1000, &fit, partial, &size));
    EXPECT_EQ(fit, 6);
    // The partial widths are running totals: entry 2 is the width of "abc", not of "c".
    for (int i = 0; i < 6; ++i) EXPECT_EQ(partial[i], t.Extent(s.substr(0, i + 1))) << i;
    EXPECT_EQ(size.cx, partial[5]);
    // A limit equal to the width of "abc" still fits three characters, so the limit is inclusive;
    // one pixel less fits two. The array of partial widths may be null.
    GetTextExtentExPointW(t.dc(), s.c_str(), 6, partial[2], &fit, nullptr, &size);
    EXPECT_EQ(fit, 3);
    GetTextExtentExPointW(t.dc(), s.c_str(), 6, partial[2] - 1, &fit, nullptr, &size);
    EXPECT_EQ(fit, 2);
    GetTextExtentExPointW(t.dc(), s.c_str(), 6, 0, &fit, nullptr, &size);
    EXPECT_EQ(fit, 0);
}

TEST(Text, RenderingModes) {
    struct Seen {
        bool grey = false;      // R == G == B, neither black nor white
        bool coloured = false;  // channels differ
        bool black = false;
    };
    // Draws one line at the given quality and notes which kinds of pixel appear; white ones are
    // skipped.
    auto look = [](BYTE quality) {
        TextDc t(80, 20, Font(u"Tahoma", -13, FW_NORMAL, quality));
        t.Out(2, 2, u"Wavy lines");
        Seen seen;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const COLORREF c = t.At(x, y);
                if (c == kBlack) seen.black = true;
                else if (c == kWhite) continue;
                else if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) seen.grey = true;
                else seen.coloured = true;
            }
        return seen;
    };
    const Seen grey = look(DEFAULT_QUALITY);
    // Default quality smooths in shades of grey, with black where a pixel is fully covered.
    EXPECT_TRUE(grey.grey && grey.black && !grey.coloured);
    const Seen mono = look(NONANTIALIASED_QUALITY);
    EXPECT_TRUE(mono.black && !mono.grey && !mono.coloured);
    const Seen lcd = look(CLEARTYPE_QUALITY);
    // ClearType covers red, green and blue separately, so glyph edges pick up colour even with
    // black text.
    EXPECT_TRUE(lcd.coloured);
}

TEST(Text, TextColourAndOpaqueBackground) {
    TextDc t(60, 20, Font(u"Tahoma", -11));
    SetTextColor(t.dc(), RGB(255, 0, 0));
    t.Out(3, 2, u"Red");
    bool any = false;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const COLORREF c = t.At(x, y);
            if (c == kWhite) continue;
            any = true;
            // Red blended over white keeps full red and equal green and blue.
            EXPECT_EQ(GetRValue(c), 255);
            // A pixel about half covered would be near (255, 128, 128).
            EXPECT_EQ(GetGValue(c), GetBValue(c));
        }
    EXPECT_TRUE(any);

    t.Clear(kWhite);
    SetBkMode(t.dc(), OPAQUE);
    SetBkColor(t.dc(), RGB(0, 255, 0));
    t.Out(3, 2, u"Red");
    // The opaque background fills the whole text cell, from the start point over the full extent
    // and line height, not just around the ink.
    EXPECT_EQ(t.Ink(kWhite), (RECT{3, 2, 3 + t.Extent(u"Red"), 2 + t.Metrics().tmHeight}));
    EXPECT_EQ(t.At(3, 2), RGB(0, 255, 0));
}

TEST(Text, ExtTextOutOpaqueAndClippedRectangles) {
    TextDc t(60, 20, Font(u"Tahoma", -11));
    SetBkColor(t.dc(), RGB(0, 0, 255));
    const RECT box{1, 1, 30, 15};
    // The string is empty, so only the rectangle is filled, in the background colour.
    ExtTextOutW(t.dc(), 5, 2, ETO_OPAQUE, &box, u"", 0, nullptr);
    EXPECT_EQ(t.Ink(kWhite), box);  // filled even with a transparent background mode

    t.Clear(kWhite);
    const RECT clip{0, 0, 8, 20};
    ExtTextOutW(t.dc(), 2, 2, ETO_CLIPPED, &clip, u"Wide text", 9, nullptr);
    const RECT ink = t.Ink(kWhite);
    // The clip's right edge is exclusive, so column 7 is the last one that may hold ink.
    EXPECT_LE(ink.right, 8);
    EXPECT_GT(ink.right, 2);
}

TEST(Text, TextAlignmentOfExtTextOut) {
    TextDc a(100, 30, Font(u"Tahoma", -11));
    TextDc b(100, 30, Font(u"Tahoma", -11));
    const TEXTMETRICW tm = a.Metrics();
    const int w = a.Extent(u"Align");
    // With these flags the point given is the right end of the text on its baseline. (80, 20) is
    // then the same as a top left corner at 80 less the width and 20 less the ascent.
    SetTextAlign(a.dc(), TA_RIGHT | TA_BASELINE);
    a.Out(80, 20, u"Align");
    b.Out(80 - w, 20 - tm.tmAscent, u"Align");
    EXPECT_EQ(Joined(a.Pixels()), Joined(b.Pixels()));
}

// DrawTextW places a line exactly where ExtTextOutW at the computed point does.
TEST(Text, DrawTextAlignsWithinTheRectangle) {
    // An odd free height, so that centring shows how it rounds.
    const RECT r{10, 4, 110, 35};
    const std::u16string s = u"Centre me";
    struct Case {
        UINT format;
        int expect_x;  // from the rectangle and the width w
        int expect_y;  // from the rectangle and the height h
    };
    TextDc probe(4, 4, Font(u"Tahoma", -11));
    const int w = probe.Extent(s);
    const int h = probe.Metrics().tmHeight;
    // At this size h is 12, so the free height is 31 - 12 = 19 and its half rounds down to 9:
    // centred text starts at y 13, bottom text at 35 - 12 = 23.
    const Case cases[] = {
        {DT_LEFT | DT_SINGLELINE, 10, 4},
        {DT_RIGHT | DT_SINGLELINE, 110 - w, 4},
        {DT_CENTER | DT_SINGLELINE, 10 + (100 - w) / 2, 4},
        {DT_VCENTER | DT_SINGLELINE, 10, 4 + (31 - h) / 2},
        {DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, 110 - w, 4 + (31 - h) / 2},
        {DT_BOTTOM | DT_SINGLELINE, 10, 35 - h},
        {DT_VCENTER, 10, 4},  // vertical centring needs a single line
    };
    for (const Case& c : cases) {
        TextDc a(130, 40, Font(u"Tahoma", -11));
        TextDc b(130, 40, Font(u"Tahoma", -11));
        // DrawTextW takes the rectangle by non-const pointer, so it gets a copy and the shared one
        // stays as it is.
        RECT rect = r;
        const int height = DrawTextW(a.dc(), s.c_str(), -1, &rect, c.format);
        // The result is the distance from the rectangle's top to the bottom of the text, not just
        // the line height: 12 at the top, 13 - 4 + 12 = 21 when centred and 31 at the bottom.
        EXPECT_EQ(height, c.expect_y - 4 + h) << c.format;
        b.Out(c.expect_x, c.expect_y, s);
        EXPECT_EQ(Joined(a.Pixels()), Joined(b.Pixels())) << "format " << c.format;
    }
}

TEST(Text, DrawTextClipsToTheRectangleUnlessNoClip) {
    const std::u16string s = u"A long file name.txt";
    TextDc clipped(150, 20, Font(u"Tahoma", -11));
    RECT r{2, 2, 40, 18};
    DrawTextW(clipped.dc(), s.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER);
    EXPECT_LE(clipped.Ink(kWhite).right, 40);

    TextDc free(150, 20, Font(u"Tahoma", -11));
    DrawTextW(free.dc(), s.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    EXPECT_GT(free.Ink(kWhite).right, 40);
}

// A text exactly as wide as its rectangle loses nothing to clipping; one
// pixel less and its last column of ink is cut.
TEST(Text, ExactFitIsNotClipped) {
    for (const std::u16string s : {u"Program Files", u"readme.txt", u"My Documents"}) {
        TextDc probe(4, 4, Font(u"Tahoma", -11));
        const int w = probe.Extent(s);
        TextDc clipped(150, 20, Font(u"Tahoma", -11));
        TextDc free(150, 20, Font(u"Tahoma", -11));
        RECT r{3, 2, 3 + w, 16};
        DrawTextW(clipped.dc(), s.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER);
        DrawTextW(free.dc(), s.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        EXPECT_EQ(Joined(clipped.Pixels()), Joined(free.Pixels()));
        // The ink of these strings reaches the last column of their extent, which is what makes a
        // clip one pixel too narrow visible.
        EXPECT_EQ(free.Ink(kWhite).right, 3 + w) << std::string(s.begin(), s.end());

        TextDc narrow(150, 20, Font(u"Tahoma", -11));
        r.right -= 1;
        DrawTextW(narrow.dc(), s.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER);
        EXPECT_EQ(narrow.Ink(kWhite).right, 2 + w);
    }
}

TEST(Text, DrawTextCalcRectMeasuresWithoutDrawing) {
    TextDc t(100, 60, Font(u"Tahoma", -11));
    const int h = t.Metrics().tmHeight;
    // The rectangle starts at one pixel each way; measuring keeps left and top and replaces right
    // and bottom.
    RECT r{5, 7, 6, 8};
    EXPECT_EQ(DrawTextW(t.dc(), u"Size me", -1, &r, DT_CALCRECT | DT_SINGLELINE), h);
    EXPECT_EQ(r, (RECT{5, 7, 5 + t.Extent(u"Size me"), 7 + h}));
    RECT lines{0, 0, 1, 1};
    // A carriage return with a line feed is one break, like a line feed alone, so this is three
    // lines, and the widest of them sets the right edge.
    EXPECT_EQ(DrawTextW(t.dc(), u"one\r\ntwo lines\nthree", -1, &lines, DT_CALCRECT), 3 * h);
    EXPECT_EQ(lines.right, t.Extent(u"two lines"));
    EXPECT_EQ(t.Ink(kWhite), (RECT{0, 0, 0, 0}));
    RECT empty{3, 3, 50, 50};
    EXPECT_EQ(DrawTextW(t.dc(), u"", -1, &empty, DT_CALCRECT), 0);
}

TEST(Text, DrawTextWordBreakWrapsAtSpaces) {
    TextDc t(100, 60, Font(u"Tahoma", -11));
    const int h = t.Metrics().tmHeight;
    const int width = t.Extent(u"alpha beta");
    RECT r{0, 0, width, 0};
    // The rectangle is just wide enough for two words, so "gamma" moves to a second line, and the
    // space at the break adds nothing to the width.
    EXPECT_EQ(DrawTextW(t.dc(), u"alpha beta gamma", -1, &r, DT_CALCRECT | DT_WORDBREAK), 2 * h);
    EXPECT_EQ(r.right, width);
}

TEST(Text, DrawTextPrefixesUnlessNoPrefix) {
    TextDc t(100, 30, Font(u"Tahoma", -11));
    RECT r{0, 0, 100, 30};
    DrawTextW(t.dc(), u"A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    // A doubled ampersand stands for one literal ampersand and underlines nothing.
    EXPECT_EQ(r.right, t.Extent(u"A&B"));
    r = RECT{0, 0, 100, 30};
    DrawTextW(t.dc(), u"A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right, t.Extent(u"A&&B"));

    // "&F" underlines the F below the baseline; the letters are those of "File".
    const TEXTMETRICW tm = t.Metrics();
    r = RECT{0, 0, 100, 30};
    DrawTextW(t.dc(), u"&File", -1, &r, DT_SINGLELINE);
    TextDc plain(100, 30, Font(u"Tahoma", -11));
    plain.Out(0, 0, u"File");
    const auto drawn = t.Pixels();
    const auto expected = plain.Pixels();
    // Only rows above the baseline are compared, since the underline appears below it in one
    // picture alone.
    for (int y = 0; y < tm.tmAscent; ++y) EXPECT_EQ(drawn[y], expected[y]) << y;
    const int f = t.Extent(u"F");
    bool underline = false;
    // An underline is a row with ink over the full advance of F and none in the column right after
    // it, so a longer line would not count.
    for (int y = tm.tmAscent; y < tm.tmHeight; ++y)
        if (drawn[y].substr(0, f) == std::string(f, '#') && drawn[y][f] == '.') underline = true;
    EXPECT_TRUE(underline) << Joined(drawn);
}

TEST(Text, EndEllipsisShortensToFit) {
    const std::u16string s = u"Documents and Settings";
    TextDc t(150, 20, Font(u"Tahoma", -11));
    RECT r{0, 0, 60, 20};
    DrawTextW(t.dc(), s.c_str(), -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    EXPECT_LE(t.Ink(kWhite).right, 60);
    // What is drawn is a beginning of the text followed by "...".
    bool matched = false;
    // Tries the longest beginning first, from 21 of the 22 characters down to none. The test comes
    // before the decrement, so the body doesn't see an unsigned value that has wrapped.
    for (size_t n = s.size(); n-- > 0 && !matched;) {
        TextDc probe(150, 20, Font(u"Tahoma", -11));
        probe.Out(0, 0, s.substr(0, n) + u"...");
        if (probe.Pixels() == t.Pixels()) {
            matched = true;
            EXPECT_LE(probe.Extent(s.substr(0, n) + u"..."), 60);
            // One character more would not fit in 60 pixels, so the text was cut no shorter than
            // needed.
            EXPECT_GT(probe.Extent(s.substr(0, n + 1) + u"..."), 60);
        }
    }
    EXPECT_TRUE(matched);
}

}  // namespace

// What no face can show still draws: a byte of a host name that is not
// UTF-8 as its two hex digits in a frame, a character a device name cannot
// hold as itself, a control character kept as one of those as its code in a
// frame, and a character of no face as its code. Ink and extent agree.
TEST(Text, NameStandInsAndCharactersOfNoFaceDrawVisibly) {
    for (const int height : {-13, -26}) {
        SCOPED_TRACE(height);
        const struct {
            const char* label;
            std::u16string text;
        } cases[] = {
            {"byte 0xFF of a host name", u"\xDCFF"},
            {"byte 0x80 of a host name", u"\xDC80"},
            {"a control character stand-in", u"\xF00A"},
            {"a character of no face", u"\U0010FFFD"},
        };
        std::vector<std::string> pictures;
        for (const auto& c : cases) {
            TextDc t(90, 40, Font(u"Tahoma", height));
            t.Out(2, 2, c.text);
            const RECT ink = t.Ink(kWhite);
            EXPECT_GT(ink.right - ink.left, 4) << c.label;
            EXPECT_GT(ink.bottom - ink.top, 4) << c.label;
            EXPECT_GE(ink.left, 2) << c.label;
            // The drawn frame has to fit the advance that measuring reports, or neighbouring text
            // would run into it.
            EXPECT_LE(ink.right, 2 + t.Extent(c.text)) << c.label;
            pictures.push_back(Joined(t.Pixels()));
        }
        EXPECT_NE(pictures[0], pictures[1]) << "each byte shows its own digits";
        // A reserved character's stand-in draws exactly as the character.
        for (const char16_t reserved : u"\\/:*?\"<>|") {
            // Looping over a string literal also visits its terminating null, which is skipped.
            if (reserved == 0) continue;
            TextDc stand(40, 40, Font(u"Tahoma", height)), real(40, 40, Font(u"Tahoma", height));
            stand.Out(2, 2, std::u16string(1, static_cast<char16_t>(0xF000 + reserved)));
            real.Out(2, 2, std::u16string(1, reserved));
            EXPECT_EQ(Joined(stand.Pixels()), Joined(real.Pixels())) << static_cast<char>(reserved);
            EXPECT_EQ(stand.Extent(std::u16string(1, static_cast<char16_t>(0xF000 + reserved))),
                      real.Extent(std::u16string(1, reserved)));
        }
    }
}

// Chinese, Japanese and Korean come from the fallback chain's CJK face.
TEST(Text, ChineseJapaneseAndKoreanDraw) {
    for (const std::u16string text : {u"\u4E2D\u6587", u"\u3072\u3089\u304C\u306A", u"\uD55C\uAE00"}) {
        TextDc t(90, 30, Font(u"Tahoma", -16));
        t.Out(2, 2, text);
        const RECT ink = t.Ink(kWhite);
        // An em is 16 pixels here, so wider ink means that more than the first character was
        // drawn.
        EXPECT_GT(ink.right - ink.left, 16);
        // Not the hex frames of characters no face has.
        TextDc none(90, 30, Font(u"Tahoma", -16));
        // U+FFFF is a noncharacter, so fonts have no glyph for it; the same number of them shows
        // what the text would look like if no face had it.
        none.Out(2, 2, std::u16string(text.size(), u'\uFFFF'));
        EXPECT_NE(Joined(t.Pixels()), Joined(none.Pixels()));
    }
}
