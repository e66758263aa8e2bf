// The colour schemes a new device gets (data/program/Colors), read with the
// program's own readers: every name colour must be readable where it is
// drawn, at a contrast of at least 4.5:1.
#include "settings/colour_group.h"
#include "settings/command_table.h"
#include "settings/saved_var_file.h"
#include "settings/tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A settings file as the program writes it: UTF-16LE after a byte-order mark.
std::u16string ReadUtf16(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    // Starts at 2 to step over the byte-order mark and joins each pair low byte first. The casts
    // to unsigned char keep a byte of 0x80 or more from being sign-extended into the high half.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

// Relative luminance of a colour reference 0x00BBGGRR.
double Luminance(uint32_t colour) {
    const auto channel = [](uint32_t c) {
        // Undoes the sRGB curve, which is a straight line near black: 10 gives 0.0392 and is
        // divided, 11 gives 0.0431 and goes through the power.
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Red is the lowest byte, so the shifts run red, green, blue. The weights add up to 1, which
    // makes white 1.0.
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero: white on
// black is 1.05 / 0.05 = 21.
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColourSchemes, ContrastFormulaMatchesKnownPairs) {
    EXPECT_NEAR(Contrast(0xFFFFFF, 0x000000), 21.0, 0.01);
    EXPECT_NEAR(Contrast(0x000000, 0x000000), 1.0, 0.01);
    EXPECT_NEAR(Contrast(0x767676, 0xFFFFFF), 4.54, 0.01);  // the grey that just passes on white
}

TEST(ColourSchemes, EveryNameIsReadableOnTheBackgroundAndOnTheCursorBar) {
    const fs::path folder = fs::path(KARVO_SOURCE_DIR) / "data" / "program" / "Colors";
    std::vector<fs::path> schemes;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.is_directory()) schemes.push_back(e.path());
    // A directory iterator promises no order; sorted, the failures come in the same order on each
    // run.
    std::sort(schemes.begin(), schemes.end());
    // Without a minimum, an empty folder would pass with nothing checked.
    ASSERT_GE(schemes.size(), 3u);
    for (const fs::path& scheme : schemes) {
        SCOPED_TRACE(scheme.filename().string());
        uint32_t back = 0, bar = 0, font = 0, selected = 0, marked = 0;
        SavedVarFile_c colours;
        colours.AddDword(u"pane_back", &back);
        colours.AddDword(u"pane_cursor_bar", &bar);
        colours.AddDword(u"pane_font", &font);
        colours.AddDword(u"pane_font_selected", &selected);
        colours.AddDword(u"pane_font_marked", &marked);
        Tokenizer_c tokenizer;
        tokenizer.OpenText(ReadUtf16(scheme / "colors.ini"));
        ASSERT_TRUE(colours.LoadOpened(tokenizer));
        // With equal colours the contrast checks below could all pass while the cursor bar was
        // invisible.
        ASSERT_NE(back, bar) << "the bar must show";

        CommandTable_c table(tokenizer);
        ColourGroupReader reader;
        AddColourGroupCommands(table, reader);
        tokenizer.OpenText(ReadUtf16(scheme / "groups.ini"));
        ASSERT_TRUE(table.ExecuteOpened());
        // The loop over the groups checks nothing if none were read, so a minimum is asked for
        // first.
        ASSERT_GE(reader.groups.Count(), 5u);

        struct Pair {
            std::string what;
            uint32_t text, ground;
        };
        // Marked names are held against both grounds with one colour, while a group brings a
        // separate colour for the bar.
        std::vector<Pair> pairs = {{"pane_font on the background", font, back},
                                   {"pane_font_selected on the bar", selected, bar},
                                   {"pane_font_marked on the background", marked, back},
                                   {"pane_font_marked on the bar", marked, bar}};
        for (size_t i = 0; i < reader.groups.Count(); ++i) {
            const ColourGroup& g = reader.groups.At(i);
            pairs.push_back({"group " + std::to_string(i + 1) + " on the background", g.nameColour, back});
            pairs.push_back({"group " + std::to_string(i + 1) + " on the bar", g.cursorNameColour, bar});
        }
        // EXPECT rather than ASSERT, so that one run lists every pair that is too faint.
        for (const Pair& p : pairs) EXPECT_GE(Contrast(p.text, p.ground), 4.5) << p.what;
    }
}

}  // namespace
