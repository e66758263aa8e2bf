// The device layer's areas stack: kernel, gdi, gui, controls, device, host.
// A file of an area may include the headers of its own area and of the areas
// below it, never of one above it, and never a program header. The device
// API's headers include only each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/include_layers.h"
#include "support/temp_device.h"

namespace {

using karvo_test::IncludeViolation;
using karvo_test::LayerRules;
namespace fs = std::filesystem;

// Bottom first: an area may include the areas before it. The device API's
// headers (include/platform/) include only each other, with angle brackets.
const LayerRules kAreas = {{"kernel", "gdi", "gui", "controls", "device", "host"}, false, {"include"}};

TEST(PlatformLayers, NoAreaIncludesOneAboveIt) {
    const std::vector<IncludeViolation> found =
        karvo_test::LayerViolations(fs::path(KARVO_SOURCE_DIR) / "platform", kAreas);
    EXPECT_TRUE(found.empty()) << "includes against the device layer's order:\n" << karvo_test::Describe(found);
}

// The check itself, on a small tree: it must see upward, program and unknown
// includes, and includes of an area from the device API.
TEST(PlatformLayers, TheCheckSeesEveryWrongInclude) {
    const fs::path tree = karvo_test::MakeHostTempDir("platform-layers");
    const auto write = [&](const std::string& file, const std::string& text) {
        karvo_test::WriteSource(tree, file, text);
    };
    write("kernel/a.h", "#pragma once\n#include <string>\n#include <platform/types.h>\n#include \"kernel/b.h\"\n");
    write("kernel/up.cpp", "#include \"kernel/a.h\"\n  #  include \"gui/window.h\"\n");
    write("gui/ok.cpp", "#include \"kernel/a.h\"\n#include \"gui/ok.h\"\n#include <SDL2/SDL.h>\n");
    write("gui/program.cpp", "#include \"pane/panel.h\"\n#include \"local.h\"\n");
    write("gui/sub/deep.cpp", "// #include \"host/x.h\" is only a comment\n#include \"host/x.h\"\n");
    write("include/platform/api.h", "#include <platform/types.h>\n#include \"kernel/a.h\"\n");
    const std::vector<IncludeViolation> expected = {
        {"kernel/up.cpp", "gui/window.h"}, {"gui/program.cpp", "pane/panel.h"},      {"gui/program.cpp", "local.h"},
        {"gui/sub/deep.cpp", "host/x.h"},  {"include/platform/api.h", "kernel/a.h"},
    };
    const std::vector<IncludeViolation> found =
        karvo_test::LayerViolations(tree, {{"kernel", "gui", "host"}, false, {"include"}});
    karvo_test::RemoveHostTree(tree.string());
    EXPECT_EQ(found.size(), expected.size()) << karvo_test::Describe(found);
    for (const auto& v : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), v), found.end()) << v.file << " includes " << v.include;
}

}  // namespace
