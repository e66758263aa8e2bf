// Fuzz target for the readers of the program's text files: the tokenizer,
// the command reader with every keyword of "groups.ini" and "recent.txt", and
// the settings loader with the three schemas. Every input is read by all of
// them, as raw file bytes (the size rules included). Beyond the sanitizers it
// checks that what was read writes back to text that reads the same again,
// and that the colour-group lookup runs over the groups read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/colour_group.h"
#include "settings/command_table.h"
#include "settings/recent_lists.h"
#include "settings/saved_var_file.h"
#include "settings/settings_schemas.h"
#include "settings/tokenizer.h"

namespace {

#define FUZZ_CHECK(cond)           \
    do {                           \
        if (!(cond)) std::abort(); \
    } while (0)

struct Readers {
    Tokenizer_c tokenizer;
    CommandTable_c table{tokenizer};
    SavedVarFile_c config, buttons, colors;
    Readers() {
        BuildConfigSchema(config);
        BuildButtonsSchema(buttons);
        BuildColorsSchema(colors);
    }
};

Readers& Shared() {
    static Readers readers;
    return readers;
}

void TokenizeAll(Tokenizer_c& t, const uint8_t* data, size_t size) {
    if (!t.OpenBytes(data, size)) {
        FUZZ_CHECK(t.NextToken() == TOKEN_EOF);
        return;
    }
    // Every token but the end consumes at least one unit, so this ends.
    for (size_t n = 0;; ++n) {
        FUZZ_CHECK(n <= size);
        TokenKind kind = t.NextToken();
        FUZZ_CHECK(t.TokenText().size() <= Tokenizer_c::kMaxTokenLength);
        if (kind == TOKEN_NUMBER) (void)t.TokenNumber();
        if (kind == TOKEN_EOF || kind == TOKEN_ERROR) break;
    }
    t.Reset();
}

void ReadCommands(Readers& r, const uint8_t* data, size_t size) {
    Tokenizer_c& t = r.tokenizer;
    CommandTable_c table(t);
    RecentLists_c lists;
    ColourGroupReader groups;
    AddColourGroupCommands(table, groups);
    AddRecentCommands(table, lists);
    if (t.OpenBytes(data, size)) table.ExecuteOpened();

    FUZZ_CHECK(lists.filters.size() <= RecentLists_c::kLimit);
    FUZZ_CHECK(lists.find_text.size() <= RecentLists_c::kFindLimit);
    // What was read writes back to a file that reads back the same lists.
    const std::u16string written = lists.FileText();
    RecentLists_c again;
    CommandTable_c table2(t);
    AddRecentCommands(table2, again);
    t.OpenText(written);
    FUZZ_CHECK(table2.ExecuteOpened());
    FUZZ_CHECK(again.FileText() == written);

    static const char16_t* const kNames[] = {u"a.exe", u"..", u"README.TXT", u".profile", u"x.tar.gz", u"noext"};
    for (const char16_t* name : kNames) {
        for (uint32_t attributes : {0x10u, 0x20u, 0x2u}) {
            for (uint32_t flags : {0u, 4u}) {
                const ColourGroup* g = FindColourGroup(groups.groups, {attributes, flags, name});
                if (g) FUZZ_CHECK(g->device == (flags == 4u));
            }
        }
    }
}

void LoadSettings(Readers& r, SavedVarFile_c& file, const uint8_t* data, size_t size) {
    RestoreDefaultSettings();
    if (r.tokenizer.OpenBytes(data, size)) file.LoadOpened(r.tokenizer);
    const std::u16string first = file.Text();
    r.tokenizer.OpenText(first);
    FUZZ_CHECK(file.LoadOpened(r.tokenizer));
    const std::u16string second = file.Text();
    // Colours of 0x80000000 and above read back saturated (the device's long
    // is 32 bits); after that one step the text is stable.
    if (second != first) {
        r.tokenizer.OpenText(second);
        FUZZ_CHECK(file.LoadOpened(r.tokenizer));
        FUZZ_CHECK(file.Text() == second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Readers& r = Shared();
    TokenizeAll(r.tokenizer, data, size);
    ReadCommands(r, data, size);
    LoadSettings(r, r.config, data, size);
    LoadSettings(r, r.buttons, data, size);
    LoadSettings(r, r.colors, data, size);
    return 0;
}
