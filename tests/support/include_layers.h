// Reads the #include lines of a tree of sources and checks them against a
// layer order: a file of a layer folder may include (with quotes) its own
// folder and those below it. Used by the program's and the device layer's
// layer tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace karvo_test {

struct IncludeViolation {
    std::string file;  // relative to the tree's root
    std::string include;
    bool operator==(const IncludeViolation&) const = default;
};

struct LayerRules {
    // Folders below the root, bottom first: each may include those before it.
    std::vector<std::string> layers;
    // Angle includes allowed only for the device API (<platform/...>) and the
    // C++ standard library's own names (no path, no extension).
    bool standardAndDeviceApiOnly = false;
    // Folders below the root whose files may include no layer at all.
    std::vector<std::string> sealed;
};

// Every include under `root` that breaks `rules`.
std::vector<IncludeViolation> LayerViolations(const std::filesystem::path& root, const LayerRules& rules);
// One line a violation, for a failure message.
std::string Describe(const std::vector<IncludeViolation>& violations);
// Writes `text` to `file` below `root`, making its folders: for small trees
// that check the check.
void WriteSource(const std::filesystem::path& root, const std::string& file, const std::string& text);

}  // namespace karvo_test
