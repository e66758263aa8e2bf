/*
 * Supplies view tests with a pane they fill by hand and with known global settings around each
 * test. FakePane builds plain entry records, and a view reads them back through the pane's
 * getters, which work from the live list at each call. ViewTest copies the global settings and
 * colours first, overwrites them, then has UseScreen size the screen and create the drawing
 * resources. TearDown undoes this from the saved copy, so one test's settings don't leak into the
 * next.
 */
#include "view_fixture.h"

#include "controls/control_classes.h"
#include "gdi/surface.h"
#include "gui/pump.h"
#include "resources/header_bitmaps.h"
#include "settings/settings_vars.h"

// Counted afresh on each call, so a test may change an entry's mark directly without keeping a
// tally in step.
int32_t FakePane::GetMarkedCount() const {
    int32_t n = 0;
    for (const FileEntry& e : entries) n += e.IsMarked() ? 1 : 0;
    return n;
}

uint64_t FakePane::GetMarkedSize() const {
    uint64_t n = 0;
    for (const FileEntry& e : entries) n += e.IsMarked() ? e.Size() : 0;
    return n;
}

// The lookup is counted before either way out, so fixed answers and failed shell calls count too.
// A test can then prove that a view asked for no icon by finding iconLookups still at 0.
int32_t FakePane::GetIconIndex(int32_t index) {
    ++iconLookups;
    // A fixed answer returns before the entry is touched, so only the shell path needs an index
    // within the list.
    if (iconIndex != kShellIcons) return iconIndex;
    const FileEntry& e = entries[static_cast<size_t>(index)];
    SHFILEINFO info{};
    // With SHGFI_USEFILEATTRIBUTES the shell goes by name and attributes alone, so the made-up
    // files need not exist on disk. A zero result means failure and becomes -1.
    if (!SHGetFileInfo(e.cFileName, e.dwFileAttributes, &info, sizeof info,
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
        return -1;
    return info.iIcon;
}

namespace {

FileEntry MakeEntry(std::u16string_view name, DWORD attributes, uint64_t size) {
    FileEntry e{};
    e.dwFileAttributes = attributes;
    // The 64-bit size is split into two halves: 10000 GB gives a high part of 2500 and a low part
    // of 0.
    e.nFileSizeLow = static_cast<DWORD>(size);
    e.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    // Longer names are cut to MAX_PATH - 1 characters, which leaves room for the terminator.
    const size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    std::copy_n(name.data(), n, e.cFileName);
    e.cFileName[n] = 0;
    // 2024-03-05 14:07 UTC
    SYSTEMTIME t{2024, 3, 2, 5, 14, 7, 0, 0};
    // The third SYSTEMTIME field is the weekday, which this conversion ignores; the day of the
    // month is the 5 after it.
    SystemTimeToFileTime(&t, &e.ftLastWriteTime);
    return e;
}

}  // namespace

// The reference points into the vector, so finish with it before adding another entry: growth may
// move the records.
FileEntry& FakePane::AddFile(std::u16string_view name, uint64_t size) {
    return entries.emplace_back(MakeEntry(name, FILE_ATTRIBUTE_NORMAL, size));
}

FileEntry& FakePane::AddFolder(std::u16string_view name) {
    return entries.emplace_back(MakeEntry(name, FILE_ATTRIBUTE_DIRECTORY, 0));
}

FileEntry& FakePane::AddParent() {
    FileEntry& e = entries.emplace_back(MakeEntry(u"..", FILE_ATTRIBUTE_DIRECTORY, 0));
    e.flags |= ENTRY_PARENT;
    return e;
}

// Appends without clearing, and numbering restarts at file0.txt on each call. Sizes follow the
// number: file0.txt has 0 bytes, file3.txt has 3000.
void FakePane::AddFiles(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string name = "file" + std::to_string(i) + ".txt";
        AddFile(std::u16string(name.begin(), name.end()), 1000u * static_cast<unsigned>(i));
    }
}

// The member initialisers take the copy, so constructing a Saved is the act of saving. It must
// happen before any of these settings is changed.
struct ViewTest::Saved {
    decltype(config::font_name) fontName = config::font_name;
    int32_t fontHeight = config::font_height;
    bool fontBold = config::font_bold;
    bool clearType = config::font_clear_type;
    int32_t slider = config::pane_slider_size_x;
    bool cursorBar = config::pane_cursor_bar;
    bool infoIcon = config::pane_fileinfo_icon;
    bool icons[4] = {config::pane_1c_file_icon, config::pane_2c_file_icon, config::pane_3c_file_icon,
                     config::pane_full_file_icon};
    bool ext[4] = {config::pane_1c_separate_ext, config::pane_2c_separate_ext, config::pane_3c_separate_ext,
                   config::pane_full_separate_ext};
    uint32_t colours[13] = {colors::pane_back,
                            colors::pane_separators,
                            colors::pane_overflow,
                            colors::pane_cursor_rect,
                            colors::pane_cursor_bar,
                            colors::pane_full_separator,
                            colors::pane_header_active,
                            colors::pane_header_inactive,
                            colors::pane_font,
                            colors::pane_font_selected,
                            colors::pane_font_marked,
                            colors::pane_font_marked_summary,
                            colors::pane_button_transparent};

    void Restore() const {
        config::font_name = fontName;
        config::font_height = fontHeight;
        config::font_bold = fontBold;
        config::font_clear_type = clearType;
        config::pane_slider_size_x = slider;
        config::pane_cursor_bar = cursorBar;
        config::pane_fileinfo_icon = infoIcon;
        config::pane_1c_file_icon = icons[0];
        config::pane_2c_file_icon = icons[1];
        config::pane_3c_file_icon = icons[2];
        config::pane_full_file_icon = icons[3];
        config::pane_1c_separate_ext = ext[0];
        config::pane_2c_separate_ext = ext[1];
        config::pane_3c_separate_ext = ext[2];
        config::pane_full_separate_ext = ext[3];
        // Paired with colours by position alone: index 3 is pane_cursor_rect in both lists. A new
        // colour needs the same place in each, and all the counts of 13 raised.
        uint32_t* targets[13] = {&colors::pane_back,
                                 &colors::pane_separators,
                                 &colors::pane_overflow,
                                 &colors::pane_cursor_rect,
                                 &colors::pane_cursor_bar,
                                 &colors::pane_full_separator,
                                 &colors::pane_header_active,
                                 &colors::pane_header_inactive,
                                 &colors::pane_font,
                                 &colors::pane_font_selected,
                                 &colors::pane_font_marked,
                                 &colors::pane_font_marked_summary,
                                 &colors::pane_button_transparent};
        for (int i = 0; i < 13; ++i) *targets[i] = colours[i];
    }
};

void ViewTest::SetUp() {
    // Has to come first, or the test values below would be saved as the originals.
    saved_ = std::make_shared<Saved>();
    gui::ResetForTests();
    controls::RegisterControlClasses();
    RegisterHeaderBitmaps();
    using namespace test_colour;
    colors::pane_back = kBack;
    colors::pane_separators = kSeparator;
    colors::pane_overflow = kOverflow;
    colors::pane_cursor_rect = kCursorRect;
    colors::pane_cursor_bar = kCursorBar;
    colors::pane_full_separator = kFullSeparator;
    colors::pane_header_active = kHeaderActive;
    colors::pane_header_inactive = kHeaderInactive;
    colors::pane_font = kFont;
    colors::pane_font_selected = kFontSelected;
    colors::pane_font_marked = kFontMarked;
    colors::pane_font_marked_summary = kFontSummary;
    colors::pane_button_transparent = RGB(255, 0, 255);
    // Grey-level text keeps the ink of a glyph in the text colour's family;
    // the tests look at where ink is, not at its exact shades.
    config::font_clear_type = false;
    config::font_name = u"tahoma";
    config::font_bold = false;
    // Comes last because it creates the drawing resources, which must see the colours and font
    // chosen above.
    UseScreen(240, 320);
}

void ViewTest::TearDown() {
    resources.Destroy();
    // Also puts back the font height and slider width that UseScreen changed.
    saved_->Restore();
    saved_.reset();
    gdi::ResizeScreen(240, 320);
    gui::ResetForTests();
}

void ViewTest::UseScreen(int width, int height) {
    gdi::ResizeScreen(width, height);
    // The longer side decides, so turning the screen changes nothing: 240x320 and 320x240 both get
    // the 14-pixel font and 12-pixel slider, while 480x640 gets 28 and 24.
    const bool high = std::max(width, height) >= 480;
    config::font_height = high ? 28 : 14;
    config::pane_slider_size_x = high ? 24 : 12;
    // A failed assertion leaves only this function. Called from SetUp it keeps the test body from
    // running, but a body that calls UseScreen itself carries on.
    ASSERT_TRUE(resources.Create());
}

::testing::AssertionResult RectEq(const RECT& a, const RECT& e) {
    if (a.left == e.left && a.top == e.top && a.right == e.right && a.bottom == e.bottom)
        return ::testing::AssertionSuccess();
    // Prints both rectangles whole, so a failure shows which edge is off.
    return ::testing::AssertionFailure() << "rect (" << a.left << "," << a.top << "," << a.right << "," << a.bottom
                                         << ") expected (" << e.left << "," << e.top << "," << e.right << ","
                                         << e.bottom << ")";
}
