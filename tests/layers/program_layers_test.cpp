// The program's folders depend downwards only. Each folder may include its
// own headers, those of the folders below it, the device API and the C++
// standard library, never a folder above it nor a host library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/include_layers.h"
#include "support/temp_device.h"

namespace {

using karvo_test::IncludeViolation;
using karvo_test::LayerRules;
namespace fs = std::filesystem;

// Bottom first: a folder may include the folders before it.
const LayerRules kProgramLayers = {
    {"resources", "base", "settings", "ui", "pane", "fileops", "dialogs", "shell"}, true, {}};

TEST(ProgramLayers, NoFolderIncludesOneAboveIt) {
    const std::vector<IncludeViolation> found = karvo_test::LayerViolations(KARVO_SOURCE_DIR, kProgramLayers);
    EXPECT_TRUE(found.empty()) << "includes against the layer order:\n" << karvo_test::Describe(found);
}

// The check itself, on a small tree: it must see upward, unknown and host
// includes, and let through what the layers allow.
TEST(ProgramLayers, TheCheckSeesEveryWrongInclude) {
    const fs::path tree = karvo_test::MakeHostTempDir("layers");
    karvo_test::WriteSource(tree, "base/a.h",
                            "#pragma once\n#include <string>\n#include <platform/api.h>\n#include \"base/b.h\"\n");
    karvo_test::WriteSource(tree, "base/up.cpp", "#include \"base/a.h\"\n  #  include \"pane/panel.h\"\n");
    karvo_test::WriteSource(tree, "pane/ok.cpp", "#include \"base/a.h\"\n#include \"pane/ok.h\"\n#include <vector>\n");
    karvo_test::WriteSource(tree, "pane/host.cpp",
                            "#include <unistd.h>\n#include <SDL2/SDL.h>\n#include \"local.h\"\n");
    karvo_test::WriteSource(tree, "pane/other.cpp",
                            "#include \"tools/x.h\"\n// #include \"shell/x.h\" is only a comment\n");
    const std::vector<IncludeViolation> expected = {
        {"base/up.cpp", "pane/panel.h"}, {"pane/host.cpp", "unistd.h"},   {"pane/host.cpp", "SDL2/SDL.h"},
        {"pane/host.cpp", "local.h"},    {"pane/other.cpp", "tools/x.h"},
    };
    const std::vector<IncludeViolation> found = karvo_test::LayerViolations(tree, {{"base", "pane"}, true, {}});
    karvo_test::RemoveHostTree(tree.string());
    EXPECT_EQ(found.size(), expected.size()) << karvo_test::Describe(found);
    for (const auto& v : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), v), found.end()) << v.file << " includes " << v.include;
}

}  // namespace
