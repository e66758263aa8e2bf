/*
 * Checks the config, buttons and colours schemas in memory, without opening a settings file. Each
 * Build function ties a SavedVarFile_c to global variables; Text() turns their current values into
 * file text, and loading parses text back into the same variables. The tests compare that text
 * with complete expected copies, send changed values through a write and a read, and probe bad and
 * out-of-range input. Because the variables are global, the fixture restores the defaults before
 * and after each test. The path helpers are checked separately, without the fixture.
 */
#include "settings/settings_schemas.h"

#include <gtest/gtest.h>

#include "settings/saved_var_file.h"
#include "settings/saved_var_kinds.h"
#include "settings/settings_vars.h"
#include "settings/tokenizer.h"

namespace {

// The complete text for default values, headings included. It is compared as a whole, so adding,
// renaming or moving a setting in the schema needs the same change here.
const char16_t kConfigDefaults[] =
    u"# common\n"
    u"fullscreen = false;\n"
    u"first_launch = true;\n"
    u"fastnav = false;\n"
    u"secondbar = false;\n"
    u"color_scheme = \"blue\";\n"
    u"# splitter\n"
    u"splitter_thickness = -1;\n"
    u"splitter_x = -1;\n"
    u"splitter_y = -1;\n"
    u"# font\n"
    u"font_name = \"tahoma\";\n"
    u"font_height = -1;\n"
    u"font_height_density = -1;\n"
    u"font_bold = false;\n"
    u"font_clear_type = true;\n"
    u"# pane stuff\n"
    u"pane_1c_file_icon = false;\n"
    u"pane_1c_separate_ext = false;\n"
    u"pane_3c_file_icon = false;\n"
    u"pane_3c_separate_ext = true;\n"
    u"pane_2c_file_icon = false;\n"
    u"pane_2c_separate_ext = true;\n"
    u"pane_full_file_icon = true;\n"
    u"pane_full_separate_ext = false;\n"
    u"pane_slider_size_x = -1;\n"
    u"pane_1_type = 0;\n"
    u"pane_2_type = 0;\n"
    u"pane_1_maximized = false;\n"
    u"pane_2_maximized = false;\n"
    u"pane_force_layout = -1;\n"
    u"pane_cursor_bar = true;\n"
    u"pane_fileinfo_icon = true;\n"
    u"# file pane-specific stuff\n"
    u"file_pane_show_hidden = true;\n"
    u"file_pane_show_system = true;\n"
    u"# first pane\n"
    u"file_pane_1_path = \"\";\n"
    u"file_pane_1_view = 1;\n"
    u"file_pane_1_sort = 2;\n"
    u"file_pane_1_sort_reverse = false;\n"
    u"# second pane\n"
    u"file_pane_2_path = \"\";\n"
    u"file_pane_2_view = 1;\n"
    u"file_pane_2_sort = 2;\n"
    u"file_pane_2_sort_reverse = false;\n"
    u"# file find data\n"
    u"find_text_check = false;\n"
    u"find_case_check = false;\n"
    u"find_whole_check = false;\n"
    u"find_folders = false;\n"
    u"find_recursive = true;\n"
    u"find_area = 0;\n"
    u"# confirmations\n"
    u"conf_copy_over = true;\n"
    u"conf_move_over = true;\n"
    u"conf_exit = true;\n"
    u"# filters\n"
    u"filter_include_folders = false;\n";

// The order here is also the order of the rows that ButtonPositions looks up by index. The heading
// is not a row: exit has index 0.
const char16_t kButtonsDefaults[] =
    u"# buttons\n"
    u"exit = 0;\n"
    u"move_up = 38;\n"
    u"move_down = 40;\n"
    u"move_left = 37;\n"
    u"move_right = 39;\n"
    u"move_prev_dir = 0;\n"
    u"execute = 13;\n"
    u"switch_panels = 0;\n"
    u"maximize_panel = 0;\n"
    u"refresh_panels = 0;\n"
    u"drive_list = 0;\n"
    u"file_menu = 0;\n"
    u"toggle_fullscreen = 0;\n"
    u"toggle_select = 0;\n"
    u"toggle_fastnav = 0;\n"
    u"operation_copymove = 0;\n"
    u"operation_rename = 0;\n"
    u"operation_delete = 0;\n"
    u"operation_mkdir = 0;\n"
    u"operation_search = 0;\n"
    u"filter_select_all = 0;\n"
    u"filter_select_none = 0;\n"
    u"filter_invert = 0;\n"
    u"filter_select_filter = 0;\n"
    u"filter_clear_filter = 0;\n"
    u"filter_toggle = 0;\n"
    u"filter_toggle_and_move = 0;\n";

// Colours are written in upper-case hexadecimal without leading zeros, so 255 is 0xFF and zero is
// 0x0. The U+044B in the last heading belongs to the expected text and has to match the schema
// exactly.
const char16_t kColorsDefaults[] =
    u"# splitter\n"
    u"splitter_border = 0x707000;\n"
    u"splitter_fill = 0xB0B000;\n"
    u"splitter_pressed = 0xFFFF;\n"
    u"# pane\n"
    u"pane_separators = 0xFFFF00;\n"
    u"pane_back = 0x800000;\n"
    u"pane_overflow = 0xFF;\n"
    u"pane_cursor_rect = 0xF0F0F0;\n"
    u"pane_cursor_bar = 0x808000;\n"
    u"pane_full_separator = 0x885555;\n"
    u"pane_header_active = 0x808000;\n"
    u"pane_header_inactive = 0x757575;\n"
    u"pane_button_transparent = 0xFF00FF;\n"
    u"# drive menu\n"
    u"drive_menu_current = 0x2727D2;\n"
    u"# font\u044B for panes\n"
    u"pane_font = 0xFFFF00;\n"
    u"pane_font_selected = 0x0;\n"
    u"pane_font_marked = 0xFFFF;\n"
    u"pane_font_marked_summary = 0xFFFF;\n";

// Holds one file object per schema. They are separate objects with separate keys, so the same key
// name can occur in two of them.
class SettingsSchema : public ::testing::Test {
protected:
    void SetUp() override {
        RestoreDefaultSettings();
        BuildConfigSchema(config);
        BuildButtonsSchema(buttonsFile);
        BuildColorsSchema(colorsFile);
    }
    void TearDown() override { RestoreDefaultSettings(); }

    // Parses text as if it were an opened file: the tokenizer is put on the text first, then
    // LoadOpened reads from it. A false result means that reading stopped early; values set before
    // that point stay set.
    static bool Read(SavedVarFile_c& file, std::u16string_view text) {
        Tokenizer_c t;
        t.OpenText(text);
        return file.LoadOpened(t);
    }

    SavedVarFile_c config, buttonsFile, colorsFile;
};

TEST_F(SettingsSchema, DefaultsAreWrittenInSchemaOrder) {
    EXPECT_EQ(config.Text(), kConfigDefaults);
    EXPECT_EQ(buttonsFile.Text(), kButtonsDefaults);
    EXPECT_EQ(colorsFile.Text(), kColorsDefaults);
}

TEST_F(SettingsSchema, WrittenFilesReadBackTheSameValues) {
    config::splitter_thickness = 6;
    config::first_launch = false;
    config::file_pane_1_path = u"\\My Documents\\";
    // This is the default value, set here to show that a negative number survives the trip as
    // well.
    config::pane_force_layout = -1;
    buttons::execute = 193;
    colors::pane_back = 0x123456;
    // The texts must be taken before the defaults are restored, because Text() reflects the
    // variables at the moment of the call.
    const std::u16string configText = config.Text();
    const std::u16string buttonsText = buttonsFile.Text();
    const std::u16string colorsText = colorsFile.Text();

    RestoreDefaultSettings();
    EXPECT_TRUE(Read(config, configText));
    EXPECT_TRUE(Read(buttonsFile, buttonsText));
    EXPECT_TRUE(Read(colorsFile, colorsText));
    EXPECT_EQ(config::splitter_thickness, 6);
    EXPECT_FALSE(config::first_launch);
    EXPECT_EQ(config::file_pane_1_path, u"\\My Documents\\");
    EXPECT_EQ(config::pane_force_layout, -1);
    EXPECT_EQ(buttons::execute, 193);
    EXPECT_EQ(colors::pane_back, 0x123456u);
    // Writing again after the read gives the same text, which covers the keys that are not checked
    // one by one.
    EXPECT_EQ(config.Text(), configText);
}

TEST_F(SettingsSchema, BadValueStopsReadingAndLaterKeysKeepDefaults) {
    // Booleans are matched by case, so "True" is refused. Reading ends there without undoing
    // fastnav, and the valid font_height line after it is never reached, leaving -1.
    EXPECT_FALSE(Read(config, u"fastnav = true;\nfont_bold = True;\nfont_height = 12;\n"));
    EXPECT_TRUE(config::fastnav);
    EXPECT_FALSE(config::font_bold);
    EXPECT_EQ(config::font_height, -1);
}

TEST_F(SettingsSchema, TheTwoCursorBarKeysAreDifferentSettings) {
    // The name is a colour in one file and a boolean in the other. Reading 0x1 as a colour must
    // leave the boolean alone, and the same text given to the config file is refused because a
    // number is not a boolean.
    EXPECT_TRUE(Read(colorsFile, u"pane_cursor_bar = 0x1;"));
    EXPECT_TRUE(config::pane_cursor_bar);
    EXPECT_EQ(colors::pane_cursor_bar, 1u);
    EXPECT_FALSE(Read(config, u"pane_cursor_bar = 0x1;"));
    EXPECT_TRUE(config::pane_cursor_bar);
}

// Numbers are clamped to their ranges as they are read, and the clamped
// value is what the next save writes.
TEST_F(SettingsSchema, NumbersAreClampedToTheirRanges) {
    // Values past a limit take the nearest one: slider size 1 becomes 5 and 2147483647 becomes 50.
    // For the slider and the splitter thickness, -1 lies below the ordinary range but is kept as
    // it is. The value 1e12 is too big for 32 bits and must end at the upper limit 0xFFFFFF rather
    // than wrap round.
    const struct {
        SavedVarFile_c* file;
        const char16_t* line;
        const char16_t* saved;  // the key's line as the save writes it
    } cases[] = {
        {&config, u"pane_slider_size_x = 2147483647;", u"pane_slider_size_x = 50;"},
        {&config, u"pane_slider_size_x = 1;", u"pane_slider_size_x = 5;"},
        {&config, u"pane_slider_size_x = -1;", u"pane_slider_size_x = -1;"},
        {&config, u"font_height = 1000;", u"font_height = 50;"},
        {&config, u"font_height = 0;", u"font_height = 0;"},  // 0 is the default height
        {&config, u"font_height = -7;", u"font_height = 0;"},
        {&config, u"font_height_density = 3;", u"font_height_density = 2;"},
        {&config, u"font_height = 12;", u"font_height = 12;"},
        {&config, u"splitter_thickness = 100;", u"splitter_thickness = 20;"},
        {&config, u"splitter_thickness = -1;", u"splitter_thickness = -1;"},
        {&config, u"splitter_x = 10000;", u"splitter_x = 640;"},
        {&config, u"splitter_y = -2147483648;", u"splitter_y = 0;"},
        {&config, u"pane_1_type = 3;", u"pane_1_type = 0;"},
        {&config, u"pane_2_type = -3;", u"pane_2_type = 0;"},
        {&config, u"pane_force_layout = 5;", u"pane_force_layout = 1;"},
        {&config, u"pane_force_layout = -9;", u"pane_force_layout = -1;"},
        {&config, u"file_pane_1_view = 9;", u"file_pane_1_view = 4;"},
        {&config, u"file_pane_1_sort = 7;", u"file_pane_1_sort = 6;"},
        {&config, u"file_pane_2_view = 5;", u"file_pane_2_view = 4;"},
        {&config, u"file_pane_2_sort = -3;", u"file_pane_2_sort = 0;"},
        {&config, u"file_pane_2_sort = 6;", u"file_pane_2_sort = 6;"},
        {&config, u"find_area = 7;", u"find_area = 2;"},
        {&buttonsFile, u"exit = 70000;", u"exit = 255;"},
        {&buttonsFile, u"move_up = -1;", u"move_up = 0;"},
        {&colorsFile, u"pane_back = -1;", u"pane_back = 0x0;"},
        {&colorsFile, u"pane_font = 0x1FFFFFF;", u"pane_font = 0xFFFFFF;"},
        {&colorsFile, u"pane_font = 1e12;", u"pane_font = 0xFFFFFF;"},
    };
    for (const auto& c : cases) {
        // Narrows the line to plain chars for the failure message; this works because the lines in
        // the table are all ASCII.
        const std::string what(c.line, c.line + std::char_traits<char16_t>::length(c.line));
        // Several rows use the same key, so each round starts from the defaults and cannot pass on
        // a value left by the row before.
        RestoreDefaultSettings();
        // A number out of range is not an error: the read still returns true, unlike a value of
        // the wrong kind.
        EXPECT_TRUE(Read(*c.file, c.line)) << what;
        EXPECT_NE(c.file->Text().find(std::u16string(c.saved) + u"\n"), std::u16string::npos) << what;
    }
}

TEST_F(SettingsSchema, ButtonPositions) {
    // Indexes run from 0 to 26. Checking the first, the seventh and the last name catches a row
    // added, removed or moved among them.
    ASSERT_EQ(buttonsFile.VarCount(), 27u);
    EXPECT_EQ(buttonsFile.VarAt(0)->Name(), u"exit");
    EXPECT_EQ(buttonsFile.VarAt(6)->Name(), u"execute");
    EXPECT_EQ(buttonsFile.VarAt(26)->Name(), u"filter_toggle_and_move");
    auto* move_down = dynamic_cast<SavedVar_Int_c*>(buttonsFile.VarAt(2));
    ASSERT_NE(move_down, nullptr);
    // Compares addresses, not just values: many buttons default to 0, so a row tied to the wrong
    // variable could otherwise go unnoticed.
    EXPECT_EQ(move_down->Target(), &buttons::move_down);
    EXPECT_EQ(*move_down->Target(), 40);
}

TEST(SettingsPaths, BuiltFromTheProgramFolder) {
    EXPECT_EQ(ConfigFilePath(u"\\program files\\karvo\\"), u"\\program files\\karvo\\config.ini");
    EXPECT_EQ(ButtonsFilePath(u"\\p\\"), u"\\p\\buttons.ini");
    EXPECT_EQ(RecentFilePath(u"\\p\\"), u"\\p\\recent.txt");
    // The folder arguments end in a backslash and so does this result, which lets it be passed
    // straight to ColorsFilePath and GroupsFilePath. Those two expect the scheme's folder, while
    // the others take the program folder.
    EXPECT_EQ(SchemeFolder(u"\\p\\", u"blue"), u"\\p\\Colors\\blue\\");
    EXPECT_EQ(ColorsFilePath(u"\\p\\Colors\\blue\\"), u"\\p\\Colors\\blue\\colors.ini");
    EXPECT_EQ(GroupsFilePath(u"\\p\\Colors\\blue\\"), u"\\p\\Colors\\blue\\groups.ini");
}

}  // namespace
