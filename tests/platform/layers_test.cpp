// The device layer's areas stack: kernel, gdi, gui, controls, device, host.
// A file of an area may include the headers of its own area and of the areas
// below it, never of one above it, and never a program header. The device
// API's headers include only each other.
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

// Bottom first: an area may include the areas before it.
const std::vector<std::string> kAreas = {"kernel", "gdi", "gui", "controls", "device", "host"};

struct Violation {
    std::string file;  // relative to the platform folder
    std::string include;
    bool operator==(const Violation&) const = default;
};

// The path of an `#include "..."` line, or empty (angle includes are the
// device API's and the libraries' headers, which every area may use).
std::string QuotedInclude(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const size_t end = line.find('"', at + 1);
    if (end == std::string::npos) return {};
    return line.substr(at + 1, end - at - 1);
}

std::vector<std::string> SourcesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const std::string ext = item.path().extension().string();
        if (item.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(item.path().string());
    }
    return files;
}

// Every quoted include under `platform` that reaches an area above the
// file's own, something that is not an area, or (from the device API's
// headers in include/platform/) any area at all.
std::vector<Violation> LayerViolations(const fs::path& platform, const std::vector<std::string>& areas) {
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < areas.size(); ++i) rank[areas[i]] = i;
    std::vector<Violation> out;
    auto check = [&](const std::string& file, bool api, size_t own) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const std::string path = QuotedInclude(line);
            if (path.empty()) continue;
            const auto found = rank.find(path.substr(0, path.find('/')));
            const bool allowed =
                !api && path.find('/') != std::string::npos && found != rank.end() && found->second <= own;
            if (!allowed) out.push_back({fs::relative(file, platform).generic_string(), path});
        }
    };
    for (size_t own = 0; own < areas.size(); ++own)
        for (const std::string& file : SourcesUnder(platform / areas[own])) check(file, false, own);
    for (const std::string& file : SourcesUnder(platform / "include")) check(file, true, 0);
    return out;
}

std::string Describe(const std::vector<Violation>& violations) {
    std::string text;
    for (const auto& v : violations) text += "  " + v.file + " includes " + v.include + "\n";
    return text;
}

TEST(PlatformLayers, NoAreaIncludesOneAboveIt) {
    const std::vector<Violation> found = LayerViolations(fs::path(KARVO_SOURCE_DIR) / "platform", kAreas);
    EXPECT_TRUE(found.empty()) << "includes against the device layer's order:\n" << Describe(found);
}

// The check itself, on a small tree: it must see upward, program and unknown
// includes, and includes of an area from the device API.
TEST(PlatformLayers, TheCheckSeesEveryWrongInclude) {
    const fs::path tree = karvo_test::MakeHostTempDir("platform-layers");
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tree / file).parent_path());
        std::ofstream(tree / file) << text;
    };
    write("kernel/a.h", "#pragma once\n#include <string>\n#include <platform/types.h>\n#include \"kernel/b.h\"\n");
    write("kernel/up.cpp", "#include \"kernel/a.h\"\n  #  include \"gui/window.h\"\n");
    write("gui/ok.cpp", "#include \"kernel/a.h\"\n#include \"gui/ok.h\"\n#include <SDL2/SDL.h>\n");
    write("gui/program.cpp", "#include \"pane/panel.h\"\n#include \"local.h\"\n");
    write("gui/sub/deep.cpp", "// #include \"host/x.h\" is only a comment\n#include \"host/x.h\"\n");
    write("include/platform/api.h", "#include <platform/types.h>\n#include \"kernel/a.h\"\n");
    const std::vector<Violation> expected = {
        {"kernel/up.cpp", "gui/window.h"}, {"gui/program.cpp", "pane/panel.h"},
        {"gui/program.cpp", "local.h"},    {"gui/sub/deep.cpp", "host/x.h"},
        {"include/platform/api.h", "kernel/a.h"},
    };
    const std::vector<Violation> found = LayerViolations(tree, {"kernel", "gui", "host"});
    karvo_test::RemoveHostTree(tree.string());
    EXPECT_EQ(found.size(), expected.size()) << Describe(found);
    for (const auto& v : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), v), found.end()) << v.file << " includes " << v.include;
}

}  // namespace
