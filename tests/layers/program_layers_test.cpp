// The program's folders depend downwards only. Each folder may include its
// own headers, those of the folders below it, the device API and the C++
// standard library, never a folder above it nor a host library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/temp_device.h"

namespace {

namespace fs = std::filesystem;

// Bottom first: a folder may include the folders before it.
const std::vector<std::string> kProgramLayers = {
    "resources", "base", "settings", "ui", "pane", "fileops", "dialogs", "shell",
};

struct Violation {
    std::string file;  // relative to the tree's root
    std::string include;
    bool operator==(const Violation&) const = default;
};

std::string IncludedPath(const std::string& line, char& delimiter) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return {};
    delimiter = line[at];
    const size_t end = line.find(delimiter == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) return {};
    return line.substr(at + 1, end - at - 1);
}

// A host library's header, or a standard header with a path or an extension
// (the C++ standard library's own names have neither).
bool AllowedAngleInclude(const std::string& path) {
    if (path.rfind("platform/", 0) == 0) return true;
    return path.find('/') == std::string::npos && path.find('.') == std::string::npos;
}

// Every include in the layer folders under `root` that reaches a folder above
// its own, a folder that is not a layer, or a host header.
std::vector<Violation> LayerViolations(const fs::path& root, const std::vector<std::string>& layers) {
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < layers.size(); ++i) rank[layers[i]] = i;
    std::vector<Violation> out;
    for (size_t own = 0; own < layers.size(); ++own) {
        const fs::path folder = root / layers[own];
        if (!fs::is_directory(folder)) continue;
        for (const auto& item : fs::recursive_directory_iterator(folder)) {
            const std::string ext = item.path().extension().string();
            if (!item.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(item.path());
            for (std::string line; std::getline(in, line);) {
                char delimiter = 0;
                const std::string path = IncludedPath(line, delimiter);
                if (path.empty()) continue;
                bool allowed = false;
                if (delimiter == '<') {
                    allowed = AllowedAngleInclude(path);
                } else {
                    const auto found = rank.find(path.substr(0, path.find('/')));
                    allowed = path.find('/') != std::string::npos && found != rank.end() && found->second <= own;
                }
                if (!allowed) out.push_back({fs::relative(item.path(), root).generic_string(), path});
            }
        }
    }
    return out;
}

std::string Describe(const std::vector<Violation>& violations) {
    std::string text;
    for (const auto& v : violations) text += "  " + v.file + " includes " + v.include + "\n";
    return text;
}

TEST(ProgramLayers, NoFolderIncludesOneAboveIt) {
    const std::vector<Violation> found = LayerViolations(KARVO_SOURCE_DIR, kProgramLayers);
    EXPECT_TRUE(found.empty()) << "includes against the layer order:\n" << Describe(found);
}

// The check itself, on a small tree: it must see upward, unknown and host
// includes, and let through what the layers allow.
TEST(ProgramLayers, TheCheckSeesEveryWrongInclude) {
    const fs::path tree = karvo_test::MakeHostTempDir("layers");
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tree / file).parent_path());
        std::ofstream(tree / file) << text;
    };
    write("base/a.h", "#pragma once\n#include <string>\n#include <platform/api.h>\n#include \"base/b.h\"\n");
    write("base/up.cpp", "#include \"base/a.h\"\n  #  include \"pane/panel.h\"\n");
    write("pane/ok.cpp", "#include \"base/a.h\"\n#include \"pane/ok.h\"\n#include <vector>\n");
    write("pane/host.cpp", "#include <unistd.h>\n#include <SDL2/SDL.h>\n#include \"local.h\"\n");
    write("pane/other.cpp", "#include \"tools/x.h\"\n// #include \"shell/x.h\" is only a comment\n");
    const std::vector<Violation> expected = {
        {"base/up.cpp", "pane/panel.h"}, {"pane/host.cpp", "unistd.h"},   {"pane/host.cpp", "SDL2/SDL.h"},
        {"pane/host.cpp", "local.h"},    {"pane/other.cpp", "tools/x.h"},
    };
    const std::vector<Violation> found = LayerViolations(tree, {"base", "pane"});
    karvo_test::RemoveHostTree(tree.string());
    EXPECT_EQ(found.size(), expected.size()) << Describe(found);
    for (const auto& v : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), v), found.end()) << v.file << " includes " << v.include;
}

}  // namespace
