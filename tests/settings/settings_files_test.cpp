// Reading and saving the settings files on a real temporary device, with the
// kernel's fault injection for the failure paths.
#include <gtest/gtest.h>

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <string>

#include "base/safe_file.h"
#include "settings/colour_group.h"
#include "settings/command_table.h"
#include "settings/recent_lists.h"
#include "settings/saved_var_file.h"
#include "settings/settings_schemas.h"
#include "settings/settings_vars.h"
#include "settings/tokenizer.h"
#include "support/temp_device.h"

namespace {

using karvo_test::TempDeviceTest;

// The bytes of a settings file: the mark, then UTF-16 little-endian.
std::string FileBytes(std::u16string_view text) {
    std::string out = "\xFF\xFE";
    // Each code unit goes out low byte first, so U+0416 becomes 0x16 then 0x04. A surrogate pair
    // is simply two units here, and the cast back to char keeps the bit pattern of bytes above
    // 0x7F.
    for (char16_t c : text) {
        out.push_back(char(c & 0xFF));
        out.push_back(char(c >> 8));
    }
    return out;
}

// Gives each test its own temporary device folder, tokenizer and config file object. The values
// themselves live in the config:: globals that the schema is bound to, so they outlast a test and
// have to be reset around it.
class SettingsFiles : public TempDeviceTest {
protected:
    // The defaults go in before the test body runs, so a check such as "fastnav is still false"
    // means that nothing was read. The folder must exist before a test writes into it or saves
    // there.
    void SetUp() override {
        RestoreDefaultSettings();
        device.MakeHostDir("prog");
        BuildConfigSchema(config);
    }
    // A failed ASSERT leaves the test body early and may skip its own ClearFaults. Clearing here
    // keeps an armed fault from hitting the next test.
    void TearDown() override {
        platform::ClearFaults();
        RestoreDefaultSettings();
    }
    // Save takes no path, and this call is where config is given one. That is why tests load first
    // even when there is no file yet and the load is expected to return false.
    bool LoadConfig() { return config.Load(tokenizer, u"\\prog\\config.ini"); }

    Tokenizer_c tokenizer;
    SavedVarFile_c config;
};

TEST_F(SettingsFiles, TokenizerSizeRules) {
    // The limit counts the mark: 51199 spaces plus the mark are 51200 units and open, while one
    // space more makes 51201 and is refused. The odd case is three bytes long. Its literal is
    // split because an "a" straight after \xFE would be taken as another hex digit.
    const struct {
        const char* what;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"largest file", FileBytes(std::u16string(51199, u' ')), true},
        {"one unit more", FileBytes(std::u16string(51200, u' ')), false},
        {"odd size",
         "\xFF\xFE"
         "a",
         false},
        {"empty", "", true},
    };
    for (const auto& c : cases) {
        device.WriteHostFile("prog/t.txt", c.bytes);
        EXPECT_EQ(tokenizer.Open(u"\\prog\\t.txt"), c.opens) << c.what;
        // Holds for refused files too: after a failed Open the tokenizer reports the end at once,
        // so a caller that reads on finds no tokens left over from an earlier file. The accepted
        // files give the same result because spaces produce no token.
        EXPECT_EQ(tokenizer.NextToken(), TOKEN_EOF) << c.what;
    }
    EXPECT_FALSE(tokenizer.Open(u"\\prog\\missing.txt"));
    // A folder is not a file that can be opened, so it must fail just like a missing name.
    EXPECT_FALSE(tokenizer.Open(u"\\prog"));
}

TEST_F(SettingsFiles, FailedReadExecutesNothing) {
    device.WriteHostFile("prog/config.ini", FileBytes(u"fastnav = true;\n"));
    // The fault hits the first ReadFile only. The second load below succeeds without ClearFaults,
    // which shows that the file itself was good and that the failed read alone kept fastnav at its
    // default.
    platform::InjectFault("ReadFile", 1, ERROR_READ_FAULT);
    EXPECT_FALSE(LoadConfig());
    EXPECT_FALSE(config::fastnav);
    EXPECT_TRUE(LoadConfig());
    EXPECT_TRUE(config::fastnav);
}

TEST_F(SettingsFiles, FirstSaveWritesTheDefaultsAndReadsBack) {
    EXPECT_FALSE(LoadConfig()) << "no file yet";
    // Both values differ from their defaults (-1 and true), so the checks after the reload cannot
    // pass by accident.
    config::splitter_thickness = 6;
    config::first_launch = false;
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(device.ReadHostFile("prog/config.ini"), FileBytes(config.Text()));
    // A save goes through these two side names on its way to config.ini, and a completed one must
    // leave neither behind.
    EXPECT_FALSE(device.HostExists("prog/config.ini.new"));
    EXPECT_FALSE(device.HostExists("prog/config.ini.tmp"));

    // Wipes the values from memory, so that what the checks see next can only have come from the
    // file.
    RestoreDefaultSettings();
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(config::splitter_thickness, 6);
    EXPECT_FALSE(config::first_launch);
}

TEST_F(SettingsFiles, SaveReplacesTheOldFile) {
    device.WriteHostFile("prog/config.ini", FileBytes(u"fastnav = true;\n# a much longer old file than the new one\n"));
    EXPECT_TRUE(LoadConfig());
    config::fastnav = false;
    ASSERT_TRUE(config.Save());
    // Comparing all the bytes, not just the key, shows that the old text was replaced and not
    // added to: its comment line must be gone as well.
    EXPECT_EQ(device.ReadHostFile("prog/config.ini"), FileBytes(config.Text()));
}

// A save whose text equals the file's bytes writes nothing: no create, no
// flush, no rename (any of them would fail here).
TEST_F(SettingsFiles, UnchangedFileIsNotRewritten) {
    EXPECT_FALSE(LoadConfig());
    config::fastnav = true;
    ASSERT_TRUE(config.Save());
    const std::string saved = device.ReadHostFile("prog/config.ini");
    // One function is armed at a time. If the save reached that call it would fail, so a true
    // result for each name shows that the call was not made.
    for (const char* function : {"MoveFileW", "FlushFileBuffers", "DeleteFileW", "WriteFile"}) {
        platform::InjectFault(function, 1, ERROR_ACCESS_DENIED);
        EXPECT_TRUE(config.Save()) << function;
        platform::ClearFaults();
        EXPECT_EQ(device.ReadHostFile("prog/config.ini"), saved) << function;
        EXPECT_FALSE(device.HostExists("prog/config.ini.tmp")) << function;
    }
    // A changed value is written, and so is a file of the same length.
    config::fastnav = false;
    // The same fault now makes the save fail, because a changed value has to be written. This also
    // proves that the fault used in the loop really takes effect.
    platform::InjectFault("MoveFileW", 1, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(config.Save());
    platform::ClearFaults();
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(device.ReadHostFile("prog/config.ini"), FileBytes(config.Text()));
    std::string sameLength = saved;
    // The text ends in ";" and a line feed, two bytes each, so size - 4 is the low byte of the
    // semicolon. Turning it into "x" changes the contents but not the length, which a comparison
    // by size alone would miss.
    sameLength[sameLength.size() - 4] = 'x';
    device.WriteHostFile("prog/config.ini", sameLength);
    // Brings the settings back to the state in which "saved" was written, so the new text must
    // equal those bytes again.
    config::fastnav = true;
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(device.ReadHostFile("prog/config.ini"), saved);
}

TEST_F(SettingsFiles, FailedSaveLeavesTheOldFileAndNoPartialFile) {
    const std::string old = FileBytes(u"fastnav = true;\n");
    const struct {
        const char* what;
        const char* function;  // null: a short write
        int nth;
        DWORD code;
    } cases[] = {
        {"cannot create", "CreateFileW", 1, ERROR_ACCESS_DENIED},
        {"write fails", "WriteFile", 1, ERROR_WRITE_FAULT},
        {"disk fills", nullptr, 1, 10},
        {"flush fails", "FlushFileBuffers", 1, ERROR_WRITE_FAULT},
        {"close fails", "CloseHandle", 1, ERROR_DISK_FULL},
        {"rename to .new fails", "MoveFileW", 1, ERROR_ACCESS_DENIED},
        {"old file cannot be deleted", "DeleteFileW", 2, ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        device.WriteHostFile("prog/config.ini", old);
        config::fastnav = false;
        if (c.function) platform::InjectFault(c.function, c.nth, c.code);
        else platform::InjectShortWrite(c.nth, c.code);
        EXPECT_FALSE(config.Save()) << c.what;
        platform::ClearFaults();
        EXPECT_EQ(device.ReadHostFile("prog/config.ini"), old) << c.what;
        EXPECT_FALSE(device.HostExists("prog/config.ini.tmp")) << c.what;
        EXPECT_FALSE(device.HostExists("prog/config.ini.new")) << c.what;
    }
}

TEST_F(SettingsFiles, InterruptedReplacementIsReadFromTheNewFile) {
    device.WriteHostFile("prog/config.ini", FileBytes(u"fastnav = true;\n"));
    EXPECT_TRUE(LoadConfig());
    config::fastnav = false;
    config::font_height = 11;
    // The old file is gone but the last rename does not happen: as if the
    // program stopped between the two steps.
    platform::InjectFault("MoveFileW", 2, ERROR_ACCESS_DENIED);
    // By now the complete new text is in config.ini.new and the old file has been deleted; only
    // the rename to the final name is missing. Failing here loses nothing, because the .new file
    // is whole.
    EXPECT_FALSE(config.Save());
    platform::ClearFaults();
    EXPECT_FALSE(device.HostExists("prog/config.ini"));
    EXPECT_EQ(device.ReadHostFile("prog/config.ini.new"), FileBytes(config.Text()));

    RestoreDefaultSettings();
    // With config.ini absent, the load falls back to config.ini.new. Height 11 is the telling
    // value, since the default is -1; fastnav is false by default too, and only rules out the old
    // text.
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(config::font_height, 11);
    EXPECT_FALSE(config::fastnav);

    // The next save completes the replacement and leaves one file.
    config::font_height = 12;
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(device.ReadHostFile("prog/config.ini"), FileBytes(config.Text()));
    EXPECT_FALSE(device.HostExists("prog/config.ini.new"));
}

TEST_F(SettingsFiles, FailedSaveAfterAnInterruptionKeepsTheCompleteFile) {
    const std::string complete = FileBytes(u"font_height = 11;\n");
    device.WriteHostFile("prog/config.ini.new", complete);
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(config::font_height, 11);
    // The .new file is the only whole copy at this point, so a save that fails while writing must
    // not cost it.
    platform::InjectShortWrite(1, 4);
    EXPECT_FALSE(config.Save());
    platform::ClearFaults();
    // The test never wrote config.ini itself. The contents of the .new file must have been moved
    // to that name by the time the save failed, and the broken write must not have touched them.
    EXPECT_EQ(device.ReadHostFile("prog/config.ini"), complete);
}

TEST_F(SettingsFiles, PartialFileOfAStoppedSaveIsNeverRead) {
    device.WriteHostFile("prog/config.ini", FileBytes(u"fastnav = true;\n"));
    // The text stops in the middle of a word, as an interrupted write would leave it. Unlike .new,
    // a .tmp file gives no promise of being complete, so the load passes it over.
    device.WriteHostFile("prog/config.ini.tmp", FileBytes(u"fastnav = fa"));
    EXPECT_TRUE(LoadConfig());
    EXPECT_TRUE(config::fastnav);
    // Here the .tmp text is well formed and there is no other file to read. If it were used,
    // fastnav would turn false, so the check below would notice.
    device.WriteHostFile("prog/other.ini.tmp", FileBytes(u"fastnav = false;"));
    EXPECT_FALSE(config.Load(tokenizer, u"\\prog\\other.ini"));
    EXPECT_TRUE(config::fastnav);
}

// A pane's folder whose path the reader could not take back is saved as the
// nearest folder above it that it can, so that the keys after it survive.
TEST_F(SettingsFiles, PanePathsAreSavedSoThatTheyReadBack) {
    EXPECT_FALSE(LoadConfig()) << "no file yet";
    // One such name fits in a token and two do not: "\a\" with one name and its backslash is 304
    // units, with two it is 605. A string of 511 units is already refused, as the "token over the
    // limit" case further down shows.
    const std::u16string longName(300, u'n');
    // The cut falls at a folder boundary above the offending name, not at the bad character. With
    // "\a\b", a line feed and "c\d\", the name holding the line feed goes together with everything
    // below it, leaving "\a\". A bad name directly under the root leaves "\".
    const struct {
        const char* what;
        std::u16string path;
        std::u16string saved;
    } cases[] = {
        {"line feed", u"\\a\\b\nc\\d\\", u"\\a\\"},
        {"carriage return", u"\\a\\b\rc\\", u"\\a\\"},
        {"code unit FFFF kept", u"\\x\uFFFF\\", u"\\x\uFFFF\\"},
        {"double quote", u"\\a\\q\"q\\", u"\\a\\"},
        {"card named with a line feed", u"\\card\nname\\", u"\\"},
        {"longer than a token", u"\\a\\" + longName + u"\\" + longName + u"\\", u"\\a\\" + longName + u"\\"},
        {"ordinary path kept", u"\\a\\b c\\", u"\\a\\b c\\"},
    };
    for (const auto& c : cases) {
        RestoreDefaultSettings();
        config::file_pane_1_path = c.path;
        // This key and conf_exit are written after the first pane's path. Reading stops at the
        // first bad value, so they come back with these non-default values only if the path line
        // before them was readable.
        config::file_pane_2_path = u"\\other\\";
        config::conf_exit = false;
        ASSERT_TRUE(config.Save()) << c.what;
        RestoreDefaultSettings();
        EXPECT_TRUE(LoadConfig()) << c.what;
        EXPECT_EQ(config::file_pane_1_path, c.saved) << c.what;
        EXPECT_EQ(config::file_pane_2_path, u"\\other\\") << c.what;
        EXPECT_FALSE(config::conf_exit) << c.what;
    }
    // Another text setting that cannot be read back is saved as its default.
    RestoreDefaultSettings();
    // The scheme name comes near the top of the file and conf_exit near its end. Written as it
    // stands, the line feed would stop the reading there and conf_exit would return to true.
    config::color_scheme = u"new\nline";
    config::conf_exit = false;
    ASSERT_TRUE(config.Save());
    RestoreDefaultSettings();
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(config::color_scheme, u"blue");
    EXPECT_FALSE(config::conf_exit);
}

// Every way a settings file can be taken only in part: the save at exit
// keeps the old bytes as "<name>.bad"; a file taken whole leaves none. Files
// in UTF-8, as Linux editors save them, are taken whole.
TEST_F(SettingsFiles, FileReadOnlyInPartIsKeptAsBad) {
    // Holds a two-byte sequence (U+0416) and a four-byte one (U+1F600). The latter must become a
    // surrogate pair in font_name.
    const std::string utf8 = "fastnav = true;\nfont_name = \"\xD0\x96 \xF0\x9F\x98\x80\";\n";
    // The fields after the bytes are the expected result of the load and two values after it. A
    // syntax error or an overlong token keeps what stood before it, so fastnav is true. Files
    // refused for size, odd length or encoding run no line at all, so it stays false, even where
    // the bad bytes follow a good line. The big-endian text needs its explicit length because its
    // zero bytes would otherwise end the string.
    const struct {
        const char* what;
        std::string bytes;  // empty: no file
        bool whole;
        bool fastnav;
        std::u16string font;
    } cases[] = {
        {"no file", "", false, false, u"tahoma"},
        {"UTF-16 read whole", FileBytes(u"fastnav = true;\n"), true, true, u"tahoma"},
        {"UTF-16 without a mark", FileBytes(u"fastnav = true;\n").substr(2), true, true, u"tahoma"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, true, true, u"\u0416 \U0001F600"},
        {"UTF-8 without a mark", utf8, true, true, u"\u0416 \U0001F600"},
        {"U+FFFF in a string", FileBytes(u"font_name = \"a\uFFFFb\";\nfastnav = true;\n"), true, true, u"a\uFFFFb"},
        {"syntax error", FileBytes(u"fastnav = true;\nfont_bold = True;\nconf_exit = false;\n"), false, true,
         u"tahoma"},
        {"token over the limit", FileBytes(u"fastnav = true;\nfont_name = \"" + std::u16string(511, u'f') + u"\";\n"),
         false, true, u"tahoma"},
        {"file over the size limit", FileBytes(u"fastnav = true;\n" + std::u16string(51200, u' ')), false, false,
         u"tahoma"},
        {"odd length", FileBytes(u"fastnav = true;\n") + "x", false, false, u"tahoma"},
        {"UTF-16 big-endian", "\xFE\xFF" + std::string("\0f\0a\0s\0t", 8), false, false, u"tahoma"},
        {"broken UTF-8 after its mark",
         "\xEF\xBB\xBF"
         "fastnav = true;\xC0\xAF",
         false, false, u"tahoma"},
    };
    for (const auto& c : cases) {
        RestoreDefaultSettings();
        // An older .bad file is there in every round, so the test can tell a replaced one from one
        // left alone.
        device.WriteHostFile("prog/config.ini.bad", "an older kept file");
        if (c.bytes.empty()) DeleteFileW(u"\\prog\\config.ini");
        else device.WriteHostFile("prog/config.ini", c.bytes);
        EXPECT_EQ(LoadConfig(), c.whole) << c.what;
        EXPECT_EQ(config::fastnav, c.fastnav) << c.what;
        EXPECT_EQ(config::font_name, c.font) << c.what;
        ASSERT_TRUE(config.Save()) << c.what;
        EXPECT_EQ(device.ReadHostFile("prog/config.ini"), FileBytes(config.Text())) << c.what;
        // A missing file also makes the load return false, but there are no bytes to keep, so the
        // older .bad file must stay as it was.
        const bool kept = !c.whole && !c.bytes.empty();
        EXPECT_EQ(device.ReadHostFile("prog/config.ini.bad"), kept ? c.bytes : "an older kept file") << c.what;
        // Only the file that was read is kept, not what this program saved.
        config::fastnav = !config::fastnav;
        ASSERT_TRUE(config.Save()) << c.what;
        EXPECT_EQ(device.ReadHostFile("prog/config.ini.bad"), kept ? c.bytes : "an older kept file") << c.what;
    }
}

TEST_F(SettingsFiles, RecentFileReadOnlyInPartIsKeptAsBad) {
    CommandTable_c table(tokenizer);
    RecentLists_c lists;
    AddRecentCommands(table, lists);
    lists.SetPath(RecentFilePath(u"\\prog\\"));
    // The second line lacks its quotes and stops the reading. The third is well formed but comes
    // too late, so just "*.a" reaches the list. Writing that list back would lose the other two
    // lines if the old bytes were not kept.
    const std::string damaged = FileBytes(u"recent_filter \"*.a\";\nrecent_filter *.b;\nrecent_filter \"*.c\";\n");
    device.WriteHostFile("prog/recent.txt", damaged);
    EXPECT_FALSE(lists.ReadRecentFile(table));
    EXPECT_EQ(lists.filters, RecentList{u"*.a"});
    ASSERT_TRUE(lists.WriteRecentFile());
    EXPECT_EQ(device.ReadHostFile("prog/recent.txt.bad"), damaged);
    EXPECT_EQ(device.ReadHostFile("prog/recent.txt"), FileBytes(lists.FileText()));

    RecentLists_c again;
    // AddRecentCommands ties a table to one RecentLists_c, so a second set of lists needs a table
    // of its own. The tokenizer can be shared, as the files are read one after the other.
    CommandTable_c table2(tokenizer);
    AddRecentCommands(table2, again);
    again.SetPath(RecentFilePath(u"\\prog\\"));
    // The bytes C3 A9 are U+00E9 in UTF-8, and the file has no mark. It must be taken whole, like
    // the settings files.
    device.WriteHostFile("prog/recent.txt", "recent_filter \"*.\xC3\xA9\";\n");
    EXPECT_TRUE(again.ReadRecentFile(table2));
    EXPECT_EQ(again.filters, RecentList{u"*.\u00E9"});
}

TEST_F(SettingsFiles, RecentFileRoundTrip) {
    Tokenizer_c tok;
    CommandTable_c table(tok);
    RecentLists_c lists;
    AddRecentCommands(table, lists);
    lists.SetPath(RecentFilePath(u"\\prog\\"));
    lists.filters = {u"*.txt", u"*.\u0436"};
    lists.AddBookmark(u"Card", u"\\Storage Card\\");
    ASSERT_TRUE(lists.WriteRecentFile());
    EXPECT_EQ(device.ReadHostFile("prog/recent.txt"), FileBytes(lists.FileText()));

    RecentLists_c again;
    CommandTable_c table2(tok);
    AddRecentCommands(table2, again);
    // Runs the file by its path through the table alone, so "again" needs no SetPath; the commands
    // fill its lists directly.
    EXPECT_TRUE(table2.ExecuteFile(u"\\prog\\recent.txt"));
    EXPECT_EQ(again.filters, lists.filters);
    ASSERT_EQ(again.BookmarkCount(), 1u);

    const std::string before = device.ReadHostFile("prog/recent.txt");
    // Changes the text so that the save has something new to write; the short write then has to
    // leave the previous file byte for byte.
    lists.filters.push_back(u"new");
    platform::InjectShortWrite(1, 3);
    EXPECT_FALSE(lists.WriteRecentFile());
    platform::ClearFaults();
    EXPECT_EQ(device.ReadHostFile("prog/recent.txt"), before);
}

TEST_F(SettingsFiles, SchemeChangeReplacesTheGroups) {
    Tokenizer_c tok;
    CommandTable_c table(tok);
    ColourGroupReader reader;
    AddColourGroupCommands(table, reader);
    device.MakeHostDir("prog/Colors/blue");
    // This scheme folder stays empty. Loading its groups finds no file, and the groups of the
    // scheme before it must still be dropped.
    device.MakeHostDir("prog/Colors/plain");
    device.WriteHostFile("prog/Colors/blue/groups.ini",
                         FileBytes(u"# groups\ncg_start;\ncg_ext_mask \"exe\";\ncg_color 0xFF 0xFF00;\ncg_end;\n"));
    const std::u16string blue = SchemeFolder(u"\\prog\\", u"blue");
    LoadColourGroups(table, reader, GroupsFilePath(blue));
    ASSERT_EQ(reader.groups.Count(), 1u);
    // The second number of cg_color is the cursor name colour, hence 0xFF00 and not 0xFF.
    EXPECT_EQ(reader.groups.At(0).cursorNameColour, 0xFF00u);
    LoadColourGroups(table, reader, GroupsFilePath(SchemeFolder(u"\\prog\\", u"plain")));
    EXPECT_EQ(reader.groups.Count(), 0u);
}

TEST_F(SettingsFiles, MissingColoursKeepThePreviousScheme) {
    SavedVarFile_c colorsFile;
    BuildColorsSchema(colorsFile);
    device.MakeHostDir("prog/Colors/a");
    device.MakeHostDir("prog/Colors/b");
    device.WriteHostFile("prog/Colors/a/colors.ini", FileBytes(u"pane_back = 0x123;\npane_font = 0x1;\n"));
    // Scheme b says nothing about pane_back. Loading it over scheme a changes just the keys it
    // names, so pane_back stays 0x123 and does not go back to the default 0x800000. Colour groups
    // behave the other way and are emptied on each change of scheme.
    device.WriteHostFile("prog/Colors/b/colors.ini", FileBytes(u"pane_font = 0x2;\n"));
    EXPECT_TRUE(colorsFile.Load(tokenizer, ColorsFilePath(SchemeFolder(u"\\prog\\", u"a"))));
    EXPECT_TRUE(colorsFile.Load(tokenizer, ColorsFilePath(SchemeFolder(u"\\prog\\", u"b"))));
    EXPECT_EQ(colors::pane_back, 0x123u);
    EXPECT_EQ(colors::pane_font, 0x2u);
}

}  // namespace
