// Checks over the program's sources that keep each setting's rules in one
// place: a number setting's range lives only in the settings table (a page
// reads it with SettingRange), and settings are changed only through
// WriteSetting.
#include <gtest/gtest.h>

#include "settings/settings_table.h"
#include "support/include_layers.h"
#include "support/temp_device.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TableRange {
    std::string key;
    long lowest, highest;
};

const std::vector<TableRange> kRanges = {
#define KARVO_TEST_RANGE(key, lowest, highest, notSet) {#key, lowest, highest},
    KARVO_CONFIG_RANGES(KARVO_TEST_RANGE)
#undef KARVO_TEST_RANGE
};

const char* const kProgramFolders[] = {"base", "settings", "ui", "pane", "fileops", "dialogs", "shell"};

// The text of a source without its comments and with its string and
// character literals emptied, so that neither can hold a number or a name.
std::string CodeOf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            out += c;
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// The statements of `code`: the text between semicolons and block braces
// (braces inside parentheses are lists of values, part of the statement).
std::vector<std::string> Statements(const std::string& code) {
    std::vector<std::string> statements(1);
    int depth = 0;
    for (char c : code) {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c == ';' || (depth == 0 && (c == '{' || c == '}'))) {
            statements.emplace_back();
            depth = 0;
        } else {
            statements.back() += c;
        }
    }
    return statements;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The whole-number literals of a statement, with a minus sign that stands as
// a sign (not after a name, a number or a closing bracket).
std::vector<long> Numbers(const std::string& s) {
    std::vector<long> numbers;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])) || (i > 0 && (IsWordChar(s[i - 1]) || s[i - 1] == '.')))
            continue;
        size_t end = i;
        while (end < s.size() && (IsWordChar(s[end]) || s[end] == '.')) ++end;
        const std::string token = s.substr(i, end - i);
        if (token.find('.') == std::string::npos) {
            size_t before = i;
            while (before > 0 && s[before - 1] == ' ') --before;
            bool negative = before > 0 && s[before - 1] == '-';
            if (negative) {
                size_t b = before - 1;
                while (b > 0 && s[b - 1] == ' ') --b;
                if (b > 0 && (IsWordChar(s[b - 1]) || s[b - 1] == ')' || s[b - 1] == ']')) negative = false;
            }
            try {
                const long value = std::stol(token, nullptr, 0);
                numbers.push_back(negative ? -value : value);
            } catch (...) {}
        }
        i = end;
    }
    return numbers;
}

bool NamesWord(const std::string& s, const std::string& word) {
    for (size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
        const bool before = at == 0 || !IsWordChar(s[at - 1]);
        const bool after = at + word.size() >= s.size() || !IsWordChar(s[at + word.size()]);
        if (before && after) return true;
    }
    return false;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class Check>
std::vector<std::string> Scan(const fs::path& root, Check check) {
    std::vector<std::string> found;
    for (const char* folder : kProgramFolders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string name = fs::relative(entry.path(), root).generic_string();
            if (name == "settings/settings_table.h") continue;
            for (const std::string& statement : Statements(CodeOf(ReadText(entry.path()))))
                check(name, statement, found);
        }
    }
    return found;
}

// A statement that names a ranged setting and holds both ends of its range
// as literals carries a copy of the range; so does one that sets a range or
// clamps (an up-down's range message, SetNumber, clamp) with both ends of a
// table range as literals, whatever it names.
std::vector<std::string> CopiedRanges(const fs::path& root) {
    return Scan(root, [](const std::string& file, const std::string& statement, std::vector<std::string>& found) {
        bool setsRange = false;
        for (const char* word : {"UDM_SETRANGE", "UDM_SETRANGE32", "SetNumber", "clamp"})
            setsRange = setsRange || NamesWord(statement, word);
        for (const TableRange& r : kRanges) {
            if (!NamesWord(statement, r.key) && !(setsRange && r.lowest < r.highest)) continue;
            const std::vector<long> n = Numbers(statement);
            const auto count = [&](long v) { return std::count(n.begin(), n.end(), v); };
            const bool both = r.lowest == r.highest ? count(r.lowest) >= 2 : count(r.lowest) && count(r.highest);
            if (both)
                found.push_back(file + ": " + r.key + " " + std::to_string(r.lowest) + ".." +
                                std::to_string(r.highest));
        }
    });
}

// An assignment to a settings variable that does not go through WriteSetting.
std::vector<std::string> DirectWrites(const fs::path& root) {
    static const std::regex kWrite(R"(\b(config|buttons|colors)::(\w+)\s*([-+*/|&^]?=(?!=)|\+\+|--))");
    return Scan(root, [](const std::string& file, const std::string& statement, std::vector<std::string>& found) {
        std::smatch m;
        if (std::regex_search(statement, m, kWrite)) found.push_back(file + ": " + m[0].str());
    });
}

std::string Lines(const std::vector<std::string>& found) {
    std::string text;
    for (const std::string& f : found) text += "  " + f + "\n";
    return text;
}

TEST(SettingSources, NoPageCopiesARangeOfTheTable) {
    const std::vector<std::string> found = CopiedRanges(KARVO_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "ranges copied from settings/settings_table.h (read them with SettingRange):\n"
                               << Lines(found);
}

TEST(SettingSources, SettingsChangeOnlyThroughWriteSetting) {
    const std::vector<std::string> found = DirectWrites(KARVO_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "settings written past WriteSetting:\n" << Lines(found);
}

// The checks themselves, on a small tree: they must see a copied range in
// its usual shapes and a direct write, and let through what reads the table,
// compares, or only mentions numbers in comments and texts.
TEST(SettingSources, TheChecksSeeCopiesAndDirectWrites) {
    const fs::path tree = karvo_test::MakeHostTempDir("setting_sources");
    karvo_test::WriteSource(tree, "dialogs/copy.cpp",
                            "void A() {\n  SetNumber(kField, kArrows, 3,\n     20, config::splitter_thickness);\n"
                            "  SetNumber(kSlider, kSliderArrows, {5, 50}, config::pane_slider_size_x);\n}\n"
                            "int B(int h) { return std::clamp(h, 0, 50) + config::font_height; }\n"
                            "void C() { SetNumber(kLayout, kLayoutArrows, -1, 1, config::pane_force_layout); }\n"
                            "void D(HWND w) { SendDlgItemMessageW(w, kArrows, UDM_SETRANGE32, 3, 20); }\n");
    karvo_test::WriteSource(tree, "dialogs/fine.cpp",
                            "void A() { SetNumber(kField, kArrows, SettingRange(config::splitter_thickness), "
                            "config::splitter_thickness); }\n"
                            "// splitter_thickness is 3 to 20\n"
                            "const char16_t* t = u\"font_height 0 50\";\n"
                            "bool B() { return config::pane_force_layout == -1 || config::pane_force_layout == 0; }\n"
                            "void C() { WriteSetting(config::fastnav, !config::fastnav); }\n"
                            "void D(HWND w, Range r) { SendDlgItemMessageW(w, 1, UDM_SETRANGE32, r.lowest, r.highest); "
                            "}\nint E(int n) { return std::clamp(n, 0, 9); }\n");
    karvo_test::WriteSource(
        tree, "shell/write.cpp",
        "void A() { config::fastnav = !config::fastnav; buttons::exit += 1; colors::pane_back++; }\n"
        "bool B() { return config::fullscreen == true; }\n");
    const std::vector<std::string> copies = CopiedRanges(tree);
    const std::vector<std::string> writes = DirectWrites(tree);
    karvo_test::RemoveHostTree(tree.string());
    EXPECT_EQ(copies, (std::vector<std::string>{
                          "dialogs/copy.cpp: splitter_thickness 3..20", "dialogs/copy.cpp: pane_slider_size_x 5..50",
                          "dialogs/copy.cpp: font_height 0..50", "dialogs/copy.cpp: pane_force_layout -1..1",
                          "dialogs/copy.cpp: splitter_thickness 3..20"}))
        << Lines(copies);
    EXPECT_EQ(writes,
              (std::vector<std::string>{"shell/write.cpp: config::fastnav =", "shell/write.cpp: buttons::exit +=",
                                        "shell/write.cpp: colors::pane_back++"}))
        << Lines(writes);
}

}  // namespace
