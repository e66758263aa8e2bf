// Every command id is defined once, in the command registry. This scans the
// program's sources for a second definition: a named constant, enumerator
// or #define whose value is a command id, or a bare command id used where a
// command goes (a menu call, a tool bar message, WM_COMMAND, a case label).
#include <gtest/gtest.h>

#include "resources/command_registry.h"
#include "support/include_layers.h"
#include "support/temp_device.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kProgramFolders = {"resources", "base",    "settings", "ui",
                                                  "pane",      "fileops", "dialogs",  "shell"};
const std::set<std::string> kRegistryFiles = {"resources/command_registry.h", "resources/command_registry.cpp"};

struct Finding {
    std::string file;
    int line;
    std::string text;
};

// The line without its // comment and with string and character literals
// emptied, so that neither is read as code.
std::string CodeOf(const std::string& line) {
    std::string code;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == '\\') ++i;
            else if (c == quote) quote = 0, code += c;
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
        code += c;
    }
    return code;
}

// Names that say the number is something else: a control's id, a size, a
// limit. The program names its control ids k...Id.
bool NamesSomethingElse(const std::string& name) {
    static const std::regex kOther("(Id|Size|Limit|Capacity|Length|Chars)$");
    return std::regex_search(name, kOther);
}

std::vector<Finding> CommandIdDefinitions(const fs::path& root, const std::set<int>& ids) {
    // `k = 257;` in a constant, `Name = 257,` in an enum, `#define NAME 257`.
    static const std::regex kConstant(R"(\b(constexpr|const)\b[^=;(]*?\b(\w+)\s*=\s*\(?(\d+)\)?\s*[;,])");
    static const std::regex kEnumerator(R"(^\s*(\w+)\s*=\s*(\d+)\s*,?\s*(\}.*)?$)");
    static const std::regex kEnumLine(R"(\benum\b.*\{)");
    static const std::regex kAssignment(R"(\b(\w+)\s*=\s*(\d+)\b)");
    static const std::regex kDefine(R"(^\s*#\s*define\s+(\w+)\s+\(?(\d+)\)?\s*$)");
    // Where a number is a command.
    static const std::regex kCommandPlace(
        R"(\b(AppendMenuW|InsertMenuW|ModifyMenuW|CheckMenuItem|CheckMenuRadioItem|EnableMenuItem|DeleteMenu|)"
        R"(RemoveMenu|GetMenuState|TB_\w+|idCommand|WM_COMMAND|DispatchCommand|RunMenuCommand|case)\b)");
    static const std::regex kNumber(R"((^|[^\w.])(\d+)(?![\w.]))");

    std::vector<Finding> found;
    for (const std::string& folder : kProgramFolders) {
        const fs::path dir = root / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            if (kRegistryFiles.count(file)) continue;
            std::ifstream in(entry.path());
            std::string raw;
            for (int number = 1; std::getline(in, raw); ++number) {
                const std::string code = CodeOf(raw);
                const auto report = [&] { found.push_back({file, number, raw}); };
                std::smatch m;
                if (std::regex_search(code, m, kConstant)) {
                    if (ids.count(std::stoi(m[3])) && !NamesSomethingElse(m[2]) &&
                        m.prefix().str().find("size_t") == std::string::npos &&
                        code.find("size_t") == std::string::npos)
                        report();
                    continue;
                }
                if ((std::regex_search(code, m, kEnumerator) || std::regex_search(code, m, kDefine)) &&
                    ids.count(std::stoi(m[2])) && !NamesSomethingElse(m[1])) {
                    report();
                    continue;
                }
                // An enum written on one line.
                if (std::regex_search(code, kEnumLine)) {
                    bool defines = false;
                    for (auto it = std::sregex_iterator(code.begin(), code.end(), kAssignment);
                         it != std::sregex_iterator(); ++it)
                        defines = defines || (ids.count(std::stoi((*it)[2])) && !NamesSomethingElse((*it)[1]));
                    if (defines) {
                        report();
                        continue;
                    }
                }
                if (!std::regex_search(code, kCommandPlace)) continue;
                for (auto it = std::sregex_iterator(code.begin(), code.end(), kNumber); it != std::sregex_iterator();
                     ++it) {
                    if (ids.count(std::stoi((*it)[2]))) {
                        report();
                        break;
                    }
                }
            }
        }
    }
    return found;
}

std::set<int> RegistryIds() {
    std::set<int> ids;
    for (const CommandRow& row : kCommandRows)
        if (row.id != 0) ids.insert(row.id);
    return ids;
}

std::string Describe(const std::vector<Finding>& found) {
    std::ostringstream out;
    for (const Finding& f : found) out << f.file << ":" << f.line << ": " << f.text << "\n";
    return out.str();
}

TEST(CommandIds, AreDefinedOnlyInTheRegistry) {
    const std::vector<Finding> found = CommandIdDefinitions(KARVO_SOURCE_DIR, RegistryIds());
    EXPECT_TRUE(found.empty()) << "command ids defined outside resources/command_registry.h:\n" << Describe(found);
}

// The check itself, on a small tree: each way of writing a command id
// again is found, and numbers that are something else are let through.
TEST(CommandIds, TheCheckSeesEverySecondDefinition) {
    const fs::path tree = karvo_test::MakeHostTempDir("command_ids");
    karvo_test::WriteSource(tree, "pane/a.h",
                            "namespace pane_command {\n"
                            "inline constexpr int kCopyMove = 257;\n"  // 2: a constant
                            "}\n"
                            "enum PaneItem {\n"
                            "    kItemRename = 258,\n"  // 5: an enumerator
                            "};\n"
                            "#define ITEM_DELETE 259\n"                        // 7: a #define
                            "enum class Item { kOpen = 1, kMark = 260 };\n");  // 8: a one-line enum
    karvo_test::WriteSource(tree, "shell/b.cpp",
                            "void F(HMENU m, int c) {\n"
                            "    AppendMenuW(m, MF_STRING, 256, u\"Properties\");\n"      // 2: a bare id in a menu
                            "    SendMessageW(w, WM_COMMAND, MAKEWPARAM(1004, 0), 0);\n"  // 3: sent as a command
                            "    switch (c) {\n"
                            "        case 1072: break;\n"  // 5: a case label
                            "    }\n"
                            "}\n");
    karvo_test::WriteSource(tree, "dialogs/c.cpp",
                            "constexpr int kProgressDestinationId = 1067;\n"  // a control's id
                            "constexpr size_t kReserved = 256;\n"             // a size
                            "constexpr int kTextLimit = 254;\n"               // a limit
                            "// AppendMenuW(m, MF_STRING, 257, ...) in a comment\n"
                            "AppendMenuW(m, MF_STRING, kFirst + 3, u\"257\");\n"  // in a string
                            "int width = 1004 * 2.5;\n");                         // no command place
    karvo_test::WriteSource(tree, "resources/command_registry.h", "inline constexpr int kCopyMove = 257;\n");
    karvo_test::WriteSource(tree, "tools/d.cpp", "constexpr int kCopyMove = 257;\n");  // not the program

    const std::vector<Finding> found = CommandIdDefinitions(tree, RegistryIds());
    karvo_test::RemoveHostTree(tree.string());
    std::vector<std::string> where;
    for (const Finding& f : found) where.push_back(f.file + ":" + std::to_string(f.line));
    std::sort(where.begin(), where.end());
    const std::vector<std::string> expected = {"pane/a.h:2",    "pane/a.h:5",    "pane/a.h:7",   "pane/a.h:8",
                                               "shell/b.cpp:2", "shell/b.cpp:3", "shell/b.cpp:5"};
    EXPECT_EQ(where, expected) << Describe(found);
}

}  // namespace
